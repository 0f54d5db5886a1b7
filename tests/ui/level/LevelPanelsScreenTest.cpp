// The level panels from the game's built prefabs, tapped as a finger would, over a player state of the
// game's content; the start, fail and level-won panels are compared with stored pictures.
// Regenerate after an intended change of a panel or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R LevelPanelsScreen

#include "LevelPanelContentTest.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/services/AttributionRecorder.h"
#include "platform/ui/widgets/Button.h"
#include "player/ItemEnums.h"
#include "sdk/AdjustSDK.h"
#include "sdk/core/SDK.h"
#include "support/GoldenImage.h"
#include "ui/framework/PanelText.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/fail/UIMatch3FailPanel.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"
#include "ui/level/purchase/UIMatch3PurchaseItem.h"
#include "ui/level/quit/UIMatch3QuitPanel.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"
#include "ui/level/win/UIWelldonePanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using match3::EPropId;
using ui::level::UIMatch3FailPanel;
using ui::level::UIMatch3StartPanel;
using ui::level::UIWelldonePanel;
namespace log = platform::log;

// These names serve twice: as the panel key for TextAt, ActiveAt and Tap, and, for the start, fail
// and won panels, as the file name of the stored picture. Renaming one therefore also means
// renaming its picture.
constexpr std::string_view kStart = "UI_Match3StartPanel";
constexpr std::string_view kFail = "UI_Match3FailPanel";
constexpr std::string_view kWon = "UI_WelldonePanel";
constexpr std::string_view kPurchase = "UI_Match3ItemPurchasePanel";

// The path starts from the source directory, so the result does not depend on the directory the
// test runs in. The name is copied into a std::string because the extension is appended with +.
std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

class LevelPanelsScreen : public LevelPanelContentTest {
protected:
    // The fail panel of a first failure at `level`, with 1000 diamonds and two goals, one of them left.
    UIMatch3FailPanel* OpenFail(int32_t level) {
        // The level, the diamonds and the goals are set before Open, so the panel finds them in
        // place when it builds itself. A test that needs a battle level sets m_screen.battle
        // before calling this helper.
        Player().SetLevel(level);
        SetDiamonds(1000);
        // The two lists run in parallel: chip 1 has 0 left and counts as reached, chip 2 has 4
        // left and is still open. The retry panel later shows exactly this as a done mark in the
        // first slot and an open one in the second.
        m_screen.retry = {.GoalChipIds = {1, 2}, .LeftNumbers = {0, 4}};
        m_manager->Open<UIMatch3FailPanel>(UIMatch3FailPanel::OpenParam{.Add5StepsTimes = 0, .ChallengeTimes = 0});
        Settle();
        // Callers check the result with ASSERT_NE before using it, since a panel that did not open
        // would end the test there rather than crash it.
        return m_manager->Get<UIMatch3FailPanel>();
    }
};

TEST_F(LevelPanelsScreen, StartPanelShowsTheLevelItsGoalsAndTheBoostersAsOwned) {
    // Created before the panel opens, so that the later check for errors also covers what is
    // logged while the panel is being built.
    log::Capture capture;
    Player().SetLevel(8);
    ASSERT_EQ(Player().GetLevelType(), match3::ELevelType::Main);
    SetLives(10);
    // The three counts put the slots in different states: two horizontal rockets show the figure
    // 2, no vertical rocket shows the zero mark, and one bomb is enough to be chosen below.
    Player().SetProp(1, 2);
    Player().SetProp(2, 0);
    Player().SetProp(3, 1);
    UIMatch3StartPanel::Enter();
    Settle();
    auto* panel = m_manager->Get<UIMatch3StartPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(kStart, "Root/LevelHeader/LevelLabel"), "Level 8");
    EXPECT_EQ(TextAt(kStart, "Root/StartButton/StartText"), "Play");
    EXPECT_EQ(TextAt(kStart, "Root/BoostersTitle"), "Choose your boosters");
    EXPECT_TRUE(ActiveAt(kStart, "Root/Goals"));
    EXPECT_TRUE(ActiveAt(kStart, "Root/Goals/PlayTip"));
    EXPECT_FALSE(ActiveAt(kStart, "Root/Tag")) << "a normal level without the buff has no tag";
    // Rainbow unlocks at level 10; no vertical rocket owned.
    EXPECT_TRUE(ActiveAt(kStart, "Root/Boosters/RainbowProp/Lock"));
    EXPECT_TRUE(ActiveAt(kStart, "Root/Boosters/VRocketProp/Zero"));
    EXPECT_EQ(TextAt(kStart, "Root/Boosters/HRocketProp/Count/Num"), "2");

    // Rainbow first, then the rocket: the level still gets them in slot order.
    Tap(kStart, "Root/Boosters/BombProp");
    // The bomb is tapped before the horizontal rocket, while the lists expected below hold the
    // rocket first. A panel that kept the order of the taps would fail here.
    Tap(kStart, "Root/Boosters/HRocketProp");
    // The picture is taken with both boosters chosen and before the locked slot is tapped, so
    // nothing that tap brings up can get into it.
    ExpectMatchesGolden(Shoot(), Golden(kStart), std::string(kStart));
    Tap(kStart, "Root/Boosters/RainbowProp");
    EXPECT_FALSE(m_manager->IsLoaded<ui::level::UIMatch3ItemPurchasePanel>()) << "a locked slot only explains";
    EXPECT_EQ(panel->GetUseProps(), (std::vector<EPropId>{EPropId::HRocket, EPropId::Bomb}));
    EXPECT_FALSE(capture.Contains("", log::Level::Error));

    Tap(kStart, "Root/StartButton");
    // The size is asserted first because the next line indexes the list. One entry also proves
    // that a single tap on Play enters the level once.
    ASSERT_EQ(m_screen.entered.size(), 1u);
    EXPECT_EQ(m_screen.entered[0], (std::vector<EPropId>{EPropId::HRocket, EPropId::Bomb}));
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3StartPanel>());
}

// The hard levels of the content (20 hard, 25 super hard) name their kind in the start panel's header, which
// holds the longest of these titles in every language.
TEST_F(LevelPanelsScreen, TheStartPanelNamesAHardLevelsKindInItsHeader) {
    // One row per kind of hard level: the level to set on the player, the English header, and the
    // name of the stored picture.
    struct Case {
        int32_t level;
        const char* title;
        const char* picture;
    };
    const Case cases[] = {
        {20, "Hard Level 20", "UI_Match3StartPanel_hard"},
        {25, "Super Hard Level 25", "UI_Match3StartPanel_superhard"},
    };
    SetLives(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Player().SetLevel(c.level);
        UIMatch3StartPanel::Enter();
        Settle();
        ASSERT_NE(m_manager->Get<UIMatch3StartPanel>(), nullptr);
        // The titles in the table are English, so the text is compared only in that locale. The
        // picture comparison below runs in every locale.
        if (ScreenLocale() == "en") {
            EXPECT_EQ(TextAt(kStart, "Root/LevelHeader/LevelLabel"), c.title);
        }
        ExpectMatchesGolden(Shoot(), Golden(c.picture), c.picture);
        // The panel is closed and the frames settled, so that the next level is shown by a newly
        // opened panel and not by the one left from this case.
        m_manager->CloseAll();
        Settle();
    }
}

TEST_F(LevelPanelsScreen, TheStartPanelClosesOnATapBesideItsBodyNotOnIt) {
    SetLives(10);
    UIMatch3StartPanel::Enter();
    Settle();
    ASSERT_TRUE(m_manager->IsLoaded<UIMatch3StartPanel>());
    // None of these three parts is a button. Each tap must leave the panel open, so the loop can
    // go on to the next part with the same panel.
    for (const char* body : {"Root/Goals", "Root/BoostersTitle", "Root/LevelHeader"}) {
        Tap(kStart, body);
        EXPECT_TRUE(m_manager->IsLoaded<UIMatch3StartPanel>()) << "a tap on " << body;
    }
    m_ui.GetTestInput().TapAt({4, 4}); // the dim around the body
    Settle();
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3StartPanel>());
    // Closing the panel must not count as pressing Play: the level screen has received no request
    // to enter a level.
    EXPECT_TRUE(m_screen.entered.empty());
}

TEST_F(LevelPanelsScreen, TheLivesGateOpensThePanelFromTenLivesOrWithUnlimitedLives) {
    struct Case {
        int32_t lives;
        bool opens;
    };
    // The two cases lie on either side of the limit: 10 lives open the panel, 9 do not.
    for (const Case c : {Case{10, true}, Case{9, false}}) {
        SCOPED_TRACE(c.lives);
        SetLives(c.lives);
        UIMatch3StartPanel::Enter();
        Settle();
        EXPECT_EQ(m_manager->IsLoaded<UIMatch3StartPanel>(), c.opens);
        m_manager->CloseAll();
        Settle();
    }
}

TEST_F(LevelPanelsScreen, ABoosterBoughtUnderTheStartPanelIsOnWhenItComesBack) {
    Player().SetLevel(8);
    SetLives(10);
    SetDiamonds(1000);
    UIMatch3StartPanel::Enter();
    Settle();
    // With none owned, a tap on the slot leads to the purchase panel instead of choosing the
    // booster.
    Player().SetProp(2, 0);
    Tap(kStart, "Root/Boosters/VRocketProp");
    auto* purchase = m_manager->Get<ui::level::UIMatch3ItemPurchasePanel>();
    ASSERT_NE(purchase, nullptr) << "nothing owned: the purchase panel";
    EXPECT_EQ(purchase->ItemId(), 2);
    ASSERT_FALSE(purchase->Rows().empty());
    int bought = 0;
    // The amounts are summed, so the total can be compared with the growth of the player's count
    // whatever pack size the first row sells. The listener holds `bought` by reference and must
    // not outlive this test's stack frame.
    ui::level::UIMatch3ItemPurchasePanel::OnBuyFinishAction().AddListener([&](int32_t n) { bought += n; });
    const int32_t before = Player().GetProp(2);
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*purchase->Rows().front()->purchaseButton->GetGameObject()));
    Settle();
    EXPECT_GT(Player().GetProp(2), before);
    EXPECT_EQ(bought, Player().GetProp(2) - before);
    EXPECT_LT(Player().Diamond(), 1000);
    Tap(kPurchase, "Root/CloseButton");
    auto* panel = m_manager->Get<UIMatch3StartPanel>();
    ASSERT_NE(panel, nullptr) << "the start panel comes back";
    // The booster was never chosen by hand: the tap on its slot opened the shop. Its presence in
    // the list shows that the purchase itself switched it on.
    EXPECT_EQ(panel->GetUseProps(), (std::vector<EPropId>{EPropId::VRocket}));
    ui::level::UIMatch3ItemPurchasePanel::OnBuyFinishAction().RemoveAllListeners();
}

// A battle level sells three moves: the badge's figure and the description both say so.
TEST_F(LevelPanelsScreen, ABattleLevelsFailPanelShowsTheMovesItSells) {
    m_screen.battle = true;
    UIMatch3FailPanel* panel = OpenFail(25);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->CurrentPackage(), nullptr);
    ASSERT_EQ(panel->CurrentPackage()->get_steps(), 3);
    EXPECT_EQ(TextAt(kFail, "Root/Content/AddStepIcon/Plus"), "+3");
    EXPECT_EQ(TextAt(kFail, "Root/Content/DescText"), ui::Match3TextOf("UI_Match3_Fail_Desc", 3))
        << "\"Get 3 extra moves\" in every language";
    ExpectMatchesGolden(Shoot(), Golden("UI_Match3FailPanel_Battle"), "UI_Match3FailPanel_Battle");
}

TEST_F(LevelPanelsScreen, FailPanelSellsTheContinueOrGivesUpBackToTheRetryPanel) {
    log::Capture capture;
    UIMatch3FailPanel* panel = OpenFail(3);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->CurrentPackage(), nullptr);
    EXPECT_EQ(TextAt(kFail, "Root/BuyButton/BuyNumText"), std::to_string(panel->CurrentPackage()->price()));
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    ExpectMatchesGolden(Shoot(), Golden(kFail), std::string(kFail));

    // The price is read before the tap, because buying closes the panel and `panel` should not be
    // used after that.
    const int32_t price = panel->CurrentPackage()->price();
    Tap(kFail, "Root/BuyButton");
    EXPECT_EQ(Player().Diamond(), 1000 - price);
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3FailPanel>());
    // At least three, not exactly three: the checks below index the first three calls and leave
    // room for later ones.
    ASSERT_GE(m_screen.calls.size(), 3u);
    EXPECT_EQ(m_screen.calls[0], "Pause");
    EXPECT_EQ(m_screen.calls[1], "Resume");
    EXPECT_EQ(m_screen.calls[2], "AddStep 5 with 0");

    // The next failure of the run: giving up counts a failure, reports the failure's end (the level screen
    // keeps one per failure), and pushes the retry panel with the goals of the run.
    m_screen.calls.clear();
    SetLives(10);
    // Opened directly rather than through OpenFail, which would set the diamonds back to 1000. The
    // level and the two goals from the first failure are still in place, and the retry panel is
    // checked against them.
    m_manager->Open<UIMatch3FailPanel>(UIMatch3FailPanel::OpenParam{.Add5StepsTimes = 1, .ChallengeTimes = 0});
    Settle();
    Tap(kFail, "Root/CloseButton");
    EXPECT_EQ(m_screen.calls, (std::vector<std::string>{"Pause", "AddConsecutiveFailure", "SendLevelEvent 4"}));
    auto* start = m_manager->Get<UIMatch3StartPanel>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsRetryPanel());
    EXPECT_EQ(TextAt(kStart, "Root/StartButton/StartText"), "Retry");
    EXPECT_TRUE(ActiveAt(kStart, "Root/Goals/Layout/Slot1/Check1/Done"));
    EXPECT_TRUE(ActiveAt(kStart, "Root/Goals/Layout/Slot2/Check2/Open"));
    // The run had two goals, so the third slot must stay hidden.
    EXPECT_FALSE(ActiveAt(kStart, "Root/Goals/Layout/Slot3"));
}

// Counts bought continues as the local save would, from a given count and first purchase.
class ContinueCount final : public ui::level::ILevelEvents {
public:
    // Both results go out through the reference parameters. The count is raised first, so it
    // includes the continue being bought: with `bought` at 4 the caller sees 5. The time of the
    // first purchase is handed back as the test set it.
    void AddExtraStep5(int32_t& count, int64_t& firstUnixSeconds) override {
        count = ++bought;
        firstUnixSeconds = firstUnix;
    }
    int32_t bought = 0;
    int64_t firstUnix = 0;
};

TEST_F(LevelPanelsScreen, ABoughtContinueSendsTheExtraMovesEventsByTheirNamesInTheTokenTable) {
    const std::optional<std::string> table =
        platform::ReadWholeFile(std::filesystem::path(ORVEL_SOURCE_DIR) / "content/Analytics/AdjustEventTokens.json");
    ASSERT_TRUE(table);
    std::string error;
    ASSERT_TRUE(analytics::AdjustEventToken::Load(*table, &error)) << error;
    platform::services::AttributionRecorder recorder;
    // Stands in for the saved set of tokens that were already sent. It is shared by all cases and
    // not cleared between them, so the order of the cases matters.
    std::set<std::string> once;
    sdk::SDK::Register<sdk::AdjustSDK>(
        recorder, sdk::AdjustEventStore{.has = [&](std::string_view t) { return once.count(std::string(t)) > 0; },
                                        .save = [&](std::string_view t) { once.insert(std::string(t)); }});
    const std::string extraStep = analytics::AdjustEventToken::GetToken("Extra_step");
    const std::string fiveIn3Days = analytics::AdjustEventToken::GetToken("Day3_Extrastep_5");
    ContinueCount counter;
    ui::level::LevelPanelServices::SetEvents(&counter);
    // Taken from the player's clock, so that the ages in the table are measured against the game's
    // own time.
    const int64_t now = Player().UtcNow().ToUnixSeconds();
    constexpr int64_t kDay = 86'400;
    struct Case {
        int32_t boughtBefore;
        int64_t firstAgo;
        std::vector<std::string> sent;
    };
    // Each row gives the continues bought before, the age of the first one, and the tokens
    // expected. With 4 before, this purchase is the fifth: a first purchase 4 days old sends one
    // token, one exactly 3 days old sends both, so the limit itself still counts. The last row
    // makes it the tenth, after the five-in-three-days token has gone out.
    const std::vector<Case> cases = {
        {0, 0, {extraStep}},
        {3, 2 * kDay, {extraStep}},              // the fourth
        {4, 4 * kDay, {extraStep}},              // the fifth, but the first was too long ago
        {4, 3 * kDay, {extraStep, fiveIn3Days}}, // the fifth within three days
        {9, kDay, {extraStep}},                  // once only
    };
    Player().SetLevel(3);
    for (const Case& c : cases) {
        counter.bought = c.boughtBefore;
        counter.firstUnix = now - c.firstAgo;
        // Refilled for each case, so that earlier purchases cannot leave too little to pay for
        // this one.
        SetDiamonds(10'000);
        // Cleared before the panel opens, so `sent` holds this case's events alone, including any
        // sent during opening.
        recorder.Sink().ClearLines();
        m_manager->Open<UIMatch3FailPanel>(UIMatch3FailPanel::OpenParam{.Add5StepsTimes = 0, .ChallengeTimes = 0});
        Settle();
        Tap(kFail, "Root/BuyButton");
        std::vector<std::string> sent;
        for (const auto& line : recorder.Sink().Lines()) {
            sent.push_back(line["params"]["token"]);
        }
        EXPECT_EQ(sent, c.sent) << "bought " << c.boughtBefore << ", first " << c.firstAgo / kDay << " days ago";
    }
    // The events pointer refers to the local `counter`, and the registered SDK to the local
    // `recorder` and `once`. All of this is static state, so it is reset before those locals are
    // destroyed and before another test runs.
    ui::level::LevelPanelServices::SetEvents(nullptr);
    sdk::SDK::ResetForTests();
    analytics::AdjustEventToken::ResetForTests();
}

TEST_F(LevelPanelsScreen, WonPanelWithoutEventsGoesOnToTheNextStartPanelAtTheFirstTap) {
    log::Capture capture;
    Player().SetLevel(4);
    SetLives(10);
    const UIWelldonePanel::OpenParam won{.Diamond = 10, .LevelType = match3::ELevelType::Main, .Star = 1};
    m_manager->Open<UIWelldonePanel>(won);
    Settle(60);
    auto* panel = m_manager->Get<UIWelldonePanel>();
    ASSERT_NE(panel, nullptr);
    // Compares the whole parameter, so a field that was lost or changed on its way to the panel
    // shows up here.
    EXPECT_EQ(panel->Param(), won);
    EXPECT_TRUE(panel->IsComplete()) << "no running event: complete from its opening";
    EXPECT_EQ(TextAt(kWon, "RewardIconRoot/StarGameObject/StarText"), "1");
    EXPECT_EQ(TextAt(kWon, "RewardIconRoot/DiamondGameObject/DiamondText"), "10");
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    ExpectMatchesGolden(Shoot(), Golden(kWon), std::string(kWon));

    Tap(kWon, "Dim", 60);
    EXPECT_FALSE(m_manager->IsLoaded<UIWelldonePanel>());
    EXPECT_TRUE(m_manager->IsLoaded<UIMatch3StartPanel>());
    // The player was already at level 4 when the won panel opened, so the start panel that follows
    // names that level; the won panel does not advance it again.
    EXPECT_EQ(TextAt(kStart, "Root/LevelHeader/LevelLabel"), "Level 4");
}

TEST_F(LevelPanelsScreen, QuitPanelCountsALateHopelessQuitAsAFailureAndLeavesTheLevel) {
    Player().SetLevel(3);
    // A fifth as the steps figure and nine goals left, together with QuitAddFailTimes below, make
    // up a quit that is recorded as a failure.
    m_screen.stepsPercent = 0.2f;
    m_screen.goalsLeft = 9;
    m_manager->Open<ui::level::UIMatch3QuitPanel>(ui::level::UIMatch3QuitPanel::OpenParams{.QuitAddFailTimes = true});
    Settle();
    EXPECT_TRUE(ActiveAt("UI_Match3QuitPanel", "Root/DefaultContent"));
    Tap("UI_Match3QuitPanel", "Root/QuitButton");
    EXPECT_FALSE(m_manager->IsLoaded<ui::level::UIMatch3QuitPanel>());
    // The whole list is compared, so order and number both count: the failure is added before the
    // level event is sent, and leaving the level comes last. The event carries 3 here, where
    // giving up on the fail panel sends 4.
    EXPECT_EQ(m_screen.calls,
              (std::vector<std::string>{"Pause", "AddConsecutiveFailure", "SendLevelEvent 3", "Exit replay"}));
}

} // namespace
} // namespace orvel::test
