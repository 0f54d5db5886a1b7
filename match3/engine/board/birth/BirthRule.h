#pragma once
// Rules that cap runs of one colour from a birth point: the level's birth rules (active within a range of
// moves left while the pieces they watch are scarce) and the default rule (switched on by a big destroy
// wave or a new rainbow, off again whenever the board becomes stable).

#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

class BirthPattern;
class Chessboard;
class Context;
class IBirthOwner;

class BirthRule {
public:
    BirthRule(Chessboard& chessboard, const config::PBBirthRule& data) : m_Chessboard(&chessboard), m_Data(&data) {}

    // Active: a run cap is set, chips are listed, the moves left lie in the range, and fewer pieces are
    // watched than the rule wants.
    bool Check() const;
    // A colour chip that repeats the owner's run fails once the run reached the rule's cap.
    bool IsCanDrop(IBirthOwner& owner, const PBChipInfo& entry) const;
    // How many of the watched pieces count now.
    int32_t GetNeedNumbers() const;
    const config::PBBirthRule& Data() const { return *m_Data; }

private:
    Chessboard* m_Chessboard;
    const config::PBBirthRule* m_Data;
};

class DefaultBirthRule {
public:
    bool Check(const Context& context) const;
    bool IsCanDrop(const Context& context, IBirthOwner& owner, const PBChipInfo& entry) const;

    bool IsVaild = false;
};

class BirthRuleGroup {
public:
    void Init(Chessboard& chessboard, const PBLevelDef& level);
    // The default rule or some level rule is active.
    bool Check(const Context& context) const;
    // Fails when the active default rule or any active level rule refuses.
    bool IsCanDrop(const Context& context, const BirthPattern& pattern, IBirthOwner& owner,
                   const PBChipInfo& entry) const;
    void UseDefaultRule() { m_DefaultBirthRule.IsVaild = true; }
    // The board becomes stable: the default rule is off again.
    void Reset() { m_DefaultBirthRule.IsVaild = false; }
    // The rules themselves; the default rule's state is not saved.
    void FillRecoverData(PBLevelRecoverDef& recoverData) const;

    DefaultBirthRule& GetDefaultBirthRule() { return m_DefaultBirthRule; }
    const DefaultBirthRule& GetDefaultBirthRule() const { return m_DefaultBirthRule; }
    const std::vector<BirthRule>& BirthRules() const { return m_BirthRules; }

private:
    DefaultBirthRule m_DefaultBirthRule;
    std::vector<BirthRule> m_BirthRules;
};

} // namespace orvel::match3
