// The mailbox against a scripted mail server and the player state of the player fixture: the status poll
// and when it fetches, expiry at fetch time, single takes, take-all sums and what the reply confirms,
// deletes, one request per press, and the texts the panels build from a mail.

#include "social/mail/MailData.h"
#include "social/mail/ScriptedMailServer.h"
#include "social/mail/UIMail.h"
#include "social/mail/UIMailCountdown.h"

#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace orvel::social::mail {
namespace {

using namespace test;
using player::test::PlayerFixture;
namespace items = player::test::items;

// The one clock reading shared by the fixture and the mailbox's `nowUnix`, so an expiry written as
// `kNow + 1` or `kNow - 5` falls on an exact side of the limit on each run.
constexpr int64_t kNow = 1'800'000'000;

// The player state's mailbox over `server`.
player::FeatureFactories MailOver(ScriptedMailServer& server) {
    player::FeatureFactories factories;
    // The factory and the context keep a reference to `server`, not a copy, so a script that a
    // test changes after loading is what the next request meets.
    factories.Set(player::FeatureSlot::PlayerMail, [&server](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<MailData>(
            MailDataContext{.player = player, .server = [&server] { return &server; }, .nowUnix = [] { return kNow; }}));
    });
    return factories;
}

class MailDataTest : public ::testing::Test {
protected:
    MailDataTest() {
        // The clock is set before the load, so whatever the load reads of the time already agrees
        // with `kNow`.
        fixture.SetUnix(kNow);
        player::PlayerData& player = fixture.MakeLoaded(MailOver(server));
        mail = MailData::Of(player);
        counts = {};
        // Keeping each event, not just the last value, lets a test check how many events an action
        // raised as well as what they reported.
        mail->OnUnuseMailCountChange.Add([this](int32_t count) { counts.push_back(count); });
    }

    // A forced poll that fetches `mails`.
    void Hold(std::vector<pb::Mail> mails, int32_t reported) {
        // The scripts set here stay in place after the call. A later poll in the same test gets
        // the same list again unless the test changes it, which is why several tests edit
        // `server.fetch.reply` in place to show mails as spent.
        server.status.reply = Accepted<pb::GetUserMailStatusReply>();
        // The reported number is independent of `mails`, so a caller passes the count of untaken
        // mails itself; four mails of which one has status 1 go with a reported 3.
        server.status.reply->set_mailunusenum(reported);
        server.fetch.reply = Accepted<pb::GetUserMailReply>();
        for (pb::Mail& held : mails) {
            *server.fetch.reply->add_mails() = std::move(held);
        }
        // Forcing matters when the mailbox already has the reported count: holding two mails after
        // two mails would otherwise poll, see no change and keep the old list.
        mail->RequestMails(true, {}, {});
        // Drops the setup's own "status" and "fetch" and the count event that ends the fetch, so
        // later expectations see just what the test itself caused.
        server.sent.clear();
        counts.clear();
    }
    // Ids come in the mailbox's own order, so comparing the result checks order and membership at
    // once.
    std::vector<int64_t> HeldIds() const {
        std::vector<int64_t> ids;
        for (const pb::Mail& held : mail->AllMailsCache()) {
            ids.push_back(held.mailid());
        }
        return ids;
    }
    // Tests take this before an action and compare differences, so they don't depend on the
    // balance the fixture starts with.
    int32_t Diamonds() { return fixture.player->Diamond(); }

    PlayerFixture fixture;
    ScriptedMailServer server;
    MailData* mail = nullptr;
    std::vector<int32_t> counts;
};

TEST_F(MailDataTest, ThePollFetchesWhenTheCountChangesToAboveZeroOrWhenForced) {
    struct Case {
        const char* name;
        int32_t stored;
        std::optional<int32_t> reported; // none: the poll fails
        // The reply arrives and carries a count, but is not an acceptance; its number must be
        // ignored.
        bool refused;
        bool force;
        std::optional<int32_t> delta; // the status callback's argument; none: not called
        bool fetches;
    };
    // The delta is the reported count minus the stored one: 5 - 2 gives 3, and 0 - 3 gives -3.
    // Reaching zero still reports its delta but needs no fetch, as there is nothing left to list,
    // unless the poll is forced.
    const Case cases[] = {
        {"same count", 2, 2, false, false, std::nullopt, false},
        {"same count, forced", 2, 2, false, true, std::nullopt, true},
        {"more mails", 2, 5, false, false, 3, true},
        {"down to zero", 3, 0, false, false, -3, false},
        {"down to zero, forced", 3, 0, false, true, -3, true},
        {"refused", 2, 9, true, false, std::nullopt, false},
        {"refused, forced", 2, 9, true, true, std::nullopt, true},
        {"failed", 2, std::nullopt, false, false, std::nullopt, false},
        {"failed, forced", 2, std::nullopt, false, true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<pb::Mail> held;
        for (int i = 0; i < c.stored; ++i) {
            held.push_back(MakeMail(100 + i, 0, kNow + 600));
        }
        // Each case starts by replacing what the previous one left, so the rows don't depend on
        // their order.
        Hold(held, c.stored);
        // Clears the accepted reply that `Hold` left behind; the failing rows would otherwise
        // carry both a reply and a failure.
        server.status = {};
        if (c.reported) {
            server.status.reply = c.refused ? Refused<pb::GetUserMailStatusReply>() : Accepted<pb::GetUserMailStatusReply>();
            // The count is set on a refused reply too. With 9 against 2 stored, a mailbox that
            // read it would report a delta of 7 and fetch, and the refused row would fail.
            server.status.reply->set_mailunusenum(*c.reported);
        } else {
            server.status.fail = true;
        }
        // Collected in a list so that a callback run twice fails the check as surely as one not
        // run; an empty list stands for no call.
        std::vector<int32_t> deltas;
        int fetched = 0;
        mail->RequestMails(c.force, [&](int32_t delta) { deltas.push_back(delta); }, [&] { ++fetched; });
        EXPECT_EQ(deltas, c.delta ? std::vector<int32_t>{*c.delta} : std::vector<int32_t>{});
        const std::vector<std::string> expected =
            c.fetches ? std::vector<std::string>{"status", "fetch"} : std::vector<std::string>{"status"};
        EXPECT_EQ(server.sent, expected);
        EXPECT_EQ(fetched, 1) << "the fetch callback runs once, fetch or not";
        EXPECT_EQ(counts.size(), c.fetches ? 1u : 0u) << "a fetch ends with the count event";
    }
}

TEST_F(MailDataTest, AFetchKeepsTheUnexpiredMailsInServerOrderAndAFailedOneKeepsTheOldList) {
    // Offsets sit on both sides of the limit: `kNow + 1` is kept, while exactly `kNow` is dropped.
    // Of the kept mails 1, 3 and 5, mail 3 has status 1, so two are untaken.
    Hold({MakeMail(1, 0, kNow + 1), MakeMail(2, 1, kNow), MakeMail(3, 1, kNow + 60), MakeMail(4, 0, kNow - 5),
          MakeMail(5, 0, kNow + 3600)},
         3);
    EXPECT_EQ(HeldIds(), (std::vector<int64_t>{1, 3, 5})) << "ExpiredTime at or before now is dropped";
    EXPECT_EQ(mail->UnusedHeldCount(), 2);
    // The panel text counts held mails, taken ones included, so it shows 3 where the untaken count
    // is 2.
    EXPECT_EQ(mail->MailCountGetter(), "3/50");

    // Assigning a whole new script also removes the earlier reply, so nothing is left for the
    // mailbox to read as a list.
    server.fetch = {.fail = true};
    mail->RequestMails(true, {}, {});
    EXPECT_EQ(HeldIds(), (std::vector<int64_t>{1, 3, 5}));
    // `Hold` emptied `counts`, so the single 2 comes from the failed fetch: the event is raised
    // even when the list did not change.
    EXPECT_EQ(counts, (std::vector<int32_t>{2})) << "the event reports the unchanged held count";

    // A refused reply holds no mails here. Treating it as an empty list would wipe the mailbox, so
    // the old ids must survive this as well.
    server.fetch = {.reply = Refused<pb::GetUserMailReply>()};
    mail->RequestMails(true, {}, {});
    EXPECT_EQ(HeldIds(), (std::vector<int64_t>{1, 3, 5}));
}

TEST_F(MailDataTest, ASingleTakeGrantsTheHeldRewardsOnceTheServerAccepts) {
    Hold({MakeMail(1, 0, kNow + 60, {{items::kDiamond, 30}, {items::kBomb, 2}}), MakeMail(2, 0, kNow + 60)}, 2);
    const int32_t diamonds = Diamonds();

    server.take = {.reply = Refused<pb::TakeMailRewardsReply>()};
    // Shared by all the takes below, so its length also shows that each finished take answered
    // once.
    std::vector<bool> results;
    mail->TakeMailRewards(mail->AllMailsCache()[0], [&](bool taken) { results.push_back(taken); });
    EXPECT_EQ(Diamonds(), diamonds) << "a refusal grants nothing";

    server.take = {.fail = true};
    mail->TakeMailRewards(mail->AllMailsCache()[0], [&](bool taken) { results.push_back(taken); });
    // The first `false` is the refusal's and the second the failure's; a third entry would mean
    // the failure was passed on twice.
    EXPECT_EQ(results, (std::vector<bool>{false, false})) << "a failure reported twice calls back once";

    // The scripted acceptance names no rewards. The 30 diamonds and 2 bombs granted below come
    // from the mail as the mailbox holds it.
    server.take = {.reply = Accepted<pb::TakeMailRewardsReply>()};
    mail->TakeMailRewards(mail->AllMailsCache()[0], [&](bool taken) { results.push_back(taken); });
    EXPECT_EQ(results.back(), true);
    EXPECT_EQ(Diamonds(), diamonds + 30);
    EXPECT_EQ(fixture.player->GetProp(items::kBomb), 2);
    // The count falls from 2 to 1 locally with the grant, and the event carries the new value.
    EXPECT_EQ(mail->localMailCount(), 1);
    EXPECT_EQ(counts.back(), 1);
    EXPECT_TRUE(mail->IsUsed(mail->AllMailsCache()[0]));

    // The server accepts a second take of the same mail: nothing more is granted.
    mail->TakeMailRewards(mail->AllMailsCache()[0], [&](bool taken) { results.push_back(taken); });
    // The mail's used state, not the server's answer, decides whether rewards are due, so an
    // acceptance alone can't pay twice.
    EXPECT_EQ(Diamonds(), diamonds + 30);
    EXPECT_EQ(mail->localMailCount(), 1);

    // A mail that a later fetch dropped: accepted, nothing granted, the count stays.
    const pb::Mail gone = MakeMail(77, 0, kNow + 60, {{items::kDiamond, 5}});
    // The mail passed in carries 5 diamonds of its own, yet they are not granted: rewards are due
    // for a held mail, not for whatever object the caller still has. The caller is told `true` all
    // the same, because the server accepted.
    mail->TakeMailRewards(gone, [&](bool taken) { results.push_back(taken); });
    EXPECT_EQ(results.back(), true);
    EXPECT_EQ(Diamonds(), diamonds + 30);
    EXPECT_EQ(mail->localMailCount(), 1);
}

TEST_F(MailDataTest, TakeAllSumsPerItemAndGrantsOnlyTheMailsTheReplyConfirms) {
    // Mail 2 is already taken and worth 99, so including it by mistake would show at once as 109
    // diamonds where 10 are expected.
    Hold({MakeMail(1, 0, kNow + 60, {{items::kDiamond, 5}}), MakeMail(2, 1, kNow + 60, {{items::kDiamond, 99}}),
          MakeMail(3, 0, kNow + 60, {{items::kDiamond, 5}}), MakeMail(4, 0, kNow + 60, {{items::kBomb, 1}})},
         3);
    const int32_t diamonds = Diamonds();
    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>()};
    // The reply confirms by id. The mailbox looks up the rewards in its own mails, so the ids
    // listed here decide what is granted.
    for (int64_t id : {1, 3, 4}) {
        server.takeAll.reply->add_mails(id);
    }
    std::vector<MailReward> rewards;
    std::vector<int64_t> taken;
    mail->TakeAllMailRewards([&](std::vector<MailReward> r, std::vector<int64_t> ids) {
        rewards = std::move(r);
        taken = std::move(ids);
    });
    EXPECT_EQ(server.sent, (std::vector<std::string>{"take all 1 3 4"})) << "the untaken ids, in list order";
    // Two mails of 5 diamonds become one entry of 10, followed by the bomb, so the panel gets one
    // line per item.
    EXPECT_EQ(rewards, (std::vector<MailReward>{{items::kDiamond, 10}, {items::kBomb, 1}}));
    EXPECT_EQ(taken, (std::vector<int64_t>{1, 3, 4}));
    EXPECT_EQ(Diamonds(), diamonds + 10);
    EXPECT_EQ(fixture.player->GetProp(items::kBomb), 1);
    EXPECT_EQ(mail->localMailCount(), 0);
    // Three mails taken raise one count event with the final value, not one event per mail.
    EXPECT_EQ(counts, (std::vector<int32_t>{0}));

    // Every held mail taken: an empty id list; an accepted reply grants nothing.
    server.sent.clear();
    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>()};
    mail->TakeAllMailRewards([&](std::vector<MailReward> r, std::vector<int64_t> ids) {
        rewards = std::move(r);
        taken = std::move(ids);
    });
    // With nothing left to take the request still goes out, carrying no ids, and the callback
    // still runs with empty lists.
    EXPECT_EQ(server.sent, (std::vector<std::string>{"take all"}));
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Diamonds(), diamonds + 10);
}

TEST_F(MailDataTest, TakeAllLeavesAMailTheReplyOmitsUntakenAndARefusalGrantsNothing) {
    Hold({MakeMail(1, 0, kNow + 60, {{items::kDiamond, 5}}), MakeMail(2, 0, kNow + 60, {{items::kDiamond, 7}})}, 2);
    const int32_t diamonds = Diamonds();
    // Filled with dummy values so that finding both lists empty proves the callback ran; lists
    // that began empty would pass even if it never did.
    std::vector<MailReward> rewards{{1, 1}};
    std::vector<int64_t> taken{1};
    const auto keep = [&](std::vector<MailReward> r, std::vector<int64_t> ids) {
        rewards = std::move(r);
        taken = std::move(ids);
    };

    server.takeAll = {.reply = Refused<pb::TakeAllMailRewardsReply>()};
    mail->TakeAllMailRewards(keep);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(taken.empty());
    server.takeAll = {.fail = true};
    mail->TakeAllMailRewards(keep);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Diamonds(), diamonds);

    // The list the take asks for after an omitted mail shows what the server holds: mail 2 taken.
    server.fetch.reply->mutable_mails(1)->set_status(1);
    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>()};
    // Mail 1 is left out on purpose. An id that was sent but not confirmed stays untaken, so 7
    // diamonds are granted and not 12.
    server.takeAll.reply->add_mails(2);
    mail->TakeAllMailRewards(keep);
    EXPECT_EQ(rewards, (std::vector<MailReward>{{items::kDiamond, 7}}));
    EXPECT_EQ(taken, (std::vector<int64_t>{2}));
    EXPECT_EQ(Diamonds(), diamonds + 7);
    EXPECT_FALSE(mail->IsUsed(mail->AllMailsCache()[0])) << "mail 1 was not confirmed";
    EXPECT_EQ(mail->UnusedHeldCount(), 1);
}

TEST_F(MailDataTest, ASecondTakeWhileTheFirstWaitsSendsNoRequest) {
    Hold({MakeMail(1, 0, kNow + 60, {{items::kDiamond, 5}})}, 1);
    const int32_t diamonds = Diamonds();
    // `hold` keeps the answer back until `Release`, which leaves room for a second press while the
    // first request is still waiting.
    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>(), .hold = true};
    server.takeAll.reply->add_mails(1);
    int answers = 0;
    mail->TakeAllMailRewards([&](auto, auto) { ++answers; });
    mail->TakeAllMailRewards([&](auto, auto) { ++answers; });
    EXPECT_EQ(server.sent, (std::vector<std::string>{"take all 1"}));
    EXPECT_TRUE(mail->IsTakingAll());
    server.Release();
    // The second press is dropped whole: it sends nothing and its callback never runs, so a caller
    // can't count on an answer for each press.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Diamonds(), diamonds + 5);
    EXPECT_FALSE(mail->IsTakingAll());

    // The same check for a single take, on a fresh mail because the first one is now spent.
    Hold({MakeMail(2, 0, kNow + 60, {{items::kDiamond, 5}})}, 1);
    server.take = {.reply = Accepted<pb::TakeMailRewardsReply>(), .hold = true};
    mail->TakeMailRewards(mail->AllMailsCache()[0], [&](bool) { ++answers; });
    mail->TakeMailRewards(mail->AllMailsCache()[0], [&](bool) { ++answers; });
    EXPECT_EQ(server.sent, (std::vector<std::string>{"take 2"}));
    server.Release();
    // `answers` carries on from 1, so 2 means one answer for the two presses of the single take.
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(Diamonds(), diamonds + 10);
}

TEST_F(MailDataTest, DeletingRemovesTheListedMailsAndAFailureAnswersOnce) {
    Hold({MakeMail(1, 1, kNow + 60), MakeMail(2, 1, kNow + 60), MakeMail(3, 0, kNow + 60)}, 1);
    std::vector<std::string> answers;
    // A null reply is how a failed exchange reaches the caller, so it is tested before the reply
    // is read.
    const auto record = [&](const pb::DeleteMailUsedReply* reply) {
        answers.push_back(reply == nullptr ? "failed" : "deleted " + std::to_string(reply->mails_size()));
    };
    server.remove = {.reply = Refused<pb::DeleteMailUsedReply>()};
    mail->DeleteAllUsedMails(record);
    EXPECT_TRUE(answers.empty()) << "a refusal calls nothing back";
    server.remove = {.fail = true};
    mail->DeleteAllUsedMails(record);
    EXPECT_EQ(answers, (std::vector<std::string>{"failed"}));

    server.remove = {.reply = Accepted<pb::DeleteMailUsedReply>()};
    // Two ids are sent but the reply confirms one. Mail 1 staying in the list shows that removal
    // follows the reply and not the request.
    server.remove.reply->add_mails(2);
    mail->DeleteAllUsedMails(record);
    EXPECT_EQ(server.sent.back(), "delete 1 2");
    EXPECT_EQ(answers.back(), "deleted 1");
    EXPECT_EQ(HeldIds(), (std::vector<int64_t>{1, 3}));
}

// A take's rewards reach the save before its request (the journal's copy) and come with the reply in one
// claim, whether or not the panel that asked is still there to show them.
TEST_F(MailDataTest, ATakeIsJournalledBeforeItsRequestAndItsReplyIsOneSave) {
    Hold({MakeMail(1, 0, kNow + 60, {{items::kDiamond, 5}, {items::kBomb, 1}}),
          MakeMail(2, 0, kNow + 60, {{items::kDiamond, 7}})},
         2);
    const int32_t diamonds = Diamonds();
    // Keeps a copy of each save, so the states between two saves can be examined after the take
    // has finished.
    fixture.store.keepCopies = true;
    // Holding the reply separates the journal's save from the grant's; without it both would be
    // done before the first check.
    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>(), .hold = true};
    server.takeAll.reply->add_mails(1);
    server.takeAll.reply->add_mails(2);
    mail->TakeAllMailRewards({}); // the panel that asked is gone
    // An assertion that ends the test here, because the next lines index into the copies and the
    // journal.
    ASSERT_EQ(fixture.store.saves, 1) << "the journal, before the request";
    ASSERT_EQ(fixture.store.copies[0].pending_takes_size(), 2);
    // Entry 1 is mail 2's. The journal stores the rewards themselves, so a later start can grant
    // them even if the list no longer has the mail.
    EXPECT_EQ(fixture.store.copies[0].pending_takes(1).rewards(0).num(), 7);
    // The journalled copy has the old balance: the rewards are noted as pending, not yet granted.
    EXPECT_EQ(fixture.store.copies[0].diamond(), diamonds);
    server.Release();
    ASSERT_EQ(fixture.store.saves, 2) << "the reply's grant and the cleared journal: one save";
    EXPECT_EQ(fixture.store.copies[1].pending_takes_size(), 0);
    // 5 and 7 diamonds arrive in the same save that empties the journal. Were they two saves, a
    // stop between them could lose the rewards or grant them twice.
    EXPECT_EQ(fixture.store.copies[1].diamond(), diamonds + 12);
    EXPECT_EQ(fixture.store.copies[1].props().at(items::kBomb), 1);

    Hold({MakeMail(3, 0, kNow + 60, {{items::kDiamond, 4}})}, 1);
    server.take = {.reply = Accepted<pb::TakeMailRewardsReply>()};
    mail->TakeMailRewards(mail->AllMailsCache()[0], {});
    // Up from 2 to 4, both from the single take: one save for its journal and one for its grant.
    // Fetching the list saved nothing, as no take was pending.
    ASSERT_EQ(fixture.store.saves, 4);
    EXPECT_EQ(fixture.store.copies[2].pending_takes_size(), 1);
    EXPECT_EQ(fixture.store.copies[3].pending_takes_size(), 0);
    // The running total is 12 from the take-all plus 4 from this mail.
    EXPECT_EQ(fixture.store.copies[3].diamond(), diamonds + 16);
}

// The game stopped dead after each save of a take in turn, with the server having spent the take or not:
// the next start's list grants a spent take once from the journal; an open one (its request may still be on
// its way) is sent again with its ids and granted once by that reply.
TEST_F(MailDataTest, AStopAfterEachSaveOfATakeIsSettledOnceByTheNextList) {
    struct Case {
        const char* name;
        bool all;
        // Counted from 1: after save 1 the disk has the journal and the old balance, after save 2
        // the grant and an empty journal.
        int stopAfterSave;
        bool serverSpent;
        // What the first list after the restart adds. Both mails give 5 + 7 = 12 and mail 1 alone
        // gives 5; it is 0 where the loaded save already includes the grant.
        int32_t grantedAtList;
    };
    const Case cases[] = {
        {"take-all, journalled, spent", true, 1, true, 12},
        {"take-all, journalled, not spent", true, 1, false, 12},
        {"take-all, granted", true, 2, true, 0},
        {"one take, journalled, spent", false, 1, true, 5},
        {"one take, journalled, not spent", false, 1, false, 5},
        {"one take, granted", false, 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row builds its own pair of players, one for before the stop and one for after,
        // because the class fixture has a single player and one lifetime.
        PlayerFixture before;
        before.SetUnix(kNow);
        before.store.keepCopies = true;
        ScriptedMailServer first;
        MailData* box = MailData::Of(before.MakeLoaded(MailOver(first)));
        const int32_t diamonds = before.player->Diamond();
        // The count is left unset: the poll below is forced, so the list is fetched whatever the
        // status says.
        first.status.reply = Accepted<pb::GetUserMailStatusReply>();
        first.fetch.reply = Accepted<pb::GetUserMailReply>();
        *first.fetch.reply->add_mails() = MakeMail(1, 0, kNow + 60, {{items::kDiamond, 5}});
        *first.fetch.reply->add_mails() = MakeMail(2, 0, kNow + 60, {{items::kDiamond, 7}});
        box->RequestMails(true, {}, {});
        if (c.all) {
            first.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>()};
            first.takeAll.reply->add_mails(1);
            first.takeAll.reply->add_mails(2);
            box->TakeAllMailRewards({});
        } else {
            first.take = {.reply = Accepted<pb::TakeMailRewardsReply>()};
            box->TakeMailRewards(box->AllMailsCache()[0], {});
        }
        // The take runs to its end here. The stop is played afterwards by choosing which of its
        // two saves the next start loads, so both must exist.
        ASSERT_EQ(before.store.saves, 2);

        // The restart from what the stop left on disk; the server's list as it now stands.
        PlayerFixture after;
        after.SetUnix(kNow);
        // `stopAfterSave` counts from 1 and the copies from 0, hence the subtraction.
        after.store.stored = before.store.copies[c.stopAfterSave - 1];
        ScriptedMailServer second;
        second.status.reply = Accepted<pb::GetUserMailStatusReply>();
        second.fetch.reply = first.fetch.reply;
        // A single take spends mail 1 alone, so mail 2 is shown as spent just for a take-all.
        const bool spent[] = {c.serverSpent, c.serverSpent && c.all};
        for (int i = 0; i < 2; ++i) {
            second.fetch.reply->mutable_mails(i)->set_status(spent[i] ? 1 : 0);
        }
        if (!c.serverSpent) {
            // The take sent again, answered.
            second.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>()};
            // Even a single take is sent again as a take-all request with its one id, so that is
            // the script the resend needs.
            second.takeAll.reply->add_mails(1);
            if (c.all) {
                second.takeAll.reply->add_mails(2);
            }
        }
        MailData* restarted = MailData::Of(after.MakeLoaded(MailOver(second)));
        // Read after loading and before the first list, so the difference below is what the list
        // and any resend granted, apart from what was already in the save.
        const int32_t atStart = after.player->Diamond();
        restarted->RequestMails(true, {}, {});
        EXPECT_EQ(after.player->Diamond(), atStart + c.grantedAtList);
        EXPECT_EQ(after.player->Data()->pending_takes_size(), 0);
        restarted->RequestMails(true, {}, {});
        EXPECT_EQ(after.player->Diamond(), atStart + c.grantedAtList) << "a second list grants nothing more";
        const int32_t whole = c.all ? 12 : 5;
        // Measured from the balance before the stop, so it joins both lifetimes. For a take-all
        // stopped after save 2, the load brings 12 and the list 0; stopped after save 1, the load
        // brings 0 and the list 12.
        EXPECT_EQ(after.player->Diamond(), diamonds + whole) << "the take's rewards, exactly once";
    }
}

// Replies that come late, twice, or as the answer of a request the server saw twice: each mail once.
TEST_F(MailDataTest, LateDoubledAndRepeatedRepliesGrantEachMailOnce) {
    Hold({MakeMail(1, 0, kNow + 60, {{items::kDiamond, 5}}), MakeMail(2, 0, kNow + 60, {{items::kDiamond, 7}})}, 2);
    const int32_t diamonds = Diamonds();

    // The take-all request reached the server twice; its reply is the second one's: nothing taken. The list
    // the take then asks for shows both taken.
    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>()};
    // The fetch script is edited in place, so the list requested during the take shows these mails
    // as spent and their journalled rewards become due.
    server.fetch.reply->mutable_mails(0)->set_status(1);
    server.fetch.reply->mutable_mails(1)->set_status(1);
    server.sent.clear();
    mail->TakeAllMailRewards({});
    // An accepted reply without ids confirms nothing, which makes the mailbox ask for the list
    // itself; no caller has to poll.
    EXPECT_EQ(server.sent, (std::vector<std::string>{"take all 1 2", "status", "fetch"}));
    EXPECT_EQ(Diamonds(), diamonds + 12);
    EXPECT_EQ(fixture.player->Data()->pending_takes_size(), 0);

    // A single take whose reply comes too late (the exchange failed): the list settles it.
    Hold({MakeMail(3, 0, kNow + 60, {{items::kDiamond, 4}})}, 1);
    // Set before the take, because the failure below leads straight to a new list within the same
    // call.
    server.fetch.reply->mutable_mails(0)->set_status(1);
    server.take = {.fail = true};
    mail->TakeMailRewards(mail->AllMailsCache()[0], {});
    EXPECT_EQ(Diamonds(), diamonds + 16);

    // An accepted reply handed over twice.
    Hold({MakeMail(4, 0, kNow + 60, {{items::kDiamond, 3}}), MakeMail(5, 0, kNow + 60, {{items::kDiamond, 2}})}, 2);
    server.take = {.reply = Accepted<pb::TakeMailRewardsReply>(), .twice = true};
    mail->TakeMailRewards(mail->AllMailsCache()[0], {});
    // The total was 16, and mail 4 adds its 3 once although the reply is delivered twice.
    EXPECT_EQ(Diamonds(), diamonds + 19);
    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>(), .twice = true};
    // Mail 4 is spent by now, so mail 5 is the one left to take and brings the total from 19 to
    // 21.
    server.takeAll.reply->add_mails(5);
    mail->TakeAllMailRewards({});
    EXPECT_EQ(Diamonds(), diamonds + 21);
}

// The take-all request held past the client's time-out, then the list (the mails still open), then the late
// request taking them on the server: the mails are neither granted nor dropped by that list but sent again with
// the same ids, and granted once, by the reply of the take sent again or by a later list.
TEST_F(MailDataTest, ATakeHeldPastItsTimeOutIsSentAgainAndGrantedOnce) {
    // How the server answers the second take-all request, the one the mailbox sends by itself
    // after the list.
    enum class Again { TakesThem, FindsThemTaken, TimesOut, Refused };
    struct Case {
        const char* name;
        Again again;
        bool lateRequestFirst; // the late request reaches the server before the take sent again
        // The spent mails are missing from the final list instead of shown with status 1; both
        // must settle the journal with a grant.
        bool goneAtLastList;
    };
    const Case cases[] = {
        {"sent again, that take spends them", Again::TakesThem, false, false},
        {"the late request spends them, the take sent again finds them taken", Again::FindsThemTaken, true, false},
        {"sent again, timed out again", Again::TimesOut, true, false},
        {"sent again and refused, then shown spent", Again::Refused, false, false},
        {"sent again and refused, then gone", Again::Refused, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mail 3 is already taken and never journalled. Its 99 diamonds would stand out if
        // settling the journal reached beyond the mails that were sent.
        Hold({MakeMail(1, 0, kNow + 60, {{items::kDiamond, 5}}), MakeMail(2, 0, kNow + 60, {{items::kDiamond, 7}}),
              MakeMail(3, 1, kNow + 60, {{items::kDiamond, 99}})},
             2);
        // Read anew in each row, since the player and the balance carry over from one row to the
        // next.
        const int32_t diamonds = Diamonds();
        const auto spendOnServer = [&] {
            for (pb::Mail& listed : *server.fetch.reply->mutable_mails()) {
                listed.set_status(1);
            }
        };

        // `fail` with `hold` gives a time-out: nothing comes back until `Release`, and then an
        // error and not a reply.
        server.takeAll = {.fail = true, .hold = true};
        std::vector<MailReward> rewards{{1, 1}};
        mail->TakeAllMailRewards([&](std::vector<MailReward> r, std::vector<int64_t>) { rewards = std::move(r); });
        // The first request is already waiting with its failure, so the script set here answers
        // the next take-all. It has to be in place before `Release`, because that call sets off
        // the resend.
        switch (c.again) {
        case Again::TakesThem:
            server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>(), .hold = true};
            server.takeAll.reply->add_mails(1);
            server.takeAll.reply->add_mails(2);
            break;
        case Again::FindsThemTaken:
            // Accepted but without ids: by the time this request arrives, the late one has spent
            // the mails, so there is nothing left for it to take.
            server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>(), .hold = true};
            break;
        case Again::TimesOut:
            server.takeAll = {.fail = true, .hold = true};
            break;
        case Again::Refused:
            server.takeAll = {.reply = Refused<pb::TakeAllMailRewardsReply>(), .hold = true};
            break;
        }
        server.Release(); // the client's time-out; the list it asks for shows both mails open
        EXPECT_TRUE(rewards.empty());
        // One release runs the whole chain: the failure asks for status and list, the list shows
        // both mails open, and the same ids go out again.
        EXPECT_EQ(server.sent, (std::vector<std::string>{"take all 1 2", "status", "fetch", "take all 1 2"}));
        EXPECT_EQ(Diamonds(), diamonds) << "nothing granted from an error";
        EXPECT_EQ(fixture.player->Data()->pending_takes_size(), 2) << "not dropped by a list that shows them open";
        // The journal must be in the stored save as well as in memory, or a stop at this point
        // would lose the pending rewards.
        EXPECT_EQ(fixture.store.stored->pending_takes_size(), 2) << "on disk";

        // The two placements of this step give the two orders of events: the list turns spent
        // either before or after the resent take is answered.
        if (c.lateRequestFirst) {
            spendOnServer();
        }
        server.Release(); // the answer of the take sent again
        if (!c.lateRequestFirst) {
            spendOnServer();
        }
        if (c.again == Again::Refused) {
            EXPECT_EQ(Diamonds(), diamonds);
            // A list that still shows them open keeps them and sends nothing.
            for (pb::Mail& listed : *server.fetch.reply->mutable_mails()) {
                listed.set_status(0);
            }
            server.sent.clear();
            mail->RequestMails(true, {}, {});
            // After a refusal no further take is sent for these mails, even though the list shows
            // them open. Their journal entries wait for a list that shows them spent or gone.
            EXPECT_EQ(server.sent, (std::vector<std::string>{"status", "fetch"}));
            EXPECT_EQ(fixture.player->Data()->pending_takes_size(), 2);
            EXPECT_EQ(Diamonds(), diamonds);
            spendOnServer();
        }
        if (c.goneAtLastList) {
            // Removes the first two entries, mails 1 and 2, and leaves mail 3. Rewards come from
            // the journal, so they can be granted although the mails are no longer listed.
            server.fetch.reply->mutable_mails()->DeleteSubrange(0, 2);
        }
        mail->RequestMails(true, {}, {});
        EXPECT_EQ(Diamonds(), diamonds + 12) << "granted once";
        EXPECT_EQ(fixture.player->Data()->pending_takes_size(), 0);
        // With the journal empty, another list has nothing to settle; a balance above 12 more
        // would mean an entry was used twice.
        mail->RequestMails(true, {}, {});
        EXPECT_EQ(Diamonds(), diamonds + 12);
        server.sent.clear();
    }
}

// A single take that timed out is sent again by the list that shows it open and granted once.
TEST_F(MailDataTest, ASingleTakeThatTimedOutIsSentAgainWithItsId) {
    // Nothing is held back in this test, so time-out, list, resend and grant all finish inside the
    // one `TakeMailRewards` call.
    Hold({MakeMail(4, 0, kNow + 60, {{items::kDiamond, 3}})}, 1);
    const int32_t diamonds = Diamonds();
    server.take = {.fail = true};
    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>()};
    server.takeAll.reply->add_mails(4);
    mail->TakeMailRewards(mail->AllMailsCache()[0], {});
    // The resend goes out as a take-all with the id of the single take, and the script for
    // `takeAll` confirms it.
    EXPECT_EQ(server.sent, (std::vector<std::string>{"take 4", "status", "fetch", "take all 4"}));
    EXPECT_EQ(Diamonds(), diamonds + 3);
    EXPECT_EQ(fixture.player->Data()->pending_takes_size(), 0);
}

// A list and a reply that repeat one mail's id a thousand times: the mail is held, sent, granted and
// settled by the next list once, and each repeat logs one line.
TEST_F(MailDataTest, AListOrAReplyThatRepeatsAnIdGrantsEachMailOnce) {
    std::vector<pb::Mail> repeated;
    for (int i = 0; i < 1000; ++i) {
        repeated.push_back(MakeMail(1, 0, kNow + 60, {{items::kDiamond, 50}}));
    }
    // A different mail between the repeats, and one more repeat after it, so that dropping
    // neighbouring duplicates alone is not enough.
    repeated.push_back(MakeMail(2, 0, kNow + 60, {{items::kDiamond, 30}}));
    repeated.push_back(MakeMail(1, 0, kNow + 60, {{items::kDiamond, 50}}));
    // Starts before the fetch so that the line the fetch logs about repeats is captured.
    platform::log::Capture log;
    Hold(repeated, 2);
    EXPECT_EQ(HeldIds(), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(mail->UnusedHeldCount(), 2);
    // The list has 1000 + 1 + 1 = 1002 entries with two distinct ids, which leaves 1000 repeats
    // reported in a single line.
    EXPECT_EQ(log.Count("repeats 1000 of its 1002 mail ids"), 1u);
    const int32_t diamonds = Diamonds();

    server.takeAll = {.reply = Accepted<pb::TakeAllMailRewardsReply>()};
    // Ids 1 and 2 alternate, 500 times each. Two of the 1000 are first sightings, so 998 count as
    // repeats.
    for (int i = 0; i < 1000; ++i) {
        server.takeAll.reply->add_mails(i % 2 == 0 ? 1 : 2);
    }
    std::vector<MailReward> rewards;
    std::vector<int64_t> taken;
    // Drops the line logged for the list, so the count below concerns the reply.
    log.Clear();
    mail->TakeAllMailRewards([&](std::vector<MailReward> r, std::vector<int64_t> ids) {
        rewards = std::move(r);
        taken = std::move(ids);
    });
    EXPECT_EQ(server.sent, (std::vector<std::string>{"take all 1 2"}));
    // 50 + 30, each mail once. Granting for each id in the reply would give 500 times that, 40000.
    EXPECT_EQ(rewards, (std::vector<MailReward>{{items::kDiamond, 80}}));
    EXPECT_EQ(taken, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(Diamonds(), diamonds + 80);
    EXPECT_EQ(log.Count("take-all reply's mails repeat 998 of 1000 ids"), 1u);
    EXPECT_EQ(fixture.player->Data()->pending_takes_size(), 0);

    // The next list, repeating the now taken mail: nothing more.
    for (pb::Mail& listed : *server.fetch.reply->mutable_mails()) {
        listed.set_status(1);
    }
    mail->RequestMails(true, {}, {});
    EXPECT_EQ(Diamonds(), diamonds + 80);
}

TEST(MailTexts, ContentKeepsOnlyItsLinkTags) {
    struct Case {
        const char* content;
        const char* shown;
    };
    // A link tag survives when its target is neither empty nor contains `<`; otherwise its opening
    // tag is escaped like other markup. The closing tag is kept even then, as the third and fourth
    // rows show.
    const Case cases[] = {
        {"Hi <b>you</b>", "Hi &lt;b&gt;you&lt;/b&gt;"},
        {"Go <link=\"https://orvel.example/a\">here</link> now", "Go <link=\"https://orvel.example/a\">here</link> now"},
        {"<link=\"\">empty</link>", "&lt;link=\"\"&gt;empty</link>"},
        {"<link=\"a<b\">x</link>", "&lt;link=\"a&lt;b\"&gt;x</link>"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MailContentText(c.content), c.shown) << c.content;
    }
    EXPECT_EQ(MailJumpUrl("see <link=\"https://orvel.example/a\">this</link>"), "https://orvel.example/a");
    EXPECT_EQ(MailJumpUrl("no link"), std::nullopt);
    EXPECT_EQ(MailJumpUrl("<link=\"javascript:alert(1)\">x</link>"), std::nullopt) << "a scheme not allowed";
    // The prefix is added to `kMaxLinkLength` letters, so the address is over the limit whatever
    // the constant's value.
    const std::string longLink = "<link=\"https://orvel.example/" + std::string(kMaxLinkLength, 'a') + "\">x</link>";
    EXPECT_EQ(MailJumpUrl(longLink), std::nullopt) << "an overlong link is not offered";
}

TEST(MailTexts, CountdownTextsByTimeLeft) {
    struct Case {
        int64_t left;
        const char* shown;
    };
    // The last hour counts minutes and seconds (the day and hour texts are checked with the strings loaded).
    const Case cases[] = {
        {40 * 60 + 10, "40 mins 10 secs"},
        {30, "0 mins 30 secs"},
        {0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIMailCountdown::FormatLeft(c.left), c.shown) << c.left;
    }
}

} // namespace
} // namespace orvel::social::mail
