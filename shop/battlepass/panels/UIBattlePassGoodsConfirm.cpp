/*
 * Fills the confirmation from the parameters it was pushed with or, without them, from the
 * season's first shop offer. OnOpen binds the buttons, settles `param` and only then draws from
 * it.
 */
#include "shop/battlepass/panels/UIBattlePassGoodsConfirm.h"

#include "platform/core/Log.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include <fmt/format.h>

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

void UIBattlePassGoodsConfirm::InitUIRefs() {
    // OnOpen calls this each time; the flag keeps the buttons from being bound twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("Exit", [this] { OnExitClick(); });
    BindButton("Purchase", [this] { OnPurchaseClick(); });
}

std::optional<UIBattlePassGoodsConfirm::OpenParams> UIBattlePassGoodsConfirm::FirstOffer() {
    const Battlepass* pass = P::Pass();
    const BattlePassSeason* season = pass != nullptr ? pass->Season() : nullptr;
    // The order of the tests matters: front() is undefined on an empty list, so each list is
    // checked before its first entry is read.
    if (season == nullptr || season->shop.empty() || season->shop.front().goods.empty() ||
        season->shop.front().row == nullptr) {
        return std::nullopt;
    }
    const schema::config::BattlePassGoods& offer = season->shop.front();
    // Only the first goods entry of the offer is used, and its item id serves as both MoneyId and
    // goodsId.
    return OpenParams{.MoneyId = offer.goods.front().itemId,
                      .MoneyNum = offer.goods.front().count,
                      .PriceId = pass->GetTokenID(),
                      .PrrceNum = offer.row->goodscost(),
                      .shopId = offer.row->goodsid(),
                      .goodsId = offer.goods.front().itemId};
}

void UIBattlePassGoodsConfirm::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The pointer form of any_cast yields null for an empty or differently typed parameter, where
    // the reference form would throw.
    if (const auto* given = std::any_cast<OpenParams>(&Param())) {
        param = *given;
    } else {
        param = FirstOffer();
    }
    if (!param) {
        platform::log::Warning("[Battlepass] goods confirmation without goods: closed");
        Close();
        return;
    }
    P::LoadItemIcon(*this, "PriceIcon", param->PriceId);
    P::SetText(*this, "PriceNum", fmt::format("x{}", param->PrrceNum));
    if (auto* prop = GetUIRef<ui::UIPropWidet>("Prop")) {
        prop->RefreshUI(param->MoneyId, fmt::format("x{}", param->MoneyNum), nullptr);
    }
}

void UIBattlePassGoodsConfirm::OnExitClick() {
    Close();
}

} // namespace orvel::shop::battlepass
