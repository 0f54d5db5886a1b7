/*
 * Draws the weekend pack inside a host: Init must store the pack first, and stops there if Store
 * refuses it.
 */
#include "ui/level/giftpack/Match3WeekGiftPackPanel.h"

#include "ui/level/giftpack/Match3BaseGiftPack.h"

namespace orvel::ui::level {

void Match3WeekGiftPackPanel::Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) {
    if (!Store(pack, std::move(onBuy), std::move(onBuyFail))) {
        return;
    }
    ShowProduct(kDiscountPercent | kPrice | kDiamonds | kItemList, AddSteps);
    OnMatchBackGround();
    ShowAccumulateCharge();
}

void Match3WeekGiftPackPanel::OnMatchBackGround() {
    // Checked here too, because this public method can also be called when no pack is stored.
    if (giftPackData != nullptr) {
        ShowPicture(spriteList, giftPackData->config.gift_pic2(), WeeklyPictureIndex());
    }
}

} // namespace orvel::ui::level
