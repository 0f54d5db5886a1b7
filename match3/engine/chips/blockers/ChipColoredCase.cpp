/*
 * Keeps a case's slots in two forms, a colour list and the grade's bit mask, and empties them hit
 * by hit. Destroy chooses a slot and leaves it in m_DestroyPosition, MinusGrade clears its bit,
 * and Destroy then clears its colour. An emptied ColoredCase8 waits at grade 0 for FireIfNeed,
 * which runs Fire at once or through a DelayFire tick. FireIfNeed raises the board's
 * UnstableCount, and either Fire or the tick gives it back.
 */
#include "match3/engine/chips/blockers/ChipColoredCase.h"

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/specials/ChipRainbow.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Random.h"
#include "match3/engine/core/runtime/TickSchedule.h"

#include <algorithm>

namespace orvel::match3 {

namespace {

// A grade is an int32 mask: more slots than bits cannot be told apart.
constexpr uint32_t kMaxSlots = 31;

// Slot 0 is 1 and slot 3 is 8. With at most 31 slots the highest bit used is 30, so the mask stays
// positive and is not taken for an empty or gone case by the Grade < 1 tests.
int32_t SlotBit(size_t slot) {
    return static_cast<int32_t>(1u << slot);
}

} // namespace

ChipColoredCase::DelayFire ChipColoredCase::DelayFire::Instance;

void ChipColoredCase::DelayFire::OnTick(Chessboard* chessboard, ChipHandle chip) {
    // The case may have gone during the delay, so the handle is checked before the cast. Fire
    // lowers UnstableCount itself, which is why only the other branch does it here.
    if (chip.IsVaild() && !chip->IsDestroyed() && chip->Owner != nullptr) {
        static_cast<ChipColoredCase&>(*chip).Fire();
    } else if (chessboard != nullptr) {
        --chessboard->UnstableCount;
    }
}

void ChipColoredCase::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                             const PBGroupInfo* group, int32_t chipKey) {
    m_Colors.clear();
    m_Orders.clear();
    m_DestroyPosition = -1;
    m_CompleteFrame = 0;
    const uint32_t slots = std::min(data.block_grade(), kMaxSlots);
    const BirthPattern* pattern = context.GetBirthPatternGroup().GetBirthPattern(data.chip_type(), patternId);
    int32_t mask = 0;
    for (uint32_t i = 0; i < slots; ++i) {
        EColor color = config::EColor_None;
        uint32_t weight = 0;
        // A slot beyond the end of the pattern keeps its index but has no colour and no bit, so it
        // counts as emptied from the start.
        if (pattern != nullptr && i < pattern->Chips().size()) {
            const PBChipInfo& entry = *pattern->Chips()[i];
            color = context.Config().GetChipColor(entry.chip_id());
            weight = entry.weight();
        }
        m_Colors.push_back(color);
        m_Orders.push_back(weight);
        if (color != config::EColor_None) {
            mask |= SlotBit(i);
        }
    }
    // The mask must be complete before the base call, which receives it as the starting grade:
    // colours in slots 0 and 2 with a grade of 0 give 1 | 4 = 5.
    Chip::OnInit(context, data, grade | mask, patternId, group, chipKey);
}

void ChipColoredCase::OnRecycle() {
    m_Colors.clear();
    m_Orders.clear();
    m_DestroyPosition = -1;
    m_CompleteFrame = 0;
    Chip::OnRecycle();
}

int32_t ChipColoredCase::GetNeedDestroyTimes() const {
    int32_t filled = 0;
    for (EColor color : m_Colors) {
        filled += color != config::EColor_None ? 1 : 0;
    }
    return filled;
}

int32_t ChipColoredCase::GetDestroyPosition(EColor color) const {
    if (color == config::EColor_None) {
        return -1;
    }
    int32_t best = -1;
    for (size_t i = 0; i < m_Colors.size(); ++i) {
        if (m_Colors[i] == color && (best < 0 || m_Orders[i] < m_Orders[static_cast<size_t>(best)])) {
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

int32_t ChipColoredCase::GetDestroyRandomPosition() {
    const int32_t filled = GetNeedDestroyTimes();
    if (filled == 0) {
        return -1;
    }
    // The draw is a rank among the filled slots, counted from 1: with slots 0, 2 and 5 filled,
    // rank 2 returns slot 2. A single filled slot needs no draw, so no random number is used up.
    const int32_t nth = filled == 1 ? 1 : GetRandom().NextInt(1, filled + 1);
    int32_t seen = 0;
    for (size_t i = 0; i < m_Colors.size(); ++i) {
        if (m_Colors[i] != config::EColor_None && ++seen == nth) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool ChipColoredCase::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    // Its own final removal.
    if (destroyParam.Source == EDestroySource::Self) {
        return Chip::Destroy(destroyParam, directions, forceDestroy);
    }
    // Grade 0 is a ColoredCase8 waiting for its fire and -1 a case that is finished; both refuse
    // everything but the removal above.
    if (Grade < 1) {
        return false;
    }
    int32_t position = -1;
    if (destroyParam.IsSource(EDestroySource::SideDestroy)) {
        position = GetDestroyPosition(destroyParam.SwapFromColor);
    } else if (destroyParam.IsSource(EDestroySource::BonusDestroy) || forceDestroy) {
        position = GetDestroyRandomPosition();
    }
    if (position < 0) {
        return false;
    }
    // MinusGrade has no parameter for the slot, so the choice travels in this field. It goes back
    // to -1 after the call so that it cannot reach a later grade step.
    m_DestroyPosition = position;
    const bool result = Chip::Destroy(destroyParam, directions, forceDestroy);
    m_Colors[static_cast<size_t>(position)] = config::EColor_None;
    m_DestroyPosition = -1;
    return result;
}

void ChipColoredCase::MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) {
    prevGrade = Grade;
    if (Grade < 1) {
        return;
    }
    if (forceDestroy) {
        for (size_t i = 0; i < m_Colors.size(); ++i) {
            // The chosen slot is left for the step below. With mask 7 and slot 1 chosen, slot 0
            // goes first (7 to 6), then slot 2 (6 to 2), and the last step takes 2 to 0.
            if (m_Colors[i] == config::EColor_None || static_cast<int32_t>(i) == m_DestroyPosition) {
                continue;
            }
            CollectMinusGrade(destroyParam, Grade);
            const int32_t old = Grade;
            Grade &= ~SlotBit(i);
            ChipActionParam::MinusGrade(GetContext(), *this, old, Grade);
            m_Colors[i] = config::EColor_None;
        }
    }
    if (m_DestroyPosition >= 0) {
        // Read again because the forced loop may have lowered the grade; the caller then sees only
        // the last slot's step.
        prevGrade = Grade;
        Grade &= ~SlotBit(static_cast<size_t>(m_DestroyPosition));
    }
    if (Grade != 0) {
        return;
    }
    if (ChipType() == config::EChipType_ColoredCase8) {
        m_CompleteFrame = GetTickSchedule().Frame();
    } else {
        Grade = -1;
    }
}

bool ChipColoredCase::FireIfNeed() {
    if (Grade != 0 || ChipType() != config::EChipType_ColoredCase8) {
        return false;
    }
    Chessboard& board = GetChessboard();
    // Raised before either path, since Fire lowers it again even when called directly.
    ++board.UnstableCount;
    // With a CaseLeastDelayFrame of 30 and the last slot gone at frame 100, a call at frame 110
    // waits 20 frames, and one at frame 130 or later fires at once.
    const int32_t delay = Config().CaseLeastDelayFrame + m_CompleteFrame - GetTickSchedule().Frame();
    if (delay < 1) {
        Fire();
    } else {
        Context& context = GetContext();
        context.GetTickSchedule().AddTick(context.GetPool().GetTick(DelayFire::Instance, &board, ChipHandle(*this)),
                                          delay);
    }
    return true;
}

void ChipColoredCase::Fire() {
    Chessboard& board = GetChessboard();
    bool needSpawnCarpet = false;
    // Carpet in one cell of the case is enough: all its cells are then asked to spawn carpet, and
    // the board clear is told of it too.
    ForEachOwnerCell(
        [&](Cell& cell) { needSpawnCarpet = needSpawnCarpet || cell.HasChip(config::EChipType_Carpet); });
    if (needSpawnCarpet) {
        ForEachOwnerCell([](Cell& cell) { cell.SpawnCarpetIfNeed(); });
    }
    --board.UnstableCount;
    ListHandle<Cell*> ignoreCells = GetContext().GetPool().GetList<Cell*>();
    // The case's own cells are left out of the board clear, because the case is removed by its own
    // hit below.
    ForEachOwnerCell([&](Cell& cell) { ignoreCells.Add(&cell); });
    ChipRainbow::DestroyAll(board, ignoreCells, {}, needSpawnCarpet);
    ignoreCells.RemoveReference();
    Grade = -1;
    if (Owner != nullptr) {
        DestroyParam self;
        // The Self source takes the first branch of Destroy, past the grade and slot checks that
        // would refuse a case at -1.
        self.Source = EDestroySource::Self;
        self.DestroyKey = GetContext().DestroyKeyGenerator.Generate();
        Owner->Destroy(ChipHandle(*this), self, 0, false);
    }
}

} // namespace orvel::match3
