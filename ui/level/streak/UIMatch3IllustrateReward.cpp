/*
 * Binds the skip button and the full-screen button to handlers that both close the panel; the flag
 * keeps a repeated InitUIRefs from binding them twice.
 */
#include "ui/level/streak/UIMatch3IllustrateReward.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::ui::level {

void UIMatch3IllustrateReward::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3IllustrateReward>("UIMatch3IllustrateReward", "UIBase");
}

void UIMatch3IllustrateReward::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("SkipButton", [this] { OnSkipButtonClick(); });
    BindButton("FullScreenButton", [this] { OnFullScreenButtonClick(); });
}

} // namespace orvel::ui::level
