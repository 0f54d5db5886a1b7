/*
 * Draws and measures a string that is either set directly or rendered from a bound localized
 * string. A binding is live only while the component is enabled: enabling subscribes to the bound
 * string and to the locale, then renders once, and disabling unsubscribes. Both subscriptions lead
 * to RefreshLocalized, which overwrites m_text; drawing and measuring read that stored result. A
 * subscription id of 0 means none, which lets Unsubscribe run repeatedly.
 */
#include "platform/ui/Text.h"

#include "platform/l10n/Localization.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace orvel::platform::ui {

Text::Text() {
    SetColor(Color{0.196f, 0.196f, 0.196f, 1.0f});
}

Text::~Text() {
    Unsubscribe();
}

void Text::SetText(std::string text) {
    // The binding goes first, since a later locale change would otherwise overwrite the new text.
    ClearLocalizedString();
    m_text = std::move(text);
}

TextAnchor Text::GetEffectiveAlignment() const {
    if (!m_rightToLeft) {
        return m_alignment;
    }
    // Anchors are numbered in rows of three, left to right, so only the column is flipped: 5 (row
    // 1, column 2) becomes 3, while the centre column maps to itself.
    const int a = static_cast<int>(m_alignment);
    const int column = a % 3;
    return static_cast<TextAnchor>(a - column + (2 - column));
}

void Text::SetLocalizedString(const l10n::LocalizedString& reference) {
    // Must come before m_localized is replaced: the string subscription id belongs to the old
    // object and is given back to it.
    Unsubscribe();
    m_localized = std::make_unique<l10n::LocalizedString>(reference);
    if (IsActiveAndEnabled()) {
        Subscribe();
        RefreshLocalized();
    }
}

void Text::ClearLocalizedString() {
    Unsubscribe();
    m_localized.reset();
}

void Text::RefreshLocalized() {
    if (!m_localized) {
        return;
    }
    const UISystem* ui = UISystem::Current();
    l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    // Without a localization, or with an empty reference, m_text keeps what it last held.
    if (localization == nullptr || m_localized->IsEmpty()) {
        return;
    }
    std::string text = m_localized->GetLocalizedString(*localization);
    const LocalizedTextFilter& filter = ui->GetLocalizedTextFilter();
    m_text = filter ? filter(text) : std::move(text);
}

void Text::Subscribe() {
    if (!m_localized || m_stringSubscription != 0) {
        return;
    }
    // The callbacks hold an ObjectRef instead of a raw this, so one that arrives after the
    // component is gone finds null and does nothing.
    ObjectRef<Text> self(this);
    m_stringSubscription = m_localized->SubscribeChanged([self] {
        if (Text* text = self.Get()) {
            text->RefreshLocalized();
        }
    });
    const UISystem* ui = UISystem::Current();
    // Remembered because Unsubscribe must compare it with the localization then in use.
    m_subscribedLocalization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (m_subscribedLocalization != nullptr) {
        m_localeSubscription = m_subscribedLocalization->SubscribeLocaleChanged([self](const l10n::Locale&) {
            if (Text* text = self.Get()) {
                text->RefreshLocalized();
            }
        });
    }
}

void Text::Unsubscribe() {
    if (m_localized && m_stringSubscription != 0) {
        m_localized->UnsubscribeChanged(m_stringSubscription);
    }
    m_stringSubscription = 0;
    // The localization may have been replaced meanwhile; only the one we subscribed to is told.
    const UISystem* ui = UISystem::Current();
    if (m_subscribedLocalization != nullptr && m_localeSubscription != 0 && ui != nullptr &&
        ui->GetLocalization() == m_subscribedLocalization) {
        m_subscribedLocalization->UnsubscribeLocaleChanged(m_localeSubscription);
    }
    m_localeSubscription = 0;
    m_subscribedLocalization = nullptr;
}

void Text::OnEnable() {
    if (m_localized) {
        Subscribe();
        RefreshLocalized();
    }
}

void Text::OnDisable() {
    Unsubscribe();
}

void Text::OnDestroy() {
    Unsubscribe();
}

void Text::Draw(DrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr || m_text.empty()) {
        return;
    }
    const Rect rect = rt->GetRect();
    const int a = static_cast<int>(GetEffectiveAlignment());
    static constexpr render::HAlign kH[3] = {render::HAlign::Left, render::HAlign::Center, render::HAlign::Right};
    static constexpr render::VAlign kV[3] = {render::VAlign::Top, render::VAlign::Middle, render::VAlign::Bottom};
    const bool clip = m_verticalOverflow == VerticalWrapMode::Truncate;
    if (clip) {
        context.PushClip(rect);
    }
    context.Text(rect, m_text, static_cast<float>(m_fontSize), GetDrawColor(), kH[a % 3], kV[a / 3],
                 m_horizontalOverflow == HorizontalWrapMode::Wrap, m_fontStyle == FontStyle::Bold);
    if (clip) {
        context.PopClip();
    }
}

float Text::GetPreferredWidth() const {
    const UISystem* ui = UISystem::Current();
    return ui != nullptr
               ? ui->MeasureText(m_text, static_cast<float>(m_fontSize), 0.0f, m_fontStyle == FontStyle::Bold).x
               : 0.0f;
}

float Text::GetPreferredHeight() const {
    const UISystem* ui = UISystem::Current();
    if (ui == nullptr) {
        return 0.0f;
    }
    const RectTransform* rt = GetRectTransform();
    // Height depends on the line breaks, so wrapping text is measured at its rectangle's width; 0
    // is passed when there is no wrapping.
    const float width = m_horizontalOverflow == HorizontalWrapMode::Wrap && rt != nullptr ? rt->GetRect().width : 0.0f;
    return ui->MeasureText(m_text, static_cast<float>(m_fontSize), width, m_fontStyle == FontStyle::Bold).y;
}

} // namespace orvel::platform::ui
