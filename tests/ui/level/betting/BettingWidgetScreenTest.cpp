// The start panel's betting area from the game's built prefab, tapped as a finger would: what each phase
// shows, the locks, a stake that can no longer be paid, the raise button and the explanation.

#include "ui/level/LevelPanelContentTest.h"

#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/widgets/Image.h"
#include "ui/level/start/LevelBettingData.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::test {
namespace {

namespace log = platform::log;

using ui::level::LevelBettingData;
using ui::level::UIMatch3StartPanel;

constexpr std::string_view kBettingPanel = "UI_Match3StartPanel";

// Paths given to At and Shown are relative to Root/Betting. Objects beside that area, such as
// Root/StartButton and Root/BetFly, are named by their full path in the tests.
class BettingWidgetScreen : public LevelPanelContentTest {
protected:
    LevelBettingData& Betting() { return *LevelBettingData::Of(Player()); }
    // The start panel of main level `level`, opened with the bet in `phase`.
    void OpenAt(int32_t level, int phase, int32_t diamonds) {
        // Closing first lets one test open the panel several times, as the loops below do: each
        // round gets a fresh opening with its own phase and diamonds. Level, diamonds and phase
        // are all set before Enter because opening already judges them; phase 3 with 10 diamonds
        // is back at phase 1 by the time the panel has settled.
        m_manager->CloseAll();
        Settle();
        Player().SetLevel(level);
        SetLives(10);
        SetDiamonds(diamonds);
        Betting().CurrPhase = phase;
        UIMatch3StartPanel::Enter();
        Settle();
        // A fatal gtest assertion needs a function returning void, and it leaves only this helper:
        // the calling test goes on.
        ASSERT_TRUE(m_manager->IsLoaded<UIMatch3StartPanel>());
    }
    std::string At(std::string_view child) const { return "Root/Betting/" + std::string(child); }
    bool Shown(std::string_view child) { return ActiveAt(kBettingPanel, At(child)); }
    float Fill() {
        return Find(kBettingPanel, At("BettingBar/BettingAddNum"))
            ->GetComponent<platform::ui::Image>()
            ->GetFillAmount();
    }
    // Which of the three icons and titles show, as "1", "2", "3" or "" for none.
    std::string ShownPhase() {
        std::string shown;
        // The digits are appended, not overwritten, so two icons showing at once give "12", which
        // matches no expected phase. The title check is not fatal: a mismatch is reported and the
        // result still follows the icons.
        for (int i = 1; i <= 3; ++i) {
            const bool icon = Shown("Betting" + std::to_string(i) + "Icon");
            EXPECT_EQ(Shown("BettingTitle" + std::to_string(i)), icon) << "title " << i << " goes with its icon";
            shown += icon ? std::to_string(i) : "";
        }
        return shown;
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        // Looks at the canvas's direct children and skips tips that are hidden or already waiting
        // to be destroyed. Each remaining tip adds one text, so a doubled toast shows up as two
        // entries.
        for (size_t i = 0; i < m_canvas->GetChildCount(); ++i) {
            platform::GameObject* child = m_canvas->GetChild(i);
            if (child->GetName() == "UI_ShowTip" && child->IsActiveSelf() && !child->IsDestroyPending()) {
                texts.push_back(child->Find("Root/Text")->GetComponent<platform::ui::Text>()->GetText());
            }
        }
        return texts;
    }
};

TEST_F(BettingWidgetScreen, EachPhaseShowsItsIconTitleSignsFillAndStake) {
    log::Capture capture;
    struct Case {
        int phase;
        int32_t diamonds;
        int shownPhase; // after the opening check
        bool sign2;
        bool sign3;
        float fill;
    };
    const std::vector<Case> cases = {
        {1, 1000, 1, false, false, 0.27f},
        {2, 1000, 2, true, false, 0.567f},
        {3, 1000, 3, true, true, 1.0f},
        // The phase-3 stake is more than the player has: back to the free phase.
        {3, 10, 1, false, false, 0.27f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " with " << c.diamonds);
        OpenAt(30, c.phase, c.diamonds);
        // The fallback is written back to the data and not just drawn: the last row stores phase 3
        // and must read 1 here.
        EXPECT_EQ(Betting().CurrPhase, c.shownPhase);
        EXPECT_EQ(ShownPhase(), std::to_string(c.shownPhase));
        EXPECT_EQ(Shown("BetSign2"), c.sign2);
        EXPECT_EQ(Shown("BetSign3"), c.sign3);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
        // The expected stake comes from GetCost, so other prices in the config do not break this
        // line, while the fill amounts above are fixed numbers.
        EXPECT_EQ(TextAt(kBettingPanel, At("BettingBar/BettingPiece")),
                  "Stake " + std::to_string(Betting().GetCost(c.shownPhase)));
        EXPECT_FALSE(Shown("BettingBar/BettingLock2"));
        EXPECT_FALSE(Shown("BettingBar/BettingLock3"));
    }
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
}

TEST_F(BettingWidgetScreen, PhasesAboveThePlayersLevelAreLockedAndTheRaiseButtonStepsThroughTheOthers) {
    const auto* config = Betting().BettingConfig();
    ASSERT_NE(config, nullptr);
    // Between the two betting levels: phase 2 open, phase 3 locked.
    OpenAt(config->phase1_level(), 1, 1000);
    // Exactly at phase1_level the lock on phase 2 is already gone, so the limit is inclusive. The
    // names are one off from the phases: phase1_level opens phase 2 and phase2_level opens phase
    // 3.
    EXPECT_FALSE(Shown("BettingBar/BettingLock2"));
    EXPECT_TRUE(Shown("BettingBar/BettingLock3"));
    Tap(kBettingPanel, At("BettingAddButton"), 5);
    EXPECT_EQ(ShownPhase(), "2");
    EXPECT_EQ(Betting().CurrPhase, 2);
    Tap(kBettingPanel, At("BettingAddButton"), 5);
    EXPECT_EQ(ShownPhase(), "1") << "phase 3 is locked: the raise comes round to the free phase";

    OpenAt(config->phase2_level(), 1, 1000);
    // With both locks open the raise runs 1, 2, 3 and back to 1. The 1000 diamonds must cover both
    // stakes, or the raise would be refused for lack of diamonds.
    for (const char* expected : {"2", "3", "1"}) {
        Tap(kBettingPanel, At("BettingAddButton"), 5);
        EXPECT_EQ(ShownPhase(), expected);
    }
}

TEST_F(BettingWidgetScreen, RaisingWithoutTheDiamondsShowsTheToastAndKeepsTheFreePhase) {
    // At level 30 no phase is locked, so the 5 diamonds are the one thing that stops this raise.
    OpenAt(30, 1, 5);
    Tap(kBettingPanel, At("BettingAddButton"), 5);
    EXPECT_EQ(Betting().CurrPhase, 1);
    EXPECT_EQ(ShownPhase(), "1");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough diamonds to raise the bet."});
}

TEST_F(BettingWidgetScreen, AStakeIsTakenAndItsDiamondsFlyBeforeTheLevelStarts) {
    log::Capture capture;
    const auto* config = Betting().BettingConfig();
    ASSERT_NE(config, nullptr);
    OpenAt(config->phase1_level(), 2, 1000);
    // Read before the tap and required to be above zero; with a stake of 0 the balance check below
    // would pass without anything being taken.
    const int32_t stake = Betting().GetCurrPhasePiece();
    ASSERT_GT(stake, 0);
    // Six frames are enough for the stake to be taken and the flight to begin, yet too few for the
    // level to start. The 80 further frames below let the flight end.
    Tap(kBettingPanel, "Root/StartButton", 6);
    EXPECT_EQ(Player().Diamond(), 1000 - stake);
    auto* animator = m_manager->Get<UIMatch3StartPanel>()->GetGameObject()->GetComponent<platform::ui::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Fly")) << "the panel's animator takes \"fly\"";
    EXPECT_TRUE(ActiveAt(kBettingPanel, "Root/BetFly/Diamond1")) << "the diamonds are on their way";
    EXPECT_TRUE(m_screen.entered.empty()) << "not before the flight";
    Settle(80);
    EXPECT_EQ(m_screen.entered.size(), 1u) << "1.2 s after the tap";
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
}

TEST_F(BettingWidgetScreen, WhileBettingIsClosedTheAssetsLookStays) {
    // Level 8 is below the first betting level.
    OpenAt(8, 3, 1000);
    EXPECT_EQ(ShownPhase(), "1");
    EXPECT_FALSE(Shown("BetSign2"));
    EXPECT_FLOAT_EQ(Fill(), 0.27f);
    EXPECT_EQ(TextAt(kBettingPanel, At("BettingBar/BettingPiece")), "");
    EXPECT_TRUE(Shown("BettingBar/BettingLock2")) << "the asset shows the raised phases locked";
    EXPECT_TRUE(Shown("BettingBar/BettingLock3"));
    // With no diamonds a working raise button would show the toast, as it does with 5 diamonds at
    // level 30. An empty toast list therefore shows that the tap was ignored. A raise that did run
    // from phase 3 would come round to 1, which the last check would catch.
    SetDiamonds(0);
    Tap(kBettingPanel, At("BettingAddButton"), 5);
    EXPECT_TRUE(Toasts().empty()) << "the raise does nothing either";
    EXPECT_EQ(Betting().CurrPhase, 3) << "the phase is not touched";
}

TEST_F(BettingWidgetScreen, TheTipButtonPushesTheStreakRewardExplanation) {
    log::Capture capture;
    OpenAt(30, 1, 1000);
    Tap(kBettingPanel, At("TipButton"), 5);
    // Loading, loaded, or an error that names the panel each prove that the button asked for it.
    // The test does not depend on whether the panel can really be loaded.
    const bool asked = m_manager->IsLoading("UI_Match3Illustrate_Reward") ||
                       m_manager->IsLoaded("UI_Match3Illustrate_Reward") ||
                       capture.Contains("UI_Match3Illustrate_Reward", log::Level::Error);
    EXPECT_TRUE(asked) << "the explanation panel is asked for by its name";
}

} // namespace
} // namespace orvel::test
