#pragma once
// Base of the small panels that show one level gift pack inside a host (the fail panel's and the lives
// panel's "giftPackRoot", the home pop-up): the product's price, discount, diamonds, moves and items, and
// its buy button, which runs the store purchase through the level store seam (payment source
// TriggerGiftPack). The class a panel asset carries decides what it shows; the host only calls Init.
//
//   auto* panel = loaded->GetComponent<Match3BaseGiftPackPanel>();
//   panel->Init(pack, [this] { OnBuySuccess(); }, nullptr, pack->IsAddStepsGift() ? steps : 0);
//
// While a purchase is pending the buy button takes no taps, so a double tap buys once. After a purchase the
// host's buy action runs, then the controller records it; a failed one runs the failure action. The items
// themselves are granted by the player state's purchase road. Main thread only.

#include "ui/framework/UIWidget.h"

#include "platform/core/ObjectRef.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <cstdint>
#include <functional>
#include <string>

namespace Orvel::Match3::Config {
class PBKxPay;
}
namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::ui::level {

class Match3BaseGiftPack;

class Match3BaseGiftPackPanel : public UIWidget {
public:
    using Action = std::function<void()>;
    // Store payment source of a trigger gift pack.
    static constexpr int32_t kPaymentSource = 20;

    // Once, right after the host instantiated the panel. `AddSteps`: the extra moves the host grants with
    // the pack (0 for none).
    virtual void Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) = 0;
    // The background picture by the mode of the player's main level (`gift_pic2`).
    virtual void OnMatchBackGround();
    // Starts the store purchase; returns at once.
    virtual void OnBuyGiftPack();
    // The buy button ("getBtn"): buys.
    virtual void OnGetButtonClick() { OnBuyGiftPack(); }

    bool IsPurchasing() const { return m_Purchasing; }
    const ::Orvel::Match3::Config::PBKxPay* PayConfig() const { return payConfig; }
    int32_t PropCount() const { return propCount; }

    // Registers the base and its seven kinds.
    static void RegisterTypes();

protected:
    void InitUIRefs() override;
    // Stores the pack and the actions and looks its product up; false when the pack has no row.
    bool Store(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail);

    // What a kind shows of its product (ShowProduct).
    enum Shows : unsigned {
        kDiscount = 1u << 0,        // style A: the number alone
        kDiscountPercent = 1u << 1, // style B
        kPrice = 1u << 2,
        kDiamonds = 1u << 3,
        kMoves = 1u << 4,
        kFirstItem = 1u << 5,  // count "{0}"
        kFirstItemX = 1u << 6, // count "x{0}"
        kPackName = 1u << 7,
        kItemList = 1u << 8,
    };
    void ShowProduct(unsigned shows, int32_t addSteps);
    // The whole Init of the kinds that only differ in what they show: the product's fields (with a product),
    // the accumulate-charge line and the level-mode background.
    void InitShowing(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t addSteps, unsigned shows);

    // --- what the kinds show ---
    // discount x 100 rounded half to even: "{0}" (style A) or "{0}%" ("{0} %" in Arabic, style B).
    void ShowDiscount(bool withPercent);
    void ShowPrice();
    void ShowDiamonds(const platform::ObjectRef<platform::ui::Text>& text);
    void ShowMoves(int32_t addSteps);
    // The first item's icon and count ("x{0}" or "{0}").
    void ShowFirstItem(bool withX);
    void ShowPackName();
    // A copy of "propItem" under "itemRoot" per product slot 1 to 9 with a count.
    void ShowItemList();
    void ShowAccumulateCharge();
    // A picture of a list column at `index`, when the index exists.
    void ShowPicture(SpriteLoader* loader, const google::protobuf::RepeatedPtrField<std::string>& names, int index);
    // The weekly picture index: `weekendPackNum` modulo 4.
    int WeeklyPictureIndex() const;

    Match3BaseGiftPack* giftPackData = nullptr;
    const ::Orvel::Match3::Config::PBKxPay* payConfig = nullptr;
    Action buyAction;
    Action buyFailAction;
    int32_t propCount = 0;
    SpriteLoader* spriteList = nullptr;

    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Button> m_GetBtn;
    platform::ObjectRef<platform::ui::Text> m_PriceText;
    platform::ObjectRef<platform::ui::Text> m_Disaccount;
    platform::ObjectRef<platform::ui::Text> m_AccumulateChargeDesc;
    platform::ObjectRef<platform::ui::Text> m_DiamondNum;
    platform::ObjectRef<platform::ui::Text> m_StepsNum;
    platform::ObjectRef<platform::GameObject> m_StepIcon;
    platform::ObjectRef<SpriteLoader> m_ItemLoader;
    platform::ObjectRef<platform::ui::Text> m_ItemNum;
    platform::ObjectRef<platform::ui::Text> m_PackName;
    platform::ObjectRef<platform::GameObject> m_PropItem;
    platform::ObjectRef<platform::GameObject> m_ItemRoot;

private:
    void SetBuyEnabled(bool enabled);

    bool m_Purchasing = false;
};

} // namespace orvel::ui::level
