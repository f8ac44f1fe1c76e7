/*
 * Hands out one shared table of the named tints, built on the first call.
 */
#include "game/BlockColor.h"

namespace game {

const std::array<NamedColor, BlockColor::kCount>& BlockColor::All() {
    static const std::array<NamedColor, kCount> colors = {
        {{"qing", qing}, {"minghuang", minghuang}, {"zi", zi}, {"lv", lv}, {"lan", lan}}};
    return colors;
}

}  // namespace game
