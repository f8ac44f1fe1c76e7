// Text through the number parser, and the numbers it gives through the formats. The input's
// first line is a format, the rest the number's text (a single line is only a number).
// What is parsed and written in the default text parses back to the same text: the
// game stores balances as that text and reads them back on every start.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "foundation/NumberText.h"

namespace {

template <class T>
void CheckExactRoundTrip(T value, std::optional<T> (*parse)(std::string_view)) {
    const std::string text = NumberText::Format(value);
    const auto back = parse(text);
    BP_FUZZ_CHECK(back && *back == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view format;
    std::string_view number(reinterpret_cast<const char*>(data), size);
    if (const size_t newline = number.find('\n'); newline != std::string_view::npos) {
        format = number.substr(0, newline);
        number.remove_prefix(newline + 1);
    }

    if (const auto i = NumberText::ParseInt(number)) {
        CheckExactRoundTrip(*i, NumberText::ParseInt);
        // Every int text is also a long text of the same value.
        BP_FUZZ_CHECK(NumberText::ParseLong(number) == static_cast<long long>(*i));
        NumberText::Format(*i, format);
    }
    if (const auto l = NumberText::ParseLong(number)) {
        CheckExactRoundTrip(*l, NumberText::ParseLong);
        NumberText::Format(*l, format);
        NumberText::Countdown(*l);
    }
    if (const auto d = NumberText::ParseDouble(number)) {
        NumberText::Format(*d, format);
        if (std::isfinite(*d)) {
            // 15 significant digits always survive text -> double -> text.
            const std::string text = NumberText::Format(*d);
            const auto back = NumberText::ParseDouble(text);
            BP_FUZZ_CHECK(back && NumberText::Format(*back) == text);
        }
    }
    if (const auto f = NumberText::ParseFloat(number)) {
        NumberText::Format(*f, format);
        if (std::isfinite(*f)) {
            const auto back = NumberText::ParseFloat(NumberText::Format(*f));
            BP_FUZZ_CHECK(back && std::fabs(*back - *f) <= std::fabs(*f) * 1e-6f);
        }
    }
    // The format on the values at the edges, which no text above may have reached.
    for (const double edge : {0.0, -0.0, 0.5, -2.5, 1e300, -1e-300, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()})
        NumberText::Format(edge, format);
    NumberText::Format(std::numeric_limits<long long>::min(), format);
    NumberText::Format(std::numeric_limits<int>::max(), format);
    return 0;
}
