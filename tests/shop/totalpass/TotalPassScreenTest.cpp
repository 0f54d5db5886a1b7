// The total pass panel from the game's built content (issue 2 of the sample tables, rewards at 2, 5 and 8
// wins on its first page): the slots' states, a claim through the slot's button, the page after the last
// claim of a page, and the stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R TotalPassScreen

#include "ui/level/LevelPanelContentTest.h"

#include "shop/totalpass/TotalPassComposition.h"
#include "shop/totalpass/TotalPassControler.h"
#include "shop/totalpass/TotalPassPanel.h"
#include "shop/totalpass/TotalPassRewardItem.h"
#include "support/GoldenImage.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvel::test {
namespace {

using shop::totalpass::TotalPassControler;
using shop::totalpass::TotalPassPanel;

// 2026-12-23, inside issue 2.
constexpr int64_t kNow = 1'800'000'000 - 2'000'000;

int64_t Packed(int32_t count, std::initializer_list<int> claimed) {
    int64_t value = count | (int64_t{2} << 8);
    for (const int i : claimed) {
        value |= int64_t{1} << (24 + i);
    }
    return value;
}

class TotalPassScreen : public LevelPanelContentTest {
protected:
    TotalPassScreen()
        : LevelPanelContentTest([](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                   platform::prefs::Preferences& prefs) {
              factories.Set(player::FeatureSlot::TotalPassCtrl, [&configs, &prefs](player::PlayerData& p) {
                  return std::make_unique<TotalPassControler>(shop::totalpass::TotalPassContext{
                      .player = p, .configs = configs, .prefs = &prefs, .utcNow = [] { return kNow; }});
              });
          }) {
        shop::totalpass::RegisterTotalPassTypes();
    }

    // Main level 14 with the pass at `value`, the panel opened (after `lastShown` as the count it last showed).
    TotalPassPanel* Open(int64_t value, std::optional<int32_t> lastShown = std::nullopt) {
        Player().Data()->set_level(14);
        Player().Data()->set_totalpass_data_v2(value);
        Pass().RefreshValidActivity();
        if (lastShown) {
            Pass().curTotalPassValue = *lastShown;
        }
        m_manager->Push(TotalPassPanel::kUIName);
        Settle(120);
        return m_manager->Get<TotalPassPanel>(TotalPassPanel::kUIName);
    }
    TotalPassControler& Pass() { return *TotalPassControler::Of(Player()); }
    std::string Slot(int stage, std::string_view child) {
        return "Root/Track/process/rewardItem_" + std::to_string(stage) + "/" + std::string(child);
    }
};

TEST_F(TotalPassScreen, ClaimedReachedAndUnreachedSlotsAlongAPartlyFilledBar) {
    TotalPassPanel* panel = Open(Packed(6, {0}));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Slots().size(), 3u);
    const struct {
        int stage;
        bool open, geted, claim, count;
    } slots[] = {{1, true, true, false, false}, {2, false, false, true, false}, {3, false, false, false, true}};
    for (const auto& s : slots) {
        SCOPED_TRACE(s.stage);
        EXPECT_EQ(ActiveAt(TotalPassPanel::kUIName, Slot(s.stage, "iconOpen")), s.open);
        EXPECT_EQ(ActiveAt(TotalPassPanel::kUIName, Slot(s.stage, "iconClosed")), !s.open);
        EXPECT_EQ(ActiveAt(TotalPassPanel::kUIName, Slot(s.stage, "geted")), s.geted);
        EXPECT_EQ(ActiveAt(TotalPassPanel::kUIName, Slot(s.stage, "btn")), s.claim);
        EXPECT_EQ(ActiveAt(TotalPassPanel::kUIName, Slot(s.stage, "countRoot")), s.count);
    }
    EXPECT_EQ(TextAt(TotalPassPanel::kUIName, "Root/Count/nowValue"), "6");
    // First page: one quarter per slot and the top quarter for the final chest; 1 of the 3 wins from 5 to 8.
    EXPECT_NEAR(panel->Fill(), 0.5f + 0.25f / 3.0f, 1e-4f);
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_TotalPassPanel.png",
                        "UI_TotalPassPanel");
}

TEST_F(TotalPassScreen, ClaimingThePagesLastRewardShowsThePopUpThenTheNextPage) {
    TotalPassPanel* panel = Open(Packed(9, {0, 1}));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CurrentStep(), 1);
    const int32_t money = Player().GetProp(56);
    Tap(TotalPassPanel::kUIName, Slot(3, "btn"));
    EXPECT_EQ(Player().GetProp(56) - money, 100);
    EXPECT_EQ(Player().Data()->totalpass_data_v2(), Packed(9, {0, 1, 2}));
    EXPECT_TRUE(m_manager->IsLoaded(ui::CommonRewardPopPanel::kUIName));
    EXPECT_EQ(panel->CurrentStep(), 1) << "the page waits for the pop-up";

    m_manager->Close(ui::CommonRewardPopPanel::kUIName);
    Settle(120);
    EXPECT_EQ(panel->CurrentStep(), 2);
    EXPECT_EQ(panel->Slots().size(), 3u);
    EXPECT_FALSE(ActiveAt(TotalPassPanel::kUIName, "Root/NextStage")) << "the final chest marker is on page one";
    // A later page, nothing on it reached: 9 of the first slot's 12 wins fill three quarters of a third.
    EXPECT_NEAR(panel->Fill(), 0.25f, 1e-4f);
}

TEST_F(TotalPassScreen, TheBarGrowsOnlyOverWinsSinceTheLastShowingWithinThePage) {
    // Rewards at 2, 5 and 8 on the first page. The idle choice rests at the stage of the count shown now; the
    // growth starts from the stage of the count shown before and ends with the new count remembered.
    const struct {
        const char* name;
        int32_t lastShown, count, stageAfter;
    } cases[] = {
        {"never shown", -1, 6, 2},
        {"unchanged", 6, 6, 2},
        {"grown since", 3, 6, 1},
        {"shown at the page's end", 8, 9, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TotalPassPanel* panel = Open(Packed(c.count, {}), c.lastShown);
        ASSERT_NE(panel, nullptr);
        Settle(300);
        EXPECT_EQ(panel->CurStage(), c.stageAfter);
        EXPECT_EQ(Pass().curTotalPassValue, c.count);
        m_manager->Close(TotalPassPanel::kUIName);
        Settle(60);
    }
}

} // namespace
} // namespace orvel::test
