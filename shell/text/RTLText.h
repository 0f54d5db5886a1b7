#pragma once
// The right-to-left text element: a text that fixes what it is given for right-to-left display (RTLSupport)
// when the text holds right-to-left characters, or always while its force-fix switch is on. Unlike
// EnhanceRTLTMP it leaves its alignment alone: ArabicSupport sets that.
//
//   auto* name = object->AddComponent<RTLText>();
//   name->SetText(playerName);        // shown fixed when it holds Arabic or Hebrew letters

#include "platform/ui/widgets/Text.h"
#include "shell/text/RTLSupport.h"

#include <string>

namespace orvel::platform::ui {
class UISystem;
}

namespace orvel::shell {

// Makes every Text bound to a localized string show it fixed for right-to-left display (RTLSupport) while
// the selected locale is Arabic. Only strings that hold right-to-left letters are fixed: one without them (a
// number, a name in Latin letters) is left-to-right text, and a right-to-left paragraph would move its
// trailing punctuation. Other locales show bound strings as the tables have them.
//
// Installs the UI system's localized text filter (replacing one set before); it reads the locale each time,
// and lives as long as the UI system. Call it once, after the UI system exists. Texts bound before pick it up
// at their next render; a locale change renders every bound text again.
void InstallLocalizedTextRTL(platform::ui::UISystem& ui);

// However its text is set (SetText, a prefab property, a clip, a localized binding) it is fixed on its way to
// the screen; GetOriginalText is the text as set.
class RTLText : public platform::ui::Text {
public:
    const std::string& GetOriginalText() const { return GetSourceText(); }

    bool GetForceFix() const { return m_forceFix; }
    // Applies to the next text set, or to the current one at UpdateText.
    void SetForceFix(bool forceFix);

    // Fixes the current text again (after the locale or the switch changed).
    void UpdateText() { RefreshText(); }

protected:
    std::string FilterText(std::string text, bool localized) override;
    bool PassesPlainText() const override { return false; }

private:
    std::string m_fixed;
    bool m_forceFix = false;
    RTLSupport m_rtl;
};

} // namespace orvel::shell
