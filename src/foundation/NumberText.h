#pragma once
#include <optional>
#include <string>
#include <string_view>

// All number <-> text conversions of the game, following the rules its stored balances
// and labels were made with:
// - the default text of a float has 7 significant digits, of a double 15; trailing zeros
//   are dropped and the exponent form ("1E-05", "1.2E+07") is used outside the usual range;
// - formats: custom "0", "00", "0.", "0.#", "0.##", "0.00", "#0.0#" ... (digits '0' are
//   required, '#' optional; a trailing decimal point is dropped) and fixed "F0".."F99";
//   both round half away from zero on the value's default decimal digits, not on its
//   binary value (1.005 with "0.##" gives 1.01), and a value that rounds to zero never
//   keeps its minus sign;
// - parsing is culture-invariant: blanks around, sign, exponent, "NaN", "Infinity";
//   no thousands separators.
// An unsupported format is logged and the default text is returned.
namespace NumberText {

std::string Format(double v, std::string_view format = {});
std::string Format(float v, std::string_view format = {});
std::string Format(int v, std::string_view format = {});
std::string Format(long long v, std::string_view format = {});

std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseLong(std::string_view text);

// "HH:MM:SS" of a duration in milliseconds, each part at least two digits, the hours
// unbounded: 3,723,000 ms gives "01:02:03", 100 hours "100:00:00".
std::string Countdown(long long milliseconds);

}  // namespace NumberText
