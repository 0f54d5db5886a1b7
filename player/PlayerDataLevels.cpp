/*
 * Moves the player through the main, gold and infinity levels and counts the wins that feed
 * streaks and the puzzle activity. The shared state is the saved record m_data; while it is null,
 * wins and setters have no effect. A win that advances a track clears the attempt counter, changes
 * the record, saves and then notifies, so listeners read finished values. GetLevelType derives the
 * next kind of level from the same record, so the order of writes inside a win matters.
 */
#include "player/PlayerData.h"

#include "platform/core/Log.h"
#include "schema/OrderedMap.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/LevelListRules.h"
#include "schema/player/InfiniteLevelRecord.h"
#include "schema/player/PetShareAttemptRecords.h"
#include "shell/config/ConfigManager.h"

#include "PBKxActivity.pb.h"
#include "PBLevelList.pb.h"

#include <random>

namespace orvel::player {

namespace {

using match3::ELevelType;
constexpr int32_t kDefaultPuzzleWins = 3;
constexpr int32_t kActivityOpen = 0;

// An empty feature slot gives false too, so callers can pass the result of Slot unchecked.
bool StreakCounts(const IStreakActivity* activity) {
    return activity != nullptr && activity->CountsStreak() && activity->ActivityState() == kActivityOpen;
}

} // namespace

int32_t PlayerData::LevelCount(ELevelType type) const {
    return m_context.configs.GetLevelCount(type);
}

// ===== the kind of the next level =====

bool PlayerData::IsGoldLevelNext() const {
    // goldlevelused stays true from a finished gold level until the next main win clears it;
    // without this test the same main level would offer its gold level again.
    if (m_data == nullptr || m_data->goldlevelused()) {
        return false;
    }
    const auto* intervals = m_context.configs.Get<cfg::PBGoldLevelIntervals>();
    return intervals != nullptr && schema::config::IsGoldLevelNext(*intervals, m_data->level());
}

ELevelType PlayerData::GetLevelType() const {
    if (IsGoldLevelNext()) {
        return ELevelType::Gold;
    }
    const int32_t level = m_data ? m_data->level() : 0;
    // A finished main track holds one past its last level: with 100 main levels, level 100 is
    // still Main and 101 gives Infinity.
    return level > LevelCount(ELevelType::Main) ? ELevelType::Infinity : ELevelType::Main;
}

// ===== wins =====

void PlayerData::AddLevel(uint32_t surplusSteps) {
    if (m_data == nullptr) {
        return;
    }
    if (m_data->level() < 1) {
        m_data->set_level(1);
    }
    // Past the last main level nothing advances; a leftover attempt counter is dropped, and the
    // save is written only if there was one.
    if (m_data->level() > LevelCount(ELevelType::Main)) {
        if (m_data->has_challengetimes()) {
            schema::player::ClearChallengeTimes(*m_data);
            Save(false);
        }
        return;
    }
    schema::player::ClearChallengeTimes(*m_data);
    // Summed in 64 bits and capped because the field is a signed 32-bit value: 2147483640 saved
    // steps plus 20 give 2147483647 instead of a negative number.
    const int64_t steps = int64_t{m_data->surplus_steps()} + surplusSteps;
    m_data->set_surplus_steps(static_cast<int32_t>(std::min<int64_t>(steps, std::numeric_limits<int32_t>::max())));
    m_data->set_level(m_data->level() + 1);
    // Must come before AddWinningStreak, whose GetLevelType call has to see the new level; with
    // the flag still set it could not answer Gold.
    m_data->set_goldlevelused(false);
    AddWinningStreak();
    AddPuzzleWin();
    Save(true);
    Notify(OnLevelChanged);
    OnGetLevelReward(m_data->level());
}

void PlayerData::AddGoldLevel() {
    if (m_data == nullptr) {
        return;
    }
    if (m_data->gold_level() < 1) {
        m_data->set_gold_level(1);
    }
    // With 10 gold levels, a win at 10 stores 11 and closes this branch. The next branch still
    // spends the surplus steps and marks the gold level as used, without raising the number; the
    // last one only drops attempts. A gold win adds to no streak and no puzzle count.
    if (m_data->gold_level() <= LevelCount(ELevelType::Gold)) {
        schema::player::ClearChallengeTimes(*m_data);
        m_data->set_goldlevelused(true);
        m_data->set_surplus_steps(0);
        m_data->set_gold_level(m_data->gold_level() + 1);
        Save(true);
        Notify(OnLevelChanged);
    } else if (m_data->surplus_steps() != 0) {
        schema::player::ClearChallengeTimes(*m_data);
        m_data->set_surplus_steps(0);
        m_data->set_goldlevelused(true);
        Save(true);
        Notify(OnLevelChanged);
    } else if (m_data->has_challengetimes()) {
        schema::player::ClearChallengeTimes(*m_data);
        Save(false);
    }
}

void PlayerData::AddInfinityLevel() {
    if (m_data == nullptr) {
        return;
    }
    if (m_data->infinity_level() < 1) {
        m_data->set_infinity_level(1);
    }
    schema::player::ClearChallengeTimes(*m_data);
    m_data->set_infinity_level(m_data->infinity_level() + 1);
    AddWinningStreak();
    Save(true);
    Notify(OnLevelChanged);
    Notify(OnInfinityLevelChanged);
}

// Not a plain read: with a loaded record it raises an unset level to 1, clears the attempt counter
// and saves on every call. Without a record it returns 0, below the first level.
int32_t PlayerData::GetValidInfinityLevel() {
    if (m_data == nullptr) {
        return 0;
    }
    if (m_data->infinity_level() < 1) {
        m_data->set_infinity_level(1);
    }
    schema::player::ClearChallengeTimes(*m_data);
    Save(true);
    return m_data->infinity_level();
}

// ===== debug setters =====

void PlayerData::SetLevel(int32_t level) {
    // One past the last main level is accepted because a finished track holds that value: with 100
    // levels, 101 passes and 102 is ignored.
    if (m_data == nullptr || level < 1 || level > LevelCount(ELevelType::Main) + 1 || level == m_data->level()) {
        return;
    }
    schema::player::ClearChallengeTimes(*m_data);
    m_data->set_level(level);
    Save(false);
    Notify(OnLevelChanged);
    OnGetLevelReward(level);
}

void PlayerData::SetGoldLevel(int32_t level) {
    if (m_data == nullptr || level < 1 || level > LevelCount(ELevelType::Gold) || level == m_data->gold_level()) {
        return;
    }
    schema::player::ClearChallengeTimes(*m_data);
    m_data->set_gold_level(level);
    Save(false);
    Notify(OnLevelChanged);
}

void PlayerData::SetInfinityLevel(int32_t level) {
    if (m_data == nullptr || level < 1) {
        return;
    }
    auto* infinite = Slot<IInfiniteLevelSource>(FeatureSlot::InfiniteLevelController);
    // When the controller is present, its level decides whether anything changes; the saved number
    // is only the fallback.
    const int32_t playing = infinite ? infinite->GetInfinityLevel() : m_data->infinity_level();
    if (level == playing) {
        return;
    }
    m_data->set_infinity_level(level);
    auto* rank = m_data->mutable_infinite_level_rank();
    rank->set_last_infinity_level(level);
    rank->add_has_play_levels(level);
    schema::player::ClearChallengeTimes(*m_data);
    Save(false);
    Notify(OnLevelChanged);
}

void PlayerData::OnGetLevelReward(int32_t level) {
    m_services.screens->UnlockMatch3Backgrounds(level);
}

// ===== attempts and streaks =====

int32_t PlayerData::AddChallengeTimes() {
    if (m_data == nullptr) {
        return 0;
    }
    const int32_t times = schema::player::AddChallengeTimes(*m_data, static_cast<int32_t>(GetLevelType()));
    Save(false);
    return times;
}

int32_t PlayerData::GetWinningStreakNum() const { return m_data ? m_data->winningstreak() : 0; }

int32_t PlayerData::GetPuzzleWinNum() const { return m_data ? m_data->puzzlewinnum() : 0; }

// Changes the counters in memory only; AddLevel and AddInfinityLevel save right after it. A win
// while the streak reward is not running sets winningstreak to 0, whereas the two activity
// counters keep their value while their activity is not open.
void PlayerData::AddWinningStreak() {
    if (m_data == nullptr) {
        return;
    }
    auto* reward = Slot<ILevelStreakReward>(FeatureSlot::LevelWinningStreakReward);
    const bool running = reward != nullptr && reward->IsRunning();
    m_data->set_winningstreak(running ? m_data->winningstreak() + 1 : 0);
    // The callers have already advanced the record, so this asks about the level that comes next,
    // not the one just won.
    if (reward != nullptr && GetLevelType() == ELevelType::Gold) {
        reward->SetPrevStage(m_data->winningstreak());
    }
    if (StreakCounts(Slot<IStreakActivity>(FeatureSlot::GvgController))) {
        m_data->set_gvg_winning_streak(m_data->gvg_winning_streak() + 1);
    }
    if (StreakCounts(Slot<IStreakActivity>(FeatureSlot::PRankCtrl))) {
        m_data->set_player_rank_winning_streak(m_data->player_rank_winning_streak() + 1);
    }
}

void PlayerData::GiveupWinningStreak() {
    if (m_data == nullptr) {
        return;
    }
    m_data->set_gvg_winning_streak(0);
    m_data->set_player_rank_winning_streak(0);
    auto* reward = Slot<ILevelStreakReward>(FeatureSlot::LevelWinningStreakReward);
    // Outside a running reward winningstreak is left alone; the next AddWinningStreak in that
    // state sets it to 0.
    if (reward != nullptr && reward->IsRunning()) {
        m_data->set_winningstreak(0);
        reward->SetPrevStage(0);
        Save(false);
    }
}

// ===== puzzle wins =====

void PlayerData::AddPuzzleWin() {
    auto* puzzle = Slot<IPuzzleActivity>(FeatureSlot::PuzzleActivityCtrl);
    if (m_data == nullptr || puzzle == nullptr || !puzzle->HasCurrentPuzzle()) {
        return;
    }
    const int32_t wins = puzzle->WinNumConfig().value_or(kDefaultPuzzleWins);
    // The full count stays stored after an unlock and the following win restarts it: with a target
    // of 3 the values run 1, 2, 3 (unlock), 1. Testing >= also covers a target lowered from 5 to 3
    // while the count stands at 4.
    if (m_data->puzzlewinnum() >= wins) {
        m_data->set_puzzlewinnum(0);
    }
    m_data->set_puzzlewinnum(m_data->puzzlewinnum() + 1);
    if (m_data->puzzlewinnum() == wins) {
        OnActiveRandomPuzzleItem(*puzzle);
    }
}

void PlayerData::OnActiveRandomPuzzleItem(IPuzzleActivity& puzzle) {
    const std::vector<int32_t> locked = puzzle.LockedCells();
    if (locked.empty()) {
        return;
    }
    size_t pick = 0;
    // A single cell needs no draw. The engine is static, so it is seeded once, and the
    // distribution includes both ends, hence size() - 1.
    if (locked.size() > 1) {
        static std::mt19937 engine{std::random_device{}()};
        pick = std::uniform_int_distribution<size_t>(0, locked.size() - 1)(engine);
    }
    puzzle.UnlockCell(locked[pick]);
}

void PlayerData::ClearPuzzleWin() {
    if (m_data == nullptr) {
        return;
    }
    m_data->set_puzzlewinnum(0);
    Save(true);
}

// ===== small level queries =====

bool PlayerData::CanSkipLevelCompleteAnimation() const {
    const auto* overall = m_context.configs.Get<cfg::PBEventOverallConfig>();
    const cfg::PBEventOverallConfigItem* gate =
        overall ? schema::config::FindGate(*overall, schema::config::kSkipLevelCompleteFeatureId) : nullptr;
    return schema::config::CanSkipLevelCompleteAnimation(gate, CompleteTaskIds(), Level());
}

int32_t PlayerData::GetPropUnlockLevel(int32_t propId) const {
    const cfg::PBItem* item = FindItem(propId);
    return item ? item->unlock() : 0;
}

// ===== the level test =====

void PlayerData::SetLevelABTest(std::string_view groupName, std::string_view treatment) {
    if (m_data == nullptr) {
        return;
    }
    auto* entries = m_data->mutable_testcollection()->mutable_testcollection();
    // Only the first entry is looked at: a level test there is updated where it stands (and copied under "1").
    ::pb::ABTest made;
    ::pb::ABTest* test = &made;
    if (!entries->empty() && entries->Get(0).value().experimentname() == schema::protocol::kLevelTestName) {
        test = entries->Mutable(0)->mutable_value();
    }
    test->set_experimentname(std::string(schema::protocol::kLevelTestName));
    test->set_treatment(std::string(treatment));
    test->set_groupname(std::string(groupName));
    test->set_expiredtime(-1);
    // test may point into the map that Set is about to change, so a separate copy is handed over.
    const ::pb::ABTest stored = *test;
    schema::OrderedMapRef(entries).Set(schema::protocol::kLevelTestKey, stored);
    m_context.configs.GetABFeatureManager().SetABFeatures(m_data->testcollection());
}

::pb::ABTest PlayerData::GetLevelABTest() {
    // Null is passed when there is no collection, because mutable_testcollection would create an
    // empty one in the save as a side effect of reading.
    return schema::protocol::FindOrMakeLevelTest(
        m_data && m_data->has_testcollection() ? m_data->mutable_testcollection() : nullptr);
}

void PlayerData::SetAbTest(const ::pb::AbTestCollection& ab) {
    if (m_data == nullptr) {
        return;
    }
    *m_data->mutable_testcollection() = ab;
    Save(false);
}

const ::pb::AbTestCollection* PlayerData::ABTestView::TestCollection() const {
    const cfg::PBKxPlayer* data = m_owner.Data();
    return data && data->has_testcollection() ? &data->testcollection() : nullptr;
}

} // namespace orvel::player
