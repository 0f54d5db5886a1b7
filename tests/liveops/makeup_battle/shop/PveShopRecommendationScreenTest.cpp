// The shop recommendation through the seams the battles' composition fills: the home screen's row reader
// and the level screens' offer after a won level, once per version from its level on; the queued panel
// from the game's built content, its pieces, and its way into the shop with the suit in view.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R PveShopRecommendation

#include "PveShopScreenFixture.h"

#include "liveops/makeup_battle/shop/PVEShopSuitItem.h"
#include "liveops/makeup_battle/shop/UIActivityPveShopRecommandPanel.h"
#include "liveops/makeup_battle/shop/UI_PVEShopPanel.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "player/PlayerData.h"
#include "support/GoldenImage.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/level/events/LevelEventServices.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using liveops::makeup_battle::UIActivityPveShopRecommandPanel;
using liveops::makeup_battle::UI_PVEShopPanel;

// Follows a shop recommendation from the level controllers' offer through the view manager's
// queues to the panel and on into the shop. UpdatePveShopRecommand compares the player's level and
// last shown version with the table, and queues an item whose action opens the panel. The tests
// run that action themselves, so queueing and showing can be checked apart. The version kept in
// the player data is what stops a repeat, so it has to be reset along with both queues between
// cases.
constexpr std::string_view kRecommendation = "UI_ActivityPVEShopRecommandPanel";

class PveShopRecommendationScreen : public PveShopScreen {
protected:
    // The sample recommendation: version 1, suit 3200, from level 12. A first offer of a kind waits in the
    // first-open queue, later ones in the activity queue.
    static std::vector<const ui::ViewManagerItem*> Queued() {
        ui::ViewManager* views = ui::ViewManagerInstall::Current();
        std::vector<const ui::ViewManagerItem*> items;
        for (const auto* list : {&views->ActivityFirstOpenList, &views->ActivityOpenList}) {
            for (const auto& [source, item] : *list) {
                if (source == ui::ViewSourceType::PveShopOpen) {
                    items.push_back(&item);
                }
            }
        }
        return items;
    }
    // Calls the queued actions directly, then lets frames pass so that the pushed panel is up
    // before a test looks for it.
    void RunQueued() {
        for (const ui::ViewManagerItem* item : Queued()) {
            item->action();
        }
        Settle();
    }

    // Queued and the tests use the current view manager without setting one up, so this
    // installation has to last for the whole test.
    ui::ViewManagerInstall m_views;
};

TEST_F(PveShopRecommendationScreen, TheHomeScreenReadsTheFirstRecommendation) {
    meta::main_screen::IPveShopFeature* shop = meta::main_screen::MainScreenFeatures::Current().pveShop;
    ASSERT_NE(shop, nullptr);
    // Both start at 0, which differs from the expected 1 and 12, so a call that succeeds without
    // filling them is caught.
    int32_t id = 0;
    int32_t condition = 0;
    ASSERT_TRUE(shop->FirstDetail(id, condition));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(condition, 12);
}

// The level bound includes 12 itself: 11 gets nothing, 12 and 30 do. At level 30 with version 1
// already stored, the version alone holds the offer back.
TEST_F(PveShopRecommendationScreen, AWonLevelOffersItOncePerVersionFromItsLevelOn) {
    const struct {
        const char* name;
        int32_t level;
        int32_t shownVersion;
        bool offered;
    } cases[] = {
        {"one level below", 11, 0, false},
        {"at its level", 12, 0, true},
        {"above it", 30, 0, true},
        {"this version was shown", 30, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied, since an offer left by the previous case in either one would be
        // counted by Queued.
        ui::ViewManagerInstall::Current()->ActivityOpenList.clear();
        ui::ViewManagerInstall::Current()->ActivityFirstOpenList.clear();
        Player().SetLevel(c.level);
        Player().Data()->set_pveshopopenversion(c.shownVersion);
        ui::level::LevelEventServices::Controllers().UpdatePveShopRecommand();
        EXPECT_EQ(Queued().size(), c.offered ? 1u : 0u);
        // The version is stored as soon as the offer is queued, before any panel has been shown. A
        // refused offer leaves it as it was.
        EXPECT_EQ(Player().Data()->pveshopopenversion(), c.offered ? 1 : c.shownVersion);
        // After an accepted offer the second call finds version 1 stored and adds nothing; at
        // level 11 it is refused by the level again.
        ui::level::LevelEventServices::Controllers().UpdatePveShopRecommand();
        EXPECT_EQ(Queued().size(), c.offered ? 1u : 0u) << "not offered twice";
    }
}

TEST_F(PveShopRecommendationScreen, ThePanelShowsTheSuitAndLeadsIntoTheShopOnIt) {
    // Level 12 is the lowest at which the recommendation is offered; one lower would leave nothing
    // for RunQueued to run.
    Player().SetLevel(12);
    ui::level::LevelEventServices::Controllers().UpdatePveShopRecommand();
    RunQueued();
    auto* panel = m_manager->Get<UIActivityPveShopRecommandPanel>(kRecommendation);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Detail().has_value());
    EXPECT_EQ(panel->Detail()->recommendid(), 3200);
    EXPECT_EQ(TextAt(kRecommendation, "Frame/suitName"), "Velvet Evening") << "the suit is named";
    EXPECT_TRUE(ActiveAt(kRecommendation, "Frame/Stage/price"));
    EXPECT_EQ(TextAt(kRecommendation, "Frame/Stage/price/cost"), "150") << "its pieces' price in the shop";
    EXPECT_FALSE(ActiveAt(kRecommendation, "Frame/SuitDetail"));
    Tap(kRecommendation, "Frame/SuitDetailBtn");
    EXPECT_TRUE(ActiveAt(kRecommendation, "Frame/SuitDetail"));
    size_t pieces = 0;
    platform::GameObject* root = Find(kRecommendation, "Frame/SuitDetail/SuitDetailRoot");
    ASSERT_NE(root, nullptr);
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        // Inactive children are passed over, so the count covers just the pieces on display.
        pieces += root->GetChild(i)->IsActiveSelf() ? 1 : 0;
        if (root->GetChild(i)->IsActiveSelf()) {
            auto* icon = root->GetChild(i)->GetComponentInChildren<ui::SpriteLoader>(true);
            ASSERT_NE(icon, nullptr);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test: a name with makeup_30 further in would fail.
            EXPECT_EQ(icon->SpriteName().rfind("makeup_30", 0), 0u) << icon->SpriteName();
        }
    }
    EXPECT_EQ(pieces, 2u) << "3011 and 3012";
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ActivityPVEShopRecommandPanel.png",
                        "UI_ActivityPVEShopRecommandPanel");
    // One tap has to do both: close the recommendation and open the shop with suit 3200 as its
    // parameter, so that its card is in the middle and tried on.
    Tap(kRecommendation, "Frame/GoBtn");
    EXPECT_EQ(m_manager->GetPanel(kRecommendation), nullptr);
    auto* shop = m_manager->Get<UI_PVEShopPanel>("UI_PVEShopPanel");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->SuitId(), 3200);
    ASSERT_NE(shop->CurrentSuitItem(), nullptr);
    EXPECT_EQ(shop->CurrentSuitItem()->SuitData().id(), 3200);
    EXPECT_TRUE(shop->CurrentSuitItem()->Shown());
}

} // namespace
} // namespace orvel::test
