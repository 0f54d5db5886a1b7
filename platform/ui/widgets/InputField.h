#pragma once
// A one-line (or multi-line) text entry. A tap selects it (it takes the typed text and keys); typing adds
// at the end, Backspace removes the last character; Return ends a single-line edit (OnSubmit, then
// OnEndEdit); selecting something else ends the edit too (OnEndEdit). OnValueChanged reports every change.
//
//   field->SetCharacterLimit(12);                 // characters (code points), not bytes; 0: no limit
//   field->OnEndEdit().AddListener([](const std::string& name) { ... });
//
// The text shows in the text component (masked with '*' for passwords), the placeholder while empty.
// Characters the content type does not allow are dropped, and so are control characters.

#include "platform/ui/input/UIEvent.h"
#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/widgets/Text.h"

#include <string>

namespace orvel::platform::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler, public IKeyHandler {
public:
    enum class ContentType : uint8_t {
        Standard = 0,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Password = 7
    };
    enum class LineType : uint8_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    const std::string& GetText() const { return m_text; }
    // Truncated to the limit and filtered; OnValueChanged when it changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int GetCharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return m_contentType; }
    void SetContentType(ContentType type) { m_contentType = type; }
    LineType GetLineType() const { return m_lineType; }
    void SetLineType(LineType type) { m_lineType = type; }

    Text* GetTextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* GetPlaceholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return m_focused; }
    // Selects the field (as a tap does) / ends the edit.
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&>& OnValueChanged() { return m_onValueChanged; }
    UIEvent<const std::string&>& OnEndEdit() { return m_onEndEdit; }
    UIEvent<const std::string&>& OnSubmit() { return m_onSubmit; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnTextInput(TextEventData& data) override;
    void OnKey(KeyEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Apply(std::string text, bool notify);
    std::string Filter(std::string_view typed, const std::string& current) const;
    void UpdateLabel();

    std::string m_text;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    ObjectRef<Text> m_textComponent;
    ObjectRef<Graphic> m_placeholder;
    bool m_focused = false;
    UIEvent<const std::string&> m_onValueChanged;
    UIEvent<const std::string&> m_onEndEdit;
    UIEvent<const std::string&> m_onSubmit;
};

} // namespace orvel::platform::ui
