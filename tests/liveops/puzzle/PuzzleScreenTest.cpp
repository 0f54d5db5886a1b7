// The puzzle panel from the game's built content over the sample puzzles (six pieces each, prices 5, 10, 15,
// 20): the running puzzle with a revealed and an uncovered piece, a tap uncovering the revealed one, paging
// once a second at most, an ended puzzle's pieces bought after the confirmation with the prices rising, the
// shop when diamonds are short and the panel coming back on that puzzle, and the gift claimed once; with the
// stored picture of the running puzzle.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R PuzzleScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/UIActivityCountdown.h"
#include "liveops/puzzle/PuzzleActivityCtrl.h"
#include "liveops/puzzle/PuzzleComposition.h"
#include "liveops/puzzle/PuzzlePanel.h"
#include "player/Grants.h"
#include "support/GoldenImage.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using liveops::puzzle::PuzzleActivityCtrl;
using liveops::puzzle::PuzzleCellStatus;
using liveops::puzzle::UIPuzzlePanel;

constexpr std::string_view kPanel = "UI_PuzzlePanel";
constexpr std::string_view kConfirm = "UI_MakeSurePanel";

// Drives the panel built from content by taps on scene paths and checks the controller behind it.
// This controller gets neither screens nor a frame time, so the tests push the panel through
// m_manager and refresh by hand.
class PuzzleScreen : public LevelPanelContentTest {
protected:
    PuzzleScreen()
        : LevelPanelContentTest(
              [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences&) {
                  factories.Set(player::FeatureSlot::PuzzleActivityCtrl, [&configs](player::PlayerData& p) {
                      std::unique_ptr<player::IPuzzleActivity> puzzle = std::make_unique<PuzzleActivityCtrl>(
                          liveops::puzzle::PuzzleContext{.player = p, .configs = configs});
                      return std::unique_ptr<player::IFeatureController>(std::move(puzzle));
                  });
              }) {
        liveops::activity::RegisterActivityTypes();
        liveops::puzzle::RegisterPuzzleTypes();
        // The gift is paid through this flow: addItem hands the items to Grants, so its diamonds
        // arrive at the same player whose Diamond() the tests read.
        ui::GameLogic::AddFlow(std::make_unique<ui::ClaimReward>(ui::ClaimReward::Services{
            .ui = m_manager.get(), .addItem = [this](int32_t id, int32_t count, player::EItemReason reason) {
                player::Grants(Player()).AddItem(id, count, reason);
            }}));
        Player().SetLevel(12);
        puzzle = PuzzleActivityCtrl::Of(Player());
        puzzle->RefreshPuzzleActivity();
        // Answers with the puzzle controller whatever countdown type asks. The resolver is static
        // and captures this, so the destructor has to take it back.
        liveops::activity::UIActivityCountdown::SetSourceResolver(
            [this](liveops::activity::CountdownType) -> const player::IActivitySurplusTime* { return puzzle; });
    }
    // The resolver and the flow list are static and hold captures of this fixture; left in place,
    // they would point at a dead object in the next test.
    ~PuzzleScreen() override {
        liveops::activity::UIActivityCountdown::SetSourceResolver({});
        ui::GameLogic::Clear();
    }

    UIPuzzlePanel* Open() {
        m_manager->Push(kPanel);
        Settle();
        return m_manager->Get<UIPuzzlePanel>(kPanel);
    }
    // Puzzle 1 ended an hour ago, puzzle 2 runs (the history names it).
    void SecondRuns() {
        // Writing the history and refreshing replaces waiting for puzzle 1 to run out: the refresh
        // lists puzzle 1 as ended and puzzle 2 as running. The window reaches 3600 seconds to
        // either side of now, so puzzle 2 does not end while a test settles.
        auto& history = *Player().Data()->mutable_puzzle_history();
        const int64_t now = Player().LocalTimeNow().UtcDateTimeNow().ToUnixSeconds();
        history.set_id(2);
        history.mutable_start_time()->set_seconds(now - 3600);
        history.mutable_end_time()->set_seconds(now + 3600);
        puzzle->RefreshPuzzleActivity();
    }
    // Scene cells count from 1 and cellItemDatas from 0, so Cell(5, ...) shows cellItemDatas[4].
    std::string Cell(int n, std::string_view child) {
        return "Root/Board/cellPuzzleRoot/Cell_" + std::to_string(n) + "/" + std::string(child);
    }

    PuzzleActivityCtrl* puzzle = nullptr;
};

TEST_F(PuzzleScreen, TheRunningPuzzleShowsItsPiecesAndATapUncoversARevealedOne) {
    ASSERT_EQ(puzzle->puzzleActivityConfig().size(), 1u);
    puzzle->UnlockCell(0);
    // The index counts hidden and revealed cells alike: with cell 0 already revealed, 4 still
    // means the fifth piece, which the next line uncovers.
    puzzle->UnlockCell(4);
    ASSERT_TRUE(puzzle->ActivatePiece(puzzle->validPuzzleSData()->cellItemDatas[4]));
    UIPuzzlePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ActiveAt(kPanel, Cell(1, "fx"))) << "revealed, waiting for a tap";
    EXPECT_FALSE(ActiveAt(kPanel, Cell(5, "sp"))) << "uncovered";
    EXPECT_TRUE(ActiveAt(kPanel, Cell(2, "lockObj")));
    EXPECT_FALSE(ActiveAt(kPanel, Cell(2, "btnTips"))) << "no price while the puzzle runs";
    EXPECT_FALSE(ActiveAt(kPanel, "Root/preBtn"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/nextBtn")) << "one listed puzzle: no arrows";
    EXPECT_TRUE(ActiveAt(kPanel, "Root/actTimeRoot"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/getBtn/btnGray"));
    // The picture has to be taken before the taps below, because they uncover a piece and raise a
    // toast.
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_PuzzlePanel.png",
                        "UI_PuzzlePanel");

    Tap(kPanel, Cell(2, "clickBtn"));
    EXPECT_EQ(panel->Current()->cellItemDatas[1].status, PuzzleCellStatus::Lock) << "a hidden piece ignores the tap";
    Tap(kPanel, Cell(1, "clickBtn"));
    EXPECT_EQ(panel->Current()->cellItemDatas[0].status, PuzzleCellStatus::Showed);
    EXPECT_FALSE(ActiveAt(kPanel, Cell(1, "sp")));
    Tap(kPanel, "Root/getBtn");
    EXPECT_EQ(Toasts().back(), "Uncover every piece to claim the gift.");
}

TEST_F(PuzzleScreen, AnEndedPuzzlesPiecesAreBoughtDearerEachTimeAndItsGiftPaysOnce) {
    SecondRuns();
    UIPuzzlePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Current()->Id(), 2) << "the running puzzle last";
    Tap(kPanel, "Root/preBtn");
    ASSERT_EQ(panel->Current()->Id(), 1);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/nextBtn"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/actTimeRoot"));
    EXPECT_EQ(TextAt(kPanel, Cell(1, "btnTips/num")), "5");
    SetDiamonds(1000);
    // The sample table ends at stage 4, so the fifth and sixth purchases cost 10 each. The six
    // prices add up to 70 and leave 930 diamonds.
    const int32_t expected[] = {5, 10, 15, 20, 10, 10};
    int32_t diamonds = 1000;
    for (int n = 1; n <= 6; ++n) {
        // The label is read on the next cell after each purchase, so this also checks that the
        // open panel redraws the risen price on the pieces still hidden.
        EXPECT_EQ(TextAt(kPanel, Cell(n, "btnTips/num")), std::to_string(expected[n - 1])) << n;
        Tap(kPanel, Cell(n, "clickBtn"));
        ASSERT_TRUE(m_manager->IsLoaded(kConfirm)) << n;
        Tap(kConfirm, "Root/sureBtn");
        diamonds -= expected[n - 1];
        EXPECT_EQ(Player().Diamond(), diamonds) << n;
    }
    EXPECT_TRUE(panel->Current()->isFinish());
    EXPECT_FALSE(ActiveAt(kPanel, "Root/getBtn/btnGray"));
    Tap(kPanel, "Root/getBtn");
    Settle(120);
    EXPECT_TRUE(panel->Current()->recvdReward);
    const int32_t afterGift = Player().Diamond();
    // 930 + 50 = 980 diamonds; the second press further down must leave this number alone.
    EXPECT_EQ(afterGift, diamonds + 50) << "the sample gift of puzzle 1: 50 diamonds and two boosters";
    panel->OnGet(); // the second press, under the reward pop-up
    Settle();
    EXPECT_EQ(Toasts().back(), "You already claimed this puzzle's gift.");
    EXPECT_EQ(Player().Diamond(), afterGift);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/getBtn/finishObj"));
}

TEST_F(PuzzleScreen, ShortDiamondsOpenTheShopAndThePanelComesBackOnThatPuzzle) {
    SecondRuns();
    ASSERT_NE(Open(), nullptr);
    Tap(kPanel, "Root/preBtn");
    // The first piece costs 5, so with 2 diamonds the tap skips the confirmation and the
    // controller remembers puzzle 1 in savePuzzleData.
    SetDiamonds(2);
    Tap(kPanel, Cell(1, "clickBtn"));
    EXPECT_FALSE(m_manager->IsLoaded(kConfirm));
    EXPECT_EQ(puzzle->savePuzzleData, puzzle->FindListed(1));
    // Closes the shop and the puzzle panel together, so the next Open() has to choose its page
    // afresh.
    m_manager->CloseAll();
    Settle();
    UIPuzzlePanel* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Current()->Id(), 1) << "the puzzle being bought, not the running one";
    // Opening uses the remembered puzzle up, so it decides the page of one opening and not of
    // later ones.
    EXPECT_EQ(puzzle->savePuzzleData, nullptr);
}

TEST_F(PuzzleScreen, PagingTwiceWithinASecondChangesThePageOnce) {
    SecondRuns();
    UIPuzzlePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The panel opens on index 1, the running puzzle. The first call moves it to 0, and the second
    // comes within the same second and is ignored, or the index would be back at 1.
    panel->OnPage(-1);
    panel->OnPage(1);
    EXPECT_EQ(panel->CurrentIndex(), 0);
    // Lets the one-second pause pass, after which paging works again.
    Settle(70);
    panel->OnPage(1);
    EXPECT_EQ(panel->CurrentIndex(), 1);
}

} // namespace
} // namespace orvel::test
