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
    engine::Log::Debug(*text);
    return std::move(*text);
}

}  // namespace game
