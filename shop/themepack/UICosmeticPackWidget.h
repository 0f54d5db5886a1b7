#pragma once
// One bundle of the theme pack panel: the suit's picture and name, the extra items, the price with its
// discount, the bought state, a detail page with the suit's pieces, and the purchase on the store road.
//
//   widget->SetView(*manager->FindBundle(bundleId));        // by UICosmeticPackPanel
//   "detailButton" -> OnClickDetail, "purchaseButton" -> OnClickPurchase (bound at wake-up)
//
// The purchase's grant records the bundle for the pack's version (LimitedThemePackManager::RecordGrant);
// OnSuccess only records it when the grant could not (the pack changed meanwhile) and turns the widget
// to bought. A bought bundle is not sold again. Player and config tables come from UIServices. Main
// thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"
#include "platform/ui/prefab/UIRef.h"

#include "PBItem.pb.h"
#include "PBLimitedThemePack.pb.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class ItemSimpleView;
}

namespace orvel::shop::themepack {

namespace cfg = ::Orvel::Match3::Config;
class SuitWidgetView;

class UICosmeticPackWidget : public platform::Component {
public:
    void SetView(const cfg::ThemePackGoodsConfig& config);
    void SetSuitView(int32_t suitId);
    void SetSuitView(const cfg::PBItem& suit);
    void SetRewardView(const std::vector<std::pair<int32_t, int32_t>>& rewards);
    void SetPriceView(int32_t payId);
    void SetPurchaseButton();
    void OnClickDetail();
    // The suit's pieces on the detail page, one copy of `prefab` each.
    void ShowSuitDetail(const cfg::PBItem& suit);
    platform::Task<void> OnClickPurchase();
    void OnSuccess();
    void OnFail() {}

    const cfg::ThemePackGoodsConfig& Bundle() const { return _themePackConfig; }
    const std::vector<platform::ObjectRef<ui::ItemSimpleView>>& DetailItems() const { return _items; }

    // Set in the asset.
    platform::ObjectRef<ui::ItemSimpleView> prefab;
    platform::ObjectRef<platform::ui::Text> suitTitle;
    platform::ObjectRef<platform::GameObject> detailPage;
    platform::ObjectRef<SuitWidgetView> suitView;
    platform::ui::ObjectRefList extraRewards;
    platform::ObjectRef<platform::ui::Text> discountText;
    platform::ObjectRef<platform::ui::Text> priceText;
    platform::ObjectRef<platform::ui::Button> purchaseButton;
    platform::ObjectRef<platform::ui::Button> purchasedButton;
    platform::ObjectRef<platform::ui::Button> detailButton;
    platform::ObjectRef<platform::ui::Button> detailCloseButton;
    platform::ObjectRef<platform::ui::Text> acculumateChargeDesc;

    static void RegisterType();

protected:
    void Awake() override;

private:
    bool m_Wired = false;
    std::vector<platform::ObjectRef<ui::ItemSimpleView>> _items;
    cfg::ThemePackGoodsConfig _themePackConfig;
    cfg::PBItem suitItem;
};

} // namespace orvel::shop::themepack
