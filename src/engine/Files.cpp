/*
 * Reads whole files and replaces them so that a reader finds either the old content or the new,
 * not a mixture. The member functions join a relative path onto the data or save directory and
 * hand it to the static ones, which work on any path. WriteAtomic depends on its order: write a
 * temporary file, sync it, rename it over the target, then sync the directory.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/BackgroundSync.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The error number is a parameter because building the message could itself change errno.
void LogFailure(std::string_view what, const fs::path& file, int err, std::string* error = nullptr) {
    std::string line(what);
    line += ' ';
    line += file.string();
    line += ": ";
    line += std::strerror(err);
    Log::Error(line);
    if (error) *error = std::move(line);
}

// write may take fewer bytes than offered: if 4 of 10 are accepted, the loop goes on with the
// remaining 6. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

Files::Files(fs::path dataDir, fs::path saveDir)
    : dataDir_(std::move(dataDir)), saveDir_(std::move(saveDir)) {}

std::optional<std::string> Files::ReadData(std::string_view relative) const {
    return Read(DataPath(relative));
}

std::optional<std::string> Files::ReadSave(std::string_view relative) const {
    return Read(SavePath(relative));
}

bool Files::WriteSave(std::string_view relative, std::string_view bytes) const {
    return WriteAtomic(SavePath(relative), bytes);
}

bool Files::ExistsInSave(std::string_view relative) const {
    std::error_code ec;
    return fs::is_regular_file(SavePath(relative), ec);
}

bool Files::RemoveSave(std::string_view relative) const {
    std::error_code ec;
    const bool removed = fs::remove(SavePath(relative), ec);
    // A file that was not there sets no error code, so it returns false without a log line.
    if (ec) LogFailure("cannot remove", SavePath(relative), ec.value());
    return removed;
}

std::optional<std::string> Files::Read(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, and so reads as an empty string
    // rather than nothing.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// The rename itself is only durable once the directory entry is on disk.
void Files::SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Files::WriteAtomic(const fs::path& file, std::string_view bytes, std::string* error) {
    // A file made durable now must not overtake, nor report, a pending sync.
    BackgroundSync::AwaitAll();
    const fs::path dir = file.parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    // Beside the target because rename cannot cross file systems; the process id keeps two
    // processes from sharing a temporary file.
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogFailure("cannot create", temp, errno, error);
        return false;
    }
    // Synced before the rename, or a crash could leave the final name on incomplete data.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept now because close may overwrite errno.
    const int writeErr = errno;
    // close stands first so that the descriptor is released even when writing failed.
    if (::close(fd) != 0 || !written) {
        LogFailure("cannot write", temp, written ? errno : writeErr, error);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        LogFailure("cannot replace", file, errno, error);
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(dir);
    return true;
}

std::optional<fs::path> Files::AsideName(const fs::path& file) {
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = file;
        aside += ".unreadable-" + std::to_string(n);
        std::error_code ec;
        // If the check itself fails, the name is not taken as free.
        if (!fs::exists(aside, ec) && !ec) return aside;
    }
    Log::Error("no free name to move aside " + file.string());
    return std::nullopt;
}

std::optional<fs::path> Files::MoveAside(const fs::path& file) {
    const std::optional<fs::path> aside = AsideName(file);
    if (!aside) return std::nullopt;
    // rename would replace an existing file, hence the search for a free name first.
    if (::rename(file.c_str(), aside->c_str()) != 0) {
        LogFailure("cannot move aside", file, errno);
        return std::nullopt;
    }
    SyncDirectory(file.parent_path());
    return aside;
}

}  // namespace engine
