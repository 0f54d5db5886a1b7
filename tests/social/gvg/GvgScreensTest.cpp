// The guild-versus-guild screens from the game's built content over the development server's guild world
// and guild battle: the page's two rankings (rows only for clubs with points, the no-contribution
// separator), its settlement (claim once, continue in the background), the closed event, the increments of
// won levels through a failing and then a working server, and the stored pictures of every screen.
// Regenerate the pictures after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R GvgScreens

#include "GvgFixture.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/main_screen/presses/MainScreenPresses.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/GameObject.h"
#include "player/PlayerData.h"
#include "social/gvg/GVGController.h"
#include "social/gvg/GvgPanels.h"
#include "support/GoldenImage.h"

#include "PBKxPlayer.pb.h"
#include "PBRanklist.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace orvel::test {
namespace {

using social::gvg::GVGController;
using social::gvg::GVGRankItem;
using social::gvg::UIActivityGVGPanel;
constexpr std::string_view kPage = "UI_ActivityGVGPanel";

// Helpers that open the event page and turn its rows into text, so that a test compares a whole
// list at once. `Rows` needs an open page, while `Page` may be asked at any time.
class GvgScreens : public GvgFixture {
protected:
    // A cast of null stays null, so this gives null before the page is there and after it has
    // closed. The waits below rely on that.
    UIActivityGVGPanel* Page() { return dynamic_cast<UIActivityGVGPanel*>(m_manager->GetPanel(kPage)); }
    void OpenPage() {
        m_manager->Push(kPage);
        // The page is not ready right after the push: frames run until it says it is open, and
        // then until its requests are answered, so the rows are filled when this returns.
        ASSERT_TRUE(WaitFor([&] { return Page() != nullptr && Page()->Opened(); }));
        DrainAnswered(60);
    }
    // What the shown rows are, in order: "guild <name> <place>", "member <name> <place>" or "separator".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const GVGRankItem* row : Page()->ShownRows()) {
            switch (row->Shown()) {
            case GVGRankItem::Kind::Guild:
                // The place is the one the row itself holds, not its index here. The two differ
                // after a separator: the row at index 3 can hold place 3.
                rows.push_back(fmt::format("guild {} {}", row->data().base().name(), row->Place()));
                break;
            case GVGRankItem::Kind::Member:
                rows.push_back(fmt::format("member {} {}", row->memberdata().basedata().accountid(), row->Place()));
                break;
            // A row of any other kind is written as the separator.
            default:
                rows.push_back("separator");
            }
        }
        return rows;
    }
    // Queues one member list that answers the next request in place of the world's own. It has to
    // be queued before that request goes out: on the reward day before the page opens, in an open
    // battle before the member button is tapped.
    void ScoreMates(std::vector<std::pair<const char*, int32_t>> scores) {
        ::pb::GetGuildMemberListReply reply;
        reply.mutable_commonreply()->set_code(0);
        for (const auto& [id, score] : scores) {
            pb::GuildMember& member = *reply.add_memberlist();
            member.mutable_basedata()->set_accountid(id);
            // An id that is not in this table makes `at` throw, so a new mate needs a name here
            // first.
            static const std::map<std::string, std::string, std::less<>> names{
                {kUserId, "Mia"}, {"npc_ava", "Ava"}, {"npc_lea", "Lea"}, {"npc_sam", "Sam"}};
            member.mutable_basedata()->set_name(names.at(id));
            // One score is added for each member in the same pass, which keeps the two lists
            // parallel.
            reply.add_gvgscores(score);
        }
        m_server.RespondOnce("brindle/guild/member", GameServerFake::Reply(reply));
    }
    void ExpectStored(const std::string& name) {
        ExpectMatchesGolden(Shoot(),
                            std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (name + ".png"), name);
    }
};

TEST_F(GvgScreens, TheClubRankingShowsOnlyClubsWithPoints) {
    Join(1001);
    RunEvent(GVGController::kActivityOpen);
    OpenPage();
    // The world: Velvet Bows 290 (Noa 260, Ivy 30), Rose Garden 225 (Ava 140, Lea 85), Glitter Lab 0.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"guild Velvet Bows 1", "guild Rose Garden 2"}));
    // With two clubs listed the empty text stays hidden, and the open battle shows its timer but
    // no settlement.
    EXPECT_FALSE(ActiveAt(kPage, "Root/noText"));
    EXPECT_TRUE(ActiveAt(kPage, "Root/timerRoot"));
    EXPECT_FALSE(ActiveAt(kPage, "Root/SettlementPopup"));
    // The own place counts from 1: Rose Garden is second, so 2.
    EXPECT_EQ(UIActivityGVGPanel::Self().selfRankIndex, 2);

    // A pooled row filled again (members, then clubs) and then tapped asks for its club once. The members' reply
    // that comes after the turn back to the clubs leaves the clubs shown.
    Tap(kPage, "Root/memberButton");
    // Follows the member tap with no frames drained between, so the members' reply is still to
    // come when the clubs are chosen again.
    Tap(kPage, "Root/rankButton");
    ASSERT_TRUE(WaitFor([&] { return Sent("brindle/guild/member") >= 1; }));
    // Lets the late members' reply arrive before the rows are read.
    Drain();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"guild Velvet Bows 1", "guild Rose Garden 2"}));
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*Page()->ShownRows().at(0)->GetGameObject()->Find("root/GuildInfo")));
    ASSERT_TRUE(WaitFor([&] { return m_manager->GetPanel("UI_OtherGuildInfoPanel") != nullptr; }));
    // A row that added one more tap handler on each fill would send more than one request here.
    EXPECT_EQ(Sent("brindle/guild/detail"), 1u);

    ::pb::GetUserRankDataReply empty;
    empty.mutable_commonreply()->set_code(0);
    // The row has a club id but no score, which protobuf reads as 0. The list is thus not empty on
    // the wire, and the page itself must leave the row out.
    empty.add_rankdata()->mutable_base()->set_userid("1003");
    m_server.RespondOnce("brindle/getranklist", GameServerFake::Reply(empty));
    // A closed page is not reused: the next one asks for the ranking again and so takes the queued
    // reply.
    m_manager->CloseAll();
    Drain(20);
    OpenPage();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(ActiveAt(kPage, "Root/noText")) << "no club has points";
}

TEST_F(GvgScreens, MembersWithoutPointsFollowTheSeparator) {
    Join(1001);
    RunEvent(GVGController::kActivityOpen);
    OpenPage();
    // The scores are sent unsorted. The page puts 5 before 3, then the separator, then the two
    // zeros in the order sent: Sam at 3, Mia at 4. The places run on across the separator.
    ScoreMates({{"npc_sam", 0}, {"npc_ava", 5}, {kUserId, 0}, {"npc_lea", 3}});
    Tap(kPage, "Root/memberButton");
    DrainAnswered(40);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"member npc_ava 1", "member npc_lea 2", "separator", "member npc_sam 3",
                                                "member QT1001 4"}));
    // Two members have points, at rows 0 and 1, so the separator stands at index 2.
    EXPECT_EQ(Page()->SetNoContributeFlag(), 2);
    EXPECT_FALSE(Page()->canGetReward()) << "no points of her own: nothing to claim";
    // Two club rows now take the place of five member rows, the separator among them.
    Tap(kPage, "Root/rankButton");
    DrainAnswered(20);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"guild Velvet Bows 1", "guild Rose Garden 2"}))
        << "the pooled separator row is a club row again";
    Tap(kPage, "Root/memberButton");
    EXPECT_EQ(Sent("brindle/guild/member"), 1u) << "each ranking is fetched once per page";
}

TEST_F(GvgScreens, AClosedEventShowsItsEndAndNoPage) {
    Join(1001);
    RunEvent(GVGController::kActivityOpen);
    ::pb::GetActivityStateReply closed;
    closed.mutable_commonreply()->set_code(0);
    closed.set_state(::pb::GetActivityStateReply::ActivityClose);
    // `RunEvent` has set the player's side to open, but the page asks the server when it opens,
    // and the server's answer decides.
    m_server.RespondOnce("brindle/activity/state", GameServerFake::Reply(closed));
    // Pushed directly because `OpenPage` would wait for a page that never opens here.
    m_manager->Push(kPage);
    DrainAnswered(60);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"This event has ended."}));
    EXPECT_EQ(m_manager->GetPanel(kPage), nullptr);
}

TEST_F(GvgScreens, TheSettlementClaimIsSentOnceAndPaysBothRewards) {
    Join(1001);
    // Starts from zero so that the balance at the end is the rewards alone.
    SetDiamonds(0);
    RunEvent(GVGController::kActivityRwd);
    ScoreMates({{"npc_ava", 5}, {kUserId, 4}, {"npc_lea", 3}});
    // The reward day of the world's battle.
    ::pb::GetActivityStateReply rewards;
    rewards.mutable_commonreply()->set_code(0);
    rewards.set_state(::pb::GetActivityStateReply::ActivityRwd);
    rewards.set_activitydata(R"({"HasCaculate": 0})");
    // `RunEvent` changes only the player's side. Without this reply the world would report its own
    // battle, which is still open.
    m_server.RespondOnce("brindle/activity/state", GameServerFake::Reply(rewards));
    OpenPage();
    EXPECT_TRUE(ActiveAt(kPage, "Root/SettlementPopup"));
    EXPECT_FALSE(ActiveAt(kPage, "Root/closeBtn")) << "the settlement is left through claim or continue only";
    // Mia's 4 points make her second among the mates and give her something to claim.
    EXPECT_TRUE(Page()->canGetReward());
    ASSERT_TRUE(ActiveAt(kPage, "Root/SettlementPopup/Frame/claimButton"));
    EXPECT_FALSE(ActiveAt(kPage, "Root/SettlementPopup/Frame/continueButton"));
    ExpectStored("UI_ActivityGVGPanel_settlement");

    // A second tap before the page has gone sends nothing more.
    UIActivityGVGPanel* page = Page();
    // The handler is called directly, twice with no frame between, so the second call comes before
    // any reply to the first.
    page->OnClickClaim();
    page->OnClickClaim();
    ASSERT_TRUE(WaitFor([&] { return Sent("brindle/activity/takerwd") >= 1; }));
    // Gives a second request time to arrive; counting right after the first could miss it.
    Drain(200);
    EXPECT_EQ(Sent("brindle/activity/takerwd"), 1u);
    EXPECT_TRUE(Gvg().hasCaculate());
    // Rose Garden is second (guild reward 60 diamonds), Mia second in her club (member reward 30 diamonds).
    // Both are granted before the first pop-up closes: a stop under it keeps the second.
    ASSERT_TRUE(WaitFor([&] { return Player().Diamond() >= 60; }));
    // Read without another wait: 60 + 30 = 90 must be there as soon as 60 is. If the member reward
    // waited for the first pop-up, this would read 60.
    EXPECT_EQ(Player().Diamond(), 90);
}

// The chests of the club rows: the own club's closed chest glows until the reward is taken, then shows open;
// other clubs never glow nor open; no top mark past place 3.
TEST_F(GvgScreens, ChestsFollowThePlaceTheClubAndTheSettlement) {
    Join(1001);
    RunEvent(GVGController::kActivityRwd);
    ScoreMates({{"npc_ava", 5}, {kUserId, 4}});
    ::pb::GetUserRankDataReply ranking;
    ranking.mutable_commonreply()->set_code(0);
    // The scores fall from 90 to 60, which puts the own club, 1001, at place 4, the first place
    // without a top mark. The ids double as names.
    for (const auto& [id, score] :
         std::vector<std::pair<const char*, int32_t>>{{"1002", 90}, {"1003", 80}, {"2001", 70}, {"1001", 60}}) {
        ::pb::BaseRankData& base = *ranking.add_rankdata()->mutable_base();
        base.set_userid(id);
        base.set_name(id);
        base.set_score(score);
    }
    m_server.RespondOnce("brindle/getranklist", GameServerFake::Reply(ranking));
    ::pb::GetActivityStateReply rewards;
    rewards.mutable_commonreply()->set_code(0);
    rewards.set_state(::pb::GetActivityStateReply::ActivityRwd);
    rewards.set_activitydata(R"({"HasCaculate": 0})");
    m_server.RespondOnce("brindle/activity/state", GameServerFake::Reply(rewards));
    OpenPage();
    // Looks at the child's own active flag, not at its parents'. A child that is not found counts
    // as hidden.
    const auto shown = [](const GVGRankItem* row, const char* child) {
        platform::GameObject* found = row->GetGameObject()->Find(child);
        return found != nullptr && found->IsActiveSelf();
    };
    struct Look {
        bool closed, open, glow, top;
    };
    // The top mark counts as shown when at least one of the three backgrounds is active.
    const auto look = [&](const GVGRankItem* row) {
        return Look{shown(row, "root/rewardBtn/rewardLoader"), shown(row, "root/rewardBtn/openRewardLoader"),
                    shown(row, "root/rewardBtn/fxObj"),
                    shown(row, "root/top1Bg") || shown(row, "root/top2Bg") || shown(row, "root/top3Bg")};
    };
    std::vector<const GVGRankItem*> rows = Page()->ShownRows();
    // Must stop the test on another size, since index 3 is read below.
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        // Places 1 to 3 belong to other clubs: closed chest, no glow, a top mark.
        const Look other = look(rows[i]);
        EXPECT_TRUE(other.closed && !other.open && !other.glow && other.top) << "place " << i + 1;
    }
    const Look own = look(rows[3]);
    EXPECT_TRUE(own.closed && !own.open && own.glow && !own.top) << "the own club at place 4, reward not taken";

    // Sets the taken flag on the player's side only, with no request to the server.
    Gvg().SetGvgData([] {
        ::pb::GvgData taken;
        taken.set_hascaculate(1);
        return taken;
    }());
    // Fills the club rows again from the new flag. The row pointers are then read anew, since
    // pooled rows may be handed out differently after a refill.
    Page()->OnrankButtonClick();
    rows = Page()->ShownRows();
    const Look after = look(rows[3]);
    EXPECT_TRUE(!after.closed && after.open && !after.glow) << "taken: the open chest, no glow";
    EXPECT_FALSE(look(rows[0]).open) << "another club's chest never shows open";
}

TEST_F(GvgScreens, ContinueWithoutARewardTellsTheServerInTheBackground) {
    Join(1001);
    RunEvent(GVGController::kActivityRwd);
    // Mia has 0 points, so the settlement offers continue in place of claim.
    ScoreMates({{"npc_ava", 5}, {kUserId, 0}});
    ::pb::GetActivityStateReply rewards;
    rewards.mutable_commonreply()->set_code(0);
    rewards.set_state(::pb::GetActivityStateReply::ActivityRwd);
    rewards.set_activitydata(R"({"HasCaculate": 0})");
    m_server.RespondOnce("brindle/activity/state", GameServerFake::Reply(rewards));
    OpenPage();
    EXPECT_FALSE(ActiveAt(kPage, "Root/SettlementPopup/Frame/claimButton"));
    Tap(kPage, "Root/SettlementPopup/Frame/continueButton");
    // The flag turns once the server has answered. Continue therefore sends the same take request
    // as a claim does, and the page is gone by then.
    ASSERT_TRUE(WaitFor([&] { return Gvg().hasCaculate(); }));
    EXPECT_EQ(Sent("brindle/activity/takerwd"), 1u);
    EXPECT_EQ(m_manager->GetPanel(kPage), nullptr);
}

// Against the server: the first won level's increment meets a failing server, the second a working one; the
// club's score holds both levels' points and nothing waits.
TEST_F(GvgScreens, AFailedIncrementRidesOnTheNextWonLevel) {
    Join(1001);
    RunEvent(GVGController::kActivityOpen);
    // Fails one request only; the next increment reaches the world's own route.
    m_server.RespondOnce("brindle/incrranklist", GameServerFake::Status(503));
    const int32_t first = Gvg().UploadGVGScore();
    ASSERT_GT(first, 0);
    // The points of the failed upload are kept in the player's data.
    ASSERT_TRUE(WaitFor([&] { return Player().Data()->gvgcachescore() == first; }));
    // The next upload carries the kept points with its own and clears them once accepted. If each
    // level gave 10, the cache would go from 10 to 0 and the last request would carry 20.
    const int32_t second = Gvg().UploadGVGScore();
    ASSERT_TRUE(WaitFor([&] { return Player().Data()->gvgcachescore() == 0; }));
    EXPECT_EQ(m_server.Last<::pb::IncrUserRankListRequest>("brindle/incrranklist").rankdata().base().score(),
              first + second);
    ::pb::GetGuildMemberListRequest asked;
    ::pb::GetGuildMemberListReply scores;
    bool came = false;
    // Asks the server itself for the members, so the check rests on what it counted and not on
    // what the player's side believes.
    m_gvgServer->GetMembers(1001,
                            [&](const ::pb::GetGuildMemberListReply& reply) {
                                scores = reply;
                                came = true;
                            },
                            {});
    ASSERT_TRUE(WaitFor([&] { return came; }));
    // Starts at -1 so that a member missing from the list is not taken for one with no points.
    int32_t own = -1;
    for (int i = 0; i < scores.memberlist_size(); ++i) {
        if (scores.memberlist(i).basedata().accountid() == kUserId) {
            own = scores.gvgscores(i);
        }
    }
    // Had the failed request been counted too, the first level's points would be in here twice.
    EXPECT_EQ(own, first + second) << "the server counted each level once";
}

// The main screen's guild battle button: the introduction outside a club, the event page for a member.
TEST_F(GvgScreens, TheMainScreenButtonLeadsByClubMembership) {
    // The button opens its panels through these services. They are process-wide and point at this
    // test's panel manager, so the last line takes them out again.
    meta::story::MainScreenServices::Install({.panels = m_manager.get()});
    meta::main_screen::IGvgFeature* entry = meta::main_screen::MainScreenFeatures::Current().gvg;
    ASSERT_NE(entry, nullptr);
    // The event runs although the player has no club yet, so only membership differs between the
    // two presses.
    RunEvent(GVGController::kActivityOpen);
    meta::main_screen::MainScreenPresses::OngvgBtnClick();
    DrainAnswered(40);
    EXPECT_NE(m_manager->GetPanel("UI_GVG_Info"), nullptr);
    m_manager->CloseAll();
    Drain(20);

    Join(1001);
    // Joining is enough for the entry to show the running battle; the event is not set up a second
    // time.
    EXPECT_EQ(meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kGvg).Phase(),
              meta::main_screen::EntryPhase::Running);
    meta::main_screen::MainScreenPresses::OngvgBtnClick();
    EXPECT_TRUE(WaitFor([&] { return Page() != nullptr && Page()->Opened(); }));
    meta::story::MainScreenServices::Install({});
}

// The main screen's entry: hidden outside a battle and while it is being counted, its timer while the battle
// runs, its finish tip while its rewards wait.
TEST_F(GvgScreens, TheMainScreensEntryMarksARunningOrAnEndedBattle) {
    const meta::main_screen::IMainScreenEntryProvider& entry =
        meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kGvg);
    // Nothing has set the event up yet, so the entry must cope with a player who has no battle
    // data.
    EXPECT_FALSE(entry.IsShown());
    EXPECT_EQ(entry.Phase(), meta::main_screen::EntryPhase::None);
    Join(1001);
    const struct {
        int32_t state;
        bool shown;
        meta::main_screen::EntryPhase phase;
    } cases[] = {{GVGController::kActivityOpen, true, meta::main_screen::EntryPhase::Running},
                 {GVGController::kActivityCaculate, false, meta::main_screen::EntryPhase::None},
                 {GVGController::kActivityRwd, true, meta::main_screen::EntryPhase::Finished}};
    // One provider reference is used for all three states, so it has to read the event at each
    // call. The counting state between open and reward shows nothing.
    for (const auto& c : cases) {
        RunEvent(c.state);
        EXPECT_EQ(entry.IsShown(), c.shown) << c.state;
        EXPECT_EQ(entry.Phase(), c.phase) << c.state;
    }
}

TEST_F(GvgScreens, TheIntroductionLeadsAPlayerWithoutAClubToTheRecommendedClubs) {
    m_manager->Open("UI_GVG_Info");
    DrainAnswered(40);
    ASSERT_TRUE(ActiveAt("UI_GVG_Info", "Root/guildTips"));
    Tap("UI_GVG_Info", "Root/guildTips");
    // The club screen comes up some frames after the tap, so the stack is polled until it holds
    // it.
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<std::string> stack = Stack();
        return std::find(stack.begin(), stack.end(), "UI_guild_entry") != stack.end();
    }));
    EXPECT_EQ(Sent("brindle/guild/recommend"), 1u);

    // The introduction is opened anew after joining, so the second check is made on a fresh panel.
    m_manager->CloseAll();
    Drain(20);
    Join(1001);
    m_manager->Open("UI_GVG_Info");
    DrainAnswered(40);
    EXPECT_FALSE(ActiveAt("UI_GVG_Info", "Root/guildTips")) << "a club member has nothing to join";
}

TEST_F(GvgScreens, EachScreenLooksAsStored) {
    // Pairs a stored picture's name with the steps that bring its screen up.
    struct Case {
        const char* picture;
        std::function<void()> open;
    };
    Join(1001);
    // One club and one open battle serve all the cases, which run in order on the same fixture.
    RunEvent(GVGController::kActivityOpen);
    const Case cases[] = {
        {"UI_ActivityGVGPanel", [this] { OpenPage(); }},
        {"UI_ActivityGVGPanel_members",
         [this] {
             OpenPage();
             // Queued after the page is open and before the tap, so the member request takes it.
             // Two zeros bring the separator into the picture.
             ScoreMates({{"npc_ava", 140}, {"npc_lea", 85}, {kUserId, 0}, {"npc_sam", 0}});
             Tap(kPage, "Root/memberButton");
             DrainAnswered(60);
         }},
        {"UI_GVG_Info",
         [this] {
             m_manager->Open("UI_GVG_Info");
             Drain(60);
         }},
        {"UI_GVGInfoPanel",
         [this] {
             m_manager->Open("UI_GVGInfoPanel");
             Drain(60);
         }},
        {"UI_GVG_Rule",
         [this] {
             m_manager->Open("UI_GVG_Rule");
             Drain(60);
         }},
    };
    for (const Case& c : cases) {
        c.open();
        // Runs more frames before the shot, so that the screen is compared at rest.
        Settle(60);
        ExpectStored(c.picture);
        // Closes everything so that no panel of this case shows in the next picture.
        m_manager->CloseAll();
        Drain(20);
    }
}

} // namespace
} // namespace orvel::test
