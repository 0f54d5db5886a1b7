#include "ui/level/giftpack/Match3FailTriggerAddLifesGiftPackPanel.h"

#include "ui/level/LevelPanelText.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"

namespace orvel::ui::level {

void Match3FailTriggerAddLifesGiftPackPanel::InitUIRefs() {
    const bool first = !m_IsInit;
    Match3BaseGiftPackPanel::InitUIRefs();
    if (first) {
        BindButton("getBtn", [this] { OnBuyGiftPack(); });
    }
}

void Match3FailTriggerAddLifesGiftPackPanel::Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail,
                                                  int32_t AddSteps) {
    if (!Store(pack, std::move(onBuy), std::move(onBuyFail))) {
        return;
    }
    if (payConfig != nullptr) {
        ShowDiscount(false);
        ShowPrice();
        ShowDiamonds(m_DiamondNum);
        ShowFirstItem(false);
        ShowPackName();
    }
    ShowAccumulateCharge();
    OnMatchBackGround();
}

} // namespace orvel::ui::level
