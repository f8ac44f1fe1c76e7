#pragma once
#include <string>
#include <string_view>

namespace engine {
class Files;
}

namespace game {

// Reads text files from the packaged, read-only data directory.
class ReadJsonDataManager {
  public:
    static ReadJsonDataManager* Instance;

    explicit ReadJsonDataManager(const engine::Files& files) : files_(files) {}

    // The whole text of the data file at `path` (relative to the data directory), or the
    // empty text when it cannot be read. Synchronous.
    std::string getTextForStreamingAssets(std::string_view path) const;

  private:
    const engine::Files& files_;
};

}  // namespace game
