/*
 * Renders a localized caption into a text and repeats that on each locale change. Show stores the
 * text, caption and arguments, moves the subscription if the UI system now has another
 * localization, then renders through Refresh. The locale handler captures this, so the destructor
 * ends the subscription through Release.
 */
#include "meta/main_screen/hud/LocalizedCaption.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"

#include <utility>

namespace orvel::meta::main_screen {

LocalizedCaption::~LocalizedCaption() {
    Release();
}

void LocalizedCaption::Show(platform::ui::Text* text, platform::l10n::LocalizedString caption,
                            std::vector<platform::l10n::FormatArg> args) {
    m_text = text;
    m_caption = std::move(caption);
    m_args = std::move(args);
    platform::ui::UISystem* system = platform::ui::UISystem::Current();
    platform::l10n::Localization* localization = system != nullptr ? system->GetLocalization() : nullptr;
    if (localization != m_localization) {
        // The subscription id belongs to the old localization, so it is given back before the
        // pointer is replaced.
        Release();
        m_localization = localization;
        if (m_localization != nullptr) {
            m_localeSubscription = m_localization->SubscribeLocaleChanged([this](const auto&) { Refresh(); });
        }
    }
    Refresh();
}

void LocalizedCaption::Release() {
    if (m_localization != nullptr) {
        m_localization->UnsubscribeLocaleChanged(m_localeSubscription);
        m_localization = nullptr;
    }
}

void LocalizedCaption::Refresh() {
    platform::ui::Text* text = m_text.Get();
    // A text that is gone, no localization or an empty entry reference leaves the shown text
    // untouched.
    if (text != nullptr && m_localization != nullptr && !m_caption.TableEntryReference().empty()) {
        text->SetText(m_caption.GetLocalizedString(*m_localization, m_args));
    }
}

} // namespace orvel::meta::main_screen
