#pragma once
// Level analytics: counts what the game's analytics want to know about one level and, at its key moments,
// snapshots the counts into a LevelEventData record. The record leaves the engine as a LevelEventParam
// message; the board view hands it to the rating provider and then to the analytics provider in the
// frame it arrives.

#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/interface/LevelEventData.h"
#include "match3/engine/core/util/Enums.h"

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace orvel::match3 {

// The board's numbers the records report: moves and goals as they stand.
struct LevelProgress {
    int32_t StepsLeft = 0;
    int32_t StepsUsed = 0;
    int32_t AddStepTimes = 0;
    // The current number of goals 1 to 4 (0 for a goal the level does not have).
    std::array<int32_t, 4> Goals{};
    // In gold levels the sum of the numbers of the goals on Gold chips, else 0.
    int32_t GoldNumber = 0;
};

enum class ELevelEventActionType : int32_t { LevelEvent = 0, Adjust = 1, Newbie = 2 };

// Room kept for the texts of a level event, so that sending one allocates nothing.
inline constexpr size_t kEventTextRoom = 64;

class LevelEventParam final : public ActionParamBase<LevelEventParam> {
public:
    EActionType ActionType() const override { return EActionType::LevelEvent; }
    // Each builder sets only the fields of its sub kind.
    static LevelEventParam& SendLevel(Context& context, ELevelEventType type, const LevelEventData& data);
    static LevelEventParam& SendAdjust(Context& context, ELevelAdjustType type, int32_t value);
    static LevelEventParam& SendNewbie(Context& context, std::string_view guideName);

    ELevelEventActionType SubActionType = ELevelEventActionType::LevelEvent;
    ELevelEventType EventType = ELevelEventType::Enter;
    LevelEventData EventData;
    LevelRateData rateData;
    ELevelAdjustType AdjustType = ELevelAdjustType::UseInGameProp;
    int32_t AdjustValue = 0;
    std::string NewbieGuideName;

    // Pool::Reserve: room for the texts of an event.
    void ReserveCapacity(size_t) {
        EventData.level_type.reserve(kEventTextRoom);
        EventData.level_version.reserve(kEventTextRoom);
        NewbieGuideName.reserve(kEventTextRoom);
    }
};

class LevelEvent {
public:
    // Counts every booster of both lists as brought into the level; the start time is read now.
    LevelEvent(Context& context, int32_t levelPosId, int32_t challengeTimes, std::string_view levelVersion,
               std::span<const EPropId> useProps, std::span<const EPropId> winningStreakProps);

    void OnUseProp(EPropId propId) { ++UseInGameProps[static_cast<int32_t>(propId)]; }
    void OnBuyProps(EPropId propId, int32_t number) { BuyInGameProps[static_cast<int32_t>(propId)] += number; }
    // A move was spent: snapshot k (1..9) is taken when the moves used equal total * k / 10.
    void OnUseStep(int32_t stepsLeft, int32_t totalSteps);
    void OnSpawnBonus(EBonusType bonusType) { ++SpawnBonuses[static_cast<int32_t>(bonusType)]; }
    void OnFireBonus(EBonusType bonusType);
    void OnFireBonuses(EBonusType type1, EBonusType type2);

    static int32_t GetFireBonusKey(EBonusType bonusType);
    // A vertical rocket counts as a horizontal one in combinations.
    static int32_t GetFireBonusKey(EBonusType type1, EBonusType type2);
    static std::string GetLevelType(ELevelType levelType, ELevelMode levelMode, EBattleMode battleMode);

    LevelEventData GetEventData() const;
    Match3EditorEventData GetMatch3EditorEventData() const;
    // Tools used, leaving out every tool this level's tutorial teaches.
    int32_t GetUseInGamePropCount() const;

    // Sends the record of this moment, and the attribution events that go with the event type.
    void Send(ELevelEventType type);

    int32_t LevelPosId = 0;
    int32_t ChallengeTimes = 0;
    double StartTime = 0.0;
    std::string LevelVersion;
    std::map<int32_t, int32_t> UseInGameProps;
    std::map<int32_t, int32_t> BuyInGameProps;
    std::map<int32_t, int32_t> SpawnBonuses;
    std::map<int32_t, int32_t> FireBonuses;

private:
    static int32_t Count(const std::map<int32_t, int32_t>& counts, int32_t key);
    int32_t PlayTime() const;
    void FillEventData(LevelEventData& d) const;

    struct StepProgress {
        bool Taken = false;
        std::array<int32_t, 4> Remain{};
    };

    Context& m_Context;
    std::map<int32_t, int32_t> m_UseFrontProps;
    int32_t m_ClickBonusCount = 0;
    int32_t m_CombinationCount = 0;
    std::array<StepProgress, 9> m_StepProgress{};
    // The record Send fills and hands to its message.
    LevelEventData m_EventData;
};

} // namespace orvel::match3
