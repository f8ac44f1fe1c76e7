#include "foundation/NumberText.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/Log.h"

namespace NumberText {
namespace {

constexpr int kDoublePrecision = 15;
constexpr int kFloatPrecision = 7;
constexpr int kMaxSignificant = 17;                               // enough to tell any two doubles apart
constexpr int kExactPrecision = std::numeric_limits<int>::max();  // integers: every digit

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No trailing zeros; zero has
// no digits at all.
struct Digits {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

void TrimTrailingZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

Digits FromInteger(long long v) {
    Digits d;
    d.negative = v < 0;
    unsigned long long magnitude = d.negative ? 0ull - static_cast<unsigned long long>(v) : v;
    d.digits = std::to_string(magnitude);
    if (magnitude == 0) d.digits.clear();
    d.scale = static_cast<int>(d.digits.size());
    TrimTrailingZeros(d);
    return d;
}

// Keeps the first `pos` digits, rounding half away from zero on the next digit. A number
// that becomes zero loses its sign.
void Round(Digits& d, int pos) {
    const int n = static_cast<int>(d.digits.size());
    int i = pos < 0 ? 0 : std::min(pos, n);
    if (i == pos && i < n && d.digits[i] >= '5') {
        while (i > 0 && d.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++d.digits[i - 1];
        } else {
            ++d.scale;
            d.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d.digits[i - 1] == '0') --i;
    }
    d.digits.resize(i);
    if (i == 0) {
        d.scale = 0;
        d.negative = false;
    }
}

// The value rounded to `precision` significant digits, ties away from zero: its default
// decimal text, on which every format then works. to_chars prints exact digits (as glibc's
// printf does), so rounding the long expansion by hand sees a true tie as one.
Digits FromReal(double v, int precision) {
    Digits d;
    d.negative = std::signbit(v);
    if (v == 0) return d;
    constexpr int kGuardDigits = 40;
    char buf[kMaxSignificant + kGuardDigits + 16];
    // The same text as "%.*e", several times faster and free of the locale.
    const auto end = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific,
                                   precision - 1 + kGuardDigits)
                         .ptr;
    // "d.ddd...e+XX" (no point with a single digit): the digits in two pieces, then the exponent.
    const char* e = std::find(buf, end, 'e');
    d.digits.reserve(static_cast<size_t>(e - buf));
    d.digits.push_back(buf[0]);
    if (e - buf > 2) d.digits.append(buf + 2, static_cast<size_t>(e - buf - 2));
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    d.scale = exponent + 1;
    Round(d, precision);
    return d;
}

char DigitAt(const Digits& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

std::string Sign(const Digits& d) {
    return d.negative && !d.digits.empty() ? "-" : "";
}

// Integer digits, at least `minDigits` of them (padded with leading zeros).
std::string IntegerPart(const Digits& d, int minDigits) {
    std::string out;
    for (int i = 0; i < d.scale; ++i) out.push_back(DigitAt(d, i));
    if (static_cast<int>(out.size()) < minDigits) out.insert(0, minDigits - out.size(), '0');
    return out;
}

std::string General(Digits d, int precision) {
    if (d.digits.empty()) return "0";
    std::string out = Sign(d);
    const int n = static_cast<int>(d.digits.size());
    if (d.scale > precision || d.scale < -3) {
        out.push_back(d.digits[0]);
        if (n > 1) out.append(".").append(d.digits, 1);
        const int exponent = d.scale - 1;
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + buf;
    }
    out += IntegerPart(d, 1);
    if (n > d.scale) {
        out.push_back('.');
        for (int i = std::min(d.scale, 0); i < 0; ++i) out.push_back('0');
        out += d.digits.substr(std::max(d.scale, 0));
    }
    return out;
}

std::string Fixed(Digits d, int decimals) {
    Round(d, d.scale + decimals);
    std::string out = Sign(d) + IntegerPart(d, 1);
    if (decimals > 0) {
        out.push_back('.');
        for (int k = 0; k < decimals; ++k) out.push_back(DigitAt(d, d.scale + k));
    }
    return out;
}

// A custom pattern of digit placeholders: '0' always shows a digit, '#' only a significant one.
struct Pattern {
    int minInteger = 0;   // '0's from the first '0' before the point
    int maxFraction = 0;  // placeholders after the point
    int minFraction = 0;  // up to and including the last '0' after the point
};

std::optional<Pattern> ParseCustom(std::string_view format) {
    Pattern p;
    bool afterPoint = false;
    bool seenZero = false;
    bool seenPlaceholder = false;
    for (char c : format) {
        if (c == '.') {
            if (afterPoint) return std::nullopt;
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            seenPlaceholder = true;
            if (afterPoint) {
                ++p.maxFraction;
                if (c == '0') p.minFraction = p.maxFraction;
            } else if (c == '0' || seenZero) {
                seenZero = true;
                ++p.minInteger;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!seenPlaceholder) return std::nullopt;
    return p;
}

std::string Custom(Digits d, const Pattern& p) {
    Round(d, d.scale + p.maxFraction);
    std::string out = Sign(d) + IntegerPart(d, p.minInteger);
    std::string fraction;
    for (int k = 0; k < p.maxFraction; ++k) fraction.push_back(DigitAt(d, d.scale + k));
    while (static_cast<int>(fraction.size()) > p.minFraction && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) out.append(".").append(fraction);
    return out;
}

// Reads "F", "F<n>", "G", "G<n>" (letter case ignored): the count, or -1 when absent.
std::optional<int> StandardCount(std::string_view format, char letter) {
    if (format.empty() || (format[0] != letter && format[0] != letter + ('a' - 'A'))) return std::nullopt;
    if (format.size() == 1) return -1;
    if (format.size() > 3) return std::nullopt;
    int count = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + (c - '0');
    }
    return count;
}

std::string Apply(const Digits& d, int precision, std::string_view format) {
    if (format.empty()) return General(d, precision);
    if (const auto decimals = StandardCount(format, 'F')) return Fixed(d, *decimals < 0 ? 2 : *decimals);
    if (StandardCount(format, 'G')) return General(d, precision);  // "G<n>" of a real is read at its source
    if (const auto pattern = ParseCustom(format)) return Custom(d, *pattern);
    engine::Log::Warning("NumberText: unsupported format \"" + std::string(format) + "\"");
    return General(d, precision);
}

std::string FormatReal(double v, int precision, std::string_view format) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    if (const auto digits = StandardCount(format, 'G'); digits && *digits > 0) {
        const int significant = std::min(*digits, kMaxSignificant);
        return General(FromReal(v, significant), significant);
    }
    return Apply(FromReal(v, precision), precision, format);
}

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// sign? digits* ('.' digits*)? (('e'|'E') sign? digits+)? with at least one mantissa digit.
bool IsDecimalNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

// strtod in the "C" locale, so a process locale with a decimal comma changes nothing.
double ParseCLocale(const std::string& text, bool& overflow) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    errno = 0;
    const double v = strtod_l(text.c_str(), nullptr, cLocale);
    overflow = errno == ERANGE && std::isinf(v);
    return v;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    unsigned long long magnitude = 0;
    const unsigned long long limit =
        static_cast<unsigned long long>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return negative ? static_cast<T>(0ull - magnitude) : static_cast<T>(magnitude);
}

}  // namespace

std::string Format(double v, std::string_view format) {
    return FormatReal(v, kDoublePrecision, format);
}

std::string Format(float v, std::string_view format) {
    return FormatReal(v, kFloatPrecision, format);
}

std::string Format(int v, std::string_view format) {
    return Format(static_cast<long long>(v), format);
}

std::string Format(long long v, std::string_view format) {
    return Apply(FromInteger(v), kExactPrecision, format);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return -std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (!IsDecimalNumber(text)) return std::nullopt;
    bool overflow = false;
    const double v = ParseCLocale(std::string(text), overflow);
    if (overflow) return std::nullopt;
    return v == 0 ? 0.0 : v;  // "-0" reads as plain zero
}

std::optional<float> ParseFloat(std::string_view text) {
    const auto v = ParseDouble(text);
    if (!v) return std::nullopt;
    const float f = static_cast<float>(*v);
    if (std::isinf(f) && !std::isinf(*v)) return std::nullopt;
    return f;
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}

std::optional<long long> ParseLong(std::string_view text) {
    return ParseInteger<long long>(text);
}

std::string Countdown(long long milliseconds) {
    const long long hours = milliseconds / 3'600'000;
    const long long minutes = milliseconds / 60'000 - hours * 60;
    const long long seconds = milliseconds / 1000 - (milliseconds / 60'000) * 60;
    return Format(hours, "00") + ":" + Format(minutes, "00") + ":" + Format(seconds, "00");
}

}  // namespace NumberText
