#pragma once
// The fail panel's pack of several items: discount, price, extra moves, the pack's name and one cell per item.

#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"

namespace orvel::ui::level {

class Match3FailTriggerAddMoreItemsGiftPackPanel : public Match3BaseGiftPackPanel {
public:
    void Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) override;
};

} // namespace orvel::ui::level
