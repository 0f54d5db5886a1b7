// The mailbox over the real request layer against the development server's mailboxes: the forced poll
// fetches the world's mails (the expired one stays out), take-all grants what the server confirmed and the
// server then reports nothing left, and the taken mails are deleted.

#include "net/NetFixture.h"

#include "DevServer.h"
#include "player/PlayerFixture.h"
#include "social/mail/MailComposition.h"
#include "social/mail/MailData.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvel::social::mail {
namespace {

class MailOnDevServer : public net::test::NetFixture {
protected:
    MailOnDevServer() : m_dev(m_server, tools::devserver::DevSeed{}) {
        pb::EntergameReply entered;
        entered.mutable_commonreply()->set_code(0);
        entered.set_usertoken("tok-mail");
        entered.mutable_user();
        m_network->Session().ApplyEntergameReply(entered, 0.0);
        m_players.SetUnix(m_dev.Now());

        player::FeatureFactories factories;
        MailComposition::AddFactories(factories,
                                      std::make_shared<NetworkMailServer>([this] { return m_network.get(); }));
        m_mail = MailData::Of(m_players.MakeLoaded(std::move(factories)));
    }

    // Runs frames until the callback has run.
    void Await(bool& done) { ASSERT_TRUE(RunUntil([&done] { return done; })); }

    tools::devserver::DevServer m_dev;
    player::test::PlayerFixture m_players;
    MailData* m_mail = nullptr;
};

TEST_F(MailOnDevServer, TakeAllGrantsTheWorldsMailsOnceAndDeletesThem) {
    bool fetched = false;
    m_mail->RequestMails(true, {}, [&] { fetched = true; });
    Await(fetched);
    ASSERT_EQ(m_mail->AllMailsCache().size(), 3u) << "the expired mail is not kept";
    EXPECT_EQ(m_mail->localMailCount(), 3);
    const int32_t diamonds = m_players.player->Diamond();

    bool taken = false;
    std::vector<MailReward> rewards;
    std::vector<int64_t> ids;
    m_mail->TakeAllMailRewards([&](std::vector<MailReward> r, std::vector<int64_t> i) {
        rewards = std::move(r);
        ids = std::move(i);
        taken = true;
    });
    Await(taken);
    EXPECT_EQ(rewards, (std::vector<MailReward>{{11, 80}, {12, 3}, {1, 1}}));
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(m_players.player->Diamond(), diamonds + 80);
    EXPECT_EQ(m_server.Last<pb::TakeAllMailRewardsRequest>("brindle/takeallmails").mails_size(), 3);
    EXPECT_EQ(m_server.Last<pb::TakeAllMailRewardsRequest>("brindle/takeallmails").accountid(), net::test::kUserId);

    // The server has nothing unused left: a poll changes nothing and fetches nothing.
    bool polled = false;
    const size_t fetches = m_server.Count("brindle/getmails");
    m_mail->RequestMails(false, {}, [&] { polled = true; });
    Await(polled);
    EXPECT_EQ(m_server.Count("brindle/getmails"), fetches);

    bool deleted = false;
    m_mail->DeleteAllUsedMails([&](const pb::DeleteMailUsedReply* reply) {
        EXPECT_NE(reply, nullptr);
        deleted = true;
    });
    Await(deleted);
    EXPECT_TRUE(m_mail->AllMailsCache().empty());
}

} // namespace
} // namespace orvel::social::mail
