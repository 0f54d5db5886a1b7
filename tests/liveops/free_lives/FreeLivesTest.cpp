// The lunch and dinner free-lives gift over the player fixture, on the device-local clock (UTC here): the
// offer once per window (also across entries the same day), the window-start timer, the gate tested again at
// the first level change, the claim and its stamp (the save's, in the claim's save), broken tables turning
// the feature off, and the duration text of the panel.

#include "liveops/free_lives/UIGetPhysicalStrength.h"
#include "liveops/free_lives/ZoridGift.h"
#include "player/PlayerFixture.h"
#include "support/SavesOf.h"
#include "support/ScopedTimeZone.h"

#include "PBGlobalConfigs.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::liveops::free_lives {
namespace {

using player::test::PlayerFixture;
using player::test::Table;
namespace items = player::test::items;

// 2027-01-04 00:00:00 UTC, a Monday.
constexpr int64_t kMidnight = 1'799'020'800;

std::vector<test::FixtureAsset> Tables(std::string lunchStart = "11:00", std::string lunchEnd = "13:00",
                                       std::string lunchItem = "15:1", int rows = 2) {
    cfg::PBPowerGifts gifts;
    const struct {
        std::string start, end, desc, item;
    } meals[] = {{lunchStart, lunchEnd, "PowerGift_Lunch", lunchItem}, {"18:00", "20:00", "PowerGift_Dinner", "15:2"}};
    for (int i = 0; i < rows; ++i) {
        auto* gift = gifts.add_gifts();
        gift->set_id(i + 1);
        gift->set_starttime(meals[i].start);
        gift->set_endtime(meals[i].end);
        gift->set_desc(meals[i].desc);
        gift->set_itemid(meals[i].item);
    }
    cfg::PBGlobalConfigs globals;
    auto& gate = (*globals.mutable_configs())["getPhysicalStrength"];
    gate.set_key("getPhysicalStrength");
    gate.set_unlocklevel(10);
    return {Table("PBPowerGifts", gifts), Table("PBGlobalConfigs", globals)};
}

class RecordingScreens final : public activity::IActivityScreens {
public:
    bool RegisterView(ui::ViewSourceType source, ui::ViewType type, std::function<void()> action) override {
        queued.push_back(static_cast<int>(source));
        actions.push_back(std::move(action));
        return true;
    }
    void Push(std::string_view panelClass, std::any param) override {
        pushed.push_back(std::string(panelClass));
        if (const auto* gifts = std::any_cast<PowerGiftOpenParam>(&param)) {
            last = *gifts;
        }
    }
    void ShowReward(std::span<const std::pair<int32_t, int32_t>> rewards, std::string_view) override {
        claimed.insert(claimed.end(), rewards.begin(), rewards.end());
    }
    std::vector<int> queued;
    std::vector<std::function<void()>> actions;
    std::vector<std::string> pushed;
    std::vector<std::pair<int32_t, int32_t>> claimed;
    PowerGiftOpenParam last;
    player::PlayerData* player = nullptr;
};

class FreeLives : public ::testing::Test {
protected:
    explicit FreeLives(std::vector<test::FixtureAsset> tables = Tables()) : fixture(std::move(tables)) {}

    // The game is entered at `hour`:`minute` local time by a player of `level`.
    void Enter(int hour, int minute = 0, int32_t level = 11) {
        fixture.SetUnix(kMidnight + hour * 3600 + minute * 60);
        fixture.MakeLoaded();
        fixture.player->Data()->set_level(level);
        screens.player = fixture.player.get();
        gift = MakeGift();
    }
    std::unique_ptr<ZoridGift> MakeGift() {
        return std::make_unique<ZoridGift>(
            *fixture.player,
            ZoridGiftContext{.configs = *fixture.configs, .prefs = *fixture.prefs, .screens = &screens});
    }
    void Pass(double seconds) {
        fixture.clock.SleepFor(seconds);
        fixture.player->LocalTimeNow().OnUpdate();
    }

    test::ScopedTimeZone utc{"UTC"};
    PlayerFixture fixture;
    RecordingScreens screens;
    std::unique_ptr<ZoridGift> gift;
};

TEST_F(FreeLives, AnOpenWindowIsOfferedOnceAndNotAgainTheSameDay) {
    Enter(12);
    ASSERT_TRUE(gift->IsValid());
    EXPECT_EQ(screens.queued, std::vector<int>{static_cast<int>(ui::ViewSourceType::PhysicalStrength)});
    EXPECT_NE(fixture.prefs->GetString(ZoridGift::kLunchPushKey), "");
    screens.actions.at(0)();
    ASSERT_EQ(screens.pushed, std::vector<std::string>{"UIGetPhysicalStrength"});
    EXPECT_TRUE(screens.last.lunch.allowGet);
    EXPECT_FALSE(screens.last.dinner.allowGet);
    EXPECT_DOUBLE_EQ(screens.last.dinner.lastTime.TotalSeconds(), 6 * 3600.0);

    gift = MakeGift(); // the next entry into the game the same day
    EXPECT_EQ(screens.queued.size(), 1u);
}

// The queued pop-up waits for its turn (a level, other pop-ups): when it comes, a window that has ended or a
// gift already claimed leaves nothing to offer, and nothing shows ("Missed" on both meals).
TEST_F(FreeLives, AQueuedOfferThatHasNothingLeftWhenItsTurnComesDoesNotShow) {
    const struct {
        const char* what;
        double wait;
        bool claimFirst;
        bool shows;
    } cases[] = {
        {"still open", 30, false, true},
        {"the window ended in the queue", 2 * 60, false, false},
        {"claimed meanwhile from the board", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.prefs->DeleteAll();
        screens.actions.clear();
        screens.pushed.clear();
        Enter(12, 59);
        ASSERT_EQ(screens.actions.size(), 1u);
        if (c.claimFirst) {
            ASSERT_TRUE(gift->Claim(ZoridGift::Meal::Lunch, gift->BuildParam().lunch));
        }
        Pass(c.wait);
        screens.actions.at(0)();
        EXPECT_EQ(screens.pushed.size(), c.shows ? 1u : 0u);
        gift.reset();
        fixture.player.reset();
    }
}

TEST_F(FreeLives, BeforeItsWindowTheOfferWaitsForTheStartSecond) {
    Enter(10);
    EXPECT_TRUE(screens.queued.empty());
    Pass(3599);
    EXPECT_TRUE(screens.queued.empty());
    Pass(1);
    EXPECT_EQ(screens.queued.size(), 1u) << "the timer of 11:00:00";
}

TEST_F(FreeLives, AClaimEndsItsWindowAndLeavesTheOtherMealWaiting) {
    Enter(11, 40);
    screens.actions.at(0)();
    ASSERT_TRUE(gift->Claim(ZoridGift::Meal::Lunch, screens.last.lunch));
    EXPECT_EQ(screens.claimed, (std::vector<std::pair<int32_t, int32_t>>{{items::kHourOfLives, 1}}));
    bool lunch = false, dinner = true;
    gift->GiftIsGetted(lunch, dinner);
    EXPECT_TRUE(lunch);
    EXPECT_FALSE(dinner);

    Pass(20 * 60); // 12:00, claimed at 11:40: nothing more today until dinner
    screens.queued.clear();
    gift = MakeGift();
    EXPECT_TRUE(screens.queued.empty());
    Pass(6 * 3600.0);
    EXPECT_EQ(screens.queued.size(), 1u) << "the dinner check at 18:00:00";
    EXPECT_FALSE(gift->Claim(ZoridGift::Meal::Lunch, PowerGiftOpenParam{}.lunch)) << "nothing allowed";
}

// The claim's stamp is the save's, written with the gift in one save: no stop between two stores can pay the
// window twice or lose it, and a next entry with other preferences still sees the window claimed. A claimed
// stamp the preferences kept from before still counts.
TEST_F(FreeLives, AClaimAndItsStampAreOneSaveAndStayClaimedWhateverThePreferences) {
    Enter(11, 40);
    EXPECT_EQ(orvel::test::SavesOf([&] { return fixture.store.saves; },
                                   [&] { EXPECT_TRUE(gift->Claim(ZoridGift::Meal::Lunch, gift->BuildParam().lunch)); }),
              1);
    ASSERT_TRUE(fixture.store.stored);
    EXPECT_NE(fixture.store.stored->lunch_gift_claimed_ticks(), 0) << "the stamp is in the stored save";
    EXPECT_EQ(fixture.store.stored->dinner_gift_claimed_ticks(), 0);
    EXPECT_EQ(fixture.prefs->GetString(ZoridGift::kLunchGetKey), "") << "nothing stored apart from the save";

    fixture.prefs->DeleteAll();
    gift = MakeGift(); // the next entry, the preferences gone
    bool lunch = false, dinner = true;
    gift->GiftIsGetted(lunch, dinner);
    EXPECT_TRUE(lunch);
    EXPECT_FALSE(dinner);
    EXPECT_FALSE(gift->Claim(ZoridGift::Meal::Lunch, gift->BuildParam().lunch)) << "the window is claimed";
    EXPECT_EQ(screens.claimed, (std::vector<std::pair<int32_t, int32_t>>{{items::kHourOfLives, 1}})) << "paid once";

    // A stamp the preferences hold from before the save kept it.
    const std::string stamp = std::to_string(fixture.store.stored->lunch_gift_claimed_ticks());
    fixture.player->Data()->clear_lunch_gift_claimed_ticks();
    fixture.prefs->SetString(ZoridGift::kLunchGetKey, stamp);
    gift = MakeGift();
    EXPECT_FALSE(gift->Claim(ZoridGift::Meal::Lunch, gift->BuildParam().lunch));
    EXPECT_EQ(screens.claimed.size(), 1u);
}

TEST_F(FreeLives, TheStartSecondItselfOffersAtOnce) {
    Enter(11, 0);
    EXPECT_EQ(screens.queued.size(), 1u);
}

TEST_F(FreeLives, AClosedGateIsTestedAgainOnlyAtTheFirstLevelChange) {
    const struct {
        int32_t before, after;
        size_t offers;
    } cases[] = {{10, 11, 1}, {8, 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        fixture.prefs->DeleteAll();
        screens.queued.clear();
        Enter(12, 0, c.before);
        EXPECT_FALSE(gift->IsValid());
        EXPECT_TRUE(screens.queued.empty());
        // A won level (past the fixture's few levels, so the level is set here).
        fixture.player->Data()->set_level(c.after);
        fixture.player->OnLevelChanged.Invoke();
        EXPECT_EQ(screens.queued.size(), c.offers);
        fixture.player->Data()->set_level(20);
        fixture.player->OnLevelChanged.Invoke();
        EXPECT_EQ(screens.queued.size(), c.offers) << "no second test";
        gift.reset();
        fixture.player.reset();
    }
}

TEST_F(FreeLives, TheManualOpenShowsBothMealsWhateverTheGate) {
    Enter(14, 0, 1);
    gift->PushPowerGiftUI();
    ASSERT_EQ(screens.pushed.size(), 1u);
    EXPECT_FALSE(screens.last.lunch.allowGet);
    EXPECT_EQ(screens.last.dinner.itemNum, 2);
    EXPECT_DOUBLE_EQ(screens.last.dinner.lastTime.TotalSeconds(), 4 * 3600.0);
}

struct BrokenTable {
    const char* name;
    std::string start, end, item;
    int rows;
    bool schedule;
};

class FreeLivesTables : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(FreeLivesTables, ABadTableTurnsTheGiftOff) {
    const BrokenTable& c = GetParam();
    test::ScopedTimeZone utc("UTC");
    PlayerFixture fixture(Tables(c.start, c.end, c.item, c.rows));
    fixture.SetUnix(kMidnight + 12 * 3600);
    fixture.MakeLoaded();
    fixture.player->Data()->set_level(20);
    RecordingScreens screens;
    ZoridGift gift(*fixture.player, {.configs = *fixture.configs, .prefs = *fixture.prefs, .screens = &screens});
    EXPECT_EQ(gift.HasSchedule(), c.schedule);
    EXPECT_EQ(gift.IsValid(), c.schedule);
    if (c.schedule) {
        EXPECT_FALSE(gift.Claim(ZoridGift::Meal::Lunch, gift.BuildParam().lunch)) << "item 0 claims nothing";
    } else {
        EXPECT_TRUE(screens.queued.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeLivesTables,
                         ::testing::Values(BrokenTable{"ZeroHour", "0:30", "13:00", "15:1", 2, false},
                                           BrokenTable{"SameHour", "11:00", "11:45", "15:1", 2, false},
                                           BrokenTable{"OneRow", "11:00", "13:00", "15:1", 1, false},
                                           BrokenTable{"ItemWithoutColon", "11:00", "13:00", "15", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreeLivesDuration, TheDurationShowsHoursAndMinutesOnly) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{1800 * 2, "1 Hour"},
                 {900, "15 Minutes"},
                 {25 * 3600, "1 Hour"},
                 {90, "1 Minutes"},
                 {5400, "1 Hour 30 Minutes"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatOutputTimespan(platform::TimeSpan::FromSeconds(c.seconds), "Hour", "Minutes"), c.text)
            << c.seconds;
    }
}

} // namespace
} // namespace orvel::liveops::free_lives
