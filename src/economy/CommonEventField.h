#pragma once

namespace economy {

// Names of the shared events: a base word and the suffix "CommonEvent".
struct CommonEventField {
    static constexpr const char* suffix = "CommonEvent";
    // Title bar shows its key board; no payload.
    static constexpr const char* ShowKey = "ShowKeyCommonEvent";
    // A key was collected; payload: the key block's world position.
    static constexpr const char* AddKey = "AddKeyCommonEvent";
    // The level-milestone order was taken; no payload.
    static constexpr const char* LevelOrderEvent = "LevelOrderCommonEvent";
};

}  // namespace economy
