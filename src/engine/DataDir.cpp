/*
 * Finds the running binary's directory and, from there, the data directory.
 */
#include "engine/DataDir.h"

#include <string>
#include <system_error>

namespace engine {

std::filesystem::path DefaultDataDir(const std::filesystem::path& exeDir, std::string_view programName) {
    const std::filesystem::path buildTree = (exeDir / ".." / "data").lexically_normal();
    const std::filesystem::path installed =
        (exeDir / ".." / "share" / std::string(programName)).lexically_normal();
    std::error_code ec;
    // The build tree wins when both exist, and is also the answer when neither does, so the
    // returned path may not exist.
    if (!std::filesystem::is_directory(buildTree, ec) && std::filesystem::is_directory(installed, ec))
        return installed;
    return buildTree;
}

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    // Without a readable /proc/self/exe, a relative argv0 is resolved against the current
    // directory.
    return std::filesystem::absolute(argv0).lexically_normal().parent_path();
}

}  // namespace engine
