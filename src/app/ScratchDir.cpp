/*
 * Creates a uniquely named temporary directory and deletes it again, reporting failures as text or
 * a log line instead of throwing filesystem errors.
 */
#include "app/ScratchDir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"

namespace app {

ScratchDir::ScratchDir(const std::string& prefix, std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return;
    }
    // mkdtemp makes the directory itself, owner-only, under a name nobody else can take.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // Replaces the six X's in place, so "save-XXXXXX" may become "save-a1B2c3" and `pattern` then
    // holds the real name.
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a directory in " + base.string() + ": " + std::strerror(errno);
        return;
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // The path is set only after a successful creation, so nothing else is ever removed.
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (ec) engine::Log::Warning("cannot remove " + path_.string() + ": " + ec.message());
}

}  // namespace app
