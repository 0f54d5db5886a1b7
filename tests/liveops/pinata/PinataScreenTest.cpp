// The pinata panel from the game's built content over the sample stages (20 and 50, then 90 and 140): a
// reached stage opened and broken through the prefab, granting its gift bundle once, the bar and markers of
// the second pinata, and the cleared panel, with the stored picture of a reached stage.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R PinataScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/UIActivityCountdown.h"
#include "liveops/pinata/PinataComposition.h"
#include "liveops/pinata/PinataControler.h"
#include "liveops/pinata/PinataPanel.h"
#include "platform/ui/layout/RectTransform.h"
#include "support/GoldenImage.h"
#include "support/SavesOf.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"

#include "PBKxPlayer.pb.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using liveops::pinata::PinataControler;
using liveops::pinata::PinataPanel;

constexpr std::string_view kPanel = "UI_Pinata";

// Sets up a run around the present clock and opens the real prefab on a score and claim flag
// written straight into the save. Taps then go through the panel, the controller and the reward
// flow to the local store.
class PinataScreen : public LevelPanelContentTest {
protected:
    PinataScreen()
        : LevelPanelContentTest(
              [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences&) {
                  factories.Set(player::FeatureSlot::PinataControler, [&configs](player::PlayerData& p) {
                      // Player and configs are given; the screens and the callbacks keep their
                      // defaults.
                      return std::make_unique<PinataControler>(
                          liveops::pinata::PinataContext{.activity = {.player = p, .configs = configs}});
                  });
              }) {
        liveops::activity::RegisterActivityTypes();
        liveops::pinata::RegisterPinataTypes();
        // Rewards claimed on the panel pass through this flow, which adds the items to the test
        // player.
        ui::GameLogic::AddFlow(std::make_unique<ui::ClaimReward>(ui::ClaimReward::Services{
            .ui = m_manager.get(), .addItem = [this](int32_t id, int32_t count, player::EItemReason reason) {
                player::Grants(Player()).AddItem(id, count, reason);
            }}));
        // The window is laid around the player's own clock, one hour gone and five days to go, so
        // the result does not depend on the day the test runs.
        const int64_t now = Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp();
        Player().RefreshServerTime(now);
        Player().SetLevel(20);
        pinata = PinataControler::Of(Player());
        ::pb::ActivityEntry entry;
        entry.set_aid(PinataControler::kActivityId);
        entry.set_version(1);
        entry.set_stime(now - 3600);
        entry.set_etime(now + 5 * 86400);
        pinata->RefreshActivity(entry);
        // The countdown widget asks this resolver for its source; types other than the pinata get
        // null.
        liveops::activity::UIActivityCountdown::SetSourceResolver(
            [this](liveops::activity::CountdownType type) -> const player::IActivitySurplusTime* {
                return type == liveops::activity::CountdownType::Pinata ? pinata : nullptr;
            });
    }
    ~PinataScreen() override {
        // The resolver and the flow are held outside this object and point into it and the panel
        // manager. They are dropped here, before the base class takes the manager down.
        liveops::activity::UIActivityCountdown::SetSourceResolver({});
        ui::GameLogic::Clear();
    }

    PinataPanel* Open(int32_t score, uint32_t taken = 0) {
        // The state is written before the push, so the panel opens on it. Bit n of the taken flag
        // stands for stage n, and the result can be null, which the tests check before use.
        Player().Data()->mutable_pinatadata()->set_scores(score);
        Player().Data()->mutable_pinatadata()->set_takenflag(taken);
        m_manager->Push(kPanel);
        Settle();
        return m_manager->Get<PinataPanel>(kPanel);
    }
    // The shown markers' x on the bar.
    std::vector<float> MarkerXs(const PinataPanel& panel) {
        std::vector<float> xs;
        for (const auto* marker : panel.Markers()) {
            // Hidden markers are skipped, so the length of the result also tells how many are
            // shown.
            if (marker->GetGameObject()->IsActiveSelf()) {
                xs.push_back(
                    marker->GetGameObject()->GetComponent<platform::ui::RectTransform>()->GetAnchoredPosition().x);
            }
        }
        return xs;
    }

    PinataControler* pinata = nullptr;
};

TEST_F(PinataScreen, AReachedStageIsOpenedAndBrokenForItsGiftBundleOnce) {
    ASSERT_TRUE(pinata->IsShowActivity());
    // 35 has passed stage 1 at 20 and is short of stage 2 at 50, so exactly one claim is open.
    PinataPanel* panel = Open(35);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCurrentStep(), 1);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/claimBtn"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/playButton"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/extraLevelTip")) << "the next pinata's teaser on the first";
    // The first pinata's bar covers 70 points, its top of 50 and an extra 20, over a width of 660.
    // The markers stand near 188.6 and 471.4, and a score of 35 fills half, 330.
    EXPECT_EQ(MarkerXs(*panel), (std::vector<float>{660.0f * 20 / 70, 660.0f * 50 / 70}));
    EXPECT_FLOAT_EQ(panel->BarValue(), 660.0f * 35 / 70);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Pinata.png",
                        "UI_Pinata");

    // The claim button brings up the break button; the bundle is paid by the break.
    Tap(kPanel, "Root/claimBtn");
    EXPECT_TRUE(ActiveAt(kPanel, "Root/breakBtn"));
    const int32_t diamonds = Player().Diamond();
    // The bundle and the stage's claim bit are one save, written before the reward pop-up: a stop while
    // it shows keeps both.
    EXPECT_EQ(SavesOf([&] { return m_local->Local().SaveCount(); },
                      [&] {
                          // Ten frames leave the breaking still running, so the second tap lands
                          // in the middle of it and would pay twice if it were accepted.
                          Tap(kPanel, "Root/breakBtn", 10);
                          EXPECT_TRUE(panel->IsBreaking());
                          Tap(kPanel, "Root/breakBtn", 80);
                      }),
              1);
    // This reads the stored copy, not the live player, to show that the diamonds and the claim bit
    // are both written.
    const ::Orvel::Match3::Config::PBKxPlayer& stored = *m_local->Local().GetPlayerData();
    EXPECT_EQ(stored.diamond(), diamonds + 50);
    EXPECT_NE(stored.pinatadata().takenflag() & (1u << 1), 0u);
    Settle(60);
    EXPECT_FALSE(panel->IsBreaking());
    EXPECT_EQ(Player().Diamond(), diamonds + 50) << "bundle 900 once, the second press ignored";
    EXPECT_TRUE(pinata->IsStageTaken(pinata->Stages()->stages(0)));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/breakBtn"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/playButton"));
    EXPECT_EQ(MarkerXs(*panel), std::vector<float>{660.0f * 50 / 70}) << "the claimed marker hides";
}

// A double tap on the reward pop-up over the claim button: the next stage's claim comes back under the
// finger and opens only once the quiet half second after the close has passed.
TEST_F(PinataScreen, TapsThatCloseTheRewardPopUpOpenNoStageUnderIt) {
    ShowRewardPopUps();
    // Two stages are reached, so after the first is claimed another claim button appears where the
    // finger taps.
    ASSERT_NE(Open(55), nullptr) << "stages 20 and 50 reached";
    Tap(kPanel, "Root/claimBtn");
    Tap(kPanel, "Root/breakBtn", 80);
    ASSERT_NE(m_manager->GetPanel("UI_Reward"), nullptr);
    ASSERT_TRUE(TapUntilClosed("UI_Reward", kPanel, "Root/claimBtn"));
    // The waits add up: the taps come about 15 and 27 frames after the close, both within half a
    // second at 60 frames a second.
    for (const int frames : {15, 12}) {
        Settle(frames - 1);
        TapOver(kPanel, "Root/claimBtn", 1);
        EXPECT_FALSE(ActiveAt(kPanel, "Root/breakBtn")) << frames << " frames after the close";
    }
    EXPECT_TRUE(ActiveAt(kPanel, "Root/claimBtn")) << "the second stage waits for its claim";
    // Ten more frames pass the 30 that make up the quiet time, so the next tap must work.
    Settle(10);
    TapOver(kPanel, "Root/claimBtn", 2);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/breakBtn")) << "past the quiet time";
}

TEST_F(PinataScreen, TheSecondPinataStartsItsBarAtTheFirstsTop) {
    // Stages 1 and 2 are claimed, which moves the panel to step 2; 115 lies between its stages at
    // 90 and 140.
    PinataPanel* panel = Open(115, (1u << 1) | (1u << 2));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCurrentStep(), 2);
    EXPECT_FALSE(ActiveAt(kPanel, "Root/extraLevelTip"));
    // This bar runs from 50 to 140, which is 90 points: stage 3 stands at 660 * 40 / 90, about
    // 293.3, and stage 4 at the very end. The score fills 65 of the 90 points.
    EXPECT_EQ(MarkerXs(*panel), (std::vector<float>{660.0f * 40 / 90, 660.0f}));
    EXPECT_FLOAT_EQ(panel->BarValue(), 660.0f * 65 / 90);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/claimBtn")) << "stage 3 at 90 is reached";
}

TEST_F(PinataScreen, EveryStageClaimedShowsTheClearTextAndNoButtons) {
    // Bits 1 to 4 are set, one for each of the four stages; bit 0 belongs to none.
    ASSERT_NE(Open(140, 0b11110), nullptr);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/finish"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/timer"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/claimBtn"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/playButton"));
    EXPECT_EQ(TextAt(kPanel, "Root/BgDesc"), "You broke every pinata! See you at the next party.");
}

} // namespace
} // namespace orvel::test
