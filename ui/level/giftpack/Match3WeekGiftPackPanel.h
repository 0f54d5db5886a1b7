#pragma once
// The weekend pack inside a host: discount with a percent sign, price, diamonds and one cell per item; its background
// follows the weekly picture index (`gift_pic2`).

#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"

namespace orvel::ui::level {

class Match3WeekGiftPackPanel : public Match3BaseGiftPackPanel {
public:
    void Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) override;
    void OnMatchBackGround() override;
};

} // namespace orvel::ui::level
