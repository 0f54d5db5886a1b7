/*
 * Runs the token shop: a strip of tabs picks either suit cards or single goods, and pressing one
 * of these dresses a pooled model. A tab press goes through OnSelectCatalog to ShowSuits, or to
 * ShowSubTabs and from there to OnShowShopItems; both ends refill _shopItems from the goods table
 * for the current shop. Cells report back through callbacks that try things on or refresh the
 * currency counter. Shop id, suit id, theme and goods table must be set before a tab is selected,
 * because the list builders read them. The current tab, sub tab, goods cell and suit card are each
 * remembered so that the old one can be unselected when another is pressed.
 */
#include "liveops/makeup_battle/shop/UI_PVEShopPanel.h"

#include "liveops/makeup_battle/shop/PVEShopBuyItem.h"
#include "liveops/makeup_battle/shop/PVEShopSuitItem.h"
#include "liveops/makeup_battle/shop/PveShopRules.h"
#include "liveops/makeup_battle/shop/PveShopScrollView.h"
#include "liveops/makeup_battle/shop/ShopTabStrips.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpTypeItem.h"
#include "liveops/makeup_battle/tiles/ActivityPveShopSubTypeItem.h"
#include "liveops/makeup_battle/tiles/BattleTileServices.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "meta/makeup/looks/OutfitTileRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/PveTables.h"
#include "shell/config/ConfigManager.h"
#include "shop/token/UITokenPurchaseView.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

namespace {

void SetShown(platform::GameObject* target, bool shown) {
    if (target != nullptr) {
        target->SetActive(shown);
    }
}

shell::ConfigManager* Configs() {
    return ui::UIServices::Configs();
}

bool IsHeld(int32_t itemId) {
    return meta::makeup::looks::HeldCount(itemId) > 0;
}

} // namespace

void UI_PVEShopPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UI_PVEShopPanel>(std::string(kClassName), "UIBase")
        .Field("posCamera", &UI_PVEShopPanel::posCamera)
        .Field("zoomIn", &UI_PVEShopPanel::zoomIn)
        .Field("zoomInDisable", &UI_PVEShopPanel::zoomInDisable)
        .Field("zoomOut", &UI_PVEShopPanel::zoomOut)
        .Field("zoomOutDisable", &UI_PVEShopPanel::zoomOutDisable);
}

platform::GameObject* UI_PVEShopPanel::Child(std::string_view name) {
    return ui::RefObject(*this, name);
}

// The cast gives GetUIRef a non-const panel, so that this getter can stay const for its callers.
PveShopScrollView* UI_PVEShopPanel::SuitList() const {
    return const_cast<UI_PVEShopPanel*>(this)->GetUIRef<PveShopScrollView>("SuitItemScrollView");
}

PVEShopSuitItem* UI_PVEShopPanel::CurrentSuitItem() const {
    return _curSuitItem.Get();
}

meta::makeup::looks::MakeUpTool* UI_PVEShopPanel::Model() const {
    return _makeUpTool.Get();
}

void UI_PVEShopPanel::OnOpen() {
    UIBase::OnOpen();
    // The model and the ids are set up before SetupCatalog, since selecting a tab reads the shop,
    // suit, theme and goods, and trying something on needs the model.
    TakeModel();
    _themeId = BattleTileServices::DayThemeId();
    shell::ConfigManager* configs = Configs();
    // The pointer form of any_cast gives null instead of throwing when the parameter is empty or
    // of another type. Opening without an OpenParam therefore takes the else branch and uses the
    // battle's own shop.
    if (const auto* param = std::any_cast<OpenParam>(&Param())) {
        _shopId = param->shopid;
        _suitID = param->suitID;
    } else {
        const cfg::PveConfigs* battle = configs != nullptr ? configs->Get<cfg::PveConfigs>() : nullptr;
        const cfg::PveDataConfig* row = battle != nullptr ? schema::config::PveBattleConfig(*battle) : nullptr;
        _shopId = row != nullptr ? row->shopid() : 0;
        _suitID = 0;
    }
    _items = configs != nullptr ? configs->Get<cfg::PveShopItems>() : nullptr;
    if (_items == nullptr || _items->shopitems().empty()) {
        // The panel still opens in this case; the lists then come out empty and show the Tips
        // object instead.
        platform::log::Warning("[UI_PVEShopPanel] the goods table is empty");
    }
    BindButton("closeBtn", [this] { Close(); });
    BindButton("OnPurchaseClick", [this] {
        // The purchase view is set to make-up tokens before it is opened.
        shop::UITokenPurchaseView::SetupMakeupToken();
        if (Manager() != nullptr) {
            Manager()->Open(shop::UITokenPurchaseView::kUIName, {});
        }
    });
    BindButton("zoomBtn", [this] { OnZoomButtonClick(); });
    SetZoomButton(true);
    SetupCatalog();
    ShowHolding();
    if (player::PlayerData* player = ui::UIServices::Player()) {
        // The event's arguments are ignored and the holding is read again, so a change to any prop
        // refreshes the counter. Both callbacks capture this, which is why their subscriptions are
        // kept in members and reset in OnClose.
        m_propListener = player->OnPropChanged.Subscribe([this](int32_t, int32_t) { ShowHolding(); });
        m_moneyListener = player->OnMakeUpMoneyChanged.Subscribe([this](int32_t money, int32_t dirty) {
            if (auto* count = GetUIRef<platform::ui::Text>("tokenCount")) {
                // The counter shows the sum of the two event values: money 120 with dirty -20
                // reads 100.
                count->SetText(fmt::format("{}", money + dirty));
            }
        });
    }
}

void UI_PVEShopPanel::OnClose() {
    // The subscriptions end first, so no player event writes to the counter while the panel is
    // being closed.
    m_propListener.Reset();
    m_moneyListener.Reset();
    if (ui::UIManager* ui = Manager(); ui != nullptr && ui->GetPanel(shop::UITokenPurchaseView::kUIName) != nullptr) {
        ui->Close(shop::UITokenPurchaseView::kUIName);
        if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
            // The blur is switched off only when the token store was open and has just been closed
            // here; otherwise the canvas is left alone.
            canvas->ToggleUIBlurBackground(false);
        }
    }
    UIBase::OnClose();
}

// Takes a model from the pool and parents it under MakeUpRoot. While _makeUpTool still resolves, a
// later call keeps that model instead of taking another. With no pool or no root the reference
// stays empty, and the methods that dress the model test for that.
void UI_PVEShopPanel::TakeModel() {
    if (_makeUpTool.Get() != nullptr) {
        return;
    }
    meta::makeup::looks::MakeUpToolManager* pool = BattleTileServices::ToolPool();
    platform::GameObject* root = Child("MakeUpRoot");
    if (pool == nullptr || root == nullptr) {
        return;
    }
    if (platform::GameObject* tool = pool->GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(root), UIName())) {
        tool->SetName("makeuptool");
        _makeUpTool = tool->GetComponent<meta::makeup::looks::MakeUpTool>();
    }
}

void UI_PVEShopPanel::ShowHolding() {
    auto* count = GetUIRef<platform::ui::Text>("tokenCount");
    const player::PlayerData* player = ui::UIServices::Player();
    if (count != nullptr && player != nullptr && _items != nullptr) {
        // The currency is whichever item the goods table names, so without _items the text keeps
        // its old value.
        count->SetText(fmt::format("{}", player->GetProp(schema::config::PveShopCurrencyItem(*_items))));
    }
}

// Reads the authored references afresh on each call; m_camera is handed its targets every time it
// is used.
meta::makeup::looks::ModelCamera::Parts UI_PVEShopPanel::CameraParts() const {
    return {posCamera.Get(), zoomIn.Get(), zoomInDisable.Get(), zoomOut.Get(), zoomOutDisable.Get()};
}

void UI_PVEShopPanel::SetZoomButton(bool isOn) {
    meta::makeup::looks::ModelCamera::ShowZoom(CameraParts(), isOn);
}

void UI_PVEShopPanel::OnZoomButtonClick() {
    m_camera.Toggle(CameraParts());
}

void UI_PVEShopPanel::SetupCatalog() {
    if (m_tabsBuilt) {
        // On a later opening the tabs already exist, so the first one is pressed again instead of
        // building a second strip.
        if (!m_tabs.empty()) {
            m_tabs.front()->OnClick();
        }
        return;
    }
    m_tabsBuilt = true;
    shell::ConfigManager* configs = Configs();
    const cfg::PveShopTypes* types = configs != nullptr ? configs->Get<cfg::PveShopTypes>() : nullptr;
    platform::GameObject* prototype = Child("TypeObj");
    if (types == nullptr || prototype == nullptr) {
        return;
    }
    m_tabs = BuildCatalogTabs(*prototype, schema::config::PveShopTabs(*types),
                              [this](ActivityPveMakeUpTypeItem& t) { OnSelectCatalog(t); });
}

// Pressing the current tab again does not unselect it, because the address test skips the item
// itself, but its list is still rebuilt. Tips is hidden up front, and the list code turns it back
// on when there is nothing to show.
void UI_PVEShopPanel::OnSelectCatalog(ActivityPveMakeUpTypeItem& item) {
    SetShown(Child("Tips"), false);
    if (ActivityPveMakeUpTypeItem* previous = _curSelectType.Get(); previous != nullptr && previous != &item) {
        previous->OnSelect(false);
    }
    _curSelectType = &item;
    // A tab without a shop type still becomes the current one, so the next press can unselect it,
    // but the lists stay as they were.
    if (!item.ShopType) {
        return;
    }
    if (item.IsSuitCatalog()) {
        ShowSuits(*item.ShopType);
    } else {
        ShowSubTabs(*item.ShopType);
    }
}

void UI_PVEShopPanel::ShowSuits(const cfg::PveShopType& tab) {
    SetShown(Child("ShopItemScrollView"), false);
    SetShown(Child("SuitItemScrollView"), true);
    _curSelectSubType = nullptr;
    if (platform::GameObject* bar = Child("SubTypeObj")) {
        // The whole strip hangs under the prototype's parent, so hiding that parent hides every
        // sub tab at once. SetShown accepts a null parent.
        SetShown(bar->GetParent(), false);
    }
    _shopItems.clear();
    if (_items != nullptr && !tab.subtype().empty()) {
        _shopItems = schema::config::PveShopGoods(*_items, _shopId, tab.subtype(kSuitCardSubTypeIndex));
    }
    PveShopScrollView* list = SuitList();
    if (_shopItems.empty() || list == nullptr) {
        SetShown(Child("Tips"), true);
        if (list != nullptr) {
            // An empty update clears the cards of the previous selection, which would otherwise
            // remain in the list behind the tip.
            list->UpdateData({});
        }
        return;
    }
    shell::ConfigManager* configs = Configs();
    const player::PlayerData* player = ui::UIServices::Player();
    // Sorting comes before the cards are built because the jump target below is an index into the
    // sorted order. The sort is stable, so goods that rank equal keep the order in which the table
    // rules returned them. Without a player no suit counts as owned.
    std::ranges::stable_sort(
        _shopItems, SuitCardOrder{.suitOwned = [player](int32_t id) { return player != nullptr && player->IsSuitHave(id); },
                                  .suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr,
                                  .themeId = _themeId});
    std::vector<PVEShopSuitItem::SuitItemData> cards;
    int target = 0;
    for (size_t i = 0; i < _shopItems.size(); ++i) {
        cards.push_back(PVEShopSuitItem::SuitItemData{
            .Data = *_shopItems[i],
            .SuitShowCallBack = [this](const cfg::PBItem& suit, PVEShopSuitItem& ctrl) { OnShowSuitMakeUp(suit, ctrl); },
            .ItemClick = [this](const cfg::PBItem& piece, bool show, PVEShopBuyItem& ctrl) { OnItemSelect(piece, show, ctrl); },
            .BuyCallBack = [this] { OnBuyShopItemFinish(); }});
        // Finds the card of the suit the panel was opened with. If that suit is third after
        // sorting, target becomes 2. Id 0, or a suit this shop does not list, leaves target at 0,
        // the first card; if several goods give the same suit, the last one wins.
        if (_suitID != 0 && schema::config::PveGoodsItemId(*_shopItems[i]) == _suitID) {
            target = static_cast<int>(i);
        }
    }
    list->UpdateData(std::move(cards));
    // The list needs its cards before it can jump to an index, and the press comes last so that it
    // acts on the card the jump has brought to the middle.
    list->JumpTo(target, PveShopScrollView::Alignment::Middle);
    list->CurrentShopSuitItemClickBtn();
}

void UI_PVEShopPanel::ShowSubTabs(const cfg::PveShopType& tab) {
    SetShown(Child("ShopItemScrollView"), true);
    SetShown(Child("SuitItemScrollView"), false);
    platform::GameObject* prototype = Child("SubTypeObj");
    if (prototype != nullptr) {
        SetShown(prototype->GetParent(), true);
    }
    shell::ConfigManager* configs = Configs();
    const cfg::PveShopSubTypes* table = configs != nullptr ? configs->Get<cfg::PveShopSubTypes>() : nullptr;
    std::vector<const cfg::PveShopSubType*> subTabs;
    for (const int32_t id : tab.subtype()) {
        const cfg::PveShopSubType* row = table != nullptr ? schema::config::PveShopSubTypeOf(*table, id) : nullptr;
        if (row == nullptr) {
            // An id without a row is logged and skipped, so one bad entry does not cost the tab
            // its other sub tabs.
            platform::log::Warning("[UI_PVEShopPanel] tab {0}: no sub tab {1}", tab.type(), id);
            continue;
        }
        subTabs.push_back(row);
    }
    // The strip's cells come from a pool shared by all tabs, so a selection made under the
    // previous tab must not carry over to a reused cell.
    _curSelectSubType = nullptr;
    ShowSubTabStrip(prototype, _selectSubTypePool, std::move(subTabs), kSubTabBarWidth,
                    [this](ActivityPveShopSubTypeItem& t) { OnShowShopItems(t); });
}

void UI_PVEShopPanel::OnShowShopItems(ActivityPveShopSubTypeItem& item) {
    if (ActivityPveShopSubTypeItem* previous = _curSelectSubType.Get(); previous != nullptr && previous != &item) {
        previous->OnSelect(false);
    }
    _curSelectSubType = &item;
    _shopItems.clear();
    if (_items != nullptr) {
        _shopItems = schema::config::PveShopGoods(*_items, _shopId, item.PveShopSubType.subtype());
    }
    // Every cached cell is switched off before the refill. With 8 cells and 5 goods, cells 0 to 4
    // come back on below and cells 5 to 7 stay hidden.
    for (PVEShopBuyItem* cell : _itemWidgetCache) {
        cell->GetGameObject()->SetActive(false);
    }
    // Cells are reused for other goods, and OnItemSelect ignores a press on the current cell.
    // Without this reset, the first press on a reused cell could be dropped although it now shows
    // a different item.
    _curBuyItem = nullptr;
    if (_shopItems.empty()) {
        SetShown(Child("Tips"), true);
        return;
    }
    SetShown(Child("Tips"), false);
    shell::ConfigManager* configs = Configs();
    std::ranges::stable_sort(_shopItems, GoodsOrder{.held = IsHeld,
                                                    .events = configs != nullptr ? configs->Get<cfg::PBKxMakeUpEvents>()
                                                                                 : nullptr});
    platform::GameObject* prototype = Child("PveShopItem");
    for (size_t i = 0; i < _shopItems.size(); ++i) {
        // The cache grows only when there are more goods than cells. New cells are copies placed
        // beside the prototype, which has to carry a PVEShopBuyItem because the cells are used
        // without a null test. With no prototype, the goods that fit the existing cells are still
        // shown.
        if (i >= _itemWidgetCache.size()) {
            if (prototype == nullptr) {
                break;
            }
            platform::GameObject* copy = platform::ui::Instantiate(*prototype, prototype->GetParent());
            _itemWidgetCache.push_back(copy->GetComponent<PVEShopBuyItem>());
        }
        PVEShopBuyItem* cell = _itemWidgetCache[i];
        cell->GetGameObject()->SetActive(true);
        cell->SetData(
            *_shopItems[i], [this](const cfg::PBItem& it, bool show, PVEShopBuyItem& ctrl) { OnItemSelect(it, show, ctrl); },
            [this] { OnBuyShopItemFinish(); });
    }
}

// Shared by the single goods cells and the pieces on suit cards, so _curBuyItem covers both lists.
// A press on the current cell changes nothing. Items of another type than make-up become the
// current cell but leave the model untouched.
void UI_PVEShopPanel::OnItemSelect(const cfg::PBItem& item, bool show, PVEShopBuyItem& ctrl) {
    if (_curBuyItem.Get() == &ctrl) {
        return;
    }
    if (PVEShopBuyItem* previous = _curBuyItem.Get()) {
        previous->OnUnSelect();
    }
    if (item.type() == cfg::EItemType_MakeUp) {
        if (meta::makeup::looks::MakeUpTool* model = _makeUpTool.Get()) {
            shell::ConfigManager* configs = Configs();
            const cfg::PBKxMakeupSetting* settings = configs != nullptr ? configs->Get<cfg::PBKxMakeupSetting>() : nullptr;
            const cfg::PBKxMakeupSettingData* row = settings != nullptr ? schema::config::MakeupSetting(*settings) : nullptr;
            if (row != nullptr) {
                // The default appearance goes on first, so the item is shown on a plain face and
                // not on top of the last thing tried. The span only views the table's array and
                // copies nothing.
                model->SetAvatar(std::span<const int32_t>(row->default_appearance().data(),
                                                          static_cast<size_t>(row->default_appearance_size())));
            }
            // An item without a look leaves the model in that default appearance.
            if (const cfg::PBKxMakeUpEvent* look = meta::makeup::looks::LooksServices::LookOfItem(item.id())) {
                if (show) {
                    model->MakeUp(*look, false);
                } else {
                    model->UnMakeUp(*look);
                }
            }
        }
    }
    _curBuyItem = &ctrl;
}

void UI_PVEShopPanel::OnShowSuitMakeUp(const cfg::PBItem& item, PVEShopSuitItem& ctrl) {
    meta::makeup::looks::MakeUpTool* model = _makeUpTool.Get();
    if (model != nullptr) {
        // DressInSuit only adds pieces, so the model is cleared here first; otherwise pieces of
        // the last suit could remain in places the new one does not cover.
        model->ClearAll();
    }
    // Pressing the same card again dresses the model afresh but leaves the card selected.
    if (PVEShopSuitItem* previous = _curSuitItem.Get(); previous != nullptr && previous != &ctrl) {
        previous->OnUnSelect();
    }
    _curSuitItem = &ctrl;
    DressInSuit(item.id());
}

// Puts on the suit's pieces in table order without clearing the model, which is left to the
// caller. Pieces that have no look are passed over.
void UI_PVEShopPanel::DressInSuit(int32_t suitId) {
    meta::makeup::looks::MakeUpTool* model = _makeUpTool.Get();
    shell::ConfigManager* configs = Configs();
    const cfg::PBKxMakeUpSuits* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? schema::config::FindSuit(*suits, suitId) : nullptr;
    if (suit == nullptr || model == nullptr) {
        return;
    }
    for (const int32_t piece : suit->items()) {
        if (const cfg::PBKxMakeUpEvent* look = meta::makeup::looks::LooksServices::LookOfItem(piece)) {
            model->MakeUp(*look, true);
        }
    }
}

// Dresses the model like OnShowSuitMakeUp, but leaves the selected suit card as it is.
void UI_PVEShopPanel::SetDefaultAvatar(int32_t suitId) {
    if (meta::makeup::looks::MakeUpTool* model = _makeUpTool.Get()) {
        model->ClearAll();
    }
    DressInSuit(suitId);
}

void UI_PVEShopPanel::SetPlayerAvatar() {
    meta::makeup::looks::MakeUpTool* model = _makeUpTool.Get();
    const player::PlayerData* player = ui::UIServices::Player();
    // Tested before clearing, so missing player data leaves the model as it was instead of bare.
    if (model == nullptr || player == nullptr || player->Data() == nullptr) {
        return;
    }
    model->ClearAll();
    for (const int32_t id : player->Data()->playerpvemakeupitems()) {
        if (const cfg::PBKxMakeUpEvent* look = meta::makeup::looks::LooksServices::LookOfItem(id)) {
            model->MakeUp(*look, false);
        }
    }
}

void UI_PVEShopPanel::UpdateCamera(const cfg::PBKxMakeUpEvent* config) {
    // A look without an event row leaves the camera where it is.
    if (config != nullptr) {
        m_camera.MoveTo(CameraParts(), config->closeupposition());
    }
}

void UI_PVEShopPanel::OnBuyShopItemFinish() {
    // A purchase refreshes the counter alone; the goods keep their order until a tab or sub tab is
    // selected again.
    ShowHolding();
}

} // namespace orvel::liveops::makeup_battle
