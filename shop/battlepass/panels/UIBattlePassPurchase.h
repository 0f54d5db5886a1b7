#pragma once
// The pass purchase panel ("UI_BattlePass_Purchase1" .. 10, the season's `purchasePrefab`): the two grades
// with their store prices, the purchase points of each while the accumulated-purchase event shows them,
// the rules and the high grade's bundle contents. A grade already owned this season cannot be bought again
// (its button is off and shows the owned mark). The page opens where a result or another page was just
// tapped: its buy buttons take no tap for `ui::PaidTapGuard::kQuietSeconds` after it opens.
//
//   manager->Push(pass->ResConfig().purchaseprefab());
//   UIBattlePassPurchase::OnPurchaseNormalLevelBP(*manager);   // the store road of a grade (not awaited)
//
// Children bound by name: "BuyBattlePassLv1", "BuyBattlePassLv2", "Exit", "InfoButton", "SuitDetailBtn"
// (buttons), "num1" .. "num4", "Levle1BtnNum", "Levle2BtnNum" (texts), "Owned1", "Owned2" (objects),
// "acculumateChargeDesc", "acculumateChargeDesc1" (texts with their parents), "SuitDetail" (object).
// Main thread only.

#include "platform/core/Task.h"
#include "ui/framework/PaidTapGuard.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvel::shop::battlepass {

class UIBattlePassPurchase : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIBattlePassPurchase";

    // Whether the accumulated-purchase event shows purchase points (empty: never).
    static inline std::function<bool()> IsAccumulateOpen;

    void OnOpen() override;
    void RefreshGrades();
    void OnBuyBattlePassLv1Click();
    void OnBuyBattlePassLv2Click();
    void OnSuitDetailBtnClick();

    // The store road of a grade: the shared purchase flow with the grade's store row; on success the
    // purchase panel closes (and a mall under it gives way to the main panel).
    static platform::Task<void> PurchaseGrade(ui::UIManager& manager, int32_t battlepassType);
    // The same road with its own outcome: `onSuccess` after the grant, `onFail` when the store refused.
    static platform::Task<void> PurchaseGrade(int32_t battlepassType, std::function<void()> onSuccess,
                                              std::function<void()> onFail);
    static void OnPurchaseSuccess(ui::UIManager& manager, int32_t battlepassType);
    // The store refused: over a level screen, the failure panel may carry the level's success chain on.
    static void OnFail();

protected:
    void InitUIRefs() override;
    // A few frames after opening, once the buy buttons take taps: one log line of where they are (the window
    // tests click there).
    void LateUpdate() override;

private:
    static constexpr int kReportAfterFrames = 10;
    bool m_IsInit = false;
    int m_reportFrames = 0;
    ui::PaidTapGuard m_paidTaps;
};

} // namespace orvel::shop::battlepass
