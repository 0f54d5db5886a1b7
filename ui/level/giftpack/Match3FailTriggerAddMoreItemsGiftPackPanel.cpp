/*
 * Runs the common InitShowing with kItemList instead of a first-item flag, so a product with
 * counts in three slots gets three cells.
 */
#include "ui/level/giftpack/Match3FailTriggerAddMoreItemsGiftPackPanel.h"

namespace orvel::ui::level {

void Match3FailTriggerAddMoreItemsGiftPackPanel::Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail,
                                                      int32_t AddSteps) {
    InitShowing(pack, std::move(onBuy), std::move(onBuyFail), AddSteps,
                kDiscount | kPrice | kMoves | kPackName | kItemList);
}

} // namespace orvel::ui::level
