#include "ui/level/giftpack/Match3WeekGiftPackPanel.h"

#include "ui/level/LevelPanelText.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"

namespace orvel::ui::level {

void Match3WeekGiftPackPanel::InitUIRefs() {
    const bool first = !m_IsInit;
    Match3BaseGiftPackPanel::InitUIRefs();
    if (first) {
        BindButton("getBtn", [this] { OnBuyGiftPack(); });
    }
}

void Match3WeekGiftPackPanel::Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) {
    if (!Store(pack, std::move(onBuy), std::move(onBuyFail))) {
        return;
    }
    if (payConfig != nullptr) {
        ShowDiscount(true);
        ShowPrice();
        ShowDiamonds(m_DiamondNum);
        ShowItemList();
    }
    OnMatchBackGround();
    ShowAccumulateCharge();
}

void Match3WeekGiftPackPanel::OnMatchBackGround() {
    if (giftPackData != nullptr) {
        ShowPicture(spriteList, giftPackData->config.gift_pic2(), WeeklyPictureIndex());
    }
}

} // namespace orvel::ui::level
