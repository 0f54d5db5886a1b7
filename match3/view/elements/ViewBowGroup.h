#pragma once
// A group of bows that draws one continuous border: it spawns its member views with itself as their
// nine-grid container and tells every member to redraw after the set-up and after each member goes.
//
//   auto group = spawner.SpawnChipGroup(EChipType_Bow, groupId, infos);   // members drawn
//   group->OnDestroy(key);                                               // the others redraw

#include "match3/view/elements/View9GridConfig.h"
#include "match3/view/views/ViewChipGroup.h"

namespace orvel::match3::view {

class ViewBowGroup : public ViewChipGroup, public IView9GridContainer {
public:
    using ViewChipGroup::ViewChipGroup;

    void OnInit(const std::vector<ChipInfo>& chipInfos) override;
    bool OnDestroy(int32_t key) override;
    bool OnCollect(int32_t, int32_t, int32_t, const FlyGoalParam&, IFlyGoalAction*) override { return false; }

    // Every member's configuration redraws.
    void FireChanged();

    // --- IView9GridContainer: the group notifies its own members ---
    void AddListener(uint32_t, IView9GridListener*) override {}
    void RemoveListener(uint32_t, IView9GridListener*) override {}
    // Bows never ask for chip infos: logs and answers false.
    bool TryGetChipInfo(uint32_t chipId, int2 pos, ChipInfo& chipInfo) const override;
    // Whether a member view stands at pos (the chip id is not compared).
    bool HasChip(uint32_t chipId, int2 pos) const override;
};

} // namespace orvel::match3::view
