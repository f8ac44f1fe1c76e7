#pragma once
// A private X server for a test's window, for tests that need a GL renderer (Xvfb comes from
// scripts/install-deps; such tests skip without it).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

// The display the server chose is read from its pipe.
class PrivateDisplay {
  public:
    PrivateDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        FILE* in = fdopen(fds[0], "r");
        if (in && std::fgets(number, sizeof number, in))
            std::snprintf(display_, sizeof display_, ":%d", std::atoi(number));
        if (in) std::fclose(in);
    }
    ~PrivateDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::string Name() const { return display_; }

  private:
    pid_t pid_ = -1;
    char display_[24] = {};
};

}  // namespace engine
