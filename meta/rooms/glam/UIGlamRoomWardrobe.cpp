/*
 * Fills and lays out the glam room's two browsing lists: suits, and items grouped by sub type
 * under a catalog tab. Choosing a catalog leads to ShowItemView, which takes a tab and a section
 * per sub type from pools, fills each through FillSection and stacks them with LayoutSections.
 * _subTypeViews and _itemProxies describe the sections now filled and are rebuilt each time, while
 * the pools keep their objects for reuse by position. OnItemScroll and OnSelectSubType tie the
 * scroll position to the highlighted tab in both directions, so they must measure sections alike.
 */
#include "meta/rooms/glam/UIGlamRoom.h"

#include "meta/rooms/glam/GlamRoomTab.h"
#include "meta/rooms/glam/GlamroomItemProxy.h"
#include "meta/rooms/glam/UIGlamRoomShared.h"
#include "meta/rooms/glam/UIGlamRoomSubTypeView.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "ui/framework/UIManager.h"

namespace orvel::meta::rooms::glam {

namespace {

using namespace glamroom;

// Phase name that sets the suit catalog apart: it gets no tab in BuildCatalogTabs and lights its
// own red dot in InitRedDot.
constexpr std::string_view kSuitPhase = "suit";

} // namespace

// ===== browsing =====

bool UIGlamRoom::ShowAll() const {
    // Without a toggle this is false, so the lists fall back to owned items.
    const platform::ui::Toggle* toggle = toggleShowAll.Get();
    return toggle != nullptr && toggle->IsOn();
}

// Builds the catalog tabs once; a later call returns early because m_catalogTabs is filled. The
// first tab made becomes the current one and is highlighted, but its items are not listed until
// ShowItemView runs.
void UIGlamRoom::BuildCatalogTabs() {
    shell::ConfigManager* configs = Configs();
    const auto* phases = configs != nullptr ? configs->Get<cfg::PBKxMakeUpPhases>() : nullptr;
    GameObject* prototype = Ref("TypeObj");
    if (phases == nullptr || prototype == nullptr || !m_catalogTabs.empty()) {
        return;
    }
    std::vector<const cfg::PBKxMakeUpPhase*> sorted;
    for (const auto& entry : phases->makeupphases()) {
        sorted.push_back(&entry.value());
    }
    // Sorts pointers, so the config rows are not copied; a stable sort keeps phases with equal
    // sort values in config order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->sort() < b->sort(); });
    const int count = static_cast<int>(sorted.size());
    for (int i = 0; i < count; ++i) {
        const cfg::PBKxMakeUpPhase& phase = *sorted[static_cast<size_t>(i)];
        if (phase.phase() == kSuitPhase) {
            continue;
        }
        GameObject* copy = platform::ui::Instantiate(*prototype, prototype->GetParent());
        copy->SetActive(true);
        auto* tab = copy->GetComponent<GlamRoomTab>();
        if (tab == nullptr) {
            continue;
        }
        // Both i and count include the suit phase, so the end styling relies on that phase sorting
        // last. With five phases and the suit at index 4, index 3 gets the last view. With two
        // phases, index 0 fits both tests and the first view wins.
        if (i == 0) {
            tab->SetFirstView();
        } else if (i == count - 2) {
            tab->SetLastView();
        } else {
            tab->SetNormalView();
        }
        tab->SetData(
            phase, [this](GlamRoomTab& selected) { OnSelectCatalog(selected); }, i);
        if (_curSelectType == nullptr) {
            _curSelectType = tab;
            tab->OnSelect(true);
        }
        m_catalogTabs.push_back(tab);
    }
}

void UIGlamRoom::InitRedDot() {
    // The make-up red dots are the unread items of the save: one mark per view toggle.
    const cfg::PBKxPlayer* save = Save();
    shell::ConfigManager* configs = Configs();
    const auto* phases = configs != nullptr ? configs->Get<cfg::PBKxMakeUpPhases>() : nullptr;
    bool suitDot = false;
    bool itemDot = false;
    if (save != nullptr && phases != nullptr) {
        // configs needs no check of its own here: phases can be non-null only if configs was. An
        // unread id without a config row is skipped, and a sub type listed by both kinds of phase
        // lights both dots.
        for (const int32_t id : save->makeupunread()) {
            const cfg::PBItem* item = configs->GetItem(id);
            if (item == nullptr) {
                continue;
            }
            for (const auto& entry : phases->makeupphases()) {
                const auto& subTypes = entry.value().subtype();
                if (std::find(subTypes.begin(), subTypes.end(), item->subtype()) != subTypes.end()) {
                    (entry.value().phase() == kSuitPhase ? suitDot : itemDot) = true;
                }
            }
        }
    }
    // Set even when the save or config is missing, so that the dots are then hidden rather than
    // left as they were.
    SetShown("suitRedDot", suitDot);
    SetShown("itemRedDot", itemDot);
}

// Reacts to switching on alone; the list is swapped by whichever toggle turns on.
void UIGlamRoom::OnToggleSuit(bool on) {
    if (on) {
        ShowSuitList();
    }
}

void UIGlamRoom::OnToggleItem(bool on) {
    if (on) {
        ShowItemView();
    }
}

// The old tab is deselected before the new one is selected, so clicking the current tab again
// leaves it highlighted and refills its list.
void UIGlamRoom::OnSelectCatalog(GlamRoomTab& tab) {
    if (_curSelectType != nullptr) {
        _curSelectType->OnSelect(false);
    }
    _curSelectType = &tab;
    tab.OnSelect(true);
    if (tab.IsSuitCatalog()) {
        ShowSuitList();
    } else {
        ShowItemView();
    }
}

// Swaps the item view for the suit list. Cached tiles are all hidden first, then reused from the
// front, so tiles beyond the new count stay hidden. Callbacks that do not depend on the row are
// set once when a tile is made; SetData rebinds the rest on each pass.
void UIGlamRoom::ShowSuitList() {
    SetShown("typeRoot", false);
    SetShown("subtypeRoot", false);
    SetShown("ShopItemScrollView", false);
    if (GameObject* subTypeTemplate = Ref("SubTypeObj")) {
        SetActive(subTypeTemplate->GetParent(), false);
    }
    SetShown("SuitItemScrollView", true);
    for (const auto& tile : _pveItemCache) {
        SetActive(ObjectOf(tile), false);
    }
    const auto suits = _pbItemConfig.find(kSuitSubType);
    // Gives rows something to refer to when there are no suits, without copying the config's
    // vector in the usual case.
    const std::vector<const cfg::PBItem*> empty;
    const std::vector<const cfg::PBItem*>& rows = suits != _pbItemConfig.end() ? suits->second : empty;
    SetShown("EmptyTip", rows.empty());
    player::PlayerData* player = Player();
    GlamRoomMakeUpItem* prototype = suitItem.Get();
    // Counts filled tiles and is also the next cache index. It skips suits that are filtered out:
    // if the first and third of three suits are owned, they take tiles 0 and 1.
    size_t shown = 0;
    for (const cfg::PBItem* row : rows) {
        const bool have = player != nullptr && player->IsSuitHave(row->id());
        if (!ShowAll() && !have) {
            continue;
        }
        GlamRoomMakeUpItem* tile = nullptr;
        if (_pveItemCache.size() > shown) {
            tile = _pveItemCache[shown].Get();
        } else if (prototype != nullptr) {
            GameObject* copy =
                platform::ui::Instantiate(*prototype->GetGameObject(), prototype->GetGameObject()->GetParent());
            tile = copy->GetComponent<GlamRoomMakeUpItem>();
            tile->onClickSuitDetail = [this](int32_t suitId) { OnClickSuitDetail(suitId); };
            tile->accessAction = [this](const cfg::PBItem& row) { OnClickAccess(row); };
            _pveItemCache.emplace_back(tile);
        }
        if (tile == nullptr) {
            continue;
        }
        tile->SetData(
            *row, [this](GlamRoomMakeUpItem& suit, bool on) { OnSelectSuit(suit, on); }, false);
        tile->GetGameObject()->SetActive(true);
        ++shown;
    }
    // This has the final say on the empty tip: presets count as content, so it appears only when
    // neither a suit nor a preset is there.
    if (shown > 0) {
        SetShown("EmptyTip", false);
    } else {
        SetShown("EmptyTip", _presetDictionary.empty());
    }
}

// Rebuilds the item list for the current catalog. Pooled tabs and sections are hidden first, so
// those past the new sub type count stay out of sight, and SubTypeTabs can tell live tabs by their
// active state.
void UIGlamRoom::ShowItemView() {
    SetShown("typeRoot", true);
    SetShown("subtypeRoot", true);
    SetShown("ShopItemScrollView", true);
    GameObject* tabPrototype = Ref("SubTypeObj");
    if (tabPrototype != nullptr) {
        SetActive(tabPrototype->GetParent(), true);
    }
    SetShown("SuitItemScrollView", false);
    for (const auto& tab : _selectSubTypePool) {
        SetActive(ObjectOf(tab), false);
    }
    for (const auto& view : _subTypeViewsPool) {
        SetActive(ObjectOf(view), false);
    }
    // These hold plain pointers to the previous catalog's sections and slots, so they are emptied
    // before the pools are refilled; FillSection adds the new ones.
    _subTypeViews.clear();
    _itemProxies.clear();
    _focusSubType = 0;
    if (_curSelectType == nullptr) {
        return;
    }
    const auto& subTypes = _curSelectType->MakeUpType.subtype();
    const int count = subTypes.size();
    GameObject* content = ObjectOf(_scrollTransform);
    UIGlamRoomSubTypeView* viewPrototype = _subTypeViewPrefab.Get();
    for (int i = 0; i < count; ++i) {
        GlamRoomTab* tab = nullptr;
        if (static_cast<int>(_selectSubTypePool.size()) > i) {
            tab = _selectSubTypePool[static_cast<size_t>(i)].Get();
        } else if (tabPrototype != nullptr) {
            GameObject* copy = platform::ui::Instantiate(*tabPrototype, tabPrototype->GetParent());
            tab = copy->GetComponent<GlamRoomTab>();
            _selectSubTypePool.emplace_back(tab);
        }
        if (tab == nullptr) {
            continue;
        }
        tab->GetGameObject()->SetActive(true);
        tab->SetDataInGlamroom(
            subTypes[i], [this](GlamRoomTab& selected) { OnSelectSubType(selected); }, i);
        // The tabs split a fixed column height evenly, so with four sub types each takes a
        // quarter.
        tab->SetHeight(kSubTypeTabsHeight / static_cast<float>(count));
        UIGlamRoomSubTypeView* view = nullptr;
        if (static_cast<int>(_subTypeViewsPool.size()) > i) {
            view = _subTypeViewsPool[static_cast<size_t>(i)].Get();
        } else if (viewPrototype != nullptr) {
            GameObject* copy = platform::ui::Instantiate(*viewPrototype->GetGameObject(), Ref("subtypeRoot"));
            view = copy->GetComponent<UIGlamRoomSubTypeView>();
            _subTypeViewsPool.emplace_back(view);
        }
        if (view == nullptr) {
            continue;
        }
        if (content != nullptr) {
            view->GetGameObject()->SetParent(content);
        }
        view->GetGameObject()->SetActive(true);
        FillSection(*view, subTypes[i], *tab);
    }
    // Sections are placed once all are filled, since each position depends on the heights above
    // it. The scroll then returns to the top, as the old offset belonged to another list.
    LayoutSections();
    if (platform::ui::RectTransform* rect = _scrollTransform.Get()) {
        rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, 0.0f});
    }
}

// Stacks the active sections downwards and sizes the content to fit. It walks the pool rather than
// _subTypeViews because an empty section is missing from the latter yet still shows its title.
// With heights 300 and 500 and a spacing of 20, the sections sit at 0 and -320 and the content is
// 820 high.
void UIGlamRoom::LayoutSections() {
    platform::ui::RectTransform* content = _scrollTransform.Get();
    if (content == nullptr) {
        return;
    }
    float y = 0.0f;
    bool first = true;
    for (const auto& pooled : _subTypeViewsPool) {
        UIGlamRoomSubTypeView* view = pooled.Get();
        if (view == nullptr || !view->GetGameObject()->IsActiveSelf()) {
            continue;
        }
        if (!first) {
            y += _subViewSpacing;
        }
        first = false;
        if (auto* rect = platform::ui::RectTransform::Of(view->GetGameObject())) {
            // Anchored to the content's top edge and stretched across it: a zero width delta means
            // full width, while the height the section gave itself is kept.
            rect->SetAnchors({0, 1}, {1, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetSizeDelta({0, rect->GetSizeDelta().y});
            rect->SetAnchoredPosition({0, -y});
        }
        y += view->GetSize().y;
    }
    content->SetSizeDelta({content->GetSizeDelta().x, y});
}

// Binds one section to its sub type. An empty one returns early and so stays out of _subTypeViews,
// which scrolling and refiltering go through.
void UIGlamRoom::FillSection(UIGlamRoomSubTypeView& view, int32_t subType, GlamRoomTab& tab) {
    view.SetTitle(subType);
    const auto rows = _pbItemConfig.find(subType);
    const bool empty = rows == _pbItemConfig.end() || rows->second.empty();
    SetShown("EmptyTip", empty);
    GameObject* prototypeObject = Ref("makeUpItem");
    GlamRoomMakeUpItem* prototype =
        prototypeObject != nullptr ? prototypeObject->GetComponent<GlamRoomMakeUpItem>() : nullptr;
    if (empty) {
        // The title alone: a pooled section drops the slots of what it showed before.
        view.GenerateView({}, prototype);
        return;
    }
    view.GetGameObject()->SetActive(true);
    // The section keeps the look as a plain pointer, so m_look must outlive its use of it. Binding
    // comes before GenerateView so that tiles are made with their callbacks in place.
    view.InitViewBinding(
        m_look.get(), [this](GlamRoomMakeUpItem& tile, bool on) { OnItemSelect(tile, on); },
        [this](const cfg::PBItem& item) { OnClickAccess(item); });
    view.GenerateView(rows->second, prototype);
    // The slots exist as soon as GenerateView returns, even though their tiles come later, so they
    // can be registered by item id at once. Users of the map must expect a proxy whose tile is not
    // made yet.
    for (GlamroomItemProxy* proxy : view.activeProxy()) {
        _itemProxies[proxy->itemData.id()] = proxy;
    }
    view.tabView = &tab;
    view.Display(ShowAll());
    _subTypeViews.push_back(&view);
}

// The argument is not needed, because the refreshed lists read the toggle through ShowAll.
void UIGlamRoom::OnDisplayAllToggle(bool on) {
    (void)on;
    const platform::ui::Toggle* items = itemToggle.Get();
    const platform::ui::Toggle* suits = suitToggle.Get();
    if (items != nullptr && items->IsOn()) {
        RefreshAllDisplay();
    } else if (suits != nullptr && suits->IsOn()) {
        ShowSuitList();
    }
}

void UIGlamRoom::RefreshAllDisplay() {
    for (UIGlamRoomSubTypeView* view : _subTypeViews) {
        view->Display(ShowAll());
    }
    // Filtering changes how many slots a section shows and so its height, which makes the old
    // positions stale.
    LayoutSections();
}

// Highlights the tab of the section at the top of the viewport. Positions outside 0 to 1, as when
// the list is dragged past its end, are ignored.
void UIGlamRoom::OnItemScroll(float verticalPosition) {
    if (verticalPosition < 0.0f || verticalPosition > 1.0f || _subTypeViews.empty()) {
        return;
    }
    const platform::ui::RectTransform* content = _scrollTransform.Get();
    const float y = content != nullptr ? content->GetAnchoredPosition().y : 0.0f;
    float sum = 0.0f;
    int count = 0;
    for (UIGlamRoomSubTypeView* view : _subTypeViews) {
        const float height = view->GetSize().y + _subViewSpacing;
        // Walks down until the section containing the offset is found. With heights 300 and 500
        // and a spacing of 20, an offset of 310 stops at index 0 and 330 at index 1.
        if (y - sum < height) {
            break;
        }
        ++count;
        sum += height;
    }
    for (UIGlamRoomSubTypeView* view : _subTypeViews) {
        if (view->tabView != nullptr) {
            view->tabView->OnSelect(false);
        }
    }
    // count equals the number of sections when the offset lies beyond the last one, so it is
    // clamped; the empty check above keeps the upper bound from going below zero.
    const int index = std::clamp(count, 0, static_cast<int>(_subTypeViews.size()) - 1);
    if (GlamRoomTab* tab = _subTypeViews[static_cast<size_t>(index)]->tabView) {
        tab->OnSelect(true);
    }
    _focusSubType = index;
}

// Scrolls to the section that belongs to the tab. A tab without a filled section, or one already
// in focus, changes nothing.
void UIGlamRoom::OnSelectSubType(GlamRoomTab& tab) {
    float sum = 0.0f;
    int index = -1;
    for (size_t i = 0; i < _subTypeViews.size(); ++i) {
        if (_subTypeViews[i]->tabView == &tab) {
            index = static_cast<int>(i);
            break;
        }
        // The extra half unit lands just past the boundary, so rounding cannot make OnItemScroll
        // pick the section before. With a first height of 300 and a spacing of 20 the target is
        // 320.5, which OnItemScroll reads as index 1.
        sum += _subTypeViews[i]->GetSize().y + _subViewSpacing + 0.5f;
    }
    if (index < 0 || index == _focusSubType) {
        return;
    }
    for (UIGlamRoomSubTypeView* view : _subTypeViews) {
        if (view->tabView != nullptr) {
            view->tabView->OnSelect(false);
        }
    }
    tab.OnSelect(true);
    _focusSubType = index;
    platform::ui::RectTransform* content = _scrollTransform.Get();
    // Content that fits in the viewport has nowhere to scroll, so just the highlight moves.
    if (content != nullptr && content->GetRect().height > _scrollViewSize.y) {
        content->SetAnchoredPosition({content->GetAnchoredPosition().x, sum});
    }
}

void UIGlamRoom::OnClickSuitDetail(int32_t suitId) {
    const cfg::PBKxMakeUpSuit* suit = SuitRow(suitId);
    if (suit == nullptr) {
        return;
    }
    // The suit detail panel is its own panel: it opens over the glam room by its name with the suit row.
    StartRoutine(ShowSuitDetail(*suit));
}

// The suit is taken by value because the routine suspends before using it; a reference could
// outlive what it points to.
platform::Routine UIGlamRoom::ShowSuitDetail(cfg::PBKxMakeUpSuit suit) {
    co_await WaitForBlur();
    // Over the glam room (a push would close it and drop the look being edited).
    const ui::PanelNames* names = ui::PanelNameTable::Find("UISuitDetailPanel");
    if (Manager() == nullptr || names == nullptr || names->Name.empty()) {
        log::Warning("[UIGlamRoom] UISuitDetailPanel cannot be opened");
        co_return;
    }
    // The panel receives the suit's id, not the row.
    Manager()->Open(names->Name, static_cast<int32_t>(suit.id()));
}

// The pool may hold more tabs than the catalog uses, so inactive ones are left out. The test is
// each tab's own state: tabs still count while ShowSuitList has their parent hidden.
std::vector<GlamRoomTab*> UIGlamRoom::SubTypeTabs() const {
    std::vector<GlamRoomTab*> tabs;
    for (const auto& tab : _selectSubTypePool) {
        if (GlamRoomTab* live = tab.Get(); live != nullptr && live->GetGameObject()->IsActiveSelf()) {
            tabs.push_back(live);
        }
    }
    return tabs;
}

// Finds items of the catalog shown last; others give null. A returned proxy may still have no
// tile.
GlamroomItemProxy* UIGlamRoom::ProxyOf(int32_t itemId) const {
    const auto it = _itemProxies.find(itemId);
    return it != _itemProxies.end() ? it->second : nullptr;
}

// Suit tiles in use, in list order; cached tiles hidden by the last ShowSuitList are left out.
std::vector<GlamRoomMakeUpItem*> UIGlamRoom::SuitTiles() const {
    std::vector<GlamRoomMakeUpItem*> tiles;
    for (const auto& tile : _pveItemCache) {
        if (GlamRoomMakeUpItem* live = tile.Get(); live != nullptr && live->GetGameObject()->IsActiveSelf()) {
            tiles.push_back(live);
        }
    }
    return tiles;
}

} // namespace orvel::meta::rooms::glam
