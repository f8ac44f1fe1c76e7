// Audit mode hides the multiplier machine; the card must not keep an empty band in its place:
// no gap between what it shows (or between that and its edges) is wider than the regular
// card's widest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "flow/InkRect.h"
#include "settlement/SettlementPanel.h"
#include "settlement/SettlementSetup.h"

namespace {

using settlement::SettlementPanel;

// Documented for the pop-up frame picture: content stays this far inside its edges.
constexpr float kFrameInset = 32;

struct Part {
    std::string name;
    float top, bottom;
};

class SettlementAuditLayoutTest : public flowtest::FlowRig {
  protected:
    // The built data: the pictures' pixels.
    SettlementAuditLayoutTest() : FlowRig(BP_DATA_DIR) {}
    void InstallPanels() override { settlement::InstallSettlement(assets_); }

    // What the settled card shows, top to bottom, framed by its content edges.
    std::vector<Part> Shown(int level, bool audit) {
        configSdk_.auditMode = audit;
        StartAt(level);
        ui_.OpenUI(ui::QUITYPE::SettlementPanel);
        auto* panel = dynamic_cast<SettlementPanel*>(ui_.Loaded(ui::QUITYPE::SettlementPanel));
        if (!panel) return {};
        Run(8.0f);  // popped in, the no-thanks button too
        std::vector<Part> parts;
        auto add = [&](const std::string& name, engine::Node* node, bool letters) {
            if (!node || !node->ActiveInHierarchy()) return;
            const engine::Rect r = letters ? flowtest::InkRect(*node) : flowtest::WorldRect(*node);
            if (r.h > 0) parts.push_back({name, r.y + r.h, r.y});
        };
        add("title", panel->bg->Find("title"), true);
        add("coins", panel->moneyTra, false);
        add("amount", panel->text, true);
        add("machine", panel->machineObj, false);
        for (size_t i = 0; i < panel->doubleBtn->ChildCount(); ++i)
            add("button", panel->doubleBtn->Child(i), false);
        add("no thanks", panel->noThanksBtn, false);
        add("box bar", panel->boxBarEntirety, false);
        std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.top > b.top; });
        const engine::Rect card = flowtest::WorldRect(*panel->bg);
        const float top = card.y + card.h - kFrameInset, bottom = card.y + kFrameInset;
        parts.insert(parts.begin(), Part{"card top", top, top});
        parts.push_back({"card bottom", bottom, bottom});
        ui_.CloseUI(ui::QUITYPE::SettlementPanel);
        Run(1.0f);
        return parts;
    }

    static std::string Names(const std::vector<Part>& parts) {
        std::string names;
        for (const Part& p : parts)
            names += p.name + " (" + std::to_string(p.top) + ".." + std::to_string(p.bottom) + ") ";
        return names;
    }

    // The widest empty band between consecutive parts, and where it is.
    static std::pair<float, std::string> WidestGap(const std::vector<Part>& parts) {
        std::pair<float, std::string> widest{0, ""};
        float lowest = parts.empty() ? 0 : parts.front().bottom;
        for (size_t i = 1; i < parts.size(); ++i) {
            const float gap = lowest - parts[i].top;
            if (gap > widest.first) widest = {gap, parts[i - 1].name + " / " + parts[i].name};
            lowest = std::min(lowest, parts[i].bottom);
        }
        return widest;
    }
};

TEST_F(SettlementAuditLayoutTest, TheCardClosesUpWhereTheMachineWas) {
    for (int level : {2, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<Part> regular = Shown(level, false);
        const std::vector<Part> audit = Shown(level, true);
        ASSERT_GT(regular.size(), 4u) << Names(regular);
        ASSERT_GT(audit.size(), 4u) << Names(audit);
        const auto [regularGap, regularWhere] = WidestGap(regular);
        const auto [auditGap, auditWhere] = WidestGap(audit);
        EXPECT_LE(auditGap, regularGap + 1) << "audit: " << auditWhere << "; regular: " << regularWhere;
        for (const Part& p : audit) {
            EXPECT_LE(p.top, audit.front().top + 0.5f) << p.name << " above the card's content";
            EXPECT_GE(p.bottom, audit.back().bottom - 0.5f) << p.name << " below the card's content";
        }
    }
}

}  // namespace
