/*
 * Writes a crash report from inside a signal handler and reads such reports back on a later start.
 * Install copies the paths and version into static buffers, sets up a separate stack and registers
 * OnFatalSignal, which then works from those buffers with raw file descriptors. Reports are left
 * with their mangled names, because demangling allocates; TakeNew does that later in normal
 * context and renames each report so that it is listed once.
 */
#include "engine/CrashReport.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "engine/AppendBatch.h"
#include "engine/BackgroundSync.h"
#include "engine/Files.h"
#include "engine/Log.h"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define BP_HAVE_BACKTRACE 1
#endif

namespace engine {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::string_view kSeenSuffix = ".seen";

// Everything the handler reads, filled before any signal can arrive.
struct HandlerState {
    char dir[1024] = {};
    char version[64] = {};
    char logFile[1024] = {};
    bool installed = false;
};
HandlerState g_state;
// The handler must not allocate, so the log tail is read into this buffer.
char g_tail[64 * 1024];
alignas(16) char g_altStack[64 * 1024];

bool CopyPath(char (&out)[1024], const std::string& in) {
    // Room for the terminating zero is needed, so the longest path accepted is 1023 bytes.
    if (in.size() >= sizeof(out)) return false;
    std::memcpy(out, in.c_str(), in.size() + 1);
    return true;
}

// --- async-signal-safe helpers -------------------------------------------------------

void Put(int fd, const char* text, size_t size) {
    // write may take only part of the text, so the rest is offered again until all is out or a
    // call makes no progress.
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}
void Put(int fd, const char* text) {
    Put(fd, text, std::strlen(text));
}

// Decimal text of value into buf (at least 24 bytes), zero-padded to width.
const char* Digits(char* buf, long long value, int width = 1) {
    char tmp[24];
    int n = 0;
    const bool negative = value < 0;
    // Negated as unsigned, since the smallest long long has no positive counterpart.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    // Digits come out lowest first and are reversed below. The body runs at least once, so zero
    // gives "0".
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 22);
    while (n < width && n < 22) tmp[n++] = '0';
    int i = 0;
    if (negative) buf[i++] = '-';
    while (n > 0) buf[i++] = tmp[--n];
    buf[i] = '\0';
    return buf;
}

// UTC calendar date of a day count since 1970-01-01 (Howard Hinnant's civil_from_days).
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    // Moves day 0 to 1 March of year 0, which puts the leap day at the end of each counted year.
    // For z = 0: era 4, yoe 369, doy 306, mp 10, giving day 1, month 1 and, after the last step,
    // 1970.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
}

void PutTime(int fd, long long seconds) {
    char buf[24];
    long long y;
    unsigned m, d;
    CivilFromDays(seconds / 86400, y, m, d);
    // Seconds left within the day: 90061 is day 1 with 3661 left, written as 1970-01-02T01:01:01Z.
    const long long rest = seconds % 86400;
    Put(fd, Digits(buf, y, 4));
    Put(fd, "-");
    Put(fd, Digits(buf, m, 2));
    Put(fd, "-");
    Put(fd, Digits(buf, d, 2));
    Put(fd, "T");
    Put(fd, Digits(buf, rest / 3600, 2));
    Put(fd, ":");
    Put(fd, Digits(buf, rest / 60 % 60, 2));
    Put(fd, ":");
    Put(fd, Digits(buf, rest % 60, 2));
    Put(fd, "Z");
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
    }
    return "signal";
}

// The last kLogLines lines of the debug log.
void PutLogTail(int out) {
    const int fd = ::open(g_state.logFile, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Put(out, "(no debug log)\n");
        return;
    }
    struct stat st {};
    // A log larger than the buffer is read from 64 KiB before its end, so the first line held may
    // be cut and fewer than kLogLines may fit.
    off_t start = 0;
    if (::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(sizeof(g_tail)))
        start = st.st_size - static_cast<off_t>(sizeof(g_tail));
    size_t size = 0;
    if (::lseek(fd, start, SEEK_SET) >= 0) {
        while (size < sizeof(g_tail)) {
            const ssize_t n = ::read(fd, g_tail + size, sizeof(g_tail) - size);
            if (n <= 0) break;
            size += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    // Walk back over kLogLines line ends (a final newline does not start a line).
    size_t begin = size;
    int lines = 0;
    while (begin > 0) {
        // Stops with begin just after a line end. With a limit of 2, "a, b, c" on three lines
        // yields the lines b and c. A shorter log lets begin reach 0 and is written whole.
        if (g_tail[begin - 1] == '\n' && begin != size && ++lines == CrashReport::kLogLines) break;
        --begin;
    }
    Put(out, g_tail + begin, size - begin);
}

// The signal raised at the end is blocked while its own handler runs, so it is delivered on return
// and then takes the default action.
void OnFatalSignal(int sig, siginfo_t*, void*) {
    const int saved = errno;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    char name[1200];
    char num[24];
    size_t len = 0;
    auto append = [&](const char* s) {
        const size_t n = std::strlen(s);
        // A piece that does not fit is left out whole. The directory has at most 1023 bytes, so
        // the 1200 here leave room for the rest of the name.
        if (len + n < sizeof(name)) {
            std::memcpy(name + len, s, n);
            len += n;
        }
        name[len] = '\0';
    };
    append(g_state.dir);
    append("/crash-");
    append(Digits(num, now.tv_sec));
    append("-");
    append(Digits(num, ::getpid()));
    append(".txt");
    // Mode 0600 because the report carries part of the debug log: only the owner may read it.
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        Put(fd, "Blockpath crash report\ntime: ");
        PutTime(fd, now.tv_sec);
        Put(fd, "\nversion: ");
        Put(fd, g_state.version);
        Put(fd, "\nsignal: ");
        Put(fd, Digits(num, sig));
        Put(fd, " (");
        Put(fd, SignalName(sig));
        Put(fd, ")\npid: ");
        Put(fd, Digits(num, ::getpid()));
        Put(fd, "\n\nbacktrace:\n");
#ifdef BP_HAVE_BACKTRACE
        void* frames[64];
        const int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
#else
        Put(fd, "(not available on this platform)\n");
#endif
        Put(fd, "\nlast lines of the debug log:\n");
        // The lines still gathered in memory (the debug log's, the analytics file's) are the
        // last moments before the crash.
        // What they report is made durable first.
        BackgroundSync::SyncAllFromSignal();
        // Has to come before PutLogTail, which reads the log from its file and would otherwise
        // miss the gathered lines.
        AppendBatch::WriteAllFromSignal();
        PutLogTail(fd);
        ::fsync(fd);
        ::close(fd);
    }
    errno = saved;
    // Die of the same signal, so the parent and the shell see what happened.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// --- reading reports back (normal context) ----------------------------------------------

// Replaces each "(mangled+0x..)" of backtrace_symbols with its demangled name.
std::string Demangle(const std::string& text) {
    static const std::regex symbol(R"(\(([_A-Za-z][_A-Za-z0-9.$]*)\+)");
    std::string out;
    auto it = text.cbegin();
    for (std::sregex_iterator m(text.begin(), text.end(), symbol), end; m != end; ++m) {
        // Copies up to the start of the name, and the scan resumes right behind it, so the bracket
        // and offset survive: "app(_Z3foov+0x1a)" becomes "app(foo()+0x1a)".
        out.append(it, (*m)[1].first);
        const std::string mangled = (*m)[1].str();
        int status = 0;
        char* plain = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
        // A name that cannot be demangled is kept as it stands.
        out += (status == 0 && plain) ? plain : mangled;
        // __cxa_demangle returns malloc memory that the caller owns; freeing null is harmless.
        std::free(plain);
        it = (*m)[1].second;
    }
    out.append(it, text.cend());
    return out;
}

}  // namespace

bool CrashReport::Install(const std::filesystem::path& dir, std::string_view version,
                          const std::filesystem::path& logFile) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !CopyPath(g_state.dir, dir.string()) || !CopyPath(g_state.logFile, logFile.string())) {
        Log::Error("crash reports cannot be written to " + dir.string() + ": " +
                   (ec ? ec.message() : std::string("path too long")));
        return false;
    }
    // A longer version is cut to 63 bytes. The zero is added by hand, as a string_view need not
    // end in one.
    const size_t n = std::min(version.size(), sizeof(g_state.version) - 1);
    std::memcpy(g_state.version, version.data(), n);
    g_state.version[n] = '\0';
    if (g_state.installed) return true;
#ifdef BP_HAVE_BACKTRACE
    // The first backtrace() loads the unwinder, which allocates: do it now, not in the handler.
    void* warm[1];
    ::backtrace(warm, 1);
#endif
    // A stack overflow leaves no stack for the handler: give it its own.
    stack_t alt{};
    // The alternate stack belongs to the thread that calls Install, and SA_ONSTACK below makes the
    // handler use it.
    alt.ss_sp = g_altStack;
    alt.ss_size = sizeof(g_altStack);
    ::sigaltstack(&alt, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_RESETHAND restores the default action on entry, so the handler is not entered again for
    // the same signal.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
    g_state.installed = true;
    return true;
}

std::vector<std::filesystem::path> CrashReport::TakeNew(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> reports;
    std::error_code ec;
    // With the error code passed, a missing directory gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // Reports already taken end in ".seen" and so fail the ".txt" test.
        if (entry.is_regular_file(ec) && name.starts_with("crash-") && name.ends_with(".txt"))
            reports.push_back(entry.path());
    }
    // Names begin with the time in seconds, so for times with equally many digits name order is
    // time order.
    std::sort(reports.begin(), reports.end());
    for (std::filesystem::path& report : reports) {
        std::filesystem::path seen = report;
        seen += kSeenSuffix;
        const std::optional<std::string> text = Files::Read(report);
        // The original goes only once the demangled copy is written. If reading or writing fails,
        // it is renamed as it is, which still marks it as seen.
        if (text && Files::WriteAtomic(seen, Demangle(*text))) {
            std::filesystem::remove(report, ec);
        } else {
            std::filesystem::rename(report, seen, ec);
        }
        report = seen;
    }
    return reports;
}

}  // namespace engine
