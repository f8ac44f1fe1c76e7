#pragma once
#include <functional>
#include <string>

#include "sdk/bridge/interf/IShare.h"

namespace sdk::bridge::interf {

// The share module of the desktop: entering the share screen copies the invitation (its
// text and the game's link) to the clipboard and says whether that worked. The callbacks
// are those of the fixed answers: the share feature on with a balance of 10.
class ShareDesktopProxy final : public IShare {
  public:
    struct Settings {
        std::function<std::string()> message;          // the invitation, read when sharing
        std::function<bool(const std::string&)> copy;  // to the clipboard; false on failure
        std::function<void(bool copied)> done;         // after each attempt
    };

    explicit ShareDesktopProxy(Settings settings) : settings_(std::move(settings)) {}

    void OnGameInit() override {}
    void CheckShare() override {}
    void EnterShare(int from) override;
    void SetShareAppSwitch(bool) override {}
    void AddFissionAppListener(ShareCallback action) override;

  private:
    Settings settings_;
};

}  // namespace sdk::bridge::interf
