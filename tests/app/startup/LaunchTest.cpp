// The start-up object over the built content: its steps in order, an offline start, the forced update found
// at each of its three moments, the privacy dialog once per installation, the guarded SDK registrations,
// a restart that keeps the registry and opens a fresh login screen, and the start-up object found through its
// context.

#include "app/startup/StartupFixture.h"

#include "match3/engine/core/interface/Providers.h"
#include "meta/registry/GameDataManager.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/ui/widgets/Button.h"
#include "player/LocalPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace orvel::app::test {

namespace {

namespace log = platform::log;

// Keeps the start-up's step lines and drops every other log line. The rest of each line is
// returned as text in log order, so "InitFlow step 7" gives "7".
std::vector<std::string> StepLines(const log::Capture& capture) {
    std::vector<std::string> steps;
    for (const auto& line : capture.Lines()) {
        if (line.text.starts_with("InitFlow step ")) {
            // The prefix is 14 characters long, its last blank included, so the cut starts at the
            // step number. A change to the prefix has to change this number with it.
            steps.push_back(line.text.substr(14));
        }
    }
    return steps;
}

// A null component counts as not shown, so a failed lookup can be passed straight in. The whole
// parent chain is asked, so a button under a hidden panel is not shown either.
bool Shown(const platform::Component* component) {
    return component != nullptr && component->GetGameObject()->IsActiveInHierarchy();
}

class LaunchTest : public StartupTest {
protected:
    // Runs before every test body. The login services have to be in place before a start-up opens
    // the login screen, which is why they are installed here and not after StartLaunch.
    LaunchTest() {
        Build({});
        UIKxLogin::Install(BaseLogin());
    }
    // A start-up whose seams note what they did in the journal.
    LaunchServices Journaled() {
        LaunchServices services = BaseLaunch();
        services.postSound = [this](std::string_view event) { m_journal.push_back("sound " + std::string(event)); };
        services.showPrivacyPolicyDialog = [this] { m_journal.push_back("privacy"); };
        services.sdkRegistrations = {{"one", [this] { m_journal.push_back("sdk"); }}};
        // Returning no provider is enough here: the tests look at whether and when the call was
        // made, not at what it gives.
        services.makeConfigProvider = [this]() -> std::unique_ptr<match3::IConfigProvider> {
            m_journal.push_back("engine tuning");
            return nullptr;
        };
        services.fetchGameData = [this] { m_journal.push_back("fetch game data"); };
        return services;
    }
    // Compares whole entries, so a sound has to be asked for as "sound BGM_Scene" and not as the
    // bare event name.
    bool Noted(std::string_view entry) const {
        return std::find(m_journal.begin(), m_journal.end(), entry) != m_journal.end();
    }
    // Login() is dereferenced unchecked, so a login screen must be up. A caller that polls during
    // start-up tests Login() first.
    platform::ui::Button* StartButton() { return Login()->GetUIRef<platform::ui::Button>("StartButton"); }
};

TEST_F(LaunchTest, AnOfflineStartRunsEveryStepInOrderAndShowsTheLoginScreen) {
    // Made before the start so that the lines of the first steps are captured too.
    log::Capture capture;
    Launch& launch = StartLaunch(Journaled());
    ASSERT_TRUE(RunUntil([&] { return launch.IsFinished(); }));
    // Comparing the whole list fails on a step that is missing, repeated or out of order, which a
    // search for single lines would not notice.
    EXPECT_EQ(StepLines(capture), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_TRUE(capture.Contains("初始化 5"));
    ASSERT_NE(Login(), nullptr);
    // Offline the version check passes at once: the music and the screen's opening come in step 7.
    EXPECT_EQ(m_journal,
              (std::vector<std::string>{"privacy", "sound BGM_Scene", "sdk", "engine tuning", "fetch game data"}));
    EXPECT_EQ(Login()->GetUIState(), ui::UIBase::EUIState::Opened);
    EXPECT_TRUE(Shown(StartButton()));
    EXPECT_FALSE(launch.ForceUpdate());
    ASSERT_NE(m_game->GetLocalPlayer(), nullptr) << "the registry was made in step 6";
    EXPECT_NE(m_game->GetGameDataManager(), nullptr);
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
}

// Each row runs a whole start-up and answers the version request with VersionDirty at another
// moment. Up to step 8 the answer ends the flow there and the registrations never run; after step
// 8 the flow has reached its end, and the answer just puts the notice over a screen that had
// already shown its buttons.
TEST_F(LaunchTest, AForcedUpdateEndsStartUpWhereItIsFoundAndOtherwiseOnlyShowsItsNotice) {
    enum class When { DuringTheRequest, BeforeStep8, AfterStep8 };
    const struct {
        When when;
        int lastStep;
        bool buttonsEverShown;
        bool laterStepsRan;
    } cases[] = {
        {When::DuringTheRequest, 7, false, false},
        {When::BeforeStep8, 8, false, false},
        {When::AfterStep8, 10, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.when));
        // The cases share one fixture. Without the clearing, the music noted in the first case
        // would satisfy the check of the later ones.
        m_journal.clear();
        LaunchServices services = Journaled();
        // Holds the request's callback until the polling below decides to answer. The seam refers
        // to it, so it is declared outside the seam and lasts until this case's objects are
        // destroyed.
        std::function<void(shell::VersionStatus)> answer;
        // With the network reported as reachable the version is really asked for; an offline start
        // would pass the check without calling the seam below.
        services.reachable = [] { return true; };
        services.fetchRemoteVersion = [&](std::function<void(shell::VersionStatus)> onResult) {
            // Answering inside the call covers a reply that arrives before the request function
            // has returned. The two other cases keep the callback for later.
            if (c.when == When::DuringTheRequest) {
                onResult(shell::VersionStatus::VersionDirty);
            } else {
                answer = std::move(onResult);
            }
        };
        bool buttonsShown = false;
        Launch& launch = StartLaunch(std::move(services));
        ASSERT_TRUE(RunUntil([&] {
            // Remembers whether the button was visible at any poll. The state at the end would not
            // tell, since the notice has hidden the buttons by then in all three cases.
            buttonsShown = buttonsShown || (Login() != nullptr && Shown(StartButton()));
            // This stands before the return, so in the AfterStep8 case the answer still goes out
            // in the very poll that finds step 10 reached and the flow finished.
            if (answer && ((c.when == When::BeforeStep8 && launch.Step() == 7) ||
                           (c.when == When::AfterStep8 && launch.Step() == 10))) {
                // The exchange empties the stored callback before it is called, so later polls
                // find nothing to answer and the result is delivered once.
                std::exchange(answer, {})(shell::VersionStatus::VersionDirty);
            }
            return launch.IsFinished();
        }));
        EXPECT_EQ(launch.Step(), c.lastStep);
        EXPECT_TRUE(launch.ForceUpdate());
        EXPECT_EQ(buttonsShown, c.buttonsEverShown);
        EXPECT_FALSE(Shown(StartButton())) << "the notice hides the buttons for good";
        EXPECT_TRUE(Login()->GetUIRef<platform::GameObject>("updatePanel")->IsActiveInHierarchy());
        EXPECT_EQ(Noted("sdk"), c.laterStepsRan);
        EXPECT_EQ(Noted("engine tuning"), c.laterStepsRan);
        EXPECT_TRUE(Noted("sound BGM_Scene")) << "the answer opens the screen with its music";
        // Both objects go before the next case starts its own. The frame afterwards lets the
        // destruction take effect, so that Login() does not find the old screen.
        platform::Destroy(launch.GetGameObject());
        platform::Destroy(Login()->GetGameObject());
        m_engine.RunFrames(1);
    }
}

// Both starts run in one fixture, which stands for one installation, and the journal is not
// cleared between them. The count therefore covers the two starts together.
TEST_F(LaunchTest, ThePrivacyDialogIsOfferedOncePerInstallation) {
    for (int start = 0; start < 2; ++start) {
        Launch& launch = StartLaunch(Journaled());
        ASSERT_TRUE(RunUntil([&] { return launch.IsFinished(); }));
        platform::Destroy(launch.GetGameObject());
        m_engine.RunFrames(1);
    }
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "privacy"), 1);
}

// InitSDK is static and needs no start-up object. It runs the registrations in the order given and
// catches the exception itself: "first" has run, "broken" stops the loop, and "third" is not
// reached.
TEST_F(LaunchTest, ARegistrationThatThrowsIsLoggedAndSkipsTheRest) {
    std::vector<std::string> ran;
    log::Capture capture;
    Launch::InitSDK({{"first", [&] { ran.push_back("first"); }},
                     {"broken", [] { throw std::runtime_error("no key"); }},
                     {"third", [&] { ran.push_back("third"); }}});
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_TRUE(capture.Contains("no key", log::Level::Error));
}

TEST_F(LaunchTest, ARestartKeepsEveryMemberAndOpensAFreshLoginScreen) {
    log::Capture capture;
    Launch& launch = StartLaunch(Journaled());
    ASSERT_TRUE(RunUntil([&] { return launch.IsFinished(); }));
    UIKxLogin* first = Login();
    // The addresses are compared, not the contents, so a member that was rebuilt with the same
    // data would still be noticed.
    const void* members[] = {m_game->GetLocalPlayer(), m_game->GetPlayerData(),     m_game->GetGameDataManager(),
                             m_game->GetUIManager(),   &m_game->GetConfigManager(), m_game->GetBackMetaPushUIMgr()};
    // Gives the restart a panel to close; the frames let it finish loading first.
    m_manager->Open("UI_Offline");
    m_engine.RunFrames(20);
    ASSERT_TRUE(m_manager->IsLoaded("UI_Offline"));
    // With the first screen gone, a login screen found after the restart has to be a new one.
    platform::Destroy(first->GetGameObject()); // as the road's close leaves it
    m_engine.RunFrames(1);

    m_game->RestartGame();
    ASSERT_TRUE(RunUntil([&] { return Login() != nullptr && Shown(StartButton()); }));
    const void* after[] = {m_game->GetLocalPlayer(), m_game->GetPlayerData(),     m_game->GetGameDataManager(),
                           m_game->GetUIManager(),   &m_game->GetConfigManager(), m_game->GetBackMetaPushUIMgr()};
    EXPECT_TRUE(std::equal(std::begin(members), std::end(members), std::begin(after)));
    EXPECT_FALSE(m_manager->IsLoaded("UI_Offline")) << "every panel closes";
    EXPECT_FALSE(m_game->GetPlayerData()->IsInGame());
    // The capture has been running since before the first start, so one line in total means that
    // the restart did not go through step 6 again.
    EXPECT_EQ(std::count_if(capture.Lines().begin(), capture.Lines().end(),
                            [](const auto& line) { return line.text == "InitFlow step 6"; }),
              1)
        << "nothing of start-up runs again";
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "sound BGM_Scene"), 1) << "no second opening";
}

// The start-up object is found through the context it was made in: a fresh context (the next test's) sees
// none, and none is left once its object is gone.
TEST_F(LaunchTest, TheStartUpObjectBelongsToItsContextAndGoesWithItsObject) {
    EXPECT_EQ(Launch::Instance(), nullptr);
    EXPECT_EQ(Launch::InstanceObject(), nullptr);
    Launch& launch = StartLaunch(BaseLaunch());
    EXPECT_EQ(Launch::Instance(), &launch);
    EXPECT_EQ(Launch::InstanceObject(), launch.GetGameObject());
    {
        // Makes a new context the current one until the end of this block. Leaving the block
        // brings the outer context back, which the check after it relies on.
        platform::ContextScope fresh;
        EXPECT_EQ(Launch::Instance(), nullptr);
        EXPECT_EQ(Launch::InstanceObject(), nullptr);
    }
    EXPECT_EQ(Launch::Instance(), &launch) << "the outer context's object again";
    platform::Destroy(launch.GetGameObject());
    m_engine.RunFrames(1);
    EXPECT_EQ(Launch::Instance(), nullptr);
    EXPECT_EQ(Launch::InstanceObject(), nullptr);
}

TEST_F(LaunchTest, FirstSession15GoesOutOnceAfterFifteenMinutesOfTheProcessThatCreatedTheAccount) {
    // The seam below reads this variable by reference, so assigning to it moves the start-up's
    // clock without any waiting.
    platform::DateTime now = platform::DateTime::FromUnixSeconds(1'800'000'000);
    std::vector<std::string> sent;
    LaunchServices services = Journaled();
    services.utcNow = [&] { return now; };
    services.sendAttribution = [&](std::string_view name, bool onlyFirst) {
        // The suffix keeps the onlyFirst flag visible in the comparison: a send without the flag
        // would be recorded as the bare name.
        sent.push_back(std::string(name) + (onlyFirst ? " once" : ""));
    };
    Launch& launch = StartLaunch(std::move(services));
    ASSERT_TRUE(RunUntil([&] { return launch.IsFinished(); }));
    shell::LocalData& local = m_game->GetLocalPlayer()->Local();
    local.InitData();
    // Lines the clock up with the login time InitData has just set, so that the minutes added
    // below count from zero.
    now = local.LoginTime();
    local.SetNeedFirstSession15(true); // the first upload created the account in this process
    // The threshold is approached from both sides: 14.9 minutes send nothing, 0.2 more make 15.1
    // and send the event, and another 30 make 45.1 without a second one.
    now = now + platform::TimeSpan::FromMinutes(14.9);
    m_engine.RunFrames(2);
    EXPECT_TRUE(sent.empty());
    now = now + platform::TimeSpan::FromMinutes(0.2);
    m_engine.RunFrames(2);
    EXPECT_EQ(sent, std::vector<std::string>{"First_Session15 once"});
    now = now + platform::TimeSpan::FromMinutes(30);
    m_engine.RunFrames(2);
    EXPECT_EQ(sent.size(), 1U);
}

} // namespace
} // namespace orvel::app::test
