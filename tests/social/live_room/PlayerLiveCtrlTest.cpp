// The live room's controller against a scripted live room server and the player state of the player
// fixture: the daily bookkeeping (a new save, the day's reset, the 6-hour absence, notification 109), the
// robbed check's triggers and the daily cap of three reports, the rob report, the buff window, the theme
// of the day and its pop-up, the red-dot signal; and the theme pop-up's wheel.

#include "social/live_room/PlayerLiveCtrl.h"
#include "social/live_room/ScriptedLiveServer.h"
#include "social/live_room/UIPlayerLiveThemePanel.h"

#include "player/PlayerFixture.h"
#include "schema/config/TableRandom.h"
#include "schema/player/SaveTime.h"
#include "ui/level/battle/UIMatch3Battle.h"

#include "PBKxLive.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace orvel::social::live_room {
namespace {

using namespace test;
using player::test::PlayerFixture;
namespace items = player::test::items;
namespace record = schema::player;

constexpr int64_t kNow = 1'800'000'000; // 2027-01-15 08:00 UTC
// The task that unlocks both the live room and the roam; the table row and the scripted
// taskCompleted share it.
constexpr int32_t kUnlockTask = 21063;
constexpr int32_t kTheme = 8; // the fixture suit carries themes 3 and 8

// The tables the expectations rest on: 500 first coins, a theme buff of 30, the live room open
// from level 20 and the roam from level 25, or both by the task. The fixture suit's theme 8 is
// listed beside 5 and 2.
std::vector<orvel::test::FixtureAsset> LiveTables() {
    cfg::FarmingReward farming;
    cfg::FarmingRewardItem& row = *farming.add_configs();
    row.set_id(1);
    row.set_farmingreward(items::kMakeUpMoney);
    row.set_initialnum(500);
    row.set_themebuff(30);
    row.add_suitbuff(10);
    row.add_suitbuff(20);
    row.set_taskid(kUnlockTask);
    row.set_levelid(20);
    row.set_roamunlock(kUnlockTask);
    row.set_roamlevelunlock(25);
    cfg::SuitTheme themes;
    for (const int32_t id : {5, kTheme, 2}) {
        auto& entry = *themes.add_configs();
        entry.set_key(id);
        entry.mutable_value()->set_id(id);
        entry.mutable_value()->set_name("Theme_" + std::to_string(id));
    }
    return {player::test::Table("FarmingReward", farming), player::test::Table("SuitTheme", themes)};
}

pb::LiveStream Room(int32_t score, int32_t maxScore) {
    pb::LiveStream room;
    room.set_score(score);
    room.set_maxscore(maxScore);
    return room;
}

// Runs a real controller over the player fixture. The scripted server answers its requests, and
// every other service writes what it was asked into `pushed` or `notes`, so a test compares plain
// lists of text. Time moves by Run for the ticks and by SetUnix for the clock.
class PlayerLiveCtrlTest : public ::testing::Test {
protected:
    PlayerLiveCtrlTest() : fixture(LiveTables()) { fixture.SetUnix(kNow); }

    // The player with its controller; `prepare` edits the loaded save before the controller runs anything.
    PlayerLiveCtrl& Make(std::function<void(cfg::PBKxPlayer&)> prepare = {}) {
        player::FeatureFactories factories;
        // The factory runs while the player is being built, and the controller is then owned by
        // that player.
        factories.Set(player::FeatureSlot::PlayerLiveCtrl, [this](player::PlayerData& player) {
            return std::unique_ptr<player::IFeatureController>(std::make_unique<PlayerLiveCtrl>(player, Services()));
        });
        player::PlayerData& player = fixture.MakeLoaded(std::move(factories));
        // Level 30 is above both unlock levels of the table, 20 and 25, so a test that wants a
        // locked room has to lower it.
        player.Data()->set_level(30);
        if (prepare) {
            prepare(*player.Data());
        }
        // Each Make replaces this pointer along with the player, so a reference kept from an
        // earlier Make must not be used after the next one.
        live = PlayerLiveCtrl::Of(player);
        // Each signal is kept as "status full buff": "1 0 30" is an unlocked room that is not
        // full, with a bonus of 30.
        live->LiveRedTipsAction.Add([this](bool status, bool full, int32_t buff) {
            tips.push_back(std::to_string(status) + " " + std::to_string(full) + " " + std::to_string(buff));
        });
        return *live;
    }

    PlayerLiveServices Services() {
        // The address of the member is returned, so Restart can assign a new script to `server`
        // while the services stay valid.
        return {.server = [this] { return &server; },
                .configs = fixture.configs.get(),
                .push =
                    [this](std::string_view name, std::any param) {
                        pushed.push_back(std::string(name));
                        lastParam = std::move(param);
                    },
                .showErrCode = [this](int32_t code) { pushed.push_back("error " + std::to_string(code)); },
                .promptOffline = [this] { pushed.push_back("offline"); },
                .schedule =
                    [this](int32_t id, std::string title, std::string content, platform::DateTime at) {
                        // The time is written as seconds after kNow, so a reminder three hours
                        // ahead reads "+10800".
                        notes.push_back("schedule " + std::to_string(id) + " " + title + " / " + content + " +" +
                                        std::to_string(record::ToUnixSeconds(at) - kNow));
                    },
                .cancel = [this](int32_t id) { notes.push_back("cancel " + std::to_string(id)); },
                .uploadLiveLook = [this] { notes.push_back("upload look"); },
                .taskCompleted = [this](int32_t taskId) { return taskId == kUnlockTask && taskDone; },
                .frameSeconds = [this] { return frame; }};
    }

    // A new process over a new save.
    void Restart() {
        fixture.player.reset();
        // Dropping the stored save is what makes the next Make start fresh. A test that means to
        // restart over the same save calls Make without Restart.
        fixture.store.stored.reset();
        server = ScriptedLiveServer();
        tips.clear();
        pushed.clear();
        notes.clear();
    }

    cfg::PBKxPlayer& Save() { return *fixture.player->Data(); }
    const cfg::PBKxPlayer_LiveData& Live() { return Save().livedata(); }

    // The own room held by the controller, through the quiet fetch.
    void HoldRoom(pb::LiveStream room) {
        // The room is served through a normal fetch, so it passes the same handling as a record
        // from the server, including the settling of journalled coins. The reply has to come
        // within the call, so `hold` must be off.
        server.room.reply = Accepted<pb::GetLiveStreamingDataReply>();
        *server.room.reply->mutable_livestream() = std::move(room);
        live->PreGetLiveData();
        // The fetch's own traces are removed: afterwards `sent` and `tips` hold just what the test
        // causes.
        server.sent.clear();
        tips.clear();
    }

    // Ticks of `seconds` each until `total` seconds passed.
    void Run(float total, float seconds = 1.0f) {
        // The controller reads the length of a tick from frameSeconds, so it is set before the
        // first one. Run(6) is six ticks of one second, enough to pass a check that comes after
        // five.
        frame = seconds;
        for (float t = 0; t < total; t += seconds) {
            live->OnUpdate();
        }
    }

    // Counts robbery reports since `sent` was last cleared, which HoldRoom does.
    int Reports() const { return static_cast<int>(std::count(server.sent.begin(), server.sent.end(), "robbed")); }

    PlayerFixture fixture;
    ScriptedLiveServer server;
    // Borrowed from the player in `fixture`.
    PlayerLiveCtrl* live = nullptr;
    std::vector<std::string> pushed;
    // The parameter of the latest push, kept so that a test can open it and press the pop-up's
    // button.
    std::any lastParam;
    std::vector<std::string> notes;
    std::vector<std::string> tips;
    // Whether kUnlockTask counts as completed; any other task id is reported as not completed.
    bool taskDone = true;
    // Seconds per tick as the controller sees them; Run sets it.
    float frame = 0;
};

TEST_F(PlayerLiveCtrlTest, ANewSaveGetsItsCoinsOutfitAndThemeDueWithTheRobReminder) {
    PlayerLiveCtrl& ctrl = Make([](cfg::PBKxPlayer& save) {
        save.clear_livedata();
        save.clear_playermakeupitems();
        for (const int32_t id : {items::kSuitTop, items::kSuitShoes, items::kSuitSkirt}) {
            save.add_playermakeupitems(id);
        }
    });
    // Three pieces are worn but the shoes are held zero times, so the first outfit must leave them
    // out.
    fixture.player->SetProp(items::kSuitTop, 1);
    fixture.player->SetProp(items::kSuitSkirt, 1);
    fixture.player->SetProp(items::kSuitShoes, 0);
    // Saves made while the player was set up do not count; the counter starts again just before
    // the bookkeeping.
    fixture.store.saves = 0;
    ctrl.HandleVersionData();
    EXPECT_EQ(fixture.store.saves, 1) << "the bookkeeping is one save";

    EXPECT_EQ(Live().livecoins(), 500);
    // The last pop-up is dated a day back, which makes the theme pop-up due on the very first day.
    EXPECT_EQ(record::ToUnixSeconds(record::FromTimestamp(Live().lastpoptime())), kNow - record::kSecondsPerDay);
    EXPECT_EQ(std::vector<int32_t>(Live().livemakeupitems().begin(), Live().livemakeupitems().end()),
              (std::vector<int32_t>{items::kSuitTop, items::kSuitSkirt}))
        << "the room starts from the worn look, without the shoes she does not hold";
    EXPECT_EQ(notes,
              (std::vector<std::string>{"upload look", "cancel 109", "schedule 109 Looter Alert! / Start +10800"}));

    // The screen's reminder of a full room: twelve hours ahead, the earlier one cancelled.
    notes.clear();
    ctrl.TryFullNotification();
    EXPECT_EQ(notes, (std::vector<std::string>{"cancel 110", "schedule 110 Token-full! / Start +43200"}));

    // Once per process.
    notes.clear();
    // Another value than the 500 first coins: a second run of the bookkeeping would show by
    // setting them again.
    Save().mutable_livedata()->set_livecoins(3);
    ctrl.HandleVersionData();
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(Live().livecoins(), 3);
}

TEST_F(PlayerLiveCtrlTest, TheDailyCountersResetOnAnotherDateEvenAYearLater) {
    // The clock stands at 08:00 UTC, so three hours earlier is 05:00 of the same date. 365 days
    // earlier is 15 January of the year before: a comparison by day of the year alone would take
    // it for today and keep the counters.
    const struct {
        const char* name;
        int64_t loginDay;
        bool reset;
    } cases[] = {
        {"earlier today", kNow - 3 * 3600, false},
        {"yesterday", kNow - record::kSecondsPerDay, true},
        {"a year ago, same day of the year", kNow - 365 * record::kSecondsPerDay, true},
    };
    for (const auto& c : cases) {
        Restart();
        PlayerLiveCtrl& ctrl = Make([&](cfg::PBKxPlayer& save) {
            auto& data = *save.mutable_livedata();
            *data.mutable_loginday() = record::ToTimestamp(record::FromUnixSeconds(c.loginDay));
            *data.mutable_lastlogintime() = record::ToTimestamp(record::FromUnixSeconds(kNow));
            data.add_livemakeupitems(items::kSuitTop);
            // Every counter starts above zero, so each of them has something to lose in a reset.
            data.set_robtimes(4);
            data.set_viewtimes(10);
            data.set_robedtimes(2);
            (*data.mutable_robtyperecord())[0] = 1;
        });
        ctrl.HandleVersionData();
        // The joined test is true when all four were cleared. For the case without a reset it
        // shows just that not all were, so the next line also pins one counter to its old value 4.
        EXPECT_EQ(Live().robtimes() == 0 && Live().viewtimes() == 0 && Live().robedtimes() == 0 &&
                      Live().robtyperecord().empty(),
                  c.reset)
            << c.name;
        EXPECT_EQ(Live().robtimes(), c.reset ? 0 : 4) << c.name;
    }
}

TEST_F(PlayerLiveCtrlTest, AReturnAfterSixHoursToARoomNotFullIsReportedRobbedOnce) {
    // `away` is the time since the last login in seconds and `stillAway` the flag left after the
    // check. Seven hours with 40 of 50 is reported and clears the flag; a full room is not
    // reported and keeps it for a later check; five hours never raise it.
    const struct {
        int64_t away;
        int32_t score;
        bool reported;
        bool stillAway;
    } cases[] = {
        {7 * 3600, 40, true, false},
        {7 * 3600, 50, false, true}, // full: the trigger waits, the flag stays
        {5 * 3600, 40, false, false},
    };
    for (const auto& c : cases) {
        Restart();
        PlayerLiveCtrl& ctrl = Make([&](cfg::PBKxPlayer& save) {
            auto& data = *save.mutable_livedata();
            *data.mutable_loginday() = record::ToTimestamp(record::FromUnixSeconds(kNow));
            *data.mutable_lastlogintime() = record::ToTimestamp(record::FromUnixSeconds(kNow - c.away));
            data.add_livemakeupitems(items::kSuitTop);
        });
        server.robbed.reply = Accepted<pb::BeAttackedReply>();
        HoldRoom(Room(c.score, 50));
        Run(6);
        EXPECT_EQ(Reports(), c.reported ? 1 : 0) << c.away << " s away, score " << c.score;
        EXPECT_EQ(ctrl.loginOutOver, c.stillAway) << c.away << " s away, score " << c.score;
    }
}

TEST_F(PlayerLiveCtrlTest, TriggersFireOncePerDayAndAtMostThreeReportsADay) {
    PlayerLiveCtrl& ctrl = Make();
    // The accepted reply leaves the room at 10 of 50, so it is still not full and the next trigger
    // can fire.
    server.robbed.reply = Accepted<pb::BeAttackedReply>();
    *server.robbed.reply->mutable_livestream() = Room(10, 50);
    HoldRoom(Room(10, 50));

    ctrl.LivingRoomTimer = 31; // one stay of 31 s, then 5 s more in the game
    Run(6);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(ctrl.robType, -1) << "accepted";
    Run(12);
    EXPECT_EQ(Reports(), 1) << "not again that day for the same reason";

    // The second reason is ten views and the third four robs. Each is set directly in the save and
    // noticed by the next check within six ticks.
    Save().mutable_livedata()->set_viewtimes(10);
    Run(6);
    Save().mutable_livedata()->set_robtimes(4);
    Run(6);
    EXPECT_EQ(Reports(), 3);
    EXPECT_EQ(Live().robedtimes(), 3);

    // Three reports today: the tick stops, whatever holds.
    Run(700);
    EXPECT_EQ(Reports(), 3);
    // 6, 12, 6 and 6 seconds were counted before the cap; the 700 after it add nothing to the 30.
    EXPECT_FLOAT_EQ(ctrl.playGameTimer, 30.0f) << "the tick counts nothing once capped";
}

TEST_F(PlayerLiveCtrlTest, ARoomOfCapacity36IsNeverReportedAnd37Is) {
    // The two sides of the limit. The room is empty and the stay long enough in both cases, so the
    // capacity alone decides.
    for (const int32_t cap : {36, 37}) {
        Restart();
        PlayerLiveCtrl& ctrl = Make();
        server.robbed.reply = Accepted<pb::BeAttackedReply>();
        HoldRoom(Room(0, cap));
        ctrl.LivingRoomTimer = 40;
        Run(6);
        EXPECT_EQ(Reports(), cap == 37 ? 1 : 0) << cap;
    }
}

TEST_F(PlayerLiveCtrlTest, ARefusedReportIsSentAgainAtTheNextCheckAndAnAcceptedOneTakesTheCoinsNotBelowZero) {
    PlayerLiveCtrl& ctrl = Make([](cfg::PBKxPlayer& save) { save.mutable_livedata()->set_livecoins(30); });
    HoldRoom(Room(10, 50));
    // The first report is refused: its reason must stay pending and the day's count must not rise,
    // or the robbery would be lost.
    server.robbed.reply = Refused<pb::BeAttackedReply>(5);
    ctrl.LivingRoomTimer = 31;
    Run(6);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(ctrl.robType, 0) << "still to report";
    EXPECT_EQ(Live().robedtimes(), 0);
    EXPECT_TRUE(pushed.empty()) << "a quiet report shows no error";

    server.robbed.reply = Accepted<pb::BeAttackedReply>();
    *server.robbed.reply->mutable_livestream() = Room(4, 50);
    // More than the 30 coins in the save, so the loss has to stop at zero.
    server.robbed.reply->set_attackscores(45);
    server.robbed.reply->set_attackid("u-7");
    server.robbed.reply->set_attackname("Mira");
    // With the reply held back the report stays in flight, and the second check must see that and
    // send nothing. Reports() then gives 2: the refused one and this one.
    server.hold = true;
    ctrl.CheckPlayerRobed();
    ctrl.CheckPlayerRobed();
    EXPECT_EQ(Reports(), 2) << "the next check reports the refused one again, once while it is out";
    server.hold = false;
    // Delivers the held reply; the pending reason, coins, count, robber's name and room are all
    // updated from it.
    server.Release();
    EXPECT_EQ(ctrl.robType, -1);
    EXPECT_EQ(Live().livecoins(), 0) << "45 taken of 30";
    EXPECT_EQ(Live().robedtimes(), 1);
    EXPECT_EQ(ctrl.robNames().at("u-7"), "Mira");
    EXPECT_EQ(ctrl.playerLiveRoomData()->score(), 4);
}

TEST_F(PlayerLiveCtrlTest, TheRobReportStoresTheRoomAndCountsOrShowsTheRefusal) {
    PlayerLiveCtrl& ctrl = Make();
    HoldRoom(Room(0, 50));
    // A refusal shows its code but leaves the count and the held room as they were.
    server.rob.reply = Refused<pb::AttackPersonReply>(301);
    ctrl.DoRobSuccess();
    EXPECT_EQ(pushed, std::vector<std::string>{"error 301"});
    EXPECT_EQ(Live().robtimes(), 0);
    EXPECT_EQ(ctrl.playerLiveRoomData()->score(), 0);

    server.rob.reply = Accepted<pb::AttackPersonReply>();
    *server.rob.reply->mutable_livestream() = Room(50, 50);
    ctrl.DoRobSuccess();
    EXPECT_EQ(Live().robtimes(), 1);
    EXPECT_EQ(ctrl.playerLiveRoomData()->score(), 50);
    // HoldRoom emptied the list, so this one signal belongs to the accepted report and the refused
    // one raised none.
    EXPECT_EQ(tips.size(), 1u) << "the red dot follows the new room";
}

// The collect is journalled before it is sent: its reply grants the coins and clears the entry in one save;
// a stop before the reply leaves the entry to the room record of the next start, which grants the coins once
// when the server emptied the room meanwhile. A record that shows the room still full keeps it (the request
// may still be on its way): the late request that lands shows in a later record, granted once.
TEST_F(PlayerLiveCtrlTest, ACollectIsGrantedOnceByItsReplyOrByTheNextRoomRecordAfterAStop) {
    pb::LiveStream emptied = Room(0, 120);
    // The time of the last collect tells this record from a room that was never emptied.
    emptied.set_lasttakentime(kNow);
    const struct {
        const char* what;
        bool stop;
        pb::LiveStream roomAfter;
        // The coins paid after the first part of the case. 0 means that the entry is still
        // waiting, and the late request below then brings the 40.
        int32_t granted;
    } cases[] = {
        {"the reply came", false, emptied, 40},
        {"stopped, the server emptied the room", true, emptied, 40},
        {"stopped, the request never reached the server", true, Room(40, 120), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Make();
        HoldRoom(Room(40, 120));
        const int32_t before = fixture.player->GetProp(items::kMakeUpMoney);
        server.take.reply = Accepted<pb::TakeLiveStreamScoreReply>();
        server.take.reply->set_score(40);
        *server.take.reply->mutable_livestream() = emptied;
        // The reply is kept back so that the journal entry can be seen while the request is out.
        server.hold = true;
        // A fixed seed gives the same draws on every run.
        std::mt19937 engine(1);
        schema::config::Mt19937TableRandom random(engine);
        int answered = 0;
        live->TakeCoins(random, [&](const pb::TakeLiveStreamScoreReply* reply, const PlayerLiveCtrl::Collected&) {
            // A null reply would mean a request that failed, so only a real one is counted.
            answered += reply != nullptr ? 1 : 0;
        });
        ASSERT_EQ(server.sent, std::vector<std::string>{"take"});
        // Looks at the stored save, not the one in memory: an entry that had not been written out
        // would not survive a stop.
        ASSERT_EQ(fixture.store.stored->pending_takes_size(), 1) << "journalled in the stored save before it went";
        if (c.stop) {
            // The waiting reply is thrown away, as it would be when the process ends. Restart is
            // not used here because it would also drop the stored save with the journal entry.
            server.held.clear();
            Make(); // the next start, over the stored save
        } else {
            // The journal entry has already been saved once, so just the saves made by the reply
            // are measured.
            const int saves = fixture.store.saves;
            server.Release();
            EXPECT_EQ(answered, 1);
            EXPECT_EQ(fixture.store.saves - saves, 1) << "the grant and the cleared entry are one save";
        }
        server.hold = false;
        const bool landed = c.granted > 0;
        // The second fetch shows the same record again and must pay nothing more, because the
        // entry is gone after the first grant.
        for (int fetch = 0; fetch < 2; ++fetch) {
            HoldRoom(c.roomAfter);
            EXPECT_EQ(fixture.player->GetProp(items::kMakeUpMoney) - before, c.granted) << "fetch " << fetch;
            // A room still holding its 40 coins does not prove that the request was lost, so the
            // entry must stay.
            EXPECT_EQ(fixture.player->Data()->pending_takes_size(), landed ? 0 : 1) << "fetch " << fetch;
        }
        if (!landed) {
            // The late request lands: the server empties the room.
            for (int fetch = 0; fetch < 2; ++fetch) {
                // The server has now emptied the room, so the kept entry is paid: the total goes
                // from 0 to 40, and the second fetch leaves it there.
                HoldRoom(emptied);
                EXPECT_EQ(fixture.player->GetProp(items::kMakeUpMoney) - before, 40) << "fetch " << fetch;
                EXPECT_EQ(fixture.player->Data()->pending_takes_size(), 0);
            }
        }
    }
}

// A finished rob's loot is the controller's: journalled before the report, granted by the reply in one save
// with the cleared entry (the rob counted only when the server took it), and after a failed report or a stop
// paid by the next room record, once.
TEST_F(PlayerLiveCtrlTest, ARobsLootIsPaidOnceByItsReportOrByTheNextRoomRecord) {
    pb::AttackPersonReply taken = Accepted<pb::AttackPersonReply>();
    *taken.mutable_livestream() = Room(0, 50);
    // No reply at all stands for a failed request. `counted` is robtimes before any further fetch:
    // the stopped case has 0 although an accepting reply was waiting, because the count is raised
    // by the reply.
    const struct {
        const char* what;
        std::optional<pb::AttackPersonReply> reply;
        bool stop;
        int32_t counted;
        std::vector<std::string> shown;
    } cases[] = {
        {"accepted", taken, false, 1, {}},
        {"refused", Refused<pb::AttackPersonReply>(301), false, 0, {"error 301"}},
        {"failed", std::nullopt, false, 0, {}},
        {"stopped before the reply", taken, true, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Make();
        HoldRoom(Room(0, 50));
        const int32_t before = fixture.player->GetProp(items::kMakeUpMoney);
        server.rob.reply = c.reply;
        server.hold = true;
        // The loot of 12 coins is handed over with the report; the caller does not add it to the
        // player itself.
        live->DoRobSuccess(12);
        ASSERT_EQ(server.sent, std::vector<std::string>{"rob"});
        ASSERT_EQ(fixture.store.stored->pending_takes_size(), 1) << "journalled in the stored save before it went";
        // Nothing is paid before the answer, otherwise the journal entry would pay the same coins
        // a second time.
        EXPECT_EQ(fixture.player->GetProp(items::kMakeUpMoney), before);
        if (c.stop) {
            // The reply is lost with the process, and the new controller finds the entry in the
            // stored save.
            server.held.clear();
            Make(); // the next start, over the stored save
        } else {
            // The reply's settle, or the release of its failure.
            EXPECT_EQ(fixture.SavesOf([&] { server.Release(); }), 1);
        }
        server.hold = false;
        EXPECT_EQ(pushed, c.shown);
        EXPECT_EQ(Live().robtimes(), c.counted);
        for (int fetch = 0; fetch < 2; ++fetch) {
            HoldRoom(Room(0, 50));
            // The total is 12 in all four cases, whether the answer or the first fetch paid it.
            // The second fetch must not make it 24.
            EXPECT_EQ(fixture.player->GetProp(items::kMakeUpMoney) - before, 12) << "fetch " << fetch;
            EXPECT_EQ(fixture.store.stored->pending_takes_size(), 0);
        }
    }
}

TEST_F(PlayerLiveCtrlTest, TheBuffLastsExactly14400Seconds) {
    PlayerLiveCtrl& ctrl = Make();
    pb::LiveStream room = Room(0, 50);
    room.set_bufftype(static_cast<int32_t>(LiveBuffType::DoubleRoamCoin));
    // At kNow exactly 14400 seconds have passed and the buff still holds; one second later, at
    // 14401, it is gone. The last second is included.
    room.set_buffgettime(kNow - 14400);
    HoldRoom(room);
    EXPECT_EQ(ctrl.buffType(), 2);
    fixture.SetUnix(kNow + 1);
    EXPECT_EQ(ctrl.buffType(), 0);
}

TEST_F(PlayerLiveCtrlTest, TheThemePopUpShowsOnceADayAndASecondTapWhileAskingDoesNothing) {
    // The last pop-up lies a day back, so the first tap has to ask for the theme and show it.
    PlayerLiveCtrl& ctrl = Make([](cfg::PBKxPlayer& save) {
        *save.mutable_livedata()->mutable_lastpoptime() =
            record::ToTimestamp(record::FromUnixSeconds(kNow - record::kSecondsPerDay));
    });
    server.theme.reply = Accepted<pb::GetEveryDaySuitThemeReply>();
    server.theme.reply->set_themeid(kTheme);
    // The reply is held so that the second tap falls while the request is out.
    server.hold = true;

    ctrl.StartLive();
    ctrl.StartLive();
    EXPECT_EQ(server.sent, std::vector<std::string>{"theme"}) << "one request in flight";
    server.Release();
    EXPECT_EQ(ctrl.themeId, kTheme);
    ASSERT_EQ(pushed, std::vector<std::string>{"UI_PlayerLiveThemePanel"});
    // The pop-up's live button runs the entry.
    const auto* param = std::any_cast<UIPlayerLiveThemePanel::OpenParam>(&lastParam);
    // any_cast on a pointer gives null for another type instead of throwing, so this stops the
    // test before the parameter is used.
    ASSERT_NE(param, nullptr);
    param->callback();
    EXPECT_EQ(pushed.back(), "UI_PlayerLivePanel");

    // The same day: straight into the room.
    pushed.clear();
    server.hold = false;
    // The pop-up has been shown today, so this tap pushes the room panel alone.
    ctrl.StartLive();
    EXPECT_EQ(pushed, std::vector<std::string>{"UI_PlayerLivePanel"});
}

TEST_F(PlayerLiveCtrlTest, TheThemeFlowStillEntersWhenTheRequestFailsAndOfflineOnlyPrompts) {
    // One controller serves all the cases, so each has to end with no request in flight, or the
    // next tap would do nothing.
    PlayerLiveCtrl& ctrl = Make();
    // Offline prompts and does not enter. A failed request enters without a message, and a refusal
    // enters first and shows its code after, which the order in `pushed` fixes.
    const struct {
        const char* name;
        bool offline;
        bool fail;
        std::optional<pb::GetEveryDaySuitThemeReply> reply;
        std::vector<std::string> pushed;
    } cases[] = {
        {"offline", true, false, std::nullopt, {"offline"}},
        {"transport failure", false, true, std::nullopt, {"UI_PlayerLivePanel"}},
        {"refused", false, false, Refused<pb::GetEveryDaySuitThemeReply>(9), {"UI_PlayerLivePanel", "error 9"}},
    };
    for (const auto& c : cases) {
        pushed.clear();
        server.offline = c.offline;
        server.theme = {.reply = c.reply, .fail = c.fail};
        ctrl.StartLive();
        EXPECT_EQ(pushed, c.pushed) << c.name;
        EXPECT_FALSE(ctrl.ThemeRequestInFlight()) << c.name;
        EXPECT_EQ(ctrl.themeId, 0) << c.name;
    }
}

TEST_F(PlayerLiveCtrlTest, TheRedDotSignalRatesTheWornSuitAndAnOutfitThatIsNoSuitHasNoBonus) {
    // A lone top is no suit and gives 0. The full suit on its own theme 8 gives the table's theme
    // buff 30; on theme 5 it gives 0, even with its pieces out of order and item 7 among them. The
    // locked room still reports that it is full.
    const struct {
        const char* name;
        std::vector<int32_t> outfit;
        int32_t themeId;
        pb::LiveStream room;
        bool taskDone;
        std::string tip;
    } cases[] = {
        {"no suit", {items::kSuitTop}, kTheme, Room(10, 50), true, "1 0 0"},
        {"suit, theme of the day",
         {items::kSuitTop, items::kSuitSkirt, items::kSuitShoes},
         kTheme,
         Room(50, 50),
         true,
         "1 1 30"},
        {"suit, other theme",
         {items::kSuitShoes, items::kSuitTop, items::kSuitSkirt, 7},
         5,
         Room(10, 50),
         true,
         "1 0 0"},
        {"locked", {items::kSuitTop}, kTheme, Room(50, 50), false, "0 1 0"},
    };
    for (const auto& c : cases) {
        Restart();
        taskDone = c.taskDone;
        PlayerLiveCtrl& ctrl = Make([&](cfg::PBKxPlayer& save) {
            save.mutable_livedata()->clear_livemakeupitems();
            for (const int32_t item : c.outfit) {
                save.mutable_livedata()->add_livemakeupitems(item);
            }
        });
        for (const int32_t item : c.outfit) {
            fixture.player->SetProp(item, 1); // she holds what she dressed in
        }
        // Level 1 is below the unlock level 20, so the task alone decides the first number of the
        // signal.
        fixture.player->Data()->set_level(1);
        // Set before the signal is asked for, because the bonus depends on whether the worn suit
        // carries this theme.
        ctrl.themeId = c.themeId;
        HoldRoom(c.room);
        ctrl.UpdateLivingRoomTips();
        EXPECT_EQ(tips, std::vector<std::string>{c.tip}) << c.name;
    }
}

TEST_F(PlayerLiveCtrlTest, TheOutfitRatingIsTheFirstCompleteSuitAndItsBuffLevel) {
    PlayerLiveCtrl& ctrl = Make();
    // The pieces are in another order than elsewhere and a bomb is mixed in: neither may keep the
    // suit from being found.
    const std::vector<int32_t> suit = {items::kSuitShoes, items::kSuitSkirt, items::kSuitTop, items::kBomb};
    const struct {
        std::vector<int32_t> worn;
        int32_t themeId;
        // The suit's id and its buff level; both are 0 when no suit is complete, whatever the
        // theme.
        std::pair<int32_t, int32_t> rating;
    } cases[] = {
        {suit, kTheme, {items::kSuit, 4}}, // rare 0, plus 4 for the theme of the day
        {suit, 5, {items::kSuit, 0}},
        {{items::kSuitTop, items::kSuitSkirt}, kTheme, {0, 0}},
        {{}, kTheme, {0, 0}},
    };
    for (const auto& c : cases) {
        ctrl.themeId = c.themeId;
        EXPECT_EQ(ctrl.GetPlayerMakeUpSuit(c.worn), c.rating) << c.worn.size() << " items, theme " << c.themeId;
    }
}

TEST_F(PlayerLiveCtrlTest, UnlocksFollowTheTaskOrTheLevel) {
    PlayerLiveCtrl& ctrl = Make();
    // Either condition is enough. Level 19 opens nothing, 20 opens the live room, 25 the roam as
    // well, and the finished task opens both even at level 1.
    const struct {
        bool task;
        int32_t level;
        bool live;
        bool roam;
    } cases[] = {{false, 19, false, false}, {false, 20, true, false}, {false, 25, true, true}, {true, 1, true, true}};
    for (const auto& c : cases) {
        taskDone = c.task;
        fixture.player->Data()->set_level(c.level);
        EXPECT_EQ(ctrl.IsUnlock(), c.live) << c.level;
        EXPECT_EQ(ctrl.IsUnLockRoam(), c.roam) << c.level;
    }
    int32_t level = 0;
    int32_t task = 0;
    // The level comes back first and the task second, both through the reference arguments.
    ASSERT_TRUE(ctrl.UnlockConfig(level, task));
    EXPECT_EQ(level, 20);
    EXPECT_EQ(task, kUnlockTask);
}

// The loot of a rob level as the result panel grants it: doubled by the robber's own buff, a quarter
// rounded up when lost and at least 1, and never past what an item count holds.
TEST(LiveRobLoot, TheDoubleBuffAndTheConsolation) {
    const int32_t doubled = static_cast<int32_t>(LiveBuffType::DoubleRoamCoin);
    // Without the buff a loss pays a quarter of 30, which is 7.5 and rounds up to 8; a quarter of
    // 1 still pays 1. With the buff the loot is doubled before it is quartered: 60 gives 15,
    // whereas rounding 7.5 up first and then doubling would give 16.
    const struct {
        int32_t coins;
        int32_t buff;
        int32_t won;
        int32_t lost;
    } cases[] = {
        {30, doubled, 60, 15},
        {30, 0, 30, 8},
        {1, 0, 1, 1},
        {std::numeric_limits<int32_t>::max(), doubled, std::numeric_limits<int32_t>::max(), 1073741824},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::level::UIMatch3Battle::RobCoinsWon(c.coins, c.buff), c.won) << c.coins << " buff " << c.buff;
        // The largest count shows that the quarter is taken from the doubled loot before it is
        // capped: 4294967294 / 4 rounds up to 1073741824. A quarter of the capped win would be
        // 536870912.
        EXPECT_EQ(ui::level::UIMatch3Battle::RobCoinsLost(c.coins, c.buff), c.lost) << c.coins << " buff " << c.buff;
    }
}

// The wheel of the theme pop-up: one lap when the theme lies in the second half, two otherwise, and the
// last six steps slow down.
TEST(LiveThemeWheel, StopsOnTheThemeAfterItsLaps) {
    // The stop is laps times tiles plus the index, counted from step 0: 8 + 5 = 13 and 2 * 8 + 2 =
    // 18. Index 4 of 8 already belongs to the second half and takes one lap, 8 + 4 = 12, while
    // index 3 takes two. A single tile goes round twice and stops at 2.
    const struct {
        int index;
        int tiles;
        int stop;
    } cases[] = {
        {5, 8, 13}, // 14 steps in all
        {2, 8, 18}, // 19 steps
        {0, 1, 2},  {4, 8, 12}, {3, 8, 19},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIPlayerLiveThemePanel::StopStep(c.index, c.tiles), c.stop) << c.index << " of " << c.tiles;
    }
    const int stop = 13;
    // Steps 7 to 13. Step 7 still runs at the normal 0.15 s and step 8 begins the slow part at the
    // same value; from step 9 each one takes 0.1 s longer, up to 0.65 s for the step that lands on
    // the theme.
    const float expected[] = {0.15f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f};
    for (int i = 7; i <= stop; ++i) {
        EXPECT_FLOAT_EQ(UIPlayerLiveThemePanel::StepSeconds(i, stop), expected[i - 7]) << i;
    }
}

} // namespace
} // namespace orvel::social::live_room
