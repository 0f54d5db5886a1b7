/*
 * Sorts hits on a bow by source and grade. Ordinary hits go to the base chip, the undoing hit
 * starts the group's burst, and that burst returns later as a Self hit which breaks the bow.
 */
#include "match3/engine/chips/groups/ChipBow.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/groups/ChipBowGroup.h"

namespace orvel::match3 {

void ChipBow::OnRecycle() {
    Chip::OnRecycle();
    // A pooled bow still locked would ignore hits in its next life.
    IsLock = false;
}

ChipBowGroup* ChipBow::GetBowGroup() const {
    ChipGroupBase* group = GetChessboard().GetChipGroup(*this);
    // The board makes a bow group for every grouped bow.
    return group != nullptr && group->ChipType() == config::EChipType_Bow ? static_cast<ChipBowGroup*>(group) : nullptr;
}

bool ChipBow::IsVaildFlyKiteTarget() const {
    if (Grade == kUnbreakableGrade || IsDestroyed()) {
        return false;
    }
    const ChipBowGroup* group = GetBowGroup();
    if (group != nullptr && group->IsFire()) {
        return false;
    }
    return Chip::IsVaildFlyKiteTarget();
}

bool ChipBow::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (Grade == kUnbreakableGrade || IsLock) {
        return false;
    }
    // The group's delayed hit. Zeroing the grade first lets one base hit break a bow that still
    // had, say, grade 2 left.
    if (destroyParam.Source == EDestroySource::Self) {
        if (Grade >= 0) {
            Grade = 0;
            Chip::Destroy(destroyParam, directions, forceDestroy);
        }
        return true;
    }
    if (Grade == 0 || forceDestroy) {
        if (ChipBowGroup* group = GetBowGroup()) {
            group->DestroyAll(Owner != nullptr ? Owner->Pos() : int2{});
            GetChessboard().SetAllKiteDataDirty();
            // False because this bow is not broken yet: its own Self hit comes from the group, at
            // distance 0.
            return false;
        }
        // A bow outside any row bursts alone; left waiting it could never be undone.
        Grade = 0;
        Chip::Destroy(destroyParam, directions, false);
        return true;
    }
    Chip::Destroy(destroyParam, directions, false);
    return false;
}

} // namespace orvel::match3
