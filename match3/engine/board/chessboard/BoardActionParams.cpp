// The message builders that read chips, cells and the board. They live with the board so that the message
// classes themselves need nothing of it.

#include "match3/engine/board/birth/BirthRule.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/matching/KitePriorityData.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace orvel::match3 {

namespace {

// Copies the chip's values into a step, so the message does not refer to the chip afterwards. The
// Begin, Execute and End overloads below all go through it and thus describe a fall with the same
// fields.
ChipFallingParam::Step StepOf(const Chip& chip, int2 from, int2 to, bool isCross, bool isDiagonal) {
    ChipFallingParam::Step step;
    step.Key = chip.Key;
    step.ChipId = chip.ChipId();
    step.Width = chip.Width();
    step.Height = chip.Height();
    step.From = from;
    step.To = to;
    step.IsCross = isCross;
    step.IsDiagonal = isDiagonal;
    return step;
}

// The first letter of the cell state's name.
char StateLetter(int32_t state) {
    // Falling and FallEnd share F, and Stable and Swap share S, so the text cannot tell the two of
    // a pair apart. Any other value, even one outside the enum, gives N.
    switch (static_cast<Cell::EState>(state)) {
    case Cell::EState::Wait:
        return 'W';
    case Cell::EState::Falling:
    case Cell::EState::FallEnd:
        return 'F';
    case Cell::EState::Stable:
    case Cell::EState::Swap:
        return 'S';
    default:
        return 'N';
    }
}

// Builds the text of one cell for the chosen kind. Kinds that differ just by carpet share a case,
// and the comparison in the call turns the kind into the carpet flag.
std::string CellDataText(Chessboard& board, Cell& cell, ECellDataType kind) {
    KitePriorityData& kite = board.GetKitePriorityData();
    const Handle<CellSet> noCells;
    const int2 pos = cell.Pos();
    const auto kitePriority = [&](bool carpet) {
        const FlyKiteData* data = kite.GetFlyKiteData(cell, carpet, DestroyDirection::All);
        // No kite data and a negative priority both show as 0.
        return data != nullptr ? std::max(data->Priority, 0) : 0;
    };
    switch (kind) {
    case ECellDataType::Normal:
    case ECellDataType::Carpet:
        return fmt::format("{}", kitePriority(kind == ECellDataType::Carpet));
    case ECellDataType::Bomb:
    case ECellDataType::BombWithCarpet:
        return fmt::format("{}", kite.GetBombPriority(pos, noCells, kind == ECellDataType::BombWithCarpet));
    case ECellDataType::HRocket:
    case ECellDataType::HRocketWithCarpet:
        // The second argument separates the two rocket directions: true for the horizontal kinds
        // here, false for the vertical ones below.
        return fmt::format("{}", kite.GetRocketPriority(pos, true, noCells, kind == ECellDataType::HRocketWithCarpet));
    case ECellDataType::VRocket:
    case ECellDataType::VRocketWidthCarpet:
        return fmt::format("{}",
                           kite.GetRocketPriority(pos, false, noCells, kind == ECellDataType::VRocketWidthCarpet));
    case ECellDataType::CellState:
        // A falling cell that is blocked for falling reads "F 1", a stable unblocked one "S 0".
        return fmt::format("{} {}", StateLetter(cell.GetState()), cell.IsBlockedForFalling() ? 1 : 0);
    case ECellDataType::CellPos:
        return fmt::format("{},{}", pos.x, pos.y);
    case ECellDataType::Grade: {
        ChipHandle chip;
        // Grades are shown one higher than stored, so a stored 0 reads "1". A cell without a
        // destroyable chip gives an empty text, which keeps it distinct from the lowest grade.
        return cell.TryGetFristDestroyableChip(chip) ? fmt::format("{}", chip->Grade + 1) : std::string();
    }
    }
    // Reached by a kind the switch does not list; the text is then empty.
    return {};
}

} // namespace

// The position comes from the caller and not from the chip's owner, so the caller decides which
// cell is reported.
ChipInfo ChipInfo::FromChip(const Chip& chip, int2 pos) {
    ChipInfo info;
    info.Pos = pos;
    info.Key = chip.Key;
    info.ChipId = chip.ChipId();
    info.ChipType = chip.ChipType();
    info.Grade = chip.Grade;
    info.Color = chip.Color();
    // A chip outside any group leaves GroupId and GroupIndex at their defaults.
    if (const PBGroupInfo* group = chip.Group()) {
        info.GroupId = group->group();
        info.GroupIndex = group->index();
    }
    info.PatternId = chip.PatternId;
    return info;
}

// --- board set-up ---

std::unique_ptr<InitChessboardParam> InitChessboardParam::Execute(Context& context, const Chessboard& board,
                                                                  bool hasTutorial) {
    // The message is complete before it is emitted, and the caller then owns it through the
    // returned pointer.
    auto param = std::make_unique<InitChessboardParam>();
    param->Init(context, board, hasTutorial);
    ContextEmit(context, *param);
    return param;
}

// Takes a snapshot of the board in two passes: the cells with their ungrouped chips, then the chip
// groups. The three cell lists are drawn from the context's pool, while Chips and ChipGroups are
// cleared and refilled, so a second Init does not pile up entries.
void InitChessboardParam::Init(Context& context, const Chessboard& board, bool hasTutorial) {
    Width = board.Width();
    Height = board.Height();
    HasTutorial = hasTutorial;
    Pool& pool = context.GetPool();
    Cells = pool.GetList<int2>();
    MaskCells = pool.GetList<int2>();
    CrossCells = pool.GetList<int4>();
    Chips.clear();
    ChipGroups.clear();
    const uint32_t entryId = context.Config().GetChipId(config::EChipType_CollectionEntry);
    for (const Cell* cell : board.Cells()) {
        const int2 pos = cell->Pos();
        Cells.Add(pos);
        if (cell->BirthPoint != nullptr) {
            // The mask goes one cell beyond the birth point on the side chips enter from: a birth
            // point at (3, 8) masks (3, 9).
            MaskCells.Add({pos.x, pos.y + 1});
        }
        if (const Cell* next = cell->NextCell) {
            const int2 d = next->Pos() - pos;
            // A sum of 1 means that the next cell is a direct neighbour. Anything else is a jump
            // and needs a mask at both ends, below the exit and above the entry. From (2, 5) to
            // (6, 3) the offset is (4, -2) with sum 6, which masks (2, 4) and (6, 4) and adds the
            // crossing (2, 4, 6, 4).
            if (std::abs(d.x) + std::abs(d.y) != 1) {
                MaskCells.Add({pos.x, pos.y - 1});
                MaskCells.Add({next->Pos().x, next->Pos().y + 1});
                CrossCells.Add({pos.x, pos.y - 1, next->Pos().x, next->Pos().y + 1});
            }
        }
        for (const ChipHandle& chip : cell->Chips()) {
            // A chip listed by several cells is reported once, by the cell that owns it. Grouped
            // chips are left to the loop over the groups, or they would appear in both lists.
            if (chip->Owner == cell && chip->Group() == nullptr) {
                Chips.push_back(ChipInfo::FromChip(*chip, pos));
            }
        }
        if (cell->IsCollectPoint) {
            // The entry has no chip on the board, so it gets a fresh key from the same generator.
            // Each Init therefore uses up one key per collect point.
            Chips.push_back(ChipInfo::FromKey(context.ChipKeyGenerator.Generate(), entryId,
                                              config::EChipType_CollectionEntry, pos));
        }
    }
    for (const auto& group : board.ChipGroups()) {
        // Indexing creates the list, so a group whose members are all gone still appears, with no
        // entries. Groups that share type and id end up in one list.
        std::vector<ChipInfo>& members = ChipGroups[{group->ChipType(), group->GroupId()}];
        for (const ChipHandle& chip : group->Chips()) {
            // The handle must be checked before the chip is read, and a chip without an owner has
            // no position to report.
            if (chip.IsVaild() && chip->Owner != nullptr) {
                members.push_back(ChipInfo::FromChip(*chip, chip->Owner->Pos()));
            }
        }
    }
}

// --- chips ---

ChipFallingParam& ChipFallingParam::Begin(Context& context, const Chip& chip, int2 from, int2 to, bool isCross,
                                          bool isDiagonal) {
    // This overload and the two after it only turn the chip into a step; the overload taking a
    // step does the rest.
    return Begin(context, StepOf(chip, from, to, isCross, isDiagonal));
}

ChipFallingParam& ChipFallingParam::Execute(Context& context, const Chip& chip, int2 from, int2 to, bool isCross,
                                            bool isDiagonal, float percent) {
    return Execute(context, StepOf(chip, from, to, isCross, isDiagonal), percent);
}

ChipFallingParam& ChipFallingParam::End(Context& context, const Chip& chip, int2 from, int2 to, bool isCross,
                                        bool isDiagonal) {
    return End(context, StepOf(chip, from, to, isCross, isDiagonal));
}

ChipFallStableParam& ChipFallStableParam::Execute(Context& context, const Chip& chip, int2 pos) {
    return Execute(context, chip.Key, chip.ChipId(), pos);
}

ChipDestroyParam& ChipDestroyParam::Execute(Context& context, const Chip& chip) {
    return Execute(context, chip.Key, chip.ChipId(), chip.ChipType(), chip.Group());
}

ChipSwapParam& ChipSwapParam::Execute(Context& context, const Cell& cell1, const Cell& cell2, bool isSuccess,
                                      int2 swapType, int32_t frame) {
    // The overload by position sets up the message, and the keys are added to it afterwards:
    // Chip1Keys from cell1, Chip2Keys from cell2.
    ChipSwapParam& param = Execute(context, cell1.Pos(), cell2.Pos(), isSuccess, swapType, frame);
    for (const ChipHandle& chip : cell1.Chips()) {
        // A cell can hold several chips, and those that cannot be swapped are left out. Either key
        // list may thus hold several keys or none.
        if (chip->CouldSwapable()) {
            param.Chip1Keys.push_back(chip->Key);
        }
    }
    for (const ChipHandle& chip : cell2.Chips()) {
        if (chip->CouldSwapable()) {
            param.Chip2Keys.push_back(chip->Key);
        }
    }
    return param;
}

ChipActionParam& ChipActionParam::Get(Context& context, const Chip& chip, EChipActionType kind) {
    // Passes the key, type and group instead of the chip itself; the grade variants below do the
    // same.
    return Get(context, chip.Key, chip.ChipType(), chip.Group(), kind);
}

ChipActionParam& ChipActionParam::MinusGrade(Context& context, const Chip& chip, int32_t prevGrade, int32_t currGrade) {
    return MinusGrade(context, chip.Key, chip.ChipType(), chip.Group(), prevGrade, currGrade);
}

ChipActionParam& ChipActionParam::UpdateGrade(Context& context, const Chip& chip, int32_t prevGrade,
                                              int32_t currGrade) {
    return UpdateGrade(context, chip.Key, chip.ChipType(), chip.Group(), prevGrade, currGrade);
}

ChipActionParam& ChipActionParam::Click(Context& context, const Chip& chip) {
    return Get(context, chip, EChipActionType::Click);
}

ChipActionParam& ChipActionParam::Spawn(Context& context, const Chip& chip) {
    return Get(context, chip, EChipActionType::Spawn);
}

BonusActionParam& BonusActionParam::SpawnBonus(Context& context, int2 pos, const std::vector<int32_t>& cellIndexs) {
    BonusActionParam& param = Get(context, pos, EBonusActionType::SpawnBonus);
    auto& detail = param.AddParam<SpawnBonusParam>();
    const Chessboard& board = context.GetChessboard();
    for (int32_t index : cellIndexs) {
        const Cell* cell = board.GetCell(index);
        ChipHandle chip;
        // Indices without a cell, cells without a destroyable chip and chips that are not of the
        // colour type are skipped. ChipKeys can therefore be shorter than cellIndexs, and its
        // positions do not match those of the input.
        if (cell != nullptr && cell->TryGetFristDestroyableChip(chip) && chip->ChipType() == config::EChipType_Color) {
            detail.ChipKeys.push_back(chip->Key);
        }
    }
    return param;
}

GoalActionParam& GoalActionParam::Collect(Context& context, const Chip& chip, int32_t prevGrade, int32_t currGrade,
                                          int32_t goalIndex, EGoalType goalType, bool isSpawnBonus,
                                          int32_t matchDestroyIndex) {
    GoalActionParam& param = Collect(context);
    param.ChipKey = chip.Key;
    // Reports the id the chip counts as for goals, taken from GoalChipId and not from ChipId.
    param.ChipId = chip.GoalChipId();
    param.ChipType = chip.ChipType();
    param.PrevGrade = prevGrade;
    param.CurrGrade = currGrade;
    // Ungrouped chips are reported with group 0.
    param.GroupId = chip.Group() != nullptr ? chip.Group()->group() : 0;
    param.GoalIndex = goalIndex;
    param.GoalType = goalType;
    param.IsSpawnBonus = isSpawnBonus;
    param.MatchDestroyIndex = matchDestroyIndex;
    return param;
}

// --- match actions ---

MatchActionParam& MatchActionParam::Init(Context& context, const Chessboard& board, MatchInitActionParam& init) {
    // Fills the caller's init object from the board and then hands it to the overload that builds
    // the message. Values are read at this moment, so the steps and goals are those at the time of
    // the call.
    init.Steps = board.LeftSteps();
    init.Seed = context.GetRandom().Seed();
    init.BaseSteps = board.BaseSteps;
    // Clearing first lets the caller reuse the same object without goals from an earlier call
    // staying in it.
    init.Goals.clear();
    for (const LevelGoal& goal : board.LevelGoals()) {
        init.Goals.push_back({static_cast<int32_t>(goal.ChipId), static_cast<int32_t>(goal.Number)});
    }
    return Init(context, init);
}

MatchActionParam& MatchActionParam::SetAllCellDatas(Context& context, Chessboard& board, ECellDataType kind) {
    MatchActionParam& param = Get(context, EMatchActionType::AllCellDatas);
    auto& detail = param.AddParam<MatchAllCellDatasParam>();
    detail.CellDatas.reserve(board.Cells().size());
    for (Cell* cell : board.Cells()) {
        // Every cell gets an entry, even when its text is empty, so the list has the size and
        // order of the board's cells.
        detail.CellDatas.push_back({cell->Pos(), CellDataText(board, *cell, kind)});
    }
    return param;
}

MatchActionParam& MatchActionParam::SetNeedBirthRuleDatas(Context& context) {
    MatchActionParam& param = Get(context, EMatchActionType::BirthRuleDatas);
    auto& detail = param.AddParam<MatchBirthRuleDatasParam>();
    const BirthRuleGroup& rules = context.GetBirthRuleGroup();
    // The default rule has no place in the level's list, so it is marked by index -1 and its other
    // fields keep their defaults. It is listed just while active, unlike the level rules below,
    // which are all listed and carry their state in IsVaild.
    if (rules.GetDefaultBirthRule().Check(context)) {
        detail.RuleDatas.push_back({.Index = -1});
    }
    int32_t index = 0;
    for (const BirthRule& rule : rules.BirthRules()) {
        const config::PBBirthRule& data = rule.Data();
        // Index is the rule's position in the level's list, starting at 0. NeedNumber is computed
        // on its own, so it is also filled for a rule that is inactive, for example because the
        // moves left are out of its range.
        detail.RuleDatas.push_back({.Index = index++,
                                    .IsVaild = rule.Check(),
                                    .FromSteps = data.from_steps(),
                                    .ToSteps = data.to_steps(),
                                    .Number = data.number(),
                                    .Sequence = data.sequence(),
                                    .NeedNumber = rule.GetNeedNumbers()});
    }
    return param;
}

MatchActionParam& MatchActionParam::DestroyChip(Context& context, const Chip& chip) {
    // The bonus type goes along with the id and type, so the receiver need not look at the chip,
    // which is being destroyed.
    return DestroyChip(context, chip.BonusType(), chip.ChipId(), chip.ChipType());
}

MatchActionParam& MatchActionParam::SpawnChip(Context& context, const Chip& chip) {
    return SpawnChip(context, chip.BonusType(), chip.ChipId(), chip.ChipType());
}

} // namespace orvel::match3
