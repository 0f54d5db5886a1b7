// The share codes' five requests over the real request layer against the scripted game server: each goes
// to its path with its fields, accepted replies land in the player state, refusals change nothing.

#include "../activity/ActivityFixture.h"
#include "liveops/share_code/ShareCodeNetwork.h"
#include "net/NetFixture.h"

#include <gtest/gtest.h>

namespace orvel::liveops::share_code::test {
namespace {

using orvel::test::GameServerFake;
using player::test::Table;
namespace cfg = ::Orvel::Match3::Config;

// Sends ShareCodeState's requests through ShareCodeNetwork and the fixture's network to a server
// that answers by path, and checks both the message sent and its effect on the player. The tables
// are minimal: stage 1 needs one activation and pays gift 7, which is 30 diamonds, and words 4 and
// 5 spell "sunny rose". A test scripts the answer for a path with Respond, starts the request, and
// runs the loop until its callback has come. A later Respond for the same path sets the answer to
// the next request.
std::vector<orvel::test::FixtureAsset> Tables() {
    cfg::PBShareFriendConfigStages stages;
    auto* entry = stages.add_stageconfigs();
    entry->set_key(1);
    entry->mutable_value()->set_stage_id(1);
    entry->mutable_value()->set_active_times(1);
    entry->mutable_value()->set_gifts(7);
    cfg::PBShareFriendGifts gifts;
    auto& gift = (*gifts.mutable_giftconfigs())[7];
    gift.add_items(player::test::items::kDiamond);
    gift.add_nums(30);
    cfg::PBShareFriendWords words;
    (*words.mutable_wordconfigs())[4].set_text("sunny");
    (*words.mutable_wordconfigs())[5].set_text("rose");
    return {Table("PBShareFriendConfigStages", stages), Table("PBShareFriendGifts", gifts),
            Table("PBShareFriendWords", words)};
}

// Code 0 is an accepted reply and the other codes used here are refusals. The remaining fields
// stay at their defaults for the caller to fill.
template <class Reply> Reply Coded(int32_t code) {
    Reply reply;
    reply.mutable_commonreply()->set_code(code);
    return reply;
}

class ShareCodeServerRoad : public net::test::NetFixture {
protected:
    ShareCodeServerRoad() : players(Tables()) {
        players.MakeLoaded();
        pb::EntergameReply entered; // a session: offline nothing would be sent
        entered.mutable_commonreply()->set_code(0);
        entered.set_usertoken("tok-share");
        // Touching the user message makes it present in the reply even though it is empty.
        entered.mutable_user();
        m_network->Session().ApplyEntergameReply(entered, 0.0);
        share = std::make_unique<ShareCodeState>(ShareCodeContext{
            .player = *players.player, .configs = *players.configs, .server = &server, .screens = &screens});
    }
    player::PlayerData& Player() { return *players.player; }
    // The optional tells "not answered yet" from an answer of false, so the loop stops on either
    // answer. If no answer comes before the run gives up, the result is false, the same as for a
    // refusal.
    template <class F> bool Decided(F start) {
        std::optional<bool> done;
        start([&](bool ok) { done = ok; });
        RunUntil([&] { return done.has_value(); });
        return done.value_or(false);
    }

    player::test::PlayerFixture players;
    activity::test::RecordingScreens screens;
    // The network is looked up through the lambda when asked for, not stored as a pointer. This
    // member stands before `share`, which holds its address.
    ShareCodeNetwork server{[this] { return m_network.get(); }};
    std::unique_ptr<ShareCodeState> share;
};

TEST_F(ShareCodeServerRoad, TheRecordAndAClaimLandInThePlayerStateAndPayTheStageOnce) {
    auto data = Coded<::pb::GetSharedTokenInfoReply>(0);
    data.mutable_token()->set_token("sunny rose");
    data.mutable_token()->set_activetimes(1);
    m_server.Respond("brindle/getsharedtokendata", GameServerFake::Reply(data));
    EXPECT_TRUE(Decided([&](auto done) { share->UpdateActivityData(done); }));
    EXPECT_EQ(share->OwnCode(), "sunny rose");
    EXPECT_TRUE(Player().ShareActShowRed());

    auto taken = Coded<::pb::TakenShardTokenRewardReply>(0);
    // Bit 1 marks stage 1 as claimed. It was the one stage reached, so the red dot goes out.
    taken.set_rewards(2);
    m_server.Respond("brindle/takesharedtoken", GameServerFake::Reply(taken));
    EXPECT_TRUE(Decided([&](auto done) { share->TakeStageReward(1, done); }));
    const auto sent = m_server.Last<::pb::TakenShardTokenRewardRequest>("brindle/takesharedtoken");
    EXPECT_EQ(sent.index(), 1);
    EXPECT_EQ(sent.token(), "sunny rose");
    EXPECT_EQ(screens.journal.back(), "reward 11 x30 ");
    EXPECT_FALSE(Player().ShareActShowRed());

    // The first claim has already written one reward line, so the count must stay at 1 and not be
    // 0.
    m_server.Respond("brindle/takesharedtoken", GameServerFake::Reply(Coded<::pb::TakenShardTokenRewardReply>(3)));
    EXPECT_FALSE(Decided([&](auto done) { share->TakeStageReward(1, done); }));
    EXPECT_EQ(std::count(screens.journal.begin(), screens.journal.end(), "reward 11 x30 "), 1)
        << "a refusal pays nothing";
}

TEST_F(ShareCodeServerRoad, ADrawnCodeIsConfirmedAsWordsAndAFriendsCodeAsTyped) {
    auto drawn = Coded<::pb::GenSharedTokenReply>(0);
    // Ids joined by colons: 4 is "sunny" and 5 is "rose". From here on the words are the code, and
    // the ids are not sent back.
    drawn.set_token("4:5");
    m_server.Respond("brindle/gensharedtoken", GameServerFake::Reply(drawn));
    std::string words;
    share->GenerateCode([&](std::string w) { words = std::move(w); });
    ASSERT_TRUE(RunUntil([&] { return !words.empty(); }));
    EXPECT_EQ(words, "sunny rose");

    m_server.Respond("brindle/confirmsharedtoken", GameServerFake::Reply(Coded<::pb::ConfirmSharedTokenReply>(0)));
    EXPECT_TRUE(Decided([&](auto done) { share->ConfirmCode(words, done); }));
    EXPECT_EQ(m_server.Last<::pb::ConfirmSharedTokenRequest>("brindle/confirmsharedtoken").token(), "sunny rose");
    EXPECT_EQ(share->OwnCode(), "sunny rose");

    m_server.Respond("brindle/activitysharedtoken",
                     GameServerFake::Reply(Coded<::pb::ActiveSharedTokenReply>(6))); // unknown code
    // Capitals and the space reach the server unchanged. The refusal leaves the set of used codes
    // empty and shows the invalid-code tip.
    EXPECT_FALSE(Decided([&](auto done) { share->ActivateFriendCode("Moon Lily", done); }));
    EXPECT_EQ(m_server.Last<::pb::ActiveSharedTokenRequest>("brindle/activitysharedtoken").token(), "Moon Lily");
    EXPECT_TRUE(Player().ShareActivityActiveIds().empty());
    EXPECT_EQ(screens.journal.back(), "tip activity_friendshare_active_invalidCode ");
}

} // namespace
} // namespace orvel::liveops::share_code::test
