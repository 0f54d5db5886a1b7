#pragma once
// The lives pack: discount, price, diamonds, the first item (plain count) and the pack's name; no moves.

#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"

namespace orvel::ui::level {

class Match3FailTriggerAddLifesGiftPackPanel : public Match3BaseGiftPackPanel {
public:
    void Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) override;
};

} // namespace orvel::ui::level
