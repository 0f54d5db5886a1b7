// The save's journal of takes the server spends: written before the request, granted with the reply in one
// save, and settled by the server's next list after a stop.
#include "player/TakeJournal.h"

#include "player/PlayerFixture.h"
#include "player/ProgressFakes.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <functional>

#include <vector>

namespace orvel::player::test {
namespace {

using namespace items;

constexpr int64_t kFirst = 41;
constexpr int64_t kSecond = 42;

TakeJournal Mail(PlayerData& player) {
    return TakeJournal(player, TakeRoad::Mail, EItemReason::Mail);
}

TEST(TakeJournal, AWriteIsOneSaveAndTheReplyGrantsTheCopyAndClearsItInOneSave) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    const int32_t diamonds = player.Diamond();
    const TakeCopy takes[] = {{kFirst, {{kDiamond, 5}, {kBomb, 1}}}, {kSecond, {{kDiamond, 7}}}};
    EXPECT_EQ(fixture.SavesOf([&] { EXPECT_TRUE(Mail(player).Write(takes)); }), 1);
    ASSERT_TRUE(fixture.store.stored.has_value());
    EXPECT_EQ(fixture.store.stored->pending_takes_size(), 2) << "on disk before the request";
    EXPECT_EQ(player.Diamond(), diamonds) << "nothing granted before the reply";

    // The server took the first and not the second: the first granted, both cleared, one save.
    TakeRewards granted;
    const int64_t taken[] = {kFirst};
    const int64_t left[] = {kSecond};
    EXPECT_EQ(fixture.SavesOf([&] { granted = Mail(player).Settle(taken, left); }), 1);
    EXPECT_EQ(granted, (TakeRewards{{kDiamond, 5}, {kBomb, 1}}));
    EXPECT_EQ(fixture.store.stored->diamond(), diamonds + 5);
    EXPECT_EQ(fixture.store.stored->pending_takes_size(), 0);

    // The same reply again finds nothing journalled: nothing granted, nothing saved.
    EXPECT_EQ(fixture.SavesOf([&] { granted = Mail(player).Settle(taken); }), 0);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(player.Diamond(), diamonds + 5);

    // Other roads' entries are never touched by a road's settle.
    const TakeCopy gift[] = {{kFirst, {{kDiamond, 3}}}};
    TakeJournal(player, TakeRoad::GuildGiftPack, EItemReason::GuildGiftPack).Write(gift);
    Mail(player).Write(gift);
    Mail(player).Settle(taken);
    EXPECT_EQ(player.Diamond(), diamonds + 8);
    EXPECT_TRUE(TakeJournal(player, TakeRoad::GuildGiftPack, EItemReason::GuildGiftPack).Has(kFirst));
}

// A reply or a list that names a key more than once settles it once, and says so in one line.
TEST(TakeJournal, AKeyListedMoreThanOnceIsSettledOnce) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    const int32_t diamonds = player.Diamond();
    const TakeCopy takes[] = {{kFirst, {{kDiamond, 5}}}, {kSecond, {{kDiamond, 7}}}, {kFirst, {{kDiamond, 5}}}};
    ASSERT_TRUE(Mail(player).Write(takes));
    EXPECT_EQ(fixture.store.stored->pending_takes_size(), 2) << "one entry per key";
    platform::log::Capture log;
    const int64_t granted[] = {kFirst, kFirst, kSecond, kFirst, kSecond};
    EXPECT_EQ(Mail(player).Settle(granted), (TakeRewards{{kDiamond, 12}}));
    EXPECT_EQ(fixture.store.stored->diamond(), diamonds + 12);
    EXPECT_EQ(log.Count("repeat 3 of 5 ids"), 1u);
    EXPECT_EQ(TakeJournal::Unique(granted, "keys"), (std::vector<int64_t>{kFirst, kSecond}));
}

// A reply that says what it grants (more coins than the room showed when the take was journalled): the
// reply's rewards, not the copy, with the entry cleared and the mark, in one save; the entry no longer in flight.
TEST(TakeJournal, AReplyThatSaysWhatItGrantsReplacesTheCopyInOneSave) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    const int32_t diamonds = player.Diamond();
    TakeJournal live(player, TakeRoad::LiveCollect, EItemReason::LivingRoom);
    const TakeCopy take[] = {{kFirst, {{kDiamond, 5}}}};
    ASSERT_TRUE(live.Write(take));
    ASSERT_TRUE(live.InFlight(kFirst));
    bool marked = false;
    const int64_t keys[] = {kFirst};
    EXPECT_EQ(fixture.SavesOf([&] { live.SettleWith(keys, {{kDiamond, 6}}, [&] { marked = true; }); }), 1);
    EXPECT_TRUE(marked);
    EXPECT_EQ(fixture.store.stored->diamond(), diamonds + 6);
    EXPECT_EQ(fixture.store.stored->pending_takes_size(), 0);
    EXPECT_FALSE(live.InFlight(kFirst));
}

TEST(TakeJournal, TheNextListGrantsASpentTakeOnceDropsAnOpenOneAndLeavesOneInFlight) {
    struct Case {
        const char* name;
        TakeState state;
        bool inFlight;
        int32_t granted;
        bool kept;
    };
    const Case cases[] = {
        {"spent while away", TakeState::Spent, false, 5, false},
        {"still open on the server", TakeState::Open, false, 0, false},
        {"the list cannot tell", TakeState::Unknown, false, 0, true},
        {"its request is out", TakeState::Spent, true, 0, true},
        {"its request is out, shown open", TakeState::Open, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        const int32_t diamonds = player.Diamond();
        const TakeCopy take[] = {{kFirst, {{kDiamond, 5}}}};
        Mail(player).Write(take);
        if (!c.inFlight) {
            const int64_t key[] = {kFirst};
            Mail(player).Release(key); // as a restart leaves it, or a failed exchange
        }
        const int saves = fixture.SavesOf([&] { Mail(player).Resolve([&](int64_t) { return c.state; }); });
        EXPECT_EQ(player.Diamond(), diamonds + c.granted);
        EXPECT_EQ(Mail(player).Has(kFirst), c.kept);
        EXPECT_EQ(saves, c.kept ? 0 : 1);
        // A second list never grants again.
        Mail(player).Resolve([](int64_t) { return TakeState::Spent; });
        EXPECT_EQ(player.Diamond(), diamonds + (c.kept && !c.inFlight ? 5 : c.granted));
    }
}

// A take whose exchange broke after its request went out may still be spent by that request: a list that
// shows it open neither grants nor drops it but hands it to be sent again (once per unanswered send), across a
// restart too; sent again and answered with no take it waits, and only a list that shows it spent or gone
// grants it, once. Every road's journal keeps the rule.
TEST(TakeJournal, ATakeWhoseRequestMayStillArriveStaysOpenUntilTheServerTells) {
    struct Case {
        const char* name;
        TakeRoad road;
        bool restart;
        bool sentAgainRefused;
    };
    const Case cases[] = {
        {"mail, unanswered", TakeRoad::Mail, false, false},
        {"mail, unanswered, after a restart", TakeRoad::Mail, true, false},
        {"mail, sent again and refused", TakeRoad::Mail, false, true},
        {"guild gift, unanswered", TakeRoad::GuildGiftPack, false, false},
        {"ladder, sent again and refused, after a restart", TakeRoad::Ladder, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture before;
        before.store.keepCopies = true;
        PlayerData& first = before.MakeLoaded();
        const int32_t diamonds = first.Diamond();
        const TakeCopy take[] = {{kFirst, {{kDiamond, 5}}}};
        const int64_t key[] = {kFirst};
        TakeJournal(first, c.road, EItemReason::Mail).Write(take);
        EXPECT_EQ(before.SavesOf([&] { TakeJournal(first, c.road, EItemReason::Mail).Unanswered(key); }), 0)
            << "in doubt on disk since its write";
        EXPECT_FALSE(TakeJournal(first, c.road, EItemReason::Mail).InFlight(kFirst));

        PlayerFixture after;
        after.store.stored = before.store.copies.back();
        PlayerData& player = c.restart ? after.MakeLoaded() : first;
        TakeJournal journal(player, c.road, EItemReason::Mail);
        ASSERT_EQ(journal.Doubt(kFirst), TakeDoubt::MayArrive);
        const auto open = [](int64_t) { return TakeState::Open; };
        std::vector<std::vector<int64_t>> again;
        const auto sendAgain = [&](std::vector<int64_t> keys) { again.push_back(std::move(keys)); };

        journal.Resolve(open, {}, sendAgain);
        EXPECT_TRUE(journal.Has(kFirst)) << "not dropped by a list that shows it open";
        EXPECT_EQ(again, (std::vector<std::vector<int64_t>>{{kFirst}}));
        journal.Resolve(open); // a road that cannot send again: kept as well
        EXPECT_TRUE(journal.Has(kFirst));
        journal.SendingAgain(key);
        EXPECT_TRUE(journal.InFlight(kFirst));
        if (c.sentAgainRefused) {
            journal.Release(key);
            EXPECT_EQ(journal.Doubt(kFirst), TakeDoubt::SentAgain);
            journal.Resolve(open, {}, sendAgain);
            EXPECT_TRUE(journal.Has(kFirst)) << "a refusal of the take sent again grants and drops nothing";
            EXPECT_EQ(again.size(), 1u) << "and it is not sent a third time";
        } else {
            journal.Unanswered(key);
            journal.Resolve(open, {}, sendAgain);
            EXPECT_EQ(again.size(), 2u) << "unanswered again: sent again by the next list";
        }
        EXPECT_EQ(player.Diamond(), diamonds) << "nothing granted from an error";

        // The late request spent it: the next list grants it once.
        journal.Resolve([](int64_t) { return TakeState::Spent; }, {}, sendAgain);
        EXPECT_EQ(player.Diamond(), diamonds + 5);
        EXPECT_FALSE(journal.Has(kFirst));
        journal.Resolve([](int64_t) { return TakeState::Spent; });
        journal.Settle(key);
        EXPECT_EQ(player.Diamond(), diamonds + 5);
    }

    // A take taken again while in doubt keeps its doubt; its accepted reply grants it once.
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    const int32_t diamonds = player.Diamond();
    const TakeCopy take[] = {{kFirst, {{kDiamond, 5}}}};
    const int64_t key[] = {kFirst};
    Mail(player).Write(take);
    Mail(player).Unanswered(key);
    Mail(player).Write(take);
    EXPECT_EQ(Mail(player).Doubt(kFirst), TakeDoubt::MayArrive);
    Mail(player).Settle(key);
    Mail(player).Resolve([](int64_t) { return TakeState::Spent; });
    EXPECT_EQ(player.Diamond(), diamonds + 5);
}

// A take the process stopped with while its request was out (entry written, no reply): the next start's list
// that still shows it open keeps it (sent again where the road can, with the same key) and the late request
// that lands is granted once; one answered in this process without a take is no longer out.
TEST(TakeJournal, ATakeLeftOutByAStopIsKeptUntilItsLateRequestLandsAndGrantedOnce) {
    for (const bool sendsAgain : {true, false}) {
        SCOPED_TRACE(sendsAgain ? "a road that sends again" : "a road that cannot");
        PlayerFixture before;
        before.store.keepCopies = true;
        PlayerData& first = before.MakeLoaded();
        const int32_t diamonds = first.Diamond();
        const TakeCopy take[] = {{kFirst, {{kDiamond, 9}}}};
        Mail(first).Write(take);
        EXPECT_EQ(Mail(first).Doubt(kFirst), TakeDoubt::MayArrive) << "saved in doubt with the entry, before the send";
        EXPECT_EQ(before.store.copies.back().pending_takes(0).doubt(), static_cast<int32_t>(TakeDoubt::MayArrive));

        PlayerFixture after;
        after.store.stored = before.store.copies.back();
        PlayerData& restarted = after.MakeLoaded();
        TakeJournal journal = Mail(restarted);
        std::vector<std::vector<int64_t>> again;
        const auto sendAgain = [&](std::vector<int64_t> keys) { again.push_back(std::move(keys)); };
        const auto open = [](int64_t) { return TakeState::Open; };
        for (int list = 0; list < 2; ++list) {
            journal.Resolve(open, {}, sendsAgain ? std::function<void(std::vector<int64_t>)>(sendAgain) : nullptr);
            EXPECT_TRUE(journal.Has(kFirst)) << "list " << list << ": not dropped, its request may still arrive";
        }
        EXPECT_EQ(again.size(), sendsAgain ? 2u : 0u);
        if (sendsAgain) {
            EXPECT_EQ(again[0], std::vector<int64_t>{kFirst});
            const int64_t key[] = {kFirst};
            journal.SendingAgain(key);
            journal.Release(key); // the take sent again answered without it: kept for a list
            EXPECT_EQ(journal.Doubt(kFirst), TakeDoubt::SentAgain);
        }
        EXPECT_EQ(restarted.Diamond(), diamonds);
        // The late request lands: the next list shows it spent.
        journal.Resolve([](int64_t) { return TakeState::Spent; });
        journal.Resolve([](int64_t) { return TakeState::Spent; });
        EXPECT_EQ(restarted.Diamond(), diamonds + 9);
        EXPECT_FALSE(journal.Has(kFirst));
    }

    // Its first request answered in this process without a take (a refusal): no longer in doubt, on disk at
    // once, so an open list drops it after a stop as well.
    PlayerFixture fixture;
    fixture.store.keepCopies = true;
    PlayerData& player = fixture.MakeLoaded();
    const TakeCopy take[] = {{kFirst, {{kDiamond, 9}}}};
    const int64_t key[] = {kFirst};
    Mail(player).Write(take);
    EXPECT_EQ(fixture.SavesOf([&] { Mail(player).Release(key); }), 1);
    EXPECT_EQ(Mail(player).Doubt(kFirst), TakeDoubt::None);
    PlayerFixture after;
    after.store.stored = fixture.store.copies.back();
    PlayerData& restarted = after.MakeLoaded();
    EXPECT_EQ(Mail(restarted).Doubt(kFirst), TakeDoubt::None);
    Mail(restarted).Resolve([](int64_t) { return TakeState::Open; });
    EXPECT_FALSE(Mail(restarted).Has(kFirst));
    Mail(player).Resolve([](int64_t) { return TakeState::Open; });
    EXPECT_FALSE(Mail(player).Has(kFirst));

    // A second request of a take in doubt answered without it is not a first request: it stays in doubt.
    const TakeCopy again[] = {{kSecond, {{kDiamond, 9}}}};
    const int64_t second[] = {kSecond};
    Mail(player).Write(again);
    Mail(player).Unanswered(second);
    Mail(player).Write(again);
    Mail(player).Release(second);
    EXPECT_EQ(Mail(player).Doubt(kSecond), TakeDoubt::SentAgain);
}

// The doubts older saves stored, 3 among them (a take whose request was out), read as the journal keeps them.
TEST(TakeJournal, StoredDoubtsOfOlderSavesAreReadAsTheyWereMeant) {
    const struct {
        int32_t stored;
        TakeDoubt read;
        bool sentAgain; // by an open list
        bool dropped;   // by an open list
    } cases[] = {
        {0, TakeDoubt::None, false, true},
        {1, TakeDoubt::MayArrive, true, false},
        {2, TakeDoubt::SentAgain, false, false},
        {3, TakeDoubt::MayArrive, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        cfg::PendingTake& entry = *player.Data()->add_pending_takes();
        entry.set_road(static_cast<int32_t>(TakeRoad::Mail));
        entry.set_key(kFirst);
        entry.set_doubt(c.stored);
        EXPECT_EQ(Mail(player).Doubt(kFirst), c.read);
        std::vector<int64_t> again;
        Mail(player).Resolve([](int64_t) { return TakeState::Open; }, {},
                             [&](std::vector<int64_t> keys) { again = std::move(keys); });
        EXPECT_EQ(!again.empty(), c.sentAgain);
        EXPECT_EQ(!Mail(player).Has(kFirst), c.dropped);
    }
}

// Older saves keyed a take named by a text (a friend's code, a mate's id) by its hash: the keys stay.
TEST(TakeJournal, TheTextKeysOfOlderSavesKeepTheirValues) {
    EXPECT_EQ(TextTakeKey("velvet bow"), -8798901509935691489);
    EXPECT_EQ(TextTakeKey("mate-7"), -5243407830041229992);
    EXPECT_EQ(TextTakeKey(""), -3750763034362895579);
}

// A journal on disk from a stop is settled at the next start; the reply of the take, if it ever arrived
// late in the new process, would find nothing to grant.
TEST(TakeJournal, AJournalLeftByAStopIsSettledOnceAfterTheRestart) {
    PlayerFixture before;
    before.store.keepCopies = true;
    PlayerData& first = before.MakeLoaded();
    const int32_t diamonds = first.Diamond();
    const TakeCopy take[] = {{kFirst, {{kDiamond, 9}}}};
    Mail(first).Write(take);
    ASSERT_EQ(before.store.copies.size(), 1u);

    PlayerFixture after;
    after.store.stored = before.store.copies[0];
    PlayerData& restarted = after.MakeLoaded();
    EXPECT_TRUE(Mail(restarted).Has(kFirst));
    EXPECT_FALSE(Mail(restarted).InFlight(kFirst)) << "nothing is in flight after a restart";
    Mail(restarted).Resolve([](int64_t) { return TakeState::Spent; });
    EXPECT_EQ(restarted.Diamond(), diamonds + 9);
    const int64_t key[] = {kFirst};
    Mail(restarted).Settle(key);
    EXPECT_EQ(restarted.Diamond(), diamonds + 9);
}

// The contest's result claims are settled by the list of results still to claim.
TEST(TakeJournal, TheListOfResultsSettlesJournalledContestClaims) {
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "the result is still listed" : "the result is gone");
        PlayerFixture fixture;
        FakeServer server(fixture.journal);
        fixture.server = &server;
        fixture.services.offline = false;
        PlayerData& player = fixture.MakeLoaded();
        const int32_t diamonds = player.Diamond();
        TakeJournal contest(player, TakeRoad::Contest, EItemReason::SuitGames);
        const TakeCopy claim[] = {{TakeKey(3000, 2), {{kDiamond, 200}}}};
        contest.Write(claim);
        const int64_t key[] = {TakeKey(3000, 2)};
        contest.Release(key);
        player.RequestUserCaculateResult(CalculateType::Login);
        ::pb::GetUserCaculateResultReply reply;
        reply.mutable_commonreply()->set_code(0);
        ::pb::CaculateResult* other = reply.add_results();
        other->set_rankid(3000);
        other->set_secondrankid(1);
        if (listed) {
            ::pb::CaculateResult* result = reply.add_results();
            result->set_rankid(3000);
            result->set_secondrankid(2);
        }
        ASSERT_EQ(server.resultReplies.size(), 1u);
        server.resultReplies[0](reply);
        EXPECT_EQ(player.Diamond(), diamonds + (listed ? 0 : 200));
        EXPECT_FALSE(contest.Has(key[0]));
    }
}

} // namespace
} // namespace orvel::player::test
