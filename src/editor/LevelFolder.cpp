/*
 * Reads, checks, saves and inserts numbered level files in the Map folder of a data directory.
 * Reading passes a file through the game's own level check and then the grid size test; saving
 * replaces one file. Inserting builds a complete renumbered copy of Map in a staging folder,
 * flushes it, and exchanges the two folders in one step. Failures come back as a reason text for
 * the caller to show.
 */
#include "editor/LevelFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

#include "LevelFiles.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "level/LevelJson.h"
#include "level/LevelLoad.h"

namespace editor {
namespace fs = std::filesystem;

namespace {

std::string FileName(int number) {
    return "level" + std::to_string(number) + ".json";
}

// Takes the error number as an argument so that callers can save errno before another call changes
// it.
std::string Failure(std::string_view what, const fs::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// Into the staging folder, which nobody reads before the swap; one sync covers every file.
bool WritePlain(const fs::path& file, const std::string& bytes, std::string& reason) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing first makes a failed write of buffered bytes show in the stream state tested next.
    out.flush();
    if (out) return true;
    reason = Failure("cannot write", file, errno);
    return false;
}

bool SyncFileSystem(const fs::path& dir, std::string& reason) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::syncfs(fd) == 0;
    // Saved before close, which may overwrite errno.
    const int err = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) reason = Failure("cannot flush", dir, err);
    return synced;
}

// Copies the folder with every level file numbered `at` or above renamed one up and
// rewritten with its new number.
bool StageShifted(const fs::path& from, const fs::path& to, int at, std::string& reason) {
    // With files 2, 3 and 4 and `at` 3, level3.json becomes level4.json and level4.json becomes
    // level5.json, while level2.json is copied as it is. Number 3 stays free for the new level.
    // Writing into another folder means no file can overwrite one still to be moved.
    std::map<std::string, int> shifted;  // file name -> its number
    for (int number : levelgen::ListLevelNumbers(from))
        if (number >= at) shifted.emplace(FileName(number), number);
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto found = shifted.find(name);
        if (found == shifted.end()) {
            // Other files and subfolders come along too, since the swap replaces the whole folder
            // and would drop whatever was not copied.
            fs::copy(it->path(), to / name, fs::copy_options::recursive, ec);
            if (ec) {
                reason = "cannot copy " + it->path().string() + ": " + ec.message();
                return false;
            }
            continue;
        }
        const std::optional<std::string> text = engine::Files::Read(it->path());
        game::LevelJsonResult read = game::ReadLevelJson(text.value_or(""));
        // The file is rewritten from its parsed record, so an incomplete one stops the insert
        // rather than losing content.
        if (!text || !read.Complete()) {
            reason = name + " cannot be renumbered: " +
                     (read.faults.empty() ? "it cannot be read" : read.faults.front().reason);
            return false;
        }
        // The old number comes from the file name, not from the record's own level field.
        read.msg.level = found->second + 1;
        if (!WritePlain(to / FileName(read.msg.level), game::WriteLevelJson(read.msg), reason)) return false;
    }
    if (ec) {
        reason = "cannot list " + from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

// map_ is built from the member dataDir_, which is declared and so initialised first; the
// parameter has been moved from by then.
LevelFolder::LevelFolder(fs::path dataDir) : dataDir_(std::move(dataDir)), map_(dataDir_ / "Map") {}

fs::path LevelFolder::FilePath(int number) const {
    return map_ / FileName(number);
}

bool LevelFolder::Exists(int number) const {
    const std::optional<std::string> text = engine::Files::Read(FilePath(number));
    return text && !text->empty();
}

LevelFolder::Loaded LevelFolder::Read(int number) const {
    Loaded loaded;
    const std::optional<std::string> text = engine::Files::Read(FilePath(number));
    if (!text || text->empty()) {
        loaded.reason = "level " + std::to_string(number) + " does not exist";
        return loaded;
    }
    game::PlayableLevel level = game::CheckPlayableLevel(*text);
    // Without a record there must be at least one problem, because the first is taken as the
    // reason.
    if (!level.msg) {
        // The first finding; the play log lists them all.
        loaded.reason = level.problems.front();
    } else if (level.msg->row != kGridSize || level.msg->col != kGridSize) {
        loaded.reason = "the grid is " + std::to_string(level.msg->row) + " x " +
                        std::to_string(level.msg->col) + "; the editor draws 6 x 6 only";
    } else {
        loaded.msg = std::move(level.msg);
    }
    return loaded;
}

bool LevelFolder::Save(const game::LevelDataMsg& msg, std::string& reason) const {
    return engine::Files::WriteAtomic(FilePath(msg.level), game::WriteLevelJson(msg), &reason);
}

bool LevelFolder::Insert(game::LevelDataMsg msg, int at, std::string& reason) const {
    // Only an existing number can be inserted at, so this cannot append after the last level.
    if (!Exists(at)) {
        reason = "level " + std::to_string(at) + " does not exist";
        return false;
    }
    // Beside Map, because a rename cannot cross file systems.
    const fs::path staging = dataDir_ / "Map.insert";
    std::error_code ec;
    // Whatever is there was left by an insert that stopped: never swapped in, or swapped out.
    fs::remove_all(staging, ec);
    // create_directory also returns false without an error when the directory already exists,
    // hence the second reason text.
    if (ec || !fs::create_directory(staging, ec)) {
        reason = "cannot prepare " + staging.string() + ": " + (ec ? ec.message() : "it is in the way");
        return false;
    }
    msg.level = at;
    // The order matters: the shifted set leaves `at` free, the new level fills it, and all of it
    // is flushed before the swap can make it visible.
    bool staged = StageShifted(map_, staging, at, reason) &&
                  WritePlain(staging / FileName(at), game::WriteLevelJson(msg), reason) &&
                  SyncFileSystem(staging, reason);
    // A plain rename cannot replace a folder that has files in it; the exchange swaps both names
    // at once.
    if (staged && ::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, map_.c_str(), RENAME_EXCHANGE) != 0) {
        reason = Failure("cannot swap in the new set as", map_, errno);
        staged = false;
    }
    if (staged) engine::Files::SyncDirectory(dataDir_);
    // After the swap this is the old set.
    fs::remove_all(staging, ec);
    // Only a warning, since the result is already settled and the next insert clears this folder
    // first.
    if (ec) engine::Log::Warning("cannot remove " + staging.string() + ": " + ec.message());
    return staged;
}

bool LevelFolder::Writable(const fs::path& dataDir, std::string& reason) {
    for (const fs::path& dir : {dataDir, dataDir / "Map"}) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            reason = dir.string() + " is not a directory";
            return false;
        }
        // Creating a real file also catches a read-only mount. O_EXCL makes an existing file of
        // this name fail the probe instead of being opened.
        const fs::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            reason = Failure("cannot create a file in", dir, errno);
            return false;
        }
        ::close(fd);
        ::unlink(probe.c_str());
    }
    return true;
}

}  // namespace editor
