/*
 * Shows one reward taken from the panel's parameter, or closes at once without it. Closing by
 * either way ends in OnCloseCompleted, which runs the level's success quit.
 */
#include "shop/battlepass/panels/UIBattlePassReward.h"

#include "platform/core/Log.h"
#include "shop/battlepass/panels/BattlepassPanels.h"

#include <fmt/format.h>

#include <cstdint>
#include <utility>

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

void UIBattlePassReward::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("Exit", [this] { Close(); });
}

void UIBattlePassReward::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly: a pair of int64_t is refused.
    const auto* reward = std::any_cast<std::pair<int32_t, int32_t>>(&Param());
    if (reward == nullptr) {
        platform::log::Warning("[Battlepass] reward pop-up without an item and count: closed");
        Close();
        return;
    }
    P::LoadItemIcon(*this, "MoneyImg", reward->first);
    P::SetText(*this, "MoneyNum", fmt::format("x{}", reward->second));
}

void UIBattlePassReward::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    P::RunLevelSuccessQuit(UIName());
}

} // namespace orvel::shop::battlepass
