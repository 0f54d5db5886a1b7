#pragma once
// The fail panel's diamond pack: discount, price, extra moves, diamonds and the pack's name.

#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"

namespace orvel::ui::level {

class Match3FailTriggerAddCoinsGiftPackPanel : public Match3BaseGiftPackPanel {
public:
    void Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) override;
};

} // namespace orvel::ui::level
