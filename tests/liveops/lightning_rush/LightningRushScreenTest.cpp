// The lightning rush's panels from the game's built content, tapped through their prefabs: the rank panel
// during a race (its stored picture) and with a result, and the start panel's button.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R LightningRushScreen

#include "ui/level/LevelPanelContentTest.h"

#include "../activity/ActivityFixture.h"
#include "liveops/lightning_rush/LightningRushComposition.h"
#include "liveops/lightning_rush/LightningRushController.h"
#include "liveops/lightning_rush/LightningRushPanels.h"
#include "meta/main_screen/MainScreenTypes.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/story/seams/MainScreenServices.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "support/GoldenImage.h"
#include "ui/framework/tooltip/Tooltip.h"
#include "ui/framework/tooltip/TooltipManager.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using liveops::lightning_rush::ELightningRushState;
using liveops::lightning_rush::LightningRushController;
using liveops::lightning_rush::UILightningRushRank;

// One hour after the game day begins at 05:00 UTC, so a one-hour race from here ends on the same
// game day.
constexpr int64_t kRaceStart = 1'800'000'000 - (1'800'000'000 % 86400) + 6 * 3600; // 06:00 UTC
constexpr std::string_view kRank = "UI_LightningRushRank";
constexpr std::string_view kStart = "UI_LightningRushStart";

// Makes each roll return its lower bound, so scores, order and stored pictures are the same on
// each run.
class FirstRandom final : public schema::config::ITableRandom {
public:
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    double RangeReal(double min, double) override { return min; }
};

// Overrides only the offline check and leaves the rest of the interface as it is inherited.
// Without it a start could be stopped before the cards are asked for.
class OnlineServer final : public liveops::activity::IActivityServer {
public:
    bool IsOffline() const override { return false; }
};

// Answers every card request at once with four named rivals.
class InstantCards final : public liveops::lightning_rush::ILightningRushServer {
public:
    void GetRobotCards(std::vector<int32_t> types,
                       liveops::activity::OnReply<::pb::GetSimpleUserDataByRangeReply> onReply,
                       liveops::activity::OnError) override {
        ::pb::GetSimpleUserDataByRangeReply reply;
        const char* names[] = {"Mira", "Jade", "Lola", "Nina"};
        for (size_t i = 0; i < types.size() && i < 4; ++i) {
            ::pb::SimpleUser& card = *reply.add_usercard();
            card.set_accountid("rival" + std::to_string(i));
            card.set_name(names[i]);
        }
        // Called before GetRobotCards returns, so FireStart has finished the whole start when it
        // comes back. StartRace and the start button test both check the result directly after the
        // call.
        onReply(reply);
    }
};

// Unlike the controller test, this one sets no tables of its own: panels, rates and rewards come
// from the built content. The race is driven through rush, the panels through m_manager, and both
// meet in the same player.
class LightningRushScreen : public LevelPanelContentTest {
protected:
    // The base class is constructed before the members below. While it runs, the factory may take
    // the addresses of server, screens, cards and random, but nothing may use the objects yet.
    // Their first use comes in this body.
    LightningRushScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              factories.Set(player::FeatureSlot::LightningRushController, [this, &configs](player::PlayerData& p) {
                  return std::make_unique<LightningRushController>(liveops::lightning_rush::LightningRushContext{
                      .activity = {.player = p, .configs = configs, .server = &server, .screens = &screens},
                      .cards = &cards,
                      .random = &random});
              });
          }) {
        // Has to come before a panel is pushed, since the prefabs contain these component types.
        liveops::lightning_rush::RegisterLightningRushPanelTypes();
        // Level 20 is enough to pass the gate, as the start panel test confirms by asserting
        // Unstart.
        Player().SetLevel(20);
        Player().SetUserName("Ava");
        Player().RefreshServerTime(kRaceStart);
        rush = LightningRushController::Of(Player());
        rush->Init(liveops::activity::test::Entry(23, 1, kRaceStart - 86400, kRaceStart + 5 * 86400));
        // The first tick, so each test begins with the state already seen.
        rush->OnUpdate();
    }
    void StartRace(int32_t playerScore) {
        bool started = false;
        rush->FireStart([&](bool ok) { started = ok; });
        ASSERT_TRUE(started);
        // Points count only for a running race, so they are added after the start. A score of 0
        // adds nothing.
        rush->AddScore(playerScore);
    }

    OnlineServer server;
    liveops::activity::test::RecordingScreens screens;
    InstantCards cards;
    FirstRandom random;
    LightningRushController* rush = nullptr;
};

TEST_F(LightningRushScreen, DuringARaceTheRankPanelListsThePlayerAndTheRivalsBestFirst) {
    // With the rivals' rolls at their lowest, 9 points are enough to keep the player in the first
    // row half an hour into the race.
    StartRace(9);
    Player().RefreshServerTime(kRaceStart + 1800);
    m_manager->Push(kRank);
    Settle();
    auto* panel = m_manager->Get<UILightningRushRank>(kRank);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->RushState(), ELightningRushState::Start);
    EXPECT_TRUE(ActiveAt(kRank, "Root/CloseButton"));
    EXPECT_EQ(TextAt(kRank, "Root/PlayButton/PlayText"), "Play");
    // The picture is taken before the taps that follow, because a tooltip or a second panel would
    // show in it.
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_LightningRushRank.png",
                        "UI_LightningRushRank");
    EXPECT_FALSE(ActiveAt(kRank, "Root/List/row_2/RewardBoxButton")) << "only first place has a prize";
    using Card = profile::widgets::UIUserCardBtnTrigger;
    // The player's row identifies her by UserID, while a rival's row carries its card in Robot.
    // Rivals are known only from the saved cards, so their profile has to open from that data.
    const Card* own = Find(kRank, "Root/List/row_1/AvatarBack")->GetComponent<Card>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->UserID, Player().UserId()) << "the player's head opens her own card";
    const Card* rival = Find(kRank, "Root/List/row_2/AvatarBack")->GetComponent<Card>();
    ASSERT_TRUE(rival != nullptr && rival->Robot.has_value());
    EXPECT_EQ(rival->Robot->name(), TextAt(kRank, "Root/List/row_2/UserName"))
        << "a rival's head opens the card it was dressed from";
    EXPECT_TRUE(rival->IsEnabled());
    Tap(kRank, "Root/List/row_1/RewardBoxButton");
    ui::TooltipManager* tips = ui::TooltipManager::Instance();
    // The tooltip is created below the manager's own object, so that is where it is looked for.
    EXPECT_NE(tips->GetGameObject()->GetComponentInChildren<ui::Tooltip>(), nullptr) << "the prize's tooltip";
    Tap(kRank, "Root/InfoButton");
    ASSERT_NE(m_manager->GetPanel("UI_LightningRushInfo"), nullptr);
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_LightningRushInfo.png",
                        "UI_LightningRushInfo");
    // The info panel lies over the rank panel and has to go first, so that the next tap reaches
    // the play button.
    Tap("UI_LightningRushInfo", "Root/CloseButton");
    Tap(kRank, "Root/PlayButton");
    // During a race, play simply closes the rank panel. There is no result to clear.
    EXPECT_EQ(m_manager->Get<UILightningRushRank>(kRank), nullptr);
}

TEST_F(LightningRushScreen, AResultIsLeftOnlyThroughPlayWhichClearsIt) {
    const struct {
        const char* name;
        int32_t score;
        const char* play;
        bool reward;
    } cases[] = {{"a winner", 100000, "Claim", true}, {"a loser", 0, "Continue", false}};
    for (const auto& c : cases) {
        // The winner plays one day after kRaceStart and the loser two days after. Each needs a
        // game day of its own, since a dismissed result uses up the day; both lie within the
        // entry's five days.
        Player().RefreshServerTime(kRaceStart + 86400 * (c.reward ? 1 : 2));
        rush->OnUpdate();
        StartRace(c.score);
        // No tick runs between the end of the race and the Push, so the panel under test is the
        // one pushed here and not a pop-up from the queue.
        Player().RefreshServerTime(kRaceStart + 86400 * (c.reward ? 1 : 2) + 3600);
        ASSERT_EQ(rush->GetState(), ELightningRushState::Reward) << c.name;
        m_manager->Push(kRank);
        Settle();
        auto* panel = m_manager->Get<UILightningRushRank>(kRank);
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(panel->HasReward(), c.reward) << c.name;
        EXPECT_EQ(TextAt(kRank, "Root/PlayButton/PlayText"), c.play) << c.name;
        // With a result the close button is gone. Play is the way out, so the result can't be left
        // behind by closing the panel.
        EXPECT_FALSE(ActiveAt(kRank, "Root/CloseButton")) << c.name;
        Tap(kRank, "Root/PlayButton");
        EXPECT_EQ(m_manager->Get<UILightningRushRank>(kRank), nullptr) << c.name;
        EXPECT_NE(rush->GetState(), ELightningRushState::Reward) << c.name << ": the result is dismissed";
    }
}

TEST_F(LightningRushScreen, TheStartButtonStartsTheRaceAndHandsOverToTheRankPanel) {
    ASSERT_EQ(rush->GetState(), ELightningRushState::Unstart);
    m_manager->Push(kStart);
    Settle();
    // Taken first, because the tap below closes the panel.
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_LightningRushStart.png",
                        "UI_LightningRushStart");
    Tap(kStart, "Root/StartButton");
    EXPECT_EQ(rush->GetState(), ELightningRushState::Start);
    EXPECT_EQ(m_manager->GetPanel(kStart), nullptr);
    EXPECT_NE(m_manager->Get<UILightningRushRank>(kRank), nullptr);
    // The amount comes from the built content, so it differs from the 5 diamonds in the controller
    // test's own table.
    EXPECT_EQ(screens.journal.back(), "reward 1 x1 UI_activity_lightningRush_startReward");
}

TEST_F(LightningRushScreen, TheIconOpensThePanelOfTheState) {
    // A bare object with just the widget on it, no prefab. The click handler is called directly,
    // and the button itself is covered by the main screen test.
    platform::GameObject* holder = m_canvas->CreateChild("LightningRustIcon");
    auto* icon = holder->AddComponent<liveops::lightning_rush::UILightningRushIconWidget>();
    icon->OnIconButtonClick();
    Settle();
    EXPECT_NE(m_manager->GetPanel(kStart), nullptr) << "Unstart: the start panel";
    m_manager->Close(kStart);
    Settle();
    StartRace(0);
    // The same widget as before now opens another panel, so it has to read the state at the moment
    // of the click.
    icon->OnIconButtonClick();
    Settle();
    EXPECT_NE(m_manager->GetPanel(kRank), nullptr) << "Start: the rank panel";
}

// The icon on the real main screen: shown from Unstart through Reward, hidden once the result is dismissed,
// and its press (through the prefab's button) opens the panel of the state.
TEST_F(LightningRushScreen, TheMainScreensIconShowsWhileARaceCanBeOpenedAndOpensItsPanel) {
    meta::main_screen::RegisterMainScreenTypes();
    // Services and composition have to be in place before the main screen opens, as it takes its
    // panels and its entries from them.
    meta::story::MainScreenServices::Install({.panels = m_manager.get()});
    liveops::lightning_rush::LightningRushComposition composition(
        {.player = [this] { return &Player(); }, .configs = m_configs.get(), .panels = [this] { return m_manager.get(); }});
    constexpr std::string_view kMain = "UI_KxMain";
    // The path is matched against the object names in the prefab, so it has to keep their exact
    // spelling.
    constexpr std::string_view kIcon = "Right/LightningRustIcon";
    const std::string button = std::string(kIcon) + "/IconButton";
    ASSERT_TRUE(m_manager->Open(kMain).IsValid());
    Settle();
    ASSERT_TRUE(ActiveAt(kMain, kIcon)) << "Unstart shows the icon";
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_KxMain_LightningRush.png",
                        "UI_KxMain_LightningRush");

    Tap(kMain, button);
    EXPECT_NE(m_manager->GetPanel(kStart), nullptr) << "Unstart: the start panel";
    Tap(kStart, "Root/StartButton");
    ASSERT_EQ(rush->GetState(), ELightningRushState::Start);
    // The start button has already opened this panel. It is closed so that the next tap has to
    // open it again for the check to pass.
    m_manager->Close(kRank);
    Settle();
    Tap(kMain, button);
    EXPECT_NE(m_manager->GetPanel(kRank), nullptr) << "Start: the rank panel";
    m_manager->Close(kRank);
    Settle();

    Player().RefreshServerTime(kRaceStart + 3600);
    rush->OnUpdate();
    ASSERT_EQ(rush->GetState(), ELightningRushState::Reward);
    m_manager->Close(kRank); // the winner's result pop-up, if the queue showed it
    Settle();
    EXPECT_TRUE(ActiveAt(kMain, kIcon)) << "Reward keeps the icon";
    Tap(kMain, button);
    ASSERT_NE(m_manager->GetPanel(kRank), nullptr) << "Reward: the rank panel";
    Tap(kRank, "Root/PlayButton");
    // Play clears the result, but the icon follows with the next tick and the frames that Settle
    // runs, so both come before the check.
    rush->OnUpdate();
    Settle();
    // The race began at 06:00 and ended at 07:00 of the same game day, so no new race is on offer
    // yet.
    ASSERT_EQ(rush->GetState(), ELightningRushState::Finish);
    EXPECT_FALSE(ActiveAt(kMain, kIcon)) << "Finish hides the icon";
    Scene().Clear(); // the main screen goes before the features it follows
    // The installed services hold a plain pointer to m_manager, which ends with this fixture.
    // Installing an empty set keeps later tests from reaching it.
    meta::story::MainScreenServices::Install({});
}

} // namespace
} // namespace orvel::test
