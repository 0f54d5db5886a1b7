/*
 * Builds the two tab strips by copying a prototype tab under the prototype's parent.
 * BuildCatalogTabs makes new copies on each call and returns them, while ShowSubTabStrip keeps its
 * copies in the caller's pool and reuses them. In both, a tab receives its config row, the select
 * callback and its position among the rows.
 */
#include "liveops/makeup_battle/shop/ShopTabStrips.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/Instantiate.h"

#include "PBKxPve.pb.h"

#include <algorithm>

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

std::vector<ActivityPveMakeUpTypeItem*> BuildCatalogTabs(platform::GameObject& prototype,
                                                         const std::vector<const cfg::PveShopType*>& rows,
                                                         const ActivityPveMakeUpTypeItem::SelectCallBack& onSelect) {
    std::vector<ActivityPveMakeUpTypeItem*> tabs;
    for (size_t i = 0; i < rows.size(); ++i) {
        platform::GameObject* copy = platform::ui::Instantiate(prototype, prototype.GetParent());
        copy->SetActive(true);
        auto* tab = copy->GetComponent<ActivityPveMakeUpTypeItem>();
        if (tab == nullptr) {
            continue;
        }
        tabs.push_back(tab);
        // Tested before the last position, so a single tab gets the first look.
        if (i == 0) {
            tab->SetFirstView();
        } else if (i + 1 == rows.size()) {
            tab->SetLastView();
        } else {
            tab->SetNormalView();
        }
        tab->SetData(*rows[i], onSelect, static_cast<int>(i));
    }
    return tabs;
}

void ShowSubTabStrip(platform::GameObject* prototype, std::vector<ActivityPveShopSubTypeItem*>& pool,
                     std::vector<const cfg::PveShopSubType*> rows, float barWidth,
                     const ActivityPveShopSubTypeItem::SelectCallBack& onSelect) {
    for (ActivityPveShopSubTypeItem* pooled : pool) {
        pooled->GetGameObject()->SetActive(false);
    }
    if (rows.empty() || prototype == nullptr) {
        return;
    }
    // Rows with equal sort values keep the caller's order. The vector is a copy, so the caller's
    // own list is not reordered.
    std::ranges::stable_sort(rows, {}, [](const cfg::PveShopSubType* row) { return row->subtypesort(); });
    // The empty case has returned above, so this never divides by zero; a bar of 900 with three
    // rows gives 300 each.
    const float width = barWidth / static_cast<float>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The pool grows one by one, so the new copy lands exactly at index i.
        if (i >= pool.size()) {
            platform::GameObject* copy = platform::ui::Instantiate(*prototype, prototype->GetParent());
            pool.push_back(copy->GetComponent<ActivityPveShopSubTypeItem>());
        }
        ActivityPveShopSubTypeItem* subTab = pool[i];
        subTab->GetGameObject()->SetActive(true);
        subTab->SetWidth(width);
        subTab->SetData(*rows[i], onSelect, static_cast<int>(i));
    }
}

} // namespace orvel::liveops::makeup_battle
