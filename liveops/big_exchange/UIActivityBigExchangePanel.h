#pragma once
// The big exchange's panel (the config's `eventPrefab`, "UI_ActivityBigExchangePanel1" to 8): the two suits
// side by side with what the rest of each costs, the pieces of the current suit with their prices, the
// token counter and its purchase, the season's gift bundles and the way to the next level.
//
//   controller.PushMainPanel();             // opened outside the panel stack
//
// `BigExchangeItem` is one piece's cell. Purchases go through the controller (one save each); the panel only
// shows them. Main thread only.

#include "liveops/big_exchange/BigExchangeController.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/ui/widgets/Sprite.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Animation;
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class ThemeIconWidget;
class UIManager;
} // namespace orvel::ui

namespace orvel::liveops::big_exchange {

// ", name at x y" for each named child of the panel that is shown, for the scripts that tap by the log.
std::string ShownButtonsText(ui::UIWidget& panel, std::initializer_list<std::string_view> names);

class BigExchangeItem : public platform::Component {
public:
    static constexpr std::string_view kClassName = "BigExchangeItem";

    // The piece, its price and the panel's answer to a buy attempt (true: bought); `panels` shows the tips
    // and the reward pop-up.
    void SetData(const cfg::PBItem& item, int32_t cost, std::function<void(bool)> callBack, ui::UIManager* panels);
    void RefreshState();
    void OnBuy();
    void PlayGetItemReward();
    int32_t ItemId() const { return Item.id(); }
    bool SoldOut() const { return _soldOut; }

    // Set in the cell asset.
    platform::ObjectRef<ui::SpriteLoader> icon, aniIcon;
    platform::ObjectRef<platform::ui::Text> costText;
    platform::ObjectRef<platform::ui::Image> rarityIcon;
    std::vector<platform::ui::SpritePtr> raritySprites;
    platform::ObjectRef<platform::ui::Button> buyClick;
    platform::ObjectRef<platform::GameObject> soldOutObj, claimedObj;
    platform::ObjectRef<platform::ui::Animation> ani;

    static void RegisterType();

protected:
    void Awake() override;

private:
    std::function<void(bool)> _callBack;
    ui::UIManager* m_panels = nullptr;
    int32_t _cost = 0;
    bool _soldOut = false;
    cfg::PBItem Item;
};

class UIActivityBigExchangePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityBigExchangePanel";
    static constexpr std::string_view kGiftWidget = "UI/GiftPackWidgetBigExchange";

    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnClose() override;

    void SwitchSuit(bool toFirst);
    void BuyRestOfSuit(bool firstSuit);
    void OnTokenCounter();
    void OnGiftEntrance();
    void OnPlay();
    bool IsFirstCurrent() const;
    const std::vector<BigExchangeItem*>& Cells() const { return _ItemPool; }
    bool IsPurchasing() const { return m_purchasing; }

    // Set in the panel asset.
    std::vector<platform::ui::SpritePtr> raritySprites;

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    struct SuitViews {
        platform::ObjectRef<ui::SpriteLoader> icon;
        platform::ObjectRef<ui::ThemeIconWidget> themes;
        platform::ObjectRef<platform::ui::Image> rarity;
        platform::ObjectRef<platform::GameObject> switchBtn, purchaseBtn, soldOut;
        platform::ObjectRef<platform::ui::Text> costText;
    };

    static BigExchangeController* Controller();
    void RefreshSuits();
    void RefreshItems();
    void RefreshCounter();
    void ShowSwitchState();
    void OnCellAnswer(bool bought);
    void OpenTokenPurchase();
    void SetupGiftEntrance(BigExchangeController& exchange);
    void ShowRewards(const std::vector<int32_t>& itemIds);
    platform::Routine PlayRestOfSuit(std::vector<int32_t> granted);

    bool m_IsInit = false;
    bool m_purchasing = false;
    int32_t suit1 = 0, suit2 = 0;
    int64_t suit1Cost = 0, suit2Cost = 0;
    std::vector<BigExchangeItem*> _ItemPool;
    SuitViews m_suits[2];
    platform::ObjectRef<BigExchangeItem> ExchangeItem;
    platform::ObjectRef<platform::GameObject> PlayBtn, InfoPanel, MoneyTarget, AnimatorObject, giftpackEntrance,
        OverText, Suit1Card, Suit2Card, SwapIcon;
    platform::ObjectRef<platform::ui::Text> CoinNum, Title, giftpackCount;
    platform::ObjectRef<ui::SpriteLoader> TokenIcon;
    uint64_t m_buyListener = 0;
};

} // namespace orvel::liveops::big_exchange
