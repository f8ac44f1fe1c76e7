/*
 * Converts bytes to Base64 text and back. Both directions pass through a 24-bit number holding
 * three bytes or four 6-bit symbols, and the decoding table is built from the encoding alphabet at
 * compile time, so the two cannot disagree.
 */
#include "foundation/Base64.h"

#include <array>
#include <cstdint>

namespace Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> BuildReverse() {
    std::array<int8_t, 256> table{};
    // Every byte outside the alphabet stays at -1, '=' included, which is how Decode rejects
    // misplaced padding.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kReverse = BuildReverse();

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += {kAlphabet[n >> 18], kAlphabet[(n >> 12) & 63], kAlphabet[(n >> 6) & 63], kAlphabet[n & 63]};
    }
    // One or two bytes may remain, and the missing ones count as zero bits. The single byte 0x4D
    // gives indices 19 and 16, so "TQ==".
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text) {
        if (!IsSkipped(c)) symbols.push_back(c);
    }
    // Checked after blanks are dropped, so line breaks do not upset the count. Empty text passes
    // and decodes to an empty string.
    if (symbols.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    for (size_t i = 0; i < symbols.size(); i += 4) {
        const bool last = i + 4 == symbols.size();
        // A '=' in third place counts only when the fourth is one too; "ab=c" gets padding 0 and
        // fails at the table lookup.
        const int padding = (symbols[i + 3] == '=') + (symbols[i + 2] == '=' && symbols[i + 3] == '=');
        if (padding > 0 && !last) return std::nullopt;
        uint32_t n = 0;
        for (int k = 0; k < 4 - padding; ++k) {
            const int8_t v = kReverse[static_cast<unsigned char>(symbols[i + k])];
            if (v < 0) return std::nullopt;
            n |= static_cast<uint32_t>(v) << (18 - 6 * k);
        }
        out.push_back(static_cast<char>(n >> 16));
        if (padding < 2) out.push_back(static_cast<char>((n >> 8) & 0xff));
        if (padding < 1) out.push_back(static_cast<char>(n & 0xff));
    }
    return out;
}

}  // namespace Base64
