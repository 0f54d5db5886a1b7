// The main road through the real prefabs, engine and board: the start panel's lives gate, boosters chosen
// on it and taken by the level, and the quit road from the level screen's settings menu back to the start
// panel with the goals of the run.

#include "LevelScreenTest.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "platform/core/Log.h"
#include "platform/services/RewardedAdStandIn.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "player/ItemEnums.h"
#include "sdk/core/SDK.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/ads/ADRewardManager.h"
#include "ui/level/ads/FlyAdRewardLogic.h"
#include "ui/level/ads/RewardedAdStandInBackend.h"
#include "ui/level/screen/UIMatch3.h"

#include "PBLevelDef.pb.h"
#include "player/Grants.h"
#include "ui/level/fail/UIMatch3FailPanel.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"
#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"
#include "ui/level/purchase/UIMatch3PurchaseItem.h"
#include "ui/level/quit/UIMatch3QuitPanel.h"
#include "ui/level/quit/UISettingWidget.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/win/UIWelldonePanel.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orvel::ui::level::test {
namespace {

// Fixture for playing the level as a player does. The tests set the player's level, lives and
// tools first, then enter, tap objects by scene path, and wait on state rather than on a fixed
// moment. Item numbers passed to the player stand for the same things throughout: prop 5 is the
// hammer and item 11 is diamonds.
class LevelRoadTest : public LevelScreenTest {
protected:
    // The panel types are registered in the constructor, so they are known before a test body asks
    // the manager for a panel.
    LevelRoadTest() { RegisterLevelPanelTypes(); }

    // Taps an object by its path below Canvas, then runs frames so the tap can take effect. A
    // failed ASSERT here leaves only this helper, not the calling test, so callers still check the
    // state they expect next.
    void Tap(std::string_view path, int frames = 30) {
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(path))) << path;
        m_engine.RunFrames(frames);
    }
    // Checks the condition before each frame, so one that already holds costs no frame, and once
    // more after the last. With the default of 600 frames it is asked up to 601 times. The limit
    // counts engine frames, not seconds.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) {
                return true;
            }
            m_engine.RunFrame();
        }
        return done();
    }
    // Null as long as the manager has no start panel, which is what the tests poll on and what the
    // lives gate test expects.
    UIMatch3StartPanel* StartPanel() const { return m_manager->Get<UIMatch3StartPanel>(); }
    // Down and up on a board cell, as a finger taps it.
    void TapCell(match3::int2 cell) {
        // The board is drawn by the world's camera and is not under Canvas, so Tap cannot reach a
        // cell by path. The cell's world position is projected to a screen point instead.
        const auto* camera =
            Screen()->GetGameObject()->GetScene().Find("Match3World/GameCamera")->GetComponent<platform::ui::Camera>();
        const platform::ui::Vector3 point = camera->WorldToScreenPoint(View()->GetPos(cell));
        platform::ui::TestInput& finger = m_ui.GetTestInput();
        finger.PointerDown({point.x, point.y});
        // Frames run between down and up, so the press and the release fall in different frames.
        m_engine.RunFrames(2);
        finger.PointerUp({point.x, point.y});
        m_engine.RunFrames(2);
    }
    // Rewarded videos on the ad stand-in, each playing `seconds`, for the player; one starts loading. Stepped:
    // each load and video ends when the test runs the stand-in's pending jobs.
    using AdMode = platform::services::ServiceWorker::Mode;
    struct AdStandIn {
        AdStandIn(double seconds, AdMode mode, platform::MainThreadQueue& queue)
            : stand({.playSeconds = seconds, .mode = mode}), backend(stand, queue, "test-unit") {}
        // The manager lets go of the backend first.
        ~AdStandIn() { ADRewardManager::Instance().Reset(); }
        // Declaration order matters: the backend is built on the stand, so the stand must be
        // constructed first and destroyed last.
        platform::services::RewardedAdStandIn stand;
        RewardedAdStandInBackend backend;
    };
    // Resets the ad manager, gives it the new backend, initialises it for the player and asks for
    // a first video. The manager is handed a plain pointer to the backend, so the caller must keep
    // the returned object for as long as ads are used. The load has only been started on return;
    // wait for IsRewardedVideoReady before offering a video.
    std::unique_ptr<AdStandIn> StartAds(double seconds, AdMode mode = AdMode::Thread) {
        auto videos = std::make_unique<AdStandIn>(seconds, mode, m_engine.GetMainThreadQueue());
        ADRewardManager& ads = ADRewardManager::Instance();
        ads.Reset();
        ads.SetBackend(&videos->backend);
        ads.Init(*m_player);
        ads.LoadRewardAd();
        return videos;
    }
    // The open purchase panel's hammer offer: the button of a row paid with diamonds, or of a video row.
    platform::ui::Button* HammerOffer(bool video) const {
        // Looks through the rows of the open panel for catalog entry 5, the hammer. Returns null
        // when the panel is not open or no such row shows the wanted button, so callers assert on
        // the result before tapping it.
        UIMatch3ItemPurchasePanel* panel = m_manager->Get<UIMatch3ItemPurchasePanel>();
        if (panel == nullptr) {
            return nullptr;
        }
        for (UIMatch3PurchaseItem* row : panel->GetGameObject()->GetComponentsInChildren<UIMatch3PurchaseItem>()) {
            platform::ui::Button* button = (video ? row->AdRewardButton : row->purchaseButton).Get();
            // A row has a field for both kinds of button, so the button must also be active in the
            // hierarchy to count as the one on offer.
            if (row->CatalogID == 5 && button != nullptr && button->GetGameObject()->IsActiveInHierarchy()) {
                return button;
            }
        }
        return nullptr;
    }
    // Level 18 started with no hammer, its hammer tapped: the purchase panel's video offer once the videos
    // are ready (null when anything on the way failed).
    platform::ui::Button* EmptyHammerVideoOffer(const AdStandIn& videos) {
        // The video must be ready before the panel opens, so the wait comes before the level is
        // even entered.
        if (!RunUntilAnswered([&videos] { return videos.backend.IsRewardedVideoReady(); })) {
            return nullptr;
        }
        m_player->SetLevel(18);
        // With no hammer left, the tap below opens the purchase panel instead of selecting the
        // tool.
        m_player->SetProp(5, 0);
        if (!EnterAndStart()) {
            return nullptr;
        }
        Tap("UI_Match3/PropWidget/HammerButton", 40);
        return HammerOffer(/*video=*/true);
    }
    // The loss of the level in play, as the engine reports it.
    void Fail(int32_t continues) {
        // `continues` goes out as Add5StepsTimes, the number of continues already used in this
        // level.
        match3::MatchFailParam param;
        param.Add5StepsTimes = continues;
        param.LevelType = match3::ELevelType::Main;
        match3::MatchActionParam action;
        action.MatchActionType = match3::EMatchActionType::GameFail;
        action.Param = &param;
        Screen()->Execute(action);
        // The action holds only a pointer to the local param, so it is cleared once Execute has
        // returned.
        action.Param = nullptr;
    }
};

TEST_F(LevelRoadTest, BoostersChosenOnTheStartPanelAreTakenByTheLevel) {
    m_player->SetLevel(12);
    // One life under the gate: 9 must be refused and 10, set below, must be let in.
    m_player->SetLife(9);
    UIMatch3StartPanel::Enter();
    // The same 30 frames the other steps allow a panel, so a start panel still missing afterwards
    // was refused and not merely late.
    m_engine.RunFrames(30);
    EXPECT_EQ(StartPanel(), nullptr) << "9 lives: the lives purchase instead";
    m_player->SetLife(10);
    // The two boosters start with different counts, 2 and 1, so that the checks at the end cover
    // both a stock that lasts and one that runs out.
    m_player->SetProp(3, 2);
    m_player->SetProp(1, 1);
    UIMatch3StartPanel::Enter();
    ASSERT_TRUE(RunUntil([this] { return StartPanel() != nullptr; }));
    m_engine.RunFrames(30);
    Tap("UI_Match3StartPanel/Root/Boosters/BombProp");
    Tap("UI_Match3StartPanel/Root/Boosters/HRocketProp");
    Tap("UI_Match3StartPanel/Root/StartButton");
    // The order of the conditions matters: the screen and the view are null until they exist, and
    // each null check guards the call after it.
    ASSERT_TRUE(RunUntil(
        [this] { return Screen() != nullptr && Screen()->IsLoaded() && View() != nullptr && View()->IsStart(); }));
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3StartPanel>());
    // Each chosen booster costs one: 2 becomes 1 and 1 becomes 0. The counts are read only once
    // the level has started, because it is the level that takes them.
    EXPECT_EQ(m_player->GetProp(3), 1);
    EXPECT_EQ(m_player->GetProp(1), 0);
}

TEST_F(LevelRoadTest, QuittingFromTheSettingsMenuGoesBackToTheRetryPanel) {
    // The capture must exist before the quit, or the log line looked for at the end would be
    // missed.
    platform::log::Capture capture;
    m_player->SetLevel(4);
    ASSERT_TRUE(EnterAndStart());
    auto* setting = Child("SettingWidget")->GetComponent<UISettingWidget>();
    ASSERT_NE(setting, nullptr);
    Tap("UI_Match3/SettingWidget/SettingButton");
    ASSERT_TRUE(setting->IsOn()) << "the gear opens the menu";
    Tap("UI_Match3/SettingWidget/Menu/BackButton");
    EXPECT_FALSE(setting->IsOn()) << "leaving closes the menu";
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIMatch3QuitPanel>(); }));
    EXPECT_TRUE(Screen()->IsPause);
    m_engine.RunFrames(30);
    // Goals and lives are read while the level screen is still there. After the quit they are the
    // reference for the retry panel and for the unchanged life count.
    const auto goals = Screen()->GoalChipIds();
    const int32_t lives = m_player->Life();
    Tap("UI_Match3QuitPanel/Root/QuitButton");
    ASSERT_TRUE(RunUntil([this] { return StartPanel() != nullptr; }));
    EXPECT_TRUE(StartPanel()->IsRetryPanel());
    EXPECT_TRUE(capture.Contains("[UIMatch3QuitPanel] quit"));
    // Slots are numbered from 1 and goals from 0, so goal 0 is looked for in Slot1. Only as many
    // slots as the run had goals are checked.
    for (size_t i = 0; i < goals.size(); ++i) {
        EXPECT_TRUE(
            StartPanel()->GetGameObject()->Find("Root/Goals/Layout/Slot" + std::to_string(i + 1))->IsActiveSelf());
    }
    EXPECT_EQ(m_player->Life(), lives) << "quitting takes no life";
}

TEST_F(LevelRoadTest, AWonLevelGrantsAdvancesAndTapsOnToTheNextStartPanel) {
    m_player->SetLevel(4);
    m_player->SetLife(20);
    ASSERT_TRUE(EnterAndStart());
    // Read after the level has started, so only what the win pays is measured.
    const int32_t diamonds = m_player->Diamond();
    match3::MatchSuccessParam success;
    success.Diamond = 10;
    success.Star = 1;
    success.LevelType = match3::ELevelType::Main;
    match3::MatchActionParam action;
    action.MatchActionType = match3::EMatchActionType::GameSuccess;
    action.Param = &success;
    // Setting up the player may already have marked the data for upload. Clearing the mark right
    // before the win makes the later NeedUpload check speak for the win alone.
    m_player->ClearNeedUpload();
    Screen()->Execute(action);
    // The win panel does not open in the call that reports the win, so it gets a longer limit of
    // 900 frames.
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIWelldonePanel>(); }, 900));
    auto* won = m_manager->Get<UIWelldonePanel>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->Param().Diamond, 10);
    EXPECT_EQ(won->Param().Star, 1);
    EXPECT_EQ(won->Param().LevelType, match3::ELevelType::Main);
    EXPECT_EQ(m_player->Level(), 5) << "the level advanced";
    // A lower bound: the win must pay at least its 10 diamonds, and anything granted on top does
    // not fail the test.
    EXPECT_GE(m_player->Diamond(), diamonds + 10);
    EXPECT_TRUE(m_player->NeedUpload());
    m_engine.RunFrames(60);
    Tap("UI_WelldonePanel/Dim", 60);
    ASSERT_TRUE(RunUntil([this] { return StartPanel() != nullptr; }));
    EXPECT_FALSE(m_manager->IsLoaded<UIWelldonePanel>());
    // After a win the start panel is an ordinary one for the next level, not the retry panel that
    // a quit or a loss leads to. Level 4 was won, so its goals are those of level 5.
    EXPECT_FALSE(StartPanel()->IsRetryPanel());
    EXPECT_EQ(StartPanel()->GoalsLevel(), 5);
}

// A collect event at stage 1 with 15 of its 20 points: every claim is recorded and answers 10 points over
// stage 1, which pays 20 diamonds.
class ClaimLedger final : public ILevelEvents {
public:
    // One row for each stage, holding only the points it needs. The 20 of the first row matches
    // CollectNeedNum.
    ClaimLedger() {
        for (int32_t need : {20, 30}) {
            m_rows.emplace_back().set_collect_num(need);
        }
    }
    bool IsCollectOpen() const override { return true; }
    bool CollectOpenLevel() const override { return true; }
    int32_t CollectCurrentStage() const override { return 1; }
    int32_t CollectCurrentNum() const override { return 15; }
    int32_t CollectNeedNum() const override { return 20; }
    std::vector<::Orvel::Match3::Config::PBEVCollectReward> CollectRewards() const override { return m_rows; }
    // Notes the call and answers with a fixed claim. Only the points and the x2 flag depend on the
    // arguments; the stages and the reward are the same whatever the count. For 10 pieces, 15 + 10
    // = 25 points pass the 20 of stage 1, which fits the end stage of 2 given here.
    CollectClaim ClaimCollect(int32_t level, int32_t count, bool x2, match3::ELevelMode mode) override {
        claims.emplace_back(level, count);
        return {.startStage = 1,
                .startNum = 15,
                .endStage = 2,
                .points = CollectScore(count, x2, mode),
                .rewards = {{11, 20}},
                .buffx2 = x2};
    }
    // Level and count of each claim in call order. The size shows how often a claim was made, so a
    // double claim is visible even with equal values.
    std::vector<std::pair<int32_t, int32_t>> claims;

private:
    std::vector<::Orvel::Match3::Config::PBEVCollectReward> m_rows;
};

TEST_F(LevelRoadTest, AWonLevelsCollectPiecesAreClaimedOnceWithTheWinNotByItsPanel) {
    ClaimLedger ledger;
    LevelPanelServices::SetEvents(&ledger);
    // The services keep a pointer to the local ledger. This guard is declared after it and so is
    // destroyed before it, and it also runs when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { LevelPanelServices::SetEvents(nullptr); }
    } restore;
    m_player->SetLevel(4);
    m_player->SetLife(20);
    ASSERT_TRUE(EnterAndStart());
    // The pieces gathered in the run. This is the 10 that comes back in the recorded claim {4,
    // 10}.
    Screen()->CollectNum = 10;
    match3::MatchSuccessParam success;
    success.Diamond = 10;
    success.LevelType = match3::ELevelType::Main;
    match3::MatchActionParam action;
    action.MatchActionType = match3::EMatchActionType::GameSuccess;
    action.Param = &success;
    Screen()->Execute(action);
    // Checked with no frame run since Execute, which proves that the claim is made inside the
    // report of the win itself.
    EXPECT_EQ(ledger.claims, (std::vector<std::pair<int32_t, int32_t>>{{4, 10}})) << "claimed with the win";
    EXPECT_FALSE(m_manager->IsLoaded<UIWelldonePanel>()) << "before its panel opened";
    // Taken after the first report has paid, so that any payment by the second report shows as a
    // difference.
    const int32_t diamonds = m_player->Diamond();

    Screen()->Execute(action);
    EXPECT_EQ(ledger.claims.size(), 1u) << "a second report of the win claims nothing";
    EXPECT_EQ(m_player->Level(), 5) << "nor advances again";
    EXPECT_EQ(m_player->Diamond(), diamonds) << "nor pays again";

    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIWelldonePanel>(); }, 900));
    // The panel's parameter must carry the ledger's answer unchanged, which shows that the panel
    // displays the claim already made and does not need one of its own.
    EXPECT_EQ(m_manager->Get<UIWelldonePanel>()->Param().Collect,
              (WonCollectClaim{.StartStage = 1, .StartNum = 15, .EndStage = 2, .Points = 10, .Rewards = {{11, 20}}}))
        << "the panel shows the claim";
    // Gives the panel's show plenty of time to run. Closing the panel afterwards is checked as
    // well, since that would be another place to claim.
    m_engine.RunFrames(600);
    EXPECT_EQ(ledger.claims.size(), 1u) << "the panel's show claims nothing";
    m_manager->Close<UIWelldonePanel>();
    m_engine.RunFrames(30);
    EXPECT_EQ(ledger.claims.size(), 1u);
    action.Param = nullptr;
}

TEST_F(LevelRoadTest, ALostLevelTakesLivesSellsAContinueAndGivesUpToTheRetryPanel) {
    m_player->SetLevel(4);
    m_player->SetLife(20);
    // Enough diamonds to pay for the continue, so that buying does not fail for want of them.
    player::Grants(*m_player).AddItem(11, 1000, player::EItemReason::Mail);
    ASSERT_TRUE(EnterAndStart());
    // Reports a loss with the given number of continues used. The test calls it twice, since the
    // level goes on after the first one is bought.
    const auto fail = [this](int32_t continues) {
        match3::MatchFailParam param;
        param.Add5StepsTimes = continues;
        param.LevelType = match3::ELevelType::Main;
        match3::MatchActionParam action;
        action.MatchActionType = match3::EMatchActionType::GameFail;
        action.Param = &param;
        Screen()->Execute(action);
    };
    fail(0);
    // Checked before the fail panel opens: the lives go when the loss is reported, not when the
    // player gives up. 20 lives become 10 here, and the second loss takes the remaining 10.
    EXPECT_EQ(m_player->Life(), 10) << "a failed level costs its lives";
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIMatch3FailPanel>(); }, 900));
    m_engine.RunFrames(30);
    EXPECT_TRUE(Screen()->IsPause);
    // Both values are read with the panel open and before the tap, so the differences below come
    // from the purchase alone.
    const int32_t diamonds = m_player->Diamond();
    const int32_t moves = Screen()->leftStep();
    Tap("UI_Match3FailPanel/Root/BuyButton");
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3FailPanel>());
    EXPECT_LT(m_player->Diamond(), diamonds) << "the continue was paid";
    EXPECT_FALSE(Screen()->IsPause);
    EXPECT_GT(Screen()->leftStep(), moves) << "the moves were added";

    // The second loss reports one continue already used. This time the panel is closed instead of
    // paid.
    fail(1);
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIMatch3FailPanel>(); }, 900));
    m_engine.RunFrames(30);
    Tap("UI_Match3FailPanel/Root/CloseButton");
    ASSERT_TRUE(RunUntil([this] { return StartPanel() != nullptr; }));
    EXPECT_TRUE(StartPanel()->IsRetryPanel());
    EXPECT_EQ(m_player->Life(), 0) << "giving up takes nothing more than the failure took";
}

TEST_F(LevelRoadTest, ALostLevelOffersAGiftPackWhosePurchaseOnTheStoreContinuesTheLevel) {
    // The store stand-in behind the SDK bridge's purchase hook: a confirmed order, granted by the player
    // state's purchase road.
    std::vector<int32_t> bought;
    // Stands in for the store: notes the order, grants the product found under the same id in the
    // pay table, and answers with a finished successful task. The grant is therefore done before
    // the caller sees the result.
    sdk::SDK::SetPurchaseFlow([this, &bought](int32_t payId, float, std::string, sdk::EPaymentSource) {
        bought.push_back(payId);
        for (const auto& pay : m_configs->Get<::Orvel::Match3::Config::PBKxPays>()->pays()) {
            if (pay.id() == payId) {
                // PurchaseCompleted takes a list of pays, so the single product is wrapped in an
                // array of one.
                const ::Orvel::Match3::Config::PBKxPay* pays[] = {&pay};
                player::Grants(*m_player).PurchaseCompleted(player::ESDKType::Google, pays, "GPA.1");
            }
        }
        return platform::Task<sdk::SDK::PurchaseResult>::FromResult({.success = true});
    });
    m_player->SetLevel(12);
    m_player->SetLife(20);
    // The content's pop-once home pack was handed out already: the fail panel's own packs come next.
    m_player->Data()->mutable_match3giftpackdata()->add_popgiftpacks(1);
    ASSERT_TRUE(EnterAndStart());
    match3::MatchFailParam param;
    param.LevelType = match3::ELevelType::Main;
    match3::MatchActionParam action;
    action.MatchActionType = match3::EMatchActionType::GameFail;
    action.Param = &param;
    Screen()->Execute(action);
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIMatch3FailPanel>(); }, 900));
    m_engine.RunFrames(30);
    EXPECT_EQ(m_player->Data()->match3giftpackdata().playerfailednum(), 1) << "the lost level counts";
    auto* fail = m_manager->Get<UIMatch3FailPanel>();
    ASSERT_NE(fail->GiftPack(), nullptr) << "a lost level offers the pack";
    ASSERT_TRUE(fail->GiftPack()->IsAddStepsGift());
    // The id and the counts are kept now, because the purchase closes the fail panel that holds
    // the pack.
    const int32_t packId = fail->GiftPack()->config.id();
    const int32_t diamonds = m_player->Diamond();
    const int32_t moves = Screen()->leftStep();
    platform::GameObject* buy = fail->GiftPackPanel()->GetGameObject()->Find("getBtn");
    ASSERT_NE(buy, nullptr);
    // The button is tapped as an object, found below the pack's own panel, so the test needs no
    // full path to it.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*buy));
    m_engine.RunFrames(30);
    EXPECT_EQ(bought.size(), 1u);
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3FailPanel>());
    EXPECT_FALSE(Screen()->IsPause);
    EXPECT_GT(Screen()->leftStep(), moves) << "the pack's continue added the moves";
    EXPECT_GT(m_player->Diamond(), diamonds) << "the product was granted";
    // The purchase is recorded in the player's data under the pack's id, apart from the product
    // that was granted.
    EXPECT_EQ(m_player->Data()->match3giftpackdata().buygiftpacks().count(packId), 1u);
    sdk::SDK::SetPurchaseFlow({});
}

TEST_F(LevelRoadTest, AHammerTappedOnTheBarThenOnACellClearsItAndTakesOne) {
    m_player->SetLevel(18);
    m_player->SetProp(5, 2);
    ASSERT_TRUE(EnterAndStart());
    const int32_t moves = Screen()->leftStep();
    Tap("UI_Match3/PropWidget/HammerButton", 10);
    // Selecting only arms the tool in the game runner. The hammer is taken when it is used on a
    // cell.
    ASSERT_EQ(Screen()->GameRunner()->GetUseProp(), match3::EPropId::Hammer);
    EXPECT_EQ(m_player->GetProp(5), 2) << "selecting takes nothing";
    // A cell holding one plain chip.
    match3::int2 cell{-1, -1};
    match3::ChipHandle chip;
    const auto& board = Screen()->GameRunner()->GetContext()->GetChessboard();
    for (int32_t y = 0; y < 9 && cell.x < 0; ++y) {
        for (int32_t x = 0; x < 9 && cell.x < 0; ++x) {
            const match3::Cell* candidate = board.GetCell(match3::int2{x, y});
            // With exactly one chip in the cell, and that one destroyable, the hammer has a single
            // possible target, and the handle can be watched to see it go.
            if (candidate != nullptr && candidate->Chips().size() == 1 && candidate->TryGetFristDestroyableChip(chip)) {
                cell = {x, y};
            }
        }
    }
    ASSERT_GE(cell.x, 0);
    TapCell(cell);
    ASSERT_TRUE(RunUntil([this] { return m_player->GetProp(5) == 1; }, 300)) << "the use took one hammer";
    // The handle gives null once its chip no longer exists, so this follows the chip itself.
    // Looking at the cell would not do, as another chip may have dropped into it.
    EXPECT_TRUE(RunUntil([&chip] { return chip.GetChip() == nullptr; }, 120)) << "the chip on the cell is gone";
    EXPECT_EQ(Screen()->GameRunner()->GetUseProp(), match3::EPropId::None);
    EXPECT_EQ(Screen()->leftStep(), moves) << "a tool is no move";
}

TEST_F(LevelRoadTest, AnEmptyHammerIsBoughtFliesToItsButtonAndIsSelected) {
    m_player->SetLevel(18);
    m_player->SetProp(5, 0);
    player::Grants(*m_player).AddItem(11, 1000, player::EItemReason::Mail);
    ASSERT_TRUE(EnterAndStart());
    Tap("UI_Match3/PropWidget/HammerButton", 40);
    ASSERT_TRUE(m_manager->IsLoaded<UIMatch3ItemPurchasePanel>()) << "an empty tool opens the purchase panel";
    platform::ui::Button* buy = HammerOffer(/*video=*/false);
    ASSERT_NE(buy, nullptr) << "a hammer row paid with diamonds";
    const int32_t diamonds = m_player->Diamond();
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*buy->GetGameObject()));
    // A single frame is enough for the payment and the hammer to be booked, yet too short for the
    // flight, so the tool must still be unselected.
    m_engine.RunFrame();
    EXPECT_LT(m_player->Diamond(), diamonds);
    EXPECT_EQ(m_player->GetProp(5), 1);
    EXPECT_EQ(Screen()->GameRunner()->GetUseProp(), match3::EPropId::None) << "not before it lands";
    // The panel is closed by hand, and the test then waits for the selection that follows the
    // flight.
    Tap("UI_Match3ItemPurchasePanel/Root/CloseButton", 10);
    ASSERT_TRUE(RunUntil([this] { return Screen()->GameRunner()->GetUseProp() == match3::EPropId::Hammer; }, 600))
        << "the hammer flew in and was selected";
    EXPECT_EQ(m_player->GetProp(5), 1) << "selecting takes nothing";
}

TEST_F(LevelRoadTest, AHammerRowTheDiamondsDoNotCoverSellsNothingAndOpensTheMall) {
    m_player->SetLevel(18);
    m_player->SetProp(5, 0);
    // With no diamonds at all, no price can be met, whatever the row costs.
    m_player->SetDiamond(0);
    ASSERT_TRUE(EnterAndStart());
    Tap("UI_Match3/PropWidget/HammerButton", 40);
    platform::ui::Button* buy = HammerOffer(/*video=*/false);
    ASSERT_NE(buy, nullptr);
    int bought = 0;
    // Adds up the amounts reported as bought. The event is static and the listener refers to a
    // local, so the listeners are removed again before the checks.
    UIMatch3ItemPurchasePanel::OnBuyFinishAction().AddListener([&](int32_t n) { bought += n; });
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*buy->GetGameObject()));
    m_engine.RunFrames(10);
    UIMatch3ItemPurchasePanel::OnBuyFinishAction().RemoveAllListeners();
    EXPECT_EQ(m_player->GetProp(5), 0);
    EXPECT_EQ(m_player->Diamond(), 0);
    EXPECT_EQ(bought, 0) << "no purchase reported";
    EXPECT_EQ(Screen()->GameRunner()->GetUseProp(), match3::EPropId::None) << "nothing flies in";
    // The mall may still be loading after the 10 frames, so either state counts as opened.
    EXPECT_TRUE(m_manager->IsLoaded("UI_Bank_Mall") || m_manager->IsLoading("UI_Bank_Mall")) << "the mall instead";
}

TEST_F(LevelRoadTest, AVideoOnTheAdStandInContinuesALostLevel) {
    // Each video plays for 0.3 seconds, long enough to be still running one frame after the tap,
    // when the button is checked.
    const std::unique_ptr<AdStandIn> videos = StartAds(0.3);
    ASSERT_TRUE(RunUntilAnswered([&videos] { return videos->backend.IsRewardedVideoReady(); }));
    ADRewardManager& ads = ADRewardManager::Instance();
    ASSERT_TRUE(ads.IsRewardVideoAvailable(2)) << "the content offers the continue video";

    m_player->SetLevel(4);
    m_player->SetLife(20);
    ASSERT_TRUE(EnterAndStart());
    Fail(0);
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIMatch3FailPanel>(); }, 900));
    m_engine.RunFrames(30);
    const int32_t moves = Screen()->leftStep();
    // Only one frame, so that the disabled button is seen while the video is still playing.
    Tap("UI_Match3FailPanel/Root/VideoRoot/RewardVideoButton", 1);
    platform::GameObject* video =
        m_manager->Get<UIMatch3FailPanel>()->GetGameObject()->Find("Root/VideoRoot/RewardVideoButton");
    EXPECT_FALSE(video->GetComponent<platform::ui::Button>()->IsInteractable()) << "no second tap while it plays";
    ASSERT_TRUE(RunUntilAnswered([this] { return !m_manager->IsLoaded<UIMatch3FailPanel>(); })) << "the video paid";
    m_engine.RunFrames(5);
    EXPECT_EQ(Screen()->leftStep(), moves + UIMatch3FailPanel::kVideoSteps);
    EXPECT_FALSE(Screen()->IsPause);
    // Watch records are kept by placement, and 2 is the one asked for above as the continue video.
    EXPECT_EQ(m_player->Data()->adrewardrecord().recorddata().at(2).watched_num(), 1);
    ads.Reset();
}

TEST_F(LevelRoadTest, TheRewardBubbleCrossesTheLevelAtItsMoveAndItsVideoPays) {
    const std::unique_ptr<AdStandIn> videos = StartAds(0.05);
    ASSERT_TRUE(RunUntilAnswered([&videos] { return videos->backend.IsRewardedVideoReady(); }));
    ADRewardManager& ads = ADRewardManager::Instance();
    // Placement 4 is the bubble. The cast gives null if another kind of logic is registered there,
    // which the next line catches.
    auto* bubble = dynamic_cast<FlyAdRewardLogic*>(ads.GetAdRewardLogic(4));
    ASSERT_NE(bubble, nullptr);

    m_player->SetLevel(18);
    ASSERT_TRUE(EnterAndStart());
    // The content's pool; a seed whose choice is the 20 diamonds, so the reward goes to the player.
    const auto def = std::make_unique<::Orvel::Match3::Config::PBLevelDef>();
    def->mutable_level_goal()->set_limit_steps(static_cast<uint32_t>(Screen()->leftStep()));
    // Each pass seeds the bubble's choice and reports the level start again, which makes it choose
    // anew. The loop ends at the first seed that gives item 11, or after 50 seeds, in which case
    // the assertion below fails. If the first choice already was diamonds, nothing is reseeded.
    for (uint32_t seed = 0; bubble->GetADReward().first != 11 && seed < 50; ++seed) {
        bubble->SeedRandom(seed);
        UIMatch3::OnLevelStart.Invoke(match3::ELevelType::Main, 18, def.get());
    }
    ASSERT_EQ(bubble->GetADReward(), (std::pair<int32_t, int32_t>{11, 20}));
    // Two thirds of 25 is 16.67, which becomes move 17. This is why the test sets 18 moves left
    // first and then 17.
    ASSERT_EQ(bubble->CurrentBubble()->TriggerStep, 17) << "two thirds of 25 moves";
    platform::GameObject* root = Screen()->GetGameObject()->GetScene().Find("Match3World/Root");
    ASSERT_NE(root, nullptr);
    // Looked up afresh on each call, because the object does not exist before its move and is gone
    // again after the payment.
    const auto bubbleObject = [root] { return root->Find("ADRewardBubble"); };
    Screen()->SetLeftStep(18);
    // Waits well past a moment when the bubble could show, so its absence at 18 moves is not just
    // a delay.
    m_engine.RunFrames(90);
    EXPECT_EQ(bubbleObject(), nullptr) << "not before its move";
    Screen()->SetLeftStep(17);
    ASSERT_TRUE(RunUntil([&] { return bubbleObject() != nullptr; }, 120)) << "the bubble shows a second later";

    const int32_t diamonds = m_player->Diamond();
    platform::GameObject* floating = bubbleObject()->Find("Bubble");
    ASSERT_NE(floating, nullptr);
    const auto* camera =
        Screen()->GetGameObject()->GetScene().Find("Match3World/GameCamera")->GetComponent<platform::ui::Camera>();
    // The bubble is moving, so its position is read right before the press, and only one frame
    // passes before the release.
    const platform::ui::Vector3 at = camera->WorldToScreenPoint(platform::ui::Transform::Of(floating)->GetPosition());
    platform::ui::TestInput& finger = m_ui.GetTestInput();
    finger.PointerDown({at.x, at.y});
    m_engine.RunFrame();
    finger.PointerUp({at.x, at.y});
    ASSERT_TRUE(RunUntilAnswered([&] { return m_player->Diamond() == diamonds + 20; })) << "the video paid the bubble";
    m_engine.RunFrames(2);
    EXPECT_EQ(bubbleObject(), nullptr) << "the bubble goes once paid";
    EXPECT_EQ(m_player->Data()->adrewardrecord().recorddata().at(4).watched_num(), 1);
    ads.Reset();
}

TEST_F(LevelRoadTest, AnEmptyHammerWatchedForFliesInAndIsSelected) {
    const std::unique_ptr<AdStandIn> videos = StartAds(0.05);
    platform::ui::Button* watch = EmptyHammerVideoOffer(*videos);
    ASSERT_NE(watch, nullptr) << "the hammer's video offer (placement 6)";
    ASSERT_TRUE(watch->IsInteractable());
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*watch->GetGameObject()));
    m_engine.RunFrame();
    // The panel turns the button off as soon as the video starts, checked one frame after the tap.
    EXPECT_FALSE(watch->IsInteractable()) << "no second video from a double tap";
    ASSERT_TRUE(RunUntilAnswered([this] { return m_player->GetProp(5) == 1; })) << "the video paid one hammer";
    EXPECT_EQ(m_player->Data()->adrewardrecord().recorddata().at(6).watched_num(), 1);
    Tap("UI_Match3ItemPurchasePanel/Root/CloseButton", 10);
    ASSERT_TRUE(RunUntil([this] { return Screen()->GameRunner()->GetUseProp() == match3::EPropId::Hammer; }, 600))
        << "the hammer flew in and was selected";
}

TEST_F(LevelRoadTest, AHammerVideoPaysEvenWhenItsPanelClosedWhileItPlayed) {
    // In stepped mode nothing finishes by itself, so the test decides when the video ends and can
    // close the panel in between.
    const std::unique_ptr<AdStandIn> videos = StartAds(0, AdMode::Stepped);
    platform::services::ServiceWorker& playing = videos->stand.Worker();
    // The load has to be run by hand here, as the helper below waits for a ready video before it
    // does anything else.
    ASSERT_EQ(playing.RunPending(), 1u) << "the load";
    platform::ui::Button* watch = EmptyHammerVideoOffer(*videos);
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*watch->GetGameObject()));
    m_engine.RunFrame();
    // The panel goes while the video's job is still pending. From here on `watch` must not be
    // used, as it belonged to that panel.
    m_manager->Close<UIMatch3ItemPurchasePanel>();
    m_engine.RunFrames(2);
    ASSERT_FALSE(m_manager->IsLoaded<UIMatch3ItemPurchasePanel>());
    EXPECT_EQ(m_player->GetProp(5), 0) << "not before the video ends";
    // Exactly one job was waiting, so the tap started one video and closing the panel did not
    // cancel it.
    ASSERT_EQ(playing.RunPending(), 1u) << "the video, ended watched";
    // The end of the video reaches the player through the engine's main thread queue, so frames
    // must run before the hammer is counted.
    EXPECT_TRUE(RunUntil([this] { return m_player->GetProp(5) == 1; }, 60)) << "the watched video paid its hammer";
}

} // namespace
} // namespace orvel::ui::level::test
