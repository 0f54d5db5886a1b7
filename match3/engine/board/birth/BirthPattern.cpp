/*
 * Chooses the chip a birth cell spawns next. TryBirthChip runs a chain in which the first success
 * wins; its branches use a weighted draw, a loop step or a fixed entry, and BirthChip then makes
 * the chip and updates the owner's colour run, which IsCanDrop reads when it filters later
 * candidates. Per-cell state lives in BirthData and per-pattern state in BirthPattern.
 * BirthPatternGroup owns the patterns, which reach one another through it for nested random
 * entries. Its Init must run before any lookup, and the level data must outlive the patterns,
 * which keep pointers into it.
 */
#include "match3/engine/board/birth/BirthPattern.h"

#include "match3/engine/board/birth/BirthBlock.h"
#include "match3/engine/board/birth/BirthRule.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/base/ChipFactory.h"
#include "match3/engine/core/config/DynamicDifficulty.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Recover.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace orvel::match3 {

namespace {

// The two overloads let one weighted-draw template walk both lists of pointers, such as m_Chips,
// and lists of values, such as the modified chips.
const PBChipInfo& Entry(const PBChipInfo* info) {
    return *info;
}
const PBChipInfo& Entry(const PBChipInfo& info) {
    return info;
}

// Only births from these pattern types count towards the drop caps in BirthBlock.
bool IsSpawnPatternType(EChipType type) {
    return type == config::EChipType_BirthPoint || type == config::EChipType_BirthPointWeight ||
           type == config::EChipType_BirthPointLoop;
}

} // namespace

// --- BirthData ---

BirthData::BirthData(const config::PBRecoverBirthData& data)
    : LoopIndex(data.loop_index()), SequenceColor(data.sequence_color()),
      SequenceColorCount(data.sequence_color_count()), HasBirthCount(data.has_birth_count()),
      FuuuHasBirthCount(data.fuuu_has_birth_count()) {
    if (data.has_fixed_birth_chip_info()) {
        FixedBirthChipInfo = data.fixed_birth_chip_info();
    }
    // A repeated field cannot tell empty from unset, so an empty list reads back as unset and is
    // built again when a rule next needs it.
    if (data.modify_chips_size() > 0) {
        ModifyChips.emplace(data.modify_chips().begin(), data.modify_chips().end());
    }
    if (data.has_fuuu_birth_chip_info()) {
        FuuuBirthChipInfo = data.fuuu_birth_chip_info();
    }
    if (data.fuuu_modify_chips_size() > 0) {
        FuuuModifyChips.emplace(data.fuuu_modify_chips().begin(), data.fuuu_modify_chips().end());
    }
}

void BirthData::FillRecoverData(config::PBRecoverBirthData& data, Recover& recover) const {
    data.set_loop_index(LoopIndex);
    data.set_sequence_color(SequenceColor);
    data.set_sequence_color_count(SequenceColorCount);
    data.set_has_birth_count(HasBirthCount);
    if (FixedBirthChipInfo) {
        recover.SetFixedBirthChipInfo(data).CopyFrom(*FixedBirthChipInfo);
    }
    if (ModifyChips) {
        for (const PBChipInfo& info : *ModifyChips) {
            recover.AddChipInfo(*data.mutable_modify_chips()).CopyFrom(info);
        }
    }
    if (FuuuBirthChipInfo) {
        recover.SetFuuuBirthChipInfo(data).CopyFrom(*FuuuBirthChipInfo);
    }
    if (FuuuModifyChips) {
        for (const PBChipInfo& info : *FuuuModifyChips) {
            recover.AddChipInfo(*data.mutable_fuuu_modify_chips()).CopyFrom(info);
        }
    }
    data.set_fuuu_has_birth_count(FuuuHasBirthCount);
}

// --- BirthPattern ---

BirthPattern::BirthPattern(IBirthPatternContainer& container, int32_t patternType, const PBBirthPattern& data,
                           const PBLevelRecoverDef* recoverData)
    : m_Container(container), m_Data(data), m_PatternType(static_cast<EChipType>(patternType)),
      m_BirthType(patternType == config::EChipType_BirthPointLoop ? EBirthType::Loop : EBirthType::Weight) {
    // Entries of weight 0 are left out for birth points, so the size checks and unweighted picks
    // on m_Chips see only entries that can be drawn. Other types keep them; a loop pattern never
    // reads the weight. The pointers refer to the caller's data, not to a copy.
    for (const PBChipInfo& info : data.chips()) {
        if (m_PatternType != config::EChipType_BirthPoint || info.weight() != 0) {
            m_Chips.push_back(&info);
        }
    }
    if (patternType == config::EChipType_BirthPointLoop) {
        m_TotalLoopTimes = data.link();
    }
    if (recoverData != nullptr) {
        // Id and type must both match, since patterns of different types may share an id.
        for (const config::PBRecoverBirthPattern& saved : recoverData->birth_pattern_datas()) {
            if (saved.pattern_id() == data.pattern_id() && saved.pattern_type() == patternType) {
                if (saved.has_lastbirthchipinfo()) {
                    m_LastBirthChipInfo = saved.lastbirthchipinfo();
                }
                break;
            }
        }
    }
}

// Tries, in order, the out-of-steps rule, the birth rule group, the streak rules and the pattern's
// plain draw. A step that fails falls through to the next, so the special rules can never block a
// spawn that the plain draw allows. The counters at the end move only when a chip was really made.
bool BirthPattern::TryBirthChip(Context& context, IBirthOwner& owner, ChipHandle& chip) {
    chip = {};
    const bool isMainBirthPoint =
        m_PatternType == config::EChipType_BirthPoint && context.LevelType == ELevelType::Main;
    bool born = false;
    if (isMainBirthPoint && !m_DisableFuuuRule) {
        born = TryFuuuBirthChip(context, owner, chip);
    }
    if (!born && context.GetBirthRuleGroup().Check(context)) {
        born = m_BirthType == EBirthType::Loop ? TryLoopBirthChip(context, owner, true, chip)
                                               : TryWeightBirthChip(context, &owner, m_Chips, NoExtraCap, true, chip);
    }
    if (!born && isMainBirthPoint) {
        if (context.PlayerState == EPlayerState::ConsecutiveFailure) {
            if (TryConsecutiveFailureBirthChip(context, owner, chip)) {
                born = true;
                context.HasChangeDifficulty = true;
                // 0 stands for no extra colour cap; the winning-streak branch stores the cap it
                // used instead.
                context.DynamicDifficultyMaxSequence = 0;
            }
        } else if (context.PlayerState == EPlayerState::WinningStreak) {
            int32_t maxSequence = 0;
            if (TryWinningStreakBirthChip(context, owner, chip, maxSequence)) {
                born = true;
                context.HasChangeDifficulty = true;
                context.DynamicDifficultyMaxSequence = maxSequence;
            }
        }
    }
    // Last resort: the same draw as for the rule group, but without asking the group about each
    // entry.
    if (!born) {
        born = m_BirthType == EBirthType::Loop ? TryLoopBirthChip(context, owner, false, chip)
                                               : TryWeightBirthChip(context, &owner, m_Chips, NoExtraCap, false, chip);
    }
    if (!born) {
        return false;
    }
    // The streak rules read this count plus one as the number of the birth in progress, so it must
    // be raised after the draw and not before.
    ++owner.GetBirthData().HasBirthCount;
    if (IsSpawnPatternType(m_PatternType)) {
        // Counts the chip that was made, not the entry drawn: a random entry is booked under the
        // id its nested pattern chose.
        context.GetBirthBlock().OnBirthChip(chip.ChipId());
    }
    return true;
}

// The extra cap of 1 keeps a colour chip from following itself in the same cell. Neither
// HasBirthCount nor the drop counts are raised here, although a chip id that has used up its drop
// cap is still refused.
bool BirthPattern::TryCompletedBirthChip(Context& context, IBirthOwner& owner, ChipHandle& chip) {
    return TryWeightBirthChip(context, &owner, m_Container.CompletedChipInfos(), 1, false, chip);
}

// A draw for no particular cell: it skips IsCanDrop, so only the weights and the black list
// matter, and the null owner means no colour run is recorded. Returns false when the list leaves
// nothing to draw.
bool BirthPattern::TryInitBirthChip(Context& context, ChipHandle& chip, const PoolVector<uint32_t>& blackList) {
    chip = {};
    auto passes = [&](const PBChipInfo* info) {
        return info->weight() != 0 && std::find(blackList.begin(), blackList.end(), info->chip_id()) == blackList.end();
    };
    int64_t sum = 0;
    for (const PBChipInfo* info : m_Chips) {
        if (passes(info)) {
            sum += info->weight();
        }
    }
    if (sum <= 0) {
        return false;
    }
    int64_t r = context.GetRandom().NextInt(0, static_cast<int32_t>(sum));
    for (const PBChipInfo* info : m_Chips) {
        if (!passes(info)) {
            continue;
        }
        r -= info->weight();
        if (r < 0) {
            return BirthChip(context, nullptr, *info, chip);
        }
    }
    return false;
}

// A pouch pattern with link 1 draws once and then returns that same entry for good;
// FillRecoverData saves it, so it also survives a resume. The other weighted patterns draw anew on
// each call. The null owner limits the test to the drop and exist caps.
const PBChipInfo* BirthPattern::GetBirthChipInfo(Context& context) {
    const bool isLinkedPouch = m_PatternType == config::EChipType_Pouch && Link() == 1;
    if (isLinkedPouch && m_LastBirthChipInfo) {
        return &*m_LastBirthChipInfo;
    }
    if (m_BirthType == EBirthType::Loop) {
        throw std::logic_error("BirthPattern.GetBirthChipInfo is not implemented for loop patterns");
    }
    const PBChipInfo* info = GetWeightBirthChipInfo(context, nullptr, m_Chips, NoExtraCap, false);
    if (isLinkedPouch && info != nullptr) {
        m_LastBirthChipInfo = *info;
        return &*m_LastBirthChipInfo;
    }
    return info;
}

// Weighted draw in two walks: the first sums the weights of the passing entries, the second
// subtracts them from a random number until it goes below zero. With weights 30, 50 and 20 the sum
// is 100; a draw of 40 becomes 10 after the first entry and -40 after the second, which is chosen.
// The result points into the list, or is null when nothing passes.
template <class List>
const PBChipInfo* BirthPattern::GetWeightBirthChipInfo(Context& context, IBirthOwner* owner, const List& list,
                                                       int32_t maxSequenceColor, bool isBirthRule) {
    if (list.empty()) {
        return nullptr;
    }
    auto passes = [&](const PBChipInfo& info) {
        return info.weight() != 0 && IsCanDrop(context, owner, info, maxSequenceColor, isBirthRule);
    };
    // The draw changes nothing the test reads: the first walk's answers serve the second (for the first
    // entries of a long list, the rest are asked again).
    constexpr size_t kKept = 64;
    std::array<bool, kKept> passed{};
    int64_t sum = 0;
    size_t index = 0;
    for (const auto& item : list) {
        const bool pass = passes(Entry(item));
        if (index < kKept) {
            passed[index] = pass;
        }
        ++index;
        if (pass) {
            sum += Entry(item).weight();
        }
    }
    if (sum <= 0) {
        return nullptr;
    }
    int64_t r = context.GetRandom().NextInt(0, static_cast<int32_t>(sum));
    index = 0;
    for (const auto& item : list) {
        const PBChipInfo& info = Entry(item);
        // Both walks must agree on each entry, or the weights subtracted here would no longer add
        // up to the sum that r was drawn from.
        const bool pass = index < kKept ? passed[index] : passes(info);
        ++index;
        if (!pass) {
            continue;
        }
        r -= info.weight();
        if (r < 0) {
            return &info;
        }
    }
    return nullptr;
}

template <class List>
bool BirthPattern::TryWeightBirthChip(Context& context, IBirthOwner* owner, const List& list, int32_t maxSequenceColor,
                                      bool isBirthRule, ChipHandle& chip) {
    chip = {};
    const PBChipInfo* info = GetWeightBirthChipInfo(context, owner, list, maxSequenceColor, isBirthRule);
    return info != nullptr && BirthChip(context, owner, *info, chip);
}

// Goes through the entries in order, with the position kept per cell, so two cells sharing a
// pattern advance separately. If no entry may drop, LoopIndex stays put and the next try starts at
// the same entry.
bool BirthPattern::TryLoopBirthChip(Context& context, IBirthOwner& owner, bool isBirthRule, ChipHandle& chip) {
    chip = {};
    const int32_t count = static_cast<int32_t>(m_Chips.size());
    BirthData& data = owner.GetBirthData();
    // The integer division gives the completed rounds: with 3 entries and LoopIndex 6, two rounds
    // are done, and a limit of 2 ends the loop. A limit of 0 means no end.
    if (count == 0 || (m_TotalLoopTimes > 0 && data.LoopIndex / count >= m_TotalLoopTimes)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        // With 3 entries and LoopIndex 4, the search starts at entry 1. If that is refused and
        // entry 2 passes, i is 1 and LoopIndex becomes 6.
        const PBChipInfo& info = *m_Chips[(i + data.LoopIndex) % count];
        if (IsCanDrop(context, &owner, info, NoExtraCap, isBirthRule)) {
            // Entries skipped on the way count as used.
            data.LoopIndex += i + 1;
            return BirthChip(context, &owner, info, chip);
        }
    }
    return false;
}

// Turns a chosen entry into a chip without asking IsCanDrop again, so callers that need the caps
// must test first. The colour run is updated before the chip is made; a null owner has no run to
// update.
bool BirthPattern::BirthChip(Context& context, IBirthOwner* owner, const PBChipInfo& entry, ChipHandle& chip) {
    chip = {};
    const EChipType type = context.Config().GetChipType(entry.chip_id());
    if (owner != nullptr) {
        BirthData& data = owner->GetBirthData();
        if (type == config::EChipType_Color) {
            if (entry.chip_id() == data.SequenceColor) {
                ++data.SequenceColorCount;
            } else {
                data.SequenceColor = entry.chip_id();
                data.SequenceColorCount = 1;
            }
        } else {
            // A random entry also lands here. The nested draw below calls BirthChip again and
            // starts a new run at 1 if it picks a colour.
            data.SequenceColor = 0;
            data.SequenceColorCount = 0;
        }
    }
    if (type == config::EChipType_InitRandom) {
        BirthPattern* nested = m_Container.GetBirthPattern(config::EChipType_InitRandom, entry.pattern_id());
        return nested != nullptr &&
               nested->TryWeightBirthChip(context, owner, nested->m_Chips, NoExtraCap, false, chip);
    }
    chip = context.GetChipFactory().Get(entry.chip_id(), entry.grade(), 0, nullptr, 0);
    return chip.IsVaild();
}

// Whether an entry may be drawn now. The drop and exist caps hold even without an owner; the rule
// group, colour run, room and nested-pattern tests need one and are skipped when it is null. It
// changes no state, which the weighted draw relies on when it walks its list twice.
bool BirthPattern::IsCanDrop(Context& context, IBirthOwner* owner, const PBChipInfo& entry, int32_t maxSequenceColor,
                             bool isBirthRule) const {
    const uint32_t chipId = entry.chip_id();
    if (!context.GetBirthBlock().IsCanDrop(context, chipId)) {
        return false;
    }
    if (owner == nullptr) {
        return true;
    }
    if (isBirthRule && !context.GetBirthRuleGroup().IsCanDrop(context, *this, *owner, entry)) {
        return false;
    }
    const Match3Config& config = context.Config();
    const int32_t global = config.FallGlobalMaxFallSameChip;
    // The effective cap is the smaller of the global and the extra one, where a value below 1
    // means no limit. Global 3 with extra 2 gives 2, global 3 with extra 5 gives 3, global 0 with
    // extra 2 gives 2, and 0 with 0 switches the test off.
    int32_t cap = 0;
    if (global >= 1) {
        cap = maxSequenceColor >= 1 && maxSequenceColor < global ? maxSequenceColor : global;
    } else {
        cap = maxSequenceColor >= 1 ? maxSequenceColor : 0;
    }
    const PBChip* chip = config.GetChip(chipId);
    const EChipType type = chip != nullptr ? chip->chip_type() : config::EChipType_None;
    if (cap >= 1 && type == config::EChipType_Color) {
        const BirthData& data = owner->GetBirthData();
        // With a cap of 2, a cell that has just spawned the same colour twice refuses it a third
        // time, until another chip breaks the run.
        if (chipId == data.SequenceColor && data.SequenceColorCount >= cap) {
            return false;
        }
    }
    if (chip != nullptr && (chip->width() >= 2 || chip->height() >= 2) &&
        !IsCanDropMultiGrid(context, *owner, chip->width(), chip->height())) {
        return false;
    }
    if (type == config::EChipType_InitRandom) {
        // A random pattern may not lead to another one, which keeps the recursion below to a
        // single level.
        if (m_PatternType == config::EChipType_InitRandom) {
            return false;
        }
        const BirthPattern* nested = m_Container.GetBirthPattern(config::EChipType_InitRandom, entry.pattern_id());
        if (nested == nullptr) {
            return false;
        }
        // A random entry is worth drawing only if its nested pattern has something to give, so one
        // droppable entry there is enough.
        for (const PBChipInfo* info : nested->m_Chips) {
            if (config.GetChipType(info->chip_id()) != config::EChipType_InitRandom &&
                nested->IsCanDrop(context, owner, *info, NoExtraCap, false)) {
                return true;
            }
        }
        return false;
    }
    return true;
}

// Checks that a chip larger than one cell has room: starting at the owner and going right, each of
// the chip's columns needs as many waiting cells as the chip is high. A chip 2 wide and 2 high at
// x 3 needs two waiting cells in column 3 and two in column 4.
bool BirthPattern::IsCanDropMultiGrid(Context& context, IBirthOwner& owner, uint32_t width, uint32_t height) const {
    if (width == 0) {
        return true;
    }
    const Chessboard& board = context.GetChessboard();
    const int2 pos = owner.GetPos();
    for (uint32_t c = 0; c < width; ++c) {
        uint32_t count = 0;
        for (int32_t y = pos.y; y >= 0 && count < height; --y) {
            const Cell* cell = board.GetCell(int2{pos.x + static_cast<int32_t>(c), y});
            // The scan towards y 0 ends at a gap or a blocked cell. A cell that is neither blocked
            // nor waiting is passed over without being counted, so the waiting cells need not be
            // adjacent.
            if (cell == nullptr || cell->IsBlockedForFalling()) {
                break;
            }
            if (cell->IsState(Cell::EState::Wait)) {
                ++count;
            }
        }
        if (count < height) {
            return false;
        }
    }
    return true;
}

// Finds the waiting birth cell nearest the middle column and keeps it for later calls, so the
// centre does not shift while chips fall. A failed search is not remembered and runs again next
// time.
IBirthOwner* BirthPattern::FindFuuuBirthOwner(Context& context) {
    if (m_FuuuBirthOwner != nullptr) {
        return m_FuuuBirthOwner;
    }
    const Chessboard& board = context.GetChessboard();
    const int32_t middle = board.Width() / 2;
    Cell* best = nullptr;
    int32_t bestDistance = 0;
    for (Cell* cell : board.BirthPointCells()) {
        if (!cell->IsState(Cell::EState::Wait) || cell->GetWaitFrame() > 0) {
            continue;
        }
        // On a board 8 wide the middle is 4, so x 3 has distance 0 while x 2 and x 4 have 1. On a
        // tie the earlier birth cell stays.
        const int32_t distance = std::abs(cell->Pos().x + 1 - middle);
        if (best == nullptr || distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    m_FuuuBirthOwner = best;
    return best;
}

// Applies once no steps are left, and only to the middle birth cell and the columns directly
// beside it. The middle cell repeats one fixed chip, while its neighbours draw from a list with
// adjusted weights.
bool BirthPattern::TryFuuuBirthChip(Context& context, IBirthOwner& owner, ChipHandle& chip) {
    if (context.GetChessboard().LeftSteps() != 0) {
        return false;
    }
    IBirthOwner* middle = FindFuuuBirthOwner(context);
    if (middle == nullptr) {
        return false;
    }
    BirthData& data = owner.GetBirthData();
    const int32_t dx = owner.GetPos().x - middle->GetPos().x;
    // Only the middle branch below raises this count, so a middle cell gets six fixed chips, at
    // counts 0 to 5, and then falls back to the other rules.
    if (std::abs(dx) > 1 || data.FuuuHasBirthCount > 5) {
        return false;
    }
    switch (context.PlayerState) {
    case EPlayerState::ConsecutiveFailure:
        // The failure streak is reset only while this cell has not yet dropped a fixed chip. The
        // spawn goes on whether or not a provider is set.
        if (data.FuuuHasBirthCount == 0 && context.PlayerStateTimes > 1 && Match3::PlayerProvider != nullptr) {
            Match3::PlayerProvider->ResetConsecutiveFailureTimes();
        }
        break;
    case EPlayerState::WinningStreak:
        if (context.PlayerStateTimes < 3) {
            return false;
        }
        break;
    default:
        return false;
    }
    if (dx != 0) {
        if (!data.FuuuModifyChips) {
            data.FuuuModifyChips = InitConsecutiveFailureModifyChips(context);
        }
        if (!data.FuuuModifyChips->empty()) {
            return TryWeightBirthChip(context, &owner, *data.FuuuModifyChips, NoExtraCap, false, chip);
        }
        return TryWeightBirthChip(context, &owner, m_Chips, NoExtraCap, false, chip);
    }
    // Picked once per cell and then reused. The entry goes straight to BirthChip, so neither the
    // colour cap nor the drop caps can stop the repetition.
    if (!data.FuuuBirthChipInfo) {
        if (m_Chips.empty()) {
            return false;
        }
        data.FuuuBirthChipInfo = *context.GetRandom().Get(m_Chips);
    }
    ++data.FuuuHasBirthCount;
    return BirthChip(context, &owner, *data.FuuuBirthChipInfo, chip);
}

// Splits a cell's births into three phases by the triple. With First 2 and Second 5, births 1 and
// 2 return false and use the plain draw, births 3 to 5 repeat one fixed chip, and from birth 6 on
// the adjusted weights apply. Patterns with fewer than three chips are left alone.
bool BirthPattern::TryConsecutiveFailureBirthChip(Context& context, IBirthOwner& owner, ChipHandle& chip) {
    if (m_Chips.size() < 3 || !context.ConsecutiveFailureDynamicDifficulty) {
        return false;
    }
    const auto triple = DynamicDifficulty::FindTriple(*context.ConsecutiveFailureDynamicDifficulty,
                                                      context.PlayerStateTimes - context.LevelRate);
    if (!triple) {
        return false;
    }
    BirthData& data = owner.GetBirthData();
    const int32_t n = data.HasBirthCount + 1;
    const int32_t from = triple->First;
    const int32_t to = triple->Second;
    if (from < n && n <= to) {
        if (!data.FixedBirthChipInfo) {
            data.FixedBirthChipInfo = *context.GetRandom().Get(m_Chips);
        }
        return BirthChip(context, &owner, *data.FixedBirthChipInfo, chip);
    }
    // Only births up to First get here with n still inside the range, as the fixed phase has
    // already returned.
    if (n <= to) {
        return false;
    }
    if (!data.ModifyChips) {
        data.ModifyChips = InitConsecutiveFailureModifyChips(context);
    }
    if (!data.ModifyChips->empty()) {
        return TryWeightBirthChip(context, &owner, *data.ModifyChips, NoExtraCap, false, chip);
    }
    return TryWeightBirthChip(context, &owner, m_Chips, NoExtraCap, false, chip);
}

// Copies the pattern's chips and halves the weight of the lightest ones that are not level goals:
// two when the pattern has more than four chips, otherwise one. Goal chips keep their weight and
// go to the end of the list.
std::vector<PBChipInfo> BirthPattern::InitConsecutiveFailureModifyChips(Context& context) const {
    Chessboard& board = context.GetChessboard();
    std::vector<PBChipInfo> list;
    std::vector<PBChipInfo> goals;
    for (const PBChipInfo* info : m_Chips) {
        LevelGoal* goal = nullptr;
        (board.TryGetLevelGoal(info->chip_id(), goal) ? goals : list).push_back(*info);
    }
    if (!list.empty()) {
        // Lowest weight first, equal weights in pattern order.
        for (size_t i = 1; i < list.size(); ++i) {
            for (size_t j = i; j > 0 && list[j - 1].weight() > list[j].weight(); --j) {
                std::swap(list[j - 1], list[j]);
            }
        }
        const size_t k = m_Chips.size() > 4 ? 2 : 1;
        for (size_t j = 0; j < k && j < list.size(); ++j) {
            size_t pick = j;
            // Only the last halving can face a tie, as earlier ones take the sorted order as it
            // is. With five non-goal chips weighing 10, 20, 20, 30 and 40, the 10 becomes 5, and
            // then one of the two 20s, chosen at random, becomes 10.
            if (j == k - 1) {
                size_t run = 1;
                while (j + run < list.size() && list[j + run].weight() == list[j].weight()) {
                    ++run;
                }
                if (run > 1) {
                    pick = static_cast<size_t>(
                        context.GetRandom().NextInt(static_cast<int32_t>(j), static_cast<int32_t>(j + run)));
                }
            }
            // Integer division: a weight of 1 becomes 0, which takes the chip out of the draw
            // altogether.
            list[pick].set_weight(list[pick].weight() / 2);
        }
    }
    list.insert(list.end(), goals.begin(), goals.end());
    return list;
}

// From birth number First on, draws with Second as an extra cap on colour runs. With First 4,
// Second 2 and a global cap of 3, the fourth and later births allow at most two of a colour in a
// row.
bool BirthPattern::TryWinningStreakBirthChip(Context& context, IBirthOwner& owner, ChipHandle& chip,
                                             int32_t& maxSequenceColor) {
    maxSequenceColor = 0;
    if (m_Chips.size() < 3 || !context.WinningStreakDynamicDifficulty) {
        return false;
    }
    const auto triple =
        DynamicDifficulty::FindTriple(*context.WinningStreakDynamicDifficulty, context.PlayerStateTimes);
    if (!triple || owner.GetBirthData().HasBirthCount + 1 < triple->First) {
        return false;
    }
    maxSequenceColor = triple->Second;
    return TryWeightBirthChip(context, &owner, m_Chips, maxSequenceColor, false, chip);
}

void BirthPattern::FillRecoverData(PBLevelRecoverDef& recoverData, Recover& recover) const {
    // Only a linked pouch ever stores a last entry, so other patterns write no record. The id and
    // type saved below are what the constructor searches for on a resume.
    if (!m_LastBirthChipInfo) {
        return;
    }
    config::PBRecoverBirthPattern& saved = recover.AddBirthPatternData(recoverData);
    saved.set_pattern_id(PatternId());
    saved.set_pattern_type(static_cast<int32_t>(m_PatternType));
    recover.SetLastBirthChipInfo(saved).CopyFrom(*m_LastBirthChipInfo);
}

// --- BirthPatternGroup ---

BirthPatternGroup::BirthPatternGroup() {
    // The chips for TryCompletedBirthChip, all of equal weight: each has a 1 in 5 chance, or 1 in
    // 4 when the cell's last colour is among them and is ruled out by the cap of 1.
    for (uint32_t id = 1; id <= 5; ++id) {
        PBChipInfo& info = m_CompletedChipInfos.emplace_back();
        info.set_chip_id(id);
        info.set_weight(100);
    }
}

// Rebuilds all patterns, so pointers handed out by GetBirthPattern before this call are no longer
// valid. Each pattern keeps a reference to this group, which therefore must stay at its address.
void BirthPatternGroup::Init(const PBLevelDef& level, const PBLevelRecoverDef* recoverData) {
    m_BirthPatternDict.clear();
    for (const PBBirthPatternGroup& group : level.pattern_group()) {
        for (const PBBirthPattern& data : group.patterns()) {
            auto pattern = std::make_unique<BirthPattern>(*this, group.pattern_type(), data, recoverData);
            auto it = std::find_if(m_BirthPatternDict.begin(), m_BirthPatternDict.end(), [&](const Entry& e) {
                return e.PatternType == group.pattern_type() && e.PatternId == data.pattern_id();
            });
            if (it != m_BirthPatternDict.end()) {
                // A later pattern with the same type and id takes the earlier one's place in the
                // order.
                it->Pattern = std::move(pattern);
            } else {
                m_BirthPatternDict.push_back({group.pattern_type(), data.pattern_id(), std::move(pattern)});
            }
        }
    }
}

BirthPattern* BirthPatternGroup::GetBirthPattern(int32_t patternType, uint32_t patternId) const {
    for (const Entry& entry : m_BirthPatternDict) {
        if (entry.PatternType == patternType && entry.PatternId == patternId) {
            return entry.Pattern.get();
        }
    }
    return nullptr;
}

// Writes the definitions back into the level data together with each pattern's own state. Patterns
// of one type end up in a single group, even if the level had spread them over several.
void BirthPatternGroup::FillRecoverData(PBLevelRecoverDef& recoverData, Recover& recover) const {
    PBLevelDef* level = recoverData.mutable_level_data();
    for (const Entry& entry : m_BirthPatternDict) {
        PBBirthPatternGroup* group = nullptr;
        for (PBBirthPatternGroup& existing : *level->mutable_pattern_group()) {
            if (existing.pattern_type() == entry.PatternType) {
                group = &existing;
                break;
            }
        }
        if (group == nullptr) {
            group = &recover.AddPatternGroup(*level);
            group->set_pattern_type(entry.PatternType);
        }
        entry.Pattern->FillRecoverData(recoverData, recover);
        recover.AddPatternCopy(*group, entry.Pattern->Data());
    }
}

} // namespace orvel::match3
