/*
 * Sells the two grades of the season's pass. OnOpen fills the texts, arms the tap guard and calls
 * RefreshGrades, which sets price, owned mark and points per grade. Both buy buttons lead to the
 * static PurchaseGrade, which checks the grade, awaits the shared purchase flow and reports
 * through two callbacks. The static methods use no panel instance, so other screens can start the
 * same purchase, and the panel may close while it runs.
 */
#include "shop/battlepass/panels/UIBattlePassPurchase.h"

#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/widgets/Button.h"
#include "schema/config/ItemTables.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/mall/UIKxMall.h"
#include "shop/purchase/SDKPurchaseProcess.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

#include <fmt/format.h>

namespace orvel::shop::battlepass {

namespace log = platform::log;
using P = BattlepassPanels;

namespace {

// Null when the season lacks the grade, the config tables are not there or no store row has the
// grade's pay id. Callers treat all three alike: the grade is not for sale.
const cfg::PBKxPay* GradePay(const Battlepass& pass, int32_t type) {
    const cfg::BattlePassConfig* tier = pass.Tier(type);
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
    return tier != nullptr && pays != nullptr ? schema::config::FindPay(*pays, tier->pay_id()) : nullptr;
}

} // namespace

void UIBattlePassPurchase::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // The page opens where a result or another page was tapped: its buy buttons wait out the guard.
    BindButton("BuyBattlePassLv1", m_paidTaps.Guarded(*this, [this] { OnBuyBattlePassLv1Click(); }));
    BindButton("BuyBattlePassLv2", m_paidTaps.Guarded(*this, [this] { OnBuyBattlePassLv2Click(); }));
    BindButton("Exit", [this] {
        Close();
        P::RunLevelSuccessQuit("");
    });
    BindButton("InfoButton", [this] {
        if (Manager() != nullptr) {
            Manager()->Push(P::kRulePanel);
        }
    });
    BindButton("SuitDetailBtn", [this] { OnSuitDetailBtnClick(); });
}

void UIBattlePassPurchase::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Armed again at each opening, because the buttons are bound once but the quiet time has to
    // count from the latest opening.
    m_paidTaps.Arm(GetTime());
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    const cfg::BattlePassUIConfig& ui = pass->ResConfig();
    P::SetText(*this, "num1", ui.showreward1());
    P::SetText(*this, "num2", ui.showreward2());
    P::SetText(*this, "num3", ui.showreward3());
    P::SetText(*this, "num4", ui.showreward4());
    P::SetShown(*this, "SuitDetail", false);
    RefreshGrades();
    m_reportFrames = kReportAfterFrames;
}

void UIBattlePassPurchase::LateUpdate() {
    UIBase::LateUpdate();
    if (m_reportFrames <= 0 || (m_reportFrames > 1 && --m_reportFrames > 1)) {
        return;
    }
    // The place is logged once its buttons take a tap: a click on it buys.
    if (m_paidTaps.Refuses(GetTime())) {
        return;
    }
    m_reportFrames = 0;
    platform::GameObject* normal = P::Object(*this, "BuyBattlePassLv1");
    platform::GameObject* high = P::Object(*this, "BuyBattlePassLv2");
    log::Info("[Battlepass] purchase panel shown: normal {}, high {}",
              normal != nullptr ? platform::ui::WindowPosition(*normal) : "none",
              high != nullptr ? platform::ui::WindowPosition(*high) : "none");
}

void UIBattlePassPurchase::RefreshGrades() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    // The hook is tested before it is called, since calling an empty std::function throws.
    const bool accumulate = IsAccumulateOpen && IsAccumulateOpen();
    const struct {
        int32_t type;
        const char* button;
        const char* price;
        const char* owned;
        const char* points;
    } grades[] = {
        {Battlepass::kNormalBattlepassType, "BuyBattlePassLv1", "Levle1BtnNum", "Owned1", "acculumateChargeDesc"},
        {Battlepass::kHighLvBattlepassType, "BuyBattlePassLv2", "Levle2BtnNum", "Owned2", "acculumateChargeDesc1"},
    };
    for (const auto& grade : grades) {
        const cfg::PBKxPay* pay = GradePay(*pass, grade.type);
        if (pay != nullptr) {
            P::SetText(*this, grade.price, shell::DataUtility::GetPriceInfo(*pay));
        }
        const bool owned = pass->OwnsGrade(grade.type);
        if (auto* button = GetUIRef<platform::ui::Button>(grade.button)) {
            // A grade without a store row is switched off just like an owned one, but only the
            // owned one gets the mark.
            button->SetInteractable(pay != nullptr && !owned);
        }
        P::SetShown(*this, grade.owned, owned);
        // Implies that pay is not null, which is what allows pay->point() to be read below. The
        // parent is switched along with the text, so whatever frames the number disappears with
        // it.
        const bool showPoints = pay != nullptr && accumulate;
        if (platform::GameObject* points = P::Object(*this, grade.points)) {
            P::SetText(*this, grade.points, showPoints ? std::to_string(pay->point()) : std::string());
            ui::SetActive(points, showPoints);
            ui::SetActive(points->GetParent(), showPoints);
        }
    }
}

void UIBattlePassPurchase::OnBuyBattlePassLv1Click() {
    if (Manager() != nullptr) {
        (void)PurchaseGrade(*Manager(), Battlepass::kNormalBattlepassType);
    }
}

void UIBattlePassPurchase::OnBuyBattlePassLv2Click() {
    if (Manager() != nullptr) {
        (void)PurchaseGrade(*Manager(), Battlepass::kHighLvBattlepassType);
    }
}

void UIBattlePassPurchase::OnSuitDetailBtnClick() {
    if (platform::GameObject* detail = P::Object(*this, "SuitDetail")) {
        ui::SetActive(detail, !detail->IsActiveSelf());
    }
}

platform::Task<void> UIBattlePassPurchase::PurchaseGrade(ui::UIManager& manager, int32_t battlepassType) {
    // The callback keeps the manager and the grade, not a panel: on success the purchase panel is
    // the very thing that gets closed. The manager must outlive the purchase.
    ui::UIManager* panels = &manager;
    return PurchaseGrade(
        battlepassType, [panels, battlepassType] { OnPurchaseSuccess(*panels, battlepassType); }, [] { OnFail(); });
}

platform::Task<void> UIBattlePassPurchase::PurchaseGrade(int32_t battlepassType, std::function<void()> onSuccess,
                                                         std::function<void()> onFail) {
    // These checks end the task before the store is asked, and then neither callback runs. A
    // caller that waits for an outcome has to allow for that.
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        co_return;
    }
    if (pass->OwnsGrade(battlepassType)) {
        log::Info("[Battlepass] grade {} is owned this season: not offered again", battlepassType);
        co_return;
    }
    const cfg::PBKxPay* pay = GradePay(*pass, battlepassType);
    // Finding the row in the pay table is not enough: the running season must list its id as well.
    if (pay == nullptr || pass->GetCurrentSKU(pay->id()) == nullptr) {
        log::Error("[Battlepass] grade {} has no store row of the running season", battlepassType);
        co_return;
    }
    try {
        // Named first: temporaries inside a co_await expression that own resources are not safe here.
        platform::Task<void> purchase = ui::GameLogic::GetFlow<SDKPurchaseProcess>().Execute(
            *pay, sdk::EPaymentSource::Battlepass, std::move(onSuccess), std::move(onFail), true, false);
        // Callers in these panels drop the task, so an exception that left it would reach none of
        // them. It is logged here instead.
        co_await purchase;
    } catch (const std::exception& e) {
        log::Error("[Battlepass] the purchase of grade {} stopped: {}", battlepassType, e.what());
    }
}

void UIBattlePassPurchase::OnFail() {
    // Over a level, the failure panel that follows lets the level's success chain go on when it closes.
    ui::level::ILevelScreen& level = ui::level::LevelPanelServices::LevelScreen();
    if (level.IsLoaded()) {
        level.PushSuccessQuitAction("ui_getpanel", [] {});
    }
}

void UIBattlePassPurchase::OnPurchaseSuccess(ui::UIManager& manager, int32_t battlepassType) {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    const cfg::BattlePassConfig* tier = pass->Tier(battlepassType);
    log::Info("{} purchase success...", tier != nullptr ? tier->battlepass_name() : std::string("battle pass"));
    // The purchase panel is closed first, so that the last name on the stack is the panel beneath
    // it. If that is the mall, it is closed too and the main panel pushed; over another panel
    // nothing more happens.
    manager.Close(pass->ResConfig().purchaseprefab());
    if (manager.GetLastStackUIName() == UIKxMall::kUIName) {
        manager.Close(UIKxMall::kUIName);
        manager.Push(pass->ResConfig().mainprefab());
    }
}

} // namespace orvel::shop::battlepass
