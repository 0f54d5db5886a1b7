// The gacha panel from the game's built content over the sample machine (version 1), tapped through its
// prefab: prices and stock rows, the free draw turning into the paid one, a ten-draw's show in two rows of
// five with its stored picture, and a refused ten-draw.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R GachaScreen

#include "ui/level/LevelPanelContentTest.h"

#include "../activity/RecordedEvents.h"
#include "liveops/gacha/GachaComposition.h"
#include "liveops/gacha/GachaController.h"
#include "liveops/gacha/UIActivityGachaPanel.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/layout/RectTransform.h"
#include "schema/config/TableRandom.h"
#include "support/GoldenImage.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>

namespace orvel::test {
namespace {

using liveops::gacha::GachaController;
using liveops::gacha::UIActivityGachaPanel;

constexpr std::string_view kPanel = "UI_ActivityGachaPanel";

// The panel runs over a real controller and the sample tables, with only the player's state and
// the activity window set by hand. The sample's machine holds 42 draws at 50 diamonds each, and
// the stock numbers in the tests count down from there.
class GachaScreen : public LevelPanelContentTest {
protected:
    GachaScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              // The base class is built before this class's members, so only the address of
              // `random` may be taken here; nothing may be drawn from it yet.
              GachaController::Install(factories, {.configs = configs, .random = &random});
          }) {
        liveops::gacha::RegisterGachaTypes();
        // The window around the game clock's now; the server clock agrees with it.
        const int64_t now = Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp();
        Player().RefreshServerTime(now);
        Player().SetLevel(20);
        SetDiamonds(1000);
        gacha = GachaController::Of(Player());
        ::pb::ActivityEntry entry;
        entry.set_aid(GachaController::kActivityId);
        entry.set_version(1);
        entry.set_stime(now - 3600);
        entry.set_etime(now + 30 * 86400);
        gacha->Init(entry);
    }

    // Lets the opening frames run before the panel is handed out. Tests check the pointer before
    // they use it.
    UIActivityGachaPanel* Open() {
        m_manager->Push(kPanel);
        Settle();
        return m_manager->Get<UIActivityGachaPanel>(kPanel);
    }

    // The fixed seed makes the draws repeat from run to run, which the stored pictures need.
    // `random` is built on the engine, so the engine has to be declared first.
    std::mt19937 engine{7};
    schema::config::Mt19937TableRandom random{engine};
    GachaController* gacha = nullptr;
};

TEST_F(GachaScreen, TheMachineShowsItsPricesAndStockAndTheFreeDrawFirst) {
    ASSERT_TRUE(gacha->IsActivityValid()) << "the game clock runs inside the sample's window";
    UIActivityGachaPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Rows().size(), 7u);
    EXPECT_EQ(TextAt(kPanel, "Root/oneBtn/onCostNumRoot/onCostNum"), "x50");
    // Ten draws cost nine single prices, 9 x 50 = 450.
    EXPECT_EQ(TextAt(kPanel, "Root/tenBtn/tenBtnRoot/tenCostNumRoot/tenCostNum"), "x450");
    EXPECT_TRUE(ActiveAt(kPanel, "Root/freeBtn"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/oneBtn"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/themeLoader/theme2")) << "the gacha's two suit themes";
    EXPECT_FALSE(ActiveAt(kPanel, "Root/themeLoader/theme3"));
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ActivityGachaPanel.png",
                        "UI_ActivityGachaPanel");
    platform::GameObject* freeBtn = Find(kPanel, "Root/freeBtn");
    ASSERT_NE(freeBtn, nullptr);
    // Taken now, while the button is on screen: it is hidden later, and the tap further down needs
    // the place and not the object.
    const auto drawAt = platform::ui::TestInput::ScreenCenterOf(*freeBtn); // the single draw's place too
    ASSERT_TRUE(drawAt.has_value());
    // Seven seconds of frames at 60 per second, enough for the show to end and the result to stand
    // still.
    Tap(kPanel, "Root/freeBtn", 60 * 7);
    EXPECT_TRUE(panel->CanGacha());
    EXPECT_EQ(Player().Diamond(), 1000) << "the free draw";
    EXPECT_EQ(gacha->GetRewardNum(), 41);
    // The result shows "Tap to continue" and no paid draw: neither its own nor the machine's under it.
    EXPECT_TRUE(ActiveAt(kPanel, "uireward/continueRect/continueText"));
    for (const char* paid : {"Root/oneBtn", "Root/tenBtn", "Root/freeBtn", "uireward/againRoot/oneMore",
                             "uireward/againRoot/oneMoreTen"}) {
        EXPECT_FALSE(ActiveAt(kPanel, paid)) << paid;
    }
    // Closes the result only. If the tap also reached the single draw's button, 50 diamonds would
    // be gone and the stock would be 40.
    m_ui.GetTestInput().TapAt(*drawAt); // a tap to continue where the single draw's button sits
    Settle(40);
    EXPECT_EQ(Player().Diamond(), 1000);
    EXPECT_EQ(gacha->GetRewardNum(), 41);
    EXPECT_FALSE(ActiveAt(kPanel, "uireward"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/freeBtn"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/oneBtn"));
    // The free draw was stamped before this sleep, so the label shows 24 hours less these ten
    // seconds. The frames after it give the label time to refresh.
    m_clock.SleepFor(10);
    Settle(90);
    EXPECT_EQ(TextAt(kPanel, "Root/freetime"), "23:59:50");
}

TEST_F(GachaScreen, ATenDrawShowsTenCapsulesInTwoRows) {
    liveops::activity::test::RecordedEvents events;
    UIActivityGachaPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Only ten frames, so that the checks below fall in the middle of the show.
    Tap(kPanel, "Root/tenBtn", 10);
    EXPECT_EQ(events.Fields("ev_gacha_open", {"activityId", "opentype"}), fmt::format("{} 10", gacha->Version()));
    EXPECT_FALSE(panel->CanGacha());
    EXPECT_EQ(Player().Diamond(), 1000 - 450) << "paid and granted at the press";
    for (const char* draw : {"Root/freeBtn", "Root/oneBtn", "Root/tenBtn"}) {
        EXPECT_FALSE(ActiveAt(kPanel, draw)) << draw << " while the show runs";
    }
    // 42 - 10: the stock has fallen although the capsules are still on their way.
    EXPECT_EQ(gacha->GetRewardNum(), 32);
    Settle(60 * 7);
    EXPECT_TRUE(panel->CanGacha());
    ASSERT_EQ(panel->ShownCells().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const auto at = panel->ShownCells()[i]->GetComponent<platform::ui::RectTransform>()->GetAnchoredPosition();
        // Five columns 300 apart, centred on 0, from -600 to 600. Cell 7 is the third of the lower
        // row, at 0 and -150.
        EXPECT_FLOAT_EQ(at.x, -600.0f + 300.0f * static_cast<float>(i % 5)) << i;
        EXPECT_FLOAT_EQ(at.y, i < 5 ? 150.0f : -150.0f) << i;
    }
    EXPECT_FALSE(ActiveAt(kPanel, "uireward/againRoot/oneMoreTen")) << "no paid draw on a result";
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ActivityGachaPanel_ten.png",
        "UI_ActivityGachaPanel_ten");
}

TEST_F(GachaScreen, ADoubleTapOnContinueBuysNothingAndTheTenDrawBuysOnceTheGuardPasses) {
    UIActivityGachaPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    Tap(kPanel, "Root/tenBtn", 60 * 7);
    ASSERT_TRUE(panel->CanGacha());
    ASSERT_EQ(Player().Diamond(), 1000 - 450);
    ASSERT_EQ(gacha->GetRewardNum(), 32);
    platform::GameObject* continueText = Find(kPanel, "uireward/continueRect/continueText");
    ASSERT_NE(continueText, nullptr);
    // The taps below go to this place on the screen and not to the text, so once the result has
    // closed they land on whatever lies there, the ten-draw's button included.
    const auto continueAt = platform::ui::TestInput::ScreenCenterOf(*continueText);
    ASSERT_TRUE(continueAt.has_value());
    platform::GameObject* tenBtn = Find(kPanel, "Root/tenBtn");
    ASSERT_NE(tenBtn, nullptr);
    // The frames between taps, at 60 per second: the tap that closes, a second one 250 ms later, and one
    // just inside the quiet half second.
    for (int frames : {0, 15, 14}) {
        m_ui.GetTestInput().TapAt(*continueAt);
        Settle(frames + 1);
        EXPECT_EQ(Player().Diamond(), 1000 - 450) << "a tap " << frames << " frames later buys nothing";
        EXPECT_EQ(gacha->GetRewardNum(), 32);
        // False would mean that a new show had started, even if the diamonds and the stock looked
        // unchanged.
        EXPECT_TRUE(panel->CanGacha());
    }
    EXPECT_FALSE(ActiveAt(kPanel, "uireward"));
    ASSERT_TRUE(ActiveAt(kPanel, "Root/tenBtn")) << "the ten-draw is back where the result was";
    // Half a second at 60 frames per second, which carries the next tap past the quiet time.
    Settle(30);
    m_ui.GetTestInput().Tap(*tenBtn);
    Settle(2);
    // The prizes may hold diamonds: the stock tells the draw.
    EXPECT_EQ(gacha->GetRewardNum(), 22) << "past the quiet time the ten-draw buys as before";
    EXPECT_FALSE(panel->CanGacha()) << "its show runs";
}

TEST_F(GachaScreen, TheInfoButtonOpensTheRulesPage) {
    ASSERT_NE(Open(), nullptr);
    Tap(kPanel, "Root/infoBtn");
    ASSERT_NE(m_manager->GetPanel("UI_gacha_Info"), nullptr);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_gacha_Info.png",
                        "UI_gacha_Info");
    // Closing takes the page out of the manager, so asking for it again gives null.
    Tap("UI_gacha_Info", "Root/closeBtn");
    EXPECT_EQ(m_manager->GetPanel("UI_gacha_Info"), nullptr);
}

TEST_F(GachaScreen, TooFewCapsulesForTenIsAToastAndNothingIsTaken) {
    // 42 - 33 leaves nine, one short of a ten-draw. The draws go straight to the controller,
    // before the panel is open, so no show has to be waited for.
    for (int i = 0; i < 33; ++i) {
        ASSERT_TRUE(gacha->Draw(liveops::gacha::GachaDrawKind::Single)) << i;
        // 33 draws cost 1650 diamonds, more than the player starts with. Setting the amount each
        // time also wipes out diamonds won as prizes, so the exact 1000 below holds.
        SetDiamonds(1000);
    }
    ASSERT_EQ(gacha->GetRewardNum(), 9);
    UIActivityGachaPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/tenBtn/tenBtnGray"));
    Tap(kPanel, "Root/tenBtn");
    EXPECT_EQ(gacha->GetRewardNum(), 9);
    EXPECT_EQ(Player().Diamond(), 1000);
    EXPECT_FALSE(Toasts().empty());
}

TEST_F(GachaScreen, EachDrawAndEachShortageIsRecorded) {
    liveops::activity::test::RecordedEvents events;
    ASSERT_NE(Open(), nullptr);
    Tap(kPanel, "Root/freeBtn", 10);
    EXPECT_EQ(events.Fields("ev_gacha_open", {"activityId", "opentype"}), fmt::format("{} 1", gacha->Version()));
    // Waits for the show to end before the panel is closed.
    Settle(60 * 7);
    m_manager->CloseAll();
    Settle();
    // The free draw is used up, so the reopened panel offers the paid single draw, and now nothing
    // can pay for it.
    SetDiamonds(0);
    ASSERT_NE(Open(), nullptr);
    Tap(kPanel, "Root/oneBtn");
    // The recorder has counted since the test began, so the 1 is still the free draw's event.
    EXPECT_EQ(events.Count("ev_gacha_open"), 1u) << "no draw without diamonds";
    EXPECT_EQ(events.Fields("ev_gacha_buydiamond", {"activityId"}), fmt::format("{}", gacha->Version()));
    EXPECT_FALSE(Toasts().empty()) << "the shortage's toast";
}

} // namespace
} // namespace orvel::test
