/*
 * Shows one grade of the pass with its price and starts its purchase. RefreshUI keeps the grade
 * and its store row, and the click handler buys from those kept copies, so a card needs a refresh
 * before its button does anything.
 */
#include "shop/battlepass/panels/UIBattlePassPassCheckWidget.h"

#include "platform/core/Log.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/battlepass/panels/UIBattlePassPurchase.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::shop::battlepass {

namespace log = platform::log;
using P = BattlepassPanels;

void UIBattlePassPassCheckWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("PurchaseButton", [this] { OnPurchaseButtonClick(); });
}

void UIBattlePassPassCheckWidget::RefreshUI(const cfg::BattlePassConfig& info) {
    InitUIRefs();
    m_cfg = info;
    P::SetShown(*this, "GoodsItemProto", false);
    // A grade's row carries no description key (its `extraDesc` is never filled): the label stays hidden.
    P::SetShown(*this, "SpecialDescText", false);
    // Cleared before the lookup, so a card refreshed with a grade that has no store row does not
    // keep the previous grade's price row; the button is then hidden and a click does nothing.
    pay.reset();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
    if (const cfg::PBKxPay* row = pays != nullptr ? schema::config::FindPay(*pays, info.pay_id()) : nullptr) {
        pay = *row;
    }
    P::SetShown(*this, "PurchaseButton", pay.has_value());
    if (pay) {
        P::SetText(*this, "PurchaseCost", shell::DataUtility::GetPriceInfo(*pay));
    }
}

void UIBattlePassPassCheckWidget::OnPurchaseButtonClick() {
    if (!pay) {
        return;
    }
    // The grade is recorded inside the purchase's grant (Battlepass::OnPurchaseComplete), in its save.
    const cfg::BattlePassConfig& grade = m_cfg;
    (void)UIBattlePassPurchase::PurchaseGrade(
        grade.battlepass_type(),
        [name = grade.battlepass_name()] {
            // The callbacks hold copies of the name and id and no pointer to the card, since the
            // store may answer after the card is gone. Pass and manager are looked up again for
            // the same reason.
            log::Info("{} purchase success...", name);
            const Battlepass* pass = P::Pass();
            ui::UIManager* manager = P::Panels();
            if (pass != nullptr && manager != nullptr && pass->OwnsPaidTrack()) {
                manager->Open(pass->ResConfig().purchaseprefab());
            }
        },
        [name = grade.battlepass_name(), id = pay->id()] {
            log::Error("Purchase battlepass error :store row {} not bought\nbattlepass is {}", id, name);
        });
}

} // namespace orvel::shop::battlepass
