/*
 * Maps level numbers to file names and back, and reads and writes whole text files. Listing
 * accepts just the names that LevelFilePath would build, so each listed number leads back to its
 * file. Failures come back as empty results or an error text.
 */
#include "LevelFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace levelgen {
namespace {

// The N of "level{N}.json" with N a positive decimal without leading zeros, else 0.
int NumberOf(const std::string& name) {
    const std::string prefix = "level", suffix = ".json";
    // The strict size comparison leaves at least one character between prefix and suffix, so
    // digits[0] below exists.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Six digits at most keep stoi within int. "level007.json" and "level0.json" both give 0,
    // which the listing skips.
    if (digits.size() > 6 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(digits);
}

}  // namespace

std::filesystem::path LevelFilePath(const std::filesystem::path& dir, int number) {
    return dir / ("level" + std::to_string(number) + ".json");
}

std::vector<int> ListLevelNumbers(const std::filesystem::path& dir) {
    std::vector<int> numbers;
    std::error_code ec;
    // With the error_code overloads a missing directory ends the loop at once and gives an empty
    // list.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (const int n = NumberOf(it->path().filename().string())) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // The temporary file sits beside its target, so the rename stays within one directory.
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace levelgen
