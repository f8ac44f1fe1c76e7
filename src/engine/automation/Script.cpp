/*
 * Reads script text line by line into commands, and converts free text to and from a quoted form
 * that fits on one such line. Each line loses its comment first, then its outer spaces, and is
 * then split into a name, the raw rest and separate words. Quoting escapes line breaks and '#', so
 * quoted text passes through ParseScript whole and UnquoteScriptText can restore it from a
 * command's rest. No state is kept between calls.
 */
#include "engine/automation/Script.h"

namespace engine {
namespace {

// '\n' is absent because ParseScript has already split on it; '\r' is present, so CRLF files lose
// their carriage return in Trim.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // In "type a#1 #note" the first '#' follows a letter and stays, the second follows a
        // space, so "type a#1 " is returned.
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Runs of spaces count as one separator, so no word is ever empty.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        if (i > start) words.emplace_back(s.substr(start, i - start));
    }
    return words;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::string_view text) {
    // A UTF-8 byte order mark would otherwise become part of the first command's name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<ScriptCommand> commands;
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        // The npos case needs its own branch: npos + 1 wraps to 0, and the same last line would be
        // read forever.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        std::string_view line = Trim(StripComment(raw));
        if (line.empty()) continue;
        ScriptCommand cmd;
        // Lines are counted before empty ones are skipped, so the number matches the file.
        cmd.line = lineNo;
        size_t nameEnd = 0;
        while (nameEnd < line.size() && !IsSpace(line[nameEnd])) ++nameEnd;
        cmd.name = std::string(line.substr(0, nameEnd));
        // Inner spacing survives here but not in args: "type a  b" gives the rest "a  b" and the
        // words "a" and "b".
        cmd.rest = std::string(Trim(line.substr(nameEnd)));
        cmd.args = Words(cmd.rest);
        commands.push_back(std::move(cmd));
    }
    return commands;
}

std::string QuoteScriptText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (char c : text) {
        // char may be signed, and UTF-8 bytes would then compare as below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '#':
                quoted += "\\#";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    quoted += "\\x";
                    // High half first: byte 0x1B becomes \x1B.
                    quoted += kHex[byte >> 4];
                    quoted += kHex[byte & 0xf];
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + '"';
}

// On failure the text may hold the part decoded so far, so callers should use it only when true is
// returned.
bool UnquoteScriptText(std::string_view quoted, std::string& text, std::string& error) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        error = "text must be in double quotes";
        return false;
    }
    const std::string_view body = quoted.substr(1, quoted.size() - 2);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    text.clear();
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"') {
            error = "a quote inside the text must be written \\\"";
            return false;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // This also guards the body[i] below. The input "abc\" lands here, as its last quote was
        // taken for the closing one.
        if (++i == body.size()) {
            error = "the text ends in a lone backslash";
            return false;
        }
        switch (body[i]) {
            case '\\':
                text += '\\';
                break;
            case '"':
                text += '"';
                break;
            case '#':
                text += '#';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'x': {
                // Too few characters left count as a bad digit, so nothing is read past the body.
                const int high = i + 1 < body.size() ? hex(body[i + 1]) : -1;
                const int low = i + 2 < body.size() ? hex(body[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    error = "\\x needs two hexadecimal digits";
                    return false;
                }
                // For \x4A this is 4 * 16 + 10 = 74, the letter 'J'.
                text += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                error = std::string("unknown escape \\") + body[i];
                return false;
        }
    }
    return true;
}

}  // namespace engine
