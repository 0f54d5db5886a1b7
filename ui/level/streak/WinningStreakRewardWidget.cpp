/*
 * Sets up a stage card from the card's stage number and the current one, and starts or hides its
 * viewer chat to match.
 */
#include "ui/level/streak/WinningStreakRewardWidget.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/PanelText.h"
#include "ui/level/streak/WinningStreakTalkCtrl.h"

namespace orvel::ui::level {

void WinningStreakRewardWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<WinningStreakRewardWidget>("WinningStreakRewardWidget", "UIWidget");
}

void WinningStreakRewardWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Mask = GetUIRef<platform::GameObject>("Mask");
    m_Check = GetUIRef<platform::GameObject>("Check");
    m_LIVE = GetUIRef<platform::GameObject>("LIVE");
    m_TalkCtrl = GetUIRef<WinningStreakTalkCtrl>("TalkCtrl");
}

void WinningStreakRewardWidget::Init(int32_t stage, int32_t currentStage,
                                     const ::Orvel::Match3::Config::WinningStreakConfig* config) {
    InitUIRefs();
    // With currentStage 2, card 1 shows none of these marks, card 2 shows Check and LIVE, and card
    // 3 shows only Mask.
    SetActive(m_Mask, stage > currentStage);
    SetActive(m_Check, stage == currentStage);
    SetActive(m_LIVE, stage == currentStage);
    const bool talking = stage == currentStage && config != nullptr;
    // Activated before OnOpen starts the chat's routines, since deactivating the chat stops them.
    SetActive(m_TalkCtrl, talking);
    if (WinningStreakTalkCtrl* talk = m_TalkCtrl.Get(); talk != nullptr && talking) {
        talk->OnOpen(*config);
    }
}

} // namespace orvel::ui::level
