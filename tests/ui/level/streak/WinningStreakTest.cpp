// The winning-streak screens from the game's built content, over a fake streak reward (running, the stage last
// shown, its end) and a scripted random source: the stage cards per stage, the viewer chat's order, pauses and
// scroll, the streak slots per count, the overview's stage-up, the streak-aware fail panel's roads and the
// reward explanation panel.

#include "../LevelPanelContentTest.h"

#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "player/Event.h"
#include "support/GoldenImage.h"
#include "ui/framework/UIManager.h"
#include "ui/level/streak/UIStreakRewards.h"
#include "ui/level/streak/UIWinningStreakFail.h"
#include "ui/level/streak/WinningStreakServices.h"
#include "ui/level/streak/WinningStreakTalkCtrl.h"

#include "shop/ShopServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orvel::test::streak {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using ui::level::UIWinningStreakFail;
using ui::level::WinningStreakServices;
using ui::level::WinningStreakTalkCtrl;

constexpr std::string_view kStreak = "UI_WinningStreak";
constexpr std::string_view kFail = "UI_WinningStreakFail";
constexpr std::string_view kIllustrate = "UI_Match3Illustrate_Reward";
constexpr std::string_view kStartPanel = "UI_Match3StartPanel";

class FakeStreakReward final : public ui::level::IWinningStreakReward {
public:
    bool IsRunning() const override { return running; }
    int32_t PrevStage() const override { return prevStage; }
    void SetPrevStage(int32_t stage) override { prevStage = stage; }
    // The caller owns the returned subscription, and the listener lasts only as long as it does.
    // The tests count the listeners to see that a closed panel has let go.
    platform::Subscription SubscribeClose(std::function<void()> onClose) override {
        return closed.Subscribe(std::move(onClose));
    }
    // The flag falls before the listeners run, so a panel that asks IsRunning from its callback
    // already gets the new answer.
    void Stop() {
        running = false;
        closed.Invoke();
    }

    bool running = true;
    int32_t prevStage = 0;
    player::Event<> closed;
};

// Always the low end of the range.
class LowRandom final : public schema::config::ITableRandom {
public:
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    double RangeReal(double min, double) override { return min; }
};

// What the streak panels ask of the level screen, in order.
class StreakLevelScreen final : public ui::level::ILevelScreen {
public:
    bool IsLoaded() const override { return true; }
    void Resume() override { calls.push_back("Resume"); }
    // Only the number of props is written down: packs 1 and 3 with five moves give "AddStep 5 with
    // 2".
    void AddStep(int32_t steps, const std::vector<match3::EPropId>& props) override {
        calls.push_back("AddStep " + std::to_string(steps) + " with " + std::to_string(props.size()));
    }
    void ExecuteFailQuitCommand() override { calls.push_back("ExecuteFailQuitCommand"); }
    void ClearFailQuitCommand() override { calls.push_back("ClearFailQuitCommand"); }
    void ExecuteSuccessQuitCommand(std::string_view uiName) override {
        calls.push_back("ExecuteSuccessQuitCommand " + std::string(uiName));
    }
    // One list for all calls, so a test compares their order as well as their presence.
    std::vector<std::string> calls;
};

class WinningStreakScreens : public LevelPanelContentTest {
protected:
    WinningStreakScreens() {
        WinningStreakServices::SetReward(&m_reward);
        WinningStreakServices::SetRandom(&m_random);
        // Takes the place of the base fixture's screen fake, because these tests need the
        // arguments of the calls in the record too.
        ui::level::LevelPanelServices::SetLevelScreen(&m_level);
    }
    // Panels go first, while the fakes they call and are subscribed to still exist. The two frames
    // let the closed panels really be destroyed; after that the services can be taken away.
    ~WinningStreakScreens() override {
        m_manager->CloseAll();
        Settle(2);
        // Hands the slot back to the base fixture's own fake, whose destructor is still to run.
        ui::level::LevelPanelServices::SetLevelScreen(&m_screen);
        WinningStreakServices::SetReward(nullptr);
        WinningStreakServices::SetRandom(nullptr);
    }
    void SetStreak(int32_t wins) { Player().Data()->set_winningstreak(wins); }
    platform::GameObject* Card(int stage, std::string_view child) {
        return Find(kStreak, "Root/Streak" + std::to_string(stage) + "/" + std::string(child));
    }
    // Reads the object's own switch, not whether its parents are active. An object that is not
    // there counts as not shown.
    bool Shown(int stage, std::string_view child) {
        platform::GameObject* object = Card(stage, child);
        return object != nullptr && object->IsActiveSelf();
    }
    // Null when the card or its chat component is missing, so the tests assert on it before they
    // use it.
    WinningStreakTalkCtrl* Talk(int stage) {
        platform::GameObject* object = Card(stage, "TalkCtrl");
        return object != nullptr ? object->GetComponent<WinningStreakTalkCtrl>() : nullptr;
    }
    // The chat's lines as "name: message", oldest first.
    static std::vector<std::string> Lines(const WinningStreakTalkCtrl& talk) {
        std::vector<std::string> lines;
        for (platform::GameObject* line : talk.Talks()) {
            const auto text = [&](std::string_view name) {
                auto* label = line->FindChild(name)->GetComponent<platform::ui::Text>();
                return label != nullptr ? label->GetText() : std::string();
            };
            // The colon is part of the name label's own text; only the space is added here.
            lines.push_back(text("TalkerName") + " " + text("Msg"));
        }
        return lines;
    }
    // The y position of the container that holds the lines. The chat scrolls by moving it up, so
    // the tests compare it with its position at rest.
    static float MoverY(const WinningStreakTalkCtrl& talk) {
        return platform::ui::RectTransform::Of(talk.GetGameObject()->FindChild("Mover"))->GetAnchoredPosition().y;
    }

    FakeStreakReward m_reward;
    LowRandom m_random;
    StreakLevelScreen m_level;
};

// Stages need 1, 2 and 3 wins; stage 3's chat is the third set of messages.
TEST_F(WinningStreakScreens, CardsMaskStagesAheadAndTheCurrentStageGoesLive) {
    struct Case {
        int32_t wins;
        bool running;
        // The highest stage whose wins are reached: 2 wins give stage 2, and 7 wins stay at 3
        // because there is no stage above it. When the activity is not running it is 0, whatever
        // the wins, and all cards are masked.
        int current; // 0: no stage
    };
    for (const Case c : {Case{0, true, 0}, Case{2, true, 2}, Case{7, true, 3}, Case{2, false, 0}}) {
        SetStreak(c.wins);
        m_reward.running = c.running;
        m_manager->Push(kStreak);
        Settle();
        for (int stage = 1; stage <= 3; ++stage) {
            const std::string at = "wins " + std::to_string(c.wins) + " stage " + std::to_string(stage);
            // Mask and Check are not opposites: a stage already passed has neither. With 2 wins,
            // card 1 is plain, card 2 is checked and live, and card 3 is masked.
            EXPECT_EQ(Shown(stage, "Mask"), stage > c.current) << at;
            EXPECT_EQ(Shown(stage, "Check"), stage == c.current) << at;
            EXPECT_EQ(Shown(stage, "LIVE"), stage == c.current) << at;
            EXPECT_EQ(Shown(stage, "TalkCtrl"), stage == c.current) << at;
        }
        if (c.current > 0) {
            ASSERT_NE(Talk(c.current), nullptr);
            EXPECT_EQ(Talk(c.current)->Talks().size(), 1u) << "the chat starts with one line";
        }
        // The panel is opened afresh for each case, since the streak and the running flag are set
        // before it is pushed.
        m_manager->Close(kStreak);
        Settle();
    }
}

TEST_F(WinningStreakScreens, TheStreakPanelClosesWhenTheActivityStopsAndRunsTheLevelsSuccessQuit) {
    SetStreak(1);
    m_manager->Push(kStreak);
    Settle();
    ASSERT_TRUE(m_manager->IsLoaded(kStreak));
    m_reward.Stop();
    Settle();
    EXPECT_FALSE(m_manager->IsLoaded(kStreak));
    EXPECT_EQ(m_level.calls, std::vector<std::string>{"ExecuteSuccessQuitCommand UI_WinningStreak"});
    // The listener is dropped when the panel is destroyed, which comes a little after it has
    // stopped counting as loaded.
    Settle(2);
    EXPECT_EQ(m_reward.closed.Count(), 0u) << "the listener goes with the panel";
}

TEST_F(WinningStreakScreens, StartGameBringsTheStartPanelUnlessTheStackHoldsIt) {
    SetStreak(1);
    m_manager->Push(kStreak);
    Settle();
    Tap(kStreak, "Root/StartGame");
    EXPECT_FALSE(m_manager->IsLoaded(kStreak));
    EXPECT_TRUE(m_manager->IsLoaded(kStartPanel)) << "pushed: the stack had no start panel";

    // The start panel now lies below on the stack. A covered panel is unloaded but keeps its
    // entry, so not being loaded does not mean that it has to be pushed again.
    m_manager->Push(kStreak);
    Settle();
    EXPECT_FALSE(m_manager->IsLoaded(kStartPanel)) << "covered by the streak panel";
    Tap(kStreak, "Root/StartGame");
    EXPECT_TRUE(m_manager->IsLoaded(kStartPanel)) << "the start panel below comes back";
    // Being loaded would also be true with two entries, so the stack itself is counted.
    EXPECT_EQ(std::ranges::count_if(m_manager->StackUIs(), [](const auto& entry) { return entry.name == kStartPanel; }),
              1)
        << "not pushed a second time";
}

// With the low end of every draw the shuffle of three messages yields 1, 2, 0 and takes them from the end;
// stage 1's pauses are [3, 6) seconds, here 3.
TEST_F(WinningStreakScreens, TheChatAddsShuffledLinesAndScrollsOnTheThird) {
    SetStreak(1);
    m_manager->Push(kStreak);
    Settle();
    WinningStreakTalkCtrl* talk = Talk(1);
    ASSERT_NE(talk, nullptr);
    // The order 1, 2, 0 has already given away its last entry, 0, for the first line. Next come 2
    // and then 1, and the list is empty after the third line.
    EXPECT_EQ(talk->RandomIndex(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(talk->NextWait(), 3);
    EXPECT_EQ(Lines(*talk), std::vector<std::string>{"GlossyLily: Good luck!"});
    const float rest = MoverY(*talk);
    // Returns the frames it took, so a pause can be measured. The limit of 600 frames, 10 s, ends
    // the loop when no line comes.
    const auto runUntilLines = [&](size_t count) {
        int frames = 0;
        while (talk->Talks().size() < count && frames < 600) {
            m_engine.RunFrame();
            ++frames;
        }
        return frames;
    };
    // The count is not used here, because part of the first pause had already passed during the
    // settling above.
    runUntilLines(2);
    EXPECT_EQ(Lines(*talk), (std::vector<std::string>{"GlossyLily: Good luck!", "BlushQueen: Let's go, let's go!"}));
    EXPECT_FLOAT_EQ(MoverY(*talk), rest) << "two lines fit";
    // A pause of 3 s is 180 frames; two frames either way are allowed for rounding the time to
    // frames.
    EXPECT_NEAR(runUntilLines(3), 3 * 60, 2) << "the next line 3 s later";
    // Looks into the middle of the scroll: 6 frames in, the container is on its way up but has not
    // yet covered one line's height. By the 21st frame the scroll is over and the oldest line is
    // gone.
    Settle(6);
    EXPECT_GT(MoverY(*talk), rest) << "scrolling up";
    EXPECT_LT(MoverY(*talk), rest + talk->ChildHeight);
    EXPECT_EQ(talk->Talks().size(), 3u) << "the oldest line stays until the scroll ends";
    Settle(15);
    EXPECT_EQ(Lines(*talk), (std::vector<std::string>{"BlushQueen: Let's go, let's go!", "Zorid_99: You can do it!"}));
    EXPECT_FLOAT_EQ(MoverY(*talk), rest) << "back down once the oldest line went";
    // The fourth line finds the list empty, so three messages are shuffled again and one is taken
    // at once, which leaves two.
    Settle(3 * 60);
    EXPECT_EQ(talk->RandomIndex().size(), 2u) << "a new round of the three messages";
}

TEST_F(WinningStreakScreens, AChatPauseBelowOneSecondWaitsOneSecond) {
    SetStreak(2);
    m_manager->Push(kStreak);
    Settle();
    WinningStreakTalkCtrl* talk = Talk(2);
    ASSERT_NE(talk, nullptr);
    cfg::WinningStreakConfig fast;
    fast.set_stage_id(2);
    fast.set_viewer_message_mintime(0);
    // The low end of the draw is 0 seconds here. Without the floor of one second a line would be
    // added with no pause.
    fast.set_viewer_message_maxtime(1);
    // Called on a chat that is already running, so this also checks that the old lines are cleared
    // and the old timer does not go on beside the new one.
    talk->OnOpen(fast);
    EXPECT_EQ(talk->NextWait(), 1);
    EXPECT_EQ(talk->Talks().size(), 1u) << "a restart begins a new chat";
    // One second is 60 frames; one more lets the timer fire.
    Settle(61);
    EXPECT_EQ(talk->Talks().size(), 2u);

    cfg::WinningStreakConfig silent;
    silent.set_stage_id(9);
    talk->OnOpen(silent);
    // Twice the shortest pause, so the empty chat is not merely one still waiting for its first
    // line.
    Settle(120);
    EXPECT_TRUE(talk->Talks().empty()) << "a stage without messages shows nothing";
}

TEST_F(WinningStreakScreens, SlotsPerStreakCount) {
    // The fail panel serves only as a host for the reward row, which is then driven directly.
    m_manager->Push(kFail, std::any(UIWinningStreakFail::OpenParam{}));
    Settle();
    platform::GameObject* row = Find(kFail, "Root/Screen/Rewards");
    ASSERT_NE(row, nullptr);
    auto* rewards = row->GetComponent<ui::level::UIStreakRewards>();
    ASSERT_NE(rewards, nullptr);
    struct Case {
        int32_t streak;
        int32_t slot;
    };
    // The count stops at three: a streak of 7 fills the same slot as a streak of 3. The fourth
    // slot is not reached by any streak, only by a list of four rewards as below.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}}) {
        rewards->Show(c.streak);
        EXPECT_EQ(rewards->Shown(), c.slot) << "streak " << c.streak;
        EXPECT_FALSE(row->FindChild("FourItem")->IsActiveSelf());
    }
    rewards->Show(std::vector<std::string>{"1", "2:2", "3", "4"});
    EXPECT_EQ(rewards->Shown(), 4) << "four rewards";
    rewards->Show(std::vector<std::string>{});
    EXPECT_EQ(rewards->Shown(), 0);
}

// A hard level's reward tag, the close button and the streak overview share the panel's top: none covers
// another, so the close button takes its tap and "Win streak: 2" reads whole.
TEST_F(WinningStreakScreens, AHardLevelsTagLeavesTheCloseButtonAndTheStreakTextFree) {
    // The screen box of a child of the start panel.
    const auto box = [&](std::string_view child) {
        // Corners 0 and 2 lie opposite each other, so they give the box as left, bottom, right,
        // top, the order the overlap check relies on.
        const auto corners = platform::ui::RectTransform::Of(Find(kStartPanel, child))->GetWorldCorners();
        return std::array<float, 4>{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    };
    // The comparisons are strict, so boxes that just share an edge do not overlap: a right edge at
    // 100 and a left edge at 100 pass.
    const auto overlap = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    SetStreak(2);
    // The same as the current stage, so no stage rise is played and the overview stands still for
    // the picture.
    m_reward.prevStage = 2;
    Player().SetLevel(10);
    m_manager->Push(kStartPanel);
    Settle(40);
    ASSERT_TRUE(ActiveAt(kStartPanel, "Root/Tag")) << "a hard level shows its reward tag";
    ASSERT_TRUE(ActiveAt(kStartPanel, "Root/StreakOverview"));
    EXPECT_EQ(TextAt(kStartPanel, "Root/Tag/RewardText"), "x2");
    const auto tag = box("Root/Tag/Background");
    for (const char* other : {"Root/CloseButton", "Root/StreakOverview", "Root/BGSelectorIcon", "Root/LevelHeader"}) {
        EXPECT_FALSE(overlap(tag, box(other))) << "the tag covers " << other;
    }
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Match3StartPanel_HardStreak.png",
        "UI_Match3StartPanel_HardStreak");
}

// The overview sits on the start panel; the stage rises from 1 to 2 between two showings.
TEST_F(WinningStreakScreens, TheOverviewPlaysAStageRiseOnceThenShowsTheCountAtOnce) {
    const auto overview = [&](std::string_view child) {
        return Find(kStartPanel, "Root/StreakOverview/" + std::string(child));
    };
    // Finds the row anew on each call, since the start panel is closed and opened again further
    // down.
    const auto slot = [&] { return overview("Rewards")->GetComponent<ui::level::UIStreakRewards>()->Shown(); };
    SetStreak(2);
    // 2 wins mean stage 2 and the stage last shown is 1, which is the gap that starts the effect.
    m_reward.prevStage = 1;
    m_manager->Push(kStartPanel);
    Settle(2);
    ASSERT_NE(Find(kStartPanel, "Root/StreakOverview"), nullptr);
    EXPECT_TRUE(Find(kStartPanel, "Root/StreakOverview")->IsActiveSelf()) << "the activity runs";
    // Recorded at once and not at the end, so a player who leaves during the effect does not see
    // the same rise again.
    EXPECT_EQ(m_reward.prevStage, 2) << "recorded before the effect";
    EXPECT_EQ(slot(), 1) << "the old stage first";
    EXPECT_FALSE(overview("ExchangeEffect")->IsActiveSelf());
    // 72 frames so far are 1.2 s, just short of the 1.25 s. The next 10 bring it to 82 frames,
    // about 1.37 s, and the new stage is in place.
    Settle(70);
    EXPECT_EQ(slot(), 1) << "for 1.25 s";
    Settle(10);
    EXPECT_EQ(slot(), 2);
    EXPECT_TRUE(overview("ExchangeEffect")->IsActiveSelf());
    EXPECT_EQ(TextAt(kStartPanel, "Root/StreakOverview/LiveCount"), "500") << "stage 2's viewers from 500";
    EXPECT_EQ(TextAt(kStartPanel, "Root/StreakOverview/StreakText"), "Win streak: 2");
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Match3StartPanel_Streak.png",
        "UI_Match3StartPanel_Streak");

    m_manager->CloseAll();
    Settle(2);
    // A second opening with stage 2 already recorded: there is no gap between the stages and so
    // nothing to play.
    m_manager->Push(kStartPanel);
    Settle(2);
    EXPECT_EQ(slot(), 2) << "no rise: the count at once";
    EXPECT_FALSE(overview("ExchangeEffect")->IsActiveSelf());
    Settle();
    Tap(kStartPanel, "Root/StreakOverview/DetailBtn");
    EXPECT_TRUE(m_manager->IsLoaded(kStreak)) << "the details button opens the streak panel";
    m_manager->Close(kStreak);
    Settle();
    m_reward.Stop();
    // No frame is run after the stop, so the overview must hide in the callback itself.
    EXPECT_FALSE(Find(kStartPanel, "Root/StreakOverview")->IsActiveSelf()) << "hidden when the activity stops";
}

TEST_F(WinningStreakScreens, TheFailPanelOffersMovesAfterAFailureAndPlayingOnAfterAQuit) {
    SetStreak(3);
    struct Case {
        UIWinningStreakFail::QuitFrom from;
        bool fail;
    };
    for (const Case c : {Case{UIWinningStreakFail::QuitFrom::FailPanel, true},
                         Case{UIWinningStreakFail::QuitFrom::QuitPanel, false}}) {
        // Both cases carry the same price, and its label is checked even after a quit, when the
        // button that holds it is hidden.
        m_manager->Push(kFail, std::any(UIWinningStreakFail::OpenParam{.from = c.from, .piece = 900}));
        Settle();
        for (const char* child : {"Root/HideAddStep", "Root/PlayOnButton", "Root/HideTryagain"}) {
            EXPECT_EQ(ActiveAt(kFail, child), c.fail) << child;
        }
        for (const char* child : {"Root/HideContinue", "Root/ContinueButton"}) {
            EXPECT_EQ(ActiveAt(kFail, child), !c.fail) << child;
        }
        EXPECT_EQ(TextAt(kFail, "Root/Screen/LiveCount"), "1500 viewer") << "stage 3's viewers from 1500";
        EXPECT_EQ(TextAt(kFail, "Root/PlayOnButton/PieceText"), "<sprite name=diamond> 900 PLAY ON");
        EXPECT_EQ(Find(kFail, "Root/Screen/Rewards")->GetComponent<ui::level::UIStreakRewards>()->Shown(), 3);
        m_manager->Close(kFail);
        Settle();
    }
}

TEST_F(WinningStreakScreens, TheFailPanelsRoads) {
    SetStreak(1);
    // Clears the record on each opening, so the calls compared below belong to one road only.
    const auto open = [&](UIWinningStreakFail::QuitFrom from) {
        m_level.calls.clear();
        m_manager->Push(kFail, std::any(UIWinningStreakFail::OpenParam{.from = from, .piece = 900, .packs = {1, 3}}));
        Settle();
    };
    SetDiamonds(1000);
    open(UIWinningStreakFail::QuitFrom::FailPanel);
    Tap(kFail, "Root/PlayOnButton");
    // The waiting fail quit is dropped before the level resumes, and the moves are added last.
    // Left in place, the quit could still end a level that the player has paid to go on with.
    EXPECT_EQ(m_level.calls, (std::vector<std::string>{"ClearFailQuitCommand", "Resume", "AddStep 5 with 2"}));
    // 1000 less the price of 900. This rest is too small for a second purchase, which the next
    // road relies on.
    EXPECT_EQ(Player().Diamond(), 100);
    EXPECT_FALSE(m_manager->IsLoaded(kFail));

    open(UIWinningStreakFail::QuitFrom::FailPanel);
    {
        // The tap below opens the shop, so its types have to be registered by then; the log
        // capture shows that it opens without errors.
        shop::RegisterShopTypes();
        platform::log::Capture capture;
        Tap(kFail, "Root/PlayOnButton");
        EXPECT_TRUE(m_manager->IsLoaded("UI_Bank_Mall")) << "too few diamonds: the shop's extra-moves page";
        EXPECT_FALSE(capture.Contains("", platform::log::Level::Error));
    }
    EXPECT_TRUE(m_level.calls.empty()) << "too few diamonds: nothing goes on";
    EXPECT_EQ(Player().Diamond(), 100);
    // Takes away both the shop page and the fail panel, which stays open when the player cannot
    // pay.
    m_manager->CloseAll();
    Settle();

    open(UIWinningStreakFail::QuitFrom::QuitPanel);
    Tap(kFail, "Root/ContinueButton");
    // Going on after a quit is free: the level resumes with no moves added.
    EXPECT_EQ(m_level.calls, (std::vector<std::string>{"ClearFailQuitCommand", "Resume"}));

    open(UIWinningStreakFail::QuitFrom::QuitPanel);
    Tap(kFail, "Root/GiveupButton");
    EXPECT_EQ(m_level.calls, std::vector<std::string>{"ExecuteFailQuitCommand"});
    EXPECT_FALSE(m_manager->IsLoaded(kFail));

    open(UIWinningStreakFail::QuitFrom::FailPanel);
    // The streak ends while the panel waits for a choice. It must not stay open over an activity
    // that is gone, so it takes the same road as the give-up button.
    m_reward.Stop();
    Settle();
    EXPECT_EQ(m_level.calls, std::vector<std::string>{"ExecuteFailQuitCommand"}) << "the activity's end gives up";
    EXPECT_FALSE(m_manager->IsLoaded(kFail));
}

TEST_F(WinningStreakScreens, TheExplanationPanelClosesOnSkipOrATapAnywhere) {
    for (const char* button : {"Root/SkipButton", "FullScreenButton"}) {
        // Pushed again for each button, because the tap before has closed it.
        m_manager->Push(kIllustrate);
        Settle();
        ASSERT_TRUE(m_manager->IsLoaded(kIllustrate));
        Tap(kIllustrate, button);
        EXPECT_FALSE(m_manager->IsLoaded(kIllustrate)) << button;
    }
}

TEST_F(WinningStreakScreens, StreakPanelPicture) {
    SetStreak(2);
    m_manager->Push(kStreak);
    // 150 frames are 2.5 s, late enough for the second line of stage 2's chat and too early for a
    // third. The check of two lines below pins that moment, so a changed pause is reported there
    // before the pictures differ.
    Settle(2 * 60 + 30);
    ASSERT_NE(Talk(2), nullptr);
    ASSERT_EQ(Talk(2)->Talks().size(), 2u);
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_WinningStreak.png",
                        std::string(kStreak));
}

} // namespace
} // namespace orvel::test::streak
