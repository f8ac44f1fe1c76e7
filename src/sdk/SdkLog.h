#pragma once
#include <string>

#include "sdk/Text.h"

namespace sdk {

// The SDK layer's own log: silent unless SDK logging is on (TestMgr). Every message is
// followed by a line break, after the "SdkMgr:" prefix.
class SdkLog {
  public:
    static bool Enabled();

    template <class... Parts>
    static void Log(const Parts&... parts) {
        if (Enabled()) Write(false, Compose(parts...));
    }
    template <class... Parts>
    static void LogError(const Parts&... parts) {
        if (Enabled()) Write(true, Compose(parts...));
    }

  private:
    template <class... Parts>
    static std::string Compose(const Parts&... parts) {
        std::string line = "SdkMgr:";
        ((line += Text(parts), line += '\n'), ...);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
    static void Write(bool error, const std::string& line);
};

}  // namespace sdk
