// The free-lives gift panel from the game's built content before both windows (the test clock's midnight):
// the durations, both countdowns and no claim button, then the notification invitation once per device; the
// stored pictures of both panels.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R FreeLivesScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/free_lives/FreeLivesComposition.h"
#include "liveops/free_lives/UIGetPhysicalStrength.h"
#include "liveops/free_lives/ZoridGift.h"
#include "support/GoldenImage.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using liveops::free_lives::UIGetPhysicalStrength;
using liveops::free_lives::ZoridGift;

constexpr std::string_view kPanel = "ui_GetPhysical_Strength";

class FreeLivesScreen : public LevelPanelContentTest {
protected:
    FreeLivesScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences& prefs) {
              ZoridGift::Install(factories, {.configs = configs, .prefs = prefs});
          }) {
        liveops::free_lives::RegisterFreeLivesTypes();
    }
    // The gift as the game makes it at an entry at lunchtime.
    ZoridGift& Gift() {
        gift = std::make_unique<ZoridGift>(
            Player(), liveops::free_lives::ZoridGiftContext{.configs = *m_configs, .prefs = *m_prefs});
        return *gift;
    }

    ScopedTimeZone utc{"UTC"};
    std::unique_ptr<ZoridGift> gift;
};

TEST_F(FreeLivesScreen, BeforeBothWindowsBothMealsCountDownAndTheInvitationComesOnce) {
    ZoridGift& meals = Gift();
    ASSERT_FALSE(meals.IsLunchAllowGet());
    m_manager->Push(kPanel, meals.BuildParam());
    Settle();
    auto* panel = m_manager->Get<UIGetPhysicalStrength>(kPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(kPanel, "Root/Lunch/GiftDuration"), "30 m");
    EXPECT_EQ(TextAt(kPanel, "Root/Dinner/GiftDuration"), "1 h");
    EXPECT_FALSE(ActiveAt(kPanel, "Root/Lunch/GetLunch"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/Lunch/LunchTimeRoot"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/Dinner/DinnerTimeRoot"));
    panel->OnGetLunchClick();
    EXPECT_NE(m_manager->Get<UIGetPhysicalStrength>(kPanel), nullptr) << "nothing to claim: the panel stays";
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/ui_GetPhysical_Strength.png",
                        "ui_GetPhysical_Strength");
    Settle(120); // the invitation, once per device
    EXPECT_EQ(m_prefs->GetString("NoticeTips"), "NoticeTips");
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_GetPhysical_Notice.png",
                        "UI_GetPhysical_Notice");
    Tap("UI_GetPhysical_Notice", "Root/cancleBtn");
    m_manager->Push(kPanel, meals.BuildParam());
    Settle(120);
    EXPECT_EQ(m_manager->Get<ui::UIBase>("UI_GetPhysical_Notice"), nullptr) << "once per device";
}

} // namespace
} // namespace orvel::test
