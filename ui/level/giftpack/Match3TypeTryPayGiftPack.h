#pragma once
// A pack of a buy type sold once: no longer offered once any pack of its `Pru_cd` was bought.

#include "ui/level/giftpack/Match3BaseGiftPack.h"

namespace orvel::ui::level {

class Match3TypeTryPayGiftPack : public Match3BaseGiftPack {
public:
    using Match3BaseGiftPack::Match3BaseGiftPack;
    GiftPackBuyType buyType() const override { return GiftPackBuyType::TypeTryPayGiftPack; }
    bool IsValid() const override;
};

} // namespace orvel::ui::level
