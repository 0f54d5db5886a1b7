// Rewarded videos over a scripted ad service: which placements are offered and may play, the day's counts
// and their reset, cooldowns, the load retry back-off, one subscription per service, and the reward
// bubble's choice of level, trigger move and reward.

#include "LevelFixture.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/device/Device.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/SoundSystem.h"
#include "shell/storage/LocalData.h"
#include "ui/level/ads/ADRewardManager.h"
#include "ui/level/ads/FlyAdRewardLogic.h"
#include "ui/level/screen/UIMatch3.h"

#include "AdRewardConfig.pb.h"
#include "PBLevelDef.pb.h"

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace orvel::ui::level::test {
namespace {

// The ad service as a script: a video is ready or not, loads are recorded (and answered as `fill` says),
// a shown video waits for the test to finish it.
class ScriptedAds final : public IRewardedAdBackend {
public:
    std::string RewardedAdUnitId() const override { return "unit"; }
    bool IsRewardedVideoReady() const override { return ready; }
    // Each call is written to `shown` before readiness is looked at, so a test can tell a request
    // that reached the service from one the manager refused. With no video ready, `onClosed` runs
    // inside the call and `onRewarded` is dropped.
    void ShowRewardedVideo(std::string_view placement, std::function<void()> onRewarded,
                           std::function<void()> onClosed) override {
        shown.emplace_back(placement);
        if (!ready) {
            onClosed();
            return;
        }
        // A shown video is used up: another needs a load that fills, or a test that sets `ready`
        // again. The callbacks are kept until Finish().
        ready = false;
        m_Rewarded = std::move(onRewarded);
        m_Closed = std::move(onClosed);
    }
    void LoadRewardedAd(std::string_view) override {
        loads.push_back(now());
        // The loop runs over a copy, because a listener may add or remove itself while it is told,
        // which would invalidate the iterators of `listeners`. `ready` turns true only after this
        // loop, so a listener asking during OnAdLoaded still gets the old value.
        for (IRewardedAdListener* listener : std::vector(listeners)) {
            if (fill) {
                listener->OnAdLoaded();
            } else {
                listener->OnAdLoadFailed();
            }
        }
        if (fill) {
            ready = true;
        }
    }
    void ReportAdRevenue(const AdRevenueInfo&) override {}
    void AddListener(IRewardedAdListener* listener) override { listeners.push_back(listener); }
    void RemoveListener(IRewardedAdListener* listener) override { std::erase(listeners, listener); }

    // The video ends: watched through (reward, then close) or closed early.
    void Finish(bool watched) {
        // The reward comes before the close, and a video closed early skips the reward. Both
        // callbacks are cleared at the end, so a second Finish() without a new video does nothing.
        if (watched && m_Rewarded) {
            m_Rewarded();
        }
        if (m_Closed) {
            m_Closed();
        }
        m_Rewarded = {};
        m_Closed = {};
    }

    bool ready = true;
    bool fill = true;
    // Stamps the entries of `loads`. The fixture replaces it with the player's clock, which lets a
    // test measure the waits between loads.
    std::function<double()> now = [] { return 0.0; };
    std::vector<std::string> shown;
    std::vector<double> loads;
    std::vector<IRewardedAdListener*> listeners;

private:
    std::function<void()> m_Rewarded;
    std::function<void()> m_Closed;
};

// The defaults give a switched-on placement without cooldown. A `perDay` of 0 means no daily
// limit, as the offered/playable cases show with 7 videos watched.
cfg::ADRewardConfigData Row(int32_t id, int32_t perDay, float cooldown = 0.0f, int32_t on = 1) {
    cfg::ADRewardConfigData row;
    row.set_id(id);
    row.set_ad_rewards_switch(on);
    row.set_ad_rewards_num(perDay);
    row.set_placement("placement_" + std::to_string(id));
    row.set_cooldown(cooldown);
    return row;
}

cfg::FlyADRewardConfig BubbleTable() {
    cfg::FlyADRewardConfig table;
    auto* row = table.add_config();
    // The first two numbers of an entry are the pair that GetADReward() returns: item 1 once, item
    // 3 twice, item 13 five times. The bubble tests repeat these pairs and the excluded level
    // below, so change them together.
    row->set_item("1,1,30;3,2,20;13,5,50");
    row->set_disappear_time(12.0f);
    row->add_exclude_level(3);
    return table;
}

LevelTables AdTables() {
    LevelTables tables;
    tables.extraTables.push_back(player::test::Table("FlyADRewardConfig", BubbleTable()));
    return tables;
}

class AdRewardTest : public LevelFixture {
protected:
    AdRewardTest() : LevelFixture(AdTables()) {
        m_ads.now = [this] { return m_players.clock.RealSeconds(); };
        // The manager is one instance for the whole process, so whatever an earlier test left is
        // dropped before this test's service is set. The order matters: the tests set the backend
        // again after each Reset().
        Ads().Reset();
        Ads().SetBackend(&m_ads);
        m_updates = ADRewardManager::OnUpdate.AddListener([this] { ++m_updateCount; });
    }
    ~AdRewardTest() override {
        // The listener captures `this` and OnUpdate outlives the fixture, so it has to go first.
        // This body runs before the members are destroyed, so `m_ads` still exists during Reset().
        ADRewardManager::OnUpdate.RemoveListener(m_updates);
        Ads().Reset();
    }

    static ADRewardManager& Ads() { return ADRewardManager::Instance(); }
    // The placements of the test, then the manager bound to the player.
    void Init(std::vector<cfg::ADRewardConfigData> rows) {
        // Edits the installed table in place. Clearing it keeps rows of an earlier Init() in the
        // same test from staying, and the rows go in before the manager is bound, so it starts
        // from them. A failed ASSERT leaves only this helper, not the test.
        auto* table = m_players.configs->Get<cfg::ADRewardConfig>();
        ASSERT_NE(table, nullptr);
        table->mutable_configs()->clear();
        for (const auto& row : rows) {
            (*table->mutable_configs())[row.id()] = row;
        }
        Ads().Init(Player());
    }
    // at() needs an existing entry for the id, so call this only for a placement that was passed
    // to Init().
    int32_t Watched(int32_t id) { return Player().Data()->adrewardrecord().recorddata().at(id).watched_num(); }
    // Shows a video of the placement and finishes it; true when it played.
    bool Watch(int32_t id, bool watched = true) {
        // The service is made ready each time, so a false result means the manager refused, not
        // that a video was lacking. An unwatched video also returns true, provided it gave no
        // reward.
        m_ads.ready = true;
        int rewarded = 0;
        if (!Ads().TryShowRewardVideo(
                id, [&rewarded] { ++rewarded; }, nullptr)) {
            return false;
        }
        m_ads.Finish(watched);
        return rewarded == (watched ? 1 : 0);
    }
    void RunSeconds(double seconds, double step = 0.25) {
        // The clock moves before each tick, so the manager sees time pass in steps of `step`.
        // Anything it does on time can therefore be late by up to one step, a quarter second by
        // default.
        for (double t = 0; t < seconds; t += step) {
            m_players.clock.AdvanceSeconds(step);
            Ads().Tick();
        }
    }

    ScriptedAds m_ads;
    uint64_t m_updates = 0;
    int m_updateCount = 0;
};

TEST_F(AdRewardTest, OfferedAndPlayablePlacements) {
    struct Case {
        const char* name;
        cfg::ADRewardConfigData row;
        int32_t watched;
        bool development;
        bool offered;  // the panel's button
        bool playable; // a video may play now
    };
    // Offered and playable differ on purpose. Without a daily limit, or switched off, the button
    // is missing yet a video may play. Using up the day (3 of 3) stops both, and a development
    // build offers the placement even with the switch off and no limit.
    const Case cases[] = {
        {"fresh", Row(2, 3), 0, false, true, true},
        {"day used up", Row(2, 3), 3, false, false, false},
        {"no daily limit", Row(2, 0), 7, false, false, true},
        {"switched off", Row(2, 3, 0.0f, 0), 0, false, false, true},
        {"development build", Row(2, 0, 0.0f, 0), 9, true, true, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh manager. Reset() comes first, then the service and the
        // build flag, then Init(); the watched count is written into the save last, so it is what
        // the checks read.
        Ads().Reset();
        Ads().SetBackend(&m_ads);
        Ads().SetDevelopmentBuild(c.development);
        Init({c.row});
        (*Player().Data()->mutable_adrewardrecord()->mutable_recorddata())[2].set_watched_num(c.watched);
        EXPECT_EQ(Ads().IsRewardVideoAvailable(2), c.offered) << c.name;
        EXPECT_EQ(Ads().GetAdRewardLogic(2)->IsAvailable(), c.playable) << c.name;
    }
    Ads().SetDevelopmentBuild(false);
    EXPECT_FALSE(Ads().IsRewardVideoAvailable(5)) << "no placement row";
    EXPECT_FALSE(Ads().TryShowRewardVideo(
        5, [] {}, nullptr));
}

TEST_F(AdRewardTest, ThreeVideosUseUpTheDayUntilTheUtcDateChanges) {
    m_players.clock.SetUtcNow(platform::DateTime::FromUnixSeconds(1'780'000'000)); // 20:26 UTC
    // The save's last refresh is then set to the present moment, so the day counts as already
    // begun and the first ticks have no reason to clear the three videos.
    Init({Row(1, 3)});
    *Player().Data()->mutable_adrewardrecord()->mutable_last_refresh() =
        schema::player::ToTimestamp(m_players.clock.UtcNow());
    const int updatesAfterInit = m_updateCount;
    EXPECT_EQ(updatesAfterInit, 1) << "Init tells once";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Watch(1)) << i;
    }
    EXPECT_EQ(Watched(1), 3);
    EXPECT_EQ(m_updateCount, updatesAfterInit + 3) << "each reward tells";
    EXPECT_FALSE(Ads().IsRewardVideoAvailable(1));
    EXPECT_FALSE(Watch(1)) << "a fourth video the same day";
    EXPECT_EQ(Watched(1), 3) << "the count never passes the limit";

    RunSeconds(61);
    EXPECT_EQ(Watched(1), 3) << "the same UTC date";
    // Moves the clock from about 20:27 to 00:27 without a tick. The 61 s of ticks that follow give
    // the manager its chance to notice the new date. The total of four updates also shows that the
    // refused video and the check on the same date tell nothing.
    m_players.clock.AdvanceSeconds(4 * 3600); // past midnight UTC
    RunSeconds(61);
    EXPECT_EQ(Watched(1), 0);
    EXPECT_TRUE(Ads().IsRewardVideoAvailable(1));
    EXPECT_EQ(m_updateCount, updatesAfterInit + 4) << "the reset tells";
}

TEST_F(AdRewardTest, TheDailyResetComparesWholeDates) {
    struct Case {
        const char* name;
        int64_t lastRefresh;
        int64_t now;
        bool reset;
    };
    constexpr int64_t kJan1st2026 = 1'767'225'600; // 00:00 UTC
    // The first case is 22 hours apart and keeps its count, the second only 2 hours apart and
    // loses it: the date decides, not the time elapsed. The third would be missed by comparing the
    // day of the year alone.
    const Case cases[] = {
        {"later the same day", kJan1st2026 + 3600, kJan1st2026 + 23 * 3600, false},
        {"the next day", kJan1st2026 + 23 * 3600, kJan1st2026 + 25 * 3600, true},
        {"a year later, same day of the year", kJan1st2026 + 3600, kJan1st2026 + 365 * 86'400 + 3600, true},
    };
    for (const Case& c : cases) {
        m_players.clock.SetUtcNow(platform::DateTime::FromUnixSeconds(c.now));
        Ads().Reset();
        Ads().SetBackend(&m_ads);
        Init({Row(1, 3)});
        auto* record = Player().Data()->mutable_adrewardrecord();
        *record->mutable_last_refresh() =
            schema::player::ToTimestamp(platform::DateTime::FromUnixSeconds(c.lastRefresh));
        (*record->mutable_recorddata())[1].set_watched_num(2);
        RunSeconds(61, 1.0);
        EXPECT_EQ(Watched(1), c.reset ? 0 : 2) << c.name;
    }
}

TEST_F(AdRewardTest, ACooldownRefusesTheNextVideoButKeepsTheButton) {
    Init({Row(2, 5, 30.0f)});
    EXPECT_TRUE(Watch(2));
    // At 20 s the 30 s cooldown still runs; 11 s more make 31. The refused attempt in between must
    // not start the cooldown again, or the last video would come only 11 s into it. Five videos a
    // day keep the daily limit out of the way.
    RunSeconds(20);
    EXPECT_TRUE(Ads().IsRewardVideoAvailable(2)) << "the button ignores the cooldown";
    EXPECT_FALSE(Watch(2)) << "20 s after the reward";
    RunSeconds(11);
    EXPECT_TRUE(Watch(2)) << "31 s after the reward";
    EXPECT_EQ(Watched(2), 2);
}

TEST_F(AdRewardTest, AClosedOrMissingVideoCountsNothingAndLoadsAgain) {
    Init({Row(2, 5)});
    const size_t loads = m_ads.loads.size();
    EXPECT_TRUE(Watch(2, /*watched=*/false));
    EXPECT_EQ(Watched(2), 0);
    EXPECT_EQ(m_ads.loads.size(), loads + 1) << "a new load at once";
    EXPECT_EQ(Ads().CurrentAD(), nullptr);

    // The load after the early close was filled and made a video ready again, so it is taken away
    // by hand. The show is still accepted, and the close callback has run by the time the call
    // returns.
    m_ads.ready = false;
    bool closed = false;
    bool rewarded = false;
    EXPECT_TRUE(Ads().TryShowRewardVideo(
        2, [&] { rewarded = true; }, [&] { closed = true; }));
    EXPECT_TRUE(closed) << "no video ready: closed at once";
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(Watched(2), 0);
}

TEST_F(AdRewardTest, OneVideoAtATime) {
    Init({Row(2, 5), Row(3, 5)});
    m_ads.ready = true;
    EXPECT_TRUE(Ads().TryShowRewardVideo(
        2, [] {}, nullptr));
    EXPECT_FALSE(Ads().TryShowRewardVideo(
        2, [] {}, nullptr))
        << "a second tap while it plays";
    EXPECT_FALSE(Ads().TryShowRewardVideo(
        3, [] {}, nullptr));
    m_ads.Finish(true);
    // The scripted service notes every request, even one without a ready video, so a single entry
    // proves that neither refused call reached it.
    EXPECT_EQ(m_ads.shown.size(), 1u);
    EXPECT_EQ(Watched(2), 1);
}

TEST_F(AdRewardTest, LoadFailuresBackOffAndASuccessBringsTheShortDelayBack) {
    Init({Row(2, 5)});
    m_ads.ready = false;
    m_ads.fill = false;
    // The loads fall at about 3, 7, 13, 23, 41, 75, 141 and 207 s, and the ninth would come near
    // 273 s. So 260 s give the eight loads, and thus seven gaps, that are needed below.
    RunSeconds(260);
    std::vector<double> gaps;
    for (size_t i = 1; i < m_ads.loads.size(); ++i) {
        gaps.push_back(std::round(m_ads.loads[i] - m_ads.loads[i - 1]));
    }
    // After the n-th failure the wait is 2 + 2^n seconds: 4, 6, 10, 18, 34, 66. The power stops
    // growing at 64, so the last gap repeats. Rounding the gaps removes the fraction that the
    // quarter-second ticks add.
    const std::vector<double> expected = {4, 6, 10, 18, 34, 66, 66};
    ASSERT_GE(m_ads.loads.size(), 8u);
    EXPECT_NEAR(m_ads.loads[0], 3.0, 0.5) << "the first load 3 s after start";
    EXPECT_EQ(std::vector<double>(gaps.begin(), gaps.begin() + 7), expected);
    EXPECT_EQ(Ads().RetryCount(), ADRewardManager::kMaxRetryCount);

    m_ads.fill = true;
    // 70 s outlast the longest wait of 66 s, so one load is sure to fall in this stretch and
    // succeed.
    RunSeconds(70);
    EXPECT_EQ(Ads().RetryCount(), 0);
    m_ads.ready = false;
    const size_t loads = m_ads.loads.size();
    RunSeconds(3.5);
    EXPECT_EQ(m_ads.loads.size(), loads + 1) << "3 s again after a success";
}

TEST_F(AdRewardTest, ASecondLoginKeepsOneSubscription) {
    Init({Row(2, 5)});
    Ads().Init(Player());
    EXPECT_EQ(m_ads.listeners.size(), 1u);
    // A reward handled by two subscriptions or by logics of the first login would show up here as
    // a count other than 1.
    EXPECT_TRUE(Watch(2));
    EXPECT_EQ(Watched(2), 1) << "the logics follow the bound save";
}

TEST_F(AdRewardTest, AVideoMutesTheGameAndThePlayersOwnChoiceComesBack) {
    platform::device::Device device({.dataDir = m_players.folder / "device",
                                     .settingsPath = std::nullopt,
                                     .settings = platform::device::Settings{},
                                     .env = platform::device::FixedEnvironment({})});
    shell::LocalData local({.device = device, .prefs = Prefs(), .clock = m_players.clock});
    local.InitData();
    local.SetMusicMute(true); // the player turned the music off
    auto backend = std::make_unique<platform::audio::NullAudioBackend>();
    // The engine takes ownership of the backend, so this pointer is valid only while `audio`
    // lives.
    platform::audio::NullAudioBackend* calls = backend.get();
    platform::audio::AudioEngine audio(std::move(backend));
    shell::SoundSystem::Init({.audio = &audio, .localData = &local, .installSoundLoader = false});
    Init({Row(2, 5)});
    // Events posted during the set-up are left out of the comparison. No BGM_Mute_Off is expected
    // after the video, because the player had muted the music before.
    const size_t before = calls->PostedEvents().size();
    EXPECT_TRUE(Watch(2));
    const std::vector<std::string> all = calls->PostedEvents();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
              (std::vector<std::string>{"BGM_Mute_On", "SE_Mute_On", "SE_Mute_Off"}))
        << "muted while it plays; afterwards only the sound, which the player had on, comes back";
    EXPECT_TRUE(local.IsMusicMute()) << "the stored choice is not rewritten";
    EXPECT_FALSE(local.IsSoundMute());
    // The sound system was given pointers to the local `audio` and `local`, so it must be shut
    // down before they go out of scope.
    shell::SoundSystem::Shutdown();
}

// --- the reward bubble ---

class AdBubbleTest : public AdRewardTest {
protected:
    FlyAdRewardLogic& Bubble() {
        // Placement 4 is the one whose logic is the bubble. Every call binds the manager again, so
        // a test calls this once and keeps the reference.
        Init({Row(4, 5)});
        auto* logic = dynamic_cast<FlyAdRewardLogic*>(Ads().GetAdRewardLogic(4));
        EXPECT_NE(logic, nullptr);
        return *logic;
    }
    static ::Orvel::Match3::Config::PBLevelDef Level(uint32_t moves) {
        ::Orvel::Match3::Config::PBLevelDef def;
        def.mutable_level_goal()->set_limit_steps(moves);
        return def;
    }
};

TEST_F(AdBubbleTest, MainLevelsOfShortStreaksGetABubbleAtTwoThirdsOfTheirMoves) {
    FlyAdRewardLogic& bubble = Bubble();
    EXPECT_EQ(bubble.disappearTime, 12.0f);
    struct Case {
        match3::ELevelType type;
        int32_t level;
        int32_t streak;
        uint32_t moves;
        int32_t trigger; // 0: no bubble
    };
    // Two thirds are rounded to the nearest move: 25 gives 16.67 and so 17, 20 gives 13.33 and so
    // 13. A streak of 2 still gets a bubble and 3 does not; level 3 is excluded by the table. The
    // cases without a bubble follow ones that had one, so an old choice must be dropped.
    const Case cases[] = {
        {match3::ELevelType::Main, 40, 2, 25, 17},    {match3::ELevelType::Main, 40, 2, 30, 20},
        {match3::ELevelType::Main, 40, 0, 20, 13},    {match3::ELevelType::Main, 40, 3, 25, 0},
        {match3::ELevelType::Main, 3, 0, 25, 0},      {match3::ELevelType::Gold, 40, 0, 25, 0},
        {match3::ELevelType::Infinity, 40, 0, 25, 0},
    };
    for (const Case& c : cases) {
        Player().Data()->set_winningstreak(c.streak);
        const auto def = Level(c.moves);
        UIMatch3::OnLevelStart.Invoke(c.type, c.level, &def);
        const auto& chosen = bubble.CurrentBubble();
        EXPECT_EQ(chosen ? chosen->TriggerStep : 0, c.trigger) << c.level << " streak " << c.streak;
    }
}

TEST_F(AdBubbleTest, TheBubbleIsDueExactlyAtItsMoveAndGivesAPoolEntry) {
    FlyAdRewardLogic& bubble = Bubble();
    int due = 0;
    const auto listener = FlyAdRewardLogic::OnDisplayAd.AddListener([&due] { ++due; });
    const auto def = Level(25);
    std::set<int32_t> rewards;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        // The choice is drawn when the level starts, so the seed has to be set before the event.
        // Forty fixed seeds are enough for all three entries to turn up, with the same result on
        // each run.
        bubble.SeedRandom(seed);
        UIMatch3::OnLevelStart.Invoke(match3::ELevelType::Main, 40, &def);
        const auto [item, count] = bubble.GetADReward();
        rewards.insert(item);
        EXPECT_EQ(count, item == 1 ? 1 : item == 3 ? 2 : 5) << item;
    }
    EXPECT_EQ(rewards, (std::set<int32_t>{1, 3, 13})) << "every pool entry can come up";
    // The bubble of the last start is due at 17 of 25 moves. The count passes that value once on
    // its way to 0, so exactly one event is expected.
    for (int32_t left = 25; left >= 0; --left) {
        UIMatch3::OnLeftStepChanged.Invoke(left);
    }
    EXPECT_EQ(due, 1);
    UIMatch3::OnLevelStart.Invoke(match3::ELevelType::Gold, 40, &def);
    EXPECT_EQ(bubble.GetADReward(), (std::pair<int32_t, int32_t>{0, 0}));
    // 17 was the trigger of the level before, so a bubble left over from it would raise the count
    // to 2.
    UIMatch3::OnLeftStepChanged.Invoke(17);
    EXPECT_EQ(due, 1) << "no bubble on a gold level";
    // The listener refers to the local `due`, while the event outlives this test.
    FlyAdRewardLogic::OnDisplayAd.RemoveListener(listener);
}

} // namespace
} // namespace orvel::ui::level::test
