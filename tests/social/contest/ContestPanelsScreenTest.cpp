// The contest's own panels from the game's built content over a player state with the contest controller:
// the main panel's place, likes gain and edit cool-down, the small panels, and the rank panel in browse
// mode and in result mode (the percentile row, the one claim in flight, every reward of the place paid
// once), with their stored pictures.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R ContestPanels

#include "ui/level/LevelPanelContentTest.h"

#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "meta/rooms/glam/GlamRoomServices.h"
#include "platform/ui/widgets/Text.h"
#include "schema/player/SaveTime.h"
#include "social/contest/ContestComposition.h"
#include "social/contest/ContestFakes.h"
#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/UISuitGamesPanels.h"
#include "social/contest/UISuitGamesRankPanel.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace sc = social::contest;
using sc::test::Coded;

constexpr std::string_view kMain = "UI_SuitGamesMainPanel";
constexpr std::string_view kRank = "UI_SuitGamesRankPanel";
constexpr int32_t kSeason = 2; // runs to 2036 in the content
constexpr int32_t kUnlockTask = 11102;
constexpr int64_t kServerNow = 1'800'000'000; // 2027, inside season 2

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

// Rows in falling order of score: 90, 83, 76 and so on, so six rows end at 55. The third name
// contains tags, to show whether a row treats a name as markup. No percent is set, which the
// reward fallback test depends on.
std::vector<::pb::PackRankData> Board(int rows) {
    const char* names[] = {"Mila", "Noor", "<b>Ava</b>", "Zoe", "Lina", "Iris"};
    std::vector<::pb::PackRankData> list;
    for (int i = 0; i < rows; ++i) {
        ::pb::PackRankData row;
        row.mutable_base()->set_userid(fmt::format("u_{}", i + 1));
        row.mutable_base()->set_name(names[i % 6]);
        row.mutable_base()->set_score(90 - 7 * i);
        row.set_otherdata("3001,3002,3003");
        list.push_back(row);
    }
    return list;
}

// A settled season's result at place 1 over a two-row board, as the controller queues it.
sc::SuitGamesRankOpenParam SettledAtFirstPlace(int32_t season) {
    sc::SuitGamesRankOpenParam param;
    param.rankDatas = Board(2);
    param.isCalculate = true;
    param.rankID = 3000;
    // The second id of a settled list carries the season's number.
    param.secondRankID = static_cast<uint32_t>(season);
    param.rankIndex = 1;
    return param;
}

// Runs the real panels and controller on the game's content, with the server, screens and reward
// display replaced. Panels opened by a test live in the panel manager, whereas those the
// controller asks for end as notes in the recording screens. The services installed for the looks
// and the glam room are shared state, so the destructor takes them back.
class ContestPanelsScreen : public LevelPanelContentTest {
protected:
    ContestPanelsScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              // The factory runs whenever a player's controllers are made, so a controller made
              // again gets the same doubles.
              factories.Set(player::FeatureSlot::SuitgamesCtrl, [this, &configs](player::PlayerData& player) {
                  return std::unique_ptr<player::IFeatureController>(
                      std::make_unique<sc::SuitGamesCtrl>(player, Services(configs)));
              });
          }) {
        sc::RegisterContestTypes();
        meta::makeup::looks::RegisterLooksTypes();
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
        m_pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
            meta::makeup::looks::MakeUpToolManagerServices{.catalog = &m_catalog, .panels = m_manager.get()});
        // The current services are copied and one field is changed, so that whatever else was
        // installed there is kept.
        meta::rooms::glam::GlamRoomServices glam = meta::rooms::glam::GlamRoomServices::Current();
        glam.toolPool = [this] { return m_pool.get(); };
        meta::rooms::glam::GlamRoomServices::Install(std::move(glam));
        m_screens.done.insert(kUnlockTask);
        Player().SetUserName("Ava");
        // The panels measure the season against server time, and this value puts it inside season
        // 2.
        Player().RefreshServerTime(kServerNow);
        pb::MatchContest record;
        record.set_seasonid(kSeason);
        record.set_tickets(12);
        Ctrl().Init(&record);
        // Set after Init so that this value stands. The new-theme notice would otherwise be able
        // to cover the main panel in the other tests and their pictures; its own test turns it on
        // again.
        Player().Data()->mutable_suitgamesdata()->set_cantipsnewtheme(false);
    }
    // The order matters. The panels close and settle while the tool pool still exists, then the
    // glam room loses its callback, and the pool goes last. The callbacks hold this fixture, so
    // leaving them installed would let a later test call into a destroyed object.
    ~ContestPanelsScreen() override {
        m_manager->CloseAll();
        Settle(5);
        meta::rooms::glam::GlamRoomServices glam = meta::rooms::glam::GlamRoomServices::Current();
        glam.toolPool = {};
        meta::rooms::glam::GlamRoomServices::Install(std::move(glam));
        m_pool.reset();
        meta::makeup::looks::LooksServices::Install({});
    }

    // The callbacks look at the doubles when they are called, not when the controller is made.
    // This matters because the doubles are members of this class and are constructed after the
    // base class that receives the factory.
    sc::SuitGamesServices Services(shell::ConfigManager& configs) {
        return {.server = [this] { return &m_server; },
                .configs = &configs,
                .screens = [this] { return &m_screens; },
                .showErrCode = [this](int32_t code) { m_errors.push_back(code); },
                .showRewards =
                    [this](const std::vector<std::pair<int32_t, int32_t>>& rewards, std::string_view title) {
                        m_claimTitles.push_back(std::string(title));
                        m_shown.push_back(rewards);
                    }};
    }

    // Asked from the player each time, so it follows a controller that was made again.
    sc::SuitGamesCtrl& Ctrl() { return *sc::SuitGamesCtrl::Of(Player()); }

    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_pool;
    sc::test::FakeContestServer m_server;
    sc::test::RecordingScreens m_screens;
    std::vector<int32_t> m_errors;
    std::vector<std::string> m_claimTitles;
    // One entry for each time rewards are shown, holding pairs of item id and count; {11, 200} is
    // 200 diamonds. The titles in m_claimTitles grow in step with it.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> m_shown;
};

// ---- the main panel ----

TEST_F(ContestPanelsScreen, TheMainPanelShowsThePlaceTheLikesGainedOnceAndTheTheme) {
    Ctrl().playerRank = 4;
    Ctrl().playerLikes = 12;
    Ctrl().playerMakeupDatas = {3001, 3002, 3003};
    for (const int32_t item : Ctrl().playerMakeupDatas) {
        Player().SetProp(item, 1); // she holds what she entered in
    }
    // The save remembers the likes she last saw. With 9 stored and 12 now, the panel shows a gain
    // of 3 and then stores 12.
    Player().Data()->mutable_suitgamesdata()->set_selflikes(9);
    UseStrings();
    m_manager->Push(kMain);
    Settle(40);
    EXPECT_EQ(TextAt(kMain, "Root/Stats/selfRank"), "No. 4");
    EXPECT_EQ(TextAt(kMain, "Root/Stats/likesCount"), "12");
    EXPECT_EQ(TextAt(kMain, "Root/Stats/selfAddPraiseAnima/likesNum"), "+3");
    EXPECT_TRUE(ActiveAt(kMain, "Root/Stats/selfAddPraiseAnima"));
    EXPECT_EQ(Player().Data()->suitgamesdata().selflikes(), 12) << "the gain is seen";
    EXPECT_EQ(TextAt(kMain, "Root/ThemeRibbon/themeName"), "Night at the Gala");
    EXPECT_TRUE(ActiveAt(kMain, "Root/voteBtn/voteTipsFx")) << "12 tickets inside the season";
    EXPECT_TRUE(ActiveAt(kMain, "Root/editBtn/editTipsFX")) << "no entry yet this season";
    EXPECT_NE(Find(kMain, "Root/makeupRoot/maketool"), nullptr) << "the entry look on its avatar";
    ExpectMatchesGolden(Shoot(), Golden(kMain), std::string(kMain));

    // Opened again with the same likes, the gain is 12 minus 12: the text reads "+0" and its
    // object stays hidden. Rank 0 means no place and is shown as dashes.
    m_manager->CloseAll();
    Settle(5);
    Ctrl().playerRank = 0;
    m_manager->Push(kMain);
    Settle(20);
    EXPECT_EQ(TextAt(kMain, "Root/Stats/selfRank"), "--");
    EXPECT_EQ(TextAt(kMain, "Root/Stats/selfAddPraiseAnima/likesNum"), "+0");
    EXPECT_FALSE(ActiveAt(kMain, "Root/Stats/selfAddPraiseAnima"));
}

TEST_F(ContestPanelsScreen, TheClearedEntryNoticeShowsUntilConfirmed) {
    // The notice is driven by a flag in the save. Confirming clears the flag as well as hiding the
    // notice, which is why the second opening stays without it.
    Player().Data()->mutable_suitgamesdata()->set_cantipsmakeupclear(true);
    m_manager->Push(kMain);
    Settle(20);
    EXPECT_TRUE(ActiveAt(kMain, "makeupTipsPanel"));
    Tap(kMain, "makeupTipsPanel/Frame/makeupTipsSureBtn", 10);
    EXPECT_FALSE(ActiveAt(kMain, "makeupTipsPanel"));
    EXPECT_FALSE(Player().Data()->suitgamesdata().cantipsmakeupclear());
    m_manager->CloseAll();
    Settle(5);
    m_manager->Push(kMain);
    Settle(20);
    EXPECT_FALSE(ActiveAt(kMain, "makeupTipsPanel"));
}

TEST_F(ContestPanelsScreen, TheNewThemeNoticeShowsAfterASecondAndClosesOnlyOnce) {
    Player().Data()->mutable_suitgamesdata()->set_cantipsnewtheme(true);
    m_manager->Push(kMain);
    // Too short for the delayed notice; the further 60 below carry the panel past the delay.
    Settle(10);
    EXPECT_FALSE(ActiveAt(kMain, "Root/themeTipsPanel"));
    Settle(60);
    EXPECT_TRUE(ActiveAt(kMain, "Root/themeTipsPanel"));
    // The flag falls when the notice is shown, not when it is closed, so leaving the panel early
    // does not bring the notice back.
    EXPECT_FALSE(Player().Data()->suitgamesdata().cantipsnewtheme());
    auto* main = m_manager->Get<sc::UISuitGamesMainPanel>(kMain);
    ASSERT_NE(main, nullptr);
    // The first call starts the closing and drops canCloseThemeTips at once. The flag rises again
    // when the closing has finished, so a second call in between has nothing to do.
    main->OnThemeTipsPanel();
    EXPECT_FALSE(main->canCloseThemeTips);
    main->OnThemeTipsPanel(); // ignored while the close plays
    Settle(80);
    EXPECT_FALSE(ActiveAt(kMain, "Root/themeTipsPanel"));
    EXPECT_TRUE(main->canCloseThemeTips);
}

TEST_F(ContestPanelsScreen, AnEditWithinTenMinutesOfTheLastEntryIsRefused) {
    // The entry times are counted back from the player's own clock.
    const int64_t now = schema::player::ToUnixSeconds(Player().LocalTimeNow().UtcDateTimeNow());
    struct Case {
        int64_t entryAgo;
        bool refused;
    };
    // The limit itself is allowed: 540 seconds ago is refused, 600 seconds ago is not. An entry
    // time 60 seconds in the future, as after a clock change, does not block the edit either.
    for (const Case& c : {Case{9 * 60, true}, Case{10 * 60, false}, Case{-60, false}}) {
        *Player().Data()->mutable_suitgamesdata()->mutable_remakeuptime() =
            schema::player::ToTimestamp(platform::DateTime::FromUnixSeconds(now - c.entryAgo));
        // An allowed edit leaves the glam room open, so each case starts from an empty stack.
        m_manager->CloseAll();
        Settle(5);
        m_manager->Push(kMain);
        Settle(20);
        // Toasts add up over the cases, so a refusal is recognised by the count growing and not by
        // its value.
        const size_t toasts = Toasts().size();
        Tap(kMain, "Root/editBtn", 10);
        EXPECT_EQ(Toasts().size() > toasts, c.refused) << c.entryAgo;
        EXPECT_EQ(m_manager->UIStackContains("ui_glamroom"), !c.refused) << c.entryAgo;
    }
}

TEST_F(ContestPanelsScreen, TheVoteButtonsLookUpPartnersAndStopOnAServerCode) {
    m_manager->Push(kMain);
    Settle(20);
    // A code other than 0 goes to the error display and stops the flow before the vote panel
    // opens.
    m_server.lookup = Coded<pb::GetMatchContestPartnerReply>(17);
    Tap(kMain, "Root/voteBtn", 10);
    EXPECT_EQ(m_server.sent.back(), "lookup 0");
    EXPECT_EQ(m_errors, std::vector<int32_t>{17});
    EXPECT_FALSE(m_manager->UIStackContains("UI_SuitGamesVotePanel"));
    m_server.offline = true;
    Tap(kMain, "Root/voteBtn", 10);
    // The one request is the earlier lookup. The count would be 2 if the offline tap had reached
    // the server.
    EXPECT_EQ(m_server.sent.size(), 1u) << "offline: nothing sent";
}

TEST_F(ContestPanelsScreen, TheOpeningPanelIsShownOnceAndItsPlayEntersTheContest) {
    Player().Data()->mutable_suitgamesdata()->set_cantipsopening(true);
    UseStrings();
    m_manager->Open("UI_SuitGamesOpeningPanel");
    Settle(40);
    // Showing the panel is enough to clear the flag; play has not been pressed yet.
    EXPECT_FALSE(Player().Data()->suitgamesdata().cantipsopening());
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitGamesOpeningPanel"), "UI_SuitGamesOpeningPanel");
    Tap("UI_SuitGamesOpeningPanel", "Root/playBtn", 20);
    // Play first fetches the contest data, and the main panel is asked for after that answer. The
    // fake server answers at once, so both have happened by now. The push goes to the recording
    // screens, so it appears as a note.
    EXPECT_EQ(m_server.sent, std::vector<std::string>{"data"});
    EXPECT_EQ(m_screens.notes.back(), "push UISuitGamesMainPanel");
}

TEST_F(ContestPanelsScreen, TheRulesAndThePreviewShowTheirContent) {
    UseStrings();
    m_manager->Open("UI_SuitGamesInfoPanel");
    Settle(40);
    EXPECT_EQ(TextAt("UI_SuitGamesInfoPanel", "Root/Header/Title"), "Contest rules");
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitGamesInfoPanel"), "UI_SuitGamesInfoPanel");
    // Closed before the next panel opens, so that the rules do not show in the preview's picture.
    m_manager->CloseAll();
    Settle(5);
    m_manager->Open("UI_SuitGamesPreviewPanel");
    Settle(40);
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitGamesPreviewPanel"), "UI_SuitGamesPreviewPanel");
    Tap("UI_SuitGamesPreviewPanel", "Root/closeBtn", 30);
    EXPECT_EQ(m_manager->GetPanel("UI_SuitGamesPreviewPanel"), nullptr);
}

// ---- the rank panel ----

sc::SuitGamesRankItem* Row(ContestPanelsScreen& test, platform::GameObject* content, int32_t place) {
    // Finds a row by its 1-based place, not by its position among the children. Inactive rows are
    // skipped, since they may still carry a place from earlier use. The result is null when there
    // is no content or no active row has that place.
    for (size_t i = 0; content != nullptr && i < content->GetChildCount(); ++i) {
        platform::GameObject* row = content->GetChild(i);
        auto* item = row->GetComponent<sc::SuitGamesRankItem>();
        if (row->IsActiveSelf() && item != nullptr && item->rankIndex == place) {
            return item;
        }
    }
    return nullptr;
}

TEST_F(ContestPanelsScreen, ResultModeShowsThePercentRowAndPaysEveryRewardOnce) {
    // Set by hand because the panel is opened directly here, without the controller's queue.
    Ctrl().isCaculateResulting = true;
    sc::SuitGamesRankOpenParam param;
    param.rankDatas = Board(6);
    param.isCalculate = true;
    param.rankID = 3000;
    param.secondRankID = kSeason;
    // Place 0 means she is not among the placed rows, so her own row shows her percentile instead:
    // 12 becomes "<12%".
    param.rankIndex = 0;
    param.percent = 12;
    param.score = 31;
    param.calculateVersion = 1;
    UseStrings();
    m_manager->Open(kRank, param);
    Settle(40);
    EXPECT_TRUE(ActiveAt(kRank, "Root/closeBtn")) << "a result pop-up can be closed";
    EXPECT_TRUE(ActiveAt(kRank, "Root/actResultRoot"));
    EXPECT_FALSE(ActiveAt(kRank, "Root/Leaderboard/noRank"));
    EXPECT_EQ(TextAt(kRank, "Root/selfItem/rankNum"), "<12%");
    EXPECT_EQ(TextAt(kRank, "Root/selfItem/nameClip/playerName"), "Ava");
    EXPECT_EQ(TextAt(kRank, "Root/selfItem/rankScore"), "31");
    EXPECT_EQ(TextAt(kRank, "Root/ThemeRibbon/themeName"), "Garden Party") << "the settled season's theme";
    platform::GameObject* content = Find(kRank, "Root/Leaderboard/scrollView/Content");
    sc::SuitGamesRankItem* third = Row(*this, content, 3);
    ASSERT_NE(third, nullptr);
    // The tags must appear as typed. If the name were read as rich text, they would vanish and the
    // name would turn bold.
    platform::GameObject* name = third->GetGameObject()->Find("nameClip/playerName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<platform::ui::Text>()->GetText(), "<b>Ava</b>") << "a name is not markup";
    EXPECT_TRUE(third->GetGameObject()->Find("third")->IsActiveSelf());
    sc::SuitGamesRankItem* first = Row(*this, content, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetGameObject()->Find("firstBG")->IsActiveSelf());
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitGamesRankPanel_Result"), "UI_SuitGamesRankPanel_Result");

    // The own row's band: 11 to 50 pays 300 make-up money in the content.
    const int32_t before = Player().GetItem(56);
    // With the answer held back, the second tap falls into the time when the claim is still open,
    // and it must not send another request.
    m_server.hold = true;
    Tap(kRank, "Root/actResultRoot/claimBtn", 5);
    Tap(kRank, "Root/actResultRoot/claimBtn", 5);
    EXPECT_EQ(m_server.sent, std::vector<std::string>{"takecaculaterwd 3000 2"}) << "one claim in flight";
    m_server.Release();
    Settle(30);
    // One reply does it all: it pays the reward, shows it once, ends the result state and closes
    // the panel.
    EXPECT_EQ(Player().GetItem(56), before + 300);
    EXPECT_EQ(m_claimTitles.size(), 1u);
    EXPECT_FALSE(Ctrl().isCaculateResulting);
    EXPECT_EQ(m_manager->GetPanel(kRank), nullptr);
}

// Closed unclaimed, the result goes back to the queue and comes again with its place; once claimed it does not.
TEST_F(ContestPanelsScreen, AResultClosedUnclaimedIsQueuedAgainUntilClaimed) {
    Ctrl().isCaculateResulting = true;
    m_manager->Open(kRank, SettledAtFirstPlace(kSeason));
    Settle(30);
    Tap(kRank, "Root/closeBtn", 10);
    EXPECT_EQ(m_manager->GetPanel(kRank), nullptr);
    // Closing puts the result back in the queue instead of dropping it, so an unclaimed reward is
    // not lost.
    ASSERT_EQ(m_screens.queued.size(), 1u);
    EXPECT_EQ(m_screens.notes.back(), "queue 23/2");
    EXPECT_TRUE(m_server.sent.empty()) << "closing claims nothing";

    // Plays the queue's part: the action hands the panel parameter to the recording screens, and
    // the pointer below looks into their copy.
    m_screens.queued.back()();
    const auto* again = std::any_cast<sc::SuitGamesRankOpenParam>(&m_screens.lastParam);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isCalculate);
    EXPECT_EQ(again->rankIndex, 1);
    EXPECT_EQ(again->secondRankID, static_cast<uint32_t>(kSeason));

    // Opened through the panel manager, which leaves the recorded parameter untouched, so the
    // pointer is still good for the last step.
    m_manager->Open(kRank, *again);
    Settle(30);
    Tap(kRank, "Root/actResultRoot/claimBtn", 30);
    EXPECT_FALSE(Ctrl().isCaculateResulting);
    // The claim ended the result state, so this call adds nothing and the size stays at the 1 left
    // by the first closing.
    Ctrl().QueueResultPanel(*again);
    EXPECT_EQ(m_screens.queued.size(), 1u) << "a claimed result is not queued again";
}

// The claim's grant is the controller's: a reply after the panel closed is still granted, in one save with
// the cleared journal entry, and a reply that comes twice pays once.
TEST_F(ContestPanelsScreen, AClaimRepliedAfterThePanelClosedIsGrantedOnceInOneSave) {
    Ctrl().isCaculateResulting = true;
    const sc::SuitGamesRankOpenParam param = SettledAtFirstPlace(kSeason);
    m_manager->Open(kRank, param);
    Settle(30);
    const int32_t diamonds = Player().Diamond();
    // Holding the answer opens a gap between request and reply, in which the journal can be
    // inspected and the panel closed.
    m_server.hold = true;
    Tap(kRank, "Root/actResultRoot/claimBtn", 5);
    // The entry exists while the answer is still held, so the claim is on record before its
    // outcome is known.
    ASSERT_EQ(Player().Data()->pending_takes_size(), 1) << "journalled before the request";
    m_manager->CloseAll();
    Settle(5);
    ASSERT_EQ(m_manager->GetPanel(kRank), nullptr);
    // Read after the panel has closed, so that saves made by the closing do not count towards the
    // one expected from the reply.
    const uint64_t saves = m_local->Local().SaveCount();
    m_server.Release();
    EXPECT_EQ(m_local->Local().SaveCount(), saves + 1) << "the grant and the cleared journal: one save";
    EXPECT_EQ(Player().Diamond(), diamonds + 200);
    EXPECT_EQ(Player().Data()->pending_takes_size(), 0);
    ASSERT_EQ(m_shown.size(), 1u) << "the granted rewards shown once";
    // The place may pay several items, so the test looks for the diamonds anywhere in the list
    // shown.
    EXPECT_NE(std::find(m_shown[0].begin(), m_shown[0].end(), std::pair<int32_t, int32_t>{11, 200}), m_shown[0].end());
    EXPECT_FALSE(Ctrl().isCaculateResulting);

    // The same reply handed over again (its claim is no longer journalled).
    Ctrl().ClaimResultReward(param);
    EXPECT_EQ(Player().Diamond(), diamonds + 200);
    EXPECT_EQ(m_shown.size(), 1u);
}

TEST_F(ContestPanelsScreen, ARefusedClaimLeavesThePanelOpenForAnotherTry) {
    Ctrl().isCaculateResulting = true;
    sc::SuitGamesRankOpenParam param;
    param.rankDatas = Board(2);
    param.isCalculate = true;
    param.rankID = 3000;
    param.rankIndex = 1;
    m_manager->Open(kRank, param);
    Settle(30);
    // The refusal goes to the error display, and both the panel and the result state stay, which
    // keeps the reward claimable.
    m_server.resultReward = Coded<pb::TakeUserCaculateResultRewardReply>(12);
    Tap(kRank, "Root/actResultRoot/claimBtn", 10);
    EXPECT_EQ(m_errors, std::vector<int32_t>{12});
    EXPECT_NE(m_manager->GetPanel(kRank), nullptr);
    EXPECT_TRUE(Ctrl().isCaculateResulting);
    m_server.resultReward = Coded<pb::TakeUserCaculateResultRewardReply>(0);
    const int32_t diamonds = Player().Diamond();
    Tap(kRank, "Root/actResultRoot/claimBtn", 20);
    // The second request shows that a refused claim no longer counts as being in flight; otherwise
    // the button would stay dead.
    EXPECT_EQ(m_server.sent.size(), 2u);
    EXPECT_EQ(Player().Diamond(), diamonds + 200) << "place 1 pays 200 diamonds in the content";
}

TEST_F(ContestPanelsScreen, BrowseModeFetchesTheRunningListAndAnEmptyOneStillShowsTheOwnRow) {
    // She is at place 7 while the list has four rows, so her own row has to come from the reply's
    // rank and score and not from the list.
    m_server.rank = Coded<::pb::GetUserRankDataReply>(0);
    m_server.rank.set_rank(7);
    m_server.rank.set_selfscore(40);
    for (const ::pb::PackRankData& row : Board(4)) {
        *m_server.rank.add_rankdata() = row;
    }
    UseStrings();
    // A parameter without rows and without the result mark means browsing, so the panel fetches
    // the list itself.
    m_manager->Push(kRank, sc::SuitGamesRankOpenParam{});
    Settle(40);
    EXPECT_EQ(m_server.sent, std::vector<std::string>{"getrank 3000"});
    EXPECT_TRUE(ActiveAt(kRank, "Root/closeBtn"));
    EXPECT_FALSE(ActiveAt(kRank, "Root/actResultRoot"));
    EXPECT_EQ(TextAt(kRank, "Root/selfItem/rankNum"), "7");
    // The fetched place is also stored in the controller.
    EXPECT_EQ(Ctrl().playerRank, 7);
    EXPECT_EQ(TextAt(kRank, "Root/ThemeRibbon/themeName"), "Night at the Gala");
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitGamesRankPanel_Browse"), "UI_SuitGamesRankPanel_Browse");

    m_manager->CloseAll();
    Settle(5);
    // The fresh reply has no rows and no place. Her own row still appears, and the empty-list
    // notice stays hidden.
    m_server.rank = Coded<::pb::GetUserRankDataReply>(0);
    m_manager->Push(kRank, sc::SuitGamesRankOpenParam{});
    Settle(30);
    EXPECT_FALSE(ActiveAt(kRank, "Root/Leaderboard/noRank"));
    EXPECT_TRUE(ActiveAt(kRank, "Root/selfItem"));
    EXPECT_EQ(Row(*this, Find(kRank, "Root/Leaderboard/scrollView/Content"), 1), nullptr);
}

TEST_F(ContestPanelsScreen, RowsFallBackToThePercentTableAndTheirTipListsTheEntry) {
    // The rows are passed in with the parameter, while the result mark stays off.
    m_manager->Push(kRank, sc::SuitGamesRankOpenParam{.rankDatas = Board(6)});
    Settle(30);
    platform::GameObject* content = Find(kRank, "Root/Leaderboard/scrollView/Content");
    // Place 4 is the first one without a reward row of its own. The row then falls back to the
    // percent table: its percent of 0 selects the first band, which pays 50 of item 11.
    sc::SuitGamesRankItem* fourth = Row(*this, content, 4);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->rewardConfig, nullptr) << "no rank row for place 4";
    ASSERT_NE(fourth->percentRewardConfig, nullptr) << "the list rows' percent is 0: the first band";
    EXPECT_EQ(fourth->Rewards(), (std::vector<std::pair<int32_t, int32_t>>{{11, 50}}));
    // The medal marks and the winner's background belong to the first three places. A row at place
    // 4 must have them all switched off.
    for (const char* mark : {"first", "second", "third", "firstBG"}) {
        EXPECT_FALSE(fourth->GetGameObject()->Find(mark)->IsActiveSelf()) << mark;
    }
}

} // namespace
} // namespace orvel::test
