#pragma once
// A pass grade's card, for an asset that places one: its store price and a buy button on the shared store
// road; its rows (UIBattlePassMainShopWidget copies of "GoodsItemProto")
// list the grade's descriptions, of which the sample seasons have none.
//
//   card->RefreshUI(*pass->NormalLevelBattlePass());   // the normal grade's row of the season
//   card->OnPurchaseButtonClick();                      // the store road; the grade is recorded by the grant
//
// Children bound by name: "BattlepassIcon" (image loader), "SpecialDescText" (hidden: the grades carry no description),
// "PurchaseButton" (button, shown when the grade has a store row), "PurchaseCost" (text), "GoodsItemProto"
// (the row template, hidden). After a success the purchase panel opens to show the grades owned.
// Main thread only.

#include "ui/framework/UIWidget.h"

#include "PBBattlepass.pb.h"
#include "PBKxPay.pb.h"

#include <optional>
#include <string>

namespace orvel::shop::battlepass {

namespace cfg = ::Orvel::Match3::Config;

class UIBattlePassPassCheckWidget : public ui::UIWidget {
public:
    void RefreshUI(const cfg::BattlePassConfig& info);
    void OnPurchaseButtonClick();
    const std::optional<cfg::PBKxPay>& Pay() const { return pay; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    cfg::BattlePassConfig m_cfg;
    std::optional<cfg::PBKxPay> pay;
};

} // namespace orvel::shop::battlepass
