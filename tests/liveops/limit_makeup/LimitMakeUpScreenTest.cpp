// The limited make-up panels from the game's built content over the sample edition (tasks 81001 and
// 81002; stage 1: 100 diamonds at 81001, stage 2: the gift of 81002): the reward panel's bar moving to the
// story's progress, a stage claimed through its button once, the locked stage's tip and the contents box,
// the invitation leading to the event, the lock notice, and the rules page's picture; with the stored
// pictures of the three panels.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R LimitMakeUpScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/limit_makeup/LimitMakeUpComposition.h"
#include "liveops/limit_makeup/LimitMakeUpController.h"
#include "liveops/limit_makeup/LimitMakeUpPreShowPanel.h"
#include "liveops/limit_makeup/LimitMakeUpRewardPanel.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "support/GoldenImage.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using liveops::limit_makeup::LimitMakeUpController;
using liveops::limit_makeup::LimitMakeUpPreShowParam;
using liveops::limit_makeup::LimitMakeUpRewardPanel;
using liveops::limit_makeup::ShareFriendRewardStatus;

// These names serve as the key for pushing and finding a panel, and in the golden comparisons also
// as the label of the picture.
constexpr std::string_view kReward = "UI_LimitMakeUpRewardPanel";
constexpr std::string_view kPreShow = "UI_LimitMakeUpPreShowPanel";
constexpr std::string_view kRules = "UI_LimitMakeUpDesPanel";
// Both stage paths end in a slash, so a child's name is appended directly, as in kStage1 +
// "claimBtn".
constexpr std::string_view kStage1 = "Root/scrollView/contentRoot/itemroot/item_1/";
constexpr std::string_view kStage2 = "Root/scrollView/contentRoot/itemroot/item_2/";
// The prop id whose count the claim test reads before and after the tap; stage 1 has to raise it
// by exactly 100.
constexpr int32_t kDiamond = 11;

// The event's screens over the test's panel manager and the player's story record.
class PanelScreens final : public liveops::activity::IActivityScreens {
public:
    // The controller passes a panel class, while the manager opens panels by name, so the name
    // table translates between them. A class missing from the table, or a call while no manager is
    // set, is dropped silently: a test then sees no panel rather than a crash.
    void Push(std::string_view panelClass, std::any param) override {
        const ui::PanelNames* names = ui::PanelNameTable::Find(panelClass);
        if (manager != nullptr && names != nullptr) {
            manager->Push(names->Name, std::move(param));
        }
    }
    // Only the key is used, looked up in the "Match3" table; the format arguments are ignored, so
    // a tip that needs them can't be checked through this class.
    void ShowTip(std::string_view key, std::vector<std::string>) override {
        if (manager != nullptr) {
            manager->ShowTip(platform::l10n::LocalizedString("Match3", std::string(key)));
        }
    }
    // Reads the live player record, so task ids a test adds after the event was set up count at
    // once.
    bool IsTaskComplete(int32_t taskId) const override { return player != nullptr && player->IsCompleteTask(taskId); }
    ui::UIManager* manager = nullptr;
    player::PlayerData* player = nullptr;
};

// One instance for the whole process, so its address stays valid whenever the feature factory
// runs, even before the fixture's constructor body has filled in the two pointers.
PanelScreens& Screens() {
    static PanelScreens screens;
    return screens;
}

// Installs the real controller through the feature factory and gives it a running event and a
// player past the gate level. Tests then change the story record and look at the panels the
// manager holds.
class LimitMakeUpScreen : public LevelPanelContentTest {
protected:
    LimitMakeUpScreen()
        : LevelPanelContentTest([](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                   platform::prefs::Preferences& prefs) {
              factories.Set(player::FeatureSlot::LimitMakeUpCtrl, [&configs, &prefs](player::PlayerData& p) {
                  return std::make_unique<LimitMakeUpController>(liveops::limit_makeup::LimitMakeUpContext{
                      .activity = {.player = p, .configs = configs, .screens = &Screens()}, .prefs = &prefs});
              });
          }) {
        liveops::activity::RegisterActivityTypes();
        liveops::makeup_battle::RegisterMakeUpBattleTypes();
        liveops::limit_makeup::RegisterLimitMakeUpTypes();
        Screens().manager = m_manager.get();
        Screens().player = &Player();
        // This static outlives a test, and the bar's movement depends on earlier openings. Without
        // the reset, a test run after another in the same process could find the bar already at
        // rest.
        LimitMakeUpRewardPanel::preValue = -1.0f;
        // The event window is built around the player's own clock, from 3 days (259,200 seconds)
        // before now to 7 days after, so the event is running whatever the date of the test run.
        const int64_t now = Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp();
        Player().RefreshServerTime(now);
        // One level past the gate: at level 12 the lock notice still appears, as
        // TheLockNoticeNamesTheGateLevel shows.
        Player().SetLevel(13);
        Player().Data()->add_complete_task_ids(11101);
        event = LimitMakeUpController::Of(Player());
        ::pb::ActivityEntry entry;
        entry.set_aid(LimitMakeUpController::kActivityId);
        entry.set_version(1);
        entry.set_stime(now - 3 * 86400);
        entry.set_etime(now + 7 * 86400);
        event->InitData(entry);
    }
    // Runs before the base class is torn down, so a late call into the shared screens finds null
    // pointers and does nothing instead of reaching a destroyed manager or player.
    ~LimitMakeUpScreen() override {
        Screens().manager = nullptr;
        Screens().player = nullptr;
    }
    // The first look done: stage 1 open, the bar at half.
    void FirstLookDone() {
        Player().Data()->add_complete_task_ids(81001);
        Player().Data()->mutable_limitmakeupdata()->set_lastedfinishtask(81001);
    }
    // Settles just 5 steps, short enough to catch the bar still on its way after a first opening.
    // The result can be null when the panel did not open, so callers that use it assert on it
    // first.
    LimitMakeUpRewardPanel* OpenRewards() {
        m_manager->Push(kReward);
        Settle(5);
        return m_manager->Get<LimitMakeUpRewardPanel>(kReward);
    }

    LimitMakeUpController* event = nullptr;
};

TEST_F(LimitMakeUpScreen, TheBarMovesToTheStorysProgressAndAnOpenStageIsClaimedOnce) {
    FirstLookDone();
    ASSERT_TRUE(event->IsActivityValid());
    // One reward is waiting: stage 1 is open and unclaimed, stage 2 is still locked.
    ASSERT_EQ(event->HaveRewardGet(), 1);
    LimitMakeUpRewardPanel* panel = OpenRewards();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Items().size(), 2u);
    // These two checks depend on the short settle in OpenRewards; a longer one there would let the
    // bar arrive and fail them.
    EXPECT_TRUE(panel->IsBarMoving());
    EXPECT_LT(panel->BarValue(), 0.5f);
    Settle(60);
    EXPECT_FALSE(panel->IsBarMoving());
    EXPECT_FLOAT_EQ(panel->BarValue(), 0.5f);
    EXPECT_EQ(TextAt(kReward, "Root/Header/title"), "Glam Week");
    EXPECT_EQ(TextAt(kReward, "Root/Showcase/Row2/rewardNum2"), "x200");
    EXPECT_EQ(TextAt(kReward, std::string(kStage1) + "title"), "Stage 1");
    EXPECT_EQ(TextAt(kReward, std::string(kStage1) + "iconBtn/numText"), "x100");
    EXPECT_FALSE(ActiveAt(kReward, std::string(kStage2) + "iconBtn/numText")) << "a gift-box picture has no count";
    EXPECT_TRUE(ActiveAt(kReward, std::string(kStage1) + "claimBtn"));
    EXPECT_TRUE(ActiveAt(kReward, std::string(kStage2) + "lockBtn"));
    // Taken after the bar has stopped and before the claim, so the picture depends neither on
    // animation timing nor on the claimed look.
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_LimitMakeUpRewardPanel.png",
        std::string(kReward));

    int updates = 0;
    // The listener captures a local by reference, while the controller belongs to the fixture and
    // lives longer, so it has to be removed before the test ends.
    const auto listener = event->UpdateLimitMakeUpEntry.Add([&updates] { ++updates; });
    // Read before the tap so that the check is on the difference and does not depend on the
    // player's starting amount.
    const int32_t diamonds = Player().GetProp(kDiamond);
    Tap(kReward, std::string(kStage1) + "claimBtn");
    EXPECT_EQ(Player().GetProp(kDiamond), diamonds + 100);
    EXPECT_EQ(panel->Items()[0]->Status(), ShareFriendRewardStatus::recved);
    EXPECT_TRUE(ActiveAt(kReward, std::string(kStage1) + "getedObj"));
    EXPECT_FALSE(ActiveAt(kReward, std::string(kStage1) + "claimBtn"));
    EXPECT_EQ(event->HaveRewardGet(), 0);
    EXPECT_GE(updates, 1) << "the main screen's entry refreshes";
    // The claim button is hidden by now, so the handler is called directly: the second claim must
    // be refused by the code behind the button, not just by its being out of sight.
    panel->Items()[0]->OnClaim();
    EXPECT_EQ(Player().GetProp(kDiamond), diamonds + 100) << "claimed once";
    // One entry after two calls shows that the repeated claim was not recorded as a duplicate
    // either.
    EXPECT_EQ(Player().Data()->limitmakeupdata().getedidlists_size(), 1);
    event->UpdateLimitMakeUpEntry.Remove(listener);

    Tap(kReward, std::string(kStage2) + "lockBtn");
    // The whole list is compared, so an extra toast fails the test as well as a wrong text.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Finish more looks of the story to open this reward."});
    // Bypasses the lock button in the same way; the list stays at 1, the entry of stage 1.
    panel->Items()[1]->OnClaim();
    EXPECT_EQ(Player().Data()->limitmakeupdata().getedidlists_size(), 1) << "a locked stage claims nothing";

    // The contents can be looked at while the stage is still locked.
    Tap(kReward, std::string(kStage2) + "iconBtn");
    EXPECT_TRUE(ActiveAt(kReward, "Root/detail/Detail")) << "the stage's contents";
}

TEST_F(LimitMakeUpScreen, ASecondOpeningWithoutProgressDoesNotMoveTheBar) {
    FirstLookDone();
    OpenRewards();
    // Lets the bar reach 0.5 in the first opening, so that the second one has no distance left to
    // cover.
    Settle(60);
    m_manager->Close(kReward);
    Settle();
    // The panel is fetched anew because the first one was closed; nothing from the first opening
    // is reused.
    LimitMakeUpRewardPanel* again = OpenRewards();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsBarMoving());
    EXPECT_FLOAT_EQ(again->BarValue(), 0.5f);
    EXPECT_TRUE(ActiveAt(kReward, std::string(kStage1) + "claimBtn")) << "every stage has its look at once";
}

// FirstLookDone is left out on purpose: 0 of 2 tasks gives a target of 0, and even a first opening
// has nothing to move to.
TEST_F(LimitMakeUpScreen, BeforeTheFirstLookTheBarStaysAtZero) {
    LimitMakeUpRewardPanel* panel = OpenRewards();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsBarMoving());
    EXPECT_FLOAT_EQ(panel->BarValue(), 0.0f);
    EXPECT_TRUE(ActiveAt(kReward, std::string(kStage1) + "lockBtn"));
}

TEST_F(LimitMakeUpScreen, TheInvitationLeadsToTheEventAndThePreviewOnlyCloses) {
    // The capture has to exist before the push, since the line it looks for is written as the
    // panel opens.
    platform::log::Capture log;
    m_manager->Push(kPreShow, LimitMakeUpPreShowParam{.tipsKey = std::string(LimitMakeUpPreShowParam::kDescKey),
                                                      .lockStatus = false,
                                                      .type = LimitMakeUpPreShowParam::kInvitation});
    Settle();
    // The window roads close or follow the invitation by its logged buttons, once per opening.
    EXPECT_EQ(log.Count("[UI] limited make-up preview shown: type 2, closeBtn at "), 1u);
    EXPECT_TRUE(log.Contains("sureBtn off screen, makeupBtn at "));
    EXPECT_TRUE(ActiveAt(kPreShow, "Root/makeupBtn"));
    EXPECT_FALSE(ActiveAt(kPreShow, "Root/sureBtn"));
    EXPECT_FALSE(ActiveAt(kPreShow, "Root/lockTips"));
    EXPECT_FALSE(ActiveAt(kPreShow, "Root/preShowRoot")) << "running, not in preview";
    EXPECT_EQ(TextAt(kPreShow, "Root/Header/title"), "Glam Week");
    EXPECT_EQ(TextAt(kPreShow, "Root/preShowTips"),
              "A limited make-up story is here! Win levels for glam tokens and spend them on her new looks.");
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_LimitMakeUpPreShowPanel.png",
        std::string(kPreShow));
    // Both tasks are added after the picture and before the tap, so the button acts on a finished
    // story and leads to the reward panel.
    Player().Data()->add_complete_task_ids(81001);
    Player().Data()->add_complete_task_ids(81002);
    Tap(kPreShow, "Root/makeupBtn");
    // Asking for the base type finds the panel whatever its class, so null means it is really
    // closed and not merely of another type.
    EXPECT_EQ(m_manager->Get<ui::UIBase>(kPreShow), nullptr);
    EXPECT_NE(m_manager->Get<LimitMakeUpRewardPanel>(kReward), nullptr) << "every look done: the rewards";
}

TEST_F(LimitMakeUpScreen, TheLockNoticeNamesTheGateLevel) {
    // Overrides the fixture's 13. Level 12 is reached but not yet passed, so this is the highest
    // level that still gets the notice.
    Player().SetLevel(12);
    // The test pushes no panel itself; the controller has to choose the preview panel and its
    // locked form from the player's level.
    event->OpenActivity();
    Settle();
    EXPECT_TRUE(ActiveAt(kPreShow, "Root/lockTips"));
    EXPECT_FALSE(ActiveAt(kPreShow, "Root/preShowTips"));
    EXPECT_TRUE(ActiveAt(kPreShow, "Root/sureBtn"));
    EXPECT_EQ(TextAt(kPreShow, "Root/lockTips"), "Pass level 12 to join Glam Make-up!");
    Tap(kPreShow, "Root/sureBtn");
    EXPECT_EQ(m_manager->Get<ui::UIBase>(kPreShow), nullptr);
}

TEST_F(LimitMakeUpScreen, TheRulesPageShowsTheEditionsPicture) {
    m_manager->Push(kRules);
    Settle();
    // The picture is a separate object found below the page's image node, so this fails when the
    // edition's content was not attached, before its text is compared.
    EXPECT_NE(Find(kRules, "Root/image/LimitMakeUpInfo"), nullptr);
    EXPECT_EQ(TextAt(kRules, "Root/image/LimitMakeUpInfo/Step1/Text"),
              "Win levels while the event runs to earn glam tokens.");
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_LimitMakeUpDesPanel.png",
                        std::string(kRules));
}

} // namespace
} // namespace orvel::test
