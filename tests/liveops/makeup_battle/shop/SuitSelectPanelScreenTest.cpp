// The suit picker from the game's built content: complete suits only, in the day's theme order, with the
// battle score or live speed views and the worn mark by source, and the set button's stores; its stored
// picture for the battle.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R SuitSelectPanel

#include "PveShopScreenFixture.h"

#include "liveops/makeup_battle/shop/SuitSelectPanel.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpItem.h"
#include "liveops/makeup_battle/tiles/LivestreamScoreView.h"
#include "liveops/makeup_battle/tiles/PVPScoreViewWidget.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "support/GoldenImage.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using liveops::makeup_battle::ActivityPveMakeUpItem;
using liveops::makeup_battle::SuitSelectPanel;
using Source = SuitSelectPanel::SourceType;

constexpr std::string_view kPicker = "UISuitSelectPanel";
const std::vector<int32_t> kGardenParty = {3001, 3002, 3003};  // suit 3100, themes 1 and 2, rarity 2
const std::vector<int32_t> kCoralReef = {3021, 3022, 3023};    // suit 3300, theme 1, rarity 4

// Holds a player who owns two complete suits, 3300 and 3100, and lacks a piece of 3200. It opens
// the real panel, reads back the tiles and the stored looks, and counts the panel's update events.
// Tests set the theme, the worn look or a missing piece before Open, so that the panel is built
// over them.
class SuitSelectScreen : public PveShopScreen {
protected:
    SuitSelectScreen() {
        for (const auto* look : {&kGardenParty, &kCoralReef}) {
            for (const int32_t id : *look) {
                Player().SetProp(id, 1);
            }
        }
        // Suit 3200 needs both 3011 and 3012, so a zero count of one piece keeps it out of the
        // list whatever the save holds of the other.
        Player().SetProp(3012, 0);  // suit 3200 stays incomplete
        // The event is static and outlives the fixture, and the handler captures this, so its id
        // is kept for the destructor to take it off again.
        m_updates = SuitSelectPanel::OnUpdateSuit.Add([this] { ++updates; });
    }
    // Runs before the base destructor tears down the panels and the services, so nothing raised
    // there can reach the counter of a fixture that is half gone.
    ~SuitSelectScreen() override { SuitSelectPanel::OnUpdateSuit.Remove(m_updates); }

    // The settling gives the panel time to build and lay out its tiles before a test reads or taps
    // them.
    SuitSelectPanel* Open(SuitSelectPanel::OpenParam param) {
        m_manager->Open(kPicker, std::move(param));
        Settle(20);
        return m_manager->Get<SuitSelectPanel>(kPicker);
    }
    // Skips tiles whose object is switched off and keeps the tile order, so one comparison checks
    // both which suits are listed and how they are sorted.
    static std::vector<int32_t> Shown(const SuitSelectPanel& panel) {
        std::vector<int32_t> ids;
        for (const ActivityPveMakeUpItem* tile : panel.Tiles()) {
            if (tile->GetGameObject()->IsActiveSelf()) {
                ids.push_back(tile->itemConfig().id());
            }
        }
        return ids;
    }
    // Copies the stored field into a vector, so that a comparison also checks the order of the
    // pieces.
    std::vector<int32_t> BattleLook() {
        const auto& look = Player().Data()->playerpvemakeupitems();
        return {look.begin(), look.end()};
    }
    std::vector<int32_t> LiveLook() {
        const auto& look = Player().Data()->livedata().livemakeupitems();
        return {look.begin(), look.end()};
    }
    // A failed ASSERT here leaves only this helper and the calling test goes on. The index is
    // checked first because the next line reads the tile.
    void TapTile(SuitSelectPanel& panel, size_t index) {
        ASSERT_LT(index, panel.Tiles().size());
        ASSERT_TRUE(m_ui.GetTestInput().Tap(*panel.Tiles()[index]->GetGameObject()));
        Settle(10);
    }

    int updates = 0;
    player::EventId m_updates = 0;
};

TEST_F(SuitSelectScreen, TheBattlePickerListsCompleteSuitsWithTheirScores) {
    // The tile services read this field through a callback, so it has to be set before the panel
    // opens and sorts its suits.
    dayTheme = 1;
    Player().SavePvePlayerMakeUpItems(kGardenParty);
    // The first score is the player's present one and the second the opponent's: 3 - 5 gives the
    // "-2" that both tiles show as the score now.
    SuitSelectPanel* panel = Open({.SourceType = Source::Pve, .PvpScoreData = {3, 5}, .LivestreamScoreData = {}});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(*panel), (std::vector<int32_t>{3300, 3100})) << "theme 1 suits by rarity; 3200 is incomplete";
    struct Row {
        const char* now;
        int nowMarks;
        const char* with;
        int withMarks;
        bool worn;
    };
    // With the suit: its rarity, plus 5 on the day's theme, minus the opponent's 5.
    const Row rows[] = {{"-2", 3, "+4", 2, false}, {"-2", 3, "+2", 2, true}};
    // Suit 3300 has rarity 4, so 4 + 5 - 5 gives "+4"; suit 3100 has rarity 2, so 2 + 5 - 5 gives
    // "+2". Only the second is worn, as its pieces are the look saved above.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ActivityPveMakeUpItem& tile = *panel->Tiles()[i];
        EXPECT_TRUE(tile.pvpScoreViewRoot.Get()->IsActiveSelf());
        EXPECT_EQ(tile.pvpScoreViewWidget.Get()->scoreText.Get()->GetText(), rows[i].now);
        EXPECT_EQ(tile.pvpScoreViewWidget.Get()->ShownMarks(), rows[i].nowMarks);
        EXPECT_EQ(tile.pvpScoreViewWidget2.Get()->scoreText.Get()->GetText(), rows[i].with);
        EXPECT_EQ(tile.pvpScoreViewWidget2.Get()->ShownMarks(), rows[i].withMarks);
        EXPECT_EQ(tile.Equipped(), rows[i].worn);
        EXPECT_TRUE(tile.Have());
    }
    EXPECT_TRUE(ActiveAt(kPicker, "Frame/ThemeRoot"));
    // The first suit is tapped before the shot, so the stored picture includes a chosen tile.
    TapTile(*panel, 0);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UISuitSelectPanel.png",
                        "UISuitSelectPanel");
}

TEST_F(SuitSelectScreen, SetStoresTheChosenSuitAsTheLookOfItsSource) {
    const struct {
        const char* name;
        Source source;
        bool select;
        std::vector<int32_t> battle;
        std::vector<int32_t> live;
    } cases[] = {
        {"battle", Source::Pve, true, kCoralReef, {}},
        {"ranked battle", Source::Pvp, true, kCoralReef, {}},
        {"live room", Source::Live, true, {}, kCoralReef},
        {"contest: nothing stored", Source::SuitGame, true, {}, {}},
        {"no selection: nothing stored", Source::Pve, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both looks are emptied for each case, so a look stored by the case before cannot pass
        // for this one's result, and a write to the wrong store shows up.
        Player().SavePvePlayerMakeUpItems({});
        Player().SavePlayerLiveMakeupItems({});
        updates = 0;
        SuitSelectPanel* panel = Open({.SourceType = c.source, .PvpScoreData = {}, .LivestreamScoreData = {}});
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(Shown(*panel), (std::vector<int32_t>{3300, 3100}));
        if (c.select) {
            // The second suit is tapped first and the first suit last, so the stored look must be
            // 3300's pieces and the earlier choice must have given way.
            TapTile(*panel, 1);
            TapTile(*panel, 0);
            EXPECT_EQ(panel->Selected(), panel->Tiles()[0]);
            EXPECT_FALSE(panel->Tiles()[1]->selectSuitObj.Get()->IsActiveSelf()) << "the earlier choice cleared";
        }
        Tap(kPicker, "Frame/setBtn");
        EXPECT_EQ(BattleLook(), c.battle);
        EXPECT_EQ(LiveLook(), c.live);
        EXPECT_EQ(updates, 1) << "raised with or without a choice";
        // The set button closes the panel even when nothing was chosen, so the next case opens a
        // new one with its own source.
        EXPECT_EQ(m_manager->GetPanel(kPicker), nullptr);
    }
}

TEST_F(SuitSelectScreen, TheLivePickerShowsSpeedsAndTheWornLiveLook) {
    Player().SavePlayerLiveMakeupItems(kCoralReef);
    SuitSelectPanel* panel = Open({.SourceType = Source::Live, .PvpScoreData = {}, .LivestreamScoreData = kCoralReef});
    ASSERT_NE(panel, nullptr);
    // Tile 0 is suit 3300, the one saved as the live look; the same pieces are passed as the score
    // data, which is why both speeds below must agree.
    const ActivityPveMakeUpItem& coral = *panel->Tiles()[0];
    EXPECT_FALSE(coral.pvpScoreViewRoot.Get()->IsActiveSelf());
    EXPECT_TRUE(coral.livestreamScoreView.Get()->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(coral.Equipped());
    EXPECT_FALSE(panel->Tiles()[1]->Equipped());
    // The same suit on both sides of the speed view.
    EXPECT_EQ(coral.livestreamScoreView.Get()->fromSpeedText.Get()->GetText(),
              coral.livestreamScoreView.Get()->toSpeedText.Get()->GetText());
    EXPECT_FALSE(ActiveAt(kPicker, "Frame/ThemeRoot")) << "no theme of the day";
}

TEST_F(SuitSelectScreen, ASuitTileLocksWhilePiecesAreMissingAndNamesItselfWhenComplete) {
    Player().SetProp(3021, 0);
    SuitSelectPanel* panel = Open({.SourceType = Source::None, .PvpScoreData = {}, .LivestreamScoreData = {}});
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(Shown(*panel), (std::vector<int32_t>{3100})) << "3300 now lacks a piece";
    ActivityPveMakeUpItem& tile = *panel->Tiles()[0];
    const ::Orvel::Match3::Config::PBItem* coral = m_configs->GetItem(3300);
    ASSERT_NE(coral, nullptr);
    // A tile listed for 3100 is refilled with the config of 3300, a suit the panel left out, to
    // reach the locked state that the list itself does not show.
    tile.SetData(*coral, {}, false, {});
    EXPECT_FALSE(tile.Have());
    EXPECT_TRUE(tile.LockObj.Get()->IsActiveSelf());
    EXPECT_FALSE(tile.nameText.Get()->GetGameObject()->IsActiveSelf());
    Player().SetProp(3021, 1);
    // The data is set again after the piece is given, so the check does not rely on the tile
    // noticing the change by itself.
    tile.SetData(*coral, {}, false, {});
    EXPECT_TRUE(tile.Have());
    EXPECT_FALSE(tile.LockObj.Get()->IsActiveSelf());
    EXPECT_EQ(tile.nameText.Get()->GetText(), "Coral Reef");
    // A suit's click leaves its selection to the host; the worn mark needs the exact piece list.
    tile.OnClick();
    tile.OnClick();
    EXPECT_FALSE(tile.Selected());
    // The same pieces in another order, then the suit with one piece too many, then the exact
    // list: only the last counts as worn.
    const std::vector<std::vector<int32_t>> looks = {{3022, 3021, 3023}, {3021, 3022, 3023, 3001}, kCoralReef};
    for (size_t i = 0; i < looks.size(); ++i) {
        tile.SetEquip(looks[i]);
        EXPECT_EQ(tile.Equipped(), i == 2) << i;
    }
}

} // namespace
} // namespace orvel::test
