/*
 * Lays the weekend pack out as the home pop-up: the base panel stores the pack and draws the
 * chosen parts, and this class adds its own pictures and a choice between two diamond layouts.
 * Init draws the product only when Store succeeds and a pay row is there. It reads propCount for
 * the layout after ShowProduct has run.
 */
#include "ui/level/giftpack/Match3MainWeekGiftPackPanel.h"

#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"

namespace orvel::ui::level {

void Match3MainWeekGiftPackPanel::InitUIRefs() {
    // The flag is read before the base call, which may set it; testing it afterwards could skip
    // the references below.
    const bool first = !m_IsInit;
    Match3BaseGiftPackPanel::InitUIRefs();
    if (first) {
        m_MoreDiamondNum = GetUIRef<platform::ui::Text>("moreDiamondNum");
        m_DiamondRoot = GetUIRef<platform::GameObject>("diamondRoot");
        m_MoreDiamondRoot = GetUIRef<platform::GameObject>("moreDiamondRoot");
        m_BgLoader = GetUIRef<SpriteLoader>("bgLoader");
        m_RoleLoader = GetUIRef<SpriteLoader>("roleLoader");
    }
}

void Match3MainWeekGiftPackPanel::Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) {
    if (Store(pack, std::move(onBuy), std::move(onBuyFail)) && payConfig != nullptr) {
        ShowDiamonds(m_MoreDiamondNum);
        ShowProduct(kDiamonds | kPrice | kDiscountPercent | kItemList, AddSteps);
    }
    // These tests are complementary, so one root is switched on and the other off, even when Store
    // failed or there is no pay row.
    SetActive(m_DiamondRoot, propCount <= kSmallLayoutItems);
    SetActive(m_MoreDiamondRoot, propCount > kSmallLayoutItems);
    if (giftPackData != nullptr) {
        OnMatchBackGround();
        ShowAccumulateCharge();
    }
}

void Match3MainWeekGiftPackPanel::OnMatchBackGround() {
    const int index = WeeklyPictureIndex();
    ShowPicture(m_BgLoader.Get(), giftPackData->config.gift_pic1(), index);
    ShowPicture(m_RoleLoader.Get(), giftPackData->config.gift_pic4(), index);
}

} // namespace orvel::ui::level
