#include "game/ReadJsonDataManager.h"

#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"

namespace game {

ReadJsonDataManager* ReadJsonDataManager::Instance = nullptr;

std::string ReadJsonDataManager::getTextForStreamingAssets(std::string_view path) const {
    const std::string address = "file:///" + files_.DataDir().string() + "/" + std::string(path);
    std::optional<std::string> text = files_.ReadData(path);
    if (!text) {
        engine::Log::Error("error : " + address);
        return {};
    }
    // Only its size: level files are many and long, and the log must stay small.
    engine::Log::Debug("read " + std::string(path) + " (" + std::to_string(text->size()) + " bytes)");
    return std::move(*text);
}

}  // namespace game
