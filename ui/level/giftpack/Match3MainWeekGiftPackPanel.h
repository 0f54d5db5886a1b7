#pragma once
// The home pop-up's weekend pack: diamonds, price, discount with a percent sign and one cell per item, on
// the weekly background and character (`gift_pic1`, `gift_pic4`); up to six items keep the small diamond
// layout, seven and more switch to the wide one.

#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"

namespace orvel::ui::level {

class Match3MainWeekGiftPackPanel : public Match3BaseGiftPackPanel {
public:
    static constexpr int32_t kSmallLayoutItems = 6;

    void Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) override;
    void OnMatchBackGround() override;

protected:
    void InitUIRefs() override;

private:
    platform::ObjectRef<platform::ui::Text> m_MoreDiamondNum;
    platform::ObjectRef<platform::GameObject> m_DiamondRoot;
    platform::ObjectRef<platform::GameObject> m_MoreDiamondRoot;
    platform::ObjectRef<SpriteLoader> m_BgLoader;
    platform::ObjectRef<SpriteLoader> m_RoleLoader;
};

} // namespace orvel::ui::level
