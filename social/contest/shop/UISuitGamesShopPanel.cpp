/*
 * Drives the contest shop as a chain of choices: a tab fills the sub-tab strip, a sub-tab gathers
 * and sorts its offers into reused tiles, and a press on a tile dresses the preview figure and
 * moves the camera. _makeupCacheData records the items being tried on, and it decides which tiles
 * are highlighted again when the list is refilled. Opening borrows the figure and subscribes to
 * the player's changes; closing undoes both. The tabs are built on the first opening and kept for
 * later ones.
 */
#include "social/contest/shop/UISuitGamesShopPanel.h"

#include "social/contest/ShowObject.h"
#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/UISuitGamesPanels.h"
#include "social/contest/shop/UISuitGamesShopBuyItem.h"
#include "social/contest/vote/VoteRewardBlock.h"

#include "liveops/makeup_battle/shop/ShopTabStrips.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpTypeItem.h"
#include "liveops/makeup_battle/tiles/ActivityPveShopSubTypeItem.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ContestTables.h"
#include "schema/config/PveTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::social::contest {

namespace cfg = ::Orvel::Match3::Config;
using liveops::makeup_battle::ActivityPveMakeUpTypeItem;
using liveops::makeup_battle::ActivityPveShopSubTypeItem;

namespace {

shell::ConfigManager* Configs() {
    return ui::UIServices::Configs();
}

} // namespace

void UISuitGamesShopPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISuitGamesShopPanel>(std::string(kClassName), "UIBase")
        .Field("posCamera", &UISuitGamesShopPanel::posCamera)
        .Field("zoomIn", &UISuitGamesShopPanel::zoomIn)
        .Field("zoomInDisable", &UISuitGamesShopPanel::zoomInDisable)
        .Field("zoomOut", &UISuitGamesShopPanel::zoomOut)
        .Field("zoomOutDisable", &UISuitGamesShopPanel::zoomOutDisable);
}

void UISuitGamesShopPanel::OnOpen() {
    UIBase::OnOpen();
    BindButton("closeBtn", [this] { Close(); });
    // The layout's token button: the contest's tokens are not sold here.
    BindButton("OnPurchaseClick", [] {});
    BindButton("zoomBtn", [this] { OnZoomButtonClick(); });
    // The figure is borrowed under this panel's UI name and has to be in hand before DressPreview
    // asks for its tool. OnClose gives it back.
    m_figure.Borrow(ui::RefObject(*this, "makeupTool"), UIName());
    SetZoomButton(true);
    BuildTabs();
    DressPreview();
    ShowTokenCount();
    platform::log::Info("[UI] contest shop shown: {} tabs, {} offers listed", m_tabs.size(), _shopItems.size());
    // The two listeners are set and reset together, so testing one covers both and a repeated
    // OnOpen does not subscribe twice.
    if (player::PlayerData* player = ui::UIServices::Player(); player != nullptr && !m_propListener.Active()) {
        m_propListener = player->OnPropChanged.Subscribe([this](int32_t, int32_t) { ShowTokenCount(); });
        m_moneyListener = player->OnMakeUpMoneyChanged.Subscribe([this](int32_t, int32_t) { ShowTokenCount(); });
    }
}

void UISuitGamesShopPanel::OnClose() {
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->EnableUIBlur();
    }
    // The handlers capture this panel, so they are dropped on closing and a closed panel no longer
    // redraws its counter.
    m_propListener.Reset();
    m_moneyListener.Reset();
    m_figure.Return();
    UIBase::OnClose();
}

void UISuitGamesShopPanel::ShowTokenCount() {
    SuitGamesCtrl* ctrl = ContestController();
    auto* count = GetUIRef<platform::ui::Text>("tokenCount");
    const player::PlayerData* player = ui::UIServices::Player();
    // Without the text widget or the player the counter keeps its last text.
    if (count == nullptr || player == nullptr) {
        return;
    }
    // Without a season config the token id is 0, and the counter then shows 0 instead of asking
    // the player for item 0.
    const int32_t token =
        ctrl != nullptr && ctrl->makeupContestConfig != nullptr ? ctrl->makeupContestConfig->shopcostid() : 0;
    count->SetText(fmt::format("{}", token != 0 ? player->GetProp(token) : 0));
}

// The references are resolved on every call and not stored, so each camera move works with the
// objects they point to at that moment.
meta::makeup::looks::ModelCamera::Parts UISuitGamesShopPanel::CameraParts() const {
    return {posCamera.Get(), zoomIn.Get(), zoomInDisable.Get(), zoomOut.Get(), zoomOutDisable.Get()};
}

void UISuitGamesShopPanel::SetZoomButton(bool isOn) {
    meta::makeup::looks::ModelCamera::ShowZoom(CameraParts(), isOn);
}

void UISuitGamesShopPanel::OnZoomButtonClick() {
    m_camera.Toggle(CameraParts());
}

void UISuitGamesShopPanel::BuildTabs() {
    // On later openings the tabs already exist, so the first one is pressed again to start from
    // the front of the strip. The list can be empty if the first build produced no tabs.
    if (m_tabsBuilt) {
        if (!m_tabs.empty()) {
            m_tabs.front()->OnClick();
        }
        return;
    }
    m_tabsBuilt = true;
    SuitGamesCtrl* ctrl = ContestController();
    shell::ConfigManager* configs = Configs();
    const cfg::PveShopTypes* types = configs != nullptr ? configs->Get<cfg::PveShopTypes>() : nullptr;
    platform::GameObject* prototype = ui::RefObject(*this, "TypeObj");
    if (types == nullptr || prototype == nullptr) {
        return;
    }
    // Type 0 is put in by hand and skipped in the loop, so it comes first and once: season types
    // 2, 0, 3 give the order 0, 2, 3.
    std::vector<int32_t> order{0};
    if (ctrl != nullptr) {
        // The `struct` keyword is needed because a function of the same name, called further down,
        // hides the type in that namespace.
        for (const struct schema::config::ContestShopTab& tab : ctrl->shopItems) {
            // The all-offers tab stands first already.
            if (tab.type != 0) {
                order.push_back(tab.type);
            }
        }
    }
    std::vector<const cfg::PveShopType*> rows;
    for (const int32_t type : order) {
        // A type without a config row has nothing to build a tab from, so it is logged and left
        // out while the others keep their order.
        if (const cfg::PveShopType* row = schema::config::ContestShopTab(*types, type)) {
            rows.push_back(row);
        } else {
            platform::log::Warning("[SuitGamesShop] no tab row of type {0}", type);
        }
    }
    m_tabs = liveops::makeup_battle::BuildCatalogTabs(*prototype, rows,
                                                      [this](ActivityPveMakeUpTypeItem& t) { OnSelectType(t); });
}

// Rebuilds the preview from the player's contest entry. The record and the figure are emptied
// together so that they start out agreeing; with no controller or configs, both stay bare.
void UISuitGamesShopPanel::DressPreview() {
    _makeupCacheData.clear();
    meta::makeup::looks::MakeUpTool* model = m_figure.Tool();
    if (model != nullptr) {
        model->ClearAll();
    }
    SuitGamesCtrl* ctrl = ContestController();
    shell::ConfigManager* configs = Configs();
    if (ctrl == nullptr || configs == nullptr) {
        return;
    }
    for (const int32_t id : ctrl->GetSelfMakupDatas()) {
        const cfg::PBItem* item = configs->GetItem(id);
        const cfg::PBKxMakeUpEvent* look = meta::makeup::looks::LooksServices::LookOfItem(id);
        // An id needs both an item row and a look: the look dresses the figure, and the item's
        // type and subtype are what OnItemSelect later compares.
        if (item == nullptr || look == nullptr) {
            continue;
        }
        // The record is filled even when there is no figure, so the tiles of worn items can still
        // be highlighted.
        if (model != nullptr) {
            model->MakeUp(*look, true);
        }
        _makeupCacheData[id] = *item;
    }
}

void UISuitGamesShopPanel::OnSelectType(ActivityPveMakeUpTypeItem& tab) {
    // Clears the empty-list hint that an earlier sub-tab may have left showing.
    SetShown(ui::RefObject(*this, "Tips"), false);
    // Pressing the current tab again must not deselect it, hence the comparison with the tab
    // itself.
    if (ActivityPveMakeUpTypeItem* previous = _curSelectType.Get(); previous != nullptr && previous != &tab) {
        previous->OnSelect(false);
    }
    _curSelectType = &tab;
    if (!tab.ShopType) {
        return;
    }
    const int32_t type = tab.ShopType->type();
    // The suit tab has no list of its own: what shows stays.
    if (type == 1) {
        return;
    }
    SetShown(ui::RefObject(*this, "ShopItemScrollView"), true);
    platform::GameObject* prototype = ui::RefObject(*this, "SubTypeObj");
    // The sub-tab prototype sits inside the strip, so showing its parent shows the strip.
    if (prototype != nullptr) {
        SetShown(prototype->GetParent(), true);
    }
    shell::ConfigManager* configs = Configs();
    const cfg::PveShopSubTypes* table = configs != nullptr ? configs->Get<cfg::PveShopSubTypes>() : nullptr;
    std::vector<int32_t> ids;
    // The all-offers tab gets the single sub-tab 0, which OnSelectSubType reads as every offer.
    // Another tab takes the subtypes of its own groups: a type 3 group with subtypes 1 and 4 gives
    // the ids 1 and 4.
    if (type == 0) {
        ids.push_back(0);
    } else if (SuitGamesCtrl* ctrl = ContestController()) {
        for (const struct schema::config::ContestShopTab& group : ctrl->shopItems) {
            if (group.type == type) {
                for (const schema::config::ContestShopSubTab& sub : group.subTabs) {
                    ids.push_back(sub.subtype);
                }
            }
        }
    }
    std::vector<const cfg::PveShopSubType*> subTabs;
    for (const int32_t id : ids) {
        // If the sub-tab table is missing, each id ends in the warning below and the strip is
        // given no rows.
        if (const cfg::PveShopSubType* row =
                table != nullptr ? schema::config::ContestShopSubTypeOf(*table, id) : nullptr) {
            subTabs.push_back(row);
        } else {
            platform::log::Warning("[SuitGamesShop] tab {0}: no sub tab row {1}", type, id);
        }
    }
    // The callback leads on to OnSelectSubType, which is where the offer list itself is filled.
    liveops::makeup_battle::ShowSubTabStrip(prototype, _selectSubTypePool, std::move(subTabs), kSubTabBarWidth,
                                            [this](ActivityPveShopSubTypeItem& t) { OnSelectSubType(t); });
}

void UISuitGamesShopPanel::OnSelectSubType(ActivityPveShopSubTypeItem& subTab) {
    if (ActivityPveShopSubTypeItem* previous = _curSelectSubType.Get(); previous != nullptr && previous != &subTab) {
        previous->OnSelect(false);
    }
    _curSelectSubType = &subTab;
    _shopItems.clear();
    const int32_t subtype = subTab.PveShopSubType.subtype();
    // A sub-tab carries only its subtype, so the type comes from the current tab, or is 0 when no
    // tab or row is set.
    const int32_t type =
        _curSelectType.Get() != nullptr && _curSelectType->ShopType ? _curSelectType->ShopType->type() : 0;
    if (SuitGamesCtrl* ctrl = ContestController()) {
        // Subtype 0 ignores the tab's type and joins the groups: sub-tabs with 2 and 3 offers list
        // 5.
        if (subtype == 0) {
            for (const struct schema::config::ContestShopTab& group : ctrl->shopItems) {
                for (const schema::config::ContestShopSubTab& sub : group.subTabs) {
                    _shopItems.insert(_shopItems.end(), sub.offers.begin(), sub.offers.end());
                }
            }
        } else if (const auto* offers = ctrl->FindShopItems(type, subtype)) {
            // The list is copied, so the sorting below leaves the controller's own order alone.
            // The entries are pointers to rows this panel does not own.
            _shopItems = *offers;
        }
    }
    // All tiles are hidden first and the loop below shows those it needs: with 12 tiles and 5
    // offers, tiles 0 to 4 come back and 5 to 11 stay hidden.
    for (UISuitGamesShopBuyItem* tile : _itemWidgetCache) {
        tile->GetGameObject()->SetActive(false);
    }
    // The tiles are about to take other offers, so the last pressed one no longer stands for the
    // item it was pressed for.
    _curBuyItem = nullptr;
    if (_shopItems.empty()) {
        SetShown(ui::RefObject(*this, "Tips"), true);
        return;
    }
    _shopItems = schema::config::SortedContestOffers(std::move(_shopItems));
    platform::GameObject* prototype = ui::RefObject(*this, "PveShopItem");
    for (size_t i = 0; i < _shopItems.size(); ++i) {
        // The cache grows by one tile when the index reaches its end, so the new tile lands
        // exactly at index i. Without a prototype, only the offers that existing tiles can take
        // are shown.
        if (i >= _itemWidgetCache.size()) {
            if (prototype == nullptr) {
                break;
            }
            platform::GameObject* copy = platform::ui::Instantiate(*prototype, prototype->GetParent());
            _itemWidgetCache.push_back(copy->GetComponent<UISuitGamesShopBuyItem>());
        }
        UISuitGamesShopBuyItem* tile = _itemWidgetCache[i];
        tile->GetGameObject()->SetActive(true);
        tile->SetPanels(Manager());
        tile->SetData(
            *_shopItems[i],
            [this](const cfg::PBItem& it, bool show, UISuitGamesShopBuyItem& t) { OnItemSelect(it, show, t); },
            [this] { ShowTokenCount(); });
        // Checked after SetData, because item() has to be the new offer's item. SetData leaves the
        // tile unselected, so an item being tried on is pressed from code to bring its highlight
        // back.
        if (_makeupCacheData.contains(tile->item().id())) {
            tile->OnShowClick();
        }
    }
}

void UISuitGamesShopPanel::OnItemSelect(const cfg::PBItem& item, bool show, UISuitGamesShopBuyItem& tile) {
    if (UISuitGamesShopBuyItem* previous = _curBuyItem.Get(); previous != nullptr && previous != &tile) {
        const cfg::PBItem& last = previous->item();
        // The previous tile stays highlighted only if it holds make-up of another subtype. After a
        // make-up item of subtype 4, picking subtype 5 leaves it lit and picking another of
        // subtype 4 turns it off; a previous item that is not make-up is turned off either way.
        if (last.type() != cfg::EItemType_MakeUp || last.subtype() == item.subtype()) {
            previous->OnUnSelect();
        }
    }
    // The map is keyed by item id, so the rule of one item per kind is kept here. With 101
    // (subtype 4) and 102 (subtype 5) worn, both of the same type, showing 103 of subtype 4 leaves
    // 102 and 103.
    std::erase_if(_makeupCacheData, [&item](const auto& worn) {
        return worn.second.type() == item.type() && worn.second.subtype() == item.subtype();
    });
    _curBuyItem = &tile;
    const cfg::PBKxMakeUpEvent* look = meta::makeup::looks::LooksServices::LookOfItem(item.id());
    // An item without a look moves neither the camera nor the figure, and it is not recorded as
    // worn.
    if (look == nullptr) {
        return;
    }
    // The camera goes to the look's close-up when an item is taken off as well as when it is put
    // on.
    m_camera.MoveTo(CameraParts(), look->closeupposition());
    meta::makeup::looks::MakeUpTool* model = m_figure.Tool();
    if (show) {
        if (model != nullptr) {
            model->MakeUp(*look, false);
        }
        // Stored as a copy, so the entry stays valid when the tile is refilled with another offer.
        _makeupCacheData[item.id()] = item;
    } else {
        if (model != nullptr) {
            model->UnMakeUp(*look);
        }
        _makeupCacheData.erase(item.id());
    }
}

} // namespace orvel::social::contest
