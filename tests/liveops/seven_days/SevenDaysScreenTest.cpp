// The seven-day claim panel from the game's built content on the third login day, tapped through its prefab:
// six day cards and the suit day, days 1 to 3 claimable, a claim granting the day's items once; its stored
// picture.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R SevenDaysScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/seven_days/SevenDaysComposition.h"
#include "liveops/seven_days/SevenDaysController.h"
#include "liveops/seven_days/UINewSevenDayRewardPanel.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using liveops::seven_days::SevenDaysController;
using liveops::seven_days::UINewSevenDayRewardPanel;

constexpr std::string_view kPanel = "UI_SevenDay_ClaimReward";

class SevenDaysScreen : public LevelPanelContentTest {
protected:
    SevenDaysScreen()
        : LevelPanelContentTest(
              [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences&) {
                  SevenDaysController::Install(factories,
                                               {.configs = configs, .taskComplete = [](int32_t) { return true; }});
              }) {
        liveops::seven_days::RegisterSevenDaysTypes();
        Player().Data()->set_dailyrewardseason(1);
        Player().Data()->mutable_sevendaysdata()->set_loginday(3);
        Player().Data()->mutable_sevendaysdata()->set_takenflag(1u << 2); // day 2 claimed already
    }
};

TEST_F(SevenDaysScreen, ReachedDaysOfferTheirClaimAndAClaimGrantsOnce) {
    m_manager->Push(kPanel);
    Settle();
    auto* panel = m_manager->Get<UINewSevenDayRewardPanel>(kPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Days().size(), 6u);
    const struct {
        bool claim, claimed;
    } expected[] = {{true, false}, {false, true}, {true, false}, {false, false}, {false, false}, {false, false}};
    for (size_t i = 0; i < 6; ++i) {
        platform::GameObject* card = panel->Days()[i]->GetGameObject();
        EXPECT_EQ(card->Find("claimBtn")->IsActiveSelf(), expected[i].claim) << i;
        EXPECT_EQ(card->Find("claimed")->IsActiveSelf(), expected[i].claimed) << i;
    }
    EXPECT_FALSE(ActiveAt(kPanel, "Root/day7/day7claim"));
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_SevenDay_ClaimReward.png",
                        "UI_SevenDay_ClaimReward");

    const int32_t diamonds = Player().Diamond();
    platform::GameObject* first = panel->Days()[0]->GetGameObject();
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*first->Find("claimBtn")));
    Settle();
    EXPECT_EQ(Player().Diamond(), diamonds + 20) << "day 1 of the sample season: 20 diamonds";
    EXPECT_FALSE(first->Find("claimBtn")->IsActiveSelf());
    EXPECT_TRUE(first->Find("claimed")->IsActiveSelf());
}

} // namespace
} // namespace orvel::test
