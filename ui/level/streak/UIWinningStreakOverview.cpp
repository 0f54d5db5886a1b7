/*
 * Fills a streak summary once, in Start, and ties its visibility to the activity, in Awake. Awake
 * sets the object active or inactive and holds a subscription that hides it later. Start compares
 * the recorded stage with the current one: a rise is recorded and handed to the StageUp routine,
 * otherwise the slots get the streak count at once.
 */
#include "ui/level/streak/UIWinningStreakOverview.h"

#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/WinningStreakTables.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/streak/UIStreakRewards.h"
#include "ui/level/streak/WinningStreakServices.h"

#include <fmt/format.h>

namespace orvel::ui::level {

void UIWinningStreakOverview::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIWinningStreakOverview>("UIWinningStreakOverview", "UIWidget");
}

void UIWinningStreakOverview::InitUIRefs() {
    // Start calls this directly, so the flag keeps a repeated call from binding DetailBtn a second
    // time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_LiveCount = GetUIRef<platform::ui::Text>("LiveCount");
    m_StreakText = GetUIRef<platform::ui::Text>("StreakText");
    m_Rewards = GetUIRef<UIStreakRewards>("Rewards");
    m_ExchangeEffect = GetUIRef<platform::GameObject>("ExchangeEffect");
    BindButton("DetailBtn", [] {
        if (UIManager* manager = LevelServices::Panels()) {
            manager->Push("UI_WinningStreak");
        }
    });
}

void UIWinningStreakOverview::Awake() {
    UIWidget::Awake();
    IWinningStreakReward& reward = WinningStreakServices::Reward();
    GetGameObject()->SetActive(reward.IsRunning());
    // The callback holds a checked object reference instead of `this`, so it does nothing once the
    // object is gone.
    const platform::ObjectRef<platform::GameObject> self(GetGameObject());
    m_OnClose = reward.SubscribeClose([self] {
        if (platform::GameObject* object = self.Get()) {
            object->SetActive(false);
        }
    });
}

void UIWinningStreakOverview::OnDestroy() {
    m_OnClose.Reset();
    UIWidget::OnDestroy();
}

void UIWinningStreakOverview::Start() {
    UIWidget::Start();
    InitUIRefs();
    IWinningStreakReward& reward = WinningStreakServices::Reward();
    const std::optional<WinningStreakStage> current = reward.GetCurrStreak();
    const int32_t stage = current && current->config != nullptr ? current->config->stage_id() : 0;
    const int32_t streak = WinningStreakServices::StreakCount();
    SetActive(m_ExchangeEffect, false);
    // Stage 0 stands for no stage, so it is no rise over a recorded 0. With 2 recorded and 3
    // reached, 3 is stored and StageUp(2) runs; with 3 recorded and 2 reached, the record stays 3.
    if (const int32_t previous = reward.PrevStage(); previous < stage) {
        reward.SetPrevStage(stage);
        StartRoutine(StageUp(previous));
    } else if (UIStreakRewards* rewards = m_Rewards.Get()) {
        rewards->Show(streak);
    }
    if (platform::ui::Text* text = m_StreakText.Get()) {
        platform::l10n::LocalizedString key("Match3", "UI_WinningStreak");
        key.SetVariable("streak", streak);
        text->SetLocalizedString(key);
    }
    // Without a stage there is no viewer range: the count stays as authored.
    if (current && current->config != nullptr) {
        SetText(m_LiveCount,
                fmt::format("{}", schema::config::DrawViewerCount(*current->config, WinningStreakServices::Random())));
    }
}

platform::Routine UIWinningStreakOverview::StageUp(int32_t previous) {
    if (UIStreakRewards* rewards = m_Rewards.Get()) {
        rewards->Show(previous);
    }
    co_await platform::Seconds{kStageUpSeconds};
    SetActive(m_ExchangeEffect, true);
    // The slots are looked up again because they may have gone during the wait, and the count is
    // read afresh.
    if (UIStreakRewards* rewards = m_Rewards.Get()) {
        rewards->Show(WinningStreakServices::StreakCount());
    }
}

} // namespace orvel::ui::level
