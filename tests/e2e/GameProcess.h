#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts the built game on a save directory in its own process, with extra environment
// variables and arguments; returns its pid.
inline pid_t StartGameProcess(const std::filesystem::path& save, const Environment& env,
                              std::vector<std::string> args) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    const std::string bin = std::string(BP_BIN_DIR) + "/blockpath";
    std::vector<std::string> all = {bin, "--data", BP_DATA_DIR, "--save", save.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(bin.c_str(), argv.data());
    ::_exit(127);
}

// The game headless, running a script.
inline pid_t StartGame(const std::filesystem::path& save, const std::filesystem::path& script,
                       const Environment& env = {}, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--headless", "--script", script.string()});
    return StartGameProcess(save, env, std::move(args));
}

// The game in a window, played by whoever drives the display.
inline pid_t StartWindowedGame(const std::filesystem::path& save, const Environment& env,
                               std::vector<std::string> args) {
    return StartGameProcess(save, env, std::move(args));
}

// The wait status of a started game once it has ended.
inline int WaitGame(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

}  // namespace e2e
