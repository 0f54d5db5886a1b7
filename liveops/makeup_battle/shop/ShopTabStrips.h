#pragma once
// The make-up shops' two tab strips, copied from their prototypes under the prototypes' parents: the catalog
// tabs (first, middle and last looks) and the sub tabs that share the bar's width. The weekly battle's shop
// and the contest's shop fill them from their own rows.
//
//   m_tabs = BuildCatalogTabs(*prototype, rows, [this](ActivityPveMakeUpTypeItem& t) { OnSelect(t); });
//   ShowSubTabStrip(prototype, _pool, std::move(subRows), kBarWidth, [this](auto& t) { OnSub(t); });
//
// Main thread only.

#include "liveops/makeup_battle/tiles/ActivityPveMakeUpTypeItem.h"
#include "liveops/makeup_battle/tiles/ActivityPveShopSubTypeItem.h"

#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::liveops::makeup_battle {

// One tab per row, in order; a copy without its tab component is skipped.
std::vector<ActivityPveMakeUpTypeItem*>
BuildCatalogTabs(platform::GameObject& prototype, const std::vector<const ::Orvel::Match3::Config::PveShopType*>& rows,
                 const ActivityPveMakeUpTypeItem::SelectCallBack& onSelect);

// Hides every pooled sub tab, then shows one per row in `subtypesort` order, each an equal share of
// `barWidth`; the pool grows by copies of the prototype as needed (without one, the strip stays hidden).
void ShowSubTabStrip(platform::GameObject* prototype, std::vector<ActivityPveShopSubTypeItem*>& pool,
                     std::vector<const ::Orvel::Match3::Config::PveShopSubType*> rows, float barWidth,
                     const ActivityPveShopSubTypeItem::SelectCallBack& onSelect);

} // namespace orvel::liveops::makeup_battle
