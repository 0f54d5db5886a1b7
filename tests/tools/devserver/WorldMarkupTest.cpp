// The development server's markup world: the names and free texts of its replies come wrapped in rich-text
// markup (rank rows, mails, guilds), while ids, data texts and numbers go out as they were.

#include "DevServer.h"
#include "LoopbackCall.h"
#include "WorldMarkup.h"

#include "PBGuild.pb.h"
#include "PBMail.pb.h"
#include "PBRanklist.pb.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::tools::devserver {
namespace {

using test::GameServerFake;

// Builds the expected text from the same constants the server's side uses, so a change of the
// markup itself needs no change in these tests.
std::string Marked(std::string_view text) {
    return std::string(kMarkupOpen) + std::string(text) + std::string(kMarkupClose);
}

TEST(WorldMarkup, OnlyNamesAndFreeTextsTakeTheMarkup) {
    // `text` owns its characters because one case takes the temporary string from Marked, and a
    // string_view of that would dangle. The field names are literals, so a view is enough for
    // them.
    struct Case {
        std::string_view field;
        std::string text;
        bool marked;
    };
    // Both the field and its text decide. "Content" is marked for a chat line but not for "4" or a
    // JSON object, and an unmarked field such as UserID stays plain whatever it holds. Text
    // already marked is left alone, so a second pass changes nothing.
    const Case cases[] = {
        {"Name", "Lina", true},
        {"GuildName", "Rose Club", true},
        {"SenderName", "The Orvel team", true},
        {"Title", "Salon news", true},
        {"Desc", "We dress up every day", true},
        {"Content", "Hello club!", true},
        {"Content", "4", false},               // a gift count
        {"Content", "{\"Scores\": 3}", false}, // data
        {"Name", "", false},
        {"Name", Marked("Lina"), false},       // once only
        {"UserID", "RB000001", false},
        {"OtherData", "3001,3011", false},
        {"HeadUrl", "robot/RB000001", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TakesMarkup(c.field, c.text), c.marked) << c.field << " " << c.text;
    }
}

// Runs the seed's world with the markup switched on, on a server of its own for each test; the
// plain routes are tested without it.
class WorldMarkupServer : public ::testing::Test {
protected:
    WorldMarkupServer() {
        std::string error;
        std::optional<DevSeed> seed =
            DevSeed::Load(std::filesystem::path(ORVEL_SOURCE_DIR) / "tools/devserver/seed.json", error);
        EXPECT_TRUE(seed) << error;
        m_dev = std::make_unique<DevServer>(m_server, seed ? std::move(*seed) : DevSeed());
        // Added to the server that the DevServer has just set up and before it starts, so there is
        // no reply without the markup.
        AddWorldMarkup(m_server);
        EXPECT_TRUE(m_server.Start());
    }

    GameServerFake m_server{{.record = false}};
    std::unique_ptr<DevServer> m_dev;
};

TEST_F(WorldMarkupServer, RankRowsMailsAndGuildsComeWithMarkupAndTheirDataAsItWas) {
    pb::GetUserRankDataRequest asked;
    asked.set_accountid("QT200001");
    asked.set_rankid(13);
    pb::GetUserRankDataReply rows;
    ASSERT_EQ(CallServer(m_server, "brindle/getranklist", asked, rows), 0);
    ASSERT_GT(rows.rankdata_size(), 0);
    // The name alone is wrapped. The id, the score and the comma-separated look are checked to be
    // bare, because a client reads those as data and not as text to show.
    EXPECT_EQ(rows.rankdata(0).base().name(), Marked("Mira"));
    EXPECT_EQ(rows.rankdata(0).base().userid(), "RB000101");
    EXPECT_EQ(rows.rankdata(0).base().score(), 46);
    EXPECT_EQ(rows.rankdata(0).otherdata(), "3021,3022,3023");

    pb::GetUserMailRequest mailsAsked;
    mailsAsked.set_accountid("QT200001");
    pb::GetUserMailReply mails;
    ASSERT_EQ(CallServer(m_server, "brindle/getmails", mailsAsked, mails), 0);
    // Ends the test on an empty list, as mails(0) below needs a first element.
    ASSERT_GT(mails.mails_size(), 0);
    EXPECT_EQ(mails.mails(0).title(), Marked("Welcome to Orvel!"));
    EXPECT_EQ(mails.mails(0).sendername(), Marked("The Orvel team"));
    // Only the opening is checked, so the wording of the mail may change in the seed without
    // touching this test.
    EXPECT_TRUE(mails.mails(0).content().starts_with(kMarkupOpen));
    EXPECT_GT(mails.mails(0).rewards_size(), 0) << "the rewards as they were";

    pb::GetRecommendGuildListRequest guildsAsked;
    guildsAsked.set_accountid("QT200001");
    pb::GetRecommendGuildListReply guilds;
    ASSERT_EQ(CallServer(m_server, "brindle/guild/recommend", guildsAsked, guilds), 0);
    // Without this an empty list would skip the loop below and the test would pass with no guild
    // checked.
    ASSERT_GT(guilds.guildlist_size(), 0);
    for (const pb::GuildElem& guild : guilds.guildlist()) {
        EXPECT_TRUE(guild.guildbase().name().starts_with(kMarkupOpen)) << guild.guildbase().name();
        EXPECT_GT(guild.guildbase().guildid(), 0);
    }
}

} // namespace
} // namespace orvel::tools::devserver
