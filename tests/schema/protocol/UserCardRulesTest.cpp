/*
 * Checks free functions that turn user-related server replies into plain results and build the
 * matching requests: life gifts, robot cards, opponent data, settlement results and notices. Some
 * results point into the reply or table they came from, which must then outlive them. The effect
 * of a failing status differs by function: robot cards and settlement results come back empty,
 * while notices are planned regardless.
 */
#include "schema/protocol/UserCardRules.h"

#include "ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;
namespace cfg = ::Orvel::Match3::Config;

google::protobuf::RepeatedPtrField<pb::ChatMessage> Gifts(int n) {
    google::protobuf::RepeatedPtrField<pb::ChatMessage> gifts;
    for (int i = 0; i < n; ++i) {
        gifts.Add()->mutable_msg()->set_mid(100 + i);
    }
    return gifts;
}

TEST(UserCardRules, AcceptingLifeGiftsFillsOnlyTheMissingLives) {
    struct Case {
        int gifts;
        int64_t max;
        int64_t lives;
        std::optional<std::vector<int64_t>> ids;
    };
    // A gift is worth 12 lives. With max 30 and 5 lives there is room for 25, and 25 / 12 gives 2
    // gifts. No value means there is nothing to send, while an empty list is still a request.
    const Case cases[] = {
        {3, 60, 0, std::vector<int64_t>{100, 101, 102}}, // 36 < 60: all of them
        {3, 30, 5, std::vector<int64_t>{100, 101}},      // room for 25 lives: two gifts
        {3, 30, 20, std::vector<int64_t>{}},             // fewer than 12 missing: an empty list, still sent
        {3, 30, 30, std::nullopt},                       // full
        {3, 30, 31, std::nullopt},
        {0, 30, 0, std::vector<int64_t>{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptAllLifeGifts(Gifts(c.gifts), c.max, c.lives), c.ids)
            << c.gifts << " " << c.max << " " << c.lives;
    }
    const auto gifts = Gifts(2);
    // A single gift is accepted when just one life is missing, although 29 + 12 goes past the
    // maximum of 30.
    EXPECT_EQ(AcceptLifeGift(gifts.Get(1), 30, 29), (std::vector<int64_t>{101}));
    EXPECT_EQ(AcceptLifeGift(gifts.Get(1), 30, 30), std::nullopt);

    const std::vector<int64_t> ids = {5, 300};
    // The ids are packed into field 1: 0A 03 announces three bytes, 05 is 5 and AC 02 is 300 (44 +
    // 2 * 128). An empty list leaves field 1 out altogether.
    EXPECT_EQ(ToHex(BuildConsumeSendLifeRequest({"a", "t"}, ids).SerializeAsString()),
              "0A 03 05 AC 02 12 01 61 22 01 74");
    EXPECT_EQ(ToHex(BuildConsumeSendLifeRequest({"a", "t"}, {}).SerializeAsString()), "12 01 61 22 01 74");

    pb::ConsumeSendLifeReply consumed;
    consumed.set_count(2);
    EXPECT_EQ(LivesFromConsumeReply(consumed), 0) << "no status";
    consumed.mutable_commonreply();
    // 2 gifts of 12 lives. The same count was worth 0 while the status was absent.
    EXPECT_EQ(LivesFromConsumeReply(consumed), 24);
    pb::GetSendLifeReply waiting;
    *waiting.mutable_lifes() = Gifts(3);
    EXPECT_EQ(FreeLivesShown(waiting), 36);
}

TEST(UserCardRules, RobotCardsPairByPositionUpToTheShorterList) {
    pb::GetSimpleUserDataByRangeReply reply;
    reply.mutable_commonreply();
    reply.add_usercard()->set_name("A");
    reply.add_usercard()->set_name("B");
    const std::vector<int32_t> types = {1, 2, 2, 5};
    const auto robots = PairRobotCards(types, reply);
    ASSERT_EQ(robots.size(), 2u);
    EXPECT_EQ(robots[1].robotType, 2);
    EXPECT_EQ(robots[1].card->name(), "B");
    EXPECT_EQ(BuildSimpleUserDataByRangeRequest(kIdentity, types).rangetype_size(), 4);
    reply.mutable_commonreply()->set_code(3);
    EXPECT_TRUE(PairRobotCards(types, reply).empty());
}

TEST(UserCardRules, OpponentRequestAndMakeUp) {
    // 0x18 is the tag byte of field 3 as a varint. The search covers the whole message, so no
    // value may encode to that byte: 27 is 0x1B, but 24 would make the test fail.
    EXPECT_TRUE(BuildPveRankRequest(kIdentity, 27).SerializeAsString().find('\x18') == std::string::npos)
        << "field 3 never on the wire";
    pb::GetUserPVERankReply reply;
    reply.mutable_rankdata()->set_otherdata("12,abc,,40");
    EXPECT_EQ(OpponentMakeUp(reply), (std::vector<int32_t>{12, 40}));
}

TEST(UserCardRules, SettlementResultsGoToTheirHandlerOnlyAtItsOccasions) {
    pb::GetUserCaculateResultReply reply;
    reply.mutable_commonreply();
    const uint32_t ids[] = {3000, 16, 99, 3000};
    for (uint32_t id : ids) {
        reply.add_results()->set_rankid(id);
    }
    // The second number selects the occasions: 2 admits login alone, 3 admits login and the return
    // to the main panel. Rank id 99 has no handler and is dropped, and the repeated 3000 is
    // delivered twice, so login yields three results and the return one.
    const CaculateHandler handlers[] = {{3000, 2}, {16, 3}};
    const auto atLogin = DispatchCaculateResults(reply, CaculateOccasion::Login, handlers);
    ASSERT_EQ(atLogin.size(), 3u);
    EXPECT_EQ(atLogin[0].handler, 0u);
    EXPECT_EQ(atLogin[1].handler, 1u);
    EXPECT_EQ(atLogin[2].result, &reply.results(3));
    const auto onReturn = DispatchCaculateResults(reply, CaculateOccasion::ReturnMainPanel, handlers);
    ASSERT_EQ(onReturn.size(), 1u);
    EXPECT_EQ(onReturn[0].result->rankid(), 16u);
    reply.mutable_commonreply()->set_code(1);
    EXPECT_TRUE(DispatchCaculateResults(reply, CaculateOccasion::Login, handlers).empty());

    pb::CaculateResult result;
    // Both ids lie above the largest int32_t, 2147483647, and have to arrive in both requests
    // unchanged.
    result.set_rankid(0x80000001u);
    result.set_secondrankid(0xFFFFFFFFu);
    const auto list = BuildCaculateRankListRequest(kIdentity, result);
    const auto claim = BuildCaculateRewardRequest(kIdentity, result);
    EXPECT_EQ(list.rankid(), 0x80000001u);
    EXPECT_EQ(list.secondrankid(), 0xFFFFFFFFu);
    EXPECT_EQ(claim.rankid(), 0x80000001u);
    EXPECT_EQ(claim.secondrankid(), 0xFFFFFFFFu);
}

TEST(UserCardRules, NoticesWithoutAConfigEntryAreCancelledAndSkipped) {
    cfg::PBNoticeConfigs table;
    auto* row = table.add_notices();
    row->set_id(5);
    row->set_title("t5");
    row->set_text("x5");
    pb::GetNoticesReply reply;
    reply.mutable_commonreply()->set_code(9); // handled whatever the code
    auto* unknown = reply.add_notices();
    unknown->set_noticeid(4);
    unknown->set_stime(100);
    auto* known = reply.add_notices();
    known->set_noticeid(5);
    known->set_stime(86400);
    const auto plans = PlanServerNotices(reply, table);
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0].noticeId, 4);
    EXPECT_EQ(plans[0].config, nullptr);
    // The plan points at the row inside table, so table has to stay alive while the plans are in
    // use. The start time of 86400 seconds is one day after the epoch, 2 January 1970.
    EXPECT_EQ(plans[1].config, row);
    ASSERT_TRUE(plans[1].when.has_value());
    EXPECT_EQ(plans[1].when->Day(), 2);
    EXPECT_EQ(plans[1].when->Year(), 1970);
    EXPECT_EQ(BuildNoticesRequest(kIdentity, 33).level(), 33);
}

} // namespace
} // namespace orvel::test
