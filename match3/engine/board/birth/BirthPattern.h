#pragma once
// Spawn patterns: the weighted lists and fixed loops of chip infos new chips are drawn from, at birth points
// (whenever one is empty and nothing can fall into it), at initial random markers during the first fill,
// and out of blockers that drop chips from a pattern. Around the plain draw sit, in a fixed order, the
// last-move rule, the level's birth rules and the default colour-run rule, the losing- and winning-streak
// rules, and the birth blocks' caps; once the level is won, a plain five-colour set with no repeats.
// Every random number comes from the level's generator, so a level replays identically.

#include "match3/engine/board/birth/BirthData.h"
#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orvel::match3 {

class BirthPattern;
class Context;
class Recover;

class IBirthPatternContainer {
public:
    virtual BirthPattern* GetBirthPattern(int32_t patternType, uint32_t patternId) const = 0;
    virtual const std::vector<PBChipInfo>& CompletedChipInfos() const = 0;

protected:
    ~IBirthPatternContainer() = default;
};

class BirthPattern {
public:
    enum class EBirthType : int32_t { Weight = 0, Loop = 1 };

    // `data` is the level's message and must outlive the pattern.
    BirthPattern(IBirthPatternContainer& container, int32_t patternType, const PBBirthPattern& data,
                 const PBLevelRecoverDef* recoverData);

    // The birth point draw.
    bool TryBirthChip(Context& context, IBirthOwner& owner, ChipHandle& chip);
    // A draw from the completion set with a colour-run cap of 1.
    bool TryCompletedBirthChip(Context& context, IBirthOwner& owner, ChipHandle& chip);
    // The first fill's draw: weight above 0 and not black-listed; no owner, no other filter.
    bool TryInitBirthChip(Context& context, ChipHandle& chip, const PoolVector<uint32_t>& blackList);
    // A draw without owner for blockers that spawn from a pattern; null when nothing passes. A loop
    // pattern cannot be drawn this way (std::logic_error).
    const PBChipInfo* GetBirthChipInfo(Context& context);
    // Ends the last-move rule of this pattern for the level.
    void DisableFuuuRule() { m_DisableFuuuRule = true; }
    bool IsFuuuRuleDisabled() const { return m_DisableFuuuRule; }

    void FillRecoverData(PBLevelRecoverDef& recoverData, Recover& recover) const;

    // The entries: for pattern type BirthPoint only those with a weight, else all, in level order.
    const std::vector<const PBChipInfo*>& Chips() const { return m_Chips; }
    int32_t TotalLoopTimes() const { return m_TotalLoopTimes; }
    uint32_t Width() const { return m_Data.width(); }
    uint32_t Height() const { return m_Data.height(); }
    int32_t Link() const { return m_Data.link(); }
    uint32_t PatternId() const { return m_Data.pattern_id(); }
    EChipType PatternType() const { return m_PatternType; }
    EBirthType BirthType() const { return m_BirthType; }
    const PBBirthPattern& Data() const { return m_Data; }

    // A run cap of -1 ("no extra cap") leaves only the global one.
    static constexpr int32_t NoExtraCap = -1;

private:
    bool TryFuuuBirthChip(Context& context, IBirthOwner& owner, ChipHandle& chip);
    bool TryConsecutiveFailureBirthChip(Context& context, IBirthOwner& owner, ChipHandle& chip);
    bool TryWinningStreakBirthChip(Context& context, IBirthOwner& owner, ChipHandle& chip, int32_t& maxSequenceColor);
    bool TryLoopBirthChip(Context& context, IBirthOwner& owner, bool isBirthRule, ChipHandle& chip);
    template <class List>
    bool TryWeightBirthChip(Context& context, IBirthOwner* owner, const List& list, int32_t maxSequenceColor,
                            bool isBirthRule, ChipHandle& chip);
    template <class List>
    const PBChipInfo* GetWeightBirthChipInfo(Context& context, IBirthOwner* owner, const List& list,
                                             int32_t maxSequenceColor, bool isBirthRule);
    bool IsCanDrop(Context& context, IBirthOwner* owner, const PBChipInfo& entry, int32_t maxSequenceColor,
                   bool isBirthRule) const;
    bool IsCanDropMultiGrid(Context& context, IBirthOwner& owner, uint32_t width, uint32_t height) const;
    bool BirthChip(Context& context, IBirthOwner* owner, const PBChipInfo& entry, ChipHandle& chip);
    std::vector<PBChipInfo> InitConsecutiveFailureModifyChips(Context& context) const;
    IBirthOwner* FindFuuuBirthOwner(Context& context);

    IBirthPatternContainer& m_Container;
    const PBBirthPattern& m_Data;
    EChipType m_PatternType;
    EBirthType m_BirthType;
    std::vector<const PBChipInfo*> m_Chips;
    int32_t m_TotalLoopTimes = 0;
    bool m_DisableFuuuRule = false;
    IBirthOwner* m_FuuuBirthOwner = nullptr;
    std::optional<PBChipInfo> m_LastBirthChipInfo;
};

// Every pattern of the level by (pattern type, pattern id).
class BirthPatternGroup final : public IBirthPatternContainer {
public:
    BirthPatternGroup();

    // A later pattern with the same key replaces the earlier one.
    void Init(const PBLevelDef& level, const PBLevelRecoverDef* recoverData);
    BirthPattern* GetBirthPattern(int32_t patternType, uint32_t patternId) const override;
    // Chip ids 1 to 5, weight 100 each: the draw once the level is won.
    const std::vector<PBChipInfo>& CompletedChipInfos() const override { return m_CompletedChipInfos; }
    // Appends every pattern, in the order its key first appeared, to the pattern groups of the record's
    // level copy.
    void FillRecoverData(PBLevelRecoverDef& recoverData, Recover& recover) const;

private:
    struct Entry {
        int32_t PatternType = 0;
        uint32_t PatternId = 0;
        std::unique_ptr<BirthPattern> Pattern;
    };
    // In the order keys first appeared (a level has a handful of patterns: a list is the fastest lookup).
    std::vector<Entry> m_BirthPatternDict;
    std::vector<PBChipInfo> m_CompletedChipInfos;
};

} // namespace orvel::match3
