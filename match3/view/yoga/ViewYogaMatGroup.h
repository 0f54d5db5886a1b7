#pragma once
// A yoga mat or metal tube: one chip view for the whole row of member chips, registered under the first
// member's key only. Each member destroyed or collected rolls the mat up by one cell; with the last one the
// group lets its view go.

#include "match3/view/views/ViewChipGroup.h"

namespace orvel::match3::view {

class ViewYogaMatConfig;

class ViewYogaMatGroup : public ViewChipGroup {
public:
    using ViewChipGroup::ViewChipGroup;

    void OnInit(const std::vector<ChipInfo>& chipInfos) override;
    bool OnDestroy(int32_t key) override;
    // Always false: the collected member's goal flight runs as for any chip.
    bool OnCollect(int32_t key, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                   IFlyGoalAction* flyAction) override;

    // Right for fewer than 2 members, else the way from the first member to the second.
    static EDirection GetDirection(const std::vector<ChipInfo>& chipInfos);
    float GetMoveTime() const;
    int32_t Length() const { return m_Length; }

private:
    bool RollUp();
    ViewYogaMatConfig* Mat() const;

    ViewChipHandle m_View;
    int32_t m_Length = 0;
    EDirection m_Direction = EDirection::Right;
};

} // namespace orvel::match3::view
