#pragma once
// Everything that stands in a cell is a chip: colour pieces, specials, blockers, ground layers, collectors,
// the parts of multi-cell objects. A chip is a pooled, reference-counted object of class Chip or a subclass
// (the factory picks the class by chip type); cells hold it through ChipHandle values. The cell decides
// when a chip is hit and takes it off the board; the chip decides what a hit does to it.
//
// Grades: a chip survives `Grade` more hits and is destroyed once its grade drops below 0.
// Ownership: the one reference the factory hands out stays with the chip while it is on the board and is
// released when the chip is destroyed or removed; cells take no reference.

#include "match3/engine/board/chessboard/DestroyParam.h"
#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/runtime/Handle.h"
#include "match3/engine/core/util/Math.h"

#include <cstdint>

namespace orvel::match3 {

class Cell;
class Chessboard;
class Context;
class Match3Config;
class Random;
class TickSchedule;

class Chip : public RecycleItem {
public:
    Chip() = default;

    // --- chip definition ---

    const PBChip& Data() const { return *m_Data; }
    // Identity and abilities are copied from the definition by OnInit: the board's scans read them per cell.
    uint32_t ChipId() const { return m_ChipId; }
    EChipType ChipType() const { return m_ChipType; }
    EColor Color() const { return m_Color; }
    // The mutex group that keeps two chips of one layer out of one cell.
    int32_t GroupIndex() const { return m_Data->group_index(); }
    // The chip type when it is a special (2..6), else None.
    EBonusType BonusType() const;
    // The definition's goal_chip_id, or its chip_id when that is 0.
    uint32_t GoalChipId() const;
    uint32_t Width() const { return m_Width; }
    uint32_t Height() const { return m_Height; }
    bool IsMultiGrid() const { return m_Width > 1 || m_Height > 1; }
    int32_t FlyKitePriority() const { return m_FlyKitePriority; }
    int32_t DestroyPriority() const { return m_DestroyPriority; }
    int32_t ChipLayerPriority() const { return m_ChipLayerPriority; }
    bool CouldRainbowDestroyOnce() const { return m_Data->rainbow_destroy_once(); }
    bool IsDestroyed() const { return Grade < 0; }
    // The chip's group record (the level's own message, which outlives the level's messages), or null
    // outside groups.
    const PBGroupInfo* Group() const { return m_Group; }

    // --- behaviour flags of the property table (false without a property record) ---

    bool CouldMatchable() const { return HasAbility(EAbility::CouldMatchable); }
    bool CouldDestroyByCascade() const { return HasAbility(EAbility::CouldDestroyByCascade); }
    bool CouldFalling() const { return HasAbility(EAbility::CouldFalling); }
    bool CouldSwapable() const { return HasAbility(EAbility::CouldSwapable); }
    bool CouldReshuffle() const { return HasAbility(EAbility::CouldReshuffle); }
    bool CouldPropReshuffle() const { return HasAbility(EAbility::CouldPropReshuffle); }
    bool BlockDestroyable() const { return HasAbility(EAbility::BlockDestroyable); }
    bool BlockFalling() const { return HasAbility(EAbility::BlockFalling); }
    bool BlockSwapable() const { return HasAbility(EAbility::BlockSwapable); }
    bool BlockMatchable() const { return HasAbility(EAbility::BlockMatchable); }
    bool BlockReshuffle() const { return HasAbility(EAbility::BlockReshuffle); }

    // --- the level ---

    Context& GetContext() const { return *m_Context; }
    const Match3Config& Config() const;
    TickSchedule& GetTickSchedule() const;
    Chessboard& GetChessboard() const;
    Random& GetRandom() const;

    // --- virtual operations (overridden by the chip kinds) ---

    // Clears the per-life state and releases the footprint list, then recycles the item.
    void OnRecycle() override;
    // Called by a cell when it adds the chip to its list, or takes it off.
    virtual void AddOwnerCell(Cell& owner);
    virtual bool RemoveOwnerCell(Cell& owner);
    // A key below 1 takes the next chip key of the level. `group` must live as long as the level (it is the
    // level data's record).
    virtual void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                        const PBGroupInfo* group, int32_t chipKey);
    // The chip as one layer of the resume record.
    virtual void FillRecoverData(PBCellLayer& layer, PBLevelRecoverDef& recover) const;
    // Hits still needed.
    virtual int32_t GetNeedDestroyTimes() const { return Grade + 1; }
    // Whether one more kite may choose this chip.
    virtual bool IsVaildFlyKiteTarget() const;
    // The grade step; a forced hit first walks the chip down to grade 0, counting every step.
    virtual void MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy);
    // Counts the step for a goal that counts grades.
    virtual void CollectMinusGrade(DestroyParam& destroyParam, int32_t prevGrade);
    // One hit; true when the chip is gone and must leave its cells. Called only through the cell's destroy
    // path, which has applied its own gates first.
    virtual bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy);
    // After the chip left every cell it covered; Owner still names the cell it stood in.
    virtual void OnDestroyed(DestroyParam& destroyParam) {}
    // Whether a hit from these sides can reach the chip at all (chips that take hits from some sides only).
    virtual bool IsCouldDestroyable(int32_t directions) const { return true; }

    // A new grade from outside a hit (growth, toggles).
    void UpdateGrade(int32_t grade);
    // Whether the chip is a kite target, or destroyed in one go, may have changed (a hit, a new grade, a
    // kite's lock): the cells it covers re-check their chips on their next kite re-check.
    void SetFlyKiteChipsChanged() const;

    // --- state ---

    int32_t Key = 0;
    int32_t Grade = 0;
    uint32_t PatternId = 0;
    // Cascade hits of this destroy event pass the chip by.
    int32_t CascadeIgnoreDestroyKey = 0;
    // Kites that chose this chip and have not landed yet.
    int32_t FlyKiteLockCount = 0;
    // The cell the chip stands in; for a multi-cell chip its anchor, the lowest-left cell of its footprint.
    Cell* Owner = nullptr;
    // Every cell a multi-cell chip covers; unset for 1-by-1 chips.
    Handle<RecycleList<Cell*>> GridOwners;

    // visit(cell) for every cell the chip covers: its footprint, or its one cell.
    template <class Visit> void ForEachOwnerCell(Visit visit) const {
        if (GridOwners.IsVaild()) {
            for (Cell* cell : GridOwners.Item->List) {
                visit(*cell);
            }
        } else if (Owner != nullptr) {
            visit(*Owner);
        }
    }
    bool CouldDestroyable = false;
    bool CouldDestroyByMatch = false;
    // A multi-cell chip takes at most one side hit per destroy event.
    bool CouldDestroyOnce = false;
    // Frame before which a hit that is not forced is ignored; 0 for none.
    int32_t DestroyProtectFrame = 0;

protected:
    // The property table's flags, one bit each (none without a property record).
    enum class EAbility : uint16_t {
        CouldMatchable = 1 << 0,
        CouldDestroyByCascade = 1 << 1,
        CouldFalling = 1 << 2,
        CouldSwapable = 1 << 3,
        CouldReshuffle = 1 << 4,
        CouldPropReshuffle = 1 << 5,
        BlockDestroyable = 1 << 6,
        BlockFalling = 1 << 7,
        BlockSwapable = 1 << 8,
        BlockMatchable = 1 << 9,
        BlockReshuffle = 1 << 10,
    };
    bool HasAbility(EAbility ability) const { return (m_Abilities & static_cast<uint16_t>(ability)) != 0; }

    // The kite priority at the current grade: entry Grade, the last entry beyond (or below) the list.
    int32_t KitePriorityForGrade() const;
    // Re-reads the kite priority after a grade change and marks the chip's cells for kite targeting.
    void UpdateFlyKitePriority();

    const PBChip* m_Data = nullptr;
    uint32_t m_ChipId = 0;
    EChipType m_ChipType = config::EChipType_None;
    EColor m_Color = config::EColor_None;
    uint16_t m_Abilities = 0;
    uint32_t m_Width = 1;
    uint32_t m_Height = 1;
    int32_t m_FlyKitePriority = 0;
    int32_t m_DestroyPriority = 0;
    int32_t m_ChipLayerPriority = 0;
    const PBProperty* m_Property = nullptr;
    Context* m_Context = nullptr;
    const PBGroupInfo* m_Group = nullptr;
};

// Destroy order among the chips of one cell by chip type: covers first, ground layers last.
int32_t GetDestroyPriority(EChipType chipType);

} // namespace orvel::match3
