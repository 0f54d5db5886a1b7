// The flip-card board from the game's built content over the sample run (treasure floor every third floor,
// five normal and four rare treasures, four offers): a board mid-floor with its stored picture, a flip
// through the prefab, a found treasure's door asking for the next floor, the chooser's slots and tags, the
// exchange's limit and order, and the preview page of a locked player.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R FlipCardScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/flip_card/FlipCardComposition.h"
#include "liveops/flip_card/FlipCardController.h"
#include "liveops/flip_card/FlipCardPages.h"
#include "liveops/flip_card/UIFlipCardPanel.h"
#include "player/Grants.h"
#include "support/GoldenImage.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace orvel::test {
namespace {

using liveops::flip_card::FlipCardController;
using liveops::flip_card::UIFlipCardPanel;
using schema::player::FlipCardStatus;

constexpr std::string_view kBoard = "UI_FlipCardPanel1";
constexpr std::string_view kPreview = "UI_FlipCardPreShowPanel1";
constexpr int32_t kToken = 91;

// The low end of every range: points flips give the first value.
class LowRandom final : public schema::config::ITableRandom {
public:
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    double RangeReal(double min, double) override { return min; }
};

// Runs the real panels on top of a controller from the feature slot. The show callback uses
// m_manager and opened only when the controller asks for a page, so opened lists the pages the
// controller requested and not those a test pushes itself.
class FlipCardScreen : public LevelPanelContentTest {
protected:
    FlipCardScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences& prefs) {
              factories.Set(player::FeatureSlot::FlipCardCtrl, [this, &configs, &prefs](player::PlayerData& p) {
                  return std::make_unique<FlipCardController>(liveops::flip_card::FlipCardContext{
                      .activity = {.player = p, .configs = configs},
                      .prefs = &prefs,
                      .show = [this](std::string_view name, std::any param, bool push) {
                          opened.push_back(std::string(name));
                          if (push) {
                              m_manager->Push(name, std::move(param));
                          } else {
                              m_manager->Open(name, std::move(param));
                          }
                      }});
              });
          }) {
        liveops::activity::RegisterActivityTypes();
        liveops::flip_card::RegisterFlipCardTypes();
        // Claimed rewards reach the player through this flow, which is what lets a test see a
        // treasure as a change in the diamond count.
        ui::GameLogic::AddFlow(std::make_unique<ui::ClaimReward>(ui::ClaimReward::Services{
            .ui = m_manager.get(), .addItem = [this](int32_t id, int32_t count, player::EItemReason reason) {
                player::Grants(Player()).AddItem(id, count, reason);
            }}));
        now = Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp();
        // The server clock is set to the player's own local time, so the window that Start builds
        // around now is open: three days gone, seven to go.
        Player().RefreshServerTime(now);
    }
    // The flow is kept in GameLogic's static state and holds this fixture's manager and this
    // pointer, so it has to go before they do.
    ~FlipCardScreen() override { ui::GameLogic::Clear(); }

    FlipCardController& Start(int32_t level = 20) {
        // The level is set before InitData so that the controller starts with it; the default 20
        // opens the board, while the locked test passes 5.
        Player().Data()->set_level(level);
        flip = FlipCardController::Of(Player());
        ::pb::ActivityEntry entry;
        entry.set_aid(FlipCardController::kActivityId);
        entry.set_version(1);
        entry.set_stime(now - 3 * 86400);
        entry.set_etime(now + 7 * 86400);
        flip->InitData(entry);
        return *flip;
    }
    ::Orvel::Match3::Config::PBKxPlayer::FlipCardData& Data() { return *Player().Data()->mutable_flipdata(); }
    // Floor 2 of normal floors, treasures 0, 2 and 4 chosen, eight cards turned, treasure 2 found on card 7.
    void MidFloor() {
        // The card setters below overwrite elements by index and do not add any, so the card lists
        // must already be filled: call Start first.
        Data().set_flipcardfloor(2);
        Data().set_isnormalfloorstart(true);
        for (const int32_t index : {0, 2, 4}) {
            Data().add_normalselectindexlist(index);
        }
        for (const int card : {1, 3, 6, 8, 12, 13, 19}) {
            Data().set_curfloorcardstatus(card, static_cast<int32_t>(FlipCardStatus::Fliped));
        }
        Data().set_curfloorcardstatus(7, static_cast<int32_t>(FlipCardStatus::FlipedReward));
        // For a card with status FlipedReward the value is the index of the treasure it hides,
        // here treasure 2 of the chosen 0, 2 and 4.
        Data().set_curfloorcardvalue(7, 2);
        Data().clear_curfloorflipsteps();
        // These are flips left until each find: 0 is used up by the treasure on card 7, 4 and 6
        // are still running. A place in this list is not tied to a treasure: when the second one
        // runs out, the board gives treasure 0.
        for (const int32_t step : {0, 4, 6}) {
            Data().add_curfloorflipsteps(step);
        }
        Data().set_scores(37);
        // Seven tokens on top of the five the player already has make the 12 that the board shows.
        player::Grants(Player()).AddProp(kToken, 7, player::EItemReason::Level);
    }
    UIFlipCardPanel* OpenBoard() {
        m_manager->Push(kBoard);
        Settle();
        UIFlipCardPanel* panel = m_manager->Get<UIFlipCardPanel>(kBoard);
        if (panel != nullptr) {
            // The low random replaces the board's own only after the push, so it governs later
            // draws such as card points, not what the board draws while it opens.
            panel->UseRandom(std::make_unique<LowRandom>());
        }
        return panel;
    }
    // Card(7, "door") gives "Root/cardRoot/card_7/door"; the default child is the part that takes
    // the tap.
    std::string Card(int i, std::string_view child = "cardClick") { return fmt::format("Root/cardRoot/card_{}/{}", i, child); }

    int64_t now = 0;
    FlipCardController* flip = nullptr;
    std::vector<std::string> opened;
};

TEST_F(FlipCardScreen, ABoardMidFloorShowsItsTurnedCardsTreasureAndCounters) {
    Start();
    MidFloor();
    UIFlipCardPanel* panel = OpenBoard();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Cards().size(), 25u);
    EXPECT_TRUE(ActiveAt(kBoard, Card(7, "door")));
    EXPECT_TRUE(ActiveAt(kBoard, Card(1, "flipedObj_normal")));
    EXPECT_TRUE(ActiveAt(kBoard, Card(0, "normalFloorCardBack")));
    EXPECT_FALSE(ActiveAt(kBoard, Card(0, "addBtn")));
    EXPECT_EQ(TextAt(kBoard, "Root/TokenBox/activityToken"), "12");
    EXPECT_EQ(TextAt(kBoard, "Root/ScoreBox/activityScore"), "37");
    EXPECT_EQ(TextAt(kBoard, "Root/FloorBadge/floorValue"), "Floor 2");
    // Treasure floors come every third floor, so floor 2 has 3 - 2 = 1 to go. On floor 3 itself
    // the text counts to the next one and says 3.
    EXPECT_EQ(TextAt(kBoard, "Root/toRareFloorTips"), "Treasure floor in 1");
    EXPECT_TRUE(ActiveAt(kBoard, "Root/targetItem_2/getedObj")) << "treasure 2, found";
    EXPECT_FALSE(ActiveAt(kBoard, "Root/targetItem_1/getedObj"));
    EXPECT_TRUE(ActiveAt(kBoard, "Root/changeBtn"));
    EXPECT_FALSE(ActiveAt(kBoard, "Root/startBtn"));
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_FlipCardPanel.png",
                        "UI_FlipCardPanel");
}

// The window road plays a seeded board: seed 1 draws the first floor's countdowns 3, 7 and 8 (the first
// treasure on the third flip), again on every fresh draw.
TEST_F(FlipCardScreen, ASeededBoardDrawsTheSameCountdownsEachTime) {
    Start();
    // The seed is static and holds for each board opened from here on, so it is set before the
    // push and taken back at the end to keep it out of other tests.
    UIFlipCardPanel::SetBoardSeed(1u);
    for (int run = 0; run < 2; ++run) {
        // With the stored countdowns gone the board has to draw again when it opens; otherwise the
        // second run could pass on the first run's numbers.
        Data().clear_curfloorflipsteps();
        m_manager->Push(kBoard);
        Settle();
        ASSERT_NE(m_manager->Get<UIFlipCardPanel>(kBoard), nullptr);
        EXPECT_EQ(std::vector<int32_t>(Data().curfloorflipsteps().begin(), Data().curfloorflipsteps().end()),
                  (std::vector<int32_t>{3, 7, 8}))
            << "run " << run;
        m_manager->CloseAll();
        Settle();
    }
    UIFlipCardPanel::SetBoardSeed(std::nullopt);
}

TEST_F(FlipCardScreen, TappingAFaceDownCardTurnsItForItsPointsAndCost) {
    Start();
    MidFloor();
    ASSERT_NE(OpenBoard(), nullptr);
    // Card 2 is one that MidFloor leaves face down. One flip takes one token (12 to 11), adds the
    // lowest point value (37 to 38) and lowers the running countdown from 4 to 3.
    Tap(kBoard, Card(2), 120);
    EXPECT_EQ(Data().curfloorcardstatus(2), static_cast<int32_t>(FlipCardStatus::Fliped));
    EXPECT_EQ(Data().scores(), 38) << "the first point value";
    EXPECT_EQ(Player().GetProp(kToken), 11);
    EXPECT_EQ(Data().curfloorflipsteps(1), 3);
    EXPECT_TRUE(ActiveAt(kBoard, Card(2, "flipedObj_normal")));
    EXPECT_EQ(TextAt(kBoard, "Root/ScoreBox/activityScore"), "38");
    Tap(kBoard, Card(2));
    EXPECT_EQ(Player().GetProp(kToken), 11) << "a turned card does not turn again";
}

TEST_F(FlipCardScreen, ATreasureIsGrantedOnceWhetherItsShowEndsOrTheBoardClosesFirst) {
    for (const bool closeEarly : {false, true}) {
        Start();
        MidFloor();
        // With one flip left, the next card turned is a find. Treasure 2 is already found, so the
        // card gets treasure 0, the first one still hidden.
        Data().set_curfloorflipsteps(1, 1);
        ASSERT_NE(OpenBoard(), nullptr);
        const int32_t diamonds = Player().Diamond();
        // Five frames leave the treasure's show still running when the board closes; 240 let it
        // end first.
        Tap(kBoard, Card(2), closeEarly ? 5 : 240);
        EXPECT_EQ(Data().curfloorcardstatus(2), static_cast<int32_t>(FlipCardStatus::FlipedReward));
        EXPECT_EQ(Data().curfloorcardvalue(2), 0) << "treasure 0: 30 diamonds";
        m_manager->Close(kBoard);
        // The extra frames after the close give a second, late grant time to appear, so the exact
        // sum of 30 proves both that the treasure is paid and that it is paid once.
        Settle(120);
        EXPECT_EQ(Player().Diamond(), diamonds + 30) << (closeEarly ? "closed during the show" : "after the show");
        m_manager->CloseAll();
        Settle();
        // Puts the player back for the second round: flip data emptied, tokens taken away and a
        // new controller in the slot. The old flip pointer is dropped because Start fetches the
        // new one.
        Data().Clear();
        player::Grants(Player()).MinusProp(kToken, Player().GetProp(kToken), player::EItemReason::Level);
        flip = nullptr;
        Player().Controllers().CreateSlots(player::FeatureSlot::FlipCardCtrl, player::FeatureSlot::FlipCardCtrl,
                                           Player());
    }
}

// A double tap on the treasure's pop-up: the tap that closes it and the quick ones after it land on a
// face-down card, which turns (for a token) only once the board's quiet half second has passed.
TEST_F(FlipCardScreen, TapsThatCloseATreasuresPopUpTurnNoCardUnderIt) {
    Start();
    MidFloor();
    ShowRewardPopUps();
    Data().set_curfloorflipsteps(1, 1);
    ASSERT_NE(OpenBoard(), nullptr);
    Tap(kBoard, Card(2), 240);
    ASSERT_EQ(Data().curfloorcardstatus(2), static_cast<int32_t>(FlipCardStatus::FlipedReward));
    ASSERT_NE(m_manager->GetPanel("UI_Reward"), nullptr) << "the treasure's pop-up";
    // Read after the treasure's own flip has been paid, so any further change comes from the taps
    // on card 11.
    const int32_t tokens = Player().GetProp(kToken);
    const int32_t faceDown = Data().curfloorcardstatus(11);
    ASSERT_TRUE(TapUntilClosed("UI_Reward", kBoard, Card(11)));
    // 250 ms after the closing tap, then 450 ms (the board takes taps again 400 ms after the close).
    for (const int frames : {15, 12}) {
        // TapOver runs the last frame itself, so the taps end 15 and then 27 frames after the
        // close, which at 60 frames a second is 250 and 450 ms.
        Settle(frames - 1);
        TapOver(kBoard, Card(11), 1);
        EXPECT_EQ(Data().curfloorcardstatus(11), faceDown) << frames;
        EXPECT_EQ(Player().GetProp(kToken), tokens);
    }
    // Ten more frames make 37, about 617 ms, which is past the half second in which the board
    // ignores taps.
    Settle(10);
    TapOver(kBoard, Card(11), 60);
    EXPECT_NE(Data().curfloorcardstatus(11), faceDown) << "past the quiet time";
    EXPECT_EQ(Player().GetProp(kToken), tokens - 1);
}

TEST_F(FlipCardScreen, AFoundTreasuresDoorAsksForTheNextFloor) {
    Start();
    MidFloor();
    ASSERT_NE(OpenBoard(), nullptr);
    // Card 7 already shows its door, so this tap flips nothing and asks about the next floor
    // instead.
    Tap(kBoard, Card(7));
    EXPECT_NE(m_manager->GetPanel("UI_MakeSurePanel"), nullptr);
    EXPECT_EQ(Data().flipcardfloor(), 2) << "only after the confirmation";
}

TEST_F(FlipCardScreen, TheChooserFillsTheFirstEmptySlotAndConfirmingStartsTheFloor) {
    Start();
    // With tokens in hand, the refusal below can only come from the missing choice of treasures.
    player::Grants(Player()).AddProp(kToken, 3, player::EItemReason::Level);
    UIFlipCardPanel* panel = OpenBoard();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ActiveAt(kBoard, Card(0, "addBtn")));
    Tap(kBoard, Card(4));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Choose your treasures first, then start the floor."});
    Tap(kBoard, "Root/configBtn");
    ASSERT_TRUE(ActiveAt(kBoard, "Root/chooseRoot"));
    const auto item = [](int i) {
        return fmt::format("Root/chooseRoot/Frame/selectRewardItemRoot/rewardItem_{}/ClickBtn", i);
    };
    Tap(kBoard, item(0));
    Tap(kBoard, item(1));
    Tap(kBoard, item(2));
    // Three picks fill the three slots, so a treasure that was not picked turns grey.
    EXPECT_TRUE(ActiveAt(kBoard, "Root/chooseRoot/Frame/selectRewardItemRoot/rewardItem_4/graySelectBtn"));
    // The slot objects count from 1 and ChooserSlots from 0, so chooseTargetItem_2 empties slot 1
    // and leaves 0, -1, 2. The next pick, treasure 3, goes into that gap.
    Tap(kBoard, "Root/chooseRoot/Frame/chooseTargetItem_2/ClickBtn");
    EXPECT_EQ(panel->ChooserSlots()[1]->SelectIndex, -1);
    Tap(kBoard, item(3));
    EXPECT_EQ(panel->ChooserSlots()[1]->SelectIndex, 3) << "the first empty slot, not the last";
    Tap(kBoard, "Root/chooseRoot/Frame/rareRewardTag");
    EXPECT_TRUE(ActiveAt(kBoard, "Root/chooseRoot/Frame/selectRewardItemRoot/rewardItem_0/lockObj"));
    Tap(kBoard, item(0));
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "This treasure hides on treasure floors only.");
    // Confirming works from the rare tag as well and starts the normal floor. The list is stored
    // in slot order, 0, 3, 2, and is not sorted.
    Tap(kBoard, "Root/chooseRoot/Frame/chooseRewardSureBtn");
    EXPECT_FALSE(ActiveAt(kBoard, "Root/chooseRoot"));
    EXPECT_TRUE(Data().isnormalfloorstart());
    EXPECT_EQ(std::vector<int32_t>(Data().normalselectindexlist().begin(), Data().normalselectindexlist().end()),
              (std::vector<int32_t>{0, 3, 2}));
    EXPECT_TRUE(ActiveAt(kBoard, Card(0, "normalFloorCardBack")));
    EXPECT_TRUE(ActiveAt(kBoard, "Root/changeBtn"));
}

TEST_F(FlipCardScreen, TheExchangeKeepsItsLimitAndListsTheLeastHeldFirstWhenReopened) {
    Start();
    Data().set_scores(70);
    UIFlipCardPanel* panel = OpenBoard();
    ASSERT_NE(panel, nullptr);
    Tap(kBoard, "Root/exchangeBtn");
    ASSERT_TRUE(ActiveAt(kBoard, "Root/exchangeRoot"));
    // The row showing offer 1 (3031 for 120 points, once).
    const auto rowOf = [panel](int32_t goodsId) {
        // Rows are ordered by what the player holds, so an offer's place is not fixed. The row is
        // found by its goods id, and its index is also the number in the object's name.
        const auto& rows = panel->ExchangeRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->Config()->exchangegoodsid() == goodsId) {
                return fmt::format("Root/exchangeRoot/Frame/exchangeItemRoot/exchangeItem_{}", i);
            }
        }
        return std::string();
    };
    // The path is looked up once and stays right while the exchange is open, because the rows are
    // ordered again only when it is reopened.
    const std::string row1 = rowOf(1);
    Tap(kBoard, row1 + "/ClickBtn", 80); // 120 points: too dear
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "Not enough points.");
    Data().set_scores(120);
    Tap(kBoard, row1 + "/ClickBtn", 80);
    EXPECT_EQ(Data().scores(), 0) << "points equal to the price";
    EXPECT_EQ(Player().GetProp(3031), 1);
    // 500 points would pay for the offer four times over, so the refusal comes from the limit of
    // one; the unchanged score shows that nothing was charged.
    Data().set_scores(500);
    Tap(kBoard, row1 + "/ClickBtn", 80);
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "Exchanges left: 0");
    EXPECT_EQ(Data().scores(), 500);
    EXPECT_TRUE(ActiveAt(kBoard, row1 + "/grayObj"));
    Tap(kBoard, "Root/exchangeRoot/Frame/exchangeCloseBtn");
    Tap(kBoard, "Root/exchangeBtn");
    ASSERT_EQ(panel->ExchangeRows().size(), 4u);
    std::vector<int32_t> held;
    // Collects how many of each row's item the player has, from the top row down. Equal counts may
    // stand in any order; item 3031, now held once, cannot come before an item not held at all.
    for (const auto* row : panel->ExchangeRows()) {
        held.push_back(Player().GetProp(row->Config()->itemid()));
    }
    EXPECT_TRUE(std::is_sorted(held.begin(), held.end())) << fmt::format("{}", fmt::join(held, ","));
    EXPECT_EQ(held.front(), 0);
}

TEST_F(FlipCardScreen, ALockedPlayerSeesThePreviewPageWithTheLockText) {
    Start(5);
    // The page is opened through the controller's show callback, so opened also proves that a
    // locked player is sent to the preview and not to the board.
    flip->OpenActivity();
    Settle();
    EXPECT_EQ(opened, std::vector<std::string>{std::string(kPreview)});
    EXPECT_TRUE(ActiveAt(kPreview, "Root/lockTips"));
    EXPECT_FALSE(ActiveAt(kPreview, "Root/preShowTips"));
    EXPECT_TRUE(ActiveAt(kPreview, "Root/sureBtn"));
    EXPECT_FALSE(ActiveAt(kPreview, "Root/makeupBtn"));
    Tap(kPreview, "Root/sureBtn");
    EXPECT_EQ(m_manager->GetPanel(kPreview), nullptr);
}

TEST_F(FlipCardScreen, TheFirstRareFloorTurnsTheBoardAndOpensItsChooserLater) {
    Start();
    MidFloor();
    UIFlipCardPanel* panel = OpenBoard();
    ASSERT_NE(panel, nullptr);
    Tap(kBoard, Card(7));
    ASSERT_NE(m_manager->GetPanel("UI_MakeSurePanel"), nullptr);
    Tap("UI_MakeSurePanel", "Root/sureBtn");
    // Floor 3 is the first treasure floor, as they come every third floor.
    EXPECT_EQ(Data().flipcardfloor(), 3);
    EXPECT_TRUE(ActiveAt(kBoard, "Root/rareBg"));
    EXPECT_EQ(TextAt(kBoard, "Root/toRareFloorTips"), "Treasure floor in 3");
    // Normal and rare floors are started separately: the normal ones are already running here, yet
    // the rare floor still shows its add buttons.
    EXPECT_TRUE(ActiveAt(kBoard, Card(0, "addBtn"))) << "rare floors not started yet";
    EXPECT_TRUE(ActiveAt(kBoard, Card(5, "flipedObj_rare")));
    // Checked before any more frames run, because the chooser has to wait for its delay; the 200
    // frames after this, over three seconds, are enough to pass it.
    EXPECT_FALSE(ActiveAt(kBoard, "Root/chooseRoot"));
    Settle(200);
    EXPECT_TRUE(ActiveAt(kBoard, "Root/chooseRoot")) << "2.5 s later";
    EXPECT_TRUE(ActiveAt(kBoard, "Root/chooseRoot/Frame/ChooseRootRareBg"));
    EXPECT_EQ(panel->RewardList().size(), 4u) << "the rare treasures";
}

TEST_F(FlipCardScreen, TheInvitationsGoButtonLeavesALevelScreenForTheBoard) {
    Start();
    // The screen reports a loaded level, which is the case where the go button must first leave
    // it, seen below as the BackMeta call.
    m_screen.loaded = true;
    // Pushed straight on the manager and not through the controller, so opened stays empty until
    // the button is tapped and then holds the board alone.
    m_manager->Push(kPreview, liveops::flip_card::FlipCardPreShowParam{
                                  .tipsKey = "UI_treasurehunt_desc", .lockStatus = false, .type = 2});
    Settle();
    EXPECT_TRUE(ActiveAt(kPreview, "Root/makeupBtn"));
    EXPECT_FALSE(ActiveAt(kPreview, "Root/sureBtn"));
    EXPECT_EQ(TextAt(kPreview, "Root/preShowTips"),
              "Flip cards with tokens from won levels and find your three treasures on every floor!");
    Tap(kPreview, "Root/makeupBtn");
    EXPECT_EQ(m_screen.calls, std::vector<std::string>{"BackMeta"});
    EXPECT_EQ(opened, std::vector<std::string>{std::string(kBoard)});
    EXPECT_NE(m_manager->Get<UIFlipCardPanel>(kBoard), nullptr);
}

} // namespace
} // namespace orvel::test
