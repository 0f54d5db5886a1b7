#pragma once
// The make-up token shop: make-up items and whole suits for make-up money, tried on a model before buying.
// Tab 1 lists suit cards in a recycled list; every other tab lists single goods under its sub tabs.
//
//   ui.Push("UI_PVEShopPanel", UI_PVEShopPanel::OpenParam{.shopid = 1, .suitID = 3200});
//   ui.Push("UI_PVEShopPanel");     // the shop of the battle's settings row, no suit brought into view
//
// Opening with a suit listed in the shop brings its card to the middle when the suit tab shows and tries it
// on. The currency counter follows the player state. Closing also closes the make-up money store over it.
// Registered in prefabs as "UI_PVEShopPanel" (its children bound by name in `m_UIRefs`). Main thread only.

#include "meta/makeup/looks/ModelCamera.h"
#include "ui/framework/UIBase.h"

#include "platform/core/ObjectRef.h"
#include "player/Event.h"

#include "PBItem.pb.h"
#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Animator;
class Text;
} // namespace orvel::platform::ui
namespace orvel::meta::makeup::looks {
class MakeUpTool;
}

namespace orvel::liveops::makeup_battle {

class ActivityPveMakeUpTypeItem;
class ActivityPveShopSubTypeItem;
class PVEShopBuyItem;
class PVEShopSuitItem;
class PveShopScrollView;

class UI_PVEShopPanel : public ui::UIBase {
public:
    struct OpenParam {
        int32_t shopid = 0;
        int32_t suitID = 0;
    };
    static constexpr std::string_view kClassName = "UI_PVEShopPanel";
    static constexpr float kSubTabBarWidth = 1496.0f;
    static void RegisterType();

    // --- presses (bound by the panel and its cells) ---
    void OnSelectCatalog(ActivityPveMakeUpTypeItem& item);
    void OnShowShopItems(ActivityPveShopSubTypeItem& item);
    void OnItemSelect(const ::Orvel::Match3::Config::PBItem& item, bool show, PVEShopBuyItem& ctrl);
    void OnShowSuitMakeUp(const ::Orvel::Match3::Config::PBItem& item, PVEShopSuitItem& ctrl);
    void OnBuyShopItemFinish();
    void OnZoomButtonClick();
    void SetZoomButton(bool isOn);
    // The camera moves to the look's close-up position when it names another one.
    void UpdateCamera(const ::Orvel::Match3::Config::PBKxMakeUpEvent* config);
    // The model in the player's battle look, or in a suit's pieces.
    void SetPlayerAvatar();
    void SetDefaultAvatar(int32_t suitId);

    // --- state ---
    int32_t ShopId() const { return _shopId; }
    int32_t SuitId() const { return _suitID; }
    int32_t ThemeId() const { return _themeId; }
    const std::vector<const ::Orvel::Match3::Config::PveShopItem*>& ShopItems() const { return _shopItems; }
    const std::vector<ActivityPveMakeUpTypeItem*>& Tabs() const { return m_tabs; }
    const std::vector<ActivityPveShopSubTypeItem*>& SubTabs() const { return _selectSubTypePool; }
    const std::vector<PVEShopBuyItem*>& GoodsCells() const { return _itemWidgetCache; }
    PVEShopSuitItem* CurrentSuitItem() const;
    PveShopScrollView* SuitList() const;
    meta::makeup::looks::MakeUpTool* Model() const;
    const std::string& CameraPos() const { return m_camera.Position(); }

    // --- authored on the panel ---
    platform::ObjectRef<platform::ui::Animator> posCamera;
    platform::ObjectRef<platform::GameObject> zoomIn, zoomInDisable, zoomOut, zoomOutDisable;

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    platform::GameObject* Child(std::string_view name);
    meta::makeup::looks::ModelCamera::Parts CameraParts() const;
    void SetupCatalog();
    void ShowHolding();
    void ShowSuits(const ::Orvel::Match3::Config::PveShopType& tab);
    void ShowSubTabs(const ::Orvel::Match3::Config::PveShopType& tab);
    void TakeModel();
    void DressInSuit(int32_t suitId);

    int32_t _shopId = 0;
    int32_t _suitID = 0;
    int32_t _themeId = -1;
    const ::Orvel::Match3::Config::PveShopItems* _items = nullptr;
    std::vector<const ::Orvel::Match3::Config::PveShopItem*> _shopItems;
    std::vector<ActivityPveMakeUpTypeItem*> m_tabs;
    std::vector<PVEShopBuyItem*> _itemWidgetCache;
    std::vector<ActivityPveShopSubTypeItem*> _selectSubTypePool;
    platform::ObjectRef<ActivityPveMakeUpTypeItem> _curSelectType;
    platform::ObjectRef<ActivityPveShopSubTypeItem> _curSelectSubType;
    platform::ObjectRef<PVEShopBuyItem> _curBuyItem;
    platform::ObjectRef<PVEShopSuitItem> _curSuitItem;
    platform::ObjectRef<meta::makeup::looks::MakeUpTool> _makeUpTool;
    meta::makeup::looks::ModelCamera m_camera;
    platform::Subscription m_propListener;
    platform::Subscription m_moneyListener;
    bool m_tabsBuilt = false;
};

} // namespace orvel::liveops::makeup_battle
