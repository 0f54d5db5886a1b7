#pragma once
// A localized text shown in a Text with its numbers given both as named variables and as positional
// arguments, rendered again when the locale changes. The shared string tables write some entries with
// positional items ("Level {0}") and others with names ("Endless Level {level}"); both read the same
// numbers here.
//
//   LocalizedCaption caption;                           // a member of the widget
//   LocalizedString label("Match3", "UI_Level");
//   label.SetVariable("level", 12);
//   caption.Show(text, std::move(label), {12});         // "Level 12"
//
// Without a localization in the UI system the text is left as it is. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/l10n/CallbackList.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/LocalizedString.h"

#include <string>
#include <vector>

namespace orvel::platform::l10n {
class Localization;
}
namespace orvel::platform::ui {
class Text;
}

namespace orvel::meta::main_screen {

class LocalizedCaption {
public:
    LocalizedCaption() = default;
    ~LocalizedCaption();
    LocalizedCaption(const LocalizedCaption&) = delete;
    LocalizedCaption& operator=(const LocalizedCaption&) = delete;

    void Show(platform::ui::Text* text, platform::l10n::LocalizedString caption,
              std::vector<platform::l10n::FormatArg> args);
    // Leaves the locale event; the text keeps what it shows.
    void Release();

private:
    void Refresh();

    platform::ObjectRef<platform::ui::Text> m_text;
    platform::l10n::LocalizedString m_caption;
    std::vector<platform::l10n::FormatArg> m_args;
    platform::l10n::Localization* m_localization = nullptr;
    platform::l10n::SubscriptionId m_localeSubscription = 0;
};

} // namespace orvel::meta::main_screen
