#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace levelgen {

// "level{N}.json" inside dir, the name the game looks up under "Map/".
std::filesystem::path LevelFilePath(const std::filesystem::path& dir, int number);

// Numbers N of the files named level{N}.json in dir, ascending.
std::vector<int> ListLevelNumbers(const std::filesystem::path& dir);

std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

// Replaces the file atomically (temporary file, then rename); false with a reason on failure.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error);

}  // namespace levelgen
