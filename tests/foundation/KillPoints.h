#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "foundation/SqlitePrefStore.h"

namespace testutil {

// Kills a forked child at every write of the preference store in turn. For N = 1, 2, ...
// it runs prepare() in this process, then run() in a child that is killed right after its
// Nth store write, then check(N) here; it stops after the first run that finishes unkilled,
// which is checked with check(0). run() returns false when it went wrong on its own.
// Gives the number of kill points found.
inline long ForEachKillPoint(const std::function<void()>& prepare, const std::function<bool()>& run,
                             const std::function<void(long killedAfter)>& check, long limit = 5000) {
    for (long n = 1; n <= limit; ++n) {
        prepare();
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            return 0;
        }
        if (child == 0) {
            SqlitePrefStore::KillAfterWrites(n);
            _exit(run() ? 0 : 3);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            SCOPED_TRACE("killed after store write " + std::to_string(n));
            check(n);
            if (testing::Test::HasFatalFailure()) return n;
            continue;
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << "the run failed by itself with status " << status << " before write " << n;
            return n;
        }
        SCOPED_TRACE("run not killed");
        check(0);
        return n - 1;
    }
    ADD_FAILURE() << "the run still writes after " << limit << " writes";
    return limit;
}

}  // namespace testutil
