// The level road as a player meets it, headless over what the program runs: the game's built content, its UI
// roots ("UI/UIRoot": the full-screen panels under the root, every other panel on the UI canvas above it), the
// level screens as the program installs them, the real engine and board, the rewarded-video stand-in and the
// store's purchase hook. Every screen on the road is compared with a stored picture, and every 20th frame is
// checked as drawn: no text holds a raw "{", no booster button or board effect draws over a panel opened after
// it, and a toast lies over everything.
// Regenerate the pictures after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R LevelPlayRoad

#include "DrawnOrder.h"
#include "LevelScreenTest.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/base/ChipHandle.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/services/RewardedAdStandIn.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "player/ItemEnums.h"
#include "sdk/core/SDK.h"
#include "support/GoldenImage.h"
#include "tools/m3sim/HintPlayer.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/ads/ADRewardManager.h"
#include "ui/level/ads/RewardedAdStandInBackend.h"
#include "ui/level/fail/UIMatch3FailPanel.h"
#include "ui/level/props/UIMatch3Props.h"
#include "ui/level/quit/UIMatch3QuitPanel.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/win/UIWelldonePanel.h"

#include "PBKxPay.pb.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace orvel::ui::level::test {
namespace {

constexpr std::string_view kStart = "UI_Match3StartPanel";
constexpr std::string_view kFail = "UI_Match3FailPanel";
constexpr std::string_view kQuit = "UI_Match3QuitPanel";
constexpr std::string_view kWon = "UI_WelldonePanel";
// Frames between two checks of the drawing.
constexpr int kCheckEvery = 20;

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

class LevelPlayRoad : public LevelScreenTest {
protected:
    LevelPlayRoad() {
        RegisterLevelPanelTypes();
        // The program's UI roots and the panel manager over them.
        m_manager.reset();
        m_roots = m_catalog.InstantiateAsync("UI/UIRoot");
        m_roots.WaitForCompletion();
        UICanvasData* roots = UICanvasData::Instance();
        EXPECT_NE(roots, nullptr) << "the UI roots";
        if (roots != nullptr) {
            m_panelRoot = roots->Root.Get()->GetGameObject();
            m_panelCanvas = roots->Canvas.Get()->GetGameObject();
            roots->OnMeta();
        }
        const platform::ObjectRef<UICanvasData> blurs = roots;
        m_manager = std::make_unique<UIManager>(
            UIManagerServices{.catalog = &m_catalog, .root = m_panelRoot, .canvas = m_panelCanvas},
            UIManagerSlots{.fadeTransition =
                               [blurs] {
                                   if (UICanvasData* data = blurs.Get()) {
                                       data->EnableUIBlur();
                                   }
                               },
                           .useSceneBlurSource =
                               [blurs] {
                                   if (UICanvasData* data = blurs.Get()) {
                                       data->EnableSceneBlur(true);
                                   }
                               }});
        InstallScreens();
        m_player->SetLife(50);
        player::Grants(*m_player).AddItem(11, 2000, player::EItemReason::Mail);
    }
    ~LevelPlayRoad() override {
        sdk::SDK::SetPurchaseFlow({});
        ADRewardManager::Instance().Reset();
    }

    // --- frames, each 20th checked as drawn ---
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_engine.RunFrame();
            if (++m_frames % kCheckEvery == 0) {
                CheckFrame();
            }
        }
    }
    bool Until(const std::function<bool()>& done, int frames = 900) {
        for (int i = 0; i < frames && !done(); ++i) {
            Frames(1);
        }
        return done();
    }
    // Frames until another thread (the video stand-in) has answered, bounded by the clock.
    bool UntilAnswered(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
        }
        return done();
    }

    // The panels that lie over the level screen: every open panel but the screen and the toasts.
    std::vector<platform::GameObject*> PanelsOverTheLevel() const {
        std::vector<platform::GameObject*> panels;
        for (platform::GameObject* parent : {m_panelRoot, m_panelCanvas}) {
            for (size_t i = 0; parent != nullptr && i < parent->GetChildCount(); ++i) {
                platform::GameObject* child = parent->GetChild(i);
                if (child->IsActiveInHierarchy() && child->GetComponent<UIBase>() != nullptr &&
                    child->GetName() != "UI_Match3" && child->GetName() != UIManager::kShowTipName) {
                    panels.push_back(child);
                }
            }
        }
        return panels;
    }
    std::vector<platform::GameObject*> Toasts() const {
        std::vector<platform::GameObject*> toasts;
        for (size_t i = 0; m_panelRoot != nullptr && i < m_panelRoot->GetChildCount(); ++i) {
            platform::GameObject* child = m_panelRoot->GetChild(i);
            if (child->IsActiveInHierarchy() && child->GetName() == UIManager::kShowTipName) {
                toasts.push_back(child);
            }
        }
        return toasts;
    }
    // One frame as drawn: what shows over what, and its texts. Faults are noted once each.
    void CheckFrame() {
        const DrawnOrder drawn(m_ui);
        UIMatch3* screen = Screen();
        platform::GameObject* bar =
            screen != nullptr && screen->Props() != nullptr ? screen->Props()->GetGameObject() : nullptr;
        platform::GameObject* board = Scene().Find("Match3World");
        for (platform::GameObject* panel : PanelsOverTheLevel()) {
            for (platform::GameObject* below : {bar, board}) {
                if (below != nullptr && below->IsActiveInHierarchy()) {
                    const std::string over = drawn.FirstOver(*below, *panel);
                    if (!over.empty()) {
                        m_faults.insert(m_step + ": " + over);
                    }
                }
            }
        }
        for (platform::GameObject* toast : Toasts()) {
            if (drawn.Draws(*toast) && !drawn.IsOnTop(*toast)) {
                m_faults.insert(m_step + ": a toast under " + drawn.Objects().back()->GetPath());
            }
        }
        platform::render::DrawList list;
        m_ui.BuildDrawList(list);
        for (const platform::render::DrawCommand& command : list.Commands()) {
            if (command.type == platform::render::DrawCommandType::Text) {
                const std::string_view text = list.Chars(command.name);
                if (text.find('{') != std::string_view::npos) {
                    m_faults.insert(m_step + ": drawn text \"" + std::string(text) + "\"");
                }
            }
        }
    }
    // The screen as it stands, checked and compared with its stored picture.
    void Screenshot(std::string_view name) {
        CheckFrame();
        orvel::test::ExpectMatchesGolden(Shoot(), Golden(name), name);
    }
    void Step(std::string name) { m_step = std::move(name); }

    // --- taps ---
    platform::GameObject* In(std::string_view panel, std::string_view child) const {
        UIBase* open = m_manager->GetPanel(panel);
        return open != nullptr ? open->GetGameObject()->Find(child) : nullptr;
    }
    void Tap(std::string_view panel, std::string_view child, int frames = 30) {
        platform::GameObject* object = In(panel, child);
        ASSERT_NE(object, nullptr) << panel << "/" << child;
        ASSERT_TRUE(m_ui.GetTestInput().Tap(*object)) << panel << "/" << child;
        Frames(frames);
    }
    bool Open(std::string_view panel) const { return m_manager->IsLoaded(panel); }
    bool Playing() const {
        return Screen() != nullptr && Screen()->IsLoaded() && View() != nullptr && View()->IsStart();
    }

    // --- the board, played as a finger plays it ---
    match3::Chessboard& Board() const { return Screen()->GameRunner()->GetContext()->GetChessboard(); }
    bool BoardTakesAMove() const {
        if (!Playing() || Screen()->IsPause) {
            return false;
        }
        match3::Chessboard& board = Board();
        return board.IsState(match3::Chessboard::EState::Stable) && board.IsStable() && !board.IsSwaping() &&
               !board.IsNeedIgnoreInput();
    }
    platform::ui::Vector2 ScreenOf(match3::int2 cell) {
        const auto* camera = Scene().Find("Match3World/GameCamera")->GetComponent<platform::ui::Camera>();
        const platform::ui::Vector3 point = camera->WorldToScreenPoint(View()->GetPos(cell));
        return {point.x, point.y};
    }
    void Drag(match3::int2 from, match3::int2 to) {
        platform::ui::TestInput& finger = m_ui.GetTestInput();
        const platform::ui::Vector2 a = ScreenOf(from);
        const platform::ui::Vector2 b = ScreenOf(to);
        finger.PointerDown(a);
        Frames(1);
        for (int step = 1; step <= 3; ++step) {
            const float t = static_cast<float>(step) / 3.0f;
            finger.PointerMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            Frames(1);
        }
        finger.PointerUp(b);
        Frames(1);
    }
    // One move: the tutorial's, else the engine's hint, else a tap on a special; frames until the board
    // takes one.
    void PlayMove() {
        if (!BoardTakesAMove()) {
            Frames(1);
            return;
        }
        if (Board().HasTutorial()) {
            using tools::m3sim::TutorialMove;
            const TutorialMove step = tools::m3sim::GetTutorialMove(Board());
            if (step.Kind == TutorialMove::EKind::Swipe || step.Kind == TutorialMove::EKind::Tap) {
                Drag(step.From, step.Kind == TutorialMove::EKind::Swipe ? step.To : step.From);
                return;
            }
            if (step.Kind != TutorialMove::EKind::None) {
                View()->Inputs().IsSkipTutorialThisFrame = true;
                Frames(1);
                return;
            }
        }
        Screen()->GameRunner()->GetContext()->NeedSwapTipsData = true;
        m_engine.RunFrame();
        if (const auto hint = tools::m3sim::FirstHintSwap(Screen()->GameRunner()->Actions())) {
            if (BoardTakesAMove()) {
                Drag(hint->first, hint->second);
            }
            return;
        }
        if (const auto special = tools::m3sim::FindTappableSpecial(Board())) {
            Drag(*special, *special);
        }
    }
    // Plays until `done`, at most `frames` frames.
    bool PlayUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            PlayMove();
        }
        return done();
    }
    // The moves run out: the level is left one move, which the player makes.
    void RunOutOfMoves() {
        ASSERT_TRUE(Until([this] { return BoardTakesAMove(); }));
        Board().SetLeftSteps(1);
        Screen()->SetLeftStep(1);
        const int32_t moves = Screen()->leftStep();
        ASSERT_TRUE(PlayUntil([this, moves] { return Screen()->leftStep() < moves || Open(kFail); }, 600));
    }

    // The start panel of the player's level, through its lives gate, then Play; frames until the board takes
    // touches.
    void EnterFromTheStartPanel(std::string_view screenshot) {
        UIMatch3StartPanel::Enter();
        ASSERT_TRUE(Until([this] { return Open(kStart); }));
        Frames(40);
        if (!screenshot.empty()) {
            Screenshot(screenshot);
        }
        Tap(kStart, "Root/StartButton", 10);
        ASSERT_TRUE(Until([this] { return Playing(); }, 900));
    }

    // Rewarded videos on the stand-in, each playing `seconds`; one starts loading.
    void StartAds(double seconds) {
        m_adStand = std::make_unique<platform::services::RewardedAdStandIn>(
            platform::services::RewardedAdOptions{.playSeconds = seconds});
        m_adBackend =
            std::make_unique<RewardedAdStandInBackend>(*m_adStand, m_engine.GetMainThreadQueue(), "test-unit");
        ADRewardManager& ads = ADRewardManager::Instance();
        ads.Reset();
        ads.SetBackend(m_adBackend.get());
        ads.Init(*m_player);
        ads.LoadRewardAd();
    }
    // The store stand-in behind the purchase hook: every order is confirmed and granted.
    void ConfirmPurchases() {
        sdk::SDK::SetPurchaseFlow([this](int32_t payId, float, std::string, sdk::EPaymentSource) {
            for (const auto& pay : m_configs->Get<::Orvel::Match3::Config::PBKxPays>()->pays()) {
                if (pay.id() == payId) {
                    const ::Orvel::Match3::Config::PBKxPay* pays[] = {&pay};
                    player::Grants(*m_player).PurchaseCompleted(player::ESDKType::Google, pays, "GPA.road");
                }
            }
            return platform::Task<sdk::SDK::PurchaseResult>::FromResult({.success = true});
        });
    }

    platform::assets::InstantiateHandle m_roots;
    platform::GameObject* m_panelRoot = nullptr;
    platform::GameObject* m_panelCanvas = nullptr;
    std::unique_ptr<platform::services::RewardedAdStandIn> m_adStand;
    std::unique_ptr<RewardedAdStandInBackend> m_adBackend;
    int m_frames = 0;
    std::string m_step = "start";
    std::set<std::string> m_faults;
};

// A used booster's canvas goes back into the bar's drawing: nothing of the bar shows over the panels that
// open after it (the quit panel's dimming, the retry start panel's gift page).
TEST_F(LevelPlayRoad, AUsedBoosterDrawsUnderEveryPanelOpenedAfterIt) {
    m_player->SetLevel(18);
    m_player->SetProp(5, 2);
    EnterFromTheStartPanel({});
    Tap("UI_Match3", "PropWidget/HammerButton", 10);
    ASSERT_EQ(Screen()->GameRunner()->GetUseProp(), match3::EPropId::Hammer);
    match3::int2 cell{-1, -1};
    match3::ChipHandle chip;
    for (int32_t y = 0; y < 9 && cell.x < 0; ++y) {
        for (int32_t x = 0; x < 9 && cell.x < 0; ++x) {
            const match3::Cell* candidate = Board().GetCell(match3::int2{x, y});
            if (candidate != nullptr && candidate->Chips().size() == 1 && candidate->TryGetFristDestroyableChip(chip)) {
                cell = {x, y};
            }
        }
    }
    ASSERT_GE(cell.x, 0);
    Drag(cell, cell);
    ASSERT_TRUE(Until([this] { return m_player->GetProp(5) == 1; }, 300)) << "the hammer was used";
    Frames(60);

    Step("quit panel");
    Tap("UI_Match3", "SettingWidget/SettingButton");
    Tap("UI_Match3", "SettingWidget/Menu/BackButton");
    ASSERT_TRUE(Until([this] { return Open(kQuit); }));
    Frames(30);
    const DrawnOrder drawn(m_ui);
    EXPECT_EQ(drawn.FirstOver(*Screen()->Props()->GetGameObject(), *m_manager->GetPanel(kQuit)->GetGameObject()), "");
    Tap(kQuit, "Root/QuitButton");
    ASSERT_TRUE(Until([this] { return Open(kStart); }));
    Frames(40);
    Step("retry start panel");
    const DrawnOrder retry(m_ui);
    EXPECT_EQ(retry.FirstOver(*Screen()->Props()->GetGameObject(), *m_manager->GetPanel(kStart)->GetGameObject()), "");
    EXPECT_EQ(m_faults, std::set<std::string>{});
}

// A toast tells its message over the panel that is open: a locked booster slot of the start panel.
TEST_F(LevelPlayRoad, AToastShowsOverTheOpenLevelPanel) {
    m_player->SetLevel(8);
    UIMatch3StartPanel::Enter();
    ASSERT_TRUE(Until([this] { return Open(kStart); }));
    Frames(40);
    Tap(kStart, "Root/Boosters/RainbowProp", 30);
    const std::vector<platform::GameObject*> toasts = Toasts();
    ASSERT_EQ(toasts.size(), 1u) << "the locked slot explains itself";
    const DrawnOrder drawn(m_ui);
    EXPECT_TRUE(drawn.Draws(*toasts.front()));
    EXPECT_TRUE(drawn.IsOnTop(*toasts.front())) << "under " << drawn.Objects().back()->GetPath();
    Screenshot("Road_StartPanel_Toast");
}

// The start panel shows the goals of the infinity level that the level screen then loads.
TEST_F(LevelPlayRoad, TheStartPanelShowsTheGoalsOfTheInfinityLevelTheScreenPlays) {
    const int32_t mainLevels = m_configs->GetLevelCount(match3::ELevelType::Main);
    const int32_t files = m_configs->GetLevelCount(match3::ELevelType::Infinity);
    ASSERT_GE(files, 2);
    m_player->SetLevel(mainLevels + 1);
    m_player->Data()->set_goldlevelused(true); // past the gold level that follows the last main level
    ASSERT_EQ(m_player->GetLevelType(), match3::ELevelType::Infinity);
    int32_t loaded = 0;
    const auto subscription = UIMatch3::OnLevelStart.AddListener(
        [&loaded](match3::ELevelType, int32_t level, const ::Orvel::Match3::Config::PBLevelDef*) { loaded = level; });
    for (const int32_t counter : {1, 2, files + 1}) {
        SCOPED_TRACE(counter);
        m_player->Data()->set_infinity_level(counter);
        loaded = 0;
        UIMatch3StartPanel::Enter();
        ASSERT_TRUE(Until([this] { return Open(kStart); }));
        const int32_t shown = m_manager->Get<UIMatch3StartPanel>(kStart)->GoalsLevel();
        EXPECT_EQ(shown, counter % files + 1) << "the counter wraps round the list";
        Tap(kStart, "Root/StartButton", 10);
        ASSERT_TRUE(Until([this] { return Playing(); }, 900));
        EXPECT_EQ(loaded, shown) << "the screen plays the level whose goals the panel showed";
        UIMatch3::BackMeta();
        Frames(30);
    }
    UIMatch3::OnLevelStart.RemoveListener(subscription);
}

// The road: a main level won, a hard level lost three times (extra moves bought, a video watched, the gift
// pack shown) and given up, retried and quit, and an infinity level.
TEST_F(LevelPlayRoad, AMainLevelWonAHardLevelLostGivenUpRetriedAndQuitAndAnInfinityLevel) {
    StartAds(0.2);
    ASSERT_TRUE(UntilAnswered([this] { return m_adBackend->IsRewardedVideoReady(); }));
    ConfirmPurchases();

    Step("main level");
    m_player->SetLevel(2);
    EnterFromTheStartPanel("Road_StartPanel_Main");
    Screenshot("Road_Level_Main");
    ASSERT_TRUE(PlayUntil([this] { return Open(kWon); }, 20000)) << "the level was won";
    Frames(90);
    Step("level won");
    Screenshot("Road_Won");
    EXPECT_EQ(m_player->Level(), 3);
    Tap(kWon, "Dim", 60);
    ASSERT_TRUE(Until([this] { return Open(kStart); }));
    m_manager->CloseAll();
    UIMatch3::BackMeta();
    Frames(30);

    Step("hard level");
    // Hard level 30: its blockers are far from cleared by the one move left each time.
    m_player->SetLevel(30);
    EnterFromTheStartPanel("Road_StartPanel_Hard");
    RunOutOfMoves();
    ASSERT_TRUE(Until([this] { return Open(kFail); }, 900));
    Frames(40);
    Step("first loss");
    Screenshot("Road_Fail_First");
    const int32_t diamonds = m_player->Diamond();
    Tap(kFail, "Root/BuyButton");
    EXPECT_LT(m_player->Diamond(), diamonds) << "the extra moves were paid";
    ASSERT_FALSE(Open(kFail));

    RunOutOfMoves();
    ASSERT_TRUE(Until([this] { return Open(kFail); }, 900));
    Frames(40);
    Step("second loss");
    Screenshot("Road_Fail_Second");
    const platform::GameObject* booster = In(kFail, "Root/Content/Items/Item2GameObject/ItemIcon2");
    ASSERT_NE(booster, nullptr);
    EXPECT_TRUE(booster->IsActiveInHierarchy()) << "the second offer's booster";
    EXPECT_NE(booster->GetComponent<platform::ui::Image>()->GetSprite(), nullptr) << "beside its \"+\"";
    Tap(kFail, "Root/VideoRoot/RewardVideoButton", 1);
    ASSERT_TRUE(UntilAnswered([this] { return !Open(kFail); })) << "the video paid a continue";

    RunOutOfMoves();
    ASSERT_TRUE(Until([this] { return Open(kFail); }, 900));
    Frames(40);
    Step("third loss");
    Screenshot("Road_Fail_GiftPack");
    Tap(kFail, "Root/CloseButton");
    if (Open(kFail)) {
        Tap(kFail, "Root/CloseButton"); // past the confirmation of what is lost
    }
    ASSERT_TRUE(Until([this] { return Open(kStart); }));
    Frames(40);
    Step("retry start panel");
    EXPECT_TRUE(m_manager->Get<UIMatch3StartPanel>(kStart)->IsRetryPanel());
    Screenshot("Road_StartPanel_Retry");
    Tap(kStart, "Root/StartButton", 10);
    ASSERT_TRUE(Until([this] { return Playing() && !Open(kStart); }, 900));
    Frames(60);

    Step("quit");
    Tap("UI_Match3", "SettingWidget/SettingButton");
    Tap("UI_Match3", "SettingWidget/Menu/BackButton");
    ASSERT_TRUE(Until([this] { return Open(kQuit); }));
    Frames(30);
    Screenshot("Road_Quit");
    const int32_t lives = m_player->Life();
    Tap(kQuit, "Root/QuitButton");
    ASSERT_TRUE(Until([this] { return Open(kStart); }));
    EXPECT_EQ(m_player->Life(), lives) << "quitting takes no life, as the panel says";
    m_manager->CloseAll();
    UIMatch3::BackMeta();
    Frames(30);

    Step("infinity level");
    m_player->SetLevel(m_configs->GetLevelCount(match3::ELevelType::Main) + 1);
    m_player->Data()->set_goldlevelused(true);
    m_player->Data()->set_infinity_level(2);
    EnterFromTheStartPanel("Road_StartPanel_Infinity");
    Frames(60);
    Screenshot("Road_Level_Infinity");

    EXPECT_EQ(m_faults, std::set<std::string>{});
}

} // namespace
} // namespace orvel::ui::level::test
