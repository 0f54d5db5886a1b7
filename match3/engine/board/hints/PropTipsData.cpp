/*
 * Picks a hint by passing cheap gates first and simulating tools last. InitData takes a snapshot
 * of the destroyable chips and collection items, and the three searches then test hits against a
 * ledger of open goals. Every tested hit, row or column goes through InitNeedGoals, MinusGoals,
 * IsNeedGoalsCompleted and RecycleGoals in that order, because the ledger and the collection paths
 * are shared members that MinusGoals uses up. The snapshot holds raw chip pointers, so it has to
 * be taken again once the board has changed.
 */
#include "match3/engine/board/hints/PropTipsData.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/Match3Config.h"

#include <algorithm>
#include <limits>

namespace orvel::match3 {

namespace {

// A goal that counts up (gold) is never finished by one tool use.
constexpr int32_t kNeverDone = std::numeric_limits<int32_t>::max() / 2;

} // namespace

PropTipsData::PropTipsData(Context& context)
    : m_Context(context), m_Chessboard(context.GetChessboard()), m_Config(context.Config()) {
    m_NeedGoals.reserve(8);
}

PropTipsData::~PropTipsData() {
    RecycleGoals();
}

// The first rule that holds wins, and a refresh hint returns before any tool is simulated. Poses
// is appended to and not cleared here, and a refresh hint adds nothing to it.
void PropTipsData::UpdatePropTips(PropTipsPoses& propTipsPoses, const NeedPropTipsDataParam& param) {
    if (IsNeedTipRefresh(param, true)) {
        propTipsPoses.PropId = EPropId::Refresh;
        propTipsPoses.IsForceRefresh = true;
        return;
    }
    if (param.RefreshCount >= 10 && IsNeedTipRefresh(param, false)) {
        propTipsPoses.PropId = EPropId::Refresh;
        propTipsPoses.IsForceRefresh = false;
        return;
    }
    if (!IsNeedTipOther(param)) {
        return;
    }
    InitData();
    EPropId chosen = EPropId::None;
    // A search that fails appends no position, so Poses never mixes the cells of two tools when
    // the next one is tried.
    if (param.HammerCount >= 1 && TryGetHammerPos(propTipsPoses.Poses)) {
        chosen = EPropId::Hammer;
    } else if (param.DartCount >= 1 && TryGetDartPos(propTipsPoses.Poses)) {
        chosen = EPropId::Dart;
    } else if (param.BowlingCount >= 1 && TryGetBowlingPos(propTipsPoses.Poses)) {
        chosen = EPropId::Bowling;
    }
    if (chosen != EPropId::None) {
        propTipsPoses.PropId = chosen;
        // Refresh hints return earlier and leave this stamp alone, so they do not delay the next
        // tool hint.
        m_LastTipsUseSteps = m_Chessboard.UseStepCount;
    }
}

bool PropTipsData::IsNeedTipRefresh(const NeedPropTipsDataParam&, bool isForceRefresh) const {
    if (m_Context.LevelMode == ELevelMode::Endless) {
        return false;
    }
    const uint32_t left = m_Chessboard.LeftSteps();
    const uint32_t total = m_Chessboard.TotalSteps();
    if (isForceRefresh ? (left < 1 || left > 3) : m_Chessboard.UseStepCount < 5) {
        return false;
    }
    uint32_t remain = 0;
    uint32_t origin = 0;
    for (const LevelGoal& goal : m_Chessboard.LevelGoals()) {
        // Goals that count up have no remaining share, and a goal above its starting number would
        // push the share past one; both stay out of the sums.
        if (goal.IsCollectGoalIncrease || goal.Number > goal.OriginNumber) {
            continue;
        }
        remain += goal.Number;
        origin += goal.OriginNumber;
    }
    // Keeps both divisions below from a zero divisor, and gives no hint when nothing is left to
    // collect.
    if (remain == 0 || origin == 0 || left == 0 || total == 0) {
        return false;
    }
    // With 10 of 40 pieces and 3 of 20 moves left, 0.25 is above 0.15 and the hint is due; equal
    // shares give none.
    return static_cast<float>(remain) / static_cast<float>(origin) >
           static_cast<float>(left) / static_cast<float>(total);
}

bool PropTipsData::IsNeedTipOther(const NeedPropTipsDataParam&) const {
    if (m_Chessboard.LeftSteps() > 3) {
        return false;
    }
    const uint32_t used = m_Chessboard.UseStepCount;
    // After a tool hint at move 10, move 11 is refused and move 12 passes. A count of 0 passes
    // regardless of the stamp.
    if (used != 0 && used < m_LastTipsUseSteps + 2) {
        return false;
    }
    for (const PBChip* chip : m_Config.GetChips()) {
        if (chip->block_prop_tips() && m_Chessboard.GetExistChipNumber(chip->chip_id()) > 0) {
            return false;
        }
    }
    return true;
}

void PropTipsData::InitData() {
    m_DestroyChips.clear();
    m_ChipCollections.clear();
    LevelGoal* collectionGoal = nullptr;
    const uint32_t collectionId = m_Config.GetChipId(config::EChipType_Collection);
    // The order of the tests matters: collectionGoal is null until TryGetLevelGoal has found the
    // goal, so it is read last.
    const bool collectionOpen = collectionId != 0 && m_Chessboard.TryGetLevelGoal(collectionId, collectionGoal) &&
                                (collectionGoal->IsCollectGoalIncrease || collectionGoal->Number != 0);
    for (Cell* cell : m_Chessboard.Cells()) {
        ChipHandle chip;
        // A chip covering several cells is met once per cell. Keeping one entry stops a simulated
        // dart or ball from charging it again for each of them.
        if (cell->TryGetFristDestroyableChip(chip) && chip.IsVaild() &&
            std::find(m_DestroyChips.begin(), m_DestroyChips.end(), chip.GetChip()) == m_DestroyChips.end()) {
            m_DestroyChips.push_back(chip.GetChip());
        }
        if (collectionOpen) {
            Chip* item = cell->GetChip(config::EChipType_Collection);
            if (item != nullptr &&
                std::find(m_ChipCollections.begin(), m_ChipCollections.end(), item) == m_ChipCollections.end()) {
                m_ChipCollections.push_back(item);
            }
        }
    }
}

// The pointer leads into m_NeedGoals, so it holds until an entry is added or the ledger is
// cleared; MinusGoals does neither.
int32_t* PropTipsData::FindNeed(uint32_t goalChipId) {
    for (auto& [id, need] : m_NeedGoals) {
        if (id == goalChipId) {
            return &need;
        }
    }
    return nullptr;
}

// The path lists come from the pool, so their references are given up before the handles are
// dropped. On an empty ledger this does nothing.
void PropTipsData::RecycleGoals() {
    m_NeedGoals.clear();
    for (const ListHandle<int2>& path : m_ChipCollectionPaths) {
        path.RemoveReference();
    }
    m_ChipCollectionPaths.clear();
}

void PropTipsData::InitNeedGoals() {
    RecycleGoals();
    for (const LevelGoal& goal : m_Chessboard.LevelGoals()) {
        // kNeverDone is half the int32 maximum, so the sum of two counting-up goals with one id
        // still fits before it is clamped.
        const int32_t number = goal.IsCollectGoalIncrease ? kNeverDone : static_cast<int32_t>(goal.Number);
        if (int32_t* need = FindNeed(goal.ChipId)) {
            // Two goals of one chip id: the pieces of both are needed.
            *need = std::min(kNeverDone, *need + number);
        } else {
            m_NeedGoals.emplace_back(goal.ChipId, number);
        }
    }
    // The walk is bounded by the cell count so that a loop of fall links cannot hold it.
    const size_t maxSteps = m_Chessboard.Cells().size();
    for (const Chip* item : m_ChipCollections) {
        if (item->Owner == nullptr) {
            continue;
        }
        ListHandle<int2> path = m_Context.GetPool().GetList<int2>();
        bool reached = false;
        size_t steps = 0;
        // A path lists the cells after the item's own, up to and including the first collect
        // point. With links leading from (2, 3) down to an exit at (2, 1), it holds (2, 2) and (2,
        // 1).
        for (const Cell* cell = item->Owner->NextCell; cell != nullptr && steps < maxSteps;
             cell = cell->NextCell, ++steps) {
            path.Add(cell->Pos());
            if (cell->IsCollectPoint) {
                reached = true;
                break;
            }
        }
        if (reached) {
            m_ChipCollectionPaths.push_back(path);
        } else {
            path.RemoveReference();
        }
    }
}

// A MinusGrade goal pays for each hit that wears the chip down, other goals only for its
// destruction. For a chip needing 3 hits and a chipSize of 2, the first kind drops by 2 and the
// second by nothing; with CouldDestroyOnce the tool counts as a single hit, so the first kind
// drops by 1.
void PropTipsData::MinusGoals(Chip& chip, int32_t chipSize, bool isCascade) {
    const int32_t times = chip.GetNeedDestroyTimes();
    if (times < 1) {
        return;
    }
    int32_t* need = FindNeed(chip.GoalChipId());
    const bool counted = need != nullptr && *need > 0;
    bool destroyed = false;
    if (m_Config.GetGoalType(chip.ChipId()) == config::EGoalType_MinusGrade) {
        if (chip.CouldDestroyOnce) {
            if (counted) {
                *need -= 1;
            }
            destroyed = times == 1;
        } else {
            if (counted) {
                *need -= std::min(chipSize, times);
            }
            destroyed = chipSize >= times;
        }
    } else {
        destroyed = chip.CouldDestroyOnce ? times == 1 : chipSize >= times;
        if (destroyed && counted) {
            *need -= 1;
        }
    }
    if (!destroyed) {
        return;
    }

    // Collection items whose whole way down was this chip reach their exit.
    const uint32_t collectionId = m_Config.GetChipId(config::EChipType_Collection);
    int32_t* collectionNeed = collectionId != 0 ? FindNeed(collectionId) : nullptr;
    if (collectionNeed != nullptr && *collectionNeed > 0) {
        const int32_t before = *collectionNeed;
        bool emptied = false;
        for (const ListHandle<int2>& path : m_ChipCollectionPaths) {
            // A path emptied by an earlier chip is passed over, so its item is not credited a
            // second time.
            if (path.Count() == 0) {
                continue;
            }
            chip.ForEachOwnerCell([&](const Cell& cell) { path.Remove(cell.Pos()); });
            emptied = emptied || path.Count() == 0;
        }
        if (emptied) {
            *collectionNeed = before - 1;
        }
    }

    // Each cell the destroyed chip covered passes one hit to its cascade chip. The isCascade flag
    // ends it there, so the recursion is one level deep.
    if (!isCascade) {
        chip.ForEachOwnerCell([&](const Cell& cell) {
            if (Chip* below = cell.GetCascadeChip()) {
                MinusGoals(*below, 1, true);
            }
        });
    }
}

bool PropTipsData::IsNeedGoalsCompleted() const {
    // A multi-hit deduction can take an entry below zero, hence the <= test. An empty ledger also
    // counts as complete, so this has to be asked before RecycleGoals.
    return std::all_of(m_NeedGoals.begin(), m_NeedGoals.end(), [](const auto& entry) { return entry.second <= 0; });
}

bool PropTipsData::IsChipInX(const Chip& chip, int32_t x) {
    bool found = false;
    chip.ForEachOwnerCell([&](const Cell& cell) { found = found || cell.Pos().x == x; });
    return found;
}

bool PropTipsData::IsChipInY(const Chip& chip, int32_t y) {
    bool found = false;
    chip.ForEachOwnerCell([&](const Cell& cell) { found = found || cell.Pos().y == y; });
    return found;
}

// The hammer is simulated as one hit, so chips needing more are passed over. A fitting chip offers
// all the cells it covers.
bool PropTipsData::TryGetHammerPos(std::vector<int2>& poses) {
    const size_t before = poses.size();
    for (Chip* chip : m_DestroyChips) {
        if (chip->GetNeedDestroyTimes() != 1) {
            continue;
        }
        InitNeedGoals();
        MinusGoals(*chip, 1, false);
        if (IsNeedGoalsCompleted()) {
            chip->ForEachOwnerCell([&](const Cell& cell) { poses.push_back(cell.Pos()); });
        }
        RecycleGoals();
    }
    return poses.size() > before;
}

// All chips of a row are charged to one ledger, since one dart hits them together. A chip takes as
// many hits as it is wide: one 2 cells wide takes 2. The position {0, y} stands for the whole row.
bool PropTipsData::TryGetDartPos(std::vector<int2>& poses) {
    const size_t before = poses.size();
    for (int32_t y = 0; y < m_Chessboard.Height(); ++y) {
        InitNeedGoals();
        for (Chip* chip : m_DestroyChips) {
            if (IsChipInY(*chip, y)) {
                MinusGoals(*chip, static_cast<int32_t>(chip->Width()), false);
            }
        }
        if (IsNeedGoalsCompleted()) {
            poses.push_back({0, y});
        }
        RecycleGoals();
    }
    return poses.size() > before;
}

// The same search by columns: a chip takes hits by its height, and {x, 0} stands for the column.
bool PropTipsData::TryGetBowlingPos(std::vector<int2>& poses) {
    const size_t before = poses.size();
    for (int32_t x = 0; x < m_Chessboard.Width(); ++x) {
        InitNeedGoals();
        for (Chip* chip : m_DestroyChips) {
            if (IsChipInX(*chip, x)) {
                MinusGoals(*chip, static_cast<int32_t>(chip->Height()), false);
            }
        }
        if (IsNeedGoalsCompleted()) {
            poses.push_back({x, 0});
        }
        RecycleGoals();
    }
    return poses.size() > before;
}

} // namespace orvel::match3
