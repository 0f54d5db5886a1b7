#pragma once
// A pack offered again 7 days after its purchase, and not within 7 days of a purchase of its `sort_cd` group.

#include "ui/level/giftpack/Match3BaseGiftPack.h"

namespace orvel::ui::level {

class Match3NormalPayGiftPack : public Match3BaseGiftPack {
public:
    using Match3BaseGiftPack::Match3BaseGiftPack;
    GiftPackBuyType buyType() const override { return GiftPackBuyType::NormalGiftPack; }
    bool IsValid() const override;
};

} // namespace orvel::ui::level
