// The level-won panel's activity column and event cards from the game's prefabs over fake event
// controllers: the column before and after the level, the cards' plus counts and buff variants, the entry
// buttons; the won panel with its column and two cards is compared with a stored picture.
// Regenerate after an intended change of the panel or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R WonActivityColumn

#include "EventPanelTest.h"

#include "platform/core/Log.h"
#include "platform/ui/widgets/Button.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "player/PlayerDataServices.h"
#include "support/GoldenImage.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/events/UIWelldoneActivityColumn.h"
#include "ui/level/win/UIWelldonePanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace orvel::test {
namespace {

using ui::level::UIWelldonePanel;
namespace log = platform::log;

constexpr std::string_view kWon = "UI_WelldonePanel";
// A std::string, not a string_view, because the paths below are built from it with operator+. The
// closing slash lets child names follow directly.
const std::string kColumn = "UI_WelldonePanel/ActivitiesRoot/";
constexpr int32_t kBuffHourItem = 81; // an hour of the double-points buff (item 80)

// Rank requests answered at once from the fields; the asks are recorded.
class FakeRankRequests final : public ui::level::ILevelRankRequests {
public:
    // Writes the request down as "rank", the two ids and the type, so ladder 31 with no second id
    // and type 0 reads "rank 31 0 0".
    void GetRank(uint32_t rankId, uint32_t secondRankId, int32_t rankType,
                 Done<::pb::GetUserRankDataReply> done) override {
        asked.push_back("rank " + std::to_string(rankId) + " " + std::to_string(secondRankId) + " " +
                        std::to_string(rankType));
        // Runs before GetRank returns, so a test sees the whole chain of requests finished right
        // after its tap. An empty optional with an error text plays a transport failure.
        done(rank, error);
    }
    void GetActivityState(int32_t activityId, Done<::pb::GetActivityStateReply> done) override {
        asked.push_back("state " + std::to_string(activityId));
        done(state, error);
    }
    std::optional<::pb::GetUserRankDataReply> rank;
    std::optional<::pb::GetActivityStateReply> state;
    std::string error;
    std::vector<std::string> asked;
};

// A battle pass that is running whatever the date, for the test that gives the player a current
// pass.
class RunningPass final : public player::IBattlePass {
public:
    bool IsRunning() const override { return true; }
};

class WonActivityColumn : public EventPanelTest {
protected:
    // The services get the address of a fixture member, so a test may change the answers, or
    // assign a whole new fake to m_requests, without registering it again.
    WonActivityColumn() {
        ui::level::LevelEventServices::SetRankRequests(&m_requests);
        Player().SetLevel(9);
        SetLives(10);
    }
    // The player may still point at m_pass, which is destroyed right after this body, before the
    // base fixture and its player.
    ~WonActivityColumn() override { Player().SetCurrentBattlePass(nullptr); }

    // Opens the panel, lets it settle and then looks it up by type. The result can be null if the
    // panel did not load, so callers that use it assert on it first.
    UIWelldonePanel* OpenWon(const UIWelldonePanel::OpenParam& param) {
        m_manager->Open<UIWelldonePanel>(param);
        Settle(30);
        return m_manager->Get<UIWelldonePanel>();
    }
    // The first tap, the settlement road to its end.
    void Settle_AllAdditions() {
        // Needed before reading the numbers the level added: the tap starts the settlement and the
        // long settle lets the cards finish. Tests that call the column's refresh methods
        // themselves do without it.
        TapAt("UI_WelldonePanel/Dim", 10);
        Settle(240);
    }
    void StartBuff() { player::Grants(Player()).AddItem(kBuffHourItem, 1, player::EItemReason::Mail); }
    // Searches the canvas depth first for a text equal to `wanted`, not merely containing it.
    // Texts that are not active in the hierarchy do not count, and a scene without a canvas gives
    // false.
    bool AnyTextSays(std::string_view wanted) {
        // A std::function rather than auto, because the lambda calls itself and needs a name it
        // can capture.
        std::function<bool(const platform::GameObject&)> walk = [&](const platform::GameObject& object) {
            if (const auto* text = object.GetComponent<platform::ui::Text>();
                text != nullptr && object.IsActiveInHierarchy() && text->GetText() == wanted) {
                return true;
            }
            for (size_t i = 0; i < object.GetChildCount(); ++i) {
                if (walk(*object.GetChild(i))) {
                    return true;
                }
            }
            return false;
        };
        platform::GameObject* canvas = Scene().Find("Canvas");
        return canvas != nullptr && walk(*canvas);
    }

    FakeRankRequests m_requests;
    RunningPass m_pass;
};

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

TEST_F(WonActivityColumn, TheWonPanelShowsItsColumnWithTheLevelsTwoCards) {
    // Started before the panel opens, so errors logged while it loads are caught as well as those
    // of the settlement.
    log::Capture capture;
    m_events.totalPassOpen = true;
    m_events.totalPassValid = true;
    // Level 6 with the next reward at 10 is what the column later prints as "6/10".
    m_events.totalPassLevel = 6;
    m_events.totalPassNext = 10;
    m_events.totalPassRewards = 1;
    m_events.playerRankShowInMatch = true;
    m_events.playerRankValid = true;
    m_events.curRankIndex = 12;
    // The guild battle is running, but the level brings 0 points for it below; the entry may show
    // while its card must not.
    m_events.gvgValid = true;
    m_events.guildId = 3;
    OpenWon({.Diamond = 10,
             .LevelType = match3::ELevelType::Main,
             .LightningRustScore = 30,
             .PlayerRankScore = 120,
             .Star = 1,
             .GVGScores = 0});
    Settle_AllAdditions();
    EXPECT_TRUE(Shown("UI_WelldonePanel/ActivitiesRoot"));
    EXPECT_EQ(TextOf(kColumn + "totalpass/totalPasssProcessRoot/totalpass_text"), "6/10");
    EXPECT_TRUE(Shown(kColumn + "totalpass/totalPasssRedRoot"));
    EXPECT_EQ(TextOf(kColumn + "playerRankRoot/playerRank"), "12");
    EXPECT_EQ(TextOf(kColumn + "playerRankRoot/PlayerRankCard/Animation/Plain/NumText"), "+120");
    EXPECT_TRUE(Shown(kColumn + "playerRankRoot/PlayerRankCard/Animation/Plain"));
    EXPECT_EQ(TextOf(kColumn + "LightningRust/Animation/Plain/NumText"), "+30");
    EXPECT_FALSE(Shown(kColumn + "GVGRoot/GVGCard/Animation")) << "no guild points: no card";
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    // Compared after the settlement has ended, because a picture taken while cards still move
    // would depend on timing.
    ExpectMatchesGolden(Shoot(), Golden("UI_WelldonePanel_Activities"), "UI_WelldonePanel_Activities");
}

TEST_F(WonActivityColumn, TheColumnFirstShowsTheStateBeforeTheLevelThenWhatItAdded) {
    struct Case {
        const char* name;
        int32_t passLevel;
        int32_t passNext;
        const char* passBefore;
        const char* passAfter;
        // The total after the level, with pinataPoints already in it; the count shown before the
        // level is the difference of the two.
        int32_t pinataScore;
        int32_t pinataPoints;
        bool pinataFinished;
        const char* pinataBefore;
        const char* pinataAfter;
        bool pinataCard;
    };
    // The pass counts one step back, so level 6 of 10 shows 5/10 and then 6/10. The pinata takes
    // off the level's points: 30 - 10 gives 20/50. Both ends are clamped: pass level 12 shows
    // 10/10 before and after, pinata 60 - 20 shows 40/50 and then 50/50 instead of 60/50, and 5 -
    // 10 shows 0/50 instead of a negative count.
    const Case cases[] = {
        {"mid-way", 6, 10, "5/10", "6/10", 30, 10, false, "20/50", "30/50", true},
        {"past the reward", 12, 10, "10/10", "10/10", 60, 20, false, "40/50", "50/50", true},
        {"the first level", 1, 10, "0/10", "1/10", 5, 10, false, "0/50", "5/50", true},
        {"a finished pinata", 3, 10, "2/10", "3/10", 50, 10, true, "40/50", "50/50", false},
        {"no pinata points", 3, 10, "2/10", "3/10", 50, 0, false, "50/50", "50/50", false},
    };
    // The fake is not reset between cases, so each pass through the loop sets all the fields that
    // the table varies.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_events.totalPassOpen = true;
        m_events.totalPassLevel = c.passLevel;
        m_events.totalPassNext = c.passNext;
        m_events.pinataOpen = true;
        m_events.pinataScore = c.pinataScore;
        m_events.pinataNext = 50;
        m_events.pinataFinished = c.pinataFinished;
        // No tap follows, so the settlement does not run; the test calls the column's two refresh
        // steps itself and can read the counts between them.
        UIWelldonePanel* panel = OpenWon({.LevelType = match3::ELevelType::Main, .PinataPoint = c.pinataPoints});
        ASSERT_NE(panel, nullptr);
        ui::level::UIWelldoneActivityColumn* column = panel->Activities();
        ASSERT_NE(column, nullptr);
        // Draws the state before the level and answers whether the column has anything to show,
        // which it has here through the pass and the pinata.
        EXPECT_TRUE(column->RefreshInitActivity(panel->Param()));
        EXPECT_EQ(TextOf(kColumn + "totalpass/totalPasssProcessRoot/totalpass_text"), c.passBefore);
        EXPECT_EQ(TextOf(kColumn + "pinataRoot/pinataProcessRoot/pinata_text"), c.pinataBefore);
        // A level without pinata points gets the finished look too, even when the pinata is not
        // finished: the last case has points 0 and finished false.
        const bool finishedLook = c.pinataFinished || c.pinataPoints < 1;
        EXPECT_EQ(IsActiveSelf(kColumn + "pinataRoot/pinataFinish"), finishedLook);
        // The second step moves the counts to the state after the level. It needs time to play,
        // hence the settle before the texts are read.
        column->RefreshAllActivities(panel->Param());
        Settle(60);
        EXPECT_EQ(TextOf(kColumn + "totalpass/totalPasssProcessRoot/totalpass_text"), c.passAfter);
        EXPECT_EQ(TextOf(kColumn + "pinataRoot/pinataProcessRoot/pinata_text"), c.pinataAfter);
        // The card needs points from this level and a pinata that is still unfinished. Ten points
        // on a finished one play no card.
        EXPECT_EQ(IsActiveSelf(kColumn + "pinataRoot/pinataCard/Animation"), c.pinataCard);
        EXPECT_EQ(IsActiveSelf(kColumn + "pinataRoot/pinataFinish"), finishedLook);
        // Without the close the next case would meet a panel already open with this case's
        // parameters.
        m_manager->Close(kWon);
        Settle();
    }
}

TEST_F(WonActivityColumn, OnlyTheEntriesAndCardsOfTheColumnOpenIt) {
    struct Case {
        const char* name;
        // Receives both the fake controllers and the open parameters, because some entries depend
        // on the event's state, some on the level's points and the flip card on both.
        std::function<void(FakeEventControllers&, UIWelldonePanel::OpenParam&)> set;
        bool shows;
    };
    // What opens the column differs by event. The flip card needs its entry and points together,
    // limited make-up must be valid and not merely have rewards left, and guild battle or
    // lightning rush shows inside a column but does not open one by itself.
    const Case cases[] = {
        {"nothing", [](auto&, auto&) {}, false},
        {"guild versus guild alone", [](auto& e, auto&) { e.gvgValid = true; }, false},
        {"the lightning-rush card alone", [](auto&, auto& p) { p.LightningRustScore = 20; }, false},
        {"guild collect", [](auto& e, auto&) { e.guildCollectOpen = true; }, true},
        {"the player rank", [](auto& e, auto&) { e.playerRankShowInMatch = true; }, true},
        {"a battle-pass reward", [](auto&, auto& p) { p.BattlepassRewardNum = 2; }, true},
        {"flip-card points", [](auto& e, auto& p) { e.flipCardEntry = true, p.flipCardScore = 4; }, true},
        {"the flip-card entry without points", [](auto& e, auto&) { e.flipCardEntry = true; }, false},
        {"limited make-up rewards kept", [](auto& e, auto&) { e.limitMakeUpUnlocked = true, e.limitMakeUpRewards = 1; },
         false},
        {"a valid limited make-up", [](auto& e, auto&) { e.limitMakeUpUnlocked = true, e.limitMakeUpValid = true; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fake drops the flags of the case before. It also loses its link to the live-ops
        // fake, which has to be set again before the panel opens.
        m_events = FakeEventControllers{};
        m_events.liveOps = &m_liveOps;
        UIWelldonePanel::OpenParam param{.LevelType = match3::ELevelType::Main};
        c.set(m_events, param);
        UIWelldonePanel* panel = OpenWon(param);
        ASSERT_NE(panel, nullptr);
        // Opening the panel has its own use for the column; this extra call is there for the
        // returned answer.
        EXPECT_EQ(panel->Activities()->RefreshInitActivity(panel->Param()), c.shows);
        m_manager->Close(kWon);
        Settle();
    }
}

TEST_F(WonActivityColumn, CardsShowThePlusCountsInTheBuffsVariant) {
    struct Case {
        const char* name;
        bool buff;
        std::string clipShown; // "Plain" or "Doubled"
        std::string bigPlain;
        std::string bigDoubled;
    };
    // The case without the buff must come first, because nothing takes the buff away again once
    // StartBuff has granted it. For 9 points the big-exchange card writes +9 and +0 without the
    // buff, and 9 / 2 = 4, so +4 and +9, with it.
    for (const Case& c :
         {Case{"without the buff", false, "Plain", "+9", "+0"}, Case{"with the buff", true, "Doubled", "+4", "+9"}}) {
        SCOPED_TRACE(c.name);
        if (c.buff) {
            StartBuff();
        }
        m_events.playerRankShowInMatch = true;
        m_events.gvgValid = true;
        OpenWon({.BigExchangeReward = 9,
                 .LevelType = match3::ELevelType::Main,
                 .LightningRustScore = 7,
                 .PlayerRankScore = 11,
                 .GVGScores = 5});
        Settle_AllAdditions();
        // The card sits one level deeper than the others, below the name of its own prefab.
        const std::string big = kColumn + "BigExchangeCard/UI_Welldone_BigExchangeCard/Card/Ani/";
        EXPECT_EQ(TextOf(big + "Plain/NumText"), c.bigPlain) << "half the points with the buff, rounded down";
        // Both number texts are filled whichever variant plays, so the one of the variant not in
        // use can be checked too.
        EXPECT_EQ(TextOf(big + "Doubled/NumTextX2"), c.bigDoubled);
        EXPECT_TRUE(IsActiveSelf(big + c.clipShown));
        // These three cards do not split their points as the big-exchange card does, so the buff
        // changes which variant plays and not the number in it.
        for (const std::string& card : {kColumn + "playerRankRoot/PlayerRankCard/Animation/",
                                        kColumn + "GVGRoot/GVGCard/Animation/", kColumn + "LightningRust/Animation/"}) {
            EXPECT_TRUE(IsActiveSelf(card + c.clipShown)) << card;
            // Both numbers are the level's points on these cards.
            EXPECT_EQ(TextOf(card + "Plain/NumText"), TextOf(card + "Doubled/NumTextX2")) << card;
        }
        // The loop above compares the two texts with each other; this pins one of them to the
        // actual 5 points.
        EXPECT_EQ(TextOf(kColumn + "GVGRoot/GVGCard/Animation/Plain/NumText"), "+5");
        EXPECT_TRUE(IsActiveSelf(kColumn + "LightningRust/Icon")) << "the rush card shows its icon animation";
        m_manager->Close(kWon);
        Settle();
    }
}

TEST_F(WonActivityColumn, TheGuildCollectCardPlaysOnlyInAGuildAndItsButtonLeadsInOrIntoAGuild) {
    struct Case {
        int32_t guildId;
        bool clip;
        std::string tap;
    };
    // Guild id 0 means the player is in no guild: the tap then leads to joining one, while a
    // member gets the event's main panel.
    for (const Case& c : {Case{0, false, "EnterGuild"}, Case{7, true, "open UIGuildCollectMain"}}) {
        SCOPED_TRACE(c.guildId);
        m_events.guildCollectOpen = true;
        m_events.guildId = c.guildId;
        m_events.guildCollectRewards = 0;
        OpenWon({.GuildCollectScore = 14, .LevelType = match3::ELevelType::Main});
        Settle_AllAdditions();
        const std::string card = kColumn + "GuildCollectCard/";
        EXPECT_FALSE(IsActiveSelf(card + "Red")) << "no reward waiting";
        // Changing the fake's field redraws nothing; the card reads the new count when the change
        // event is invoked on the next line.
        m_events.guildCollectRewards = 2;
        ui::level::LevelEventServices::OnGuildCollectChanged().Invoke(true);
        EXPECT_TRUE(IsActiveSelf(card + "Red"));
        EXPECT_EQ(TextOf(card + "Red/PointText"), "2");
        // The numbers are written for a player without a guild as well. What such a player misses
        // is the animation, checked two lines below.
        EXPECT_EQ(TextOf(card + "Animation/Plain/NumText"), "+14");
        EXPECT_EQ(TextOf(card + "Animation/Doubled/NumTextX2"), "+14");
        EXPECT_EQ(IsActiveSelf(card + "Animation"), c.clip);
        // Opening the panel may have recorded calls of its own; after the clear the list holds
        // what the tap caused.
        m_events.calls.clear();
        TapAt(card);
        EXPECT_EQ(m_events.calls, std::vector<std::string>{c.tap});
        m_manager->Close(kWon);
        Settle();
    }
    // The event belongs to the static services and outlives the panel, so a listener left behind
    // would be called for a card that no longer exists. Two panels were opened and closed by now.
    EXPECT_EQ(ui::level::LevelEventServices::OnGuildCollectChanged().ListenerCount(), 0u)
        << "the card stops listening when it goes";
}

TEST_F(WonActivityColumn, TheLoadedCardsComeFromTheirEventAssetsAndGoBackAfterTheClose) {
    // The fixture's destructor takes the pass away from the player again.
    Player().SetCurrentBattlePass(&m_pass);
    // This is the count of pass rewards waiting, which drives the red dot. It is separate from
    // BattlepassRewardNum, the 5 this level earned, which the card prints.
    m_events.battlePassRewards = 0;
    m_events.limitMakeUpValid = true;
    m_events.limitMakeUpUnlocked = true;
    m_events.limitMakeUpRewards = 3;
    OpenWon({.BattlepassRewardNum = 5, .LevelType = match3::ELevelType::Main, .LimitMakeupPoint = 8});
    Settle_AllAdditions();
    // The middle name is that of the loaded prefab under its holder in the column, so the path
    // resolves only once the asset has been loaded and attached.
    const std::string pass = kColumn + "BattlePassCard/UI_Welldone_BattlePassCard/Card/";
    EXPECT_EQ(TextOf(pass + "Ani/Plain/NumText"), "+5");
    EXPECT_FALSE(IsActiveSelf(pass + "Red")) << "no stage reward waiting: no red dot";
    const std::string makeUp = kColumn + "LimitMakeUpEntry/UI_Welldone_LimitMakeUpCard/Card/";
    EXPECT_EQ(TextOf(makeUp + "Animation/Plain/NumText"), "+8");
    EXPECT_TRUE(IsActiveSelf(makeUp + "Red"));
    // The dot counts the 3 rewards waiting in the event, while the card above shows the 8 points
    // of the level.
    EXPECT_EQ(TextOf(makeUp + "Red/Num"), "3");

    m_events.calls.clear();
    TapAt(pass);
    EXPECT_EQ(m_events.calls, std::vector<std::string>{"open UIBattlePassPanel"});
    // The make-up card leaves the won panel for the main screen before the event opens.
    m_screen.calls.clear();
    m_events.calls.clear();
    // Settles longer than the battle-pass tap, because this one also closes the won panel and goes
    // back to the main screen before the event opens.
    TapAt(makeUp, 60);
    EXPECT_EQ(m_screen.calls, std::vector<std::string>{"BackMeta"});
    EXPECT_EQ(m_events.calls, std::vector<std::string>{"LimitMakeUp OpenActivity"});
    // Unlike the battle-pass card, whose panel opens while the won panel stays, this one leaves no
    // won panel to return to.
    EXPECT_FALSE(m_manager->IsLoaded<UIWelldonePanel>());
    EXPECT_EQ(At(pass), nullptr) << "the loaded cards went with the panel";
}

TEST_F(WonActivityColumn, ThePuzzleCardCountsWinsTowardsThreeOrHidesItself) {
    struct Case {
        bool running;
        int32_t wins;
        bool shown;
        const char* text;
        bool sparkle;
    };
    // The sparkle belongs to the full count, so 3/3 has it and 1/3 does not. With no puzzle
    // running the card hides even though three wins are stored, and the empty text of that case is
    // never compared.
    for (const Case c :
         {Case{true, 1, true, "1/3", false}, Case{true, 3, true, "3/3", true}, Case{false, 3, false, "", false}}) {
        SCOPED_TRACE(c.wins);
        m_events.puzzle = true;
        m_events.puzzleRunning = c.running;
        // The wins come from the player's saved data and not from the event fake, which says just
        // whether a puzzle runs.
        Player().Data()->set_puzzlewinnum(c.wins);
        OpenWon({.LevelType = match3::ELevelType::Main, .PlayerRankScore = 1});
        // Set between the open and the settlement. As the fake is not reset in this loop, the
        // second and third cases have the rank entry from the start.
        m_events.playerRankShowInMatch = true;
        Settle_AllAdditions();
        EXPECT_EQ(IsActiveSelf(kColumn + "PuzzleCard"), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextOf(kColumn + "PuzzleCard/Bar/PuzzleText"), c.text);
            EXPECT_EQ(IsActiveSelf(kColumn + "PuzzleCard/Sparkle"), c.sparkle);
        }
        m_manager->Close(kWon);
        Settle();
    }
}

// The tap runs a chain that each failure cuts short: network check, state request, list request,
// then the panel. The two recorded lists show how far each case came.
TEST_F(WonActivityColumn, TheRankEntryAsksTheStateThenTheListAndOpensTheLadder) {
    struct Case {
        const char* name;
        bool offline;
        std::optional<int32_t> stateCode; // none: a transport error
        int32_t state;
        int32_t rows;
        std::vector<std::string> asked;
        std::vector<std::string> calls;
        const char* shownText; // a toast's text, or "" for none
    };
    // An error code stops after the state request without refreshing anything. State -1 still
    // refreshes, so the entry can be redrawn as closed, and then shows the toast. An empty list is
    // asked for but neither stored nor opened; with 4 rows the data is stored first and the panel
    // pushed after it.
    const Case cases[] = {
        {"offline", true, 0, 0, 3, {}, {}, ""},
        {"an error code", false, 5, 0, 3, {"state 31"}, {}, ""},
        {"the ladder closed", false, 0, -1, 3, {"state 31"}, {"RefreshActivityState -1"}, "This event has ended."},
        {"an empty list", false, 0, 0, 0, {"state 31", "rank 31 0 0"}, {"RefreshActivityState 0"}, ""},
        {"a list",
         false,
         0,
         2,
         4,
         {"state 31", "rank 31 0 0"},
         {"RefreshActivityState 2", "curRankData 4", "open UIPlayerRankPanel (push)"},
         ""},
        {"no reply", false, std::nullopt, 0, 3, {"state 31"}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log::Capture capture;
        m_network.offline = c.offline;
        m_events.playerRankShowInMatch = true;
        m_events.playerRankValid = true;
        m_events.playerRankActivityId = 31;
        // Assigned in place, so the address the services received in the constructor stays valid
        // while the answers and the recorded requests start empty.
        m_requests = FakeRankRequests{};
        // Without a code the state reply stays empty and the error text is set instead, which is
        // how a request that never got an answer looks to the caller.
        if (c.stateCode) {
            ::pb::GetActivityStateReply state;
            state.mutable_commonreply()->set_code(*c.stateCode);
            // The cast lets the table hold plain numbers, -1 being the state of a closed ladder.
            state.set_state(static_cast<::pb::GetActivityStateReply::ActivityState>(c.state));
            m_requests.state = state;
        } else {
            m_requests.error = "timed out";
        }
        ::pb::GetUserRankDataReply rank;
        for (const auto& row : RankRowsOf(c.rows)) {
            *rank.add_rankdata() = row;
        }
        // Filled even in the cases that must stop earlier; there the recorded requests prove that
        // the list was not asked for.
        m_requests.rank = rank;
        OpenWon({.LevelType = match3::ELevelType::Main});
        Settle_AllAdditions();
        // The controllers' calls are cleared but the recorded requests are not, so the expected
        // lists also state that opening the panel sends no rank request.
        m_events.calls.clear();
        TapAt(kColumn + "playerRankRoot");
        EXPECT_EQ(m_requests.asked, c.asked);
        EXPECT_EQ(m_events.calls, c.calls);
        if (*c.shownText != '\0') {
            EXPECT_TRUE(AnyTextSays(c.shownText));
        }
        // Offline the entry prompts (here the login-failed prompt: the device itself is reachable).
        EXPECT_EQ(Stack().size() > 1, c.offline) << ::testing::PrintToString(Stack());
        // The failure text must reach the log when there was no reply at all, and must be absent
        // in the other cases.
        EXPECT_EQ(capture.Contains("GetActivityStateRequest PlayerRank error :timed out", log::Level::Error),
                  !c.stateCode.has_value());
        if (c.state == -1) {
            EXPECT_TRUE(IsActiveSelf(kColumn + "playerRankRoot/playerRankFinish")) << "redrawn closed";
        }
        // The offline prompt sits in the stack above the won panel and would otherwise still be
        // there for the next case.
        m_manager->CloseAllUIInStack();
        m_manager->Close(kWon);
        Settle();
    }
}

TEST_F(WonActivityColumn, TheGuildBattleEntryOpensTheEventOrItsInformation) {
    struct Case {
        bool offline;
        int32_t guildId;
        std::vector<std::string> calls;
    };
    // Without a guild the entry leads to the information panel, with one to the event itself.
    // Offline nothing opens, although the player has a guild.
    for (const Case& c :
         {Case{false, 0, {"open UIGVGInfo"}}, Case{false, 4, {"open UIActivityGVGPanel (push)"}}, Case{true, 4, {}}}) {
        SCOPED_TRACE(c.guildId);
        m_network.offline = c.offline;
        m_events.gvgValid = true;
        m_events.guildId = c.guildId;
        // A guild battle alone does not open the column, so the rank entry is switched on to have
        // a column in which GVGRoot can be tapped.
        m_events.playerRankShowInMatch = true;
        OpenWon({.LevelType = match3::ELevelType::Main});
        Settle_AllAdditions();
        m_events.calls.clear();
        TapAt(kColumn + "GVGRoot");
        EXPECT_EQ(m_events.calls, c.calls);
        m_manager->CloseAllUIInStack();
        m_manager->Close(kWon);
        Settle();
    }
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

TEST_F(WonActivityColumn, TheOpenPanelFollowsTheRankAndTotalPassChangesUntilItCloses) {
    m_events.totalPassOpen = true;
    m_events.totalPassLevel = 3;
    m_events.totalPassNext = 10;
    m_events.playerRankShowInMatch = true;
    m_events.curRankIndex = 40;
    OpenWon({.LevelType = match3::ELevelType::Main});
    Settle_AllAdditions();
    EXPECT_EQ(TextOf(kColumn + "playerRankRoot/playerRank"), "40");

    // The rank counts from the place first shown to the new one over a second, with thousands separators.
    m_events.curRankIndex = 1240;
    // The column does not poll the controllers; it reads the new place when this event arrives.
    ui::level::LevelEventServices::OnPlayerRankChange().Invoke();
    Settle(30);
    const std::string midway = TextOf(kColumn + "playerRankRoot/playerRank");
    // The exact value on the way depends on the frame steps, so the test asks that it is neither
    // the start nor the end.
    EXPECT_NE(midway, "40");
    EXPECT_NE(midway, "1,240");
    Settle(40);
    EXPECT_EQ(TextOf(kColumn + "playerRankRoot/playerRank"), "1,240");

    m_events.totalPassLevel = 4;
    m_events.totalPassRewards = 2;
    ui::level::LevelEventServices::OnTotalPassUpdate().Invoke();
    // Checked with no settle in between: the pass count is redrawn inside the event call and does
    // not run up as the rank does.
    EXPECT_EQ(TextOf(kColumn + "totalpass/totalPasssProcessRoot/totalpass_text"), "4/10");
    EXPECT_EQ(TextOf(kColumn + "totalpass/totalPasssRedRoot/totalPasssRedNum"), "2");

    // The total-pass panel's reward callback redraws the reward tips.
    m_events.calls.clear();
    TapAt(kColumn + "totalpass");
    ASSERT_EQ(m_events.calls, std::vector<std::string>{"open TotalPassPanel (push)"});
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // parameter shows up as a failed assertion.
    const auto* open = std::any_cast<ui::level::TotalPassOpenParam>(&m_events.lastParam);
    ASSERT_NE(open, nullptr);
    m_events.totalPassRewards = 0;
    m_events.totalPassEnded = true;
    // The fake recorded the open request without showing a pass panel, so the test calls the
    // callback in its place. With no rewards left and the pass ended, the red dot goes and the
    // finished icon replaces the progress count.
    open->GetRewardCallBack();
    EXPECT_FALSE(IsActiveSelf(kColumn + "totalpass/totalPasssRedRoot"));
    EXPECT_TRUE(IsActiveSelf(kColumn + "totalpass/TotalPassIconFinished"));
    EXPECT_FALSE(IsActiveSelf(kColumn + "totalpass/totalPasssProcessRoot"));

    m_manager->Close(kWon);
    Settle();
    // Both events are static and outlive the panel; a listener that stayed would be called on a
    // destroyed column.
    EXPECT_EQ(ui::level::LevelEventServices::OnPlayerRankChange().ListenerCount(), 0u);
    EXPECT_EQ(ui::level::LevelEventServices::OnTotalPassUpdate().ListenerCount(), 0u);
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// Asks the panel services directly and opens no panel. This is the decision whether a won panel
// gets a column at all, separate from the column's own answer in RefreshInitActivity.
TEST_F(WonActivityColumn, TheRunningEventsGiveTheWonPanelItsColumn) {
    using match3::ELevelType;
    struct Case {
        const char* name;
        std::function<void(FakeEventControllers&)> set;
        ELevelType type;
        bool column;
    };
    // The puzzle depends on the level type: it counts on a main level and not on an infinity
    // level, where the player rank still does. A guild battle alone is enough here, although
    // RefreshInitActivity answers false for it.
    const Case cases[] = {
        {"no event", [](auto&) {}, ELevelType::Main, false},
        {"a running puzzle", [](auto& e) { e.puzzle = true, e.puzzleRunning = true; }, ELevelType::Main, true},
        {"a running puzzle, infinity level", [](auto& e) { e.puzzle = true, e.puzzleRunning = true; },
         ELevelType::Infinity, false},
        {"a puzzle controller, no puzzle running", [](auto& e) { e.puzzle = true; }, ELevelType::Main, false},
        {"the total pass", [](auto& e) { e.totalPassOpen = true; }, ELevelType::Gold, true},
        {"the player rank", [](auto& e) { e.playerRankShowInMatch = true; }, ELevelType::Infinity, true},
        {"guild collect", [](auto& e) { e.guildCollectOpen = true; }, ELevelType::Main, true},
        {"guild versus guild", [](auto& e) { e.gvgValid = true; }, ELevelType::Main, true},
        {"only a lightning rush", [](auto& e) { e.rushRows = RankRowsOf(3); }, ELevelType::Main, false},
    };
    for (const Case& c : cases) {
        // One flag set in an earlier case would be enough to give every later one a column, so
        // each case starts from an empty fake.
        m_events = FakeEventControllers{};
        c.set(m_events);
        EXPECT_EQ(ui::level::LevelPanelServices::Events().HasActivityColumn(c.type), c.column) << c.name;
    }
}

} // namespace
} // namespace orvel::test
