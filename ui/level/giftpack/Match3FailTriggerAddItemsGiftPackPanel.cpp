/*
 * Delegates to the shared InitShowing; choosing kFirstItem over kFirstItemX gives the item count
 * without an "x", so three items read "3".
 */
#include "ui/level/giftpack/Match3FailTriggerAddItemsGiftPackPanel.h"

namespace orvel::ui::level {

void Match3FailTriggerAddItemsGiftPackPanel::Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail,
                                                  int32_t AddSteps) {
    InitShowing(pack, std::move(onBuy), std::move(onBuyFail), AddSteps,
                kDiscount | kPrice | kMoves | kFirstItem | kPackName);
}

} // namespace orvel::ui::level
