/*
 * Keeps the edited string, a byte caret and an uncommitted composition, and mirrors them into a
 * label on another node. Edits to the string go through Replace, which stores it, snaps the caret
 * and calls Refresh before the change handler runs. Refresh writes the label, lets ScrollLabel
 * shift it and then has PlaceCaret put the mark on it. One pointer shared by all fields holds the
 * focused one. Offsets into the label count the composition as inserted at the caret, while
 * offsets into the text do not.
 */
#include "engine/gfx/InputField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/CaretSteps.h"
#include "engine/gfx/FontFamily.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"

namespace engine {
namespace {

InputField* g_focused = nullptr;
// A function-local static is built on first use, so an observer can be set even while other
// globals are still being initialised.
std::function<void(InputField*)>& FocusObserver() {
    static std::function<void(InputField*)> observer;
    return observer;
}

constexpr float kBlinkPeriod = 1.0f;
constexpr float kCaretWidth = 3.0f;

// Gives null both for a handle that resolves to no node and for a node without a Text; callers
// treat either as having no label.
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

// The pointer changes before the observer runs, so Focused() already gives the new field inside
// it. Moving from one field to another notifies twice: first null, from the old field's Blur, then
// the new field.
void InputField::SetFocused(InputField* field) {
    if (g_focused == field) return;
    g_focused = field;
    if (FocusObserver()) FocusObserver()(field);
}

void InputField::SetTextComponent(Text* text) {
    textNode_ = text ? text->GetNode()->Handle() : NodeHandle();
    scroll_ = 0;
    if (text) {
        text->SetRichText(false);
        // One line at one size: a long address neither wraps nor shrinks, it scrolls.
        text->SetWrap(false);
        text->SetBestFit(false);
        // Copied before Refresh, because ScrollLabel overwrites the node's position and size and
        // works out every later scroll from these two values.
        labelPosition_ = text->GetNode()->LocalPosition();
        labelSize_ = text->GetNode()->Size();
    }
    Refresh();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholderNode_ = placeholder ? placeholder->GetNode()->Handle() : NodeHandle();
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    // The argument is a view of text_ itself; SetText copies it into a new string before Replace
    // overwrites the member.
    if (limit_ > 0 && caret::CountChars(text_) > static_cast<size_t>(limit_)) SetText(text_);
}

void InputField::SetText(std::string_view text) {
    if (limit_ > 0) text = caret::Prefix(text, static_cast<size_t>(limit_));
    Replace(std::string(text), text.size());
}

void InputField::SetCaretIndex(size_t index) {
    cursor_ = caret::Snap(text_, index);
    // A blink time of zero falls in the visible half of the period, so the caret shows at once
    // after each move.
    blink_ = 0;
    Refresh();
}

void InputField::Replace(std::string text, size_t at) {
    // Compared before the move below destroys the old value. The handler runs last, when text,
    // caret and label already agree.
    const bool changed = text != text_;
    text_ = std::move(text);
    cursor_ = caret::Snap(text_, at);
    blink_ = 0;
    Refresh();
    if (changed && onChanged_) onChanged_(text_);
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
    // Uncommitted composition is dropped, not inserted. Focus is cleared before the handler runs,
    // so a Blur called from inside it returns at once.
    composition_.clear();
    SetFocused(nullptr);
    Refresh();
    if (onEndEdit_) onEndEdit_(text_);
}

void InputField::InsertText(std::string_view utf8) {
    // Cleared first so that the Refresh inside Replace does not show the composed text beside its
    // committed form. With a limit of 5 and "xyz" held, inserting "abc" has room for 2 and adds
    // "ab".
    composition_.clear();
    if (limit_ > 0) {
        const size_t held = caret::CountChars(text_);
        const size_t room = held < static_cast<size_t>(limit_) ? limit_ - held : 0;
        utf8 = caret::Prefix(utf8, room);
    }
    std::string next = text_;
    next.insert(cursor_, utf8);
    Replace(std::move(next), cursor_ + utf8.size());
}

void InputField::Paste(std::string_view utf8) {
    // Only what fits is copied, so a huge paste costs one pass over it.
    const size_t held = caret::CountChars(text_);
    const size_t room = limit_ == 0                          ? std::numeric_limits<size_t>::max()
                        : held < static_cast<size_t>(limit_) ? limit_ - held
                                                             : 0;
    std::string line;
    size_t offered = 0;
    for (char c : utf8) {
        if (c == '\n' || c == '\r' || c == '\t') continue;
        // UTF-8 continuation bytes do not raise the count, so they share the fate of their lead
        // byte and no character is split. With room for 1, "éa" keeps both bytes of "é" and drops
        // "a".
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++offered;
        if (offered <= room) line += c;
    }
    if (offered > room)
        Log::Info("input: a paste of " + std::to_string(offered) + " characters was cut to the " +
                  std::to_string(room) + " that fit");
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
    if (key == "BACKSPACE" && cursor_ > 0) {
        // One code point: a mistyped tone mark goes without its letter.
        const size_t from = caret::PreviousCodePoint(text_, cursor_);
        Replace(text_.substr(0, from) + text_.substr(cursor_), from);
    } else if (key == "DELETE" && cursor_ < text_.size()) {
        // Cuts through to the next caret stop, whereas BACKSPACE steps back by a single code
        // point. The caret's offset stays the same.
        Replace(text_.substr(0, cursor_) + text_.substr(caret::Next(text_, cursor_)), cursor_);
    } else if (key == "LEFT") {
        SetCaretIndex(caret::Previous(text_, cursor_));
    } else if (key == "RIGHT") {
        SetCaretIndex(caret::Next(text_, cursor_));
    } else if (key == "HOME") {
        SetCaretIndex(0);
    } else if (key == "END") {
        SetCaretIndex(text_.size());
    } else if (key == "RETURN" || key == "KP_ENTER") {
        Blur();
    }
}

void InputField::NotifyPress(Vec2 world) {
    InputField* field = g_focused;
    if (field && field->GetNode() && !field->GetNode()->ContainsWorldPoint(world)) field->Blur();
}

void InputField::OnPointerClick(const PointerEvent& event) {
    Focus();
    // CaretAt tries offsets into text_, which match offsets into the label only while nothing is
    // being composed, so a click during composition leaves the caret alone.
    if (composition_.empty()) SetCaretIndex(CaretAt(event.position));
}

void InputField::Awake() {
    GetNode()->SetRaycastTarget(true);
    Node* caret = GetNode()->CreateChild("caret");
    caret->AddComponent<Image>();
    // Starts hidden and is shown by PlaceCaret. Setters called before this point still work, since
    // PlaceCaret returns early when there is no mark.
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
    // Handled before the focus test, because an unfocused field may also have had its text set
    // while hidden.
    if (scrollPending_) {
        scrollPending_ = false;
        ScrollLabel();
        PlaceCaret(IsFocused());
    }
    if (!IsFocused()) return;
    // Unscaled time keeps the caret blinking when game time is slowed or paused. At 0.3 s it
    // shows, at 0.7 s it is hidden, at 1.2 s it shows again.
    blink_ += GetWorld()->GetClock().UnscaledDeltaTime();
    PlaceCaret(std::fmod(blink_, kBlinkPeriod) < kBlinkPeriod / 2);
}

void InputField::Refresh() {
    if (Text* label = TextOf(textNode_)) {
        // With "abcd", the caret at 2 and "x" composed, the label reads "abxcd" and the caret is
        // drawn at byte 3.
        label->SetText(text_.substr(0, cursor_) + composition_ + text_.substr(cursor_));
        // Measuring lays the text out; a field on a hidden panel waits until it is shown
        // (its first update comes before its first draw).
        if (GetNode()->ActiveInHierarchy()) {
            ScrollLabel();
        } else {
            scrollPending_ = true;
        }
    }
    if (Node* hint = placeholderNode_.Get()) hint->SetActive(text_.empty() && composition_.empty());
    // Must follow ScrollLabel: the mark is positioned through the label's transform, which
    // scrolling changes.
    PlaceCaret(IsFocused());
}

void InputField::ScrollLabel() {
    Text* label = TextOf(textNode_);
    if (!label) return;
    Node* node = label->GetNode();
    // The caret's width is included so that a caret after the last letter still fits in the box.
    const float width = label->PreferredSize().x + kCaretWidth;
    if (width <= labelSize_.x) {
        scroll_ = 0;
        node->SetSize(labelSize_);
        node->SetLocalPosition(labelPosition_);
        return;
    }
    node->SetSize({width, labelSize_.y});
    // The caret's distance from the text's start; the visible window follows it only as far
    // as it leaves, so moving the caret inside the window does not jump the text.
    const Rect box = node->LocalRect();
    const float caret = CaretInLabel(cursor_ + composition_.size()).x - box.x;
    if (caret < scroll_) scroll_ = caret;
    // For a box 200 wide and text of 300, a caret at 300 gives a scroll of 103. Moving it to 150
    // leaves the scroll at 103, and moving it to 50 lowers the scroll to 50.
    if (caret + kCaretWidth > scroll_ + labelSize_.x) scroll_ = caret + kCaretWidth - labelSize_.x;
    // Deleting text narrows the label, so an older scroll may exceed the new maximum and would
    // leave a gap on the right.
    scroll_ = std::clamp(scroll_, 0.0f, width - labelSize_.x);
    // The set box's left edge, in the parent's space, less the scroll.
    const float left = labelPosition_.x - node->Pivot().x * labelSize_.x - scroll_;
    // The position is that of the pivot, so the widened box needs its own offset. With pivot 0.5,
    // set width 200 at x 0, width 300 and scroll 100, left is -200 and the new x is -50.
    node->SetLocalPosition({left + node->Pivot().x * width, labelPosition_.y});
}

void InputField::PlaceCaret(bool visible) {
    Node* mark = caret_.Get();
    if (!mark) return;
    Text* label = TextOf(textNode_);
    if (!visible || !label) {
        mark->SetActive(false);
        return;
    }
    Node* labelNode = label->GetNode();
    const Rect box = CaretInLabel(cursor_ + composition_.size());
    // The mark is a child of the field, not of the label, so the point goes through world space to
    // get from one node's coordinates to the other's.
    const Vec2 world = labelNode->TransformPoint({box.x + box.w / 2, box.y + box.h / 2});
    mark->SetLocalPosition(GetNode()->InverseTransformPoint(world));
    mark->SetSize({kCaretWidth, box.h * 0.8f});
    mark->SetColor(labelNode->GetColor());
    mark->SetActive(true);
}

Rect InputField::CaretInLabel(size_t displayIndex) {
    Text* label = TextOf(textNode_);
    if (!label) return {};
    const TextLayout& layout = label->Layout();
    const std::string& shown = label->GetText();
    // Layout coordinates: from the box's top-left corner, y down.
    float x = layout.left, top = 0, height = static_cast<float>(label->FontSize());
    bool placed = false;
    size_t from = 0;
    for (const TextLine& line : layout.lines) {
        top = line.top;
        height = line.height;
        // The line's end is the fallback when no fragment holds the index. If no line does, the
        // caret stays at the end of the last one; an empty layout keeps the starting values.
        x = line.fragments.empty() ? layout.left : line.fragments.back().x + line.fragments.back().width;
        for (const TextFragment& f : line.fragments) {
            // Byte offsets are recovered by searching for each fragment after the previous one. In
            // "ab cd" with fragments "ab" and "cd" they cover 0 to 2 and 3 to 5, so index 4 is
            // measured after "c". Both ends count, so a shared boundary belongs to the earlier
            // fragment.
            size_t at = shown.find(f.text, from);
            if (at == std::string::npos) at = from;
            from = at + f.text.size();
            if (displayIndex < at || displayIndex > from) continue;
            FontFamily* font = label->ActiveFont();
            const std::string before = f.text.substr(0, displayIndex - at);
            x = f.x + (font && !before.empty() ? font->Advance(f.role, f.scriptTag, f.px, before) : 0);
            placed = true;
            break;
        }
        if (placed) break;
    }
    const Rect box = label->GetNode()->LocalRect();
    // Turns y-down layout into y-up local space: a box from -20 with height 40, a line top of 5
    // and height 30 give a bottom edge of -15.
    return {box.x + x, box.y + box.h - top - height, kCaretWidth, height};
}

Rect InputField::CaretWorldRect() {
    Text* label = TextOf(textNode_);
    Node* space = label ? label->GetNode() : GetNode();
    const Rect local = label ? CaretInLabel(cursor_ + composition_.size()) : GetNode()->LocalRect();
    const Vec2 a = space->TransformPoint(local.Min()), b = space->TransformPoint(local.Max());
    // A mirrored node can swap the corners, so the minimum and absolute difference keep the size
    // from going negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

size_t InputField::CaretAt(Vec2 world) {
    Text* label = TextOf(textNode_);
    if (!label) return text_.size();
    const Vec2 p = label->GetNode()->InverseTransformPoint(world);
    size_t best = text_.size();
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t stop = 0;; stop = caret::Next(text_, stop)) {
        const Rect r = CaretInLabel(stop);
        // A stop on another line counts as far away as that line is.
        const float dy = p.y < r.y ? r.y - p.y : p.y > r.y + r.h ? p.y - r.y - r.h : 0;
        const float distance = std::abs(p.x - r.x) + dy * 1000;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = stop;
        }
        // Tested after measuring, so the end of the text is a candidate too and an empty text
        // still gets its one stop.
        if (stop >= text_.size()) break;
    }
    return best;
}

}  // namespace engine
