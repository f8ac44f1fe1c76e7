#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "level/LevelDataMsg.h"

namespace editor {

// The level files of a data directory ("Map/level{N}.json"), as the editor reads and writes
// them. Every write lands whole or not at all.
class LevelFolder {
  public:
    static constexpr int kGridSize = 6;

    explicit LevelFolder(std::filesystem::path dataDir);

    const std::filesystem::path& MapDir() const { return map_; }
    std::filesystem::path FilePath(int number) const;

    // The file has text, as the game's existence test asks.
    bool Exists(int number) const;

    struct Loaded {
        std::optional<game::LevelDataMsg> msg;
        std::string reason;  // why there is no record
    };
    // The record through the checks the game plays it with, and on the editor's 6 x 6 grid.
    Loaded Read(int number) const;

    // Replaces the file of msg.level atomically; false with the reason when it could not.
    bool Save(const game::LevelDataMsg& msg, std::string& reason) const;

    // Makes msg level `at` and moves every file numbered `at` or above one number up, each
    // rewritten with its new `level`. The new set is written beside the folder and swapped
    // in with one exchange, so the folder holds either the old set or the new one.
    bool Insert(game::LevelDataMsg msg, int at, std::string& reason) const;

    // The editor may write here: a file can be created in the data directory and in Map.
    static bool Writable(const std::filesystem::path& dataDir, std::string& reason);

  private:
    std::filesystem::path dataDir_;
    std::filesystem::path map_;
};

}  // namespace editor
