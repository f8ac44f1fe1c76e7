#pragma once
#include <array>

#include "engine/Math.h"

namespace game {

struct NamedColor {
    const char* name;
    engine::Color color;
};

// The five tints a level's selected blocks can take.
struct BlockColor {
    static constexpr engine::Color qing{225 / 255.0f, 50 / 255.0f, 1.0f, 1.0f};
    static constexpr engine::Color minghuang{192 / 255.0f, 55 / 255.0f, 1.0f, 1.0f};
    static constexpr engine::Color zi{0.0f, 175 / 255.0f, 1.0f, 1.0f};
    static constexpr engine::Color lv{1.0f, 182 / 255.0f, 0.0f, 1.0f};
    static constexpr engine::Color lan{227 / 255.0f, 0.0f, 1.0f, 1.0f};

    static constexpr int kCount = 5;
    // In draw order: index k is chosen by a draw of k.
    static const std::array<NamedColor, kCount>& All();
};

}  // namespace game
