#pragma once
// The contest shop: the season's make-up offers for contest tokens, by tab and sub-tab, tried on a preview
// figure that wears the player's contest entry before buying.
//
//   ui.Push("UI_SuitGamesShopPanel");     // the current season's offers of the contest controller
//
// Tabs: the all-offers tab (type 0) first, then one per type of the season's shop; the type-1 tab shows
// nothing of its own (the offers on screen stay). A sub-tab 0 lists every offer of the season. Trying on
// takes off the other item of the same kind; make-up items of different kinds stay on together. The token
// counter follows the player state. Registered in prefabs as "UISuitGamesShopPanel" (children bound by name
// in `m_UIRefs`). Main thread only.

#include "ui/framework/UIBase.h"

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "meta/makeup/looks/ModelCamera.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"

#include "PBItem.pb.h"
#include "PBKxMakeupContest.pb.h"
#include "PBKxPve.pb.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Animator;
}
namespace orvel::liveops::makeup_battle {
class ActivityPveMakeUpTypeItem;
class ActivityPveShopSubTypeItem;
} // namespace orvel::liveops::makeup_battle
namespace orvel::meta::makeup::looks {
class MakeUpTool;
}

namespace orvel::social::contest {

class UISuitGamesShopBuyItem;

class UISuitGamesShopPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UISuitGamesShopPanel";
    static constexpr std::string_view kUIName = "UI_SuitGamesShopPanel";
    static constexpr float kSubTabBarWidth = 1496.0f;
    static void RegisterType();

    // --- presses (bound by the panel and its tiles) ---
    void OnSelectType(liveops::makeup_battle::ActivityPveMakeUpTypeItem& tab);
    void OnSelectSubType(liveops::makeup_battle::ActivityPveShopSubTypeItem& subTab);
    void OnItemSelect(const ::Orvel::Match3::Config::PBItem& item, bool show, UISuitGamesShopBuyItem& tile);
    void OnZoomButtonClick();
    void SetZoomButton(bool isOn);
    void ShowTokenCount();

    // --- state ---
    const std::vector<liveops::makeup_battle::ActivityPveMakeUpTypeItem*>& Tabs() const { return m_tabs; }
    const std::vector<liveops::makeup_battle::ActivityPveShopSubTypeItem*>& SubTabs() const {
        return _selectSubTypePool;
    }
    const std::vector<UISuitGamesShopBuyItem*>& Tiles() const { return _itemWidgetCache; }
    const std::vector<const ::Orvel::Match3::Config::MakeupContestShopItem*>& ShopItems() const { return _shopItems; }
    const std::map<int32_t, ::Orvel::Match3::Config::PBItem>& Worn() const { return _makeupCacheData; }
    const std::string& CameraPos() const { return m_camera.Position(); }
    meta::makeup::looks::MakeUpTool* Model() const { return m_figure.Tool(); }

    // --- authored on the panel ---
    platform::ObjectRef<platform::ui::Animator> posCamera;
    platform::ObjectRef<platform::GameObject> zoomIn, zoomInDisable, zoomOut, zoomOutDisable;

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void BuildTabs();
    void DressPreview();
    meta::makeup::looks::ModelCamera::Parts CameraParts() const;

    std::vector<liveops::makeup_battle::ActivityPveMakeUpTypeItem*> m_tabs;
    std::vector<UISuitGamesShopBuyItem*> _itemWidgetCache;
    std::map<int32_t, ::Orvel::Match3::Config::PBItem> _makeupCacheData;
    std::vector<liveops::makeup_battle::ActivityPveShopSubTypeItem*> _selectSubTypePool;
    meta::makeup::looks::ModelCamera m_camera;
    platform::ObjectRef<UISuitGamesShopBuyItem> _curBuyItem;
    platform::ObjectRef<liveops::makeup_battle::ActivityPveShopSubTypeItem> _curSelectSubType;
    platform::ObjectRef<liveops::makeup_battle::ActivityPveMakeUpTypeItem> _curSelectType;
    std::vector<const ::Orvel::Match3::Config::MakeupContestShopItem*> _shopItems;
    liveops::makeup_battle::BattleFigure m_figure;
    platform::Subscription m_propListener;
    platform::Subscription m_moneyListener;
    bool m_tabsBuilt = false;
};

} // namespace orvel::social::contest
