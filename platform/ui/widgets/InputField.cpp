/*
 * Keeps one string as the field's text and funnels edits to it through Apply, which cuts to the
 * limit, refreshes the label and placeholder and raises the change event. Typed text and SetText
 * pass Filter first; Backspace and Return build the new string themselves. Typing and keys count
 * only while m_focused is set, which normally follows the EventSystem's selection: a click selects
 * the object, OnSelect sets the flag, and OnDeselect clears it and reports the end of the edit.
 */
#include "platform/ui/widgets/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Utf8.h"
#include "platform/ui/input/EventSystem.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Text.h"

#include <cctype>

namespace orvel::platform::ui {
namespace {

// Byte length of the UTF-8 sequence starting with `lead` (1 for stray continuation bytes), without looking at
// the bytes that follow: a cut sequence swallows what comes after it, which the character limit and the
// password mask count on staying as they are (not the lead-to-lead steps of utf8::NextBoundary).
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 1;
}

size_t CodePointCount(std::string_view s) {
    size_t count = 0;
    // A sequence cut at the end of the string steps past size(), which ends the loop with the cut
    // character counted once.
    for (size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i]))) {
        ++count;
    }
    return count;
}

// The first `limit` code points of `s`.
std::string TruncateCodePoints(std::string s, size_t limit) {
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < limit; ++n) {
        i += SequenceLength(static_cast<unsigned char>(s[i]));
    }
    // The last step may land beyond the end when the final sequence is cut. Without the min,
    // resize would then grow the string with zero bytes.
    s.resize(std::min(i, s.size()));
    return s;
}

void PopLastCodePoint(std::string& s) {
    if (s.empty()) {
        return;
    }
    // Erases from the start of the last character to the end, so "aé" (three bytes) becomes "a"
    // rather than keeping half of the é.
    s.erase(utf8::PreviousBoundary(s, s.size()));
}

} // namespace

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::SetTextComponent(Text* text) {
    m_textComponent = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    // Negative limits become 0, which means no limit. Lowering the limit below the current length
    // cuts the text at once and notifies listeners; raising it changes nothing.
    m_characterLimit = std::max(0, limit);
    if (m_characterLimit > 0 && CodePointCount(m_text) > static_cast<size_t>(m_characterLimit)) {
        Apply(TruncateCodePoints(m_text, static_cast<size_t>(m_characterLimit)), true);
    }
}

void InputField::SetText(std::string text) {
    // The new text replaces the old, so it is filtered against an empty string: a leading '-' is
    // judged as the first character whatever the field holds now.
    Apply(Filter(text, {}), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(Filter(text, {}), false);
}

// Goes character by character and returns just the accepted part of `typed`. `sofar` is the
// current text plus what was accepted, so the number rules see the whole result: "1.2.3" in an
// empty decimal field gives "1.23", and '-' typed after "12" is dropped.
std::string InputField::Filter(std::string_view typed, const std::string& current) const {
    std::string out;
    std::string sofar = current;
    for (size_t i = 0; i < typed.size();) {
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const std::string_view cp = typed.substr(i, length);
        i += length;
        // Unsigned because std::isdigit and std::isalnum are undefined for negative values, which
        // a plain char can hold for bytes from 0x80 up.
        const unsigned char c = static_cast<unsigned char>(cp[0]);
        const bool ascii = length == 1;
        if (ascii && (c < 0x20 || c == 0x7F)) {
            const bool newline = c == '\n' && m_lineType == LineType::MultiLineNewline;
            if (!newline) {
                continue;
            }
        }
        bool allowed = true;
        switch (m_contentType) {
        case ContentType::IntegerNumber:
            allowed = ascii && (std::isdigit(c) || (c == '-' && sofar.empty()));
            break;
        case ContentType::DecimalNumber:
            allowed = ascii && (std::isdigit(c) || (c == '-' && sofar.empty()) ||
                                (c == '.' && sofar.find('.') == std::string::npos));
            break;
        case ContentType::Alphanumeric:
            allowed = ascii && std::isalnum(c);
            break;
        case ContentType::Standard:
        case ContentType::Password:
            break;
        }
        if (!allowed) {
            continue;
        }
        out.append(cp);
        sofar.append(cp);
    }
    return out;
}

void InputField::Apply(std::string text, bool notify) {
    if (m_characterLimit > 0) {
        text = TruncateCodePoints(std::move(text), static_cast<size_t>(m_characterLimit));
    }
    // An edit that ends in the same text raises no event: with a limit of 3, "abc" plus "d" is cut
    // back to "abc". The label is still refreshed.
    if (text == m_text) {
        UpdateLabel();
        return;
    }
    // The text and label are updated before the event, so a listener that reads the field back
    // sees the new value.
    m_text = std::move(text);
    UpdateLabel();
    if (notify) {
        m_onValueChanged.Invoke(m_text);
    }
}

void InputField::UpdateLabel() {
    if (Text* label = m_textComponent.Get()) {
        // One '*' per code point, not per byte: "pé" takes three bytes and shows two.
        label->SetText(m_contentType == ContentType::Password ? std::string(CodePointCount(m_text), '*') : m_text);
    }
    if (Graphic* placeholder = m_placeholder.Get()) {
        placeholder->SetEnabled(m_text.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Selecting the object leads to OnSelect, which sets the focus. If the object is already
    // selected, as after a direct DeactivateInputField, or there is no event system, the flag is
    // set here instead.
    if (EventSystem* es = EventSystem::Current();
        es != nullptr && es->GetCurrentSelectedGameObject() != GetGameObject()) {
        es->SetSelectedGameObject(GetGameObject());
    } else {
        m_focused = true;
    }
}

void InputField::DeactivateInputField() {
    if (!m_focused) {
        return;
    }
    // Cleared before the event, so a listener that ends the edit again returns at the check above
    // and OnEndEdit is not raised twice.
    m_focused = false;
    m_onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) {
        return;
    }
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    if (IsInteractable()) {
        m_focused = true;
    }
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnTextInput(TextEventData& data) {
    if (!m_focused || !IsInteractable()) {
        return;
    }
    std::string typed = Filter(data.text, m_text);
    // When nothing is accepted the event stays unused and the text untouched.
    if (typed.empty()) {
        return;
    }
    Apply(m_text + typed, true);
    data.Use();
}

void InputField::OnKey(KeyEventData& data) {
    if (!m_focused || !IsInteractable()) {
        return;
    }
    switch (data.key) {
    case KeyCode::Backspace: {
        // Works on a copy because Apply compares the new text with m_text. On an empty field
        // nothing changes and no event is raised, yet the key is still used.
        std::string text = m_text;
        PopLastCodePoint(text);
        Apply(std::move(text), true);
        data.Use();
        break;
    }
    case KeyCode::Return:
        if (m_lineType == LineType::MultiLineNewline) {
            Apply(m_text + "\n", true);
        } else {
            // OnSubmit comes before the end of the edit, while the field is still focused. The
            // selection is read after it, since a listener may have moved it; DeactivateInputField
            // then does nothing if OnDeselect already ended the edit.
            m_onSubmit.Invoke(m_text);
            if (EventSystem* es = EventSystem::Current();
                es != nullptr && es->GetCurrentSelectedGameObject() == GetGameObject()) {
                es->SetSelectedGameObject(nullptr); // ends the edit through OnDeselect
            } else {
                DeactivateInputField();
            }
        }
        data.Use();
        break;
    case KeyCode::Escape:
        // Escape ends the edit without OnSubmit and keeps the typed text; OnEndEdit receives it as
        // it stands.
        if (EventSystem* es = EventSystem::Current();
            es != nullptr && es->GetCurrentSelectedGameObject() == GetGameObject()) {
            es->SetSelectedGameObject(nullptr);
        } else {
            DeactivateInputField();
        }
        data.Use();
        break;
    default:
        break;
    }
}

} // namespace orvel::platform::ui
