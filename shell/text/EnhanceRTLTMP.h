#pragma once
// A text element that fixes its own text for right-to-left display while the selected locale is Arabic:
// the text given is kept as `originalText`, and what the element shows (GetText) is its shaped form in
// display order, with the element in right-to-left mode (its alignment mirrored). In any other locale the
// text shows as given and right-to-left mode is off.
//
//   auto* title = object->AddComponent<EnhanceRTLTMP>();
//   title->SetText(localization.GetString("Match3", "UI_Title"));
//
// Setting the text it already has does nothing, also after the locale changed: a different text must be set
// for the new locale to apply. However the text is set (SetText, a prefab property, a clip) it is fixed.

#include "platform/ui/widgets/Text.h"
#include "shell/text/RTLSupport.h"

#include <string>

namespace orvel::shell {

class EnhanceRTLTMP : public platform::ui::Text {
public:
    EnhanceRTLTMP();

    const std::string& GetOriginalText() const { return originalText; }

protected:
    std::string FilterText(std::string text, bool localized) override;
    bool PassesPlainText() const override { return false; }

private:
    std::string originalText;
    std::string _finalText;
    RTLSupport m_rtl;
};

} // namespace orvel::shell
