/*
 * Stands in for the native share module by copying a message and reporting the outcome. Each of
 * the three settings may be left empty.
 */
#include "sdk/bridge/interf/ShareDesktopProxy.h"

#include "engine/Log.h"

namespace sdk::bridge::interf {

void ShareDesktopProxy::EnterShare(int from) {
    const std::string message = settings_.message ? settings_.message() : std::string();
    // Evaluated left to right: an empty message or a missing copy function gives false without
    // touching the clipboard.
    const bool copied = !message.empty() && settings_.copy && settings_.copy(message);
    engine::Log::Info("裂变--EnterShare:" + std::to_string(from) + (copied ? " copied" : " not copied"));
    if (settings_.done) settings_.done(copied);
}

void ShareDesktopProxy::AddFissionAppListener(ShareCallback action) {
    if (action) action(ShareType::StateChage, -1, -1.0, -1, true, false, 10.0);
}

}  // namespace sdk::bridge::interf
