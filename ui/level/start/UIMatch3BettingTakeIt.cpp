/*
 * Both buttons start one routine that plays the heart's flight and then closes the panel. The life
 * is granted in `OnClose`, not on the tap, so closing the panel by another road still grants it
 * and still runs the quit command.
 */
#include "ui/level/start/UIMatch3BettingTakeIt.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/start/LevelBettingData.h"

namespace orvel::ui::level {

void UIMatch3BettingTakeIt::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3BettingTakeIt>("UIMatch3BettingTakeIt", "UIBase")
        .Field("flyDuration", &UIMatch3BettingTakeIt::flyDuration);
}

void UIMatch3BettingTakeIt::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("TakeItButton", [this] { TakeHeart(); });
    BindButton("CloseButton", [this] { TakeHeart(); });
}

void UIMatch3BettingTakeIt::TakeHeart() {
    // A second tap during the flight would otherwise start a second routine, and with it a second
    // `Close`.
    if (m_Taking) {
        return;
    }
    m_Taking = true;
    StartRoutine(FlyThenClose());
}

platform::Routine UIMatch3BettingTakeIt::FlyThenClose() {
    SetActive(GetUIRef<platform::GameObject>("HeartFly"), true);
    if (auto* animator = GetGameObject()->GetComponent<platform::ui::Animator>()) {
        animator->SetEnabled(true);
        animator->SetTrigger("fly");
    }
    co_await platform::Seconds{flyDuration};
    Close();
}

void UIMatch3BettingTakeIt::OnClose() {
    UIBase::OnClose();
    player::PlayerData* player = UIServices::Player();
    // Without a player state only the grant is skipped; the quit command below still runs.
    if (player != nullptr) {
        LevelBettingData::GiveBackLife(*player);
    }
    SetActive(GetUIRef<platform::GameObject>("HeartFly"), false);
    LevelPanelServices::LevelScreen().ExecuteFailQuitCommand();
    // Lets the buttons work again if this same panel object is reopened.
    m_Taking = false;
}

} // namespace orvel::ui::level
