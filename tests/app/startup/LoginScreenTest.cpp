// The login screen over the built content: the loading bar's creep and its percentage, the rotating tips,
// the server-list parser, the hand-over when the screen closes, and its pictures (the buttons, and the
// loading bar with a tip) against stored images.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R LoginScreen

#include "app/startup/StartupFixture.h"
#include "meta/main_screen/main/UIKxMain.h"

#include "app/startup/PrivacyDialogBox.h"
#include "app/startup/UIPlayerDataChoice.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"

#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/TableRandom.h"
#include "support/GoldenImage.h"
#include "ui/framework/seams/UIServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace orvel::app::test {
namespace {

class LoginScreenTest : public StartupTest {
protected:
    // Every test here uses the same plain build, so it is done once in the constructor, before
    // StartUp.
    LoginScreenTest() { Build({}); }
    void StartUp(LoginServices services) {
        UIKxLogin::Install(std::move(services));
        Launch& launch = StartLaunch(BaseLaunch());
        ASSERT_TRUE(RunUntil([&] { return launch.IsFinished(); }));
        ASSERT_NE(Login(), nullptr);
    }
    // Gives a reference, so the login screen has to be up and the slider present in it.
    platform::ui::Slider& Bar() { return *Login()->GetUIRef<platform::ui::Slider>("PercentSlider"); }
    std::string Text(std::string_view name) { return Login()->GetUIRef<platform::ui::Text>(name)->GetText(); }
    // Starts from the source folder set at build time, so the images are found from any working
    // directory. "Login" gives tests/fixtures/screens/Login.png.
    static std::filesystem::path Golden(std::string_view name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }
};

TEST_F(LoginScreenTest, TheBarCreepsTowardsItsTargetAndShowsAWholePercentage) {
    StartUp(BaseLogin());
    // From 0.1, half a second at 0.3 a second adds 0.15 and gives 0.25. The remaining 0.15 take 30
    // more frames; the 31st leaves room for rounding.
    Bar().SetValue(0.1f);
    Login()->SetLoadingProgress(0.4f);
    m_engine.RunFrames(30);
    EXPECT_NEAR(Bar().GetValue(), 0.25f, 0.01f) << "0.3 a second";
    m_engine.RunFrames(31);
    EXPECT_FLOAT_EQ(Bar().GetValue(), 0.4f);
    m_engine.RunFrames(60);
    EXPECT_FLOAT_EQ(Bar().GetValue(), 0.4f) << "it never passes its target";
    EXPECT_EQ(Text("progressText"), "40%");
    // Lowering the target takes one frame to show and no creep, while the target 0 below is in the
    // slider without a frame having run.
    Login()->SetLoadingProgress(0.2f);
    m_engine.RunFrames(1);
    EXPECT_FLOAT_EQ(Bar().GetValue(), 0.2f) << "a lower target at once";
    Login()->SetLoadingProgress(0.0f);
    EXPECT_FLOAT_EQ(Bar().GetValue(), 0.0f);
    m_engine.RunFrames(10);
    EXPECT_FLOAT_EQ(Bar().GetValue(), 0.0f) << "target 0 stops the creep";

    const struct {
        float value;
        std::string text;
    } percents[] = {{0.5f, "50%"}, {0.456f, "46%"}, {1.0f, "100%"}};
    for (const auto& p : percents) {
        // No frame runs between the value and the check, so the text has to follow the slider's
        // change itself and not the screen's update. The value 0.456 shows that the percentage is
        // rounded and not cut off.
        Bar().SetValue(p.value);
        EXPECT_EQ(Text("progressText"), p.text) << p.value;
    }
}

TEST_F(LoginScreenTest, TheTipsChangeEveryTwoSecondsEachShownOnceAndTheLastStays) {
    FirstRandom first;
    LoginServices services = BaseLogin();
    services.random = &first;
    StartUp(std::move(services));
    Login()->StartRoutine(Login()->PlayGameTip());
    // The first tip is already there when the routine has been started, before a frame has run, so
    // the list can begin with it.
    std::vector<std::string> shown{Text("GameTipText")};
    // Nine seconds cover changes at about 2 and 4 seconds and leave some five more, in which a
    // fourth text or a return to an old one would show up.
    for (int frame = 0; frame < 60 * 9; ++frame) {
        m_engine.RunFrames(1);
        // A text is added when it differs from the last one seen, so a tip that came back later
        // would appear in the list a second time.
        if (Text("GameTipText") != shown.back()) {
            shown.push_back(Text("GameTipText"));
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Match four in a row to make a rocket.",
                                               "Boosters can be chosen before a level starts.",
                                               "Finish story tasks to decorate new rooms."}));
}

TEST_F(LoginScreenTest, TheServerListParserReadsNameUrlAndInfoPerLine) {
    using Server = UIKxLogin::ServerData;
    // An empty list gives one built-in entry with the address passed as the second argument.
    EXPECT_EQ(UIKxLogin::ParseServerInfo("", "http://127.0.0.1:8380"),
              (std::vector<Server>{{"測試服", "http://127.0.0.1:8380", ""}}));
    // Covers the awkward lines in one text: the blank line and the line without commas are
    // skipped, and the carriage return after Europe's last comma does not end up in its info.
    EXPECT_EQ(UIKxLogin::ParseServerInfo("Asia,http://a.example,fast\n\nEurope,http://e.example,\r\nbroken line\n", ""),
              (std::vector<Server>{{"Asia", "http://a.example", "fast"}, {"Europe", "http://e.example", ""}}));
}

TEST_F(LoginScreenTest, ClosingWithTheFirstTaskDonePlaysTheSceneMusicAndOpensTheMainScreen) {
    std::vector<std::string> journal;
    LoginServices services = BaseLogin();
    services.postSound = [&](std::string_view event) { journal.emplace_back(event); };
    services.setRoomVisible = [&](bool visible) { journal.push_back(visible ? "room shown" : "room hidden"); };
    // This seam should stay silent here. Had the close taken the road of a player whose first task
    // is still open, "first task" would stand in the journal.
    services.executeStartTask = [&](std::function<void()>) { journal.emplace_back("first task"); };
    StartUp(std::move(services));
    Login()->Close();
    m_engine.RunFrames(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"BGM_Scene", "room shown"}));
    EXPECT_TRUE(m_manager->IsLoaded("UI_KxMain"));
    EXPECT_EQ(Login(), nullptr) << "the screen is gone once closed";
}

TEST_F(LoginScreenTest, TheUpdateNoticeHidesTheButtonsAndItsButtonOpensTheStorePage) {
    int opened = 0;
    LoginServices services = BaseLogin();
    services.openStoreLink = [&] { ++opened; };
    StartUp(std::move(services));
    // The notice is raised directly, so no version request is needed to see what it hides and what
    // its button does.
    Login()->OnForceUpdateTip();
    m_engine.RunFrames(2);
    EXPECT_FALSE(Login()->GetUIRef<platform::GameObject>("gameLogo")->IsActiveInHierarchy());
    Tap(*Login()->GetUIRef<platform::ui::Button>("sureBtn")->GetGameObject());
    m_engine.RunFrames(2);
    EXPECT_EQ(opened, 1);
}

// The panel is opened three times with the answers true, false and true, so an answer kept from
// the opening before would be wrong each time.
TEST_F(LoginScreenTest, TheSaveChoiceAnswersPerOpeningWithTheButtonPressed) {
    StartUp(BaseLogin());
    const struct {
        std::string_view button;
        bool useClient;
    } cases[] = {{"ClientButton", true}, {"ServerButton", false}, {"ClientButton", true}};
    for (const auto& c : cases) {
        m_manager->Open<UIPlayerDataChoice>();
        m_engine.RunFrames(30);
        auto* panel = m_manager->Get<UIPlayerDataChoice>();
        ASSERT_NE(panel, nullptr);
        // Taken after the opening and before the tap. The test keeps the task and reads its result
        // once the panel has closed, without touching the panel again.
        const platform::Task<bool> choice = panel->UseClientTask();
        m_engine.RunFrames(2);
        EXPECT_FALSE(choice.IsCompleted()) << "each opening waits for a fresh choice";
        Tap(*panel->GetUIRef<platform::ui::Button>(c.button)->GetGameObject());
        m_engine.RunFrames(30);
        ASSERT_TRUE(choice.IsCompleted()) << c.button;
        EXPECT_EQ(choice.Result(), c.useClient) << c.button;
        EXPECT_FALSE(m_manager->IsLoaded("UI_PlayerDataChoice")) << "the button closes it";
    }
}

TEST_F(LoginScreenTest, TheSaveChoicePanel) {
    StartUp(BaseLogin());
    m_manager->Open<UIPlayerDataChoice>();
    // Lets the opening come to rest, since a picture taken on the way would not match the stored
    // one.
    m_engine.RunFrames(40);
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("PlayerDataChoice"), "PlayerDataChoice");
}

TEST_F(LoginScreenTest, TheLoginHandsOverToTheMainScreen) {
    // As the program does: the shared widgets read the player state once it has loaded.
    LoginServices services = BaseLogin();
    services.onPlayerLoaded = [this] { ui::UIServices::SetPlayer(Player()); };
    StartUp(std::move(services));
    Login()->OnStartButtonClick();
    ASSERT_TRUE(RunUntil([this] { return Player() != nullptr && Player()->IsInGame(); }));
    m_engine.RunFrames(40);
    ASSERT_TRUE(m_manager->IsLoaded("UI_KxMain"));
    EXPECT_NE(m_manager->Get<meta::main_screen::UIKxMain>("UI_KxMain"), nullptr)
        << "the real main screen, not a stand-in";
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("MainScreen"), "MainScreen");
    // The scene is emptied before the player is taken away, so no widget is left that could read
    // the player state. The setting is shared beyond this test and must not keep pointing at this
    // fixture's player.
    Scene().Clear();
    ui::UIServices::SetPlayer(nullptr);
}

// Counts the missed-order checks of the Google store.
class ResumeCounter : public sdk::ISDKWrapper, public sdk::IPaymentHandler {
public:
    sdk::ESDKType Type() const override { return sdk::ESDKType::Google; }
    // Completes at once with a default result; the purchase is here to satisfy the interface,
    // while the count below is what the test reads.
    platform::Task<sdk::PaymentResult> Purchase(std::string) override {
        return platform::Task<sdk::PaymentResult>::FromResult({});
    }
    void ResumePurchasedOrder() override { ++resumed; }
    int resumed = 0;
};

// Follows the count through three points: 0 with the login screen up, 1 after the main screen's
// first opening, and 2 after it was closed and opened again.
TEST_F(LoginScreenTest, EnteringTheGameChecksTheMissedOrdersOnce) {
    ResumeCounter& store = sdk::SDK::Register<ResumeCounter>();
    StartUp(BaseLogin());
    EXPECT_EQ(store.resumed, 0) << "not before the game";
    Login()->OnStartButtonClick();
    ASSERT_TRUE(RunUntil([this] { return Player() != nullptr && Player()->IsInGame(); }));
    m_engine.RunFrames(40);
    EXPECT_EQ(store.resumed, 1) << "the main screen's set-up checks them";
    m_manager->Close("UI_KxMain");
    m_engine.RunFrames(10);
    m_manager->Open("UI_KxMain");
    m_engine.RunFrames(10);
    EXPECT_EQ(store.resumed, 2) << "each open of the main screen checks again";
}

TEST_F(LoginScreenTest, ThePrivacyDialogBoxTakesEveryTouchUntilItsButtonIsPressed) {
    platform::services::PrivacyDialogStandIn dialog(
        platform::services::PrivacyDialogOptions::FromServices({}, false, std::nullopt));
    // The box works on the dialog passed to it, so it is declared after the dialog and is
    // destroyed before it.
    PrivacyDialogBox box(m_engine.GetScene(), dialog);
    bool pressed = false;
    LaunchServices services = BaseLaunch();
    services.showPrivacyPolicyDialog = [&] {
        // The callback sets the flag on the dialog's own thread, so the flag may be read just
        // after that thread has been waited for.
        dialog.Show(m_manager->Localize("UI_GuildMainPanel_button3"), m_manager->Localize("Accept_privacy"),
                    m_manager->Localize("UI_OK"), [&pressed] { pressed = true; });
    };
    UIKxLogin::Install(BaseLogin());
    Launch& launch = StartLaunch(std::move(services));
    ASSERT_TRUE(RunUntil([&] { return launch.IsFinished(); }));
    ASSERT_NE(Login(), nullptr);
    m_engine.RunFrames(2);
    // The launch has finished although nobody has pressed the button, so the flow does not wait
    // for the dialog.
    ASSERT_NE(box.Root(), nullptr) << "start-up goes on while the box is up";
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("PrivacyDialog"), "PrivacyDialog");

    // The login screen's start button lies under the box: the tap lands on the dim.
    Tap(*Login()->GetUIRef<platform::ui::Button>("StartButton")->GetGameObject());
    // Gives a touch that slipped through the box enough time to start an entry, so that the next
    // check would see it.
    m_engine.RunFrames(30);
    EXPECT_FALSE(Player() != nullptr && Player()->IsInGame());
    EXPECT_FALSE(pressed);

    Tap(*box.Root()->Find("Card/Button"));
    m_engine.RunFrames(2);
    // Has to come before the flag is read: it waits until the dialog's thread has run the
    // callback, and without it the check could be too early.
    dialog.Worker().WaitIdle();
    EXPECT_TRUE(pressed) << "the press is answered on the dialog's thread";
    EXPECT_EQ(box.Root(), nullptr);
    EXPECT_FALSE(dialog.IsShowing());
    // The same tap that was swallowed before now reaches the start button, so the box was what
    // held it back.
    Tap(*Login()->GetUIRef<platform::ui::Button>("StartButton")->GetGameObject());
    EXPECT_TRUE(RunUntil([this] { return Player() != nullptr && Player()->IsInGame(); }));
}

TEST_F(LoginScreenTest, TheScreenWithItsButtons) {
    StartUp(BaseLogin());
    m_engine.RunFrames(2);
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("Login"), "Login");
}

TEST_F(LoginScreenTest, TheScreenLoadingWithATip) {
    FirstRandom first;
    LoginServices services = BaseLogin();
    services.random = &first;
    StartUp(std::move(services));
    // Sets up the loading look by hand, with the buttons gone and the bar switched on, so the
    // picture needs no running sign-in.
    Login()->HideButtons();
    Login()->GetUIRef<platform::ui::Slider>("PercentSlider")->GetGameObject()->SetActive(true);
    Login()->StartRoutine(Login()->PlayGameTip());
    Login()->SetLoadingProgress(0.6f);
    // Two seconds at 0.3 a second let the bar creep by up to 0.6, which is the target set above.
    m_engine.RunFrames(120);
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("LoginLoading"), "LoginLoading");
}

} // namespace
} // namespace orvel::app::test
