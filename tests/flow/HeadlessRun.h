#pragma once
// Runs the real game binary headless on a save directory, to the end of a script or until
// a chosen point where it is killed outright (no quit notification, no flush beyond what
// the game already did), the way a phone kills a backgrounded app.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace flowtest {

class HeadlessRun {
  public:
    // dir gets the test process's id appended, so parallel test runs never share it.
    explicit HeadlessRun(std::filesystem::path dir) : dir_(dir.string() + "_" + std::to_string(::getpid())) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "save");
    }
    ~HeadlessRun() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path Save() const { return dir_ / "save"; }

    // Runs the script to its end; the exit code (-1 when it could not run or timed out).
    int Run(const std::string& script, int timeoutSeconds = 120) {
        const pid_t pid = Start(script);
        return pid < 0 ? -1 : Wait(pid, timeoutSeconds);
    }

    // Runs the script with the game set to kill itself right after its Nth preference store
    // write: true when it was killed, false when it ended (or failed) first.
    bool RunKilledAfterWrites(const std::string& script, long writes, int timeoutSeconds = 120) {
        const pid_t pid = Start(script, {"--kill-after-writes", std::to_string(writes)});
        if (pid < 0) return false;
        int status = 0;
        return WaitStatus(pid, timeoutSeconds, status) && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Kills the script's run after store write 1, 2, ... in turn, each from the save that
    // `restore` puts in place, and calls `killed(n)` after each kill (the restart and its
    // checks are the caller's), until a run ends unkilled. Returns the number of kills.
    template <typename Restore, typename Killed>
    long ForEachKillPoint(const std::string& script, Restore restore, Killed killed, long limit = 1000) {
        long n = 1;
        for (;; ++n) {
            restore();
            if (!RunKilledAfterWrites(script, n)) break;
            killed(n);
            if (n >= limit) {
                ADD_FAILURE() << "the run was still being killed after " << limit << " writes";
                break;
            }
        }
        return n - 1;
    }

    // Runs the script until its command "freeze" (replaced by a marker dump and a screenshot
    // into a pipe nobody reads, where the game blocks), then kills the process there. The
    // state at the kill is the marker dump's. Returns the marker dump (empty on failure).
    nlohmann::json RunAndKillAtFreeze(std::string script, int timeoutSeconds = 120) {
        const std::filesystem::path marker = dir_ / "frozen.json";
        const std::filesystem::path shot = dir_ / "freeze.png";
        std::filesystem::remove(marker);
        std::filesystem::remove(shot.string() + ".tmp");
        if (::mkfifo((shot.string() + ".tmp").c_str(), 0600) != 0) return {};
        const std::string freeze = "dump " + marker.string() + "\nscreenshot " + shot.string() + "\n";
        script.replace(script.find("freeze\n"), 7, freeze);
        const pid_t pid = Start(script);
        if (pid < 0) return {};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return {};  // ended before the freeze
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The screenshot that follows the marker blocks on the pipe.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::filesystem::remove(shot.string() + ".tmp");
        return ReadJson(marker);
    }

    static nlohmann::json ReadJson(const std::filesystem::path& file) {
        std::ifstream in(file);
        if (!in) return {};
        return nlohmann::json::parse(in, nullptr, false);
    }

    // Event names of the save directory's analytics log, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        std::ifstream in(Save() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event.contains("name"))
                names.push_back(event["name"].get<std::string>());
        }
        return names;
    }

    static std::string PrefText(const nlohmann::json& dump, const std::string& key) {
        if (!dump.contains("prefs") || !dump["prefs"].contains(key)) return {};
        const nlohmann::json& value = dump["prefs"][key]["value"];
        return value.is_string() ? value.get<std::string>() : value.dump();
    }

  private:
    pid_t Start(const std::string& script, const std::vector<std::string>& extraArgs = {}) {
        const std::filesystem::path file = dir_ / ("script" + std::to_string(runs_++) + ".txt");
        std::ofstream(file) << script;
        const std::string binary = std::string(BP_BIN_DIR) + "/blockpath";
        std::vector<std::string> args = {binary,          "--headless", "--data", BP_DATA_DIR, "--save",
                                         Save().string(), "--seed",     "7",      "--script",  file.string()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, STDOUT_FILENO);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
        return pid;
    }

    static int Wait(pid_t pid, int timeoutSeconds) {
        int status = 0;
        if (!WaitStatus(pid, timeoutSeconds, status)) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // False when the run timed out (it is then killed).
    static bool WaitStatus(pid_t pid, int timeoutSeconds, int& status) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::filesystem::path dir_;
    int runs_ = 0;
};

}  // namespace flowtest
