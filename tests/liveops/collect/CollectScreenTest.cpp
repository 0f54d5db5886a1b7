// The collect panels from the game's built content over the sample hearts edition (stages of 20, 30, 50 and
// 80 points): the stage row mid-edition with its bar and scroll, the row complete, the opening pop-up with
// its guide, and Play over a level closing only the pop-up; with the stored picture of the stage row.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R CollectScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/collect/CollectComposition.h"
#include "liveops/collect/CollectController.h"
#include "liveops/collect/CollectLevelEvents.h"
#include "liveops/collect/CollectPanels.h"
#include "meta/main_screen/hud/UIBuffx2PreviewWidget.h"
#include "support/GoldenImage.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/win/UICollectProgressWidget.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using liveops::collect::CollectController;
using liveops::collect::UICollectMain;
namespace cfg = ::Orvel::Match3::Config;

constexpr std::string_view kMain = "UI_CollectMain";
constexpr std::string_view kInfo = "UI_CollectInfo";
constexpr std::string_view kGuide = "UI_CollectInfoPanel";

// Runs the panels over a real CollectController built by the player's feature factory: a test sets
// the save section first and then pushes a panel. The two members below look up the player or its
// controller through a lambda at the time of use, not once in the constructor.
class CollectScreen : public LevelPanelContentTest {
protected:
    CollectScreen()
        : LevelPanelContentTest(
              [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences&) {
                  // The factory keeps a reference to configs for as long as it may be called, so
                  // the ConfigManager must outlive it and the controllers it makes.
                  factories.Set(player::FeatureSlot::CollectController, [&configs](player::PlayerData& p) {
                      return std::make_unique<CollectController>(
                          liveops::collect::CollectContext{.player = p, .configs = configs});
                  });
              }),
          m_composition({.player = [this] { return &Player(); }, .configs = m_configs.get()}),
          m_events([this] { return CollectController::Of(Player()); }) {
        meta::main_screen::UIBuffx2PreviewWidget::RegisterType(); // the stages' double-points preview
        // Puts a plain pointer to a member of this fixture in a static slot. The destructor has to
        // reset it, or the next user of the slot would find a pointer to a destroyed object.
        ui::level::LevelPanelServices::SetEvents(&m_events);
        Player().SetLevel(12);
    }
    ~CollectScreen() override { ui::level::LevelPanelServices::SetEvents(nullptr); }

    // The sample edition 1 running with the points given.
    void Running(int32_t points) {
        // Written straight into the save, past the controller, so nothing is claimed or paid. The
        // number is the total over the edition, not the points inside a stage: 35 means stage 1's
        // 20 and 15 of stage 2's 30.
        auto& data = *Player().Data()->mutable_collect();
        data.set_activity_id(1);
        data.set_number(points);
    }
    // The points go in before the push, so the panel is built over them. The result is whatever
    // Get finds, and callers assert it non-null before use.
    UICollectMain* OpenMain(int32_t points) {
        Running(points);
        m_manager->Push(kMain);
        Settle();
        return m_manager->Get<UICollectMain>(kMain);
    }
    // One entry per stage in row order: 0 for a reached stage, the points still missing for the
    // current one and -1 for those after it.
    std::vector<int32_t> Needs(const UICollectMain& panel) {
        std::vector<int32_t> needs;
        for (const auto* stage : panel.Stages()) {
            needs.push_back(stage->NeedCollectNum());
        }
        return needs;
    }

    liveops::collect::CollectComposition m_composition;
    liveops::collect::CollectLevelEvents m_events;
};

TEST_F(CollectScreen, TheStageRowMarksReachedStagesAndScrollsToTheCurrentOne) {
    UICollectMain* panel = OpenMain(35);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Stages().size(), 4u);
    EXPECT_TRUE(panel->Stages()[0]->IsCompleted());
    EXPECT_FALSE(panel->Stages()[1]->IsCompleted());
    // 35 - 20 leaves 15 points in stage 2, which needs 30 - 15 = 15 more; the points already there
    // are the left number of the bar's 15/30.
    EXPECT_EQ(Needs(*panel), (std::vector<int32_t>{0, 15, -1, -1}));
    // Agrees with the full row's formula for current stage 2: (2 - 1.5) * 296 - 40 = 108. The 15
    // points inside the stage add no width.
    EXPECT_FLOAT_EQ(panel->BarWidth(), 108.0f);
    EXPECT_EQ(TextAt(kMain, "Root/Header/TitleText"), "Heart Hunt");
    EXPECT_EQ(TextAt(kMain, "Root/CollectProgress/Bar/ProgressText"), "15/30");
    EXPECT_EQ(TextAt(kMain, "Root/ScrollView/Viewport/Content/Reward_1/Bannber/BannberText"), "x20");
    EXPECT_FALSE(ActiveAt(kMain, "Root/ScrollView/Viewport/Content/Reward_2/Bannber")) << "a two-item gift box";
    EXPECT_TRUE(ActiveAt(kMain, "Root/ScrollView/Viewport/Content/Reward_1/CompleteIcon"));
    EXPECT_FALSE(ActiveAt(kMain, "Root/ScrollView/Viewport/Content/RewardTemplate"));
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_CollectMain.png",
                        "UI_CollectMain");
}

TEST_F(CollectScreen, ABuffStageShowsItsHoldingsTimeAndPreviewsTheDoublePoints) {
    UICollectMain* panel = OpenMain(35);
    ASSERT_NE(panel, nullptr);
    cfg::PBEVCollectReward buff;
    buff.set_stage(1);
    buff.add_item_type(81); // a timed holding of the double-points buff
    buff.add_item_num(1);
    liveops::collect::UICollectRewardWidget& stage = *panel->Stages()[0];
    stage.Init(buff, false, CollectController::kHeartCollectId, 10);
    const std::string base = "Root/ScrollView/Viewport/Content/Reward_1/";
    EXPECT_NE(TextAt(kMain, base + "Bannber/BannberText"), "x1") << "a timed holding shows its duration";
    // Checked before the click as well, so an active preview afterwards is the click's doing and
    // not a leftover of Init.
    EXPECT_FALSE(ActiveAt(kMain, base + "Buffx2Preview"));
    stage.OnIconClick();
    Settle(5); // its icons load
    EXPECT_TRUE(ActiveAt(kMain, base + "Buffx2Preview"));
}

TEST_F(CollectScreen, AFullRowMarksEveryStageAndScrollsToTheEnd) {
    // 20 + 30 + 50 + 80 = 180, the smallest total that reaches all four stages.
    UICollectMain* panel = OpenMain(180);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Needs(*panel), (std::vector<int32_t>{0, 0, 0, 0}));
    // With four stages reached the stage number in the formula is 5: 3.5 * 296 - 40 = 996.
    EXPECT_FLOAT_EQ(panel->BarWidth(), (5 - 1.5f) * 296 - 40);
    EXPECT_FLOAT_EQ(panel->ScrollPosition(), 1.0f);
}

TEST_F(CollectScreen, NoPointsLeaveTheBarEmptyAndTheRowAtItsStart) {
    UICollectMain* panel = OpenMain(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Needs(*panel), (std::vector<int32_t>{20, -1, -1, -1}));
    // The same formula would give (1 - 1.5) * 296 - 40 = -188 for stage 1; the width expected is
    // 0, not a negative one.
    EXPECT_FLOAT_EQ(panel->BarWidth(), 0.0f);
    EXPECT_FLOAT_EQ(panel->ScrollPosition(), 0.0f);
}

TEST_F(CollectScreen, TheOpeningPopUpOpensItsGuideAndPlayOverALevelClosesOnlyIt) {
    Running(5);
    m_manager->Push(kInfo);
    Settle();
    EXPECT_EQ(TextAt(kInfo, "Root/Header/TitleText"), "Heart Hunt");
    EXPECT_EQ(TextAt(kInfo, "Root/CollectProgress/Bar/ProgressText"), "5/20");
    const std::filesystem::path screens = std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens";
    ExpectMatchesGolden(Shoot(), screens / "UI_CollectInfo.png", "UI_CollectInfo");
    Tap(kInfo, "Root/InfoButton");
    EXPECT_TRUE(m_manager->IsLoaded(kGuide));
    EXPECT_NE(TextAt(kGuide, "Root/Desc").find("Hearts appear"), std::string::npos);
    ExpectMatchesGolden(Shoot(), screens / "UI_CollectInfoPanel.png", "UI_CollectInfoPanel");
    Tap(kGuide, "Root/CloseButton");
    // Makes a level count as running under the pop-up. It has to be set before the tap on Play,
    // since the last check expects no entry into a new level.
    m_screen.loaded = true;
    Tap(kInfo, "Root/PlayButton");
    EXPECT_FALSE(m_manager->IsLoaded(kInfo));
    EXPECT_TRUE(m_screen.entered.empty()) << "no new level over the running one";
}

TEST_F(CollectScreen, AClaimedWinFillsTheBarFromBeforeTheClaimAndPaysNothingMore) {
    Running(15);
    m_manager->Push(kInfo);
    Settle();
    platform::GameObject* node = Find(kInfo, "Root/CollectProgress");
    // A missing node gives a null widget here, so the assert below reports it instead of a crash
    // on GetComponent.
    auto* progress = node != nullptr ? node->GetComponent<ui::level::UICollectProgressWidget>() : nullptr;
    ASSERT_NE(progress, nullptr);
    const int32_t diamonds = Player().Diamond();
    // The settlement's claim: 10 pieces over 15 points reach stage 1 (20 points) and pay its 20 diamonds.
    Player().SetLevel(30); // past the edition's level: the won level counts
    auto made = m_events.ClaimCollect(30, 10, false, match3::ELevelMode::Normal);
    // Moves the rewards out of made, so from here on claim is their holder; Play takes them from
    // it for the callback.
    ui::level::WonCollectClaim claim{.StartStage = made.startStage,
                                     .StartNum = made.startNum,
                                     .EndStage = made.endStage,
                                     .Points = made.points,
                                     .Rewards = std::move(made.rewards)};
    ASSERT_EQ(claim.StartStage, 1);
    ASSERT_EQ(claim.StartNum, 15);
    ASSERT_EQ(Player().Diamond(), diamonds + 20);
    // A reference into the live save, not a copy, so the check after the show reads the current
    // number again.
    const auto& data = Player().Data()->collect();
    // 15 + 10 = 25 passes stage 1's 20 and leaves 5 of stage 2's 30, the fraction the bar must end
    // on.
    EXPECT_EQ(data.number(), 25);
    EXPECT_EQ(data.last_stage(), 1) << "stage 1 (20 points) reached";
    EXPECT_EQ(CollectController::Of(Player())->GetCurrentStage(), 2);

    progress->Init(claim.StartStage, claim.StartNum);
    EXPECT_FLOAT_EQ(progress->Fraction(), 15.0f / 20.0f) << "the bar starts before the claim";
    ui::level::UICollectProgressWidget::Rewards shown;
    progress->StartRoutine(progress->Play(
        nullptr, claim, [&shown](ui::level::UICollectProgressWidget::Rewards rewards) { shown = std::move(rewards); },
        true));
    Settle(120);
    EXPECT_EQ(shown, (ui::level::UICollectProgressWidget::Rewards{{11, 20}}));
    EXPECT_FLOAT_EQ(progress->Fraction(), 5.0f / 30.0f) << "over stage 1, into stage 2";
    EXPECT_EQ(data.number(), 25) << "the show claims nothing";
    EXPECT_EQ(Player().Diamond(), diamonds + 20);
}

} // namespace
} // namespace orvel::test
