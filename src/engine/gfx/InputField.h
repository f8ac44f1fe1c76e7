#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/PointerHandlers.h"

namespace engine {

class Text;

// An editable line of text. A tap focuses it and puts the caret where it landed; typed,
// pasted and composed text goes in at the caret of the focused field; Return or a press
// elsewhere ends the edit. The platform layer (SDL on the desktop, the system keyboard on
// Android) feeds it through InsertText, Paste, SetComposition and HandleKey, and places
// its candidate window or keyboard by CaretWorldRect.
// The display label and the placeholder are Text components on other nodes (usually
// children); the placeholder shows while the text is empty. A blinking caret child is
// created on the node. The label stays one line at its font size: a text longer than the
// label's box scrolls sideways so the caret stays in the box (a mask on the field or a parent
// hides what scrolled out).
//
//   auto* field = node->AddComponent<engine::InputField>();
//   field->SetTextComponent(label);
//   field->SetPlaceholder(hint);
//   field->SetOnEndEdit([](const std::string& email) { Check(email); });
class InputField : public Component, public IPointerClickHandler {
  public:
    using Callback = std::function<void(const std::string&)>;

    void SetTextComponent(Text* text);
    void SetPlaceholder(Text* placeholder);
    const std::string& GetText() const { return text_; }
    // Replaces the text (cut to the character limit) and puts the caret at its end; change
    // handlers run when it differs.
    void SetText(std::string_view text);
    // Byte offset of the caret in GetText(), always between whole letters.
    size_t CaretIndex() const { return cursor_; }
    void SetCaretIndex(size_t index);
    // 0: no limit. Counts characters, not bytes.
    void SetCharacterLimit(int limit);
    // What is typed into a private field (an address) belongs to the player: a recorded
    // session keeps only its shape.
    void SetPrivate(bool isPrivate) { private_ = isPrivate; }
    bool IsPrivate() const { return private_; }

    void SetOnValueChanged(Callback callback) { onChanged_ = std::move(callback); }
    void SetOnEndEdit(Callback callback) { onEndEdit_ = std::move(callback); }

    void Focus();
    // Ends the edit: the end-of-edit handler runs.
    void Blur();
    bool IsFocused() const { return Focused() == this; }
    static InputField* Focused();
    // Told about every focus change (the platform layer starts and stops text input).
    static void SetFocusObserver(std::function<void(InputField*)> observer);

    // Platform input for the focused field, at the caret; the character limit cuts what
    // does not fit. Inserted text ends any composition.
    void InsertText(std::string_view utf8);
    // Pasted text: line breaks and tabs dropped (one line), then inserted. A paste that
    // does not fit is logged by its length only (it may be an address).
    void Paste(std::string_view utf8);
    // What an input method is composing, shown at the caret (the caret follows it) but not
    // part of GetText until the method commits it.
    void SetComposition(std::string_view utf8);
    const std::string& Composition() const { return composition_; }
    // "BACKSPACE" and "DELETE" remove the character before and the letter after the caret;
    // "LEFT", "RIGHT", "HOME" and "END" move it; "RETURN" and "KP_ENTER" end the edit.
    void HandleKey(std::string_view key);
    // The caret's rectangle in world space (also while it blinks off), where an input
    // method's candidate window belongs.
    Rect CaretWorldRect();
    // Ends the focused field's edit when a press lands outside it.
    static void NotifyPress(Vec2 world);

    void OnPointerClick(const PointerEvent& event) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    static void SetFocused(InputField* field);
    void Replace(std::string text, size_t caret);
    void Refresh();
    // Widens and shifts the label from its set box so that a text too long for the box keeps
    // the caret inside it.
    void ScrollLabel();
    void PlaceCaret(bool visible);
    // The caret's box in the label's local space, for a caret after `displayIndex` bytes
    // of what the label shows.
    Rect CaretInLabel(size_t displayIndex);
    // The caret stop of the text nearest a world point.
    size_t CaretAt(Vec2 world);

    bool private_ = false;
    std::string text_;
    size_t cursor_ = 0;
    std::string composition_;
    int limit_ = 0;
    Callback onChanged_;
    Callback onEndEdit_;
    NodeHandle textNode_;
    NodeHandle placeholderNode_;
    NodeHandle caret_;
    float blink_ = 0;
    Vec2 labelPosition_;  // the label's box as it was set, where a text that fits stays
    Vec2 labelSize_;
    float scroll_ = 0;            // how far the label's text is shifted left, in its own pixels
    bool scrollPending_ = false;  // set while hidden: the scroll is worked out when shown
};

}  // namespace engine
