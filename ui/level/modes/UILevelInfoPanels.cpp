/*
 * Fills a gauge of saved moves and offers a way into the next level from two explanation panels.
 * The first panel reads the player state once as it opens; the second acts through button clicks
 * that branch on whether a match-3 screen is running. Both bind their buttons behind m_IsInit, so
 * repeated initialisation does not bind the clicks again.
 */
#include "ui/level/modes/UILevelInfoPanels.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/screen/UIMatch3.h"
#include "ui/level/seams/LevelServices.h"

#include <algorithm>

namespace orvel::ui::level {

void UILevelInfoPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { Close(); });
}

void UILevelInfoPanel::OnOpen() {
    UIBase::OnOpen();
    const player::PlayerData* player = UIServices::Player();
    auto* bar = GetUIRef<platform::ui::Image>("progressBar");
    if (player == nullptr || bar == nullptr) {
        return;
    }
    // The cast makes the division a float one: 3 of 12 fills 0.25, and 15 of 12 is clamped to 1. A
    // maximum of 0 or less gives an empty bar and avoids dividing by zero.
    const int32_t max = player->MaxSurplusSteps();
    bar->SetFillAmount(max > 0 ? std::clamp(static_cast<float>(player->SurplusSteps()) / max, 0.0f, 1.0f) : 0.0f);
}

void UILevelInfoPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UILevelInfoPanel>("UILevelInfoPanel", "UIBase");
}

void UIBonusLevelInfoPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { OnCloseClick(); });
    BindButton("goldBtn", [this] { OnGoldClick(); });
}

void UIBonusLevelInfoPanel::OnCloseClick() {
    if (UIMatch3::Current() != nullptr) {
        UIMatch3::BackMeta();
    }
    Close();
}

void UIBonusLevelInfoPanel::OnGoldClick() {
    // Read before the stack is closed, so the choice between entering a level and opening the
    // start panel rests on the state at the click.
    const bool inLevel = UIMatch3::Current() != nullptr;
    if (UIManager* panels = LevelServices::Panels()) {
        panels->CloseAllUIInStack();
        if (inLevel) {
            UIMatch3::Enter({}, 0, {});
        } else {
            LevelServices::EnterStartPanel();
        }
    }
    Close();
}

void UIBonusLevelInfoPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIBonusLevelInfoPanel>("UIBonusLevelInfoPanel", "UIBase");
}

} // namespace orvel::ui::level
