// The seven-day login over the player fixture: login days by UTC date on the game clock, the task gate,
// claims of reached days in any order (the day's mark and items in one save), the pop-up once per run, and
// the event closing once the season is claimed.

#include "liveops/seven_days/SevenDaysController.h"
#include "player/PlayerFixture.h"
#include "schema/config/SevenDayTables.h"
#include "schema/player/SaveTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::liveops::seven_days {
namespace {

using player::test::PlayerFixture;
using player::test::Table;
namespace items = player::test::items;

// Runs a SevenDaysController over tables built in memory, a fixture player whose clock the tests
// move by hand, and a recorder in place of the screens. A test either lets LoginPopSevenDays count
// login days and queue the panel, or writes the login day straight into the save and claims with
// ClaimDay. Outcomes are read from the save message, from the store's last stored copy with its
// save count, and from the queued view sources. The controller works on the same live save, so a
// field set through Save() counts in its next call.
constexpr int32_t kGateTask = 11101;
// 2027-01-15 12:00:00 UTC.
constexpr int64_t kNoon = 1'800'014'400 - 1'800'014'400 % 86400 + 43200;

std::vector<test::FixtureAsset> Tables() {
    cfg::PBsevenDaysCheckin checkin;
    for (int32_t id = 8; id <= 14; ++id) { // season 1 written with ids 8 to 14: days 1 to 7
        auto* row = checkin.add_configs();
        row->set_id(id);
        row->set_season(1);
        // Items and amounts are parallel lists. Bomb amounts equal the day, so id 10 gives 3 bombs
        // for day 3, and a sum of bombs tells which days paid.
        row->add_item_id(id == 14 ? items::kSuit : items::kBomb);
        row->add_item_num(id == 14 ? 1 : id - 7);
        // Day 6 carries a second item, the only diamonds in the season, so a diamond count that
        // moves points to this row.
        if (id == 13) {
            row->add_item_id(items::kDiamond);
            row->add_item_num(30);
        }
        row->set_title("SevenDay_Title_" + std::to_string(id - 7));
    }
    cfg::PBEventOverallConfig gates;
    auto& gate = (*gates.mutable_configs())[SevenDaysController::kActivityId];
    gate.set_activityid(SevenDaysController::kActivityId);
    gate.set_task(kGateTask);
    return {Table("PBsevenDaysCheckin", checkin), Table("PBEventOverallConfig", gates)};
}

class RecordingScreens final : public activity::IActivityScreens {
public:
    // Keeps just the source of a queued view. The function argument is dropped without being
    // called, so queueing the panel has no further effect here.
    bool RegisterView(ui::ViewSourceType source, ui::ViewType, std::function<void()>) override {
        queued.push_back(static_cast<int>(source));
        return true;
    }
    std::vector<int> queued;
};

class SevenDays : public ::testing::Test {
protected:
    SevenDays() : fixture(Tables()) {}

    // The save must be loaded before its season is written, and season 1 is the one the table
    // holds. The task gate reads taskDone at each call, so a test can close it after this setup.
    void SetUp() override {
        fixture.SetUnix(kNoon);
        fixture.MakeLoaded();
        fixture.player->Data()->set_dailyrewardseason(1);
        days = std::make_unique<SevenDaysController>(
            *fixture.player,
            SevenDaysContext{.configs = *fixture.configs,
                             .taskComplete = [this](int32_t task) { return task == kGateTask && taskDone; },
                             .screens = &screens});
    }
    cfg::PBKxPlayer& Save() { return *fixture.player->Data(); }
    // Days count from 1 and the season's rows from 0: Row(6) reads index 5, the row with id 13.
    const cfg::PBsevenDayConfig& Row(int day) { return *days->Season().at(day - 1); }
    // Moves the game clock on by `seconds` of real time.
    void Pass(double seconds) {
        fixture.clock.SleepFor(seconds);
        fixture.player->LocalTimeNow().OnUpdate();
    }

    PlayerFixture fixture;
    RecordingScreens screens;
    bool taskDone = true;
    // Declared last so that it is destroyed first: its context points at `screens` and its task
    // check captures the fixture.
    std::unique_ptr<SevenDaysController> days;
};

TEST_F(SevenDays, RowIdsGiveTheirDayModuloSeven) {
    // A remainder of 0 stands for day 7, not day 0: 14 and 7 both give 7, while 8 leaves 1.
    const struct { int32_t id, day; } cases[] = {{14, 7}, {8, 1}, {7, 7}, {3, 3}};
    for (const auto& c : cases) {
        cfg::PBsevenDayConfig row;
        row.set_id(c.id);
        EXPECT_EQ(schema::config::SevenDayNumber(row), c.day) << c.id;
    }
}

TEST_F(SevenDays, EachNewUtcDateCountsOneLoginDay) {
    // The delays add up from noon: 15:00, then 23:59, then 00:01 on the next date. Two minutes
    // across midnight count a day where almost twelve hours before it did not, and a gap of 31
    // days still adds one.
    const struct {
        const char* name;
        double after; // seconds after the previous check
        int32_t loginDay;
    } steps[] = {{"first check", 0, 1},
                 {"same date", 3 * 3600, 1},
                 {"23:59", 8 * 3600 + 59 * 60, 1},
                 {"00:01", 2 * 60, 2},
                 {"a month later", 31 * 86400.0, 3}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Pass(s.after);
        days->LoginPopSevenDays();
        EXPECT_EQ(Save().sevendaysdata().loginday(), s.loginDay);
    }
}

TEST_F(SevenDays, NothingCountsWhileTheTaskIsNotDone) {
    taskDone = false;
    days->LoginPopSevenDays();
    EXPECT_EQ(Save().sevendaysdata().loginday(), 0);
    EXPECT_FALSE(days->IsActivityOpem());
    EXPECT_TRUE(screens.queued.empty());
}

TEST_F(SevenDays, ReachedDaysAreClaimedInAnyOrderEachInOneSave) {
    Save().mutable_sevendaysdata()->set_loginday(5);
    EXPECT_EQ(days->GetUnTakenNum(), 5);
    EXPECT_FALSE(days->ClaimDay(Row(6))) << "day 6 is not reached";
    const int32_t bombs = fixture.player->GetProp(items::kBomb);
    const int32_t diamonds = fixture.player->Diamond();
    for (const int day : {3, 1, 5}) {
        SCOPED_TRACE(day);
        // Zeroed for each claim, so a count of 1 afterwards shows that the mark and the items went
        // out together.
        fixture.store.saves = 0;
        ASSERT_TRUE(days->ClaimDay(Row(day)));
        EXPECT_EQ(fixture.store.saves, 1);
        EXPECT_TRUE(fixture.store.stored->sevendaysdata().takenflag() & (1u << day)) << "the mark is in the save";
        EXPECT_FALSE(days->ClaimDay(Row(day))) << "claimed once";
    }
    // 1 + 3 + 5 makes 9 bombs; a repeated claim or the refused day 6 would raise it.
    EXPECT_EQ(fixture.player->GetProp(items::kBomb), bombs + 1 + 3 + 5);
    EXPECT_EQ(fixture.player->Diamond(), diamonds);
    EXPECT_EQ(days->GetUnTakenNum(), 2) << "the red dot counts what is left";
}

TEST_F(SevenDays, ThePanelPopsOncePerRunWhileSomethingIsClaimable) {
    days->LoginPopSevenDays();
    EXPECT_EQ(screens.queued, std::vector<int>{static_cast<int>(ui::ViewSourceType::SevenDaysSign)});
    // The next date makes day 2 claimable as well, so the unchanged queue comes from the limit per
    // run and not from a lack of rewards.
    Pass(86400);
    days->LoginPopSevenDays();
    EXPECT_EQ(screens.queued.size(), 1u);
    days->Init(); // the next entry into the game
    days->LoginPopSevenDays();
    EXPECT_EQ(screens.queued.size(), 2u);
}

TEST_F(SevenDays, ClaimingTheWholeSeasonClosesTheEvent) {
    // A login day past the end of the season still leaves seven days to claim, and the event stays
    // open until the last of them is taken.
    Save().mutable_sevendaysdata()->set_loginday(9);
    EXPECT_TRUE(days->IsActivityOpem());
    for (int day = 1; day <= 7; ++day) {
        ASSERT_TRUE(days->ClaimDay(Row(day))) << day;
    }
    EXPECT_FALSE(days->IsActivityOpem());
    days->LoginPopSevenDays();
    EXPECT_TRUE(screens.queued.empty()) << "nothing left to claim";
}

} // namespace
} // namespace orvel::liveops::seven_days
