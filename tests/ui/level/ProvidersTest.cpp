// The engine's providers: player questions and streak counters with their daily reset, the rating rule,
// the level events' routing and the once-only installation.

#include "LevelFixture.h"

#include "match3/engine/core/interface/Match3.h"
#include "platform/prefs/Preferences.h"
#include "sdk/core/EventData.h"
#include "sdk/core/SDK.h"
#include "ui/level/providers/LevelProviders.h"
#include "ui/level/providers/Match3BIProvider.h"
#include "ui/level/providers/Match3PlayerProvider.h"
#include "ui/level/providers/RateRule.h"

#include <string>
#include <vector>

namespace orvel::ui::level::test {
namespace {

using match3::ELevelEventType;
using match3::EPlayerState;
using P = Match3PlayerProvider;

// The counters these tests check live in the preferences, not in the provider. A test writes them,
// builds a provider over them and reads the preferences back, so both what a call returns and what
// it stores can be checked.
class ProvidersTest : public LevelFixture {
protected:
    // Sets both counters and the day stamp together, so that nothing left by an earlier case leaks
    // into the next one.
    void SetCounters(int win, int fail, int day) {
        Prefs().SetInt(P::WinningStreakKey, win);
        Prefs().SetInt(P::ConsecutiveFailureKey, fail);
        Prefs().SetInt(P::WinningStreakConsecutiveDayKey, day);
    }
    // A key that was never written reads as 0, the same as a counter that was reset.
    int Get(std::string_view key) { return Prefs().GetInt(key, 0); }
};

// A winning streak goes before failures: one win beside 9 failures still gives WinningStreak.
// Without a streak the failures must reach the level's rate, which is rounded up: 2.2 becomes 3,
// so 2 failures give None and 3 give ConsecutiveFailure. A rate of 0 switches the failure state
// off, however many failures there are.
TEST_F(ProvidersTest, GetStateByCountersAndLevelRate) {
    // Level 3 has rate 2.2 (3 failures allowed), level 4 rate 0, level 5 no entry.
    struct Case {
        int level;
        int win;
        int fail;
        EPlayerState state;
        int levelRate;
    };
    const std::vector<Case> cases = {
        {3, 0, 3, EPlayerState::ConsecutiveFailure, 3},
        {3, 0, 2, EPlayerState::None, 3},
        {3, 1, 9, EPlayerState::WinningStreak, 3},
        {4, 0, 9, EPlayerState::None, 0},
        {5, 0, 9, EPlayerState::None, 0},
        {5, 2, 0, EPlayerState::WinningStreak, 0},
    };
    for (const Case& c : cases) {
        // Stamped with today, so the daily reset cannot clear the counters under test.
        SetCounters(c.win, c.fail, P::Today());
        P provider;
        // Starts at -1, so an expected 0 proves that the call wrote the rate.
        int32_t rate = -1;
        EXPECT_EQ(provider.GetState(c.level, rate), c.state) << "level " << c.level << " win " << c.win;
        EXPECT_EQ(rate, c.levelRate) << "level " << c.level;
    }
}

TEST_F(ProvidersTest, CountersOfWinsAndFailures) {
    P provider;
    // Day stamp 1 is long past, so finding today's number afterwards shows that adding a win
    // renews the stamp.
    SetCounters(2, 4, 1);
    provider.AddWinningStreakTimes(/*hasUsePropOrAddStep=*/true);
    EXPECT_EQ(Get(P::WinningStreakKey), 2) << "a win with boosters keeps the streak";
    EXPECT_EQ(Get(P::ConsecutiveFailureKey), 0) << "but clears the failures";
    EXPECT_EQ(Get(P::WinningStreakConsecutiveDayKey), P::Today());
    provider.AddWinningStreakTimes(false);
    EXPECT_EQ(Get(P::WinningStreakKey), 3);
    // The two kinds of counter exclude each other: the first failure drops the streak of 3 to 0,
    // and the failures then count 1, 2.
    provider.AddConsecutiveFailureTimes();
    provider.AddConsecutiveFailureTimes();
    EXPECT_EQ(Get(P::WinningStreakKey), 0);
    EXPECT_EQ(Get(P::ConsecutiveFailureKey), 2);
    // Three different non-zero values, so a reset that touched the wrong key would show.
    SetCounters(5, 6, 7);
    provider.ResetWinningStreakTimes();
    provider.ResetConsecutiveFailureTimes();
    EXPECT_EQ(Get(P::WinningStreakKey), 0);
    EXPECT_EQ(Get(P::ConsecutiveFailureKey), 0);
    EXPECT_EQ(Get(P::WinningStreakConsecutiveDayKey), 7) << "a reset keeps the day stamp";
}

TEST_F(ProvidersTest, DailyResetOnFirstRefreshOnly) {
    const int today = P::Today();
    struct Case {
        int dayStamp;
        bool refresh;
        bool reset;
    };
    const std::vector<Case> cases = {
        {today - 1, true, true},   // a day before today
        {today - 40, true, true},  // long ago
        {today, true, false},      // today
        {0, true, false},          // never stamped: reads as today
        {today - 1, false, false}, // no refresh asked
    };
    for (const Case& c : cases) {
        SetCounters(3, 2, c.dayStamp);
        // A new provider for each case, because a provider resets only once; a shared one would
        // have spent its reset on the first row.
        P provider;
        // The streak is asked first, and its refresh has to clear both counters: the failure count
        // read next must already be 0.
        EXPECT_EQ(provider.GetWinningStreakTimes(c.refresh), c.reset ? 0 : 3) << "stamp " << c.dayStamp;
        EXPECT_EQ(provider.GetConsecutiveFailureTimes(c.refresh), c.reset ? 0 : 2) << "stamp " << c.dayStamp;
    }
    // Only the first refresh of a provider resets: counters set later the same run stay.
    SetCounters(0, 0, today - 1);
    P provider;
    provider.GetWinningStreakTimes(true);
    // The stamp is put back to yesterday, so without the once-only rule both counters would read 0
    // again. The failure getter has not refreshed on this provider before, yet it keeps its 1: the
    // two getters share the one reset.
    SetCounters(4, 1, today - 1);
    EXPECT_EQ(provider.GetWinningStreakTimes(true), 4);
    EXPECT_EQ(provider.GetConsecutiveFailureTimes(true), 1);
}

TEST_F(ProvidersTest, BoostersCountOnlyFromTheirUnlockLevel) {
    // The test catalogue's hammer (item 1) unlocks at level 3.
    auto* items = m_players.configs->Get<cfg::PBItems>();
    // Changes the loaded table in place, so the provider sees the new unlock level without a
    // reload.
    items->mutable_items(0)->mutable_value()->set_unlock(3);
    // The player owns 4 throughout; only the level changes below. At level 2 the count is hidden
    // as 0, and at level 3, the unlock level itself, all 4 show.
    Player().SetProp(1, 4);
    P provider;
    SetLevel(2);
    EXPECT_EQ(provider.GetPropCount(match3::EPropId::HRocket), 0);
    SetLevel(3);
    EXPECT_EQ(provider.GetPropCount(match3::EPropId::HRocket), 4);
    EXPECT_EQ(provider.GetLevel(), 3);
}

TEST_F(ProvidersTest, RatingSteps) {
    RateRule rule(*m_players.configs);
    rule.Init();
    struct Case {
        ELevelEventType type;
        int level;
        float score;
        float expected;
    };
    // Level 7 has no rate entry (rate 1, difficulty 1000); level 3 rate 2.2 (difficulty 2200).
    const std::vector<Case> cases = {
        {ELevelEventType::PassEnd, 7, 1000.0f, 1016.0f},
        {ELevelEventType::FailEnd, 7, 1000.0f, 984.0f},
        {ELevelEventType::FailEnd, 4, 10.0f, 0.0f}, // rate 0: difficulty 0; never below 0
        {ELevelEventType::PassEnd, 3, 2200.0f, 2216.0f},
    };
    // When the score equals the level's difficulty, a pass adds 16 and a failure takes 16. In the
    // level 4 row the loss is larger than the score of 10, so the result stops at 0.
    for (const Case& c : cases) {
        EXPECT_NEAR(rule.CalculateScore(c.type, c.level, c.score), c.expected, 0.01f)
            << static_cast<int>(c.type) << " level " << c.level;
    }
    // A level without an entry rates 1 here, while GetState reports 0 for such a level.
    EXPECT_FLOAT_EQ(rule.GetLevelRate(7), 1.0f);
    EXPECT_FLOAT_EQ(rule.GetLevelRate(3), 2.2f);
    // The start score changes between 40 and 41: up to 40 is still the lower side.
    EXPECT_FLOAT_EQ(rule.CalculateStartScore(41), 1200.0f);
    EXPECT_FLOAT_EQ(rule.CalculateStartScore(40), 800.0f);
    EXPECT_TRUE(rule.IsInReviewProgress(4));
    EXPECT_FALSE(rule.IsInReviewProgress(5));
    // Keeps the default level_type, which the rule accepts as a rated level.
    match3::LevelRateData main;
    match3::LevelRateData gold;
    gold.level_type = match3::ELevelType::Gold;
    EXPECT_TRUE(rule.IsLevelValid(ELevelEventType::PassEnd, main));
    EXPECT_TRUE(rule.IsLevelValid(ELevelEventType::FailEnd, main));
    // Quitting is not rated even on a main level, and a gold level is not rated even when passed.
    EXPECT_FALSE(rule.IsLevelValid(ELevelEventType::QuitEnd, main));
    EXPECT_FALSE(rule.IsLevelValid(ELevelEventType::PassEnd, gold));
}

// Records the "level" records' texts and the publisher's calls.
class RecordingBI final : public sdk::ISDKWrapper, public sdk::IBI {
public:
    sdk::ESDKType Type() const override { return sdk::ESDKType::ThinkingAnalytics; }
    void SendEvent(const sdk::IEventData& eventData) override {
        sdk::TextMap map;
        eventData.Fill(map, Type());
        // A missing key becomes "-", which keeps it apart from a key with an empty text. The two
        // spaces in "lv_entr  0" are such an empty level_end_type.
        const auto text = [&](std::string_view key) {
            const std::string* value = map.Find(key);
            return value != nullptr ? *value : std::string("-");
        };
        lines.push_back(eventData.EventName() + " " + text("action") + " " + text("level_end_type") + " " +
                        text("rate_score"));
    }
    void SendUserInfo(const sdk::IEventData&) override {}
    void SendLogin(std::string_view) override {}
    std::vector<std::string> lines;
};

// Writes each call as one text in order, so a missing, doubled or misrouted call shows up in a
// single comparison.
class RecordingPublisher final : public ILevelPublisherAnalytics {
public:
    void LevelStart(int32_t level, int32_t attempt) override { Add("start", level, attempt); }
    void LevelComplete(int32_t level, int32_t attempt) override { Add("complete", level, attempt); }
    void LevelAbandoned(int32_t level, int32_t attempt) override { Add("abandoned", level, attempt); }
    void LevelFail(int32_t level, int32_t attempt) override { Add("fail", level, attempt); }
    void Add(const char* what, int32_t level, int32_t attempt) {
        calls.push_back(std::string(what) + " " + std::to_string(level) + " " + std::to_string(attempt));
    }
    std::vector<std::string> calls;
};

TEST_F(ProvidersTest, LevelEventsCarryTheirTextsRatingAndPublisherCall) {
    // The registered wrappers are shared by the whole process, so the list is emptied before the
    // recorder goes in and again at the end.
    sdk::SDK::ResetForTests();
    RecordingBI& bi = sdk::SDK::Register<RecordingBI>();
    RecordingPublisher publisher;
    LevelServices::SetPublisher(&publisher);
    // Only the end events carry this score; the others must report 0.
    Player().Data()->set_rate_score(1234.5f);
    Match3BIProvider provider;
    struct Case {
        ELevelEventType type;
        int stepUsed;
        std::string line;
        std::string publisherCall;
    };
    // The rows run in order through one provider. A quit after 2 steps is reported as immediate,
    // after 3 as an ordinary one, and the publisher gets the same abandoned call for both. A
    // reshuffle is recorded but not passed to the publisher.
    const std::vector<Case> cases = {
        {ELevelEventType::Enter, 0, "level lv_entr  0", "start 6 2"},
        {ELevelEventType::Reshuffle, 1, "level lv_reshuffle  0", ""},
        {ELevelEventType::PassEnd, 5, "level lv_end lv_pas 1234.5", "complete 6 2"},
        {ELevelEventType::Enter, 0, "level lv_entr  0", "start 6 2"},
        {ELevelEventType::QuitEnd, 2, "level lv_end lv_immi_quit 1234.5", "abandoned 6 2"},
        {ELevelEventType::Enter, 0, "level lv_entr  0", "start 6 2"},
        {ELevelEventType::QuitEnd, 3, "level lv_end lv_quit 1234.5", "abandoned 6 2"},
        {ELevelEventType::Enter, 0, "level lv_entr  0", "start 6 2"},
        {ELevelEventType::FailEnd, 9, "level lv_end lv_fail 1234.5", "fail 6 2"},
    };
    for (const Case& c : cases) {
        bi.lines.clear();
        publisher.calls.clear();
        match3::LevelEventData data;
        data.level_pos_id = 6;
        data.challenge_times = 2;
        data.level_type = "normal_lv";
        data.step_used = c.stepUsed;
        provider.Level(c.type, data);
        // Stops the test here if there is no record, since the next line reads the first one.
        ASSERT_EQ(bi.lines.size(), 1u) << c.line;
        EXPECT_EQ(bi.lines[0], c.line);
        // An empty publisherCall means that no call is expected, not a call with an empty text.
        EXPECT_EQ(publisher.calls,
                  c.publisherCall.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.publisherCall});
    }
    // A level that is not a normal one does not reach the publisher; an unknown type is refused.
    publisher.calls.clear();
    match3::LevelEventData hard;
    hard.level_type = "hard_lv";
    provider.Level(ELevelEventType::Enter, hard);
    EXPECT_TRUE(publisher.calls.empty());
    // Cleared again, so the check below sees only what the unknown type sends.
    bi.lines.clear();
    provider.Level(static_cast<ELevelEventType>(5), hard);
    EXPECT_TRUE(bi.lines.empty());
    sdk::SDK::ResetForTests();
}

TEST_F(ProvidersTest, InstallationFillsOnlyEmptySlots) {
    match3::Match3::Reset();
    P mine;
    match3::Match3::PlayerProvider = &mine;
    LevelProviders::LazyInitProviders();
    EXPECT_EQ(match3::Match3::PlayerProvider, &mine);
    ASSERT_NE(match3::Match3::ConfigProvider, nullptr);
    ASSERT_NE(match3::Match3::BIProvider, nullptr);
    ASSERT_NE(match3::Match3::LevelRateProvider, nullptr);
    match3::IBIProvider* first = match3::Match3::BIProvider;
    // Emptying a slot does not end the provider behind it: the next installation must put the same
    // object back.
    match3::Match3::BIProvider = nullptr;
    match3::Match3::PlayerProvider = nullptr;
    LevelProviders::LazyInitProviders();
    EXPECT_EQ(match3::Match3::BIProvider, first) << "one provider of each kind per process";
    EXPECT_NE(match3::Match3::PlayerProvider, nullptr);
    // Leaves the slots empty, so no later test finds these providers installed.
    match3::Match3::Reset();
}

} // namespace
} // namespace orvel::ui::level::test
