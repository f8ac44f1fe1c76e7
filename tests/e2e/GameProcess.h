#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// Starts the built game headless on a save directory, in its own process, with extra
// environment variables and arguments; returns its pid.
inline pid_t StartGame(const std::filesystem::path& save, const std::filesystem::path& script,
                       const std::vector<std::pair<std::string, std::string>>& env = {},
                       std::vector<std::string> args = {}) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    const std::string bin = std::string(BP_BIN_DIR) + "/blockpath";
    std::vector<std::string> all = {bin,      "--headless",  "--data",   BP_DATA_DIR,
                                    "--save", save.string(), "--script", script.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(bin.c_str(), argv.data());
    ::_exit(127);
}

// The wait status of a started game once it has ended.
inline int WaitGame(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

}  // namespace e2e
