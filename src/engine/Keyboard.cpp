/*
 * Tracks which keys are held and which changed since the last EndFrame. SetKey records a press or
 * release only when the held set really changes, so a repeated key-down is no new press.
 */
#include "engine/Keyboard.h"

#include <cctype>

namespace engine {
namespace {

std::string Normalize(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

void Keyboard::SetKey(std::string_view name, bool down) {
    std::string key = Normalize(name);
    if (down) {
        if (down_.insert(key).second) pressed_.insert(std::move(key));
    } else if (down_.erase(key) > 0) {
        released_.insert(std::move(key));
    }
}

bool Keyboard::IsDown(std::string_view name) const {
    return down_.contains(Normalize(name));
}
bool Keyboard::WentDown(std::string_view name) const {
    return pressed_.contains(Normalize(name));
}
bool Keyboard::WentUp(std::string_view name) const {
    return released_.contains(Normalize(name));
}

void Keyboard::EndFrame() {
    // Clearing wipes every bucket even when the set is empty, as it is in most frames.
    if (!pressed_.empty()) pressed_.clear();
    if (!released_.empty()) released_.clear();
}

void Keyboard::ReleaseAll() {
    // Held keys count as released this frame; their real key-up, arriving later, finds nothing to
    // erase and is not reported twice.
    for (const auto& key : down_) released_.insert(key);
    down_.clear();
}

}  // namespace engine
