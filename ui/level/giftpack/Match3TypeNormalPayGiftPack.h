#pragma once
// A pack not offered within 7 days of a purchase of any pack of its `Pru_cd`, nor of its `sort_cd` group.

#include "ui/level/giftpack/Match3BaseGiftPack.h"

namespace orvel::ui::level {

class Match3TypeNormalPayGiftPack : public Match3BaseGiftPack {
public:
    using Match3BaseGiftPack::Match3BaseGiftPack;
    GiftPackBuyType buyType() const override { return GiftPackBuyType::TypeNormalGiftPack; }
    bool IsValid() const override;
};

} // namespace orvel::ui::level
