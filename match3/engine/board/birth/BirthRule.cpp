/*
 * Limits how many chips of one colour a birth owner may receive in a row. Init builds the group
 * from the level's rules, Check tells whether any rule is active now, and IsCanDrop tests one
 * candidate entry, where a single refusal by an active rule is enough. Activity of a level rule is
 * not cached: it is worked out from the moves left and the board's pieces at each call, so it can
 * change between two draws. The run itself is kept in the owner's BirthData and is just read here.
 * The rules point into the level message and at the chessboard, so both must outlive the group.
 */
#include "match3/engine/board/birth/BirthRule.h"

#include "match3/engine/board/birth/BirthData.h"
#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"

namespace orvel::match3 {

namespace {

bool RepeatsRun(const Context& context, IBirthOwner& owner, const PBChipInfo& entry, int32_t cap) {
    // Chips of other types pass whatever the run is, as SequenceColor is compared with a chip id.
    if (context.Config().GetChipType(entry.chip_id()) != config::EChipType_Color) {
        return false;
    }
    const BirthData& data = owner.GetBirthData();
    // With a cap of 3 and a run of three chips of id 2, another 2 is refused while a 1 passes; at
    // a run of two the 2 still passes.
    return entry.chip_id() == data.SequenceColor && data.SequenceColorCount >= cap;
}

} // namespace

bool BirthRule::Check() const {
    // In 64 bits the range test compares by value for signed and unsigned 32-bit bounds alike.
    const auto left = static_cast<int64_t>(m_Chessboard->LeftSteps());
    // Both step bounds are inclusive, but the piece count must stay below number: with number 4
    // the rule is active at 3 pieces and off at 4. The count comes last because it may walk the
    // board.
    return m_Data->sequence() > 0 && m_Data->chips_size() > 0 && m_Data->from_steps() <= left &&
           left <= m_Data->to_steps() && GetNeedNumbers() < m_Data->number();
}

bool BirthRule::IsCanDrop(IBirthOwner& owner, const PBChipInfo& entry) const {
    // Does not test activity, so callers run Check first; that also ensures a cap above 0, since a
    // cap of 0 would refuse even a run of length 0.
    return !RepeatsRun(m_Chessboard->GetContext(), owner, entry, m_Data->sequence());
}

int32_t BirthRule::GetNeedNumbers() const {
    Chessboard& board = *m_Chessboard;
    const Match3Config& config = board.GetContext().Config();
    int32_t total = 0;
    for (const config::PBBirthRuleChipInfo& watched : m_Data->chips()) {
        const uint32_t chipId = watched.chip_id();
        const EChipType type = config.GetChipType(chipId);
        if (type == config::EChipType_PhotoFrame || type == config::EChipType_Curtain) {
            // What the curtains or photo frames still want to collect.
            if (const ChipCurtainList* curtains = board.GetCurtainList(type)) {
                total += curtains->TotalCollectCount();
            }
            continue;
        }
        if (type == config::EChipType_Collection) {
            int32_t rows = 0;
            int32_t onBoard = 0;
            if (const std::vector<ChipHandle>* collections = board.ChipCollections()) {
                for (const ChipHandle& chip : *collections) {
                    if (chip.IsVaild() && chip->Owner != nullptr) {
                        // A collection chip weighs its row, not 1: at y 0 it adds 1, at y 4 it
                        // adds 5. Chips without an owner cell have no position and are skipped.
                        rows += chip->Owner->Pos().y + 1;
                        ++onBoard;
                    }
                }
            }
            if (watched.type() == config::EBirthRuleType_Exist) {
                total += rows;
            } else if (watched.type() == config::EBirthRuleType_Goal) {
                LevelGoal* goal = nullptr;
                int32_t missing = 0;
                if (board.TryGetLevelGoal(chipId, goal)) {
                    missing = static_cast<int32_t>(goal->Number) - onBoard;
                }
                // Example: a goal of 3 with one chip on the board at y 4 gives 5 + 9 * 2 = 23. The
                // max keeps surplus chips on the board from lowering the sum.
                total += rows + 9 * std::max(missing, 0);
            }
            continue;
        }
        if (watched.type() == config::EBirthRuleType_Goal) {
            LevelGoal* goal = nullptr;
            if (board.TryGetLevelGoal(chipId, goal)) {
                total += static_cast<int32_t>(goal->Number);
            }
        } else if (watched.type() == config::EBirthRuleType_Exist) {
            total += board.GetExistChipNumber(chipId);
        }
    }
    return total;
}

bool DefaultBirthRule::Check(const Context& context) const {
    return context.Config().FallMaxFallSameChip >= 1 && static_cast<int32_t>(context.LevelMode) <= 2 && IsVaild;
}

bool DefaultBirthRule::IsCanDrop(const Context& context, IBirthOwner& owner, const PBChipInfo& entry) const {
    const auto& record = context.FallingDynamicDifficulty;
    // Without a positive first rule value there is no cap, so an active default rule lets
    // everything through.
    if (!record || record->rule_size() == 0 || record->rule(0) <= 0) {
        return true;
    }
    return !RepeatsRun(context, owner, entry, record->rule(0));
}

void BirthRuleGroup::Init(Chessboard& chessboard, const PBLevelDef& level) {
    // Also switches the default rule off, so a new level does not inherit it.
    m_DefaultBirthRule = {};
    m_BirthRules.clear();
    for (const config::PBBirthRule& rule : level.birth_rules()) {
        m_BirthRules.emplace_back(chessboard, rule);
    }
}

bool BirthRuleGroup::Check(const Context& context) const {
    if (m_DefaultBirthRule.Check(context)) {
        return true;
    }
    for (const BirthRule& rule : m_BirthRules) {
        if (rule.Check()) {
            return true;
        }
    }
    return false;
}

bool BirthRuleGroup::IsCanDrop(const Context& context, const BirthPattern&, IBirthOwner& owner,
                               const PBChipInfo& entry) const {
    // The activity test must come before the refusal test, as an inactive rule would otherwise
    // still block entries.
    if (m_DefaultBirthRule.Check(context) && !m_DefaultBirthRule.IsCanDrop(context, owner, entry)) {
        return false;
    }
    for (const BirthRule& rule : m_BirthRules) {
        if (rule.Check() && !rule.IsCanDrop(owner, entry)) {
            return false;
        }
    }
    return true;
}

void BirthRuleGroup::FillRecoverData(PBLevelRecoverDef& recoverData) const {
    PBLevelDef* level = recoverData.mutable_level_data();
    for (const BirthRule& rule : m_BirthRules) {
        *level->add_birth_rules() = rule.Data();
    }
}

} // namespace orvel::match3
