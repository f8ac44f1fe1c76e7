#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// The packaged data: ../data beside the binary in a build tree, ../share/NAME once installed.
// The game and the tools find their data the same way.
std::filesystem::path DefaultDataDir(const std::filesystem::path& exeDir, std::string_view programName);

// The directory of the running binary (argv0 when the system does not say).
std::filesystem::path ExecutableDir(const char* argv0);

}  // namespace engine
