// The share codes over a held server: the poll's pace, the red dot from the share data, candidate codes
// as words, confirming, friends' codes (repeats, refusals, the gift once per accepted code), stage claims
// and copying.

#include "liveops/share_code/ShareCodeState.h"
#include "../activity/ActivityFixture.h"
#include "liveops/share_code/ShareActivityControler.h"
#include "liveops/share_code/ShareCodeComposition.h"
#include "platform/device/Clipboard.h"

#include <gtest/gtest.h>

namespace orvel::liveops::share_code::test {
namespace {

using activity::test::RecordingScreens;
using player::test::PlayerFixture;
using player::test::Table;
namespace cfg = ::Orvel::Match3::Config;
namespace items = player::test::items;

// Drives ShareCodeState against a server that holds each reply callback until the test calls it,
// so a test can look between request and answer, refuse, or lose the reply. Requests are written
// to `server.journal`, tips and rewards to `screens.journal`, and saves to the fixture's store. An
// own code and stage progress usually arrive through UpdateActivityData followed by AnswerData.
// Friend gifts and stage claims are also kept as pending takes in the save until a reply or a
// later share record settles them, and the later tests follow those entries through a stop, an
// unanswered send and a player without a save.
constexpr int32_t kActivationGift = 900;
constexpr int32_t kStageGifts[] = {901, 902, 903};

// Calling a held callback does not remove it, so the size of `activate` or `take` counts the
// requests sent since the last clear, and back() is the newest one. The first three requests drop
// their error callback; the two that can grant a gift keep theirs in `failures`.
class HeldShareServer final : public IShareCodeServer {
public:
    void GetSharedTokenData(OnReply<::pb::GetSharedTokenInfoReply> onReply, OnError) override {
        journal.push_back("data");
        data.push_back(std::move(onReply));
    }
    void GenSharedToken(OnReply<::pb::GenSharedTokenReply> onReply, OnError) override {
        journal.push_back("gen");
        gen.push_back(std::move(onReply));
    }
    void ConfirmSharedToken(std::string token, OnReply<::pb::ConfirmSharedTokenReply> onReply, OnError) override {
        journal.push_back("confirm " + token);
        confirm.push_back(std::move(onReply));
    }
    platform::Task<bool> ActivitySharedToken(std::string token, OnReply<::pb::ActiveSharedTokenReply> onReply,
                                             OnError onError) override {
        journal.push_back("activate " + token);
        activate.push_back(std::move(onReply));
        failures.push_back(std::move(onError));
        return Ended();
    }
    platform::Task<bool> TakeSharedToken(int32_t index, std::string token,
                                         OnReply<::pb::TakenShardTokenRewardReply> onReply, OnError onError) override {
        journal.push_back(fmt::format("take {} {}", index, token));
        take.push_back(std::move(onReply));
        failures.push_back(std::move(onError));
        return Ended();
    }
    // A take's exchange as the request layer ends it: unanswered when `drop` is set.
    platform::Task<bool> Ended() const {
        // A finished false says the exchange ended with no answer, although the reply callback is
        // still held. Otherwise the task carries no result and the outcome is left to that
        // callback.
        return drop ? platform::Task<bool>::FromResult(false) : platform::Task<bool>();
    }
    bool IsOffline() const override { return offline; }
    // Used for refusals. Accepted replies in these tests are built directly, since an unset code
    // reads as 0.
    template <class Reply> static Reply WithCode(int32_t code) {
        Reply reply;
        reply.mutable_commonreply()->set_code(code);
        return reply;
    }

    std::vector<std::string> journal;
    std::vector<OnReply<::pb::GetSharedTokenInfoReply>> data;
    std::vector<OnReply<::pb::GenSharedTokenReply>> gen;
    std::vector<OnReply<::pb::ConfirmSharedTokenReply>> confirm;
    std::vector<OnReply<::pb::ActiveSharedTokenReply>> activate;
    std::vector<OnReply<::pb::TakenShardTokenRewardReply>> take;
    std::vector<OnError> failures; // of the takes, in the order sent
    bool offline = false;
    bool drop = false;
};

std::vector<orvel::test::FixtureAsset> ShareTables() {
    cfg::PBShareFriendConfigs settings;
    (*settings.mutable_shareconfigs())["active_times"].set_value(3);
    (*settings.mutable_shareconfigs())["active_gifts"].set_value(kActivationGift);
    cfg::PBShareFriendConfigStages stages;
    // Activations needed by the three stages, in table order: 3 activations reach the first two, 5
    // reach all three.
    const int32_t needed[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
        auto* entry = stages.add_stageconfigs();
        entry->set_key(10 + i);
        // Stage ids run 10 to 12 while claimed bits go by position from 1, so the two cannot be
        // mixed up unnoticed: a claim of the second stage sends 11, and its mark is bit 2, value
        // 4.
        entry->mutable_value()->set_stage_id(10 + i);
        entry->mutable_value()->set_active_times(needed[i]);
        entry->mutable_value()->set_gifts(kStageGifts[i]);
    }
    cfg::PBShareFriendGifts gifts;
    for (const int32_t id : {kActivationGift, kStageGifts[0], kStageGifts[1], kStageGifts[2]}) {
        auto& gift = (*gifts.mutable_giftconfigs())[id];
        gift.set_gift_id(id);
        gift.add_items(items::kDiamond);
        // Each gift gets its own amount of diamonds: 900 pays 10, 901 pays 11, 902 pays 12 and 903
        // pays 13. A changed total therefore tells which gifts were granted.
        gift.add_nums(id - 890);
    }
    cfg::PBShareFriendWords words;
    (*words.mutable_wordconfigs())[1].set_text("pink");
    (*words.mutable_wordconfigs())[2].set_text("velvet");
    (*words.mutable_wordconfigs())[3].set_text("bow");
    return {Table("PBShareFriendConfigs", settings), Table("PBShareFriendConfigStages", stages),
            Table("PBShareFriendGifts", gifts), Table("PBShareFriendWords", words)};
}

class ShareCodeTest : public ::testing::Test {
protected:
    ShareCodeTest() : fixture(ShareTables()) {
        fixture.MakeLoaded();
        share = std::make_unique<ShareCodeState>(ShareCodeContext{
            .player = *fixture.player, .configs = *fixture.configs, .server = &server, .screens = &screens});
        // The recorded copies are static and outlive a test, so each test starts by emptying them.
        platform::device::Clipboard::ClearRecorded();
    }
    player::PlayerData& Player() { return *fixture.player; }
    // Answers the newest data request, so UpdateActivityData must have sent one first: back() on
    // an empty vector is undefined. `rewards` holds the claimed stages as bits, starting at bit 1.
    void AnswerData(int32_t activeTimes, uint32_t rewards, std::string token = "pink bow") {
        ::pb::GetSharedTokenInfoReply reply;
        reply.mutable_token()->set_token(std::move(token));
        reply.mutable_token()->set_activetimes(activeTimes);
        reply.mutable_token()->set_rewards(rewards);
        // Taken out of the list before it is called, so a request sent from inside the callback
        // can grow the vector without touching the function being run.
        auto held = std::move(server.data.back());
        server.data.pop_back();
        held(reply);
    }

    PlayerFixture fixture;
    HeldShareServer server;
    RecordingScreens screens;
    // Last member, so destroyed first, while the player, server and screens it was given still
    // exist.
    std::unique_ptr<ShareCodeState> share;
};

TEST(ShareInfoPoll, TheFirstPollIsDueAtOnceThenEvery300Seconds) {
    ShareInfoPollTimer timer;
    std::vector<int> pollFrames;
    // At 0.5 s a frame, 300 s is 600 frames. The extra frame lets the loop reach frame 1200, where
    // the third poll falls due; 0.5 is exact in binary, so the sum does not drift.
    for (int frame = 0; frame < 2 * 600 + 1; ++frame) {
        if (timer.Tick(0.5)) {
            pollFrames.push_back(frame);
        }
    }
    ASSERT_EQ(pollFrames.size(), 3u);
    EXPECT_EQ(pollFrames[0], 0);
    EXPECT_EQ(pollFrames[1], 600);
    EXPECT_EQ(pollFrames[2], 1200);
}

TEST(ShareCodeHooks, ThePlayerStatesChangeHookRefreshesTheEntriesAndPassesOn) {
    struct Inner final : player::IPlayerGameHooks {
        void OnShareFriendActivityChanged() override { ++calls; }
        int calls = 0;
    } inner;
    ShareCodeComposition composition({});
    player::PlayerDataServices services;
    services.hooks = &inner;
    // The composition puts its own hook in front of the one already in the services and must still
    // call it. The test goes through the returned services, so one call has to reach both
    // counters.
    services = composition.WithHooks(services);
    int raised = 0;
    const auto id = ShareActivityControler::OnUpdateShareFriendActivityAction.Add([&] { ++raised; });
    services.hooks->OnShareFriendActivityChanged();
    // The action is static and the handler captures a local, so it has to be removed before this
    // test ends.
    ShareActivityControler::OnUpdateShareFriendActivityAction.Remove(id);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(inner.calls, 1);
}

TEST_F(ShareCodeTest, TheRedDotFollowsReachedAndUnclaimedStages) {
    const struct {
        int32_t activeTimes;
        uint32_t rewards;
        bool red;
    } cases[] = {{3, 2, true}, {3, 6, false}, {0, 0, false}, {5, 14, false}, {5, 6, true}, {1, 0, true}};
    for (const auto& c : cases) {
        share->UpdateActivityData();
        AnswerData(c.activeTimes, c.rewards);
        EXPECT_EQ(Player().ShareActShowRed(), c.red) << c.activeTimes << " activations, claimed bits " << c.rewards;
    }
    share->UpdateActivityData();
    // The last case left the red dot on and the code set. The refusal carries an empty token and
    // no activations, so applying it would clear both.
    server.data.back()(HeldShareServer::WithCode<::pb::GetSharedTokenInfoReply>(3));
    EXPECT_TRUE(Player().ShareActShowRed()) << "a refused poll keeps the copy";
    EXPECT_EQ(share->OwnCode(), "pink bow");
}

TEST_F(ShareCodeTest, ACandidateIsShownAsItsWordsAndOnlyACodeWithWordsIsConfirmed) {
    std::vector<std::string> shown;
    const struct {
        const char* token;
        const char* words;
    } cases[] = {{"1:2:3", "pink velvet bow"}, {"1:x:3", "pink bow"}, {"7:8", ""}, {"", ""}};
    for (const auto& c : cases) {
        share->GenerateCode([&](std::string words) { shown.push_back(std::move(words)); });
        ::pb::GenSharedTokenReply reply;
        reply.set_token(c.token);
        server.gen.back()(reply);
        EXPECT_EQ(shown.back(), c.words) << c.token;
    }
    share->GenerateCode([&](std::string words) { shown.push_back(std::move(words)); });
    server.gen.back()(HeldShareServer::WithCode<::pb::GenSharedTokenReply>(4));
    // The four cases each called back once. A refused draw shows a tip and does not call back, so
    // the panel's current words stay.
    EXPECT_EQ(shown.size(), 4u) << "a refusal keeps the last candidate";
    EXPECT_EQ(screens.journal.back(), "tip shared_token_infoerr ");

    bool confirmed = false;
    // An empty code is turned down before any request; had it been sent, the journal would hold
    // "confirm " with nothing after it.
    share->ConfirmCode("", [&](bool ok) { confirmed = ok; });
    EXPECT_EQ(std::count(server.journal.begin(), server.journal.end(), "confirm "), 0) << "nothing sent";
    share->ConfirmCode("pink velvet bow", [&](bool ok) { confirmed = ok; });
    server.confirm.back()(HeldShareServer::WithCode<::pb::ConfirmSharedTokenReply>(2));
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(screens.journal.back(), "tip confirm_token_infoerr ");
    // The code becomes the player's own on the accepted reply, not when the request is sent.
    EXPECT_EQ(share->OwnCode(), "");
    share->ConfirmCode("pink velvet bow", [&](bool ok) { confirmed = ok; });
    server.confirm.back()(::pb::ConfirmSharedTokenReply{});
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(share->OwnCode(), "pink velvet bow");
}

TEST_F(ShareCodeTest, EachAcceptedFriendCodeGrantsTheGiftAndRepeatsAreNotSent) {
    // The line the screens record for one activation gift: 900 - 890 gives 10 diamonds.
    const std::string gift = fmt::format("reward {} x{} ", items::kDiamond, kActivationGift - 890);
    // An empty code gets the same tip as a repeated one.
    share->ActivateFriendCode("", [](bool) {});
    EXPECT_EQ(screens.journal.back(), "tip activity_friendshare_active_activeRepeat ");
    bool ok = false;
    share->ActivateFriendCode("pink bow", [&](bool accepted) { ok = accepted; });
    ::pb::ActiveSharedTokenReply accepted;
    (*accepted.mutable_activeids())["pink bow"] = 1;
    server.activate.back()(accepted);
    EXPECT_TRUE(ok);
    EXPECT_EQ(screens.journal.back(), gift);
    EXPECT_TRUE(Player().ShareActivityActiveIds().contains("pink bow"));

    share->ActivateFriendCode("pink bow", [](bool) {});
    EXPECT_EQ(screens.journal.back(), "tip activity_friendshare_active_activeRepeat ");
    EXPECT_EQ(server.activate.size(), 1u) << "a repeat is not sent";

    share->ActivateFriendCode("velvet bow", [&](bool a) { ok = a; });
    server.activate.back()(HeldShareServer::WithCode<::pb::ActiveSharedTokenReply>(5));
    EXPECT_FALSE(ok);
    EXPECT_EQ(screens.journal.back(), "tip activity_friendshare_active_invalidCode ");
    EXPECT_EQ(std::count(screens.journal.begin(), screens.journal.end(), gift), 1) << "a refusal grants nothing";
}

TEST_F(ShareCodeTest, AStageIsClaimedWithTheOwnCodeAndPaidOnlyWhenAccepted) {
    share->TakeStageReward(11, [](bool) {});
    EXPECT_EQ(screens.journal.back(), "tip share_activity_gencode_tip ") << "no code yet";
    EXPECT_TRUE(server.take.empty());

    share->UpdateActivityData();
    AnswerData(3, 2); // stage 1 claimed, stage 2 reached
    bool ok = false;
    share->TakeStageReward(11, [&](bool a) { ok = a; });
    // The request carries the stage's id, 11, and the player's own code.
    EXPECT_EQ(server.journal.back(), "take 11 pink bow");
    server.take.back()(HeldShareServer::WithCode<::pb::TakenShardTokenRewardReply>(1));
    EXPECT_FALSE(ok);
    EXPECT_EQ(screens.journal.back(), "tip takereward_err_tip ");
    EXPECT_TRUE(Player().ShareActShowRed()) << "still claimable";

    // A refusal does not block the stage: the same claim may be sent again, and this time it is
    // accepted.
    share->TakeStageReward(11, [&](bool a) { ok = a; });
    ::pb::TakenShardTokenRewardReply accepted;
    // 6 is bits 1 and 2. The second stage pays gift 902, so the reward line reads 12 diamonds.
    accepted.set_rewards(6);
    server.take.back()(accepted);
    EXPECT_TRUE(ok);
    EXPECT_EQ(screens.journal.back(), fmt::format("reward {} x{} ", items::kDiamond, kStageGifts[1] - 890));
    EXPECT_FALSE(Player().ShareActShowRed());
}

// Both gifts stopped before their reply (the request out, the game stopped): the next process's share record
// grants the ones it shows spent once and keeps the one it does not until a record shows it landed.
TEST_F(ShareCodeTest, GiftsStoppedBeforeTheirReplyAreSettledByTheNextShareRecordOnce) {
    fixture.store.keepCopies = true;
    share->UpdateActivityData();
    AnswerData(3, 2);
    share->ActivateFriendCode("pink bow", [](bool) {});
    share->TakeStageReward(11, [](bool) {});
    share->TakeStageReward(12, [](bool) {});
    // One data request, one friend's code and two stage claims, all still unanswered. The gifts
    // are written to the save before their replies, which is what the next process works from.
    ASSERT_EQ(server.journal.size(), 4u);
    // The stop: the replies are lost; the next process loads the last save.
    server.activate.clear();
    server.take.clear();
    // The state refers to the old player, so it goes before MakeLoaded brings in the saved copy,
    // and a new one is built on the loaded player.
    share.reset();
    fixture.store.stored = fixture.store.copies.back();
    fixture.MakeLoaded();
    share = std::make_unique<ShareCodeState>(ShareCodeContext{
        .player = *fixture.player, .configs = *fixture.configs, .server = &server, .screens = &screens});
    const int32_t diamonds = Player().GetProp(items::kDiamond);
    // The same record is given twice; the second round must find nothing left to pay.
    for (int round = 0; round < 2; ++round) {
        share->UpdateActivityData();
        ::pb::GetSharedTokenInfoReply reply;
        reply.mutable_token()->set_token("pink bow");
        reply.mutable_token()->set_activetimes(5);
        reply.mutable_token()->set_rewards(2 | 4); // the second stage (11) taken, the third (12) not
        (*reply.mutable_token()->mutable_activeids())["pink bow"] = 1;
        server.data.back()(reply);
    }
    // 10 for the friend's code and 12 for stage 11, 22 in all. The 13 of stage 12 are held back
    // because its bit is not in the record.
    EXPECT_EQ(Player().GetProp(items::kDiamond), diamonds + (kActivationGift - 890) + (kStageGifts[1] - 890));
    // A journal object reads the player's pending takes for one road at the time of each call, so
    // the same object shows the entry gone after the later record.
    const player::TakeJournal gifts(Player(), player::TakeRoad::ShareCodeGift, player::EItemReason::ShareActivity);
    const player::TakeJournal stages(Player(), player::TakeRoad::ShareCodeStage, player::EItemReason::ShareActivity);
    EXPECT_TRUE(gifts.Keys().empty());
    EXPECT_EQ(stages.Keys(), std::vector<int64_t>{12}) << "not shown spent: its request may still be on its way";

    // The late request lands: the third stage shows taken.
    for (int round = 0; round < 2; ++round) {
        share->UpdateActivityData();
        ::pb::GetSharedTokenInfoReply reply;
        reply.mutable_token()->set_token("pink bow");
        reply.mutable_token()->set_activetimes(5);
        reply.mutable_token()->set_rewards(2 | 4 | 8);
        (*reply.mutable_token()->mutable_activeids())["pink bow"] = 1;
        server.data.back()(reply);
    }
    // Bit 3 is now set, so the last 13 are added: 10 + 12 + 13 makes 35 over both passes.
    EXPECT_EQ(Player().GetProp(items::kDiamond),
              diamonds + (kActivationGift - 890) + (kStageGifts[1] - 890) + (kStageGifts[2] - 890));
    EXPECT_TRUE(stages.Keys().empty());
}

// A take the request layer ends with neither answer (nothing sent) is released at once: the press sends again.
TEST_F(ShareCodeTest, ATakeEndedUnansweredIsReleasedAndThePressSendsAgain) {
    share->UpdateActivityData();
    AnswerData(3, 2);
    const player::TakeJournal gifts(Player(), player::TakeRoad::ShareCodeGift, player::EItemReason::ShareActivity);
    const player::TakeJournal stages(Player(), player::TakeRoad::ShareCodeStage, player::EItemReason::ShareActivity);
    server.drop = true;
    std::vector<bool> heard;
    share->ActivateFriendCode("pink bow", [&](bool ok) { heard.push_back(ok); });
    share->TakeStageReward(11, [&](bool ok) { heard.push_back(ok); });
    // Both presses hear no before any callback is called, since the ended exchange is enough to
    // decide.
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    for (const player::TakeJournal* journal : {&gifts, &stages}) {
        // The entry stays in the journal but is no longer in flight, which is what lets the next
        // press use it again.
        ASSERT_EQ(journal->Keys().size(), 1u);
        EXPECT_FALSE(journal->InFlight(journal->Keys()[0]));
        EXPECT_EQ(journal->Doubt(journal->Keys()[0]), player::TakeDoubt::None) << "never sent";
    }

    server.drop = false;
    const int32_t diamonds = Player().GetProp(items::kDiamond);
    share->ActivateFriendCode("pink bow", [&](bool ok) { heard.push_back(ok); });
    share->TakeStageReward(11, [&](bool ok) { heard.push_back(ok); });
    // Two each, because the callbacks of the dropped sends are still in the lists; back() below is
    // the second send.
    ASSERT_EQ(server.activate.size(), 2u);
    ASSERT_EQ(server.take.size(), 2u);
    EXPECT_EQ(gifts.Keys().size(), 1u) << "the code typed again takes its entry's place";
    ::pb::ActiveSharedTokenReply activated;
    (*activated.mutable_activeids())["pink bow"] = 1;
    server.activate.back()(activated);
    ::pb::TakenShardTokenRewardReply taken;
    taken.set_rewards(6);
    server.take.back()(taken);
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(Player().GetProp(items::kDiamond), diamonds + (kActivationGift - 890) + (kStageGifts[1] - 890));
    EXPECT_TRUE(gifts.Keys().empty());
    EXPECT_TRUE(stages.Keys().empty());
}

// A gift whose copy cannot be journalled (no save loaded yet) is not sent, and its press hears no.
TEST(ShareCodeWithoutSave, AGiftThatCannotBeJournalledIsNotSentAndItsPressHearsNo) {
    PlayerFixture fixture(ShareTables());
    // Builds the player without loading a save, so there is nowhere to write a pending take.
    fixture.Make();
    ASSERT_EQ(fixture.player->Data(), nullptr);
    ::pb::ActivitySharedToken own;
    own.set_token("pink bow");
    own.set_activetimes(3);
    // The own code and 3 activations go straight into the player state. Without a code the stage
    // claim would stop at the missing-code tip and not reach the journal.
    fixture.player->UpdateShareActivityData(own);
    HeldShareServer server;
    RecordingScreens screens;
    ShareCodeState share(ShareCodeContext{
        .player = *fixture.player, .configs = *fixture.configs, .server = &server, .screens = &screens});
    std::vector<bool> heard;
    share.ActivateFriendCode("velvet bow", [&](bool ok) { heard.push_back(ok); });
    share.TakeStageReward(11, [&](bool ok) { heard.push_back(ok); });
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_TRUE(server.activate.empty());
    EXPECT_TRUE(server.take.empty());
}

// A friend's code is journalled under a key of the journal with the code as typed; an older save's entry,
// keyed by the code hashed, is settled by the share record all the same. A refused code (mistyped) is
// released on disk: the next record drops it even after a stop.
TEST_F(ShareCodeTest, FriendCodeGiftsAreKeyedWithTheirCodeAndOlderHashedEntriesSettleToo) {
    fixture.store.keepCopies = true;
    // An entry written by hand the way an older save holds it: keyed by the hash, with no code
    // text beside it. Its 40 diamonds differ from the table's 10, so the payment shows that the
    // stored copy is granted and not the current gift.
    cfg::PendingTake& older = *Player().Data()->add_pending_takes();
    older.set_road(static_cast<int32_t>(player::TakeRoad::ShareCodeGift));
    // The mask clears the top bit, so the key is not negative as a signed 64-bit number.
    older.set_key(player::TextTakeKey("velvet bow") & 0x7fffffffffffffffll);
    older.set_doubt(static_cast<int32_t>(player::TakeDoubt::MayArrive));
    auto* copy = older.add_rewards();
    copy->set_id(items::kDiamond);
    copy->set_num(40);
    const int32_t diamonds = Player().GetProp(items::kDiamond);

    share->ActivateFriendCode("pink cat", [](bool) {});
    server.activate.back()(HeldShareServer::WithCode<::pb::ActiveSharedTokenReply>(5));
    // Index 0 is the older entry and index 1 the refused code. The check reads the stored copy,
    // since a mark kept just in memory would be lost at a stop.
    ASSERT_EQ(fixture.store.copies.back().pending_takes_size(), 2);
    EXPECT_EQ(fixture.store.copies.back().pending_takes(1).doubt(), static_cast<int32_t>(player::TakeDoubt::None))
        << "the refusal, saved";
    share->ActivateFriendCode("pink bow", [](bool) {});
    const player::TakeJournal gifts(Player(), player::TakeRoad::ShareCodeGift, player::EItemReason::ShareActivity);
    ASSERT_EQ(gifts.Keys().size(), 3u);
    // The typed text is kept as the entry's subject, so a record that lists codes can be matched
    // to it without hashing.
    EXPECT_EQ(gifts.Subject(gifts.Keys()[1]), "pink cat");
    EXPECT_EQ(gifts.Subject(gifts.Keys()[2]), "pink bow");

    // The record lists the older code and this one: the older one granted, this one left to its reply; the
    // refused one dropped.
    share->UpdateActivityData();
    ::pb::GetSharedTokenInfoReply reply;
    (*reply.mutable_token()->mutable_activeids())["velvet bow"] = 1;
    (*reply.mutable_token()->mutable_activeids())["pink bow"] = 1;
    server.data.back()(reply);
    // "pink bow" is in the record too, but its request is still in flight in this process. Paying
    // it here and again on its reply would grant it twice.
    EXPECT_EQ(Player().GetProp(items::kDiamond), diamonds + 40);
    ASSERT_EQ(gifts.Keys().size(), 1u);
    EXPECT_EQ(gifts.Subject(gifts.Keys()[0]), "pink bow");
    ::pb::ActiveSharedTokenReply activated;
    (*activated.mutable_activeids())["pink bow"] = 1;
    server.activate.back()(activated);
    // 40 from the older entry and 10 from the reply, 50 in all, with no entry left behind.
    EXPECT_EQ(Player().GetProp(items::kDiamond), diamonds + 40 + (kActivationGift - 890));
    EXPECT_TRUE(gifts.Keys().empty());
}

TEST_F(ShareCodeTest, OfflineEveryPressPromptsAndNothingIsSent) {
    share->UpdateActivityData();
    AnswerData(3, 2);
    // Drops the data request from the setup, so an empty journal at the end means that nothing was
    // sent while offline.
    server.journal.clear();
    server.offline = true;
    struct Press {
        const char* name;
        std::function<void()> press;
    };
    const Press presses[] = {
        {"draw", [&] { share->GenerateCode([](std::string) {}); }},
        {"confirm", [&] { share->ConfirmCode("pink bow", [](bool) {}); }},
        {"friend's code", [&] { share->ActivateFriendCode("velvet bow", [](bool) {}); }},
        {"stage claim", [&] { share->TakeStageReward(11, [](bool) {}); }},
    };
    for (const Press& p : presses) {
        // Cleared before each press, so exactly one prompt per press is checked, with no tip
        // beside it.
        screens.journal.clear();
        p.press();
        EXPECT_EQ(screens.journal, std::vector<std::string>{"offline"}) << p.name;
    }
    share->UpdateActivityData();
    EXPECT_TRUE(server.journal.empty()) << "nothing sent offline";
    // The single entry is from the last press above; a prompt from the poll would have made it
    // two.
    EXPECT_EQ(screens.journal, std::vector<std::string>{"offline"}) << "the poll does not prompt";
    EXPECT_TRUE(share->PromptIfOffline());
    server.offline = false;
    EXPECT_FALSE(share->PromptIfOffline());
}

TEST_F(ShareCodeTest, CopyingWithoutACodeShowsAnErrorAndCopiesNothing) {
    // An empty code returns false, shows the same tip as a stage claim without a code, and leaves
    // the clipboard alone.
    EXPECT_FALSE(share->CopyCode(""));
    EXPECT_EQ(screens.journal.back(), "tip share_activity_gencode_tip ");
    EXPECT_TRUE(platform::device::Clipboard::Recorded().empty());
    EXPECT_TRUE(share->CopyCode("pink bow"));
    EXPECT_EQ(screens.journal.back(), "tip confirm_token_info_success ");
    EXPECT_EQ(platform::device::Clipboard::Recorded(), std::vector<std::string>{"pink bow"});
}

} // namespace
} // namespace orvel::liveops::share_code::test
