#pragma once
#include <filesystem>

namespace engine {

// FILE.n beside FILE: the n-th earlier file of a rotated log.
std::filesystem::path NumberedFile(const std::filesystem::path& file, int n);

// Moves FILE to FILE.1, FILE.1 to FILE.2 and so on, keeping `keptFiles` earlier files; the
// oldest is dropped, and with none kept FILE is removed. A rename that fails leaves FILE in
// place to keep growing, rather than losing what it holds.
void RotateFiles(const std::filesystem::path& file, int keptFiles);

}  // namespace engine
