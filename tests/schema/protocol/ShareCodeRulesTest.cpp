/*
 * Feeds hand-built server replies to a ShareCodeState and checks the record it keeps, the requests
 * it agrees to build and the gift it reports. A reply succeeds when it carries a status with code
 * 0, so the tests create one with mutable_commonreply() even where its fields stay untouched. The
 * usual path is an info reply, a Build call checked against the record that reply left, then the
 * matching Apply call with the server's answer. Rolling a code is a separate path: generate, build
 * the confirmation, apply it.
 */
#include "schema/protocol/ShareCodeRules.h"

#include "ProtocolTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using schema::config::ItemCount;
using namespace schema::protocol;
namespace cfg = ::Orvel::Match3::Config;

// Three stages: stage ids 7, 8, 9 (keys in table order), reached at 1, 3 and 5 activations; gifts 100..102.
struct ShareTables {
    cfg::PBShareFriendConfigStages stages;
    cfg::PBShareFriendGifts gifts;
    cfg::PBShareFriendConfigs configs;
    cfg::PBShareFriendWords words;

    // Stage i has id 7 + i and names gift 100 + i, which holds 10 * (i + 1) of item 11. Position,
    // stage id and gift id thus differ, so a mix-up shows: position 2 is stage id 8 and gift 101,
    // worth 20.
    ShareTables() {
        const int32_t times[] = {1, 3, 5};
        for (int i = 0; i < 3; ++i) {
            auto* entry = stages.add_stageconfigs();
            entry->set_key(7 + i);
            entry->mutable_value()->set_stage_id(7 + i);
            entry->mutable_value()->set_active_times(times[i]);
            entry->mutable_value()->set_gifts(100 + i);
            cfg::PBShareFriendGift& gift = (*gifts.mutable_giftconfigs())[100 + i];
            gift.set_gift_id(100 + i);
            gift.add_items(11);
            gift.add_nums(10 * (i + 1));
        }
        (*configs.mutable_shareconfigs())["active_gifts"].set_value(101);
        (*words.mutable_wordconfigs())[1].set_text("sun");
        (*words.mutable_wordconfigs())[2].set_text("moon");
    }
};

// Creating the status is enough to make this reply a success, as its code defaults to 0. The
// friends go in as b, then a, yet a test expects them back sorted.
pb::GetSharedTokenInfoReply InfoReply(int32_t activeTimes, uint32_t rewards, std::string token = "sun moon") {
    pb::GetSharedTokenInfoReply reply;
    reply.mutable_commonreply();
    reply.mutable_token()->set_token(std::move(token));
    reply.mutable_token()->set_activetimes(activeTimes);
    reply.mutable_token()->set_rewards(rewards);
    (*reply.mutable_token()->mutable_activeids())["friend b"] = 1;
    (*reply.mutable_token()->mutable_activeids())["friend a"] = 1;
    return reply;
}

TEST(ShareCodeRules, OnlyCodeZeroIsSuccessANegativeCodeIsAFailure) {
    struct Case {
        const char* name;
        std::optional<int32_t> code; // nothing: no CommonReply
        bool succeeded;
    };
    const Case cases[] = {
        {"no status", std::nullopt, false},   {"code 0", 0, true}, {"code 5", 5, false}, {"code -1", -1, false},
        {"code INT32_MIN", INT32_MIN, false},
    };
    for (const Case& c : cases) {
        pb::ConfirmSharedTokenReply reply;
        if (c.code) {
            reply.mutable_commonreply()->set_code(*c.code);
        }
        EXPECT_EQ(ShareReplySucceeded(reply), c.succeeded) << c.name;
    }
}

TEST(ShareCodeRules, ANegativeCodeChangesNothingAndGrantsNothing) {
    const ShareTables tables;
    ShareCodeState state;
    ASSERT_TRUE(state.ApplyInfoReply(InfoReply(5, 0), tables.stages, "u1").succeeded);
    const pb::ActivitySharedToken before = state.Record();

    platform::log::Capture capture;
    // The refused reply carries another code and every reward bit except bit 0. If its body were
    // taken over before the status is checked, the two comparisons below would fail.
    pb::GetSharedTokenInfoReply refused = InfoReply(0, 0xFFFFFFFE, "other");
    refused.mutable_commonreply()->set_code(-3);
    const ShareOutcome info = state.ApplyInfoReply(refused, tables.stages, "u1");
    EXPECT_FALSE(info.succeeded);
    EXPECT_EQ(state.Record().token(), before.token());
    EXPECT_EQ(state.RewardBits(), 0u);

    auto take = state.BuildTakeReward(kIdentity, tables.stages, 1);
    ASSERT_TRUE(take.has_value());
    pb::TakenShardTokenRewardReply takeReply;
    takeReply.mutable_commonreply()->set_code(-1);
    takeReply.set_rewards(2);
    const ShareOutcome taken = state.ApplyTakeRewardReply(takeReply, *take, tables.stages, tables.gifts, "u1");
    EXPECT_FALSE(taken.succeeded);
    EXPECT_EQ(taken.failureTip, "takereward_err_tip");
    EXPECT_TRUE(taken.gift.empty());
    EXPECT_EQ(state.RewardBits(), 0u);
    EXPECT_TRUE(capture.Contains("u1"));

    // An empty body parses into a reply without a status: no gift, and the taken bits stay.
    ASSERT_TRUE(state.ApplyInfoReply(InfoReply(5, 0b10), tables.stages, "u1").succeeded);
    // The default reply has rewards 0. Had it been applied, the bit set just above would be lost
    // and stage 1 could be taken again.
    const ShareOutcome bare =
        state.ApplyTakeRewardReply(pb::TakenShardTokenRewardReply{}, *take, tables.stages, tables.gifts, "u1");
    EXPECT_FALSE(bare.succeeded);
    EXPECT_TRUE(bare.gift.empty());
    EXPECT_EQ(state.RewardBits(), 0b10u);
}

TEST(ShareCodeRules, RollingBuildsTheWordFormAndOnlyANonEmptyRollIsConfirmed) {
    const ShareTables tables;
    struct Case {
        const char* token;
        const char* words;
    };
    const Case cases[] = {
        {"1:2", "sun moon"},
        {"2:x:1", "moon sun"},   // a piece that is not a number
        {"1:99:2:", "sun moon"}, // an unknown word and an empty piece
        {"", ""},
        {"99", ""},
    };
    for (const Case& c : cases) {
        ShareCodeState state;
        EXPECT_FALSE(state.BuildConfirm(kIdentity).has_value()) << "nothing before a roll";
        pb::GenSharedTokenReply reply;
        reply.mutable_commonreply();
        reply.set_token(c.token);
        ASSERT_TRUE(state.ApplyGenerateReply(reply, tables.words, "u1").succeeded);
        EXPECT_EQ(state.RolledCode(), c.words) << c.token;
        const auto confirm = state.BuildConfirm(kIdentity);
        // Token 99 comes in a successful reply but matches no word in the table, so the rolled
        // code is empty and no request is built.
        EXPECT_EQ(confirm.has_value(), *c.words != '\0') << c.token;
        if (confirm) {
            EXPECT_EQ(confirm->token(), c.words);
            EXPECT_EQ(confirm->accountid(), "u1");
            EXPECT_EQ(confirm->usertoken(), "tok");
            pb::ConfirmSharedTokenReply confirmed;
            confirmed.mutable_commonreply();
            ASSERT_TRUE(state.ApplyConfirmReply(confirmed, *confirm, "u1").succeeded);
            EXPECT_EQ(state.OwnCode(), c.words);
        }
    }
}

TEST(ShareCodeRules, ActivationRefusesEmptyAndRepeatedCodesAndGrantsTheActivationGift) {
    const ShareTables tables;
    ShareCodeState state;
    ASSERT_TRUE(state.ApplyInfoReply(InfoReply(0, 0), tables.stages, "u1").succeeded);
    EXPECT_EQ(state.ActivatedCodes(), (std::vector<std::string>{"friend a", "friend b"}));

    // An empty code and a code already in the record share one tip.
    for (std::string_view typed : {std::string_view(""), std::string_view("friend a")}) {
        std::string_view tip;
        EXPECT_FALSE(state.BuildActivate(kIdentity, typed, &tip).has_value()) << typed;
        EXPECT_EQ(tip, kShareActivateRepeatTip);
    }
    // The repeat test compares the text exactly: spaces and capitals make this differ from the
    // recorded "friend a", so a request is built.
    const auto request = state.BuildActivate(kIdentity, " Friend A ");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->token(), " Friend A ") << "sent exactly as typed";

    pb::ActiveSharedTokenReply reply;
    reply.mutable_commonreply();
    (*reply.mutable_activeids())[" Friend A "] = 1;
    const ShareOutcome outcome = state.ApplyActivateReply(reply, tables.configs, tables.gifts, "u1");
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.gift, (std::vector<ItemCount>{{11, 20}})) << "the gift active_gifts names (101)";
    EXPECT_EQ(state.ActivatedCodes(), (std::vector<std::string>{" Friend A "})) << "replaced, not merged";

    // The ids in a successful reply are the complete new set, so a reply without ids empties the
    // list.
    pb::ActiveSharedTokenReply empty;
    empty.mutable_commonreply();
    ASSERT_TRUE(state.ApplyActivateReply(empty, tables.configs, tables.gifts, "u1").succeeded);
    EXPECT_TRUE(state.ActivatedCodes().empty());

    pb::ActiveSharedTokenReply invalid;
    invalid.mutable_commonreply()->set_code(4);
    const ShareOutcome failed = state.ApplyActivateReply(invalid, tables.configs, tables.gifts, "u1");
    EXPECT_EQ(failed.failureTip, "activity_friendshare_active_invalidCode");
    EXPECT_TRUE(failed.gift.empty());
}

TEST(ShareCodeRules, RedDotFollowsReachedStagesWithClearBits) {
    const ShareTables tables;
    struct Case {
        int32_t activeTimes;
        uint32_t rewards;
        bool redDot;
    };
    // Position n uses bit n. With 3 activations and rewards 2, stages 1 and 2 are reached, bit 1
    // is set and bit 2 is clear, so the dot shows. 0b1110 covers bits 1 to 3 and hides it.
    const Case cases[] = {
        {0, 0, false},      // nothing reached
        {1, 0, true},       // stage 1 reached, bit 1 clear
        {1, 1, true},       // bit 0 is not a stage
        {1, 2, false},      // stage 1 taken
        {3, 2, true},       // stage 2 reached and clear
        {5, 0b1110, false}, // every reached stage taken
    };
    for (const Case& c : cases) {
        ShareCodeState state;
        ASSERT_TRUE(state.ApplyInfoReply(InfoReply(c.activeTimes, c.rewards), tables.stages, "u1").succeeded);
        EXPECT_EQ(state.RedDot(), c.redDot) << c.activeTimes << " " << c.rewards;
    }
}

TEST(ShareCodeRules, AnInfoReplyWithoutARecordKeepsTheOldOne) {
    const ShareTables tables;
    ShareCodeState state;
    ASSERT_TRUE(state.ApplyInfoReply(InfoReply(3, 2), tables.stages, "u1").succeeded);
    // This reply succeeds yet has no token message. Without a presence check its defaults would
    // replace the record with an empty code, no rewards and no activated friends.
    pb::GetSharedTokenInfoReply bare;
    bare.mutable_commonreply();
    ASSERT_TRUE(state.ApplyInfoReply(bare, tables.stages, "u1").succeeded);
    EXPECT_EQ(state.OwnCode(), "sun moon");
    EXPECT_EQ(state.RewardBits(), 2u);
    EXPECT_EQ(state.ActivatedCodes().size(), 2u);
}

TEST(ShareCodeRules, TakingAStageNeedsAnOwnCodeAndGrantsTheStageNamedByIndex) {
    const ShareTables tables;
    ShareCodeState state;
    ASSERT_TRUE(state.ApplyInfoReply(InfoReply(3, 0, ""), tables.stages, "u1").succeeded);
    std::string_view tip;
    EXPECT_FALSE(state.BuildTakeReward(kIdentity, tables.stages, 1, &tip).has_value());
    EXPECT_EQ(tip, kShareNoOwnCodeTip);

    ASSERT_TRUE(state.ApplyInfoReply(InfoReply(3, 2), tables.stages, "u1").succeeded);
    // Rewards 2 is bit 1, so position 1 is taken. Position 3 needs 5 activations against the 3 in
    // the record, and the table ends there.
    EXPECT_FALSE(state.BuildTakeReward(kIdentity, tables.stages, 1).has_value()) << "already taken";
    EXPECT_FALSE(state.BuildTakeReward(kIdentity, tables.stages, 3).has_value()) << "not reached";
    EXPECT_FALSE(state.BuildTakeReward(kIdentity, tables.stages, 4).has_value()) << "no such stage";
    const auto request = state.BuildTakeReward(kIdentity, tables.stages, 2);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->index(), 8) << "the stage_id, not the position";
    EXPECT_EQ(request->token(), "sun moon");

    pb::TakenShardTokenRewardReply reply;
    reply.mutable_commonreply();
    // Bit 2 joins bit 1, giving 0b110. Index 8 leads back to its stage and so to gift 101, 20 of
    // item 11. Stage 3 is not reached, so no dot remains.
    reply.set_rewards(0b110);
    const ShareOutcome outcome = state.ApplyTakeRewardReply(reply, *request, tables.stages, tables.gifts, "u1");
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.gift, (std::vector<ItemCount>{{11, 20}}));
    EXPECT_EQ(state.RewardBits(), 0b110u);
    EXPECT_FALSE(state.RedDot());
}

TEST(ShareCodeRules, TheRecordPollGoesOutOnTheFirstFrameAndThenEveryFiveMinutes) {
    ShareInfoPollTimer timer;
    // The timer is due from the start, so the first Tick fires however short the frame is. After
    // that 299 + 1 seconds reach the interval of 300, and firing starts a new count, which is why
    // the next half second gives false.
    EXPECT_TRUE(timer.Tick(0.016f));
    EXPECT_FALSE(timer.Tick(299.0f));
    EXPECT_TRUE(timer.Tick(1.0f));
    EXPECT_FALSE(timer.Tick(0.5f));
}

} // namespace
} // namespace orvel::test
