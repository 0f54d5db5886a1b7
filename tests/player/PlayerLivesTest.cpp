// Lives: recovery by time, the caps with and without the battle-pass bonus, time left and time to full,
// and the diamond purchase window.

#include "player/PlayerFixture.h"

#include "player/Grants.h"
#include "schema/player/SaveTime.h"

#include <gtest/gtest.h>

namespace orvel::player::test {
namespace {

using namespace items;
using platform::DateTime;
using platform::TimeSpan;
using R = EItemReason;

constexpr int64_t kT = 1'700'000'000;

void StartRecoveryAt(PlayerData& player, int64_t due) {
    *player.Data()->mutable_recover_time() = schema::player::ToTimestamp(DateTime::FromUnixSeconds(due));
}

TEST(PlayerLives, RecoveryStepAddsLivesUpToTheCap) {
    struct Case {
        const char* name;
        int32_t lives;
        int64_t minutesLate; // device now minus recover_time
        int32_t livesAfter;
        std::optional<int64_t> dueAfter; // minutes after T; nothing: no timer
        std::vector<std::string> journal;
    };
    const std::vector<Case> cases = {
        {"StopsAtTheCap", 90, 35, 100, std::nullopt, {"gain 13 10 100 RecoverByTime", "save", "OnLifeChanged 100"}},
        {"KeepsTheTimerBelowTheCap", 95, 7, 98, 9, {"gain 13 3 98 RecoverByTime", "save", "OnLifeChanged 98"}},
        {"ADueTimeEqualToNowGivesNoLife", 95, 0, 95, 0, {}},
        {"ATimerAboveTheCapIsRemovedWithoutAnEvent", 120, 10, 120, std::nullopt, {"save"}},
        {"ANegativeCountClimbsOneLifePerPeriod",
         -1'000'000,
         30,
         -999'990,
         30,
         {"gain 13 10 -999990 RecoverByTime", "save", "OnLifeChanged -999990"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded(); // 100 lives, the cap
        if (c.lives > kLifeCap) {
            player::Grants(player).AddLife(c.lives - kLifeCap, R::Payment);
        } else {
            player::Grants(player).MinusLife(kLifeCap - c.lives, R::Level);
        }
        player.ClearNeedUpload();
        StartRecoveryAt(player, kT);
        fixture.SetUnix(kT + c.minutesLate * 60);
        fixture.RecordEvents(player);
        fixture.journal.clear();
        player.UpdateRecoverTime(R::RecoverByTime);
        EXPECT_EQ(player.Life(), c.livesAfter);
        EXPECT_EQ(fixture.journal, c.journal);
        ASSERT_EQ(player.Data()->has_recover_time(), c.dueAfter.has_value());
        if (c.dueAfter) {
            EXPECT_EQ(schema::player::FromTimestamp(player.Data()->recover_time()),
                      DateTime::FromUnixSeconds(kT + *c.dueAfter * 60));
        }
    }
}

TEST(PlayerLives, LoadRecoversTheLivesDueOfflineInOneStep) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player::Grants(player).MinusLife(30, R::Level); // 70 lives, due at T + 3 min
    player.ClearNeedUpload();
    fixture.SetUnix(kT + 3 * 60 * 10 + 1); // due times T + 3 min to T + 30 min have passed
    fixture.journal.clear();
    player.Load();
    EXPECT_EQ(player.Life(), 80);
    EXPECT_EQ(fixture.journal,
              (std::vector<std::string>{"gain 13 10 80 Offline", "save", "rate rule init", "ad rewards init"}));
}

TEST(PlayerLives, CapsWithAndWithoutTheBattlePassBonus) {
    struct Case {
        const char* name;
        bool offline;
        int32_t serverFlag; // -1: no base record
        bool localPass;     // a current battle pass exists
        bool passRunning;
        bool passLv2;
        bool hasBattlePass;
        int32_t cap;
    };
    const std::vector<Case> cases = {
        {"OnlineBoughtOnTheServer", false, 1, false, false, false, true, 140},
        {"OnlineFlagAbsentIgnoresTheLocalPass", false, -1, true, true, true, false, 100},
        {"OnlineFlagZeroIgnoresTheLocalPass", false, 0, true, true, true, false, 100},
        {"OfflineWithARunningBoughtPass", true, -1, true, true, true, true, 140},
        {"OfflineWithABoughtPassThatEnded", true, -1, true, false, true, true, 100},
        {"OfflineWithoutABattlePass", true, -1, false, false, false, false, 100},
        {"OfflineServerFlagWithoutARunningPass", true, 1, false, false, false, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        fixture.services.offline = c.offline;
        fixture.services.passRunning = c.passRunning;
        fixture.services.passLv2 = c.passLv2;
        PlayerData& player = fixture.MakeLoaded();
        if (c.serverFlag >= 0) {
            ::pb::UserDB user;
            user.mutable_base()->set_hasbuybattlepass(c.serverFlag);
            player.RefreshUserDB(user);
        }
        player.SetCurrentBattlePass(c.localPass ? &fixture.services : nullptr);
        EXPECT_EQ(player.HasBattlePass(), c.hasBattlePass);
        EXPECT_EQ(player.MaxRecoveryLife(), c.cap);
    }
}

TEST(PlayerLives, LivesAboveALowerCapStayAndRecoveryStops) {
    PlayerFixture fixture;
    fixture.services.offline = false;
    PlayerData& player = fixture.MakeLoaded();
    ::pb::UserDB user;
    user.mutable_base()->set_hasbuybattlepass(1);
    player.RefreshUserDB(user);
    player.SetLife(130); // below the 140 cap: the timer runs
    ASSERT_TRUE(player.Data()->has_recover_time());
    player.RefreshUserDB(::pb::UserDB()); // the bonus goes
    fixture.clock.AdvanceSeconds(600);
    player.UpdateRecoverTime(R::RecoverByTime);
    EXPECT_EQ(player.Life(), 130);
    EXPECT_FALSE(player.Data()->has_recover_time());
}

TEST(PlayerLives, TimeLeftAndTimeToFull) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    EXPECT_EQ(player.GetLeftRecoverTime(), TimeSpan());
    EXPECT_EQ(player.GetTotalRecoverTime(), TimeSpan());
    player::Grants(player).MinusLife(3, R::Level); // 97 lives, next one in 3 minutes
    fixture.clock.AdvanceSeconds(120);
    EXPECT_EQ(player.GetLeftRecoverTime(), TimeSpan::FromMinutes(1));
    EXPECT_EQ(player.GetTotalRecoverTime(), TimeSpan::FromMinutes(7));
    // Past the due time the step runs first: one life, and the next one 3 minutes after the old due time.
    fixture.clock.AdvanceSeconds(90);
    EXPECT_EQ(player.GetLeftRecoverTime(), TimeSpan::FromSeconds(150));
    EXPECT_EQ(player.Life(), 98);
}

TEST(PlayerLives, MinusLifeKeepsARunningTimerAndGoesBelowZero) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player::Grants(player).MinusLife(5, R::Level);
    const auto due = player.Data()->recover_time();
    fixture.clock.AdvanceSeconds(60);
    player::Grants(player).MinusLife(200, R::Level);
    EXPECT_EQ(player.Life(), -105);
    EXPECT_EQ(player.Data()->recover_time().seconds(), due.seconds());
}

TEST(PlayerLives, SetLifeAtTheCapRemovesTheTimer) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player.SetLife(50);
    ASSERT_TRUE(player.Data()->has_recover_time());
    player.SetLife(kLifeCap + 1);
    EXPECT_EQ(player.Life(), 50);
    player.SetLife(kLifeCap);
    EXPECT_FALSE(player.Data()->has_recover_time());
}

TEST(PlayerLives, AddLifeAtTheLargestCountDoesNothing) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player::Grants(player).AddLife(PlayerData::kMaxStackLife, R::Payment); // stops at the largest count
    EXPECT_EQ(player.Life(), PlayerData::kMaxStackLife);
    fixture.journal.clear();
    player::Grants(player).AddLife(1, R::Payment);
    EXPECT_TRUE(fixture.journal.empty());
}

TEST(PlayerLives, PurchaseWindow) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded(); // the window starts at game entry: ends now
    // Saving hands a new player's record to the store: read the record afresh each time.
    const auto record = [&player]() -> const auto& {
        return player.Data()->life_purchase_record();
    };
    EXPECT_EQ(schema::player::FromTimestamp(record().next_refresh_time()), DateTime::FromUnixSeconds(kT));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(player.CanPurchaseLife());
        player.SavePurchaseLifeRecord();
    }
    EXPECT_FALSE(player.CanPurchaseLife());
    EXPECT_EQ(record().purchase_count(), 3);

    // The end of the window has passed: the frame's check resets the count and starts a 24-hour window.
    fixture.SetUnix(kT + 1);
    fixture.journal.clear();
    player.UpdateLifePurchaseRecord();
    EXPECT_EQ(fixture.journal, std::vector<std::string>{"save"});
    EXPECT_TRUE(player.CanPurchaseLife());
    EXPECT_EQ(schema::player::FromTimestamp(record().next_refresh_time()), DateTime::FromUnixSeconds(kT + 1 + 86'400));

    // A purchase after the end and before the check keeps the count and moves the end only.
    player.SavePurchaseLifeRecord();
    fixture.SetUnix(kT + 2 * 86'400);
    player.SavePurchaseLifeRecord();
    EXPECT_EQ(record().purchase_count(), 2);
    EXPECT_EQ(schema::player::FromTimestamp(record().next_refresh_time()), DateTime::FromUnixSeconds(kT + 3 * 86'400));
}

} // namespace
} // namespace orvel::player::test
