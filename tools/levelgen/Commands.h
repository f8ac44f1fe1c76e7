#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace levelgen {

// Each command writes its report to out, its errors to err, and returns the exit code:
// 0 success, 1 the levels are broken or unsolvable, 2 the command could not run.
int SolveCommand(const std::filesystem::path& file, uint64_t cap, std::ostream& out, std::ostream& err);
int GenerateCommand(int count, uint64_t seed, const std::filesystem::path& dir, std::ostream& out,
                    std::ostream& err);
int ValidateCommand(const std::filesystem::path& dir, const std::optional<std::filesystem::path>& chart,
                    std::ostream& out, std::ostream& err);

}  // namespace levelgen
