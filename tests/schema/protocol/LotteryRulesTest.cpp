/*
 * Checks how a lottery button becomes a draw plan and then a request, and how LotteryState answers
 * questions about free draws from the record the server sent. Config and record are matched by
 * position: entry 0 is the normal machine and entry 1 the rare one, in both. The state is filled
 * by a login record, a data reply or a draw reply, and the later tests show which replies replace
 * the record and which leave it alone.
 */
#include "schema/protocol/LotteryRules.h"

#include "platform/core/Log.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;
using schema::config::ItemCount;
namespace cfg = ::Orvel::Match3::Config;

// The order of the two entries is their lottery type, so it must stay normal, then rare. The rare
// entry sets no token item, yet its draws below are paid with item 11, so that id does not come
// from this config.
cfg::LotteryOverall Machines() {
    cfg::LotteryOverall machines;
    auto* normal = machines.add_configs();
    normal->set_price(100);
    normal->set_tokenitemid(56);
    normal->set_onepickfree(600);
    auto* rare = machines.add_configs();
    rare->set_price(30);
    rare->set_onepickfree(3600);
    return machines;
}

// With machines = 1 the rare entry is left out and rareLastFree is ignored, which gives the short
// record a test below needs.
pb::Lottery Record(int32_t normalFreeTimes, int64_t normalLastFree, int64_t rareLastFree, int machines = 2) {
    pb::Lottery lottery;
    if (machines >= 1) {
        auto* normal = lottery.add_lotterybytype();
        normal->set_freetimes(normalFreeTimes);
        normal->set_lastfreetime(normalLastFree);
    }
    if (machines >= 2) {
        lottery.add_lotterybytype()->set_lastfreetime(rareLastFree);
    }
    return lottery;
}

TEST(LotteryRules, TheDrawTable) {
    const cfg::LotteryOverall machines = Machines();
    struct Case {
        LotteryButton button;
        int32_t type;
        int32_t times;
        int64_t cost;
        int32_t costItem;
    };
    // Ten draws cost nine single prices: 9 * 100 = 900 and 9 * 30 = 270. Free draws cost 0 but
    // still name their cost item, and the rewarded video gives three draws on the normal machine.
    const Case cases[] = {
        {LotteryButton::NormalSingle, 0, 1, 100, 56}, {LotteryButton::NormalSingleFree, 0, 1, 0, 56},
        {LotteryButton::NormalTen, 0, 10, 900, 56},   {LotteryButton::NormalTenFree, 0, 10, 0, 56},
        {LotteryButton::RareSingle, 1, 1, 30, 11},    {LotteryButton::RareSingleFree, 1, 1, 0, 11},
        {LotteryButton::RareTen, 1, 10, 270, 11},     {LotteryButton::RewardedVideo, 0, 3, 0, 56},
    };
    for (const Case& c : cases) {
        const auto draw = PlanLotteryDraw(c.button, machines);
        ASSERT_TRUE(draw.has_value());
        EXPECT_EQ(draw->lotteryType, c.type);
        EXPECT_EQ(draw->times, c.times);
        EXPECT_EQ(draw->cost, c.cost);
        EXPECT_EQ(draw->costItem, c.costItem);
        const auto request = BuildDrawLotteryRequest({"u", "t"}, *draw);
        EXPECT_EQ(request.lotterytype(), c.type);
        EXPECT_EQ(request.lotterytimes(), c.times);
    }
    cfg::LotteryOverall onlyNormal = machines;
    onlyNormal.mutable_configs()->RemoveLast();
    platform::log::Capture capture;
    // With one config entry, type 1 has no price to plan with, so the result is empty rather than
    // a draw at cost 0.
    EXPECT_FALSE(PlanLotteryDraw(LotteryButton::RareTen, onlyNormal).has_value());
}

// The draw id is a field a server may not know: without one, the request's bytes are the ones it always had.
TEST(LotteryRules, ADrawWithoutAnIdEncodesAsBeforeAndAnIdIsFieldFive) {
    const struct {
        const char* name;
        std::string drawId;
        // In the second case the id stands in a string literal of its own because d and 7 are hex
        // digits: written straight after \x02 they would be read as part of that escape. The cost
        // of 270 appears in neither string, as the request does not carry it.
        std::string bytes;
    } cases[] = {
        {"no id", "", std::string("\x0a\x01u\x12\x01t\x18\x01\x20\x0a", 10)},
        {"an id", "d7",
         std::string("\x0a\x01u\x12\x01t\x18\x01\x20\x0a\x2a\x02"
                     "d7",
                     14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pb::DrawLotteryRequest request = BuildDrawLotteryRequest(
            {"u", "t"}, LotteryDraw{.lotteryType = 1, .times = 10, .cost = 270, .costItem = 11, .drawId = c.drawId});
        std::string bytes;
        {
            google::protobuf::io::StringOutputStream stream(&bytes);
            // The coded stream buffers its output and settles the final length in its destructor,
            // so bytes may be read only after this block has closed.
            google::protobuf::io::CodedOutputStream out(&stream);
            out.SetSerializationDeterministic(true);
            ASSERT_TRUE(request.SerializeToCodedStream(&out));
        }
        EXPECT_EQ(bytes, c.bytes);
        pb::DrawLotteryRequest back;
        ASSERT_TRUE(back.ParseFromString(bytes));
        EXPECT_EQ(back.drawid(), c.drawId);
    }
}

TEST(LotteryRules, FreeDrawsAndTheRedDot) {
    const cfg::LotteryOverall machines = Machines();
    LotteryState state;
    EXPECT_FALSE(LotteryRedDot(state, machines, 5000, true)) << "no record yet";
    const pb::Lottery record = Record(9, 4400, 4000);
    state.TakeFromLogin(&record);
    EXPECT_TRUE(SingleDrawFree(state, machines, kLotteryNormal, 5000)) << "4400 + 600 equals the server time";
    EXPECT_FALSE(SingleDrawFree(state, machines, kLotteryNormal, 4999));
    EXPECT_EQ(SingleDrawCountdown(state, machines, kLotteryRare, 5000), 2600);
    EXPECT_FALSE(NormalTenDrawFree(state)) << "9 free draws";
    // One second early nothing is free: the normal machine is due at 5000, the rare one at 4000 +
    // 3600 = 7600, and 9 free draws are one short of a ten-draw.
    EXPECT_FALSE(LotteryRedDot(state, machines, 4999, true));

    const pb::Lottery ten = Record(10, 4400, 4000);
    state.TakeFromLogin(&ten);
    EXPECT_TRUE(NormalTenDrawFree(state));
    // The time is still 4999, so neither single draw is free and the dot comes from the ten-draw
    // alone.
    EXPECT_TRUE(LotteryRedDot(state, machines, 4999, true));
    EXPECT_FALSE(LotteryRedDot(state, machines, 4999, false)) << "the ten-draw counts only while unlocked";
}

TEST(LotteryRules, AShortRecordIsReadWithinItsBounds) {
    const cfg::LotteryOverall machines = Machines();
    LotteryState state;
    pb::GetLotteryDataReply reply;
    reply.mutable_commonreply();
    *reply.mutable_lottery() = Record(12, 0, 0, 1);
    ASSERT_TRUE(state.ApplyDataReply(reply));
    EXPECT_FALSE(state.HasBothMachines());
    EXPECT_NE(state.Machine(kLotteryNormal), nullptr);
    EXPECT_EQ(state.Machine(kLotteryRare), nullptr);
    // By time alone a last free draw at 0 would be long due. The answer is no because the record
    // has no rare entry, and the countdown below is empty for the same reason.
    EXPECT_FALSE(SingleDrawFree(state, machines, kLotteryRare, 1'000'000));
    EXPECT_EQ(SingleDrawCountdown(state, machines, kLotteryRare, 0), std::nullopt);
    EXPECT_TRUE(NormalTenDrawFree(state));

    *reply.mutable_lottery() = pb::Lottery();
    ASSERT_TRUE(state.ApplyDataReply(reply));
    EXPECT_EQ(state.Machine(kLotteryNormal), nullptr) << "an empty record has no machines";
    EXPECT_FALSE(LotteryRedDot(state, machines, 1'000'000, true));
}

TEST(LotteryRules, DrawRepliesStoreTheRecordAndHandOutThePrizes) {
    LotteryState state;
    const pb::Lottery login = Record(0, 1, 2);
    state.TakeFromLogin(&login);

    pb::DrawLotteryReply reply;
    reply.mutable_commonreply();
    auto* prize = reply.add_rewards();
    prize->set_id(150001);
    prize->set_num(1);
    auto prizes = state.ApplyDrawReply(reply);
    ASSERT_TRUE(prizes.has_value());
    EXPECT_EQ(*prizes, (std::vector<ItemCount>{{150001, 1}}));
    // A missing record means no change. An empty one that is present, as in the data reply test
    // above, does replace the old.
    EXPECT_EQ(state.Machine(kLotteryNormal)->lastfreetime(), 1) << "no record in the reply: kept";

    *reply.mutable_lottery() = Record(0, 77, 2);
    reply.clear_rewards();
    prizes = state.ApplyDrawReply(reply);
    ASSERT_TRUE(prizes.has_value());
    EXPECT_TRUE(prizes->empty()) << "an empty draw still succeeds (and is still charged)";
    EXPECT_EQ(state.Machine(kLotteryNormal)->lastfreetime(), 77);

    platform::log::Capture capture;
    // Item id 0 and a negative count each spoil the whole reply: no prizes are handed out, and the
    // record with 999 that came along is not stored, so the time stays 77.
    for (const auto& [id, num] : {std::pair{0, 1}, std::pair{150001, -4}}) {
        pb::DrawLotteryReply bad;
        bad.mutable_commonreply();
        *bad.mutable_lottery() = Record(5, 999, 999);
        bad.add_rewards()->set_id(id);
        bad.mutable_rewards(0)->set_num(num);
        EXPECT_FALSE(state.ApplyDrawReply(bad).has_value()) << id << " " << num;
        EXPECT_EQ(state.Machine(kLotteryNormal)->lastfreetime(), 77);
    }

    pb::DrawLotteryReply failed;
    failed.mutable_commonreply()->set_code(3);
    *failed.mutable_lottery() = Record(5, 999, 999);
    EXPECT_FALSE(state.ApplyDrawReply(failed).has_value());
    EXPECT_EQ(state.Machine(kLotteryNormal)->lastfreetime(), 77);
}

} // namespace
} // namespace orvel::test
