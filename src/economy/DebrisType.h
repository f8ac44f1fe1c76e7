#pragma once
#include <string_view>

namespace economy {

// The four prizes whose numbered fragments are collected.
enum class DebrisType { iPhone = 0, LV = 1, Switch = 2, Dyson = 3, None = 4 };

inline constexpr DebrisType kPrizeKinds[] = {DebrisType::iPhone, DebrisType::LV, DebrisType::Switch,
                                             DebrisType::Dyson};

// The member name as the fragment keys embed it ("iPhone", "LV", ...).
constexpr std::string_view DebrisTypeName(DebrisType type) {
    switch (type) {
        case DebrisType::iPhone:
            return "iPhone";
        case DebrisType::LV:
            return "LV";
        case DebrisType::Switch:
            return "Switch";
        case DebrisType::Dyson:
            return "Dyson";
        case DebrisType::None:
            break;
    }
    return "None";
}

// Label prefix of a fragment ("iP-" followed by the id).
constexpr std::string_view DebrisPrefix(DebrisType type) {
    switch (type) {
        case DebrisType::iPhone:
            return "iP-";
        case DebrisType::LV:
            return "LV-";
        case DebrisType::Switch:
            return "NS-";
        case DebrisType::Dyson:
            return "Dy-";
        case DebrisType::None:
            break;
    }
    return "";
}

constexpr bool IsPrize(DebrisType type) {
    return type == DebrisType::iPhone || type == DebrisType::LV || type == DebrisType::Switch ||
           type == DebrisType::Dyson;
}

}  // namespace economy
