/*
 * Follows the mail store from a fetched mailbox through status, take, take-all and delete replies,
 * and ends with the link parser for mail text. Each store test first fills a MailStore through
 * ApplyMailsReply, because the later replies carry ids or a count and the rewards are looked up in
 * the mails already held. Current time is passed in as a fixed value, so expiry does not depend on
 * the clock.
 */
#include "schema/protocol/MailRules.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;
using schema::config::ItemCount;

constexpr int64_t kNow = 1'000'000;

// Status 0 is an unused mail. Without a rewards argument the mail has none, which is a valid mail
// that can still be taken.
pb::Mail MakeMail(int64_t id, int32_t status, int64_t expires, std::vector<ItemCount> rewards = {}) {
    pb::Mail mail;
    mail.set_mailid(id);
    mail.set_status(status);
    mail.set_expiredtime(expires);
    for (const ItemCount& r : rewards) {
        auto* reward = mail.add_rewards();
        reward->set_id(r.itemId);
        reward->set_num(r.count);
    }
    return mail;
}

pb::GetUserMailReply Mailbox(std::vector<pb::Mail> mails) {
    pb::GetUserMailReply reply;
    reply.mutable_commonreply();
    for (auto& mail : mails) {
        *reply.add_mails() = std::move(mail);
    }
    return reply;
}

TEST(MailRules, OnlyUnexpiredMailsAreListedAndCounted) {
    MailStore store;
    ASSERT_TRUE(store.ApplyMailsReply(Mailbox({MakeMail(1, 0, 0), MakeMail(2, 0, kNow - 5), MakeMail(3, 0, kNow),
                                               MakeMail(4, 0, kNow + 1), MakeMail(5, 2, kNow + 60)}),
                                      kNow));
    // A mail is kept only while its expiry is later than now: 0 does not mean unlimited, and a
    // mail that expires exactly at kNow is already gone. That leaves 4 and 5, and 5 with status 2
    // counts as used.
    ASSERT_EQ(store.Mails().size(), 2u);
    EXPECT_EQ(store.Mails()[0].mailid(), 4);
    EXPECT_EQ(store.UnusedCount(), 1);
    EXPECT_EQ(store.UnusedIds(), (std::vector<int64_t>{4}));
    EXPECT_EQ(store.UsedIds(), (std::vector<int64_t>{5}));

    ASSERT_TRUE(store.ApplyMailsReply(Mailbox({}), kNow));
    EXPECT_TRUE(store.Mails().empty());
    EXPECT_EQ(store.UnusedCount(), 0);
}

TEST(MailRules, TheStatusDecidesWhetherTheMailboxIsFetched) {
    struct Case {
        const char* name;
        int32_t clientCount;
        std::optional<int32_t> code; // nothing: no CommonReply
        int32_t serverCount;
        bool first;
        bool fetch;
        int32_t countAfter;
    };
    // A first exchange fetches even when it fails. Later ones fetch only if the server's count
    // differs and is not 0, since with no unused mail there is nothing new to get. A successful
    // status also sets the count at once: three after new mail, while the store still lists two
    // mails. Failed or missing statuses leave it at 2.
    const Case cases[] = {
        {"first exchange, same count", 2, 0, 2, true, true, 2},
        {"same count", 2, 0, 2, false, false, 2},
        {"new mail", 2, 0, 3, false, true, 3},
        {"server says none", 2, 0, 0, false, false, 0},
        {"failed first exchange", 2, 5, 9, true, true, 2},
        {"failed later exchange", 2, 5, 9, false, false, 2},
        {"no status", 2, std::nullopt, 9, false, false, 2},
    };
    for (const Case& c : cases) {
        MailStore store;
        std::vector<pb::Mail> mails;
        for (int i = 0; i < c.clientCount; ++i) {
            mails.push_back(MakeMail(i + 1, 0, kNow + 100));
        }
        ASSERT_TRUE(store.ApplyMailsReply(Mailbox(mails), kNow));
        pb::GetUserMailStatusReply reply;
        // Setting code 0 makes the status present, which is not the same as leaving it out; the
        // last case depends on that difference.
        if (c.code) {
            reply.mutable_commonreply()->set_code(*c.code);
        }
        reply.set_mailunusenum(c.serverCount);
        EXPECT_EQ(store.ApplyStatusReply(reply, c.first), c.fetch) << c.name;
        EXPECT_EQ(store.UnusedCount(), c.countAfter) << c.name;
    }
}

TEST(MailRules, TakingOneMailGrantsItsRewardsOnce) {
    MailStore store;
    ASSERT_TRUE(
        store.ApplyMailsReply(Mailbox({MakeMail(1, 0, kNow + 9, {{11, 5}, {12, 2}}), MakeMail(2, 0, kNow + 9)}), kNow));
    pb::TakeMailRewardsReply failed;
    failed.mutable_commonreply()->set_code(3);
    EXPECT_FALSE(store.ApplyTakeReply(failed, 1).has_value());
    EXPECT_FALSE(store.ApplyTakeReply(pb::TakeMailRewardsReply(), 1).has_value()) << "no status is a failure";
    EXPECT_EQ(store.UnusedCount(), 2);

    pb::TakeMailRewardsReply ok;
    ok.mutable_commonreply();
    // The reply holds just a status, so these rewards come from the stored mail 1. An empty list,
    // as for mail 2 below, is a success; a failure or an unknown id gives no value at all.
    EXPECT_EQ(store.ApplyTakeReply(ok, 1), (std::vector<ItemCount>{{11, 5}, {12, 2}}));
    EXPECT_TRUE(store.IsUsed(*store.Find(1)));
    EXPECT_EQ(store.UnusedCount(), 1);
    EXPECT_EQ(store.ApplyTakeReply(ok, 2), (std::vector<ItemCount>{})) << "a mail without rewards is taken";
    EXPECT_EQ(store.UnusedCount(), 0);
    platform::log::Capture capture;
    EXPECT_FALSE(store.ApplyTakeReply(ok, 77).has_value());
}

TEST(MailRules, TakeAllSumsPerItemInFirstSeenOrderOverTheSentIdsTheReplyConfirms) {
    MailStore store;
    ASSERT_TRUE(
        store.ApplyMailsReply(Mailbox({MakeMail(1, 0, kNow + 9, {{12, 1}, {11, 5}}),
                                       MakeMail(2, 0, kNow + 9, {{11, 7}}), MakeMail(3, 0, kNow + 9, {{56, 2}})}),
                              kNow));
    const std::vector<int64_t> sent = {1, 2};
    pb::TakeAllMailRewardsReply reply;
    reply.mutable_commonreply();
    reply.add_mails(2);
    reply.add_mails(1);
    reply.add_mails(3); // listed but not sent: not granted
    // Item 11 sums to 5 + 7 = 12 over both mails. Item 12 comes first because mail 1 lists it
    // first, although the reply names mail 2 before mail 1, so the reply's order does not decide
    // the order of the rewards.
    EXPECT_EQ(store.ApplyTakeAllReply(reply, sent), (std::vector<ItemCount>{{12, 1}, {11, 12}}));
    EXPECT_EQ(store.UnusedCount(), 1);
    EXPECT_EQ(store.UnusedIds(), (std::vector<int64_t>{3}));

    // A sent mail the reply leaves out stays unused and is not granted.
    MailStore partly;
    ASSERT_TRUE(partly.ApplyMailsReply(
        Mailbox({MakeMail(1, 0, kNow + 9, {{12, 1}}), MakeMail(2, 0, kNow + 9, {{11, 7}})}), kNow));
    pb::TakeAllMailRewardsReply onlyTwo;
    onlyTwo.mutable_commonreply();
    onlyTwo.add_mails(2);
    EXPECT_EQ(partly.ApplyTakeAllReply(onlyTwo, sent), (std::vector<ItemCount>{{11, 7}}));
    // Mail 1 was sent but not confirmed, so it must stay available for another try.
    EXPECT_EQ(partly.UnusedIds(), (std::vector<int64_t>{1}));
    const auto request = BuildTakeAllMailsRequest({"u", "t"}, sent);
    EXPECT_EQ(request.mails_size(), 2);
}

TEST(MailRules, DeletingRemovesExactlyTheIdsTheServerDeleted) {
    MailStore store;
    ASSERT_TRUE(store.ApplyMailsReply(
        Mailbox({MakeMail(1, 1, kNow + 9), MakeMail(2, 1, kNow + 9), MakeMail(3, 0, kNow + 9)}), kNow));
    pb::DeleteMailUsedReply reply;
    reply.mutable_commonreply();
    reply.add_mails(2);
    ASSERT_TRUE(store.ApplyDeleteReply(reply));
    // Mail 1 has the same status as mail 2 but stays, because the reply's ids decide and not the
    // local status. The remaining mails keep their order.
    ASSERT_EQ(store.Mails().size(), 2u);
    EXPECT_EQ(store.Mails()[0].mailid(), 1);
    EXPECT_EQ(store.Mails()[1].mailid(), 3);
}

TEST(MailRules, LinkTags) {
    struct Case {
        const char* content;
        std::optional<std::string> target;
    };
    const Case cases[] = {
        {"Visit <link=\"https://example.com/a\">here</link>", "https://example.com/a"},
        {"<link=\"\">x <link=\"second\">", "second"},
        {"no link", std::nullopt},
        {"<link=\"unterminated", std::nullopt},
        {"<link=noquote>", std::nullopt},
        {"<link=\"a\"><link=\"b\">", "a"},
    };
    // The first link with a target wins. An empty target is skipped in favour of the next tag,
    // while a missing opening or closing quote gives no link instead of a partial one.
    for (const Case& c : cases) {
        EXPECT_EQ(MailLinkTarget(c.content), c.target) << c.content;
    }
}

} // namespace
} // namespace orvel::test
