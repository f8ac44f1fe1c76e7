/*
 * Checks how NumberText turns numbers into text and back. The main test replays a tab-separated
 * reference table of more than 40000 rows, each naming a conversion, its input and the expected
 * result. Floating-point values are held there as hexadecimal bit patterns, so no rounding can
 * creep in while the table is read. Smaller tests add custom patterns, special values, integer
 * limits and countdown texts.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/NumberText.h"

namespace {

// The roles of the columns depend on type. For double and float, bits is the input in hexadecimal;
// for int it is a decimal number; for the parse types, text is the input and bits the expected
// result or "error".
struct Row {
    int line = 0;
    std::string type, bits, roundtrip, format, text;
};

std::vector<Row> ReadTable() {
    std::ifstream in(std::string(BP_TEST_DATA_DIR) + "/number-text.tsv");
    std::vector<Row> rows;
    std::string line;
    // Counts comment and blank lines too, so the number in a failure report is the real line of
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream fields(line);
        for (std::string col; std::getline(fields, col, '\t');) cols.push_back(col);
        while (cols.size() < 5) cols.emplace_back();  // an empty last column
        rows.push_back({number, cols[0], cols[1], cols[2], cols[3], cols[4]});
    }
    return rows;
}

std::string Describe(const Row& r) {
    return "line " + std::to_string(r.line) + ": " + r.type + " " + r.bits + " (" + r.roundtrip +
           ") format \"" + r.format + "\" text \"" + r.text + "\"";
}

template <class T, class Bits>
std::string BitsOf(T v) {
    // Equal bits are a stricter test than ==, as they tell 0 from -0. The hexadecimal is lower
    // case and zero-padded to the size of the type: 1.0 gives 3ff0000000000000 as a double and
    // 3f800000 as a float.
    char buf[32];
    std::snprintf(buf, sizeof buf, sizeof(T) == 8 ? "%016llx" : "%08llx",
                  static_cast<unsigned long long>(std::bit_cast<Bits>(v)));
    return buf;
}

// One failing row must not hide the others, and each report names its row.
TEST(NumberText, EveryRowOfTheReferenceTable) {
    const auto rows = ReadTable();
    // A file that can't be opened yields no rows, and without this check the loop would then pass
    // having compared nothing.
    ASSERT_GT(rows.size(), 40000u) << "reference table missing or truncated";
    int mismatches = 0;
    for (const Row& r : rows) {
        std::string got;
        std::string want = r.text;
        if (r.type == "double") {
            got = NumberText::Format(std::bit_cast<double>(std::stoull(r.bits, nullptr, 16)), r.format);
        } else if (r.type == "float") {
            got = NumberText::Format(
                std::bit_cast<float>(static_cast<uint32_t>(std::stoul(r.bits, nullptr, 16))), r.format);
        } else if (r.type == "int") {
            got = NumberText::Format(std::stoi(r.bits), r.format);
        } else if (r.type == "parse-double") {
            const auto v = NumberText::ParseDouble(r.text);
            got = v ? BitsOf<double, uint64_t>(*v) : "error";
            want = r.bits;
        } else if (r.type == "parse-float") {
            const auto v = NumberText::ParseFloat(r.text);
            got = v ? BitsOf<float, uint32_t>(*v) : "error";
            want = r.bits;
        } else {
            ADD_FAILURE() << "unknown row type, " << Describe(r);
            continue;
        }
        // The counter moves only on a mismatch, and only the first 50 are printed; the rest still
        // count towards the total checked at the end.
        if (got != want && ++mismatches <= 50) ADD_FAILURE() << Describe(r) << " -> got \"" << got << "\"";
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, CustomPatternsBeyondTheTable) {
    struct Case {
        double v;
        const char* format;
        const char* text;
    };
    // Rounding goes by the decimal text, not the exact binary value: 1.005 is stored slightly
    // below 1.005 and still gives 1.01. A # drops a digit that isn't needed, even the leading zero
    // of .5, while 0 forces one. A negative number that rounds to zero loses its sign, as -0.04
    // does.
    const Case cases[] = {
        {1.005, "0.##", "1.01"},     {0.5, "#.##", ".5"},         {12.3, "#0.0#", "12.3"},
        {7, "000.00", "007.00"},     {2.37, "0.", "2"},           {0.995, "0.0#", "1.0"},
        {99.5, "0", "100"},          {0.05, "0.#", "0.1"},        {-0.04, "0.#", "0"},
        {1234.5678, "F", "1234.57"}, {1234.5678, "f1", "1234.6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::Format(c.v, c.format), c.text) << c.v << " " << c.format;
}

TEST(NumberText, SpecialValuesAndUnsupportedFormats) {
    EXPECT_EQ(NumberText::Format(std::nan(""), "0.00"), "NaN");
    EXPECT_EQ(NumberText::Format(-INFINITY), "-Infinity");
    EXPECT_EQ(NumberText::Format(1.5, "N2x"), "1.5");  // falls back to the default text
    // With three significant digits a seven-digit number no longer fits in plain notation, so it
    // switches to an exponent.
    EXPECT_EQ(NumberText::Format(1234567.0, "G3"), "1.23E+06");
    EXPECT_EQ(NumberText::Format(0.1, "G99"), "0.10000000000000001");  // capped at 17 digits
    // The smallest 64-bit value is written as a subtraction because 9223372036854775808 alone does
    // not fit in a long long.
    EXPECT_EQ(NumberText::Format(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST(NumberText, IntegerParsing) {
    EXPECT_EQ(NumberText::ParseInt(" -42 "), -42);
    EXPECT_EQ(NumberText::ParseInt("+7"), 7);
    EXPECT_EQ(NumberText::ParseInt("2147483647"), 2147483647);
    EXPECT_EQ(NumberText::ParseInt("-2147483648"), -2147483647 - 1);
    // One above the 32-bit maximum gives no value; it neither wraps round nor stops at the limit.
    EXPECT_EQ(NumberText::ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(NumberText::ParseInt("1.0"), std::nullopt);
    EXPECT_EQ(NumberText::ParseInt("-"), std::nullopt);
    EXPECT_EQ(NumberText::ParseLong("1766000000000"), 1766000000000LL);
}

TEST(NumberText, CountdownText) {
    // The argument is in milliseconds: 3723 seconds are 1 hour, 2 minutes and 3 seconds. Hours are
    // not wrapped into days and may take three digits.
    EXPECT_EQ(NumberText::Countdown(3'723'000), "01:02:03");
    EXPECT_EQ(NumberText::Countdown(100LL * 3'600'000), "100:00:00");
    // Part seconds are cut off, not rounded, so 59.999 seconds still show as 59.
    EXPECT_EQ(NumberText::Countdown(59'999), "00:00:59");
    EXPECT_EQ(NumberText::Countdown(0), "00:00:00");
}

}  // namespace
