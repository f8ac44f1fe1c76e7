#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/PointerHandlers.h"

namespace engine {

class Text;

// An editable line of text. A tap focuses it; typed text (from the platform's text
// input) goes to the focused field; Return or a press elsewhere ends the edit.
// The display label and the placeholder are Text components on other nodes (usually
// children); the placeholder shows while the text is empty. A blinking caret child is
// created on the node.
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
    // Replaces the text (cut to the character limit); change handlers run when it differs.
    void SetText(std::string_view text);
    // 0: no limit. Counts characters, not bytes.
    void SetCharacterLimit(int limit);

    void SetOnValueChanged(Callback callback) { onChanged_ = std::move(callback); }
    void SetOnEndEdit(Callback callback) { onEndEdit_ = std::move(callback); }

    void Focus();
    // Ends the edit: the end-of-edit handler runs.
    void Blur();
    bool IsFocused() const { return Focused() == this; }
    static InputField* Focused();
    // Told about every focus change (the platform layer starts and stops text input).
    static void SetFocusObserver(std::function<void(InputField*)> observer);

    // Platform input for the focused field. Inserted text ends any composition.
    void InsertText(std::string_view utf8);
    // Pasted text: line breaks and tabs dropped (one line), then inserted; the character
    // limit cuts what does not fit.
    void Paste(std::string_view utf8);
    // What an input method is composing, shown after the text (underlined in spirit: the
    // caret follows it) but not part of GetText until the method commits it.
    void SetComposition(std::string_view utf8);
    const std::string& Composition() const { return composition_; }
    // "BACKSPACE" removes the last character; "RETURN" and "KP_ENTER" end the edit.
    void HandleKey(std::string_view key);
    // Ends the focused field's edit when a press lands outside it.
    static void NotifyPress(Vec2 world);

    void OnPointerClick(const PointerEvent& event) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    static void SetFocused(InputField* field);
    void Refresh();
    void PlaceCaret(bool visible);

    std::string text_;
    std::string composition_;
    int limit_ = 0;
    Callback onChanged_;
    Callback onEndEdit_;
    NodeHandle textNode_;
    NodeHandle placeholderNode_;
    NodeHandle caret_;
    float blink_ = 0;
};

}  // namespace engine
