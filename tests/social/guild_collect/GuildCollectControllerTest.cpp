// The guild collect controller over the player fixture and a server whose replies the test hands back:
// donuts by level mode, the start-up of an edition, the ranking's 10 s window, uploads that count only when
// the server took them, gift-box claims (one save with their items, once), the rank reward (granted once, its
// take retried until the server records it), and the opening and closing of an edition.

#include "social/guild_collect/GuildCollectController.h"

#include "../../liveops/activity/ActivityFixture.h"
#include "player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <fmt/format.h>

namespace orvel::social::guild_collect::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace items = player::test::items;
using liveops::activity::test::RecordingScreens;
using player::test::PlayerFixture;
using player::test::Table;
using State = ::pb::GetActivityStateReply;

// Entry() puts this moment inside the activity's run, from 3600 s before it to 7200 s after it.
// The constructor sets the server time to it.
constexpr int64_t kNow = 1'800'000'000;
// The gate table and the save are built from the same number. The save starts five levels above
// it, so a test that needs a closed gate lowers the level itself.
constexpr int32_t kGateLevel = 20;
constexpr const char* kMe = "me-1";

// Each request writes a line to the journal and parks its two callbacks in a queue. The controller
// hears back when the test calls Answer or Fail, so a test can check what holds between a request
// and its reply.
class HeldCollectServer final : public IGuildCollectServer {
public:
    bool IsOffline() const override { return offline; }
    void GetActivityState(int32_t id, OnReply<State> reply, OnError error) override {
        // Tests compare these lines as whole strings, such as "state 15", so a change of wording
        // here breaks them.
        journal.push_back(fmt::format("state {}", id));
        states.push_back({std::move(reply), std::move(error)});
    }
    void GetRank(uint32_t rankId, OnReply<::pb::GetUserRankDataReply> reply, OnError error) override {
        journal.push_back(fmt::format("rank {}", rankId));
        ranks.push_back({std::move(reply), std::move(error)});
    }
    void IncrRankScore(uint32_t rankId, int32_t score, OnReply<::pb::IncrUserRankListReply> reply,
                       OnError error) override {
        journal.push_back(fmt::format("incr {} {}", rankId, score));
        incrs.push_back({std::move(reply), std::move(error)});
    }
    void TakeRankReward(int32_t id, OnReply<::pb::TakeActivityRankRewardReply> reply, OnError error) override {
        journal.push_back(fmt::format("take {}", id));
        takes.push_back({std::move(reply), std::move(error)});
    }

    // The two ways one request can end. Answer and Fail each call one of them and drop the other.
    template <class Reply> struct Held {
        OnReply<Reply> reply;
        OnError error;
    };
    // Settles the oldest waiting request. The pair is moved out and popped before the callback
    // runs, so a request that the callback sends is not mixed up with the one being settled. On an
    // empty queue the assertion records a failure and leaves this helper, but the calling test
    // runs on.
    template <class Reply> static void Answer(std::deque<Held<Reply>>& queue, Reply reply) {
        ASSERT_FALSE(queue.empty());
        Held<Reply> held = std::move(queue.front());
        queue.pop_front();
        held.reply(reply);
    }
    // Ends the request through the error callback, as a lost connection would. A refusal is
    // different: it goes through Answer, as a reply with a non-zero code.
    template <class Reply> static void Fail(std::deque<Held<Reply>>& queue) {
        ASSERT_FALSE(queue.empty());
        Held<Reply> held = std::move(queue.front());
        queue.pop_front();
        held.error("connection reset");
    }

    bool offline = false;
    std::vector<std::string> journal;
    std::deque<Held<State>> states;
    std::deque<Held<::pb::GetUserRankDataReply>> ranks;
    std::deque<Held<::pb::IncrUserRankListReply>> incrs;
    std::deque<Held<::pb::TakeActivityRankRewardReply>> takes;
};

std::vector<orvel::test::FixtureAsset> CollectTables() {
    cfg::PBEventOverallConfig gates;
    // The map key and the row's own activity id are both set to the same constant, so a lookup by
    // key finds a row that agrees with it.
    auto& gate = (*gates.mutable_configs())[GuildCollectController::kActivityId];
    gate.set_activityid(GuildCollectController::kActivityId);
    gate.set_level(kGateLevel);
    gate.set_turnon(1);
    cfg::PBEVGuildCollectRewards boxes;
    // Stage, guild points needed, diamonds paid. A guild total of 350 reaches the boxes at 100 and
    // 300 but not the one at 600.
    for (const auto& [stage, point, diamonds] : {std::tuple{1, 100, 5}, {2, 300, 10}, {3, 600, 20}}) {
        auto* box = boxes.add_rewards();
        box->set_stage(stage);
        box->set_point(point);
        box->add_itemtype(items::kDiamond);
        box->add_itemnum(diamonds);
        box->set_rewardres("box" + std::to_string(stage));
        box->set_open_rewardres("open" + std::to_string(stage));
    }
    cfg::PBEVGuildCollectLBRewards ranks;
    // Places 1 and 2 are the whole table. The tests rely on place 3 having no row.
    for (const auto& [place, diamonds] : {std::pair{1, 50}, {2, 30}}) {
        auto* row = ranks.add_rewards();
        row->set_rank(place);
        row->add_itemtype(items::kDiamond);
        row->add_itemnum(diamonds);
        row->set_rewardres("rank" + std::to_string(place));
    }
    return {Table("PBEventOverallConfig", gates), Table("PBEVGuildCollectRewards", boxes),
            Table("PBEVGuildCollectLBRewards", ranks)};
}

// A ranking: (user id, score) rows in order, and the guild total.
::pb::GetUserRankDataReply Ranking(std::vector<std::pair<std::string, int32_t>> rows, int32_t total, int32_t code = 0) {
    ::pb::GetUserRankDataReply reply;
    // Rows go in as given, with no sorting and no place written. StartOpen lists the player first
    // even with a score of 0.
    for (const auto& [id, score] : rows) {
        auto* row = reply.add_rankdata()->mutable_base();
        row->set_userid(id);
        row->set_score(score);
        row->set_name("name of " + id);
    }
    // The total is set apart from the rows and need not be their sum: rows of 9 and 4 can come
    // with a total of 250. That lets small own scores go with a total high enough for the boxes.
    reply.set_otherdata(total);
    reply.mutable_commonreply()->set_code(code);
    return reply;
}

State StateReply(State::ActivityState state, int32_t hasCaculate = 0, int32_t code = 0) {
    State reply;
    reply.set_state(state);
    // Doubled braces print as single ones in fmt, so a value of 1 gives {"HasCaculate":1}.
    reply.set_activitydata(fmt::format(R"({{"HasCaculate":{}}})", hasCaculate));
    reply.mutable_commonreply()->set_code(code);
    return reply;
}

::pb::ActivityEntry Entry(int32_t version = 1) {
    ::pb::ActivityEntry entry;
    entry.set_aid(GuildCollectController::kActivityId);
    entry.set_version(version);
    // No test moves the server time out of this span, so openings and closings come from the state
    // in the reply.
    entry.set_stime(kNow - 3600);
    entry.set_etime(kNow + 7200);
    return entry;
}

class GuildCollectTest : public ::testing::Test {
protected:
    GuildCollectTest() : fixture(CollectTables()) {
        fixture.MakeLoaded();
        Player().RefreshServerTime(kNow);
        // The rankings name the player's row by this id. Without it the controller could not tell
        // which score and place are its own.
        Save().set_user_id(kMe);
        Save().set_level(kGateLevel + 5);
        // The lambdas read the members at the time of the call, so a test can change guildId or
        // seconds after the controller is built and the next call sees it.
        ctrl = std::make_unique<GuildCollectController>(GuildCollectContext{
            .player = Player(),
            .configs = *fixture.configs,
            .server = &server,
            .screens = &screens,
            .guildId = [this] { return guildId; },
            .removeBadge = [this](int32_t id) { badgesRemoved.push_back(id); },
            .secondsNow = [this] { return seconds; }});
        ctrl->OnChanged.Add([this](bool open) { announced.push_back(open); });
    }

    player::PlayerData& Player() { return *fixture.player; }
    // This is the live save, which tests also write to. What was persisted is read from
    // fixture.store.stored instead.
    cfg::PBKxPlayer& Save() { return *fixture.player->Data(); }

    // Init through its state and ranking replies.
    void Start(State state, ::pb::GetUserRankDataReply ranking, int32_t version = 1) {
        ctrl->Init(Entry(version));
        // Answer takes the oldest request, so a state request left over from before would receive
        // this reply in place of the new one.
        HeldCollectServer::Answer(server.states, std::move(state));
        // When no ranking request is waiting, the ranking argument has no effect. Tests that start
        // again after a ranking was accepted first move seconds on by 20, past the 10 s window.
        if (!server.ranks.empty()) {
            HeldCollectServer::Answer(server.ranks, std::move(ranking));
        }
    }
    // The player's own score and the guild total are given separately because boxes depend on
    // both: the total reaches them, and an own score above 0 gives the right to take them.
    void StartOpen(int32_t myScore, int32_t total) {
        Start(StateReply(State::ActivityOpen), Ranking({{kMe, myScore}, {"other", 1}}, total));
    }

    PlayerFixture fixture;
    HeldCollectServer server;
    RecordingScreens screens;
    // Stands for being in a guild; the open rules test uses 0 for having none.
    int32_t guildId = 7;
    // The clock behind the ranking window. It is separate from the server time, so moving it does
    // not bring the activity nearer to its end.
    double seconds = 1000.0;
    std::vector<int32_t> badgesRemoved;
    std::vector<bool> announced;
    // Declared last and so destroyed first, while the server, the screens and the members its
    // lambdas read still exist.
    std::unique_ptr<GuildCollectController> ctrl;
};

TEST(GuildCollectPoints, ByLevelModeAndDoubledWithTheBuff) {
    using match3::ELevelMode;
    // Infinity earns 2 like Hard. Endless and the cast value 9 earn 0, which the buff leaves at 0,
    // while SuperHard goes from 3 to 6.
    const struct {
        ELevelMode mode;
        int32_t plain;
    } cases[] = {{ELevelMode::Normal, 1},  {ELevelMode::Hard, 2},     {ELevelMode::SuperHard, 3},
                 {ELevelMode::Endless, 0}, {ELevelMode::Infinity, 2}, {static_cast<ELevelMode>(9), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GuildCollectPoints(c.mode, false), c.plain) << static_cast<int>(c.mode);
        EXPECT_EQ(GuildCollectPoints(c.mode, true), c.plain * 2) << static_cast<int>(c.mode);
    }
}

TEST_F(GuildCollectTest, StartUpTakesTheEntryOnlyAfterTheStateAndTheRankingBothTook) {
    // A refused state: nothing asked further, nothing taken.
    ctrl->Init(Entry());
    // The reply says the activity is open, but its code of 5 is a refusal, and the code wins.
    HeldCollectServer::Answer(server.states, StateReply(State::ActivityOpen, 0, 5));
    EXPECT_TRUE(server.ranks.empty());
    EXPECT_EQ(ctrl->ActivityData(), nullptr);
    // A refused ranking: the entry is still not taken and the event stays closed.
    Start(StateReply(State::ActivityOpen), Ranking({}, 0, 3));
    EXPECT_EQ(ctrl->ActivityData(), nullptr);
    EXPECT_FALSE(ctrl->IsOpen());
    EXPECT_TRUE(announced.empty());

    Start(StateReply(State::ActivityOpen), Ranking({{"other", 9}, {kMe, 4}}, 250));
    ASSERT_NE(ctrl->ActivityData(), nullptr);
    EXPECT_EQ(ctrl->GuildScore(), 250);
    EXPECT_EQ(ctrl->GetMyScore(), 4);
    // The player's row is the second of the two.
    EXPECT_EQ(ctrl->GetRank(), 2);
    // A total of 250 is past the box at 100 and short of the one at 300, which gives stage 1.
    EXPECT_EQ(ctrl->GetGuildRewardStage(), 1);
    EXPECT_TRUE(ctrl->IsOpen());
    EXPECT_EQ(announced, (std::vector<bool>{true}));
    ASSERT_TRUE(Save().has_guild_collect());
    // Start-up leaves -1 here; the edition's number is written by a later OnUpdate.
    EXPECT_EQ(Save().guild_collect().version(), -1) << "the opening is due";
    // The first start stopped after its refused state, so it has no rank line. The third asked for
    // the ranking again with the clock unmoved, which shows that a refused ranking opens no
    // window.
    EXPECT_EQ(server.journal,
              (std::vector<std::string>{"state 15", "state 15", "rank 15", "state 15", "rank 15"}));
}

TEST_F(GuildCollectTest, OpenRulesFollowTheGateLevelTheGuildAndTheState) {
    StartOpen(1, 0);
    const struct {
        int32_t level;
        int32_t guild;
        bool open;
        bool inMatch;
    } cases[] = {{kGateLevel - 1, 7, false, false}, {kGateLevel, 7, true, false}, {kGateLevel + 1, 7, true, true},
                 {kGateLevel + 1, 0, true, false}};
    for (const auto& c : cases) {
        Save().set_level(c.level);
        guildId = c.guild;
        EXPECT_EQ(ctrl->IsOpen(), c.open) << c.level << " guild " << c.guild;
        EXPECT_EQ(ctrl->IsOpenInMatch(), c.inMatch) << c.level << " guild " << c.guild;
    }
}

TEST_F(GuildCollectTest, TheRankingIsServedFromMemoryForTenSecondsAfterASuccess) {
    StartOpen(1, 10);
    int served = 0;
    // Exactly 10.0 s after the fetch still counts as inside the window; the extra 0.5 s below is
    // what sends a new request.
    seconds += 10.0;
    ctrl->RefreshRank(false, [&](bool fresh) { served += fresh ? 1 : 0; });
    EXPECT_EQ(served, 1);
    EXPECT_TRUE(server.ranks.empty()) << "within the window";

    seconds += 0.5;
    ctrl->RefreshRank(false, [&](bool fresh) { served += fresh ? 1 : 0; });
    ASSERT_EQ(server.ranks.size(), 1u);
    HeldCollectServer::Fail(server.ranks);
    EXPECT_EQ(served, 1) << "a failed fetch is not fresh";
    // A failure does not open a window: the next ask goes out again.
    ctrl->RefreshRank(false);
    ASSERT_EQ(server.ranks.size(), 1u);
    HeldCollectServer::Answer(server.ranks, Ranking({{kMe, 3}}, 40));
    EXPECT_EQ(ctrl->GuildScore(), 40);
}

TEST_F(GuildCollectTest, AnUploadCountsOnlyWhenTheServerTookIt) {
    StartOpen(1, 10);
    seconds += 1.0; // the follow-up fetches are served from memory
    ctrl->UploadScore(3);
    ASSERT_EQ(server.incrs.size(), 1u);
    EXPECT_EQ(server.journal.back(), "incr 15 3");
    ::pb::IncrUserRankListReply refused;
    // This refusal arrives through the reply callback, so the controller has to read the code
    // before it adds points.
    refused.mutable_commonreply()->set_code(2);
    HeldCollectServer::Answer(server.incrs, refused);
    EXPECT_EQ(ctrl->GuildScore(), 10) << "a refused upload adds nothing";

    ctrl->UploadScore(4);
    HeldCollectServer::Fail(server.incrs);
    EXPECT_EQ(ctrl->GuildScore(), 10) << "a failed upload adds nothing";

    ctrl->UploadScore(2);
    // A default reply has code 0 and counts as accepted. The ranking is still served from memory,
    // so 12 comes from the controller adding the 2 points to its own total of 10.
    HeldCollectServer::Answer(server.incrs, ::pb::IncrUserRankListReply{});
    EXPECT_EQ(ctrl->GuildScore(), 12);
}

TEST_F(GuildCollectTest, NoDonutsNoIncrementButTheRankingIsRefreshedAndAtTheGateLevelNothingIsSent) {
    StartOpen(1, 10);
    // Past the window, so that the refresh shows up as a real request.
    seconds += 30.0;
    ctrl->UploadScore(ctrl->GetScore(match3::ELevelType::Main, match3::ELevelMode::Endless));
    EXPECT_TRUE(server.incrs.empty());
    EXPECT_EQ(server.ranks.size(), 1u);

    // A gold level won at the gate level does not raise the level: no points are sent.
    server.ranks.clear();
    // Equal to the gate level, the same edge at which IsOpenInMatch is false. Neither the
    // increment nor the refresh goes out.
    Save().set_level(kGateLevel);
    ctrl->UploadScore(2);
    EXPECT_TRUE(server.incrs.empty());
    EXPECT_TRUE(server.ranks.empty());
}

TEST_F(GuildCollectTest, AGiftBoxIsTakenOnceWithItsItemsInOneSave) {
    StartOpen(2, 350);
    EXPECT_EQ(ctrl->GetCouldRewardCount(), 2) << "boxes at 100 and 300 reached";
    const int32_t diamonds = Player().Diamond();
    const int saves = fixture.store.saves;
    EXPECT_EQ(ctrl->ClaimGiftBox(2), (std::vector<std::pair<int32_t, int32_t>>{{items::kDiamond, 10}}));
    EXPECT_EQ(fixture.store.saves, saves + 1) << "the box and its items are one save";
    // The stored copy is checked as well as the live save, since a box marked in memory alone
    // could be claimed again after a reload.
    ASSERT_TRUE(fixture.store.stored.has_value());
    EXPECT_EQ(fixture.store.stored->guild_collect().get_giftboxs_size(), 1);
    EXPECT_EQ(Player().Diamond(), diamonds + 10);
    EXPECT_TRUE(ctrl->ClaimGiftBox(2).empty()) << "taken already";
    EXPECT_TRUE(ctrl->ClaimGiftBox(3).empty()) << "not reached";
    // The rank reward shares the list of taken boxes but cannot be claimed as a gift box.
    EXPECT_TRUE(ctrl->ClaimGiftBox(GuildCollectController::kRankRewardStage).empty());
    EXPECT_EQ(Player().Diamond(), diamonds + 10);
    EXPECT_EQ(ctrl->GetCouldRewardCount(), 1);
}

TEST_F(GuildCollectTest, AMemberWithoutDonutsOfHisOwnHasNoBoxToTake) {
    // 650 is past the last box at 600, so IsFinish holds by the guild total even though this
    // member's score of 0 bars every claim.
    StartOpen(0, 650);
    EXPECT_EQ(ctrl->GetCouldRewardCount(), 0);
    EXPECT_TRUE(ctrl->ClaimGiftBox(1).empty());
    EXPECT_TRUE(ctrl->IsFinish());
}

TEST_F(GuildCollectTest, TheRankRewardIsGrantedOnceAndItsTakeRetriedUntilTheServerRecordsIt) {
    Start(StateReply(State::ActivityRwd), Ranking({{kMe, 9}, {"other", 5}}, 90));
    EXPECT_EQ(ctrl->GetCouldRewardCount(), 1) << "the rank reward of place 1";
    const int32_t diamonds = Player().Diamond();
    const int saves = fixture.store.saves;
    // The grant is saved before the server has answered the take, which is still held below. A
    // lost reply therefore cannot cost the player the items.
    ctrl->OnUpdate();
    EXPECT_EQ(Player().Diamond(), diamonds + 50);
    EXPECT_EQ(fixture.store.saves, saves + 1) << "the items and box 10000 are one save";
    EXPECT_TRUE(fixture.store.stored->guild_collect().get_giftboxs().size() == 1 &&
                fixture.store.stored->guild_collect().get_giftboxs(0) == GuildCollectController::kRankRewardStage);
    EXPECT_NE(std::find(screens.journal.begin(), screens.journal.end(), "view 8 2"), screens.journal.end());
    ASSERT_EQ(server.takes.size(), 1u);
    HeldCollectServer::Fail(server.takes);

    ctrl->OnUpdate();
    EXPECT_EQ(Player().Diamond(), diamonds + 50) << "granted once";
    // OnUpdate does not repeat a failed take. The retry comes with the next start, so frequent
    // updates do not flood the server.
    EXPECT_TRUE(server.takes.empty());

    // The next activity list tries the take again, without a second grant.
    seconds += 20.0;
    Start(StateReply(State::ActivityRwd), Ranking({{kMe, 9}, {"other", 5}}, 90));
    // The take went out during start-up, with no OnUpdate in between, so retrying does not pass
    // through the grant.
    ASSERT_EQ(server.takes.size(), 1u);
    ::pb::TakeActivityRankRewardReply refused;
    refused.mutable_commonreply()->set_code(4);
    HeldCollectServer::Answer(server.takes, refused);
    seconds += 20.0;
    Start(StateReply(State::ActivityRwd), Ranking({{kMe, 9}, {"other", 5}}, 90));
    ASSERT_EQ(server.takes.size(), 1u) << "a refused take is tried again too";
    HeldCollectServer::Answer(server.takes, ::pb::TakeActivityRankRewardReply{});
    EXPECT_TRUE(ctrl->IsHandleRankGiftBox());
    seconds += 20.0;
    // The state now carries HasCaculate 1, which tells the controller that no take is needed.
    Start(StateReply(State::ActivityRwd, 1), Ranking({{kMe, 9}, {"other", 5}}, 90));
    EXPECT_TRUE(server.takes.empty()) << "settled on the server";
    ctrl->OnUpdate();
    EXPECT_EQ(Player().Diamond(), diamonds + 50);
}

TEST_F(GuildCollectTest, ARankRewardNeedsOwnDonutsAndARowForThePlace) {
    const struct {
        std::vector<std::pair<std::string, int32_t>> rows;
        bool rewarded;
    } cases[] = {{{{"a", 5}, {"b", 4}, {kMe, 3}}, false}, // place 3 has no row
                 {{{kMe, 0}, {"b", 0}}, false},           // no own donuts
                 {{{"a", 5}, {kMe, 3}}, true}};
    for (const auto& c : cases) {
        // Moves past the ranking window so that each case's rows are fetched; otherwise the
        // previous case's ranking would be served.
        seconds += 20.0;
        Start(StateReply(State::ActivityRwd), Ranking(c.rows, 10));
        EXPECT_EQ(ctrl->GetRankReward() != nullptr, c.rewarded) << c.rows.size();
    }
    // The last case leaves the player in second place, so the reward comes from the row for place
    // 2.
    EXPECT_EQ(ctrl->GetRankReward()->rank(), 2);
}

TEST_F(GuildCollectTest, ANewEditionClearsTheBoxesAndShowsTheInfoPopUpOnceThenTheCloseResetsIt) {
    StartOpen(2, 150);
    // The opening is done here: the version goes from -1 to 1, the badge is removed and the pop-up
    // is queued.
    ctrl->OnUpdate();
    EXPECT_EQ(Save().guild_collect().version(), 1);
    EXPECT_EQ(std::count(screens.journal.begin(), screens.journal.end(), "view 8 1"), 1);
    EXPECT_EQ(badgesRemoved, (std::vector<int32_t>{15}));
    // The pop-up waits in the screen queue, so its push is looked for after the queue has run.
    screens.RunQueue();
    EXPECT_NE(std::find(screens.journal.begin(), screens.journal.end(), "push UIGuildCollectInfo"),
              screens.journal.end());
    ctrl->OnUpdate();
    EXPECT_EQ(std::count(screens.journal.begin(), screens.journal.end(), "view 8 1"), 1) << "shown once";
    ASSERT_FALSE(ctrl->ClaimGiftBox(1).empty());

    seconds += 20.0;
    StartOpen(2, 150);
    EXPECT_TRUE(ctrl->IsGetGiftBox(1)) << "the same edition keeps its boxes";
    seconds += 20.0;
    // The version alone marks a new edition. Going from 1 to 2 drops the box taken above, although
    // the total of 150 still reaches it.
    Start(StateReply(State::ActivityOpen), Ranking({{kMe, 2}}, 150), 2);
    EXPECT_FALSE(ctrl->IsGetGiftBox(1)) << "a new edition starts empty";
    ctrl->OnUpdate();
    EXPECT_EQ(std::count(screens.journal.begin(), screens.journal.end(), "view 8 1"), 2);

    seconds += 20.0;
    // Drops the announcements of the earlier openings, so that the list compared below holds just
    // the closing.
    announced.clear();
    Start(StateReply(State::ActivityClose), Ranking({{kMe, 2}}, 150), 2);
    // Counted after the start, so the one extra save expected below belongs to the closing in
    // OnUpdate.
    const int saves = fixture.store.saves;
    ctrl->OnUpdate();
    // Back to -1, the same value a fresh start leaves, so a later edition is again due for its
    // opening.
    EXPECT_EQ(Save().guild_collect().version(), -1);
    EXPECT_EQ(fixture.store.saves, saves + 1);
    EXPECT_EQ(announced, (std::vector<bool>{false}));
    ctrl->OnUpdate();
    EXPECT_EQ(fixture.store.saves, saves + 1) << "closed once";
}

} // namespace
} // namespace orvel::social::guild_collect::test
