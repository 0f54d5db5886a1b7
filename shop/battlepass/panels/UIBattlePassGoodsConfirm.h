#pragma once
// The confirmation of a pass-shop offer ("UI_BattlePass_GoodsConfirm"): the goods with their count and the
// price in pass tokens. "Exit" closes it; "Purchase" does nothing (the shop rows buy at once).
//
//   manager->Push("UI_BattlePass_GoodsConfirm", std::any(UIBattlePassGoodsConfirm::OpenParams{
//       .MoneyId = 11, .MoneyNum = 50, .PriceId = pass->GetTokenID(), .PrrceNum = 300}));
//
// Opened without OpenParams it shows the running season's first shop offer; without a pass it closes at
// once (logged). Children bound by name: "Exit", "Purchase" (buttons), "Icon" (image loader), "Num" (text),
// "PriceIcon" (image loader), "PriceNum" (text), "Prop" (an item cell). Main thread only.

#include "ui/framework/UIBase.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel::shop::battlepass {

class UIBattlePassGoodsConfirm : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIBattlePassGoodsConfirm";

    struct OpenParams {
        int32_t MoneyId = 0;
        int32_t MoneyNum = 0;
        int32_t PriceId = 0;
        int32_t PrrceNum = 0;
        int32_t shopId = 0;
        int32_t goodsId = 0;
    };

    void OnOpen() override;
    void OnExitClick();
    void OnPurchaseClick() {}
    const std::optional<OpenParams>& Shown() const { return param; }

protected:
    void InitUIRefs() override;

private:
    // The first offer of the running season's shop; none without a pass or offers.
    static std::optional<OpenParams> FirstOffer();

    bool m_IsInit = false;
    std::optional<OpenParams> param;
};

} // namespace orvel::shop::battlepass
