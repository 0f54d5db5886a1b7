/*
 * Keeps running tallies for one level and turns them into outgoing messages. The On... calls raise
 * counters in maps keyed by booster or special number, and OnUseStep stores goal snapshots along
 * the way. FillEventData joins those tallies with the Context's current progress, so a record
 * shows the state at the moment it is built. Send builds such a record, hands it to
 * LevelEventParam and, when a level is quit or passed, adds short Adjust messages. Nothing here
 * resets a counter, so the tallies cover the object's whole life and a LevelEvent must not be
 * carried over to another level.
 */
#include "match3/engine/core/interface/LevelEvent.h"

#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/util/TutorialUtility.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace orvel::match3 {

namespace {

// Without an installed clock the time reads as 0, so a level that has no clock from start to end
// reports a play time of 0 instead of failing.
double RealSeconds() {
    return Match3::Clock != nullptr ? Match3::Clock->RealSeconds() : 0.0;
}

// In combinations a vertical rocket counts as a horizontal one.
int32_t FoldRocket(EBonusType type) {
    return type == config::EBonusType_V_Rocket ? static_cast<int32_t>(config::EBonusType_H_Rocket)
                                               : static_cast<int32_t>(type);
}

} // namespace

// The caller's record is copied into the message, so the same record can be refilled later. The
// rating fields don't come from that record: they are read from the Context here, at the moment of
// sending.
LevelEventParam& LevelEventParam::SendLevel(Context& context, ELevelEventType type, const LevelEventData& data) {
    LevelEventParam& param = Get(context);
    param.SubActionType = ELevelEventActionType::LevelEvent;
    param.EventType = type;
    param.EventData = data;
    param.rateData.hasPurchasedStep = context.HasAdd5Step;
    param.rateData.step_remain = context.GetProgress().StepsLeft;
    param.rateData.level_type = context.LevelType;
    return param;
}

// Fields of the other kinds are left as Get returned them, so a reader must look at SubActionType
// before trusting any of them.
LevelEventParam& LevelEventParam::SendAdjust(Context& context, ELevelAdjustType type, int32_t value) {
    LevelEventParam& param = Get(context);
    param.SubActionType = ELevelEventActionType::Adjust;
    param.AdjustType = type;
    param.AdjustValue = value;
    return param;
}

LevelEventParam& LevelEventParam::SendNewbie(Context& context, std::string_view guideName) {
    LevelEventParam& param = Get(context);
    param.SubActionType = ELevelEventActionType::Newbie;
    // Copies the characters, so the text behind the view only has to live until this call returns.
    param.NewbieGuideName.assign(guideName);
    return param;
}

LevelEvent::LevelEvent(Context& context, int32_t levelPosId, int32_t challengeTimes, std::string_view levelVersion,
                       std::span<const EPropId> useProps, std::span<const EPropId> winningStreakProps)
    : LevelPosId(levelPosId), ChallengeTimes(challengeTimes), StartTime(RealSeconds()), m_Context(context) {
    // An empty version reads as the smallest date-time in its default text form.
    LevelVersion = levelVersion.empty() ? std::string("1/1/0001 12:00:00 AM") : std::string(levelVersion);
    // Every count a special can raise during play starts at 0, so that counting never adds an entry.
    for (int32_t type = config::EBonusType_Kite; type <= config::EBonusType_Rainbow; ++type) {
        // The rocket fold makes several pairs share one key, and emplace leaves an existing entry
        // alone, so the repeats in the inner loop do nothing.
        const auto bonusType = static_cast<EBonusType>(type);
        SpawnBonuses.emplace(type, 0);
        FireBonuses.emplace(GetFireBonusKey(bonusType), 0);
        for (int32_t other = config::EBonusType_Kite; other <= config::EBonusType_Rainbow; ++other) {
            FireBonuses.emplace(GetFireBonusKey(bonusType, static_cast<EBonusType>(other)), 0);
        }
    }
    m_EventData.level_type.reserve(kEventTextRoom);
    // A version text longer than the usual room gets its full length reserved up front, so copying
    // it into the record later needs no growth.
    m_EventData.level_version.reserve(std::max(kEventTextRoom, LevelVersion.size()));
    // Both lists feed the same map, so a booster found once in each is counted as 2 and the record
    // can't tell where it came from.
    for (EPropId prop : useProps) {
        ++m_UseFrontProps[static_cast<int32_t>(prop)];
    }
    for (EPropId prop : winningStreakProps) {
        ++m_UseFrontProps[static_cast<int32_t>(prop)];
    }
}

// Compares moves used with nine marks at tenths of the total, rounded down. With 25 moves the
// first three marks are 2, 5 and 7. With fewer than 10 moves some marks coincide: for a total of
// 5, marks 2 and 3 are both 1, so one call takes both snapshots.
void LevelEvent::OnUseStep(int32_t stepsLeft, int32_t totalSteps) {
    const int32_t used = totalSteps - stepsLeft;
    const LevelProgress progress = m_Context.GetProgress();
    for (int k = 1; k <= 9; ++k) {
        StepProgress& snapshot = m_StepProgress[k - 1];
        // The test is for equality, so a mark is met only by a call made with exactly that many
        // moves used. Taken keeps the first snapshot if the total grows and the mark matches
        // again: mark 5 is 10 of 20 moves but 15 of 30.
        if (!snapshot.Taken && used == totalSteps * k / 10) {
            snapshot.Taken = true;
            snapshot.Remain = progress.Goals;
        }
    }
}

// Raises two counts: one per special type for the record, and one over all types that Send reports
// when the level is passed.
void LevelEvent::OnFireBonus(EBonusType bonusType) {
    ++FireBonuses[GetFireBonusKey(bonusType)];
    ++m_ClickBonusCount;
}

void LevelEvent::OnFireBonuses(EBonusType type1, EBonusType type2) {
    ++FireBonuses[GetFireBonusKey(type1, type2)];
    ++m_CombinationCount;
}

// The type goes in the hundreds and the last two digits stay 0, which keeps single firings apart
// from pairs. Rockets are not folded here, so the two directions keep separate counts.
int32_t LevelEvent::GetFireBonusKey(EBonusType bonusType) {
    return static_cast<int32_t>(bonusType) * 100;
}

// The smaller number goes in the hundreds and the larger in the units, so the order of the
// arguments doesn't matter. With a horizontal rocket as 3 and a bomb as 5, both orders give 5 +
// 100 * 3 = 305, and a vertical rocket with a bomb lands there too.
int32_t LevelEvent::GetFireBonusKey(EBonusType type1, EBonusType type2) {
    const int32_t a = FoldRocket(type1);
    const int32_t b = FoldRocket(type2);
    return std::max(a, b) + 100 * std::min(a, b);
}

// The order of the tests sets the priority: battle mode, then level type, then difficulty. A Gold
// level played in Pvp mode therefore reports "pvp_lv", and a hard Gold level never reaches the
// switch.
std::string LevelEvent::GetLevelType(ELevelType levelType, ELevelMode levelMode, EBattleMode battleMode) {
    if (battleMode == EBattleMode::Live) {
        return "loot";
    }
    if (battleMode == EBattleMode::Pvp) {
        return "pvp_lv";
    }
    if (levelType == ELevelType::Infinity) {
        return "infinity_lv";
    }
    if (levelType == ELevelType::Gold) {
        return "goldcion_lv";
    }
    switch (levelMode) {
    case ELevelMode::Hard:
        return "hard_lv";
    case ELevelMode::SuperHard:
        return "superhard_lv";
    default:
        // Endless main levels have no name of their own and report as normal ones.
        return "normal_lv";
    }
}

// Looks the key up without operator[], which would insert a missing key and can't be used on a
// const map. A booster that was never used reads as 0.
int32_t LevelEvent::Count(const std::map<int32_t, int32_t>& counts, int32_t key) {
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

int32_t LevelEvent::PlayTime() const {
    // Drops the fraction, so 12.9 seconds are reported as 12.
    return static_cast<int32_t>(std::trunc(RealSeconds() - StartTime));
}

LevelEventData LevelEvent::GetEventData() const {
    LevelEventData d;
    FillEventData(d);
    return d;
}

// Send passes the same record again and again, so each field has to be written on every call,
// zeros included, or a value from the previous event would remain.
void LevelEvent::FillEventData(LevelEventData& d) const {
    const LevelProgress progress = m_Context.GetProgress();
    auto prop = [](EPropId id) { return static_cast<int32_t>(id); };
    auto bonus = [](EBonusType type) { return static_cast<int32_t>(type); };
    d.level_pos_id = LevelPosId;
    d.seed_id = m_Context.GetRandom().Seed();
    d.level_type = GetLevelType(m_Context.LevelType, m_Context.LevelMode, m_Context.BattleMode);
    d.level_version = LevelVersion;
    d.step_remain = progress.StepsLeft;
    d.step_used = progress.StepsUsed;
    d.bfgame_sparklingray_horizontal = Count(m_UseFrontProps, prop(EPropId::HRocket));
    d.bfgame_sparklingray_vertical = Count(m_UseFrontProps, prop(EPropId::VRocket));
    d.bfgame_energycube = Count(m_UseFrontProps, prop(EPropId::Bomb));
    d.bfgame_iridescentcrystal = Count(m_UseFrontProps, prop(EPropId::Rainbow));
    d.bfgame_paperplane = Count(m_UseFrontProps, prop(EPropId::Missile));
    d.ingame_hammer = Count(UseInGameProps, prop(EPropId::Hammer));
    d.ingame_dart = Count(UseInGameProps, prop(EPropId::Dart));
    d.ingame_bowling = Count(UseInGameProps, prop(EPropId::Bowling));
    d.ingame_refresh = Count(UseInGameProps, prop(EPropId::Refresh));
    d.ingame_hammer_p = Count(BuyInGameProps, prop(EPropId::Hammer));
    d.ingame_dart_p = Count(BuyInGameProps, prop(EPropId::Dart));
    d.ingame_bowling_p = Count(BuyInGameProps, prop(EPropId::Bowling));
    d.ingame_refresh_p = Count(BuyInGameProps, prop(EPropId::Refresh));
    d.extra_move_times = progress.AddStepTimes;
    d.challenge_times = ChallengeTimes;
    d.trgt1_remain = progress.Goals[0];
    d.trgt2_remain = progress.Goals[1];
    d.trgt3_remain = progress.Goals[2];
    d.trgt4_remain = progress.Goals[3];
    d.coin_number = progress.GoldNumber;
    // SpawnBonuses is keyed by the plain type number, unlike FireBonuses, whose keys are the
    // multiplied ones from GetFireBonusKey.
    d.initiative_produce_paperplane = Count(SpawnBonuses, bonus(config::EBonusType_Kite));
    d.initiative_produce_energycube = Count(SpawnBonuses, bonus(config::EBonusType_Bomb));
    d.initiative_produce_sparklingray_horizontal = Count(SpawnBonuses, bonus(config::EBonusType_H_Rocket));
    d.initiative_produce_sparklingray_vertical = Count(SpawnBonuses, bonus(config::EBonusType_V_Rocket));
    d.initiative_produce_iridescentcrystal = Count(SpawnBonuses, bonus(config::EBonusType_Rainbow));
    // These are the single firings counted by OnFireBonus. The keys are written out as type number
    // times 100, so they must change together with the EBonusType values or GetFireBonusKey;
    // otherwise Count quietly returns 0 or another special's number.
    d.passively_produce_paperplane = Count(FireBonuses, 200);
    d.passively_produce_energycube = Count(FireBonuses, 500);
    d.passively_produce_sparklingray_vertical = Count(FireBonuses, 400);
    d.passively_produce_sparklingray_horizontal = Count(FireBonuses, 300);
    d.passively_produce_iridescentcrystal = Count(FireBonuses, 600);
    // Pair keys have the smaller type first. No key here contains a 4, because the fold has
    // already moved vertical rockets to 3.
    d.match_paperplane_paperplane = Count(FireBonuses, 202);
    d.match_paperplane_sparklingray = Count(FireBonuses, 203);
    d.match_paperplane_energycube = Count(FireBonuses, 205);
    d.match_paperplane_iridescentcrystal = Count(FireBonuses, 206);
    d.match_sparklingray_sparklingray = Count(FireBonuses, 303);
    d.match_sparklingray_energycube = Count(FireBonuses, 305);
    d.match_sparklingray_iridescentcrystal = Count(FireBonuses, 306);
    d.match_energycube_energycube = Count(FireBonuses, 505);
    d.match_energycube_iridescentcrystal = Count(FireBonuses, 506);
    d.match_iridescentcrystal_iridescentcrystal = Count(FireBonuses, 606);
    d.guide = m_Context.Level() != nullptr && TutorialUtility::HasInLevelTutorial(*m_Context.Level()) ? 1 : 0;
    d.lv_tm = PlayTime();
    d.lv_AIhard = m_Context.HasChangeDifficulty ? 1 : 0;
    // Both fields below carry values only while the player is in the winning streak state, and are
    // 0 in any other state.
    const bool streak = m_Context.PlayerState == EPlayerState::WinningStreak;
    d.consecutiveChessNum = streak ? m_Context.DynamicDifficultyMaxSequence : 0;
    d.winstreak = streak ? m_Context.PlayerStateTimes : 0;
    for (int k = 0; k < 9; ++k) {
        // Cleared before the check so that marks not yet reached read as 0. The flag is needed to
        // read the goal numbers: 0 left with flag 1 means the goal was done, with flag 0 that no
        // snapshot was taken.
        d.step_progress[k] = 0;
        for (int g = 0; g < 4; ++g) {
            d.step_progress_trgt_remain[k][g] = 0;
        }
        if (m_StepProgress[k].Taken) {
            d.step_progress[k] = 1;
            for (int g = 0; g < 4; ++g) {
                d.step_progress_trgt_remain[k][g] = m_StepProgress[k].Remain[g];
            }
        }
    }
}

// Copies a subset of the full record instead of counting again, so the two records can't disagree
// on how a number is worked out.
Match3EditorEventData LevelEvent::GetMatch3EditorEventData() const {
    const LevelEventData d = GetEventData();
    Match3EditorEventData e;
    e.trgt1_remain = d.trgt1_remain;
    e.trgt2_remain = d.trgt2_remain;
    e.trgt3_remain = d.trgt3_remain;
    e.trgt4_remain = d.trgt4_remain;
    e.initiative_produce_paperplane = d.initiative_produce_paperplane;
    e.initiative_produce_energycube = d.initiative_produce_energycube;
    e.initiative_produce_sparklingray_horizontal = d.initiative_produce_sparklingray_horizontal;
    e.initiative_produce_sparklingray_vertical = d.initiative_produce_sparklingray_vertical;
    e.initiative_produce_iridescentcrystal = d.initiative_produce_iridescentcrystal;
    e.passively_produce_paperplane = d.passively_produce_paperplane;
    e.passively_produce_energycube = d.passively_produce_energycube;
    e.passively_produce_sparklingray_vertical = d.passively_produce_sparklingray_vertical;
    e.passively_produce_sparklingray_horizontal = d.passively_produce_sparklingray_horizontal;
    e.passively_produce_iridescentcrystal = d.passively_produce_iridescentcrystal;
    e.match_paperplane_paperplane = d.match_paperplane_paperplane;
    e.match_paperplane_sparklingray = d.match_paperplane_sparklingray;
    e.match_paperplane_energycube = d.match_paperplane_energycube;
    e.match_paperplane_iridescentcrystal = d.match_paperplane_iridescentcrystal;
    e.match_sparklingray_sparklingray = d.match_sparklingray_sparklingray;
    e.match_sparklingray_energycube = d.match_sparklingray_energycube;
    e.match_sparklingray_iridescentcrystal = d.match_sparklingray_iridescentcrystal;
    e.match_energycube_energycube = d.match_energycube_energycube;
    e.match_energycube_iridescentcrystal = d.match_energycube_iridescentcrystal;
    e.match_iridescentcrystal_iridescentcrystal = d.match_iridescentcrystal_iridescentcrystal;
    e.lv_tm = d.lv_tm;
    for (int k = 0; k < 9; ++k) {
        e.step_progress[k] = d.step_progress[k];
        for (int g = 0; g < 4; ++g) {
            e.step_progress_trgt_remain[k][g] = d.step_progress_trgt_remain[k][g];
        }
    }
    return e;
}

int32_t LevelEvent::GetUseInGamePropCount() const {
    const PBLevelDef* level = m_Context.Level();
    const config::PBTutorial* tutorial = level != nullptr && level->has_tutorial() ? &level->tutorial() : nullptr;
    int32_t count = 0;
    for (const auto& [prop, uses] : UseInGameProps) {
        const auto id = static_cast<EPropId>(prop);
        // The range check comes first, so ids outside 1 to 8 are never passed to the tutorial
        // lookup and their uses count. With 2 uses of a taught hammer and 3 of an untaught dart,
        // the result is 3.
        const bool taught = prop >= 1 && prop <= 8 && TutorialUtility::IsPropTutorial(tutorial, id);
        if (!taught) {
            count += uses;
        }
    }
    return count;
}

// The level record goes first and the Adjust messages follow. Event types other than QuitEnd and
// PassEnd send the record alone.
void LevelEvent::Send(ELevelEventType type) {
    // Filled in place: its texts keep their room from one event to the next.
    FillEventData(m_EventData);
    LevelEventParam::SendLevel(m_Context, type, m_EventData);
    if (type == ELevelEventType::QuitEnd) {
        // Sent even when no moves are left, whereas the three PassEnd values below are left out
        // when they are 0.
        LevelEventParam::SendAdjust(m_Context, ELevelAdjustType::QuitLeftSteps, m_Context.GetProgress().StepsLeft);
    } else if (type == ELevelEventType::PassEnd) {
        if (const int32_t used = GetUseInGamePropCount(); used > 0) {
            LevelEventParam::SendAdjust(m_Context, ELevelAdjustType::UseInGameProp, used);
        }
        if (m_ClickBonusCount > 0) {
            LevelEventParam::SendAdjust(m_Context, ELevelAdjustType::Click, m_ClickBonusCount);
        }
        if (m_CombinationCount > 0) {
            LevelEventParam::SendAdjust(m_Context, ELevelAdjustType::Combination, m_CombinationCount);
        }
    }
}

} // namespace orvel::match3
