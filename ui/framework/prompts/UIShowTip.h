#pragma once
// The toast, "UI_ShowTip": a short message over the screen that plays its open animation and closes itself
// as soon as it has opened. The panel manager shows it and keeps closed toasts for reuse.
//
//   manager.ShowTip(platform::l10n::LocalizedString("Match3", "UI_NotEnoughCoins"));   // follows the locale
//   manager.ShowTip(std::string("Saved"));                                            // as it stands
//
// Its open parameter is a LocalizedString (bound to the "Text" element) or a std::string (written to it);
// anything else leaves the text as it was.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui {

class UIShowTip : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIShowTip";

    void OnOpen() override;
    void OnOpenCompleted() override;

    // Registers "UIShowTip" (base "UIBase").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> m_Text;
};

} // namespace orvel::ui
