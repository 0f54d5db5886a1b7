#pragma once
// The fail panel's item pack: discount, price, extra moves, the first item (plain count) and the pack's name.

#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"

namespace orvel::ui::level {

class Match3FailTriggerAddItemsGiftPackPanel : public Match3BaseGiftPackPanel {
public:
    void Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) override;
};

} // namespace orvel::ui::level
