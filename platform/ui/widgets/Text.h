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
// Every text reaches the screen through FilterText, whichever way it was set (SetText, a prefab or clip
// property, a localized binding): a subclass that fixes its text (right-to-left shaping) overrides it, and
// GetSourceText keeps what was given (prefab clones copy that, so they are fixed once, not twice).
//
// Rich text (RichText.h): with the switch on (the default) tags style runs, draw inline sprites and mark
// links, whose clicks the text raises as OnLinkClicked with the link's id (it opens nothing itself). Turn it
// off for text that players wrote (names, chat, mail), or put such text in with EscapeRichText.
//
// Localized text: SetLocalizedString binds a string-table entry; the text re-renders when the selected
// locale changes (through the UI system's Localization) or when the bound string's key or variables change,
// while the text is enabled; it renders once more when enabled again. What it renders passes through the UI
// system's localized text filter when one is set (UISystem::SetLocalizedTextFilter). SetText drops the binding.
//
// Font sizes are in canvas units (reference pixels). With horizontal wrapping the text breaks lines at the
// rectangle's width; with vertical truncation it is clipped to the rectangle. Where it is drawn is checked once
// for each text and rectangle it is drawn in, and a fault logged as a warning with where it sits: a text its
// rectangle cannot hold ("text does not fit its box"); one that a mask above it cuts, so that the player reads a
// piece of it ("text is cut by its mask"; one wholly outside shows nothing and passes, and a scroll view's viewport
// may cut it along the way it scrolls, as the player scrolls that piece into view); and one inside a button
// that runs off what backs it there ("text leaves its button"): the union of the button's rectangle and those of
// the pictures in the button's subtree drawn under the text, so a pill's label on its pill and a counter on its
// dot pass. Texts outside any button answer to their box and masks only.
//
// One line with an ellipsis (SetEllipsis, or "ellipsis" in a prefab), the rule for names: the text is drawn on
// one line (line breaks and other control characters as spaces); one wider than its box is cut at the box's
// end, at a character, and ends in "…", so its start stays readable whatever the alignment. Plain text only: a
// rich layout is drawn as it is.

#include "platform/l10n/CallbackList.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/widgets/Graphic.h"

#include <memory>
#include <string>
#include <string_view>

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
    // What is shown (after FilterText).
    const std::string& GetText() const { return m_text; }
    // What was set (or rendered from the localized binding), before FilterText.
    const std::string& GetSourceText() const { return m_sourceText; }
    // Sets the text and drops a localized binding.
    void SetText(std::string text);
    // A prefab's text: shown until a bound localized string renders, which it neither drops nor replaces;
    // without a binding, as SetText. So a prefab's "localized" wins whatever order its keys are read in.
    void SetFallbackText(std::string text);
    // Runs the current source text through FilterText again (after what the filter reads changed).
    void RefreshText();
    // Sets the text from a range of characters, as SetText, but into the storage the text already has: with
    // ReserveText beforehand a text set every frame allocates nothing. A text that fixes its text
    // (PassesPlainText false) runs it through FilterText as usual.
    void SetCharArray(std::string_view characters);
    // Room for a text of `size` characters without allocating again.
    void ReserveText(size_t size);

    // --- rich text ---
    bool IsRichText() const { return m_richText; }
    void SetRichText(bool value) { m_richText = value; }
    // The id of the link under a point of the object's own space, or empty.
    std::string GetLinkAt(Vector2 localPoint) const;
    // Raises OnLinkClicked when a link lies under the point; true when one did.
    bool ClickLinkAt(Vector2 localPoint);
    l10n::CallbackList<const std::string&>& OnLinkClicked() { return m_linkClicked; }

    // --- look ---
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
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
    bool IsEllipsis() const { return m_ellipsis; }
    void SetEllipsis(bool value);
    // What the label draws in a box `width` wide: with the ellipsis, its one line cut to the width; else its text.
    std::string_view GetShownText(float width) const;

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
    // What the text shows for `text`; `localized` when it was rendered from the binding. The base shows bound
    // strings through the UI system's localized text filter, other text as given.
    virtual std::string FilterText(std::string text, bool localized);
    // True when FilterText shows text that is not localized as given (SetCharArray then copies it straight
    // in). A subclass that fixes such text returns false.
    virtual bool PassesPlainText() const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();

    struct RichCache;
    void ApplyText(std::string text, bool localized);
    // Whether the fit of what the label shows was checked in a box of this size; marks it checked.
    bool FitChecked(const Rect& rect) const;
    const RichCache* Rich(const Rect& rect) const;

    std::string m_text;
    std::string m_sourceText;
    bool m_sourceLocalized = false;
    bool m_richText = true;
    mutable std::unique_ptr<RichCache> m_rich;
    l10n::CallbackList<const std::string&> m_linkClicked;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_rightToLeft = false;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    // The text-fit check ran for this text, font size and style in a box of m_fitBox's size: a label that
    // does not change costs no check. Cleared by whatever changes those.
    mutable bool m_fitChecked = false;
    mutable Vector2 m_fitBox{};
    bool m_ellipsis = false;
    // The one line shown with the ellipsis for m_text in a box m_cutWidth wide; empty: m_text itself. Cleared
    // with the fit mark.
    mutable bool m_cutValid = false;
    mutable float m_cutWidth = 0.0f;
    mutable std::string m_cut;

    std::unique_ptr<l10n::LocalizedString> m_localized;
    l10n::SubscriptionId m_stringSubscription = 0;
    l10n::SubscriptionId m_localeSubscription = 0;
    l10n::Localization* m_subscribedLocalization = nullptr;
};

} // namespace orvel::platform::ui
