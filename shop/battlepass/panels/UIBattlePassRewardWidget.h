#pragma once
// One level of the pass's reward track: its free reward above, its paid reward below, the level number
// between them, claim buttons while a reward waits, claimed marks, the paid lock while the pass is not
// owned, and the connectors to its neighbours.
//
//   widget->RefreshUI(level, isDefaultPass);     // from the pass's level table and save record
//   co_await widget->PlayRightProgress();         // the track's level animation: the connector fills
//
// Children bound by name (a contract with the asset): "FreeImg", "PurImg" (icon loaders), "FreeNum",
// "PurNum", "Level" (texts), "FreeClaimBtn", "PurClaimBtn", "FreeItemBtn", "PurchaseItemBtn" (buttons),
// "FreeClaimed", "PurClaimed", "PurLock", "PurOpenLock", "ReachBg", "leftProgress", "rightProgress",
// "freeinfoRoot", "purinfoRoot" (objects). Main thread only.

#include "platform/core/Routine.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string>

namespace orvel::shop::battlepass {

class UIBattlePassRewardWidget : public ui::UIWidget {
public:
    void RefreshUI(int32_t level, bool isDefaultPass);
    void RefreshState();
    // The connectors off and no claim buttons (a level the strip is about to reach).
    void SetLock();
    // The reach marker shown and pulsed: forwards it bursts out (the strip leaves it), backwards it settles
    // in (the strip arrives before it). Each ends after the pulse.
    static constexpr float kReachPulseSeconds = 0.3f;
    platform::Routine PlayForwardReachBgAni();
    platform::Routine PlayBackwardsReachBgAni();
    // The right connector fills over 0.4 s; then the claim buttons that wait pop in. Ends after the fill.
    static constexpr float kProgressSeconds = 0.4f;
    platform::Routine PlayRightProgress();
    int32_t Level() const { return m_level; }
    bool IsFreeClaimed() const { return m_isFreeClaimed; }
    bool IsPurchaseClaimed() const { return m_isPurchaseClaimed; }

    void OnFreeClaimBtnClick();
    void OnPurClaimBtnClick();
    // The key of the reward's detail text ("" for nothing to show); a tap shows it as a toast.
    std::string OnFreeItemBtnClick();
    std::string OnPurchaseItemBtnClick();

protected:
    void InitUIRefs() override;

private:
    void Claim(bool isFree);
    // The detail text of a reward as a toast over the pass panel.
    void ShowDetail(const std::string& key);
    platform::Routine PulseReachBg(bool forwards);
    // A claim button scaled down, shown and popped to its size.
    void PopIn(std::string_view name);

    bool m_IsInit = false;
    bool m_isDefaultPass = true;
    int32_t m_level = 0;
    bool m_isFreeClaimed = false;
    bool m_isPurchaseClaimed = false;
};

} // namespace orvel::shop::battlepass
