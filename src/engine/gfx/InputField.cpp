#include "engine/gfx/InputField.h"

#include <cmath>

#include "engine/World.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"

namespace engine {
namespace {

InputField* g_focused = nullptr;
std::function<void(InputField*)>& FocusObserver() {
    static std::function<void(InputField*)> observer;
    return observer;
}

constexpr float kBlinkPeriod = 1.0f;
constexpr float kCaretWidth = 3.0f;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

size_t CountChars(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// The first `chars` characters of s.
std::string_view Prefix(std::string_view s, size_t chars) {
    size_t i = 0;
    for (size_t n = 0; i < s.size(); ++i) {
        if (!IsContinuation(s[i]) && n++ == chars) break;
    }
    return s.substr(0, i);
}

Text* TextOf(const NodeHandle& handle) {
    Node* node = handle.Get();
    return node ? node->GetComponent<Text>() : nullptr;
}

}  // namespace

InputField* InputField::Focused() {
    return g_focused;
}

void InputField::SetFocusObserver(std::function<void(InputField*)> observer) {
    FocusObserver() = std::move(observer);
}

void InputField::SetFocused(InputField* field) {
    if (g_focused == field) return;
    g_focused = field;
    if (FocusObserver()) FocusObserver()(field);
}

void InputField::SetTextComponent(Text* text) {
    textNode_ = text ? text->GetNode()->Handle() : NodeHandle();
    if (text) text->SetRichText(false);
    Refresh();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholderNode_ = placeholder ? placeholder->GetNode()->Handle() : NodeHandle();
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    if (limit_ > 0 && CountChars(text_) > static_cast<size_t>(limit_)) SetText(text_);
}

void InputField::SetText(std::string_view text) {
    if (limit_ > 0) text = Prefix(text, static_cast<size_t>(limit_));
    if (text == text_) return;
    text_ = std::string(text);
    Refresh();
    if (onChanged_) onChanged_(text_);
}

void InputField::Focus() {
    if (IsFocused()) return;
    if (g_focused) g_focused->Blur();
    SetFocused(this);
    blink_ = 0;
    Refresh();
}

void InputField::Blur() {
    if (!IsFocused()) return;
    composition_.clear();
    SetFocused(nullptr);
    Refresh();
    if (onEndEdit_) onEndEdit_(text_);
}

void InputField::InsertText(std::string_view utf8) {
    composition_.clear();
    std::string next = text_;
    next += utf8;
    blink_ = 0;
    SetText(next);
    Refresh();
}

void InputField::Paste(std::string_view utf8) {
    std::string line;
    line.reserve(utf8.size());
    for (char c : utf8)
        if (c != '\n' && c != '\r' && c != '\t') line += c;
    InsertText(line);
}

void InputField::SetComposition(std::string_view utf8) {
    if (utf8 == composition_) return;
    composition_ = std::string(utf8);
    blink_ = 0;
    Refresh();
}

void InputField::HandleKey(std::string_view key) {
    // While composing, the input method owns the editing keys.
    if (!composition_.empty()) return;
    if (key == "BACKSPACE" && !text_.empty()) {
        size_t end = text_.size() - 1;
        while (end > 0 && IsContinuation(text_[end])) --end;
        blink_ = 0;
        SetText(std::string_view(text_).substr(0, end));
    } else if (key == "RETURN" || key == "KP_ENTER") {
        Blur();
    }
}

void InputField::NotifyPress(Vec2 world) {
    InputField* field = g_focused;
    if (field && field->GetNode() && !field->GetNode()->ContainsWorldPoint(world)) field->Blur();
}

void InputField::OnPointerClick(const PointerEvent&) {
    Focus();
}

void InputField::Awake() {
    GetNode()->SetRaycastTarget(true);
    Node* caret = GetNode()->CreateChild("caret");
    caret->AddComponent<Image>();
    caret->SetActive(false);
    caret_ = caret->Handle();
    Refresh();
}

void InputField::OnDisable() {
    // Hidden or destroyed while editing: the edit ends without handlers, whose targets
    // may be going away with it.
    if (IsFocused()) SetFocused(nullptr);
    composition_.clear();
    PlaceCaret(false);
}

void InputField::Update() {
    if (!IsFocused()) return;
    blink_ += GetWorld()->GetClock().UnscaledDeltaTime();
    PlaceCaret(std::fmod(blink_, kBlinkPeriod) < kBlinkPeriod / 2);
}

void InputField::Refresh() {
    if (Text* label = TextOf(textNode_)) label->SetText(text_ + composition_);
    if (Node* hint = placeholderNode_.Get()) hint->SetActive(text_.empty() && composition_.empty());
    PlaceCaret(IsFocused());
}

void InputField::PlaceCaret(bool visible) {
    Node* caret = caret_.Get();
    if (!caret) return;
    Text* label = TextOf(textNode_);
    if (!visible || !label) {
        caret->SetActive(false);
        return;
    }
    // At the end of the last line, in the label's box, converted into this node's space.
    Node* labelNode = label->GetNode();
    const TextLayout& layout = label->Layout();
    const Rect box = labelNode->LocalRect();
    float x = 0, top = 0, height = static_cast<float>(label->FontSize());
    if (!layout.lines.empty()) {
        const TextLine& line = layout.lines.back();
        // An empty line sits where the alignment puts text.
        x = line.fragments.empty() ? layout.left : line.fragments.back().x + line.fragments.back().width;
        top = line.top;
        height = line.height;
    }
    const Vec2 centreInLabel{box.x + x + kCaretWidth / 2, box.y + box.h - top - height / 2};
    const Vec2 world = labelNode->TransformPoint(centreInLabel);
    caret->SetLocalPosition(GetNode()->InverseTransformPoint(world));
    caret->SetSize({kCaretWidth, height * 0.8f});
    caret->SetColor(labelNode->GetColor());
    caret->SetActive(true);
}

}  // namespace engine
