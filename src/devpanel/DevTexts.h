#pragma once

// Words the developer panel's labels share.
namespace devpanel {

// A switch's source: "断开" (cut loose, the local value decides) or "连接" (the remote one).
inline const char* Link(bool local) {
    return local ? "断开" : "连接";
}

inline const char* OnOff(bool on) {
    return on ? "开" : "关";
}

// old + 1, wrapping to low above high.
inline int Step(int old, int low, int high) {
    return old + 1 <= high ? old + 1 : low;
}

}  // namespace devpanel
