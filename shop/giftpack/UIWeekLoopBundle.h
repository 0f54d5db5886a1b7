#pragma once
// The weekly loop bundle "UI_WeekLoopBundle", pushed by the main screen's weekly bundle button: the bundle
// row's title, description and discount, the product's price, and its diamonds and items in the cells under
// "contentRoot" (cell 0: the diamonds; cell i: item slot i, at most 9). Get closes the panel and runs the
// shared store flow (payment source WeekGiftPack, pop-up pushed); the bought bundle's cool-down is recorded
// by the purchase grant.
//
//   manager.Push("UI_WeekLoopBundle", UIWeekLoopBundle::OpenParam{.giftConfig = row, .payConfig = pay});
//
// Without a parameter it shows the bundle on offer, or else the table's first one. Main thread only.

#include "ui/framework/UIBase.h"

#include "platform/core/ObjectRef.h"

#include "PBKxPay.pb.h"

#include <string_view>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::shop::giftpack {

class UIWeekLoopBundle : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIWeekLoopBundle";
    static constexpr int kMaxItemSlots = 9;

    struct OpenParam {
        const ::Orvel::Match3::Config::PBWeekCircleGift* giftConfig = nullptr;
        const ::Orvel::Match3::Config::PBKxPay* payConfig = nullptr;
    };

    void OnOpen() override;
    void RefreshItems();
    void OngetBtnClick();
    void OncloseBtnClick();

    const OpenParam& Param() const { return param; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    OpenParam param;
    platform::ObjectRef<platform::ui::Text> m_disCount;
    platform::ObjectRef<platform::ui::Text> m_price;
    platform::ObjectRef<platform::ui::Text> m_title;
    platform::ObjectRef<platform::ui::Text> m_des;
    platform::ObjectRef<platform::GameObject> m_contentRoot;
};

} // namespace orvel::shop::giftpack
