/*
 * Exercises the limited room's controller against a settable clock, a fake story, scripted random
 * numbers and a player store that records saves. Each test builds a LimitedRoomFixture, changes
 * player, story or tables as needed, and calls Make, which runs Init: that picks the running row
 * and may already draw an offer. State that Init reads is therefore set before Make, while random
 * scripts and save counters are set after it, so that Init's own draws and saves do not mix with
 * the step under test. The last tests leave the controller alone and go through the player state
 * and a shop purchase instead.
 */
#include "LimitedRoomFixture.h"

#include "player/FeatureControllers.h"
#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"
#include "player/Grants.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::meta::rooms::limited::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The saved timestamp converted to whole seconds on the same scale as At and the timers' EndTime,
// so the three compare directly. The raw seconds() of the message count from the Unix epoch and
// would not match.
int64_t RefreshTime(LimitedRoomFixture& f) {
    return schema::player::FromTimestamp(f.Saved().refresh_time()).Ticks() / platform::TimeSpan::TicksPerSecond;
}

// Both ends of the window are inclusive: 23:59:59 on the last day is still open and one second
// later is not. The level must exceed openLevel, so 10 is refused and 11 passes, and the opening
// task must not be running.
TEST(LimitedRoom, WindowEdgesLevelAndOpeningTaskDecideActivation) {
    struct Case {
        const char* name;
        int64_t now;
        int32_t level;
        bool openTaskRunning;
        bool activated;
    };
    const Case cases[] = {
        {"at the opening second", At("2023-11-01 00:00:00"), 11, false, true},
        {"at the closing second", At("2023-11-30 23:59:59"), 11, false, true},
        {"one second after the close", At("2023-11-30 23:59:59") + 1, 11, false, false},
        {"the level equal to openLevel", At("2023-11-14 12:00:00"), 10, false, false},
        {"the opening task running", At("2023-11-14 12:00:00"), 11, true, false},
    };
    for (const Case& c : cases) {
        LimitedRoomFixture f(At("2023-11-14 12:00:00"));
        f.player->Data()->set_level(c.level);
        if (c.openTaskRunning) {
            f.story.running.insert(600);
        }
        // The row is picked at noon on the 14th, inside the window in each case. The clock moves
        // afterwards, so IsActivated has to read the time when asked and cannot rely on what Init
        // found.
        LimitedRoom& room = f.Make();
        f.now = c.now;
        EXPECT_EQ(room.IsActivated(), c.activated) << c.name;
        // Id falls back to 0 while the room is not activated, although RoomData still holds the
        // row, as the dereference below needs.
        EXPECT_EQ(room.Id(), c.activated ? 1 : 0) << c.name;
        EXPECT_TRUE(LimitedRoom::IsRunning(&*room.RoomData(), At("2023-11-01 00:00:00"))) << c.name;
        EXPECT_FALSE(LimitedRoom::IsRunning(&*room.RoomData(), At("2023-11-01 00:00:00") - 1)) << c.name;
    }
    // A null row counts as not running, whatever the time.
    EXPECT_FALSE(LimitedRoom::IsRunning(nullptr, At("2023-11-14 12:00:00")));
}

// Task 0 is put among the completed ones, so a plain completion check would pass; the zero itself
// has to keep the room shut. The row is still chosen, since Init goes by the window and leaves the
// opening task to IsActivated.
TEST(LimitedRoom, AnOpeningTaskOfZeroNeverOpensTheRoom) {
    cfg::PBLimitedRoomData rooms = LimitedRoomFixture::Rooms();
    rooms.mutable_limitedroom(0)->set_opentask(0);
    LimitedRoomFixture f(At("2023-11-14 12:00:00"), rooms);
    f.story.complete.insert(0);
    EXPECT_FALSE(f.Make().IsActivated());
    EXPECT_TRUE(f.room->RoomData().has_value());
}

// A saved room wins as long as its window is open; otherwise the first running row is taken and a
// new offer is drawn. On 2 December room 1 is over, so room 2 with its end on 31 December takes
// its place.
TEST(LimitedRoom, InitKeepsTheSavedRunningRoomOrTakesTheFirstRunningRow) {
    struct Case {
        const char* name;
        bool withSection;
        int32_t savedRoom;
        int64_t now;
        int32_t room;       // 0: none
        bool offerFromSave; // the saved offer stays, no refresh
    };
    const Case cases[] = {
        {"a new save takes the running row", false, 0, At("2023-11-14 12:00:00"), 1, false},
        {"the saved room while it runs", true, 1, At("2023-11-14 12:00:00"), 1, true},
        {"the saved room after its window: the next running row", true, 1, At("2023-12-02 00:00:00"), 2, false},
        {"no row runs", true, 1, At("2024-02-01 00:00:00"), 0, true},
    };
    for (const Case& c : cases) {
        LimitedRoomFixture f(c.now);
        if (c.withSection) {
            f.Saved().set_room_id(c.savedRoom);
            // A lone good 5 marks the saved offer. A refresh would replace it with four goods, so
            // finding exactly this one afterwards proves that Init drew nothing.
            cfg::PBShopItem& kept = *f.Saved().add_shop_item();
            kept.set_id(5);
        } else {
            f.player->Data()->clear_limitedroom_data();
        }
        std::vector<bool> raised;
        // The event is static and Init raises it, so the handler must be added before Make. It is
        // removed right after, because it captures a local of this loop pass and would otherwise
        // outlive it.
        const player::EventId id = LimitedRoom::OnActivityUpdate.Add([&](bool on) { raised.push_back(on); });
        LimitedRoom& room = f.Make();
        LimitedRoom::OnActivityUpdate.Remove(id);
        EXPECT_EQ(room.RoomData() ? room.RoomData()->id() : 0, c.room) << c.name;
        // Init raises the event exactly once, also when no row runs.
        EXPECT_EQ(raised.size(), 1u) << c.name;
        if (c.room != 0) {
            EXPECT_EQ(f.Saved().room_id(), c.room) << c.name;
            EXPECT_EQ(room.RoomTimer.EndTime, At(c.room == 1 ? "2023-11-30 23:59:59" : "2023-12-31 23:59:59"))
                << c.name;
        }
        // Without a room the current offer is empty even though the save still holds good 5. This
        // branch comes first, so the case's offerFromSave flag plays no part here.
        if (c.room == 0) {
            EXPECT_TRUE(room.CurrentShopItems().empty()) << c.name;
        } else if (c.offerFromSave) {
            EXPECT_THAT(f.OfferIds(), ElementsAre(5)) << c.name;
        } else {
            EXPECT_EQ(room.CurrentShopItems().size(), 4u) << c.name;
            EXPECT_TRUE(f.Saved().has_refresh_time()) << c.name;
        }
    }
}

// With an empty table Init finds no row, and the calls that depend on one must still return. Even
// a free refresh is refused, and GetRewardToken overwrites both -1 values with 0 instead of
// leaving the caller's numbers in place.
TEST(LimitedRoom, MissingTablesLeaveTheFeatureInactive) {
    LimitedRoomFixture f(At("2023-11-14 12:00:00"), cfg::PBLimitedRoomData{});
    LimitedRoom& room = f.Make();
    EXPECT_FALSE(room.RoomData().has_value());
    EXPECT_FALSE(room.IsActivated());
    EXPECT_FALSE(room.RefreshRewards(0));
    int32_t id = -1;
    int32_t num = -1;
    room.GetRewardToken(id, num);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(num, 0);
}

// The amounts are a list split at semicolons, and the draw is an index into it with an exclusive
// upper bound. For "5;10" the range is {0, 2}, and a draw of 1 gives 10. A single amount still
// costs one draw, from {0, 1}.
TEST(LimitedRoom, AWonLevelDrawsOneOfTheTokenAmounts) {
    struct Case {
        const char* name;
        std::string tokenNum;
        std::vector<int32_t> draws;
        int32_t num;
        std::pair<int32_t, int32_t> range;
    };
    const Case cases[] = {
        {"a single amount always", "5", {0}, 5, {0, 1}},
        {"the first of two", "5;10", {0}, 5, {0, 2}},
        {"the second of two", "5;10", {1}, 10, {0, 2}},
    };
    for (const Case& c : cases) {
        cfg::PBLimitedRoomData rooms = LimitedRoomFixture::Rooms();
        rooms.mutable_limitedroom(0)->set_tokennum(c.tokenNum);
        LimitedRoomFixture f(At("2023-11-14 12:00:00"), rooms);
        LimitedRoom& room = f.Make();
        // Replaced after Make because the refresh inside Init draws too. Set earlier, the script
        // would be used up there and Ranges would list those draws as well.
        f.random = orvel::test::ScriptedRandom(c.draws);
        int32_t id = 0;
        int32_t num = 0;
        room.GetRewardToken(id, num);
        EXPECT_EQ(id, kToken) << c.name;
        EXPECT_EQ(num, c.num) << c.name;
        EXPECT_THAT(f.random.Ranges(), ElementsAre(c.range)) << c.name;
    }
    LimitedRoomFixture closed(At("2023-11-14 12:00:00"));
    // Level 10 equals openLevel, so the room has a row but is not activated, and the token comes
    // back as 0 and 0.
    closed.player->Data()->set_level(10);
    int32_t id = -1;
    int32_t num = -1;
    closed.Make().GetRewardToken(id, num);
    EXPECT_EQ(std::make_pair(id, num), std::make_pair(0, 0)) << "not activated: no token";
}

// The next refresh is the first 05:00 strictly after the current one. A refresh at 04:59:59 is due
// again one second later, while one at 05:00:00 waits a full day; were the bound inclusive, a
// refresh at five would be due again at once.
TEST(LimitedRoom, TheFreeRefreshFallsDueAtFiveUtc) {
    struct Case {
        const char* name;
        int64_t refreshAt;
        int64_t next;
    };
    const Case cases[] = {
        {"a second before five: the same day", At("2023-11-14 04:59:59"), At("2023-11-14 05:00:00")},
        {"at five: the next day", At("2023-11-14 05:00:00"), At("2023-11-15 05:00:00")},
    };
    for (const Case& c : cases) {
        LimitedRoomFixture f(c.refreshAt);
        LimitedRoom& room = f.Make();
        EXPECT_EQ(RefreshTime(f), c.next) << c.name;
        EXPECT_EQ(room.FreeRefreshTimer.EndTime, c.next) << c.name;
        EXPECT_EQ(room.FreeRefreshTimer.GetSurplusTime(c.next - 10).TotalSeconds(), 10) << c.name;
        // GetRefreshCountdown takes no time and reads the fixture's clock, so the clock has to
        // move first. GetSurplusTime above is handed its time directly.
        f.now = c.next - 10;
        EXPECT_EQ(room.GetRefreshCountdown(), "00:00:10") << c.name;
    }
}

// The tick compares strictly: at 05:00:00 on the 15th nothing is drawn, and at 05:00:01 the offer
// is replaced and the next time becomes 05:00 on the 16th. The save, the timer and the offer in
// memory must all move together.
TEST(LimitedRoom, TheTickRefreshesTheOfferOnceItsTimeHasPassed) {
    LimitedRoomFixture f(At("2023-11-14 12:00:00"));
    LimitedRoom& room = f.Make();
    const int64_t due = RefreshTime(f);
    // Besides steering the draws, a new script starts with empty Ranges, which shows below whether
    // a tick has drawn anything.
    f.random = orvel::test::ScriptedRandom({2, 2, 7});
    f.now = due;
    room.OnUpdate();
    EXPECT_TRUE(f.random.Ranges().empty()) << "at the refresh second nothing happens yet";
    f.now = due + 1;
    room.OnUpdate();
    EXPECT_FALSE(f.random.Ranges().empty());
    EXPECT_EQ(RefreshTime(f), At("2023-11-16 05:00:00"));
    EXPECT_EQ(room.FreeRefreshTimer.EndTime, RefreshTime(f));
    EXPECT_EQ(room.CurrentShopItems().size(), 4u);
    EXPECT_EQ(f.Saved().shop_item_size(), 4);
}

// Goods 1, 2 and 3 are the specials, 4 to 8 the commons. A refresh drops bought commons from the
// order history and keeps bought specials, and that record is what bars a special from later
// offers.
TEST(LimitedRoom, BoughtSpecialsAreNotOfferedAgainWhileBoughtCommonsReturn) {
    LimitedRoomFixture f(At("2023-11-14 12:00:00"));
    LimitedRoom& room = f.Make();
    for (int32_t id : {1, 2, 5}) {
        cfg::PBKxPlayer::OrderHistory& order = *f.Saved().add_order_history();
        order.set_id(id);
    }
    // The draws are not scripted here, so the rounds check rules that hold for whatever order
    // comes up. Repeating also shows that the cleaned history stays as it is on later refreshes.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(room.RefreshRewards(0));
        ASSERT_EQ(room.CurrentShopItems().size(), 4u);
        const cfg::PBShopItem& first = room.CurrentShopItems().front();
        EXPECT_EQ(first.id(), 3) << "the one special not bought comes first";
        EXPECT_TRUE(first.discount() == 10 || first.discount() == 20 || first.discount() == 30);
        for (size_t i = 1; i < 4; ++i) {
            EXPECT_EQ(room.CurrentShopItems()[i].special(), 0);
        }
        std::vector<int32_t> kept;
        for (const auto& order : f.Saved().order_history()) {
            kept.push_back(order.id());
        }
        EXPECT_THAT(kept, ElementsAre(1, 2)) << "the common 5 is buyable again, the specials stay recorded";
    }
    // With the last special recorded as bought no special is left, and a fourth common fills the
    // slot so the offer keeps its size of four.
    f.Saved().add_order_history()->set_id(3);
    ASSERT_TRUE(room.RefreshRewards(0));
    for (const cfg::PBShopItem& item : room.CurrentShopItems()) {
        EXPECT_EQ(item.special(), 0);
    }
    EXPECT_EQ(room.CurrentShopItems().size(), 4u);
}

TEST(LimitedRoom, RefreshDrawsInTheForwardFisherYatesOrder) {
    LimitedRoomFixture f(At("2023-11-14 12:00:00"));
    LimitedRoom& room = f.Make();
    // Discounts 10;20;30: i=0 takes 2 (30 first). Goods 1..8: i=0 takes 7 (good 8 first), the rest stay.
    f.random = orvel::test::ScriptedRandom({2, 1, 7});
    ASSERT_TRUE(room.RefreshRewards(0));
    // The draws turn the goods into 8 2 3 4 5 6 7 1. The first special in that order is 2 and
    // leads the offer; the first three commons are 8, 4 and 5, with 3 passed over as a special.
    EXPECT_THAT(f.OfferIds(), ElementsAre(2, 8, 4, 5));
    EXPECT_EQ(room.CurrentShopItems().front().discount(), 30.0f);
    // Each step i draws from i up to the length, exclusive, and the last element needs no draw:
    // two draws for three discounts, then seven for eight goods. Changing the order or number of
    // draws would give other offers for the same random sequence.
    EXPECT_THAT(f.random.Ranges(), ElementsAreArray(std::vector<std::pair<int32_t, int32_t>>{
                                       {0, 3}, {1, 3}, {0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}}));
}

// The price is 20: a balance of 20 pays and ends at 0, while 19 is refused before anything
// changes. A refusal draws no numbers, writes no save and leaves both offer and diamonds as they
// were.
TEST(LimitedRoom, APaidRefreshTakesTheDiamondsAndSavesWithUploadAtOnce) {
    struct Case {
        const char* name;
        int32_t diamonds;
        bool refreshed;
    };
    const Case cases[] = {
        {"exactly the price", 20, true},
        {"one short", 19, false},
    };
    for (const Case& c : cases) {
        LimitedRoomFixture f(At("2023-11-14 12:00:00"));
        LimitedRoom& room = f.Make();
        f.player->SetDiamond(c.diamonds);
        // Counter and upload mark are reset after Make, so what is checked below comes from the
        // paid refresh and not from the setup.
        f.players.store.saves = 0;
        f.player->ClearNeedUpload();
        const std::vector<int32_t> before = f.OfferIds();
        // The 7 brings good 8 to the front, which makes the offer 2, 8, 4, 5, different from the
        // one Init drew.
        f.random = orvel::test::ScriptedRandom({0, 1, 7});
        EXPECT_EQ(room.RefreshCost(), 20) << c.name;
        EXPECT_EQ(room.RefreshRewards(room.RefreshCost()), c.refreshed) << c.name;
        EXPECT_EQ(f.player->Diamond(), c.refreshed ? 0 : c.diamonds) << c.name;
        if (c.refreshed) {
            EXPECT_NE(f.OfferIds(), before) << c.name;
            EXPECT_TRUE(f.player->NeedUpload()) << c.name;
            ASSERT_TRUE(f.players.store.stored) << c.name;
            // The stored copy must already contain the new offer. A save made between paying and
            // drawing would hold the old one.
            EXPECT_EQ(f.players.store.stored->limitedroom_data().shop_item(0).id(), f.OfferIds().front()) << c.name;
        } else {
            EXPECT_EQ(f.OfferIds(), before) << c.name;
            EXPECT_EQ(f.players.store.saves, 0) << c.name;
            EXPECT_TRUE(f.random.Ranges().empty()) << c.name;
        }
    }
}

// The current task is the first of 700 and 701 that is not done, or the last one when both are.
// Running overrides recorded: with 701 in both sets it still counts as open, so IsAllTaskComplete
// stays false.
TEST(LimitedRoom, TheCurrentTaskIsTheFirstOpenOne) {
    struct Case {
        const char* name;
        std::set<int32_t> complete;
        std::set<int32_t> running;
        int32_t last;
        bool all;
    };
    const Case cases[] = {
        {"none done", {}, {}, 700, false},
        {"the second running, the first done", {700}, {701}, 701, false},
        {"a running task is not done even when recorded", {700, 701}, {701}, 701, false},
        {"all done: the last", {700, 701}, {}, 701, true},
    };
    for (const Case& c : cases) {
        LimitedRoomFixture f;
        LimitedRoom& room = f.Make();
        // Inserted rather than assigned, so tasks the fixture has already recorded stay complete.
        f.story.complete.insert(c.complete.begin(), c.complete.end());
        f.story.running = c.running;
        EXPECT_EQ(room.GetLastTask(), c.last) << c.name;
        EXPECT_EQ(room.IsAllTaskComplete(), c.all) << c.name;
    }
}

// The claim needs two things: the ended task belongs to the room, and no room task is left open.
// Ending 700 fails the second, and ending 900 fails the first, even after 701 has completed the
// room.
TEST(LimitedRoom, TheRewardIsClaimedOnceWhenTheLastRoomTaskEnds) {
    LimitedRoomFixture f;
    f.Make();
    f.story.Finish(900);
    f.story.Finish(700);
    EXPECT_TRUE(f.claims.empty()) << "another story task, then the first room task";
    f.story.Finish(701);
    ASSERT_EQ(f.claims.size(), 1u);
    // Pairs of item id and amount, both handed over in a single claim.
    EXPECT_THAT(f.claims[0], ElementsAre(std::make_pair(11, 50), std::make_pair(102, 2)));
    f.story.Finish(900);
    EXPECT_EQ(f.claims.size(), 1u);
    // Init again on the same controller subscribes nothing twice.
    f.room->Init();
    // Task 701 is taken out of the done set so that it can end again. A second subscription from
    // the repeated Init would claim twice here and bring the count to three.
    f.story.complete.erase(701);
    f.story.Finish(701);
    EXPECT_EQ(f.claims.size(), 2u);
}

// The order matters: the room is entered first, then set as the limited room, and then its tasks
// play. The fakes finish at once, so the whole flow has completed by the time Play returns.
TEST(LimitedRoom, PlayEntersTheFirstTasksRoomThenStartsTheTaskFlow) {
    LimitedRoomFixture f;
    LimitedRoom& room = f.Make();
    room.Play();
    EXPECT_TRUE(room.PlayFlow().IsCompleted());
    EXPECT_THAT(f.story.journal, ElementsAre("enter 18", "limited room set", "play 700 701 token 102"));

    // On 1 February 2024 no row's window is open, so Play has no room to enter and the journal
    // stays empty.
    LimitedRoomFixture none(At("2024-02-01 00:00:00"));
    none.Make().Play();
    EXPECT_TRUE(none.story.journal.empty());

    // A room that did not load plays no tasks (their flow would store it as the player's room).
    LimitedRoomFixture broken;
    broken.story.roomLoads = false;
    broken.Make().Play();
    EXPECT_THAT(broken.story.journal, ElementsAre("enter 18"));
}

// Here the controller is built by the player state through the installed factory, not by the room
// fixture, which checks the wiring: Init after loading, tokens through Grants and the refresh
// through the player's tick.
TEST(LimitedRoom, ThePlayerStateMakesTheControllerGrantsTokensOfAWonLevelAndTicksTheRefresh) {
    FakeStory story; // outlives the player state, as the task manager does in the program
    player::test::PlayerFixture players(LimitedRoomFixture::Tables());
    story.complete.insert(600);
    player::FeatureFactories factories;
    // The story is passed as a function, so the controller asks for it when needed and does not
    // hold it from the start.
    LimitedRoom::Install(factories, *players.configs, [&story] { return &story; });
    player::PlayerData& player = players.Make(std::move(factories));
    player.Load();
    player.Data()->set_level(11);
    player.InitAfterLoadPlayerData();
    LimitedRoom* room = LimitedRoom::Of(player);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->RoomData().has_value()) << "Init ran with the player data";
    EXPECT_EQ(player.Data()->limitedroom_data().room_id(), 1);
    const int32_t before = player.GetProp(kToken);
    players.store.saves = 0;
    int32_t id = 0;
    int32_t num = 0;
    player::Grants(player).AddLimitedRoomToken(id, num);
    EXPECT_EQ(id, kToken);
    // Random numbers are not scripted in this test, so either amount of the row may come up. The
    // balance is then checked against the num that was reported.
    EXPECT_TRUE(num == 5 || num == 10);
    EXPECT_EQ(player.GetProp(kToken), before + num);
    ASSERT_TRUE(players.store.stored);
    EXPECT_EQ(players.store.stored->props().at(kToken), before + num);

    // The game tick runs the daily free refresh once its time has passed.
    cfg::PBKxPlayer::LimitedRoomData& saved = *player.Data()->mutable_limitedroom_data();
    const int64_t next = saved.refresh_time().seconds();
    // One day back puts the due time in the past without touching the clock. The refresh then
    // computes the same next 05:00 again, which is why the saved value must return to next.
    saved.mutable_refresh_time()->set_seconds(next - 86'400);
    player.EnterGame();
    player.OnUpdate();
    EXPECT_EQ(saved.refresh_time().seconds(), next);
    // The save counts seconds from the Unix epoch and the timer from DateTime's own start, hence
    // the offset.
    EXPECT_EQ(room->FreeRefreshTimer.EndTime, next + platform::DateTime::UnixEpochSeconds);
}

// A stop right after the offer's save keeps the payment, the goods and the order together; a short purchase
// writes nothing.
TEST(LimitedRoom, ABoughtShopOfferIsPaidGrantedAndRecordedInOneSave) {
    LimitedRoomFixture fixture;
    fixture.Make();
    player::PlayerData& player = *fixture.players.player;
    player::Grants(player).AddItem(kToken, 30, player::EItemReason::None);
    const int32_t diamonds = player.Diamond();
    // The price field names the coin, and the amount to pay is the separate argument of
    // BuyShopOffer. Paying 30 of kToken here buys 5 diamonds.
    cfg::PBShopItem offer;
    offer.set_id(8);
    offer.set_price(kToken); // the coin paid with
    offer.set_item(player::test::items::kDiamond);
    offer.set_itemnum(5);
    // Switched on after the tokens are granted, so the copies hold the purchase's saves and not
    // that of the grant.
    fixture.players.store.keepCopies = true;

    // The player owns 30 tokens: a cost of 31 fails with no save, a cost of 30 passes with exactly
    // one.
    EXPECT_EQ(fixture.players.SavesOf([&] { EXPECT_FALSE(LimitedRoom::BuyShopOffer(player, offer, 31)); }), 0);
    EXPECT_EQ(fixture.players.SavesOf([&] { EXPECT_TRUE(LimitedRoom::BuyShopOffer(player, offer, 30)); }), 1);
    ASSERT_EQ(fixture.players.store.copies.size(), 1u);
    // The checks read the stored copy instead of the live player. Payment, goods and order found
    // together in this one copy show that no save fell between them.
    const cfg::PBKxPlayer& saved = fixture.players.store.copies[0];
    ASSERT_EQ(saved.limitedroom_data().order_history_size(), 1);
    EXPECT_EQ(saved.limitedroom_data().order_history(0).id(), 8);
    EXPECT_EQ(saved.props().at(kToken), 0);
    EXPECT_EQ(saved.diamond(), diamonds + 5);
    EXPECT_TRUE(player.NeedUpload());
}

} // namespace
} // namespace orvel::meta::rooms::limited::test
