#pragma once
// A line or block of text in its RectTransform's rectangle.
//
//   auto* label = object->AddComponent<Text>();
//   label->SetText("Play");
//   label->SetFontSize(40);
//   label->SetAlignment(TextAnchor::MiddleCenter);
//
// Characters are drawn in the order they are given, left to right; the text does no bidirectional
// reordering of its own (right-to-left text reaches it already in display order). The right-to-left flag
// only mirrors the horizontal alignment: left becomes right and right becomes left.
//
// Localized text: SetLocalizedString binds a string-table entry; the text re-renders when the selected
// locale changes (through the UI system's Localization) or when the bound string's key or variables change,
// while the text is enabled; it renders once more when enabled again. What it renders passes through the UI
// system's localized text filter when one is set (UISystem::SetLocalizedTextFilter). SetText drops the binding.
//
// Font sizes are in canvas units (reference pixels). With horizontal wrapping the text breaks lines at the
// rectangle's width; with vertical truncation it is clipped to the rectangle.

#include "platform/l10n/CallbackList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

#include <memory>
#include <string>

namespace orvel::platform::l10n {
class Localization;
class LocalizedString;
} // namespace orvel::platform::l10n

namespace orvel::platform::ui {

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode : uint8_t { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode : uint8_t { Truncate = 0, Overflow = 1 };
    enum class FontStyle : uint8_t { Normal = 0, Bold = 1 };

    Text();
    ~Text() override;

    // --- content ---
    const std::string& GetText() const { return m_text; }
    // Sets the text and drops a localized binding.
    void SetText(std::string text);

    // --- look ---
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = std::max(1, size); }
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    TextAnchor GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    bool IsRightToLeft() const { return m_rightToLeft; }
    void SetRightToLeft(bool value) { m_rightToLeft = value; }
    // The alignment drawn with: mirrored horizontally when right-to-left.
    TextAnchor GetEffectiveAlignment() const;
    HorizontalWrapMode GetHorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { m_horizontalOverflow = mode; }
    VerticalWrapMode GetVerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { m_verticalOverflow = mode; }

    // --- localization ---
    // Binds a string-table entry and renders it at once (when enabled and a Localization is set).
    void SetLocalizedString(const l10n::LocalizedString& reference);
    // The bound reference (set variables on it to re-render), or null.
    l10n::LocalizedString* GetLocalizedString() const { return m_localized.get(); }
    void ClearLocalizedString();
    // Renders the bound string now (through the UI system's localized text filter).
    void RefreshLocalized();

    // --- drawing and layout ---
    void Draw(DrawContext& context) const override;
    float GetPreferredWidth() const override;
    float GetPreferredHeight() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();

    std::string m_text;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_rightToLeft = false;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;

    std::unique_ptr<l10n::LocalizedString> m_localized;
    l10n::SubscriptionId m_stringSubscription = 0;
    l10n::SubscriptionId m_localeSubscription = 0;
    l10n::Localization* m_subscribedLocalization = nullptr;
};

} // namespace orvel::platform::ui
