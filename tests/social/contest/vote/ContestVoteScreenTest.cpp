// The contest's vote panels, their rules page and the contest shop from the game's built content over a
// fresh save and the contest controller with a scripted server: a pair vote from tap to the next pair, the
// failed vote, the ticket line and countdown, the vote reward claim and its weighted draw, the guild-mate
// rows, and a purchase, with their stored pictures.
// Regenerate after an intended change of a prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R ContestVoteScreen

#include "ui/level/LevelPanelContentTest.h"

#include "social/contest/ContestComposition.h"
#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/shop/UISuitGamesShopBuyItem.h"
#include "social/contest/shop/UISuitGamesShopPanel.h"
#include "social/contest/vote/ContestPlayTypes.h"
#include "social/contest/vote/ScriptedVoteServer.h"
#include "social/contest/vote/UISuitGamesVoteClubmatesPanel.h"
#include "social/contest/vote/UISuitGamesVotePanel.h"

#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpTypeItem.h"
#include "liveops/makeup_battle/tiles/ActivityPveShopSubTypeItem.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "player/TakeJournal.h"
#include "support/GoldenImage.h"
#include "support/TableFixtures.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace social::contest;
using social::contest::test::Entry;
namespace cfg = ::Orvel::Match3::Config;

constexpr std::string_view kVote = UISuitGamesVotePanel::kUIName;
constexpr std::string_view kMates = UISuitGamesVoteClubmatesPanel::kUIName;
constexpr std::string_view kShop = UISuitGamesShopPanel::kUIName;
// Tests below rely on these numbers: the limit of 10 in the ticket texts, 600 in the countdown
// arithmetic and 20 in the claim texts.
constexpr int32_t kSeason = 2; // the sample season running from 2026 to 2036: 10 tickets, 600 s each, 20 votes a reward

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

// Puts the contest screens over a scripted server that keeps each request until the test answers
// it, so state can be checked between a tap and its reply. The record member plays the server's
// copy: a test edits it, then delivers it through Serve() or with an answer.
class ContestVoteScreen : public LevelPanelContentTest {
protected:
    ContestVoteScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              // The base class is built before the members below, so the services are lambdas that
              // reach server, screens and codes only when called.
              ContestComposition::AddFactories(factories,
                                               {.server = [this] { return &server; },
                                                .configs = &configs,
                                                .screens = [this] { return &screens; },
                                                .showErrCode = [this](int32_t code) { codes.push_back(code); },
                                                .promptOffline = [this](bool, bool) { ++offlinePrompts; }});
          }) {
        liveops::makeup_battle::RegisterMakeUpBattleTypes();
        meta::makeup::looks::RegisterLooksTypes();
        RegisterContestPlayTypes();
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); }});
        m_pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
            meta::makeup::looks::MakeUpToolManagerServices{.catalog = &m_catalog, .panels = m_manager.get()});
        // The pool is handed out through a getter that reads m_pool at each call. The destructor
        // removes this getter before it frees the pool.
        liveops::makeup_battle::SetFigurePool([this] { return m_pool.get(); });
        // The reward flow adds items through Grants on the test's own player, so whatever it hands
        // out can be read back with GetProp.
        ui::GameLogic::AddFlow(std::make_unique<ui::ClaimReward>(ui::ClaimReward::Services{
            .ui = m_manager.get(), .addItem = [this](int32_t id, int32_t count, player::EItemReason reason) {
                player::Grants(Player()).AddItem(id, count, reason);
            }}));
        // The address of the member is registered once. A test that assigns a new ScriptedRandom
        // to it changes the script without registering again.
        VoteRewardBlock::SetRandom(&random);
        // The same moment serves as server time and as the record's last calculation time, so
        // countdowns in the tests can be written as offsets from now.
        now = Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp();
        Player().RefreshServerTime(now);
        record.set_seasonid(kSeason);
        record.set_tickets(10);
        record.set_lastcaculatetime(now);
        Ctrl().Init(&record);
    }
    ~ContestVoteScreen() override {
        // Panels are closed and given a few frames to go while the services they may use are still
        // installed. The global hooks are cleared after that.
        m_manager->CloseAll();
        Settle(5);
        VoteRewardBlock::SetRandom(nullptr);
        ui::GameLogic::Clear();
        liveops::makeup_battle::SetFigurePool({});
        m_pool.reset();
        meta::makeup::looks::LooksServices::Install({});
    }

    SuitGamesCtrl& Ctrl() { return *SuitGamesCtrl::Of(Player()); }
    // The contest record as the server holds it now.
    void Serve(int32_t tickets, int32_t voteTimes, int64_t lastCaculate = 0) {
        // Changes the shared record and passes it to the controller. A lastCaculate of 0 stands
        // for now, which restarts the wait for the next ticket. An open panel's claim button is
        // redrawn separately, with RefreshClaimTimes().
        record.set_tickets(tickets);
        record.set_votetimes(voteTimes);
        record.set_lastcaculatetime(lastCaculate != 0 ? lastCaculate : now);
        Ctrl().UpdateMatchContestData(&record);
    }
    UISuitGamesVotePanel* OpenVote(std::vector<pb::PackRankData> pair) {
        m_manager->Push(kVote, UISuitGamesVotePanel::OpenParam{.datas = std::move(pair)});
        Settle();
        return m_manager->Get<UISuitGamesVotePanel>(std::string(kVote));
    }
    std::vector<pb::PackRankData> Pair() {
        // The counts are chosen so that a vote for Ava makes 11 against 12. Bea still leads, which
        // keeps the voted side and the leading side apart in the checks.
        return {Entry("U1", "Ava", 10, "3001,3002,3003"), Entry("U2", "Bea", 12, "3011,3012")};
    }
    // Frames at 60 a second.
    void Wait(float seconds) { Settle(static_cast<int>(seconds * 60.0f + 0.5f)); }

    social::contest::test::ScriptedVoteServer server;
    social::contest::test::TipRecordingScreens screens;
    ScriptedRandom random;
    std::vector<int32_t> codes;
    int offlinePrompts = 0;
    int64_t now = 0;
    pb::MatchContest record;
    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_pool;
};

TEST_F(ContestVoteScreen, AVoteRevealsBothCountsThenBringsTheNextPair) {
    Serve(8, 3);
    UISuitGamesVotePanel* panel = OpenVote(Pair());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(kVote, "Root/leftName"), "Ava");
    EXPECT_EQ(TextAt(kVote, "Root/rightName"), "Bea");
    EXPECT_FALSE(ActiveAt(kVote, "Root/leftPraiseNum")) << "counts hidden before the vote";
    ASSERT_NE(panel->LeftFigure(), nullptr);

    // All three taps come before any answer, so the turn has to be locked by the first tap and not
    // by the reply.
    Tap(kVote, "Root/leftPraiseBtn", 1);
    Tap(kVote, "Root/leftPraiseBtn", 1);
    Tap(kVote, "Root/rightPraiseBtn", 1);
    ASSERT_EQ(server.votes.size(), 1u) << "one vote per turn, however many taps";
    EXPECT_EQ(server.votes[0].target, "U1");
    EXPECT_EQ(server.votes[0].praiseType, 0);

    // What the server would hold after the vote: one ticket fewer, 8 to 7, and one more counted
    // vote, 3 to 4.
    record.set_tickets(7);
    record.set_votetimes(4);
    server.AnswerVote(0, 0, &record, {Entry("U3", "Cleo", 5, "3001"), Entry("U4", "Dina", 5, "3002")});
    Settle(2);
    // The voted side shows its fetched count plus the new vote, 10 + 1, while the other side keeps
    // its 12.
    EXPECT_EQ(TextAt(kVote, "Root/leftPraiseNum"), "11");
    EXPECT_EQ(TextAt(kVote, "Root/rightPraiseNum"), "12");
    EXPECT_TRUE(ActiveAt(kVote, "Root/rightyouPraised")) << "12 leads 11";
    EXPECT_FALSE(ActiveAt(kVote, "Root/leftyouPraised"));
    // The bubble marks the side that was voted for, while the mark checked above follows the
    // higher count, so here they stand on opposite sides.
    EXPECT_TRUE(ActiveAt(kVote, "Root/leftLikeBubble"));
    EXPECT_EQ(Ctrl().Tickets(), 7) << "the reply's record is the controller's";
    EXPECT_EQ(TextAt(kVote, "Root/VoteBlock/timesInfo"), "Votes: 7/10");
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitGamesVotePanel"), "UI_SuitGamesVotePanel");

    Tap(kVote, "Root/rightPraiseBtn", 1);
    EXPECT_EQ(server.votes.size(), 1u) << "taps during the reveal are ignored";
    // The next pair arrived with the reply but is shown only after the reveal, the result and the
    // change have run one after another, so the wait is their sum.
    Wait(UISuitGamesVotePanel::kRevealSeconds + UISuitGamesVotePanel::kResultSeconds +
         UISuitGamesVotePanel::kChangeSeconds);
    EXPECT_EQ(TextAt(kVote, "Root/leftName"), "Cleo");
    EXPECT_EQ(TextAt(kVote, "Root/rightName"), "Dina");
    EXPECT_FALSE(ActiveAt(kVote, "Root/leftPraiseNum"));
    EXPECT_FALSE(ActiveAt(kVote, "Root/rightyouPraised"));
    // No side is chosen in the new turn, which is why the tap below is accepted.
    EXPECT_EQ(panel->praise, -1);
    Tap(kVote, "Root/rightPraiseBtn", 1);
    ASSERT_EQ(server.votes.size(), 2u);
    EXPECT_EQ(server.votes[1].target, "U4");

    // A reply without a next pair leaves this one in place, to be voted on again.
    server.AnswerVote(1, 0, &record);
    Wait(3.0f);
    EXPECT_EQ(TextAt(kVote, "Root/leftName"), "Cleo");
    Tap(kVote, "Root/rightPraiseBtn", 1);
    EXPECT_EQ(server.votes.size(), 3u);
}

TEST_F(ContestVoteScreen, AFailedVoteReopensTheTurnOnTheSamePair) {
    Serve(8, 0);
    UISuitGamesVotePanel* panel = OpenVote(Pair());
    ASSERT_NE(panel, nullptr);
    Tap(kVote, "Root/rightPraiseBtn", 1);
    // A refusal is a reply with a code and no record: the code is reported, the counts stay hidden
    // and the turn opens again.
    server.AnswerVote(0, 17, nullptr);
    Settle(2);
    EXPECT_EQ(codes, (std::vector<int32_t>{17}));
    EXPECT_FALSE(panel->curRoundPraised);
    EXPECT_FALSE(ActiveAt(kVote, "Root/rightPraiseNum"));

    Tap(kVote, "Root/rightPraiseBtn", 1);
    ASSERT_EQ(server.votes.size(), 2u);
    // A transport failure arrives through onError without any reply, and it has to open the turn
    // just as a refusal does.
    server.votes[1].onError("timeout");
    EXPECT_FALSE(panel->curRoundPraised);
    EXPECT_EQ(TextAt(kVote, "Root/rightName"), "Bea");
    // Neither failure delivered a record, so the controller still has the 8 tickets it was served.
    EXPECT_EQ(Ctrl().Tickets(), 8);
}

TEST_F(ContestVoteScreen, WithoutTicketsOrOfflineNothingIsSent) {
    Serve(0, 0);
    ASSERT_NE(OpenVote(Pair()), nullptr);
    Tap(kVote, "Root/leftPraiseBtn");
    EXPECT_EQ(screens.tips, (std::vector<std::string>{"Tips_NotEnoughVotes"}));
    server.offline = true;
    // There are still no tickets and no counted votes, yet both taps must bring the offline
    // prompt. The connection is therefore checked before tickets and votes.
    Tap(kVote, "Root/leftPraiseBtn");
    Tap(kVote, "Root/VoteBlock/claimBtn");
    EXPECT_EQ(offlinePrompts, 2);
    EXPECT_TRUE(server.votes.empty());
    EXPECT_TRUE(server.claims.empty());
}

TEST_F(ContestVoteScreen, TheTicketLineCountsDownToTheNextTicketAndThenFetches) {
    struct Case {
        int32_t tickets;
        int64_t remaining;
        bool shown;
        const char* text;
    };
    // Minutes are not folded into hours: 3725 seconds are 62 minutes and 5 seconds. Times already
    // past stay at 00:00, and a full set of 10 tickets hides the line.
    for (const Case& c : {Case{10, 3725, false, ""},
                          {3, 3725, true, "62:05"},
                          {3, 59, true, "00:59"},
                          {3, 0, true, "00:00"},
                          {3, -40, true, "00:00"}}) {
        // A ticket takes 600 seconds from the last calculation, so this start makes the next one
        // due in c.remaining seconds. For 59 the calculation lies 541 seconds back, and 541 + 59 =
        // 600.
        Serve(c.tickets, 0, now + c.remaining - 600);
        UISuitGamesVotePanel* panel = OpenVote(Pair());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(ActiveAt(kVote, "Root/VoteBlock/timerecoverTime"), c.shown) << c.remaining;
        if (c.shown) {
            EXPECT_EQ(TextAt(kVote, "Root/VoteBlock/timerecoverTime"), c.text) << c.remaining;
        }
        m_manager->CloseAll();
        Settle(5);
    }
    EXPECT_TRUE(server.dataCalls.empty()) << "nothing recovers at the limit or past the time";

    // Due in 2 seconds, so the 3 seconds of frames below carry the countdown past its end.
    Serve(3, 0, now + 2 - 600);
    ASSERT_NE(OpenVote(Pair()), nullptr);
    Wait(3.0f);
    ASSERT_EQ(server.dataCalls.size(), 1u) << "the fetch once the countdown ran out";
    // The fetch is left unanswered and the record still shows the old time, so this second wait
    // proves that an expired countdown does not ask again.
    Wait(3.0f);
    EXPECT_EQ(server.dataCalls.size(), 1u);
}

TEST_F(ContestVoteScreen, TheVoteRewardIsClaimedOnceAndDrawnByWeight) {
    // A season whose middle reward weighs nothing: it is never drawn.
    cfg::MakeupContestConfigItem season = *Ctrl().makeupContestConfig;
    season.clear_voterewardnumweight();
    // The weights add up to 10. Draws 0 to 4 fall to the first reward and 5 to 9 to the third, and
    // no draw is left for the second.
    for (int32_t w : {5, 0, 5}) {
        season.add_voterewardnumweight(w);
    }
    Ctrl().makeupContestConfig = &season;
    // Starting amounts of the three reward props. Payments are measured as differences, so the
    // contents of the save do not matter.
    const int32_t diamonds = Player().GetProp(11), stars = Player().GetProp(12), money = Player().GetProp(56);

    // One vote short of the price: the button is gray, and a tap gives a tip instead of a claim.
    Serve(10, 19);
    ASSERT_NE(OpenVote(Pair()), nullptr);
    EXPECT_TRUE(ActiveAt(kVote, "Root/VoteBlock/claimBtn/grayBtn"));
    EXPECT_FALSE(ActiveAt(kVote, "Root/VoteBlock/rewardFx"));
    EXPECT_EQ(TextAt(kVote, "Root/VoteBlock/claimBtn/claimText"), "Claim 19/20");
    Tap(kVote, "Root/VoteBlock/claimBtn");
    EXPECT_EQ(screens.tips, (std::vector<std::string>{"Tooltips_VoteGetItem"}));
    EXPECT_TRUE(server.claims.empty());

    int drawnFirst = 0, drawnLast = 0;
    // Each number the draw can return is used once, so the totals at the end are exact and not a
    // matter of chance.
    for (int32_t r = 0; r < 10; ++r) {
        Serve(10, 20);
        auto* panel = m_manager->Get<UISuitGamesVotePanel>(std::string(kVote));
        // Serve() changed the controller under an open panel, so the panel is told to redraw its
        // claim button.
        panel->RefreshClaimTimes();
        EXPECT_FALSE(ActiveAt(kVote, "Root/VoteBlock/claimBtn/grayBtn"));
        EXPECT_TRUE(ActiveAt(kVote, "Root/VoteBlock/rewardFx"));
        random = ScriptedRandom({r}); // drawn at the claim, before its request
        Tap(kVote, "Root/VoteBlock/claimBtn", 1);
        Tap(kVote, "Root/VoteBlock/claimBtn", 1);
        ASSERT_EQ(server.claims.size(), static_cast<size_t>(r + 1)) << "one claim in flight";
        // Two taps leave a single recorded range, so the ignored tap did not draw. The upper bound
        // is the sum of the weights and is itself never drawn.
        EXPECT_EQ(random.Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 10}}));
        record.set_votetimes(0);
        server.AnswerClaim(static_cast<size_t>(r), 0, &record);
        EXPECT_EQ(Ctrl().VoteTimes(), 0);
        EXPECT_EQ(TextAt(kVote, "Root/VoteBlock/claimBtn/claimText"), "Claim 0/20");
        // Closing everything and opening the panel anew starts the next round without any reward
        // display left over from this one.
        m_manager->CloseAll();
        Settle(10);
        ASSERT_NE(OpenVote(Pair()), nullptr);
        // Amounts become numbers of wins: the first reward pays 5 and the third 100, so five wins
        // each appear as 25 and 500.
        drawnFirst = (Player().GetProp(11) - diamonds) / 5;
        drawnLast = (Player().GetProp(56) - money) / 100;
    }
    EXPECT_EQ(Player().GetProp(12), stars) << "a weight of 0 is never drawn";
    EXPECT_EQ(drawnFirst, 5);
    EXPECT_EQ(drawnLast, 5);
}

TEST_F(ContestVoteScreen, AClaimAcceptedAfterThePanelClosedIsStillPaid) {
    Serve(10, 20);
    ASSERT_NE(OpenVote(Pair()), nullptr);
    random = ScriptedRandom({0}); // weights 1, 3, 6: the first reward, 5 diamonds
    Tap(kVote, "Root/VoteBlock/claimBtn", 1);
    ASSERT_EQ(server.claims.size(), 1u);
    // The panel goes while its claim is still unanswered, so the payment below cannot depend on
    // the panel being there.
    m_manager->CloseAll();
    Settle(10);
    const int32_t diamonds = Player().GetProp(11);
    record.set_votetimes(0);
    server.AnswerClaim(0, 0, &record);
    EXPECT_EQ(Player().GetProp(11), diamonds + 5);
    EXPECT_EQ(Ctrl().VoteTimes(), 0);

    // A refused claim pays nothing.
    ASSERT_NE(OpenVote(Pair()), nullptr);
    Serve(10, 20);
    m_manager->Get<UISuitGamesVotePanel>(std::string(kVote))->RefreshClaimTimes();
    Tap(kVote, "Root/VoteBlock/claimBtn", 1);
    // The refusal carries no record, so the 20 votes remain and can be claimed again. The diamonds
    // stay at the 5 paid by the first claim.
    server.AnswerClaim(1, 23, nullptr);
    EXPECT_EQ(codes, (std::vector<int32_t>{23}));
    EXPECT_EQ(Player().GetProp(11), diamonds + 5);
    EXPECT_EQ(Ctrl().VoteTimes(), 20);
}

// A claim the request layer could not send ends before the press returns: the button takes the next press,
// and the journal holds nothing in doubt for it.
TEST_F(ContestVoteScreen, AClaimNeverSentLeavesTheButtonFreeAndNothingInDoubt) {
    Serve(10, 20);
    ASSERT_NE(OpenVote(Pair()), nullptr);
    // Two numbers, because the reward is drawn before the request: the press that is never sent
    // uses one as well. Both pick the first reward.
    random = ScriptedRandom({0, 0});
    server.unsentClaims = true;
    const int32_t diamonds = Player().GetProp(11);
    Tap(kVote, "Root/VoteBlock/claimBtn", 1);
    EXPECT_TRUE(server.claims.empty());
    // Built over the same save, with the claim's road and reason, to read what the press left in
    // the journal.
    const player::TakeJournal journal(Player(), player::TakeRoad::ContestVoteReward, player::EItemReason::SuitGames);
    // The unsent claim leaves its entry behind, but one without doubt, so it does not block the
    // next press.
    ASSERT_EQ(journal.Keys().size(), 1u);
    EXPECT_EQ(journal.Doubt(journal.Keys()[0]), player::TakeDoubt::None) << "never out: an open record drops it";
    server.unsentClaims = false;
    Tap(kVote, "Root/VoteBlock/claimBtn", 1);
    ASSERT_EQ(server.claims.size(), 1u) << "the next press claims";
    record.set_votetimes(0);
    server.AnswerClaim(0, 0, &record);
    // Two presses but one payment: only the claim that was answered adds its 5.
    EXPECT_EQ(Player().GetProp(11), diamonds + 5);
}

TEST_F(ContestVoteScreen, TheRulesPageOpensOverTheVote) {
    ASSERT_NE(OpenVote(Pair()), nullptr);
    Tap(kVote, "Root/infoBtn");
    ASSERT_NE(m_manager->GetPanel(UISuitGamesVoteInfoPanel::kUIName), nullptr);
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitGamesVoteInfoPanel"), "UI_SuitGamesVoteInfoPanel");
    // Closing the rules page removes only that page. The vote panel under it still takes the tap
    // on its own close button below.
    Tap(UISuitGamesVoteInfoPanel::kUIName, "Root/closeBtn");
    EXPECT_EQ(m_manager->GetPanel(UISuitGamesVoteInfoPanel::kUIName), nullptr);
    Tap(kVote, "Root/closeBtn");
    EXPECT_EQ(m_manager->GetPanel(kVote), nullptr);
}

// ---- guild mates ----

TEST_F(ContestVoteScreen, EachGuildMateTakesOneVoteAndShowsItsCountOnceVoted) {
    (*record.mutable_guildpraises())["M1"] = "1";
    // Called after the guild votes are edited, since the controller learns of M1's vote only
    // through the record passed here.
    Serve(6, 2);
    m_manager->Push(kMates, UISuitGamesVoteClubmatesPanel::OpenParam{
                                .datas = {Entry("M1", "Mia", 4, "3001"), Entry("M2", "Noa", 9, "3011,3012")}});
    Settle();
    auto* panel = m_manager->Get<UISuitGamesVoteClubmatesPanel>(std::string(kMates));
    ASSERT_NE(panel, nullptr);
    auto* list = panel->GetUIRef<SuitGamesScrollView>("scrollview");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Rows().size(), 2u);
    EXPECT_FALSE(ActiveAt(kMates, "Root/none"));
    SuitGamesVoteClubmatesItem* voted = list->RowAt(0);
    SuitGamesVoteClubmatesItem* open = list->RowAt(1);
    ASSERT_NE(voted, nullptr);
    ASSERT_NE(open, nullptr);
    // RowAt() counts from 0, while the row's own index counts from 1.
    EXPECT_EQ(voted->index, 1);
    EXPECT_TRUE(voted->rankScore->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(voted->noPraiseBtn->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(open->rankScore->GetGameObject()->IsActiveSelf()) << "a count only on voted rows";
    EXPECT_EQ(open->playerName->GetText(), "Noa");
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitGamesVoteClubmatesPanel"), "UI_SuitGamesVoteClubmatesPanel");

    // A mate who already has a vote gives a tip and no request: after the next click the server
    // holds one vote, and it is for M2.
    voted->OnPraisedClick();
    EXPECT_EQ(screens.tips, (std::vector<std::string>{"MakeupCompetition_ClubVoted"}));

    open->noPraiseBtn->OnClick().Invoke();
    ASSERT_EQ(server.votes.size(), 1u);
    EXPECT_EQ(server.votes[0].target, "M2");
    // A guild-mate vote is sent as type 1, a vote on a pair as type 0.
    EXPECT_EQ(server.votes[0].praiseType, 1);
    record.set_tickets(5);
    record.set_votetimes(3);
    (*record.mutable_guildpraises())["M2"] = "1";
    server.AnswerVote(0, 0, &record);
    Settle(2);
    EXPECT_TRUE(open->itemData()->isPraised);
    // The row shows 9 + 1 without changing its data. Writing the sum back into the data would
    // count the vote again at the next redraw.
    EXPECT_EQ(open->rankScore->GetText(), "10") << "the vote shows +1";
    EXPECT_EQ(open->itemData()->RankData.base().score(), 9) << "the row keeps the fetched count";
    EXPECT_EQ(TextAt(kMates, "Root/VoteBlock/timesInfo"), "Votes: 5/10");
    EXPECT_TRUE(Ctrl().GetPlayerIsPraised("M2"));
}

TEST_F(ContestVoteScreen, AnEmptyGuildStillCountsTicketsAndWithoutTicketsNoMateVoteIsSent) {
    Serve(0, 0);
    // Opened without any mates: the empty notice appears, and the ticket line is filled in all the
    // same.
    m_manager->Push(kMates, UISuitGamesVoteClubmatesPanel::OpenParam{});
    Settle();
    EXPECT_TRUE(ActiveAt(kMates, "Root/none"));
    EXPECT_EQ(TextAt(kMates, "Root/VoteBlock/timesInfo"), "Votes: 0/10");
    // Closed first, so that the second push opens the panel with a mate in its list.
    m_manager->CloseAll();
    Settle(5);

    m_manager->Push(kMates, UISuitGamesVoteClubmatesPanel::OpenParam{.datas = {Entry("M2", "Noa", 9, "3011")}});
    Settle();
    auto* list =
        m_manager->Get<UISuitGamesVoteClubmatesPanel>(std::string(kMates))->GetUIRef<SuitGamesScrollView>("scrollview");
    ASSERT_NE(list->RowAt(0), nullptr);
    list->RowAt(0)->noPraiseBtn->OnClick().Invoke();
    EXPECT_EQ(screens.tips, (std::vector<std::string>{"Tips_NotEnoughVotes"}));
    EXPECT_TRUE(server.votes.empty());
}

// ---- shop ----

TEST_F(ContestVoteScreen, APurchaseWithExactlyThePriceLeavesNoTokensAndSellsOut) {
    m_manager->Push(kShop);
    Settle();
    auto* shop = m_manager->Get<UISuitGamesShopPanel>(std::string(kShop));
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->Tabs().empty());
    EXPECT_EQ(shop->Tabs()[0]->ShopType->type(), 0) << "the all-offers tab first";
    ASSERT_FALSE(shop->Tiles().empty());
    // Tiles start unselected, which is why the purchase below has to select one first.
    for (const UISuitGamesShopBuyItem* tile : shop->Tiles()) {
        EXPECT_FALSE(tile->Highlighted()) << "the first list opens with nothing selected";
    }
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitGamesShopPanel"), "UI_SuitGamesShopPanel");

    UISuitGamesShopBuyItem* tile = nullptr;
    for (UISuitGamesShopBuyItem* t : shop->Tiles()) {
        // Takes the first visible, unsold tile of this one suit. The offer is found by its id, so
        // its place in the list may change.
        if (tile == nullptr && t->GetGameObject()->IsActiveSelf() && !t->SoldOut() && t->item().id() == 3100) {
            tile = t;
        }
    }
    ASSERT_NE(tile, nullptr) << "the suit 3100 (3001, 3002, 3003) is on sale";
    const int32_t item = tile->item().id();
    const int32_t token = Ctrl().makeupContestConfig->shopcostid();
    const int32_t price = tile->Config().goods_cost(1);
    // One token short of the price: the purchase must give a tip, hand out nothing and leave the
    // tokens untouched.
    Player().SetProp(token, price - 1);
    // Selecting the tile brings up its buy button, which the next line requires.
    tile->OnShowClick();
    ASSERT_TRUE(tile->buyClick->GetGameObject()->IsActiveSelf());
    tile->buyClick->OnClick().Invoke();
    EXPECT_EQ(screens.tips.back(), "Tips_CantBuySuitGameCoin");
    EXPECT_FALSE(Player().IsSuitHave(item));
    EXPECT_EQ(Player().GetProp(token), price - 1);

    Player().SetProp(token, price);
    // The tile is still selected after the refused purchase, so the same button can be pressed
    // again with exactly the price in hand.
    tile->buyClick->OnClick().Invoke();
    Settle();
    EXPECT_TRUE(Player().IsSuitHave(item)) << "the suit comes as its pieces";
    EXPECT_EQ(Player().GetProp(token), 0);
    EXPECT_TRUE(tile->SoldOut()) << "a held suit is not sold again";
    EXPECT_FALSE(tile->buyClick->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(TextAt(kShop, "TokenRoot/tokenCount"), "0");
    EXPECT_EQ(m_manager->GetPanel("UI_Reward") != nullptr, true) << "the purchase shows what came";
}

TEST_F(ContestVoteScreen, ShopTabsShareTheBarAndTheSuitTabKeepsTheList) {
    m_manager->Push(kShop);
    Settle();
    auto* shop = m_manager->Get<UISuitGamesShopPanel>(std::string(kShop));
    ASSERT_NE(shop, nullptr);
    // The length of the list the shop opens with, which the suit tab is compared to later.
    const size_t all = shop->ShopItems().size();
    // Neighbours are compared with "less or equal", so offers may share a sort value.
    for (size_t i = 1; i < all; ++i) {
        EXPECT_LE(shop->ShopItems()[i - 1]->sort(), shop->ShopItems()[i]->sort()) << "sorted by sort";
    }
    for (auto* tab : shop->Tabs()) {
        tab->OnClick();
        Settle(2);
        const int32_t type = tab->ShopType->type();
        // The suit tab leaves the list as it is, so only its length is checked and the width check
        // is skipped.
        if (type == 1) {
            EXPECT_EQ(shop->ShopItems().size(), all) << "the suit tab keeps the offers on screen";
            continue;
        }
        size_t shown = 0;
        for (auto* sub : shop->SubTabs()) {
            // Only active sub-tabs count, since those a type does not use stay in the list
            // switched off.
            shown += sub->GetGameObject()->IsActiveSelf() ? 1 : 0;
        }
        // Stops the test before the division below if no sub-tab is visible.
        ASSERT_GT(shown, 0u) << type;
        auto* rect = platform::ui::RectTransform::Of(shop->SubTabs()[0]->GetGameObject());
        // Visible sub-tabs split the bar evenly: with four of them, each takes a quarter of its
        // width.
        EXPECT_FLOAT_EQ(rect->GetSizeDelta().x, UISuitGamesShopPanel::kSubTabBarWidth / static_cast<float>(shown))
            << type;
    }
}

} // namespace
} // namespace orvel::test
