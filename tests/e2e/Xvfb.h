#pragma once
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "e2e/GameProcess.h"

namespace e2e {

inline bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Polls until ready() holds or the seconds have passed; whether it held.
inline bool WaitFor(const std::function<bool()>& ready, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ready();
}

// A private X display for a windowed game, removed when it ends.
class Xvfb {
  public:
    Xvfb() {
        // Built by append: GCC 12 warns falsely on "literal" + std::string at -O3.
        display_ = std::string(":").append(std::to_string(200 + ::getpid() % 700));
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", "800x1100x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const std::string socket = std::string("/tmp/.X11-unix/X").append(display_.substr(1));
        ready_ = WaitFor([&] { return std::filesystem::exists(socket); }, 10);
    }
    ~Xvfb() {
        ::kill(pid_, SIGTERM);
        e2e::WaitGame(pid_);
    }
    bool Ready() const { return ready_; }
    const std::string& Display() const { return display_; }

  private:
    std::string display_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace e2e
