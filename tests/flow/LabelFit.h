#pragma once
// Checks that the labels under a node fit: inside their boxes at their size, no word left
// alone on a wrapped label's last line, and inside the screen with a margin at whatever
// scale they are animated to. Call Sample() on frames of the animation, then Problems().
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Text.h"

namespace flowtest {

class LabelFit {
  public:
    explicit LabelFit(float screenMargin = 24) : margin_(screenMargin) {}

    void Sample(engine::Node& root) {
        std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
            if (!node.ActiveInHierarchy()) return;
            if (auto* text = node.GetComponent<engine::Text>(); text && !text->GetText().empty())
                Check(node, *text);
            for (size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
        };
        walk(root);
    }

    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const auto& [path, why] : problems_) out.push_back(path + ": " + why);
        return out;
    }

  private:
    static std::string PathOf(const engine::Node& node) {
        std::string path = node.Name();
        for (const engine::Node* up = node.Parent(); up && up->Parent(); up = up->Parent())
            path = up->Name() + "/" + path;
        return path;
    }

    void Check(engine::Node& node, engine::Text& text) {
        const engine::TextLayout& layout = text.Layout();
        const std::string path = PathOf(node);
        if (layout.overflow) problems_.emplace(path, "does not fit its box: \"" + text.GetText() + "\"");
        if (layout.lines.size() >= 2) {
            std::string last;
            for (const engine::TextFragment& f : layout.lines.back().fragments) last += f.text;
            last.erase(last.find_last_not_of(' ') + 1);
            // Thai puts no spaces between words, only between phrases: a last line without
            // one is a phrase, not a word left alone.
            const bool thai = text.GetText().find("\xE0\xB8") != std::string::npos ||
                              text.GetText().find("\xE0\xB9") != std::string::npos;
            const bool spaced = !thai && text.GetText().find(' ') != std::string::npos;
            if (spaced && last.find(' ') == std::string::npos)
                problems_.emplace(path, "leaves \"" + last + "\" alone on its last line");
        }
        // The ink's corners on the screen (world, y up, origin at the centre).
        const engine::Rect r = node.LocalRect();
        const float left = r.x + layout.left, right = left + layout.width;
        const float top = r.y + r.h - layout.top, bottom = top - layout.height;
        for (const engine::Vec2 corner : {engine::Vec2{left, top}, engine::Vec2{right, top},
                                          engine::Vec2{left, bottom}, engine::Vec2{right, bottom}}) {
            const engine::Vec2 p = node.TransformPoint(corner);
            if (std::abs(p.x) > engine::kDesignWidth / 2 - margin_ ||
                std::abs(p.y) > engine::kDesignHeight / 2 - margin_) {
                problems_.emplace(path, "reaches the screen edge at (" +
                                            std::to_string(static_cast<int>(p.x)) + ", " +
                                            std::to_string(static_cast<int>(p.y)) + ")");
                break;
            }
        }
    }

    float margin_;
    std::map<std::string, std::string> problems_;
};

}  // namespace flowtest
