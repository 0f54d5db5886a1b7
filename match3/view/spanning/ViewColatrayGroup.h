#pragma once
// A tray of colas shown by one view (ViewColatrayConfig) standing on the group's first cell. Hits on a
// cola take that cola out; the tray itself goes when the engine removes its first chip. The group answers
// goal collections with false: the goal counts them its own way.
//
//   auto group = spawner.SpawnChipGroup(EChipType_Continuity, groupId, infos);   // tray built
//   group->OnAction(key, EChipActionType::MinusGrade, param);                   // one cola out
//   group->OnDestroy(firstKey);                                                  // the tray bursts

#include "match3/view/views/ViewChipGroup.h"

namespace orvel::match3::view {

class ViewColatrayConfig;

class ViewColatrayGroup : public ViewChipGroup {
public:
    using ViewChipGroup::ViewChipGroup;

    void OnInit(const std::vector<ChipInfo>& chipInfos) override;
    // True (after the tray's destroy sound and burst) only for the tray view's own key while it lives.
    bool OnDestroy(int32_t key) override;
    bool OnCollect(int32_t, int32_t, int32_t, const FlyGoalParam&, IFlyGoalAction*) override { return false; }
    // Click: the click sound and every cola's click; MinusGrade: the grade-1 destroy sound and that cola
    // out. Other kinds do nothing.
    void OnAction(int32_t key, EChipActionType chipActionType, IActionParam* chipActionParam) override;

    // The tray view's configuration while the view lives and is a tray, else null.
    ViewColatrayConfig* GetColatrayConfig() const;

    uint32_t ChipId = 0;

private:
    ViewChipHandle m_View;
};

} // namespace orvel::match3::view
