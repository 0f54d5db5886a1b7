#pragma once
// A pack sold once: never offered again after its first purchase.

#include "ui/level/giftpack/Match3BaseGiftPack.h"

namespace orvel::ui::level {

class Match3TryPayGiftPack : public Match3BaseGiftPack {
public:
    using Match3BaseGiftPack::Match3BaseGiftPack;
    GiftPackBuyType buyType() const override { return GiftPackBuyType::TryPayGiftPack; }
    bool IsValid() const override;
};

} // namespace orvel::ui::level
