/*
 * Builds the shared parts of the collection screens as children of the panel root passed in. The
 * background and the ribbon are both placed from kTopBarHeight, so changing that constant moves
 * them together.
 */
#include "cashout/ScreenLook.h"

#include "engine/Node.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "ui/Look.h"

namespace cashout::look {

float AreaTop() {
    return engine::kDesignHeight / 2 - kTopBarHeight;
}

engine::Node* ScreenBackground(engine::Node* panelRoot) {
    engine::Node* bg = panelRoot->CreateChild("bg");
    bg->SetSize({engine::kDesignWidth, engine::kDesignHeight - kTopBarHeight});
    // Half the bar's height down: the centre lies at -95, so the top edge meets AreaTop() and the
    // bottom edge meets the screen's bottom.
    bg->SetLocalPosition({0, -kTopBarHeight / 2});
    bg->AddComponent<engine::Image>()->SetGradient(ui::look::Hex("#fff1e3"), ui::look::Hex("#ffc9a3"));
    bg->SetRaycastTarget(true);
    return bg;
}

engine::Node* TitleRibbon(engine::Node* panelRoot, engine::Assets& assets, float width) {
    engine::Node* titleTra = panelRoot->CreateChild("titleTra");
    titleTra->SetLocalPosition({0, AreaTop() - 95});
    ui::look::Picture(titleTra, "ribbon", "Sprites/Dialog/title_ribbon", assets, {width, 150},
                      {130, 0, 130, 0});
    return titleTra;
}

}  // namespace cashout::look
