// The main screen over a real panel manager: which HUD icons show for the top panel, fly effects, the
// only-main event and its music, direct icon switches, canvas modes, icon spots, counters, fly texts, the
// player card, the wait off screen and the queued pop-ups released on each return to the top.
#include "platform/core/Clock.h"
#include "MainScreenFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/anim/UIAnimationBase.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/blur/BlurImage.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/SmallWidgets.h"

#include <gmock/gmock.h>

#include <chrono>
#include <ctime>
#include <set>
#include <stdexcept>

namespace orvel::meta::main_screen::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The animator's icon booleans the tests read one by one. "open" is not among them: it stands for
// the only-main state and is checked on its own, so the expected icon sets below never name it. A
// parameter left out of this list would escape the exact comparisons.
const std::vector<std::string> kIconParameters = {
    "diamond",    "life",        "setting",     "play",     "star",
    "task",       "chapter",     "mail",        "collect",  "limited_room_money",
    "TopLeft",    "live",        "MakeUpMoney", "glamroom", "pegeant",
    "LuckyCharm", "PurpleMoney", "StarCoin"};

class MainScreenStateTest : public MainScreenTest {
protected:
    // Reads each listed boolean off the animator as it stands now. Comparing the result as a whole
    // set means an icon left on by mistake fails a case just as a missing one does.
    std::set<std::string> TrueIcons() {
        std::set<std::string> shown;
        for (const std::string& name : kIconParameters) {
            if (Bool(name)) {
                shown.insert(name);
            }
        }
        return shown;
    }
};

// Each case opens its panels in order, lets the screen settle and compares the whole icon set.
// With UI_A then UI_B open, UI_B is on top and asks for no icons, so the diamond and star of UI_A
// below it must go too.
TEST_F(MainScreenStateTest, IconsAreThoseOfTheTopCountedPanel) {
    const struct {
        std::vector<std::string> opened;
        std::set<std::string> icons;
        bool onlyMain;
    } cases[] = {
        {{}, {"play", "task"}, true},
        {{"UI_A"}, {"diamond", "star"}, false},
        {{"UI_B"}, {}, false},
        {{"UI_A", "UI_Tip"}, {"diamond", "star"}, false}, // an ignored panel never counts as the top one
        {{"UI_Tip"}, {"play", "task"}, true},
        {{"UI_A", "UI_B"}, {}, false},
    };
    OpenMain();
    for (const auto& c : cases) {
        for (const std::string& name : c.opened) {
            m_manager->Open(name);
        }
        // An open or a close just marks the main screen dirty; the icons change when later frames
        // run, so checking straight after Open would read the old state.
        Frames(3);
        EXPECT_EQ(TrueIcons(), c.icons) << ::testing::PrintToString(c.opened);
        EXPECT_EQ(Bool("open"), c.onlyMain) << ::testing::PrintToString(c.opened);
        EXPECT_EQ(m_main->GetIsOnlyMain(), c.onlyMain);
        EXPECT_EQ(m_main->GetComponent<platform::ui::GraphicRaycaster>()->IsEnabled(), c.onlyMain)
            << "the main screen's own controls take touches only while it is alone";
        // Closing from the last opened back to the first leaves the bare main screen, which the
        // next case counts on as its starting point.
        for (auto it = c.opened.rbegin(); it != c.opened.rend(); ++it) {
            m_manager->Close(*it);
        }
        Frames(3);
    }
}

// UI_B shows no icons, so once it is on top a lit diamond can come from the flyer alone. The
// effect is added and removed by hand; no flight is played.
TEST_F(MainScreenStateTest, AFlyEffectKeepsItsIconShownWhileInFlight) {
    OpenMain();
    m_manager->Open("UI_B");
    Frames(3);
    ASSERT_FALSE(Bool("diamond"));
    platform::GameObject* flyer = m_canvas->CreateChild("Flyer");
    auto* fly = flyer->AddComponent<ui::UIFlyAnimation>();
    fly->m_MainIcon = EUIMainIcon::Diamond;
    m_main->AddFlyIcon(fly);
    m_main->AddFlyIcon(fly); // a second add changes nothing
    Frames(1);
    // The effect must be listed once although it was added twice. Otherwise the single removal
    // below would leave an entry behind and the diamond would stay lit.
    EXPECT_EQ(m_main->FlyIcons().size(), 1u);
    EXPECT_TRUE(Bool("diamond"));
    m_main->RemoveFlyIcon(fly);
    Frames(1);
    EXPECT_FALSE(Bool("diamond"));
    // The removal marks the screen dirty and one frame is enough to work the change off, leaving
    // nothing pending.
    EXPECT_FALSE(m_main->IsDirty());
}

// Traces the announcements through a cover and a return: true on opening, false when UI_A covers
// the screen, nothing for UI_B on top of UI_A, then true again after both are closed. The music
// goes with the two true values, hence two posts of BGM_Scene.
TEST_F(MainScreenStateTest, OnlyMainIsAnnouncedOnceAndItsMusicPostedOncePerReturn) {
    OpenMain();
    EXPECT_THAT(m_stateUpdates, ElementsAre(true));
    EXPECT_THAT(m_sounds, ElementsAre("BGM_Scene"));
    m_manager->Open("UI_A");
    Frames(2);
    m_manager->Open("UI_B"); // still covered: no new announcement
    Frames(2);
    // Both panels close before another frame runs, so the screen sees one return and not a step
    // through UI_A.
    m_manager->Close("UI_B");
    m_manager->Close("UI_A");
    Frames(2);
    EXPECT_THAT(m_stateUpdates, ElementsAre(true, false, true));
    EXPECT_THAT(m_sounds, ElementsAre("BGM_Scene", "BGM_Scene"));
    // The screen is already alone here. Setting the same value again is no change, so neither an
    // announcement nor a second start of the music may follow.
    m_main->SetIsOnlyMain(true);
    m_main->SetIsOnlyMain(true);
    EXPECT_THAT(m_stateUpdates, ElementsAre(true, false, true));
    EXPECT_EQ(m_sounds.size(), 2u);
}

// The top panel is looked at when a frame runs, not at each open or close. Here the flag is set,
// but by the next frame the main screen is on top again, the state equals the old one and the
// first announcement remains the only one.
TEST_F(MainScreenStateTest, AnOpenAndACloseInOneFrameChangeNothing) {
    OpenMain();
    m_manager->Open("UI_A");
    m_manager->Close("UI_A");
    EXPECT_TRUE(m_main->IsDirty());
    Frames(2);
    EXPECT_FALSE(m_main->IsDirty());
    EXPECT_THAT(m_stateUpdates, ElementsAre(true));
}

// Drives EnableIcon directly, past the top-panel logic. The cases run on one screen without a
// reset, so each starts from the icons and layer weights the one before it left. The task and
// feature layers trade places: Glamroom gives 0 and 1, Task gives 1 and 0, and Pegeant brings the
// feature layer back even though it is being switched off.
TEST_F(MainScreenStateTest, EnableIconSwitchesOneIconTheTapHintAndTheLayers) {
    OpenMain();
    platform::GameObject* tips = m_main->clickTips.Get();
    ASSERT_NE(tips, nullptr);
    auto& animator = MainAnimator();
    const struct {
        EUIMainIcon icon;
        bool enable;
        const char* parameter; // changed to `enable`; null: no parameter changes
        bool tips;
        float taskLayer, featureLayer; // -1: as before
    } cases[] = {
        {EUIMainIcon::Play, true, "play", true, -1, -1},
        {EUIMainIcon::Play, false, "play", false, -1, -1},
        {EUIMainIcon::Star, true, "star", false, -1, -1},
        {EUIMainIcon::Glamroom, true, "glamroom", false, 0, 1},
        {EUIMainIcon::Task, true, "task", false, 1, 0},
        {EUIMainIcon::Pegeant, false, "pegeant", false, 0, 1},
        {EUIMainIcon::Diamond | EUIMainIcon::Star, true, nullptr, false, -1, -1},
        {EUIMainIcon::All, true, nullptr, false, -1, -1},
    };
    for (const auto& c : cases) {
        // The hint is shown again before each case, so finding it hidden afterwards proves that
        // this very call hid it. Of these cases only switching Play on leaves it showing.
        tips->SetActive(true);
        // Layer 5 is the task layer and layer 16 the feature layer. Their weights are kept because
        // -1 in the table means unchanged: the Diamond and Star case, for one, must still find the
        // 0 and 1 set by the Pegeant case.
        const float taskBefore = animator.GetLayerWeight(5), featureBefore = animator.GetLayerWeight(16);
        std::map<std::string, bool> before;
        for (const std::string& name : kIconParameters) {
            before[name] = Bool(name);
        }
        m_main->EnableIcon(c.icon, c.enable);
        const std::string label = fmt::format("icon {} {}", static_cast<int32_t>(c.icon), c.enable);
        EXPECT_EQ(tips->IsActiveSelf(), c.tips) << label;
        EXPECT_EQ(animator.GetLayerWeight(5), c.taskLayer < 0 ? taskBefore : c.taskLayer) << label;
        EXPECT_EQ(animator.GetLayerWeight(16), c.featureLayer < 0 ? featureBefore : c.featureLayer) << label;
        // Goes over the full list and not just the named parameter, so a call that also flips some
        // other icon is caught. Combined flags and All match no single icon, so there every
        // boolean must keep its earlier value.
        for (const std::string& name : kIconParameters) {
            const bool expected = c.parameter != nullptr && name == c.parameter ? c.enable : before[name];
            EXPECT_EQ(Bool(name), expected) << label << " " << name;
        }
    }
}

// The bare main screen starts with play and task lit. Showing Star for a task must light star, put
// out task, leave play alone and end the only-main state, all within the call, as no frame is run
// in between.
TEST_F(MainScreenStateTest, TaskOpenIconShowsOnlyTheTaskIconsAndKeepsPlayForATask) {
    OpenMain();
    ASSERT_TRUE(Bool("play"));
    m_main->TaskOpenIcon(EUIMainIcon::Star, true);
    EXPECT_TRUE(Bool("star"));
    EXPECT_TRUE(Bool("play")) << "a task leaves Play as it was";
    EXPECT_FALSE(Bool("task"));
    EXPECT_FALSE(Bool("open"));
    EXPECT_FALSE(m_main->GetIsOnlyMain());
    // Switching the task's icon off also puts Play out, unlike the call above that switched it on.
    m_main->TaskOpenIcon(EUIMainIcon::Star, false);
    EXPECT_FALSE(Bool("play"));
}

class MainScreenCanvasTest : public MainScreenTest {
protected:
    MainScreenCanvasTest() : MainScreenTest(false) {}
};

TEST_F(MainScreenCanvasTest, CanvasModesFollowTheLevelScreen) {
    platform::GameObject* canvasObject = Scene().CreateObject("UICanvasData");
    platform::GameObject* cameraObject = canvasObject->CreateChild("UICamera");
    auto* camera = cameraObject->AddComponent<platform::ui::Camera>();
    auto* canvasData = canvasObject->AddComponent<ui::UICanvasData>();
    // The camera has to be in place before OpenMain, because the first check expects the canvas
    // and the fly target to hold it from creation on.
    canvasData->UICamera = camera;
    UIKxMain& main = OpenMain();
    auto* canvas = main.GetComponent<platform::ui::Canvas>();
    // at() throws when the list is empty and the cast gives null for a target of another type, so
    // a wrong prefab shows up here and not as a crash further down.
    auto* target = dynamic_cast<ui::FlyTarget*>(main.flyTargets.at(0).Get());
    ASSERT_NE(target, nullptr);
    // Used both after creation and after the return from a level, so the two states are held to
    // the same three conditions: camera render mode, the canvas camera and the fly target's
    // camera.
    const auto expectStory = [&](const char* when) {
        EXPECT_EQ(canvas->GetRenderMode(), platform::ui::Canvas::RenderMode::ScreenSpaceCamera) << when;
        EXPECT_EQ(canvas->GetWorldCamera(), camera) << when;
        EXPECT_EQ(target->targetCamera.Get(), camera) << when;
    };
    expectStory("from creation");
    // A level puts the canvas in overlay mode, which draws without a camera, so the fly target
    // must drop its camera as well. SetupCamera then has to restore both.
    main.SetMatch3Mode();
    EXPECT_EQ(canvas->GetRenderMode(), platform::ui::Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(target->targetCamera.Get(), nullptr);
    main.SetupCamera();
    expectStory("after a level");
}

class MainScreenBackdropTest : public MainScreenTest {
protected:
    // Names UI_plot_01 to the fixture, as the last step of the test opens that panel.
    MainScreenBackdropTest() : MainScreenTest(true, {"UI_plot_01"}) {}
};

// The blurred backdrop is a layer of the UI canvas: it may stand behind a panel on the canvas, never over a
// full-screen panel placed under the root below it.
TEST_F(MainScreenBackdropTest, TheBlurredBackdropShowsBehindCanvasPanelsOnly) {
    platform::GameObject* canvasObject = Scene().CreateObject("UICanvasData");
    auto* canvasData = canvasObject->AddComponent<ui::UICanvasData>();
    canvasData->blurBackground = canvasObject->CreateChild("blurBackground")->AddComponent<ui::BlurImage>();
    // Looks the state up anew at each call, so the one lambda serves every step. It reads the
    // object's own active flag, whatever its parents are.
    const auto shown = [&] { return canvasData->blurBackground.Get()->GetGameObject()->IsActiveSelf(); };
    OpenMain();
    EXPECT_FALSE(shown()) << "the main screen itself";
    m_manager->Open("UI_A");
    Frames(3);
    EXPECT_TRUE(shown()) << "a panel over the main screen";
    m_manager->Close("UI_A");
    Frames(3);
    EXPECT_FALSE(shown()) << "back on the main screen";
    m_manager->Open("UI_plot_01");
    Frames(3);
    EXPECT_FALSE(shown()) << "a plot step's panel";
}

// Covers three lookups: the object of an icon, its number animation and the same spot through the
// shared UI's interface. An icon without a spot has to throw and must not hand back null, and so
// must combined flags, None and All, which name no single place.
TEST_F(MainScreenStateTest, IconSpotsNameTheirChildAndOtherKindsAreErrors) {
    UIKxMain& main = OpenMain();
    const struct {
        EUIMainIcon icon;
        const char* child;
    } spots[] = {{EUIMainIcon::Diamond, "DiamondIcon"},   {EUIMainIcon::Life, "LifeIcon"},
                 {EUIMainIcon::Setting, "SettingIcon"},   {EUIMainIcon::Play, "PlayIcon"},
                 {EUIMainIcon::Star, "StarIcon"},         {EUIMainIcon::Task, "Task"},
                 {EUIMainIcon::Player, "Card"},           {EUIMainIcon::MakeUpMoney, "MakeUpIcon"},
                 {EUIMainIcon::Glamroom, "Glamroom"},     {EUIMainIcon::Pegeant, "Contest"},
                 {EUIMainIcon::LuckyCharm, "LuckyCharm"}, {EUIMainIcon::PurpleMoney, "Purple"},
                 {EUIMainIcon::StarCoin, "StarCoin"}};
    for (const auto& spot : spots) {
        platform::GameObject* object = main.GetIconTransfrom(spot.icon);
        ASSERT_NE(object, nullptr) << spot.child;
        EXPECT_EQ(object->GetName(), spot.child);
    }
    for (EUIMainIcon invalid :
         {EUIMainIcon::Chapter, EUIMainIcon::Mail, EUIMainIcon::Collect, EUIMainIcon::LimitedRoomMoney,
          EUIMainIcon::Live, EUIMainIcon::TopLeft, EUIMainIcon::All, EUIMainIcon::None, EUIMainIcon::Ignore,
          EUIMainIcon::Diamond | EUIMainIcon::Star}) {
        EXPECT_THROW(main.GetIconTransfrom(invalid), std::invalid_argument) << static_cast<int32_t>(invalid);
    }
    EXPECT_EQ(main.GetNumberAnimation(EUIMainIcon::Star), main.StarTextAnimation.Get());
    EXPECT_EQ(main.GetNumberAnimation(EUIMainIcon::Diamond), main.DiamondTextAnimation.Get());
    // Without this the two checks above would also pass if both fields were null or pointed at the
    // same object.
    EXPECT_NE(main.StarTextAnimation.Get(), main.DiamondTextAnimation.Get());
    for (EUIMainIcon invalid : {EUIMainIcon::Life, EUIMainIcon::MakeUpMoney, EUIMainIcon::All}) {
        EXPECT_THROW(main.GetNumberAnimation(invalid), std::invalid_argument) << static_cast<int32_t>(invalid);
    }
    // The shared UI's seam and the reward pop-up's top bar reach the same spots.
    EXPECT_EQ(&ui::UIServices::MainScreen(), static_cast<ui::IMainScreen*>(&main));
    // The interface takes the icon as a plain number. 16 is the star's, the same number the star's
    // counter records in the counters test, so the call must end at the star icon's transform.
    EXPECT_EQ(main.GetIconTransform(16u), platform::ui::Transform::Of(main.StarIcon.Get()->GetGameObject()));
}

// The recorded numbers are the icon values of the four counters: 1 diamond, 2 life, 16 star, 4096
// make-up money. All plays the four in that order, while Diamond and Star combined plays none,
// since flags are matched whole and not bit by bit.
TEST_F(MainScreenStateTest, CountersAnimateByIconAndAllAfterAPurchase) {
    UIKxMain& main = OpenMain();
    const struct {
        EUIMainIcon icon;
        std::vector<int> played;
    } cases[] = {{EUIMainIcon::Diamond, {1}},
                 {EUIMainIcon::Life, {2}},
                 {EUIMainIcon::Star, {16}},
                 {EUIMainIcon::MakeUpMoney, {4096}},
                 {EUIMainIcon::All, {1, 2, 16, 4096}},
                 {EUIMainIcon::Setting, {}},
                 {EUIMainIcon::Diamond | EUIMainIcon::Star, {}}};
    for (const auto& c : cases) {
        // The record is a static list shared by all the counters, so it is emptied before each
        // case or earlier plays would be counted in.
        RecordingCounter::played.clear();
        main.PlayAnimateText(c.icon);
        EXPECT_EQ(RecordingCounter::played, c.played) << static_cast<int32_t>(c.icon);
    }
    RecordingCounter::played.clear();
    main.OnPurchaseSuccess();
    EXPECT_EQ(RecordingCounter::played, (std::vector<int>{1, 2, 16, 4096}));
}

// Follows two texts by their age in frames. After the first 60 both are there; 62 more make the
// first 122 frames old and gone, while the second is 62 old and stays; the last 60 take the second
// to 122 and it goes too.
TEST_F(MainScreenStateTest, FlyTextsLiveTwoSecondsEachSideBySide) {
    UIKxMain& main = OpenMain();
    platform::GameObject* first = main.PlayFlyText(nullptr, "+5");
    ASSERT_NE(first, nullptr);
    // The text is destroyed during the test. The reference then reads as null, where the plain
    // pointer would be left dangling.
    const platform::ObjectRef<platform::GameObject> firstRef(first);
    EXPECT_TRUE(first->IsActiveSelf());
    // The new text is a sibling of the hidden template, so it appears in the same place without
    // the template itself being shown or changed.
    EXPECT_EQ(first->GetParent(), main.FlyText.Get()->GetParent());
    EXPECT_EQ(first->GetComponent<ui::UIFlyText>()->text.Get()->GetText(), "+5");
    EXPECT_FALSE(main.FlyText.Get()->IsActiveSelf()) << "the template stays hidden";
    Frames(60);
    const platform::ObjectRef<platform::GameObject> second(main.PlayFlyText(nullptr, "+7"));
    EXPECT_TRUE(firstRef.Get() != nullptr && second.Get() != nullptr) << "both show side by side";
    Frames(62);
    EXPECT_EQ(firstRef.Get(), nullptr) << "gone 2 s after it was made";
    EXPECT_NE(second.Get(), nullptr);
    Frames(60);
    EXPECT_EQ(second.Get(), nullptr);
}

TEST_F(MainScreenStateTest, WithoutAnAvatarServiceTheDefaultHeadStays) {
    UIKxMain& main = OpenMain();
    ASSERT_FALSE(ui::UIServices::HasAvatarCache());
    // Hidden first, so the check proves that SetPlayerPortrait turns the default head on and did
    // not merely find it on.
    main.DefaultHeadIcon.Get()->SetActive(false);
    main.SetPlayerPortrait();
    EXPECT_TRUE(main.DefaultHeadIcon.Get()->IsActiveSelf());
}

// OnMainUpdate is called directly, so the recorded calls are its own. Without a task the login is
// ensured first and then the room is shown or hidden by isInMain; with a task running neither step
// is taken, for either value.
TEST_F(MainScreenStateTest, TheTopScreenChangeSkipsHintsConnectionAndRoomWhileATaskRuns) {
    const struct {
        bool taskRunning;
        bool isInMain;
        std::vector<std::string> calls;
    } cases[] = {
        {false, true, {"ensureLogin", "room shown"}},
        {false, false, {"ensureLogin", "room hidden"}},
        {true, true, {}},
        {true, false, {}},
    };
    UIKxMain& main = OpenMain();
    for (const auto& c : cases) {
        m_calls.clear();
        m_taskRunning = c.taskRunning;
        main.OnMainUpdate(c.isInMain);
        EXPECT_EQ(m_calls, c.calls) << c.taskRunning << " " << c.isInMain;
    }
}

TEST_F(MainScreenStateTest, TheConnectionSignFollowsTheConnection) {
    UIKxMain& main = OpenMain();
    platform::GameObject* signObject = m_canvas->CreateChild("Sign");
    auto* sign = signObject->AddComponent<ui::UIKxConnectSign>();
    main.connectSign = sign;
    // Offline comes first and online second, so the sign has to change both ways and cannot pass
    // by keeping its starting state.
    for (bool offline : {true, false}) {
        m_offline = offline;
        main.RefreshConnectStatus();
        EXPECT_EQ(sign->Online(), !offline);
    }
}

// Each press goes through the button's own click event. The missing panel has to be logged once
// and the main screen must stay alone; the settings button also makes its "restart" call.
TEST_F(MainScreenStateTest, HudPressesOpenOnlyPanelsTheGameHas) {
    UIKxMain& main = OpenMain();
    const struct {
        const char* button;
        const char* logged; // null: nothing about a missing panel
        std::vector<std::string> calls;
    } cases[] = {
        {"SettingButton", "UIKxGameSetting is not in the game yet", {"restart"}},
        {"GoldButton", "UIKxMall is not in the game yet", {}},
        {"LifeButton", "UILifePurchasePanel is not in the game yet", {}},
        {"StarButton", "UIMatch3DeficiencyPanel is not in the game yet", {}},
    };
    for (const auto& c : cases) {
        auto* button = main.GetUIRef<platform::ui::Button>(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        m_calls.clear();
        // A fresh capture for each press, so the count of one is not mixed with what earlier
        // buttons logged.
        platform::log::Capture capture;
        button->OnClick().Invoke();
        Frames(2);
        EXPECT_EQ(capture.Count(c.logged), 1u) << c.button;
        EXPECT_EQ(m_calls, c.calls) << c.button;
        EXPECT_TRUE(main.GetIsOnlyMain()) << c.button << ": nothing opened";
    }
}

// An inset of 0 gives the default left inset, while a real one is taken as it is: 44 puts the
// anchor at 44 and 132 at 132.
TEST_F(MainScreenStateTest, TheLeftAnchorKeepsClearOfTheNotch) {
    const struct {
        float safeLeft;
        float anchorX;
    } cases[] = {{0.0f, UIKxMain::kDefaultLeftInset}, {44.0f, 44.0f}, {132.0f, 132.0f}};
    for (const auto& c : cases) {
        // Set before the screen is opened, as the anchor is checked right after OpenMain. Closing
        // it at the end of the loop lets the next case open it under another inset.
        m_safeLeft = c.safeLeft;
        UIKxMain& main = OpenMain();
        ASSERT_NE(main.LeftAnchor.Get(), nullptr);
        EXPECT_EQ(main.LeftAnchor.Get()->GetAnchoredPosition().x, c.anchorX) << c.safeLeft;
        m_manager->Close("UI_KxMain");
        Frames(2);
    }
}

TEST_F(MainScreenStateTest, CreationRecordsTheLoginDateAsTheLocalShortDate) {
    UIKxMain& main = OpenMain();
    const std::string stored = m_prefs->GetString(UIKxMain::kLastLoginKey);
    const std::time_t now = platform::RunClockUnixSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions. A year field of 130, a
    // month field of 2 and day 7 give 2030-03-07, with zeros filled in.
    EXPECT_EQ(stored, fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
    EXPECT_LE(std::chrono::system_clock::from_time_t(now) - main.LastLogin(), std::chrono::minutes(1));
}

// Opens the screen by hand and runs one frame, to look at it between the open call and the step
// that shows it.
TEST_F(MainScreenStateTest, ItShowsAFrameAfterItsOpenStep) {
    m_manager->Open("UI_KxMain");
    m_engine.RunFrames(1);
    // m_main is set here as well, since OpenMain, which does it for the other tests, is not used.
    UIKxMain* main = m_main = m_manager->Get<UIKxMain>("UI_KxMain");
    ASSERT_NE(main, nullptr);
    auto* canvas = main->GetComponent<platform::ui::Canvas>();
    // The hidden canvas is checked just when the screen is not enabled yet; if that one frame
    // already enabled it, there is no waiting state to look at.
    if (!main->IsEnabled()) {
        EXPECT_FALSE(canvas->IsEnabled()) << "hidden until the open step's routine";
    }
    Frames(2);
    EXPECT_TRUE(main->IsEnabled());
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_TRUE(MainAnimator().IsEnabled()) << "the icon booleans drive it: it stays on";
    EXPECT_EQ(UIKxMain::Instance(), main);
}

TEST_F(MainScreenStateTest, ItWaitsOffScreenUntilItHasShownAnIcon) {
    // Opened under a panel without icons (the manager stretches both over the canvas as they open).
    m_manager->Open("UI_KxMain");
    // Both opens come before any frame, so the main screen is covered the first time its icons are
    // worked out. UI_B asks for none, and the screen is parked on both axes. Closing UI_B lights
    // its own icons and brings it to 0, and covering it again does not send it back.
    m_manager->Open("UI_B");
    Frames(4);
    m_main = m_manager->Get<UIKxMain>("UI_KxMain");
    ASSERT_NE(m_main, nullptr);
    auto* rect = m_main->GetComponent<platform::ui::RectTransform>();
    EXPECT_EQ(rect->GetAnchoredPosition().x, UIMainBase::kParkedPosition);
    EXPECT_EQ(rect->GetAnchoredPosition().y, UIMainBase::kParkedPosition);

    m_manager->Close("UI_B");
    Frames(3);
    EXPECT_EQ(rect->GetAnchoredPosition().x, 0.0f) << "on top it shows its own icons";
    m_manager->Open("UI_B");
    Frames(3);
    EXPECT_EQ(rect->GetAnchoredPosition().x, 0.0f) << "once shown it stays in place";
}

TEST_F(MainScreenStateTest, QueuedPopUpsAreReleasedHalfASecondAfterEachReturnToTheTop) {
    // Has to be in place before the views are registered and the screen is opened, and lives to
    // the end of the test, because views refers to the manager it installed.
    const ui::ViewManagerInstall install;
    ui::ViewManager& views = *ui::ViewManagerInstall::Current();
    std::vector<int> released;
    const ui::ViewSourceType sources[] = {ui::ViewSourceType::GVG, ui::ViewSourceType::PersonRank,
                                          ui::ViewSourceType::Pinata};
    for (int i = 0; i < 3; ++i) {
        views.PopViewsMap[static_cast<int32_t>(sources[i])] = i;
        // Each released view opens UI_A over the main screen, so closing UI_A makes the next
        // return. The index is captured by value, as the loop variable is gone when the callback
        // runs; released and the fixture outlive the calls.
        views.RegisterView(sources[i], ui::ViewType::ActivityCaculate, [this, &released, i] {
            released.push_back(i);
            m_manager->Open("UI_A");
        });
    }
    OpenMain();
    // 20 frames are still too early and 15 more, 35 in all, are enough. The waits of 40 frames
    // further down therefore leave time for a release.
    Frames(20);
    EXPECT_THAT(released, IsEmpty()) << "not before half a second";
    Frames(15);
    EXPECT_THAT(released, ElementsAre(0));
    // Each closing returns to the main screen. After two in a row, the second's close releases none and so does
    // the player's own next return (a panel of theirs, UI_B, opened and closed); the return after releases again.
    const std::vector<int> after[] = {{0, 1}, {0, 1}, {0, 1}, {0, 1, 2}};
    for (const auto& expected : after) {
        // What is open decides how the return is made. In the first two rounds UI_A is there from
        // a release, 0 and then 1. The second close releases nothing, so rounds three and four go
        // through UI_B, and the fourth releases 2.
        if (m_manager->IsLoaded("UI_A")) {
            m_manager->Close("UI_A");
        } else {
            m_manager->Open("UI_B");
            Frames(3);
            m_manager->Close("UI_B");
        }
        Frames(40);
        EXPECT_EQ(released, expected);
    }

    // A return while a story task runs releases nothing.
    views.RegisterView(ui::ViewSourceType::GVG, ui::ViewType::ActivityCaculate, [&released] { released.push_back(9); });
    m_taskRunning = true;
    m_manager->Close("UI_A");
    Frames(40);
    EXPECT_EQ(released, (std::vector<int>{0, 1, 2}));
}

class MainScreenUpdateTest : public MainScreenTest {
protected:
    MainScreenUpdateTest() : MainScreenTest(true, {"UI_VersionUpdatePanel"}) {}
};

// A view waits in the queue the whole time, so the count of 0 shows that the forced update takes
// its place. Two rounds show that the update opens on each return and not just once.
TEST_F(MainScreenUpdateTest, BelowTheMinimumVersionEachReturnOpensTheForcedUpdateInsteadOfAPopUp) {
    const ui::ViewManagerInstall install;
    ui::ViewManager& views = *ui::ViewManagerInstall::Current();
    int released = 0;
    views.RegisterView(ui::ViewSourceType::GVG, ui::ViewType::ActivityCaculate, [&released] { ++released; });
    UIKxMain& main = OpenMain();
    main.Popups().OnForceUpdateVersion();
    for (int i = 0; i < 2; ++i) {
        m_manager->Open("UI_B");
        Frames(3);
        m_manager->Close("UI_B");
        Frames(40);
        EXPECT_TRUE(m_manager->IsLoaded("UI_VersionUpdatePanel")) << i;
        // This close is a return too, but 3 frames are far fewer than the half-second wait, so the
        // next round covers the screen again before anything else opens.
        m_manager->Close("UI_VersionUpdatePanel");
        Frames(3);
    }
    EXPECT_EQ(released, 0);
}

} // namespace
} // namespace orvel::meta::main_screen::test
