#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The two places the game keeps files: the packaged data directory (read-only at run
// time) and the save directory. Relative paths are joined onto the directory.
class Files {
  public:
    Files(std::filesystem::path dataDir, std::filesystem::path saveDir);

    const std::filesystem::path& DataDir() const { return dataDir_; }
    const std::filesystem::path& SaveDir() const { return saveDir_; }
    std::filesystem::path DataPath(std::string_view relative) const { return dataDir_ / relative; }
    std::filesystem::path SavePath(std::string_view relative) const { return saveDir_ / relative; }

    // The whole file, or nothing when it cannot be read.
    std::optional<std::string> ReadData(std::string_view relative) const;
    std::optional<std::string> ReadSave(std::string_view relative) const;

    // Replaces the file in the save directory atomically; false (logged) on failure, in
    // which case the old content is untouched.
    bool WriteSave(std::string_view relative, std::string_view bytes) const;
    bool ExistsInSave(std::string_view relative) const;
    // False when there was nothing to remove or removing failed.
    bool RemoveSave(std::string_view relative) const;

    // Whole-file operations on any path.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // Temporary file beside the target, written, flushed to disk, then renamed over it.
    // On failure the logged reason also goes to `error` when given.
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view bytes,
                            std::string* error = nullptr);
    // Puts the directory's entries (a rename into it) on disk.
    static void SyncDirectory(const std::filesystem::path& dir);
    // Renames an unreadable file to a free name "<name>.unreadable-<n>" beside it so that
    // nothing overwrites it; returns the new path, or nothing when the rename failed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
    // The name MoveAside would give the file now.
    static std::optional<std::filesystem::path> AsideName(const std::filesystem::path& file);

  private:
    std::filesystem::path dataDir_;
    std::filesystem::path saveDir_;
};

}  // namespace engine
