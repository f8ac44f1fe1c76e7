#include "engine/automation/Script.h"

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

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
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<ScriptCommand> commands;
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        std::string_view line = Trim(StripComment(raw));
        if (line.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        size_t nameEnd = 0;
        while (nameEnd < line.size() && !IsSpace(line[nameEnd])) ++nameEnd;
        cmd.name = std::string(line.substr(0, nameEnd));
        cmd.rest = std::string(Trim(line.substr(nameEnd)));
        cmd.args = Words(cmd.rest);
        commands.push_back(std::move(cmd));
    }
    return commands;
}

}  // namespace engine
