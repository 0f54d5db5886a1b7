/*
 * Passes the call on to the base's InitShowing with a fixed set of flags; kDiscount is style A,
 * the number without a percent sign.
 */
#include "ui/level/giftpack/Match3FailTriggerAddCoinsGiftPackPanel.h"

namespace orvel::ui::level {

void Match3FailTriggerAddCoinsGiftPackPanel::Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail,
                                                  int32_t AddSteps) {
    InitShowing(pack, std::move(onBuy), std::move(onBuyFail), AddSteps,
                kDiscount | kPrice | kMoves | kDiamonds | kPackName);
}

} // namespace orvel::ui::level
