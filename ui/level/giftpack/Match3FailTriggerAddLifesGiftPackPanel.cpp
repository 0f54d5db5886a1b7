/*
 * Leaves the work to InitShowing; AddSteps is still forwarded, but kMoves is absent from the
 * flags, so no moves are requested for display.
 */
#include "ui/level/giftpack/Match3FailTriggerAddLifesGiftPackPanel.h"

namespace orvel::ui::level {

void Match3FailTriggerAddLifesGiftPackPanel::Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail,
                                                  int32_t AddSteps) {
    InitShowing(pack, std::move(onBuy), std::move(onBuyFail), AddSteps,
                kDiscount | kPrice | kDiamonds | kFirstItem | kPackName);
}

} // namespace orvel::ui::level
