/*
 * Shows one section of items: a title above a grid of tiles. GenerateView binds the rows to pooled
 * slots and sizes the section at once, then a routine fills one tile per frame to spread the cost
 * of a long list. Display filters the same slots by what the player holds and lays them out again.
 * InitViewBinding has to come before GenerateView, because the routine hands the bound callbacks
 * to the tiles.
 */
#include "meta/rooms/glam/UIGlamRoomSubTypeView.h"

#include "meta/rooms/glam/GlamRoomLook.h"
#include "meta/rooms/glam/GlamroomItemProxy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::meta::rooms::glam {

void UIGlamRoomSubTypeView::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGlamRoomSubTypeView>(std::string(kClassName))
        .Field("title", &UIGlamRoomSubTypeView::title)
        .Field("viewRoot", &UIGlamRoomSubTypeView::viewRoot)
        .Field("cellSize", &UIGlamRoomSubTypeView::cellSize)
        .Field("spacing", &UIGlamRoomSubTypeView::spacing)
        .Field("columns", &UIGlamRoomSubTypeView::columns)
        .Field("titleHeight", &UIGlamRoomSubTypeView::titleHeight);
}

void UIGlamRoomSubTypeView::InitViewBinding(const GlamRoomLook* look, GlamRoomMakeUpItem::ClickCallback onItemClick,
                                            std::function<void(const cfg::PBItem& item)> onAccess) {
    m_look = look;
    _itemClickCallBack = std::move(onItemClick);
    m_onAccess = std::move(onAccess);
}

// Keeps the previous text when the widget, the table or the row for the sub type is absent.
void UIGlamRoomSubTypeView::SetTitle(int32_t subType) {
    platform::ui::Text* text = title.Get();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSubTypes>() : nullptr;
    if (text == nullptr || table == nullptr) {
        return;
    }
    const auto row = table->subtype().find(subType);
    if (row != table->subtype().end()) {
        text->SetLocalizedString(platform::l10n::LocalizedString("Match3", row->second.name()));
    }
}

void UIGlamRoomSubTypeView::GenerateView(const std::vector<const cfg::PBItem*>& rows, GlamRoomMakeUpItem* prototype) {
    // A running fill walks m_activeProxy by index. Left alive, it would carry on through the list
    // rebuilt below, alongside the new routine.
    StopRoutine(_displayCoroutine);
    platform::GameObject* root = viewRoot.Get() != nullptr ? viewRoot.Get() : GetGameObject();
    // The pool grows but is not cut back here: with 3 slots, 5 rows create 2 more, and a later
    // call with 2 rows switches the other 3 off for reuse.
    while (_proxyPool.size() < rows.size()) {
        platform::GameObject* slot = GetGameObject()->GetScene().CreateObject("proxy", root);
        slot->AddComponent<platform::ui::RectTransform>();
        auto* proxy = slot->AddComponent<GlamroomItemProxy>();
        proxy->CreatePrototype(prototype);
        _proxyPool.emplace_back(proxy);
    }
    m_activeProxy.clear();
    for (size_t i = 0; i < _proxyPool.size(); ++i) {
        GlamroomItemProxy* proxy = _proxyPool[i].Get();
        if (proxy == nullptr) {
            continue;
        }
        const bool used = i < rows.size();
        proxy->GetGameObject()->SetActive(used);
        proxy->GetGameObject()->SetName(used ? fmt::format("proxy_{}", rows[i]->id()) : std::string("proxy"));
        if (used) {
            proxy->SetItemData(*rows[i]);
            m_activeProxy.push_back(proxy);
        }
    }
    // Placement needs the active flags and the cell size, not the tile contents, so the section
    // has its full height before the fill ends.
    Layout();
    _displayCoroutine = StartRoutine(Fill(prototype));
}

platform::Routine UIGlamRoomSubTypeView::Fill(GlamRoomMakeUpItem* prototype) {
    (void)prototype;
    for (size_t i = 0; i < m_activeProxy.size(); ++i) {
        GlamroomItemProxy* proxy = m_activeProxy[i];
        const cfg::PBItem row = proxy->itemData;
        // The highlight comes from IsWorn and the equip mark from IsSaved, despite the local name
        // worn. Both are read when the routine reaches the tile, not when GenerateView is called.
        const bool highlight = m_look != nullptr && m_look->IsWorn(row.id());
        const bool worn = m_look != nullptr && m_look->IsSaved(row.id());
        if (GlamRoomMakeUpItem* tile = proxy->GetProxy()) {
            tile->accessAction = m_onAccess;
            tile->SetData(row, _itemClickCallBack, highlight);
            tile->SetEquip(worn);
        }
        proxy->FadeOut();
        co_await platform::NextFrame{};
    }
}

bool UIGlamRoomSubTypeView::IsFilling() const {
    return _displayCoroutine.IsRunning();
}

// GenerateView switches every used slot on, so the filter must be applied again after each
// rebuild. With all false, 2 held of 6 leaves 2 tiles; without a player nothing counts as held and
// all 6 show.
void UIGlamRoomSubTypeView::Display(bool all) {
    const player::PlayerData* player = ui::UIServices::Player();
    const auto owned = [player](const GlamroomItemProxy* proxy) {
        return player != nullptr && player->GetProp(proxy->itemData.id()) > 0;
    };
    // A section without a held item shows its whole catalog (each tile with its where-to-get button) rather
    // than an empty frame under its title.
    const bool noneHeld = std::none_of(m_activeProxy.begin(), m_activeProxy.end(), owned);
    for (GlamroomItemProxy* proxy : m_activeProxy) {
        proxy->GetGameObject()->SetActive(all || noneHeld || owned(proxy));
    }
    Layout();
}

void UIGlamRoomSubTypeView::Layout() {
    const int perRow = std::max(columns, 1);
    int shown = 0;
    // Hidden slots take no cell, so the grid closes up. With 4 columns the sixth shown slot has
    // index 5 and lands in row 1, column 1; y is negative because anchor and pivot sit at the top
    // left.
    for (GlamroomItemProxy* proxy : m_activeProxy) {
        if (!proxy->GetGameObject()->IsActiveSelf()) {
            continue;
        }
        if (auto* rect = platform::ui::RectTransform::Of(proxy->GetGameObject())) {
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0, 1});
            rect->SetSizeDelta(cellSize);
            const int row = shown / perRow;
            const int column = shown % perRow;
            rect->SetAnchoredPosition({static_cast<float>(column) * (cellSize.x + spacing.x),
                                       -static_cast<float>(row) * (cellSize.y + spacing.y)});
        }
        ++shown;
    }
    // Rounds up: 9 shown at 4 per row give (9 + 3) / 4 = 3 rows, hence three cell heights and two
    // gaps. With none shown, just the title height remains.
    const int rows = (shown + perRow - 1) / perRow;
    const float gridHeight =
        rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0;
    if (auto* rect = platform::ui::RectTransform::Of(GetGameObject())) {
        rect->SetSizeDelta({rect->GetSizeDelta().x, titleHeight + gridHeight});
    }
}

platform::ui::Vector2 UIGlamRoomSubTypeView::GetSize() const {
    const auto* rect = platform::ui::RectTransform::Of(GetGameObject());
    return rect != nullptr ? rect->GetRect().Size() : platform::ui::Vector2{};
}

} // namespace orvel::meta::rooms::glam
