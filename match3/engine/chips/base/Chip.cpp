/*
 * Carries the life of a chip that its subclasses share. OnInit copies the definition and the
 * property flags into fields, cells register through AddOwnerCell, and a hit enters at Destroy,
 * which lowers the grade through the virtual MinusGrade, then reports to the goals and sends a
 * chip message. Grade, m_FlyKitePriority and the owner cells belong together: code that changes
 * the grade calls UpdateFlyKitePriority afterwards so that the covered cells hear of a new
 * priority. OnRecycle clears what must not leak into the pooled object's next life.
 */
#include "match3/engine/chips/base/Chip.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Recover.h"

#include <utility>

namespace orvel::match3 {

int32_t GetDestroyPriority(EChipType chipType) {
    switch (chipType) {
    case config::EChipType_Curtain:
    case config::EChipType_BubbleBag:
    case config::EChipType_PhotoFrame:
        return 1000;
    case config::EChipType_Roof:
        return 810;
    case config::EChipType_Chain:
        return 800;
    case config::EChipType_ColoredPillow:
        return 500;
    case config::EChipType_Jelly:
        return 100;
    case config::EChipType_RoadPath:
        return -100;
    case config::EChipType_GroundIce:
        return -1000;
    case config::EChipType_GroundWater:
        return -1010;
    // Types without a case sit between Jelly at 100 and RoadPath at -100.
    default:
        return 0;
    }
}

EBonusType Chip::BonusType() const {
    const EChipType type = ChipType();
    // The range test needs the special types to be numbered without a gap from Kite to Rainbow,
    // and the cast needs EBonusType to use the same numbers as EChipType.
    return type >= config::EChipType_Kite && type <= config::EChipType_Rainbow ? static_cast<EBonusType>(type)
                                                                               : config::EBonusType_None;
}

uint32_t Chip::GoalChipId() const {
    return m_Data->goal_chip_id() != 0 ? m_Data->goal_chip_id() : m_Data->chip_id();
}

const Match3Config& Chip::Config() const {
    return m_Context->Config();
}

TickSchedule& Chip::GetTickSchedule() const {
    return m_Context->GetTickSchedule();
}

Chessboard& Chip::GetChessboard() const {
    return m_Context->GetChessboard();
}

Random& Chip::GetRandom() const {
    return m_Context->GetRandom();
}

void Chip::OnRecycle() {
    CascadeIgnoreDestroyKey = 0;
    FlyKiteLockCount = 0;
    DestroyProtectFrame = 0;
    // The footprint list is pooled too, so its reference is given back before the handle is reset.
    // With the handle unset, AddOwnerCell takes a new list in the next life.
    if (GridOwners.IsVaild()) {
        GridOwners.RemoveReference();
    }
    GridOwners = {};
    Owner = nullptr;
    RecycleItem::OnRecycle();
}

void Chip::AddOwnerCell(Cell& owner) {
    if (!IsMultiGrid()) {
        Owner = &owner;
        return;
    }
    // The first cell added becomes the anchor, so a multi-cell chip must be added to its
    // lowest-left cell first. Later cells only join the list.
    if (Owner == nullptr) {
        Owner = &owner;
    }
    if (!GridOwners.IsVaild()) {
        GridOwners = m_Context->GetPool().Get<RecycleList<Cell*>>();
    }
    GridOwners.Item->Add(&owner);
}

bool Chip::RemoveOwnerCell(Cell& owner) {
    if (!IsMultiGrid()) {
        if (Owner == &owner) {
            Owner = nullptr;
            return true;
        }
        return false;
    }
    // Taking off the anchor leaves Owner null; it does not move on to another covered cell. The
    // result below tells whether the cell was in the footprint list.
    if (Owner == &owner) {
        Owner = nullptr;
    }
    if (!GridOwners.IsVaild()) {
        return false;
    }
    return GridOwners.Item->Remove(&owner);
}

void Chip::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                  int32_t chipKey) {
    m_Context = &context;
    if (chipKey < 1) {
        chipKey = context.ChipKeyGenerator.Generate();
    }
    m_Data = &data;
    Key = chipKey;
    // The configuration reads a size of 0 as 1.
    m_Width = data.width() == 0 ? 1 : data.width();
    m_Height = data.height() == 0 ? 1 : data.height();
    m_ChipLayerPriority = data.layer();
    m_ChipId = data.chip_id();
    m_ChipType = data.chip_type();
    m_Color = data.color();
    m_Property = context.Config().GetProperty(data.property_id());
    // The object may come from an earlier life, and the loop below only sets bits, so old flags
    // have to be cleared first. They also stay cleared when there is no property record.
    m_Abilities = 0;
    if (m_Property != nullptr) {
        const std::pair<EAbility, bool> abilities[] = {
            {EAbility::CouldMatchable, m_Property->could_matchable()},
            {EAbility::CouldDestroyByCascade, m_Property->could_destroybycascade()},
            {EAbility::CouldFalling, m_Property->could_falling()},
            {EAbility::CouldSwapable, m_Property->could_swapable()},
            {EAbility::CouldReshuffle, m_Property->could_reshuffle()},
            {EAbility::CouldPropReshuffle, m_Property->could_prop_reshuffle()},
            {EAbility::BlockDestroyable, m_Property->block_destroyable()},
            {EAbility::BlockFalling, m_Property->block_falling()},
            {EAbility::BlockSwapable, m_Property->block_swapable()},
            {EAbility::BlockMatchable, m_Property->block_matchable()},
            {EAbility::BlockReshuffle, m_Property->block_reshuffle()},
        };
        // Folds the flags into one mask: a chip with just CouldMatchable (bit 0) and CouldFalling
        // (bit 2) ends with 5.
        for (const auto& [ability, has] : abilities) {
            m_Abilities |= has ? static_cast<uint16_t>(ability) : uint16_t{0};
        }
    }
    CouldDestroyable = m_Property != nullptr && m_Property->could_destroyable();
    CouldDestroyByMatch = m_Property != nullptr && m_Property->could_destroybymatch();
    CouldDestroyOnce = data.destroy_once();
    Grade = grade;
    m_Group = group;
    PatternId = patternId;
    // Must follow the assignments of m_Data and Grade, since both are read to pick the entry.
    m_FlyKitePriority = KitePriorityForGrade();
    m_DestroyPriority = GetDestroyPriority(data.chip_type());
}

int32_t Chip::KitePriorityForGrade() const {
    const auto& priorities = m_Data->kite_priority();
    if (priorities.empty()) {
        return 0;
    }
    // With priorities 30, 20, 10, grade 1 gives 20, while grade 3 and grade -1 both give the last
    // entry, 10. An empty list has already answered 0.
    if (priorities.size() == 1 || Grade < 0 || Grade >= priorities.size()) {
        return priorities[priorities.size() - 1];
    }
    return priorities[Grade];
}

void Chip::SetFlyKiteChipsChanged() const {
    ForEachOwnerCell([](Cell& cell) { cell.SetFlyKiteChipsChanged(); });
}

void Chip::UpdateFlyKitePriority() {
    const auto& priorities = m_Data->kite_priority();
    // A destroyed chip keeps its last priority, and a list of one entry gives the same value at
    // any grade, so neither case has anything to update.
    if (Grade < 0 || priorities.size() < 2) {
        return;
    }
    const int32_t priority = Grade >= priorities.size() ? priorities[priorities.size() - 1] : priorities[Grade];
    // Neighbouring grades may share a priority; the cells are marked only when the value really
    // differs.
    if (priority == m_FlyKitePriority) {
        return;
    }
    m_FlyKitePriority = priority;
    ForEachOwnerCell([this](Cell& cell) { cell.SetFlyKiteDataDirty(*this); });
}

void Chip::FillRecoverData(PBCellLayer& layer, PBLevelRecoverDef&) const {
    layer.set_chip_id(ChipId());
    layer.set_grade(Grade);
    layer.set_pattern_id(PatternId);
    if (m_Group != nullptr) {
        GetContext().GetRecover().SetGroupInfo(layer, *m_Group);
    } else {
        // Keeps a layer message that was filled before from carrying another chip's group.
        layer.clear_group_info();
    }
}

bool Chip::IsVaildFlyKiteTarget() const {
    // With the default hit count, a chip at grade 2 needs 3 hits, so it can be chosen while 0, 1
    // or 2 kites are locked on it and is refused once 3 are.
    return Grade >= 0 && FlyKiteLockCount < GetNeedDestroyTimes();
}

void Chip::MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) {
    // A forced hit on grade 3 counts the steps at 3, 2 and 1 here. The common step below then
    // takes 0 to -1, so prevGrade comes back as 0 and not as the 3 the chip had before the hit;
    // Destroy counts that last step itself.
    if (forceDestroy && Grade >= 1) {
        while (Grade > 0) {
            CollectMinusGrade(destroyParam, Grade);
            --Grade;
        }
    }
    prevGrade = Grade;
    --Grade;
    UpdateFlyKitePriority();
}

void Chip::CollectMinusGrade(DestroyParam& destroyParam, int32_t prevGrade) {
    LevelGoal* goal = nullptr;
    if (GetChessboard().TryGetLevelGoal(*this, config::EGoalType_MinusGrade, goal)) {
        goal->Collect(*this, destroyParam, prevGrade, Grade);
    }
}

bool Chip::Destroy(DestroyParam& destroyParam, int32_t, bool forceDestroy) {
    int32_t prevGrade = 0;
    // Virtual: a subclass may leave the grade alone, in which case the hit is still reported but
    // the chip stays.
    MinusGrade(destroyParam, prevGrade, forceDestroy);
    CollectMinusGrade(destroyParam, prevGrade);
    if (Grade < 0) {
        // Only the member with index 0 adds the GroupHead flag to the goal lookup, so a goal on
        // whole groups can count a group once instead of once per member.
        const bool isGroupHead = m_Group != nullptr && m_Group->index() == 0;
        const auto source = static_cast<EGoalType>(
            config::EGoalType_Destroy | (isGroupHead ? config::EGoalType_GroupHead : config::EGoalType_None));
        Chessboard& board = GetChessboard();
        LevelGoal* goal = nullptr;
        if (board.TryGetLevelGoal(*this, source, goal)) {
            goal->Collect(*this, destroyParam, prevGrade, Grade);
        }
        // A chip without an owner cell reports the position -1, -1.
        board.CollectIfNeed(*this, Owner != nullptr ? Owner->Pos() : int2{-1, -1}, destroyParam);
        // Sent after the goals have collected, with the same grades as the message for a chip that
        // survives.
        ChipActionParam::MinusGrade(*m_Context, *this, prevGrade, Grade);
        return true;
    }
    ChipActionParam::MinusGrade(*m_Context, *this, prevGrade, Grade);
    return false;
}

// Unlike Destroy, this counts nothing towards goals and never reports the chip as gone, even for a
// grade below 0. The cells are told to re-check their kite chips on every call, the priority only
// if it changed.
void Chip::UpdateGrade(int32_t grade) {
    const int32_t oldGrade = Grade;
    Grade = grade;
    SetFlyKiteChipsChanged();
    UpdateFlyKitePriority();
    ChipActionParam::UpdateGrade(*m_Context, *this, oldGrade, Grade);
}

} // namespace orvel::match3
