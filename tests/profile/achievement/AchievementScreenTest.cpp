// The collections panels from the game's built content, tapped through their prefabs: the outfits tab with
// its red dot and claim, tabs that always show the top, the snapshot kept by any close but the back
// button's, the progress notice's fill and its queue, the completion pop-up's picture and share label, and
// the stored picture of the outfits tab.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R AchievementScreen

#include "AchievementFixture.h"

#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "meta/story/gameplot/UIKxGamePlotCameraScreenshot.h"
#include "platform/ui/layout/RectTransform.h"
#include "profile/achievement/AchievementServices.h"
#include "profile/achievement/UIAchievementItems.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "player/PlayerData.h"
#include "profile/achievement/UIAchievement.h"
#include "profile/achievement/UIAchievementComplete.h"
#include "profile/achievement/UIAchievementProgress.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace profile::achievement;
constexpr std::string_view kPanel = UIAchievement::kUIName;
constexpr std::string_view kNotice = UIAchievementProgress::kUIName;
constexpr std::string_view kComplete = UIAchievementComplete::kUIName;

// The panel's snapshot is static and would carry the chosen tab from one test into the next, so it
// is cleared both before and after each test.
class AchievementScreen : public AchievementFixture {
protected:
    AchievementScreen() {
        UIAchievement::Snapshot = {};
        meta::story::gameplot::UIKxGamePlotCameraScreenshot::RegisterType();
    }
    ~AchievementScreen() override { UIAchievement::Snapshot = {}; }

    // Returns null when the panel did not load, which is why callers assert on the result before
    // using it.
    UIAchievement* Open() {
        m_manager->Push(kPanel);
        Settle(60);
        return m_manager->Get<UIAchievement>(kPanel);
    }
    // The path of group `index` of the outfits list below the panel's root.
    std::string SuitGroup(UIAchievement& panel, size_t index) {
        // The widget's full path is cut to start at "Root/", the form that TextAt, ActiveAt and
        // Tap take: ".../Root/A/B" becomes "Root/A/B". An index past the end throws from at().
        const std::string path = panel.SuitWidgets().at(index)->GetGameObject()->GetPath();
        return path.substr(path.find("/Root/") + 1);
    }
};

TEST_F(AchievementScreen, TheOutfitsTabListsTheGroupsInOrderWithAClaimForTheCompleteOne) {
    Player().SetLevel(8);
    // Both outfits of group 2 and only 3100 of group 1, which gives the 2/2 and 1/2 read below.
    Own({3021, 3022, 3023, 3031, 3032, 3001, 3002, 3003});
    // The grants have opened progress notices. They are cleared away before the panel opens, so
    // that the taps and checks meet the panel alone.
    m_manager->CloseAll();
    Settle(30);
    UIAchievement* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->SuitWidgets().size(), 2u);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/Tabs/SuitToggle/SuitRedPoint"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/Tabs/RoomToggle/RoomRedToggle"));
    // The paths are taken once, before the claim, and are used again after it to look at the same
    // group.
    const std::string limited = SuitGroup(*panel, 0), spring = SuitGroup(*panel, 1);
    EXPECT_EQ(TextAt(kPanel, limited + "/Name"), "Limited Collection") << "ordered first";
    EXPECT_TRUE(ActiveAt(kPanel, limited + "/Limit"));
    EXPECT_EQ(TextAt(kPanel, limited + "/ProgressWidget/Progress/ProgressText"), "2/2");
    EXPECT_TRUE(ActiveAt(kPanel, limited + "/ProgressWidget/GetButton"));
    EXPECT_TRUE(ActiveAt(kPanel, limited + "/ShareButton"));
    EXPECT_EQ(TextAt(kPanel, spring + "/ProgressWidget/Progress/ProgressText"), "1/2");
    EXPECT_FALSE(ActiveAt(kPanel, spring + "/ShareButton"));

    // The claim button and the red dot must both go at once, since group 2 was the only claimable
    // group.
    Tap(kPanel, limited + "/ProgressWidget/GetButton");
    EXPECT_EQ(claims, (std::vector<std::string>{"12 x 20"}));
    EXPECT_FALSE(ActiveAt(kPanel, limited + "/ProgressWidget/GetButton"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/Tabs/SuitToggle/SuitRedPoint"));
    EXPECT_TRUE(m_manager->IsLoaded(kComplete));
}

TEST_F(AchievementScreen, TabsShowTheTopAndOnlyTheBackButtonForgetsTheSnapshot) {
    UIAchievement* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Shown(), EAchievementType::Suit);
    // Leaves the tab that opens by default, so that the snapshot checked below holds something
    // other than the starting value.
    Tap(kPanel, "Root/Tabs/RoomToggle");
    EXPECT_EQ(panel->Shown(), EAchievementType::Room);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/RoomScrollView"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/SuitScrollView"));
    EXPECT_EQ(panel->RoomWidgets().size(), 1u);

    // Closes from code, as a jump to another panel might, and so passes by the back button's
    // handler that forgets the snapshot.
    panel->Close();
    Settle(60);
    EXPECT_TRUE(UIAchievement::Snapshot.IsValid) << "a close that is not the back button's keeps the tab";
    EXPECT_EQ(UIAchievement::Snapshot.AchievementType, EAchievementType::Room);

    panel = Open();
    ASSERT_NE(panel, nullptr);
    // The panel was opened with a valid snapshot this time, so the check shows that the back
    // button clears it and not that it was never set.
    Tap(kPanel, "Root/BackButton", 60);
    EXPECT_FALSE(UIAchievement::Snapshot.IsValid);
}

TEST_F(AchievementScreen, TheNoticeFillsFromOldToNewThenClosesAndTheNextOneWaits) {
    // Made-up data with four entries, so each step is a quarter of the bar. The group name is a
    // real one, which is how the title below gets its text.
    AchievementData four{.GroupContent = {1, 2, 3, 4}, .GroupName = "Achievement_Suit_1", .GroupReward = {}, .Id = 9};
    UIAchievementProgress::Announce(*m_manager, {.Achievement = four, .FromProgress = 1, .ToProgress = 2});
    Settle(1);
    auto* notice = m_manager->Get<UIAchievementProgress>(kNotice);
    ASSERT_NE(notice, nullptr);
    // Set after the notice has opened, so that the steps below can be worked out: 2 seconds are
    // 120 steps at 60 a second.
    notice->m_Duration = 2.0f;
    EXPECT_NEAR(notice->Fill(), 0.25f, 0.01f);
    EXPECT_EQ(TextAt(kNotice, "Root/Bar/ProgressText"), "1/4");
    EXPECT_EQ(TextAt(kNotice, "Root/Name"), "Spring Collection");

    UIAchievementProgress::Announce(*m_manager, {.Achievement = four, .FromProgress = 2, .ToProgress = 3});
    EXPECT_EQ(UIAchievementProgress::Queued(), 1u) << "a second announcement waits";

    // With the step above this makes 60 of 120, half-way. The fill goes from 1/4 to 2/4, so it
    // stands at 0.25 + 0.125 = 0.375.
    Settle(59);
    EXPECT_NEAR(notice->Fill(), 0.375f, 0.01f);
    EXPECT_EQ(TextAt(kNotice, "Root/Bar/ProgressText"), "1/4") << "the count changes once, at the end";
    // Now 122 steps have passed, just over the 120 of the fill, so the bar rests at 2/4 and the
    // text has changed.
    Settle(62);
    EXPECT_EQ(TextAt(kNotice, "Root/Bar/ProgressText"), "2/4");
    EXPECT_FLOAT_EQ(notice->Fill(), 0.5f);
    Settle(120);
    EXPECT_EQ(UIAchievementProgress::Queued(), 0u) << "the waiting one shows once the first has closed";
    // The panel is looked up again because the first notice has closed, and its pointer must not
    // be used for the second.
    notice = m_manager->Get<UIAchievementProgress>(kNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(std::any_cast<UIAchievementProgress::OpenParam>(notice->Param()).FromProgress, 2);
}

TEST_F(AchievementScreen, TheCompletionPictureIsTheWideCaptureAndTheShareLabelFollowsTheReward) {
    Own({3021, 3022, 3023, 3031, 3032});
    // Opens the pop-up directly, without a claim, so the share reward is still open and the label
    // starts with the diamonds.
    m_manager->Open(kComplete, UIAchievementComplete::OpenParam{
                                   .AchievementType = EAchievementType::Suit,
                                   .Data = *Achievements().GetAchievementData(EAchievementType::Suit, 2)});
    Settle(60);
    auto* complete = m_manager->Get<UIAchievementComplete>(kComplete);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(TextAt(kComplete, "Root/Title"), "Limited Collection complete!");
    EXPECT_TRUE(ActiveAt(kComplete, "Root/ShareButton/ShareButtonWidget/Diamond"));
    EXPECT_EQ(TextAt(kComplete, "Root/ShareButton/ShareButtonWidget/Diamond/DiamondNum"), "50");

    // The picture has a fixed size of its own. The buttons are checked after it because taking it
    // must leave the visible pop-up as it was.
    const std::unique_ptr<platform::render::Texture2D> picture = complete->CaptureScreenshot();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 2048);
    EXPECT_EQ(picture->Height(), 917);
    EXPECT_TRUE(ActiveAt(kComplete, "Root/ShareButton")) << "the capture hides the buttons of its copy only";

    // The pop-up stays open while the reward is paid, so the label has to change from the diamonds
    // to plain text by itself.
    Achievements().OnGetShareReward(EAchievementType::Suit, 2);
    Settle(2);
    EXPECT_FALSE(ActiveAt(kComplete, "Root/ShareButton/ShareButtonWidget/Diamond"));
    EXPECT_TRUE(ActiveAt(kComplete, "Root/ShareButton/ShareButtonWidget/ShareText"));
}

TEST_F(AchievementScreen, AnOutfitFigureIsBorrowedOnlyWhileItsItemIsOnScreen) {
    meta::makeup::looks::RegisterLooksTypes();
    meta::makeup::looks::MakeUpToolManager pool({.catalog = &m_catalog, .panels = m_manager.get()});
    // Copies the current services and replaces only the tool pool, so the fixture's other
    // neighbours stay in place.
    AchievementServices services = AchievementServices::Current();
    services.toolPool = [&pool] { return &pool; };
    AchievementServices::Install(services);
    Settle(5);

    // Every tool but one is lent elsewhere: one item gets a figure, the others wait.
    std::vector<platform::GameObject*> lent;
    platform::GameObject* slot = m_canvas->CreateChild("Elsewhere");
    // Takes 9 of the pool's 10 figures, which leaves one for the four outfits on the panel.
    for (int i = 0; i < 9; ++i) {
        lent.push_back(pool.GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(slot), "UI_Elsewhere"));
        ASSERT_NE(lent.back(), nullptr);
    }
    UIAchievement* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Gathers the items of both groups, two outfits each, because they all compete for the same
    // pool.
    std::vector<UIAchievementSuitItemWidget*> items;
    for (UIAchievementSuitWidget* group : panel->SuitWidgets()) {
        items.insert(items.end(), group->Items().begin(), group->Items().end());
    }
    ASSERT_EQ(items.size(), 4u);
    // Counts afresh at each call, so the same check serves before and after tools are returned or
    // the list is moved.
    const auto loaded = [&] {
        return std::count_if(items.begin(), items.end(), [](UIAchievementSuitItemWidget* item) { return item->IsLoaded(); });
    };
    EXPECT_EQ(loaded(), 1) << "the pool lends 10 figures in all";
    // Nothing tells the items that a tool is free. A waiting item has to ask again while it is
    // visible, and so finds it.
    pool.ReturnObjectToPool(lent.back());
    Settle(2);
    EXPECT_EQ(loaded(), 2) << "a freed tool is borrowed on the next frame the item is visible";

    // The list moved far off screen gives every figure back.
    auto* content = platform::ui::RectTransform::Of(panel->SuitWidgets()[0]->GetGameObject()->GetParent());
    ASSERT_NE(content, nullptr);
    const platform::ui::Vector2 home = content->GetAnchoredPosition();
    // Moves the parent of the groups, so all four items leave the screen together while the panel
    // itself stays open.
    content->SetAnchoredPosition({home.x + 20000.0f, home.y});
    Settle(2);
    EXPECT_EQ(loaded(), 0);
    for (UIAchievementSuitItemWidget* item : items) {
        EXPECT_EQ(item->Figure(), nullptr);
    }
    // Eight tools are still lent elsewhere, so 10 - 8 = 2 are free and two of the four items get a
    // figure again.
    content->SetAnchoredPosition(home);
    Settle(2);
    EXPECT_EQ(loaded(), 2) << "back on screen, the free tools are borrowed again";
}

TEST_F(AchievementScreen, TheCelebrationTheNoticeAndTheHelpLookAsStored) {
    Own({3021, 3022, 3023, 3031, 3032});
    // The shots take in whatever is on screen, so the notices opened by the grants have to be gone
    // first.
    m_manager->CloseAll();
    Settle(30);
    // Built from the source folder, so the stored pictures are found whatever folder the tests are
    // started in.
    const std::filesystem::path screens = std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens";
    m_manager->Open(kComplete, UIAchievementComplete::OpenParam{
                                   .AchievementType = EAchievementType::Suit,
                                   .Data = *Achievements().GetAchievementData(EAchievementType::Suit, 2)});
    Settle(60);
    ExpectMatchesGolden(Shoot(), screens / "UI_AchievementComplete.png", "UI_AchievementComplete");
    m_manager->CloseAll();
    Settle(30);

    AchievementData four{.GroupContent = {1, 2, 3, 4}, .GroupName = "Achievement_Suit_1", .GroupReward = {}, .Id = 9};
    UIAchievementProgress::Announce(*m_manager, {.Achievement = four, .FromProgress = 1, .ToProgress = 2});
    Settle(1);
    m_manager->Get<UIAchievementProgress>(kNotice)->m_Duration = 100.0f; // held half-way for the picture
    // Forty steps are about 0.7 of the 100 seconds, so the bar hardly moves and a step more or
    // less does not change the picture.
    Settle(40);
    ExpectMatchesGolden(Shoot(), screens / "UI_AchievementProgress.png", "UI_AchievementProgress");
    m_manager->CloseAll();
    Settle(30);

    ASSERT_NE(Open(), nullptr);
    // The help is reached by its button on the open panel, so the shot covers that way in as well.
    Tap(kPanel, "Root/InfoButton", 60);
    ExpectMatchesGolden(Shoot(), screens / "UI_AchievementInfo.png", "UI_AchievementInfo");
}

TEST_F(AchievementScreen, TheOutfitsTabLooksAsStored) {
    Player().SetLevel(8);
    // The same state as in the list test: one group ready to claim and one half done, so a single
    // picture shows both looks.
    Own({3021, 3022, 3023, 3031, 3032, 3001, 3002, 3003});
    m_manager->CloseAll();
    Settle(30);
    ASSERT_NE(Open(), nullptr);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Achievement.png",
                        "UI_Achievement");
}

} // namespace
} // namespace orvel::test
