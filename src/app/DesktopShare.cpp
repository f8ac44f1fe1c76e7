/*
 * Builds a share proxy out of three callbacks: one composes the invitation, one copies text to the
 * clipboard, and one passes the outcome to the title HUD.
 */
#include "app/DesktopShare.h"

#include "engine/Log.h"
#include "engine/sdl/Clipboard.h"
#include "foundation/Localization.h"
#include "hud/TitlePanel.h"
#include "sdk/bridge/interf/ShareDesktopProxy.h"
#include "ui/QUIManager.h"

namespace app {

namespace {

// Where an invited friend gets the game; the publisher replaces it with the store page.
constexpr const char* kShareLink = "https://blockpath.example/invite";

}  // namespace

std::unique_ptr<sdk::bridge::interf::IShare> MakeDesktopShare(ui::QUIManager& panels) {
    using sdk::bridge::interf::ShareDesktopProxy;
    ShareDesktopProxy::Settings settings;
    settings.message = [] {
        // Looked up each time the callback runs, so a later change of language shows in the next
        // invitation. With no Localization, or an empty text, the message is the bare link;
        // otherwise the text "Join me" gives "Join me", a space and the link.
        const std::string text =
            Localization::Instance ? Localization::Instance->GetValue("ShareMessage") : "";
        return text.empty() ? std::string(kShareLink) : text + " " + kShareLink;
    };
    settings.copy = [](const std::string& text) {
        std::string error;
        if (engine::CopyToClipboard(text, error)) return true;
        engine::Log::Warning("share: " + error);
        return false;
    };
    // Holds `panels` by reference, so the manager must outlive the share module. A null or
    // different panel fails the cast and the note is skipped.
    settings.done = [&panels](bool copied) {
        if (auto* hud = dynamic_cast<ui::TitlePanel*>(panels.Loaded(ui::QUITYPE::TitlePanel)))
            hud->ShowShareNote(copied);
    };
    return std::make_unique<ShareDesktopProxy>(std::move(settings));
}

}  // namespace app
