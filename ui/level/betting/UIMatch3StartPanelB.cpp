/*
 * Draws the phase of the pre-level bet on the start panel and lets the player raise it. The phase
 * is kept in the player's LevelBettingData, which is looked up again on each use and can be null;
 * the widget itself holds only references to its parts. InitUIRefs resolves those references and
 * binds the two buttons, Awake corrects the stored phase to what the player's diamonds allow, and
 * a tap on the raise button asks the betting data for a higher one. Both paths end in
 * RefreshPhaseUI, which redraws every part from the phase it is given.
 */
#include "ui/level/betting/UIMatch3StartPanelB.h"

#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/LevelBettingRules.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/LevelBettingData.h"

#include <fmt/format.h>

namespace orvel::ui::level {

namespace {

LevelBettingData* Betting() {
    player::PlayerData* player = UIServices::Player();
    return player != nullptr ? LevelBettingData::Of(*player) : nullptr;
}

} // namespace

void UIMatch3StartPanelB::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3StartPanelB>("UIMatch3StartPanelB", "UIWidget");
}

void UIMatch3StartPanelB::InitUIRefs() {
    // The parts are resolved and the buttons bound once; a repeated call stops here.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (size_t i = 0; i < 3; ++i) {
        // Part names count from 1 while the arrays count from 0: i = 0 resolves "Betting1Icon" and
        // "BettingTitle1".
        m_Icons[i] = GetUIRef<platform::GameObject>(fmt::format("Betting{}Icon", i + 1));
        m_Titles[i] = GetUIRef<platform::GameObject>(fmt::format("BettingTitle{}", i + 1));
    }
    m_BetSign2 = GetUIRef<platform::GameObject>("BetSign2");
    m_BetSign3 = GetUIRef<platform::GameObject>("BetSign3");
    m_Lock2 = GetUIRef<platform::GameObject>("BettingLock2");
    m_Lock3 = GetUIRef<platform::GameObject>("BettingLock3");
    m_AddNum = GetUIRef<platform::ui::Image>("BettingAddNum");
    m_Piece = GetUIRef<platform::ui::Text>("BettingPiece");
    BindButton("BettingAddButton", [this] { OnBettingAddButtonClick(); });
    BindButton("TipButton", [this] { OnTipButtonClick(); });
}

void UIMatch3StartPanelB::Awake() {
    UIWidget::Awake();
    LevelBettingData* betting = Betting();
    const player::PlayerData* player = UIServices::Player();
    if (betting == nullptr || player == nullptr || !betting->IsLevelBettingOpen()) {
        return;
    }
    SetActive(m_Lock2, betting->LockPhase2());
    SetActive(m_Lock3, betting->LockPhase3());
    // A stake the player can no longer afford drops back to the free phase.
    betting->CurrPhase =
        schema::config::BettingStepOnPanelOpen(*betting->BettingConfig(), true, betting->CurrPhase, player->Diamond());
    // Drawn from the stored phase after the correction above, so a stake that was just dropped is
    // not shown.
    RefreshPhaseUI(betting->CurrPhase);
}

// The bar is not filled in equal thirds: phase 1 gives 0.27, phase 2 gives 0.567 and phase 3 the
// full bar. Any other number is drawn like phase 1.
float UIMatch3StartPanelB::GetFillAmount(int currPhase) {
    switch (currPhase) {
    case 3:
        return 1.0f;
    case 2:
        return 0.567f;
    default:
        return 0.27f;
    }
}

// Icons and titles exclude each other, while the raise signs add up: phase 2 shows the second icon
// and title with BetSign2, phase 3 the third pair with both signs.
void UIMatch3StartPanelB::RefreshPhaseUI(int phase) {
    for (size_t i = 0; i < 3; ++i) {
        SetActive(m_Icons[i], phase == static_cast<int>(i) + 1);
        SetActive(m_Titles[i], phase == static_cast<int>(i) + 1);
    }
    SetActive(m_BetSign2, phase > 1);
    SetActive(m_BetSign3, phase == 3);
    // The stake is asked of the betting data and not worked out from `phase`; without betting data
    // it reads 0.
    const LevelBettingData* betting = Betting();
    SetKeyWithVariables(m_Piece, "UI_Betting_Stake",
                        {{"piece", betting != nullptr ? betting->GetCurrPhasePiece() : 0}});
    if (platform::ui::Image* fill = m_AddNum.Get()) {
        fill->SetFillAmount(GetFillAmount(phase));
    }
}

void UIMatch3StartPanelB::OnBettingAddButtonClick() {
    LevelBettingData* betting = Betting();
    if (betting == nullptr || !betting->IsLevelBettingOpen()) {
        return;
    }
    int phase = betting->CurrPhase;
    bool costFail = false;
    // False ends the tap with neither tip nor redraw. True with `costFail` set means too few
    // diamonds: the tip is shown and the drawn phase stays.
    if (!betting->AddPhase(phase, costFail)) {
        return;
    }
    if (costFail) {
        if (UIManager* panels = LevelServices::Panels()) {
            panels->ShowTip(platform::l10n::LocalizedString("Match3", "ui_betting_diamond_unenough"));
        }
        return;
    }
    RefreshPhaseUI(phase);
}

void UIMatch3StartPanelB::OnTipButtonClick() {
    if (UIManager* panels = LevelServices::Panels()) {
        panels->Push(kIllustratePanel);
    }
}

} // namespace orvel::ui::level
