// The in-level booster bar on the real level screen, engine and board: its lock rule, counts, free and
// time-limited markers, its answers to the engine's booster actions and hints, taps on its buttons, and
// its picture with a selected booster and a hint.

#include "LevelScreenTest.h"

#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/view/hints/MatchPropHintParam.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSink.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "sdk/ThinkingAnalyticsSDK.h"
#include "sdk/core/SDK.h"
#include "support/GoldenImage.h"
#include "ui/framework/UIManager.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/props/UIMatch3Props.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"

#include <gtest/gtest.h>

namespace orvel::ui::level::test {
namespace {

using match3::EMatchActionType;
using match3::EPropId;

// The four ids must stay consecutive and in this order: Start() counts up from kHammer to set the
// stocks, and the tests find an id's stock at `id - kHammer`.
constexpr int32_t kHammer = 5;
constexpr int32_t kRefresh = 6;
constexpr int32_t kDart = 7;
constexpr int32_t kBowling = 8;
// The main level at which every tool of the content is unlocked (the bowling ball's unlock level).
constexpr int32_t kAllUnlocked = 18;

// The name is part of the object names in the screen, such as HammerButton and HammerCanvas, so it
// must match them letter for letter. Any id other than the first three gives Bowling.
std::string Name(int32_t id) {
    switch (id) {
    case kHammer:
        return "Hammer";
    case kRefresh:
        return "Refresh";
    case kDart:
        return "Dart";
    default:
        return "Bowling";
    }
}

// The first of every choice: the same board and effects whichever tests ran before.
class FirstChoice final : public match3::IHostRandom {
public:
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
};

class BoosterBarTest : public LevelScreenTest {
protected:
    BoosterBarTest() {
        // The panel types are registered before any test taps a tool, since an empty one opens the
        // purchase panel through the manager.
        RegisterLevelPanelTypes();
        // A global pointer to a member of this fixture. The destructor sets it back to null before
        // the member is destroyed, so no later test reaches a dead object.
        match3::Match3::HostRandom = &m_random;
    }
    ~BoosterBarTest() override { match3::Match3::HostRandom = nullptr; }

    // Enters a main level with these stocks of Hammer, Refresh, Dart and Bowling.
    void Start(int32_t level, std::array<int32_t, 4> stocks) {
        // Level and stocks are set before the screen is entered, so the bar's first drawing
        // already shows them. The array runs in id order from the hammer on.
        m_player->SetLevel(level);
        for (int i = 0; i < 4; ++i) {
            m_player->SetProp(kHammer + i, stocks[i]);
        }
        ASSERT_TRUE(EnterAndStart());
        ASSERT_NE(Bar(), nullptr);
    }
    UIMatch3Props* Bar() const { return Screen() != nullptr ? Screen()->Props() : nullptr; }
    std::string Button(int32_t id) const { return "PropWidget/" + Name(id) + "Button"; }
    // For the hammer and the child HammerLock this gives
    // PropWidget/HammerButton/HammerCanvas/HammerLock, a path below the level screen.
    std::string InCanvas(int32_t id, std::string_view child) const {
        return Button(id) + "/" + Name(id) + "Canvas/" + std::string(child);
    }
    std::string Label(int32_t id) const { return InCanvas(id, Name(id) + "LabelBG/" + Name(id) + "Label"); }
    platform::ui::Text* LabelText(int32_t id) const {
        platform::GameObject* object = Child(Label(id));
        return object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
    }
    // An object below a hidden parent counts as hidden. A path that does not exist also gives
    // false, so a new path needs a check that expects true somewhere as well.
    bool Shown(std::string_view path) const {
        platform::GameObject* object = Child(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // `success` matters when a use ends: true means that the tool was applied, and the default
    // stands for a cancelled selection.
    void Send(EMatchActionType kind, EPropId id, bool success = false) {
        match3::MatchPropParam payload;
        payload.PropId = id;
        payload.IsScueess = success;
        Execute(kind, payload);
    }
    // `force` picks between the two effects of the shuffle; the other tools have one effect here.
    void Hint(EMatchActionType kind, EPropId id, bool force) {
        match3::view::MatchPropHintParam payload;
        payload.PropId = id;
        payload.IsForceRefresh = force;
        Execute(kind, payload);
    }
    // One match action with its payload, as the board view hands it to the screen.
    void Execute(EMatchActionType kind, match3::IActionParam& payload) {
        match3::MatchActionParam action;
        action.MatchActionType = kind;
        action.Param = &payload;
        Screen()->Execute(action);
        // The payload belongs to the caller's stack, so the action lets go of it before it is
        // destroyed itself.
        action.Param = nullptr;
    }
    FirstChoice m_random;

    void Tap(std::string_view path, int frames = 10) {
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_Match3/" + std::string(path))) << path;
        m_engine.RunFrames(frames);
    }
    // A toast with this text is up.
    bool ToastShows(std::string_view text) const {
        // The search starts at the screen's parent, because a toast is not a child of the level
        // screen. The text has to match in full.
        for (platform::ui::Text* shown :
             Screen()->GetGameObject()->GetParent()->GetComponentsInChildren<platform::ui::Text>()) {
            if (shown->GetText() == text) {
                return true;
            }
        }
        return false;
    }
    // The raised canvas's sorting: (layer, order); ("", -1) for none.
    std::pair<std::string, int> Sorting(int32_t id) const {
        platform::ui::Canvas* canvas = Bar()->GetPropCanvas(id);
        // A missing canvas and one that does not override its sorting give the same answer, which
        // the tests read as a lowered tool.
        if (canvas == nullptr || !canvas->GetOverrideSorting()) {
            return {"", -1};
        }
        return {canvas->GetSortingLayerName(), canvas->GetSortingOrder()};
    }
};

TEST(BoosterLockRule, UnlockLevelAndLevelType) {
    struct Case {
        int32_t level;
        int32_t unlock;
        bool mainLevel;
        bool locked;
    };
    // Below the unlock level a tool is locked, above it open, whatever the level type. At exactly
    // that level the type decides: 12 of 12 is open on a main level and still locked on a gold or
    // infinity one.
    const Case cases[] = {
        {11, 12, true, true},   {12, 12, true, false}, {12, 12, false, true},
        {13, 12, false, false}, {1, 0, true, false},   {20, 12, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIMatch3Props::IsLockAt(c.level, c.unlock, c.mainLevel), c.locked)
            << "level " << c.level << " unlock " << c.unlock << (c.mainLevel ? " main" : " gold/infinity");
    }
}

TEST_F(BoosterBarTest, LockedToolsShowTheirLockAndTellTheirUnlockLevel) {
    // Level 12 is where the hammer opens, while the shuffle waits until 14. Stocks of two make
    // sure that the shuffle is refused for its lock and not for being empty, which would lead to
    // the purchase panel.
    Start(12, {2, 2, 2, 2});
    EXPECT_FALSE(Bar()->IsLock(kHammer)) << "unlocked at its own level on a main level";
    EXPECT_TRUE(Bar()->IsLock(kRefresh));
    EXPECT_FALSE(Shown(InCanvas(kHammer, "HammerLock")));
    EXPECT_TRUE(Shown(InCanvas(kRefresh, "RefreshLock")));
    EXPECT_EQ(TextOf(Label(kRefresh)), "");
    EXPECT_FALSE(Shown(InCanvas(kRefresh, "RefreshLabelBG")));
    const int32_t stock = m_player->GetProp(kRefresh);
    Tap(Button(kRefresh));
    EXPECT_TRUE(Bar()->GetPropAnimation(kRefresh)->IsPlaying("ui_match3_lock_click"));
    EXPECT_TRUE(ToastShows("The shuffle unlocks at level 14."));
    EXPECT_EQ(Screen()->GameRunner()->GetUseProp(), EPropId::None) << "a locked tool asks the engine nothing";
    EXPECT_EQ(m_player->GetProp(kRefresh), stock);
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3ItemPurchasePanel>());
}

TEST_F(BoosterBarTest, CountsFreeMarkersAndThePlusSign) {
    Start(kAllUnlocked, {0, 3, 1200, 1});
    // A tool given by the tutorial shows the free marker in place of its count. The bar then
    // reports kFreeCount for the bowling ball, although one is in stock.
    Send(EMatchActionType::BeginTutorialProp, EPropId::Bowling);
    struct Case {
        int32_t id;
        std::string text;
        int fontSize;
        bool free;
    };
    // An empty stock shows a plus sign in the larger size 50, a count is written in full in size
    // 40, and a free tool has no text, so its size is skipped.
    const Case cases[] = {
        {kHammer, "+", 50, false},
        {kRefresh, "3", 40, false},
        {kDart, "1200", 40, false},
        {kBowling, "", -1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextOf(Label(c.id)), c.text) << Name(c.id);
        if (c.fontSize > 0) {
            EXPECT_EQ(LabelText(c.id)->GetFontSize(), c.fontSize) << Name(c.id);
        }
        EXPECT_EQ(Shown(InCanvas(c.id, Name(c.id) + "Free")), c.free) << Name(c.id);
    }
    EXPECT_EQ(Bar()->GetPropNumber(kBowling), UIMatch3Props::kFreeCount);
}

TEST_F(BoosterBarTest, ARisingCountCountsUpAndAFallingOneIsWrittenAtOnce) {
    Start(kAllUnlocked, {2, 0, 0, 0});
    player::Grants(*m_player).AddItem(kHammer, 3, player::EItemReason::Mail);
    // No frame has run since the grant, so the label does not yet show a number. From the first
    // frame on it climbs from the old count 2 to the new 5.
    EXPECT_EQ(TextOf(Label(kHammer)), "+");
    std::vector<std::string> seen;
    // 70 frames are a little more than one second. Only changed texts are noted, so the list holds
    // each number once, in the order shown.
    for (int frame = 0; frame < 70; ++frame) {
        m_engine.RunFrame();
        if (seen.empty() || seen.back() != TextOf(Label(kHammer))) {
            seen.push_back(TextOf(Label(kHammer)));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "3", "4", "5"})) << "over one second";
    player::Grants(*m_player).MinusProp(kHammer, player::EItemReason::Level);
    // Read without running a frame, which proves that a falling count does not wait for the
    // animation.
    EXPECT_EQ(TextOf(Label(kHammer)), "4");
}

TEST_F(BoosterBarTest, ATimeLimitedHoldingHidesTheCountAndIsNeverTaken) {
    Start(kAllUnlocked, {2, 0, 0, 0});
    player::Grants(*m_player).AddItem(105, 1, player::EItemReason::Mail); // 30 minutes of hammers
    ASSERT_NE(m_player->PropTypeHaveUnLimit(kHammer), nullptr);
    m_engine.RunFrame();
    EXPECT_TRUE(Shown(InCanvas(kHammer, "hammerLimitRoot")));
    EXPECT_FALSE(Shown(Label(kHammer)));
    EXPECT_NE(TextOf(InCanvas(kHammer, "hammerLimitRoot/hammerLimitTime")), "");
    Send(EMatchActionType::BeginUseProp, EPropId::Hammer);
    // The use ends as a success, which would normally take one hammer, yet the stock stays at 2
    // while the time-limited holding runs.
    Send(EMatchActionType::EndUseProp, EPropId::Hammer, true);
    EXPECT_EQ(m_player->GetProp(kHammer), 2) << "the holding covers the use";

    // One second past the 30 minutes. The clock alone does not redraw the bar; the 70 frames after
    // it cover at least one of the checks made each second.
    m_clock.AdvanceSeconds(1801);
    m_engine.RunFrames(70);
    EXPECT_FALSE(Shown(InCanvas(kHammer, "hammerLimitRoot"))) << "rechecked every second below an hour";
    EXPECT_TRUE(Shown(Label(kHammer)));
    EXPECT_EQ(TextOf(Label(kHammer)), "2");
}

TEST_F(BoosterBarTest, ALongHoldingIsRecheckedOncePerMinute) {
    Start(kAllUnlocked, {2, 0, 0, 0});
    // Three items of 30 minutes make 5400 s, so 5401 s is just past the end. The bar last saw more
    // than an hour left and so waits a minute between checks: after 70 frames the marker is still
    // up, after 3600 more it is gone.
    player::Grants(*m_player).AddItem(105, 3, player::EItemReason::Mail); // 90 minutes
    m_engine.RunFrame();
    m_clock.AdvanceSeconds(5401);
    m_engine.RunFrames(70);
    EXPECT_TRUE(Shown(InCanvas(kHammer, "hammerLimitRoot"))) << "not yet rechecked";
    m_engine.RunFrames(60 * 60);
    EXPECT_FALSE(Shown(InCanvas(kHammer, "hammerLimitRoot")));
    EXPECT_EQ(TextOf(Label(kHammer)), "2");
}

TEST_F(BoosterBarTest, TheEngineSelectsSwitchesAndEndsTools) {
    Start(kAllUnlocked, {3, 3, 3, 3});
    const std::pair<std::string, int> raised{"UI", UIMatch3Props::kRaisedSortingOrder};
    // Lowered: back in the bar's own drawing, no sorting of its own (which would draw it over later panels).
    const std::pair<std::string, int> lowered{"", -1};
    struct Step {
        const char* what;
        EMatchActionType kind;
        EPropId id;
        bool success;
        int32_t raisedId; // 0: none raised
        bool panel;       // the info panel is open
        std::string name; // its name text while open
        std::array<int32_t, 4> stocks;
    };
    // The steps build on each other, so their order matters. Only a successful end takes stock:
    // the bowling ball goes from 3 to 2, then the shuffle, which was never selected, from 3 to 2.
    // The cancelled dart keeps its 3, and so does the hammer used in the tutorial, which is
    // neither raised nor given an info panel.
    const Step steps[] = {
        {"select", EMatchActionType::BeginUseProp, EPropId::Hammer, false, kHammer, true, "Hammer", {3, 3, 3, 3}},
        {"switch", EMatchActionType::ChangeUseProp, EPropId::Dart, false, kDart, true, "Dart", {3, 3, 3, 3}},
        {"cancel", EMatchActionType::EndUseProp, EPropId::Dart, false, 0, false, "", {3, 3, 3, 3}},
        {"select again",
         EMatchActionType::BeginUseProp,
         EPropId::Bowling,
         false,
         kBowling,
         true,
         "Bowling ball",
         {3, 3, 3, 3}},
        {"used", EMatchActionType::EndUseProp, EPropId::Bowling, true, 0, false, "", {3, 3, 3, 2}},
        {"shuffled", EMatchActionType::EndUseProp, EPropId::Refresh, true, 0, false, "", {3, 2, 3, 2}},
        {"tutorial tool", EMatchActionType::BeginTutorialProp, EPropId::Hammer, false, 0, false, "", {3, 2, 3, 2}},
        {"tutorial used", EMatchActionType::EndUseProp, EPropId::Hammer, true, 0, false, "", {3, 2, 3, 2}},
    };
    for (const Step& step : steps) {
        Send(step.kind, step.id, step.success);
        // Two frames let the bar and its panel settle before their state is read.
        m_engine.RunFrames(2);
        for (int32_t id = kHammer; id <= kBowling; ++id) {
            EXPECT_EQ(Sorting(id), id == step.raisedId ? raised : lowered) << step.what << ": " << Name(id);
            EXPECT_EQ(m_player->GetProp(id), step.stocks[id - kHammer]) << step.what << ": " << Name(id);
        }
        EXPECT_EQ(Shown("PropPanel"), step.panel) << step.what;
        if (step.panel) {
            EXPECT_EQ(TextOf("PropPanel/PropName"), step.name) << step.what;
        }
    }
}

TEST_F(BoosterBarTest, HintsLightTheirToolsEffect) {
    Start(kAllUnlocked, {1, 1, 1, 1});
    platform::services::ServiceSink analytics{"thinkingdata"};
    sdk::SDK::Register<sdk::ThinkingAnalyticsSDK>(analytics);
    // The registration is global and refers to the local sink. Declared after the sink, this guard
    // is destroyed before it, also when a failed check leaves the test early.
    struct Unregister {
        ~Unregister() { sdk::SDK::ResetForTests(); }
    } unregister;
    struct Case {
        EPropId id;
        bool force;
        std::string effect;
        std::string action; // of the "item_hint" record; empty: none sent
    };
    // The shuffle is shown twice, since the force flag chooses the effect, and neither hint sends
    // a record. The other three each send exactly one.
    const Case cases[] = {
        {EPropId::Hammer, false, InCanvas(kHammer, "HammerHintVfx"), "lv_hint_hammer"},
        {EPropId::Dart, false, InCanvas(kDart, "DartHintVfx"), "lv_hint_dart"},
        {EPropId::Bowling, false, InCanvas(kBowling, "BowlingHintVfx"), "lv_hint_bowling"},
        {EPropId::Refresh, false, InCanvas(kRefresh, "RefreshHintVfx"), ""},
        {EPropId::Refresh, true, InCanvas(kRefresh, "RefreshHintVfx2"), ""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Shown(c.effect)) << c.effect;
        // Drops the records of the cases before, so that the list built below belongs to this hint
        // alone. Records of other names are passed over there.
        analytics.ClearLines();
        Hint(EMatchActionType::ShowPropHint, c.id, c.force);
        EXPECT_TRUE(Shown(c.effect)) << c.effect;
        std::vector<std::string> sent;
        for (const auto& line : analytics.Lines()) {
            if (line["name"] == "item_hint") {
                sent.push_back(line["params"].value("action", std::string()));
            }
        }
        EXPECT_EQ(sent, c.action.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.action}) << c.effect;
        if (c.id == EPropId::Refresh) {
            const std::string other = InCanvas(kRefresh, c.force ? "RefreshHintVfx" : "RefreshHintVfx2");
            EXPECT_FALSE(Shown(other)) << "only the effect of its kind";
        }
        Hint(EMatchActionType::HidePropHint, c.id, c.force);
        EXPECT_FALSE(Shown(c.effect)) << c.effect;
    }
}

TEST_F(BoosterBarTest, AnEmptyToolOpensThePurchasePanelOnce) {
    Start(kAllUnlocked, {0, 1, 1, 1});
    EXPECT_EQ(TextOf(Label(kHammer)), "+");
    Tap(Button(kHammer), 30);
    ASSERT_TRUE(m_manager->IsLoaded<UIMatch3ItemPurchasePanel>());
    const int stacked = m_manager->GetStackCount();
    // Called on the bar directly, so the check does not depend on the button being reachable
    // beneath the open panel. An unchanged stack count means that no second panel was opened.
    Screen()->Props()->UseProp(kHammer);
    m_engine.RunFrames(30);
    EXPECT_EQ(m_manager->GetStackCount(), stacked) << "a second tap opens nothing more";
    EXPECT_EQ(Screen()->GameRunner()->GetUseProp(), EPropId::None);
}

TEST_F(BoosterBarTest, ATapOutsideTheBoardCancelsTheSelectedTool) {
    Start(kAllUnlocked, {2, 1, 1, 1});
    Tap(Button(kHammer), 10);
    ASSERT_EQ(Screen()->GameRunner()->GetUseProp(), EPropId::Hammer);
    EXPECT_TRUE(Shown("PropPanel"));
    Tap("MaskButton/Below", 10);
    EXPECT_EQ(Screen()->GameRunner()->GetUseProp(), EPropId::None);
    EXPECT_EQ(Sorting(kHammer), (std::pair<std::string, int>{"", -1})) << "back in the bar's own drawing";
    // The engine gave up the selection without a use, so the stock of two stays whole.
    EXPECT_EQ(TextOf(Label(kHammer)), "2") << "nothing taken";
    EXPECT_TRUE(Shown(Label(kHammer)));
}

// The mask button lies over the interface, above the board's tutorial overlay; the overlay's skip button sits
// outside the board, under the mask button's upper part.
TEST_F(BoosterBarTest, WhileTheBoardsTutorialIsUpItsSkipButtonTakesTheTapInsteadOfTheMaskButton) {
    Start(1, {0, 0, 0, 0});
    match3::GameRunner* runner = Screen()->GameRunner();
    // Waits for the tutorial instead of counting on a fixed frame. After 600 frames, about ten
    // seconds, the ASSERT below fails with its reason.
    for (int frame = 0; frame < 600 && !runner->IsTutorialVisible(); ++frame) {
        m_engine.RunFrame();
    }
    ASSERT_TRUE(runner->IsTutorialVisible()) << "level 1 opens with its tutorial";
    m_engine.RunFrames(2);
    EXPECT_FALSE(Shown("MaskButton"));
    platform::ui::Button* skip = nullptr;
    // The tutorial is not part of the level screen's tree, so all roots of the scene are searched.
    // The name alone could match another button, hence the second condition on the path.
    for (size_t i = 0; i < Scene().GetRootCount() && skip == nullptr; ++i) {
        for (platform::ui::Button* button : Scene().GetRoot(i)->GetComponentsInChildren<platform::ui::Button>()) {
            if (button->GetGameObject()->GetName() == "Skip" &&
                button->GetGameObject()->GetPath().find("TouchCanvas") != std::string::npos) {
                skip = button;
            }
        }
    }
    ASSERT_NE(skip, nullptr) << "the tutorial offers its skip button";
    // The tap goes through the input, not straight to the button's handler, so it reaches the
    // button only if nothing above takes it.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*skip->GetGameObject()));
    m_engine.RunFrames(10);
    EXPECT_FALSE(runner->IsTutorialVisible()) << "the tap skipped the tutorial";
    EXPECT_TRUE(Shown("MaskButton")) << "back once the tutorial is gone";
}

TEST_F(BoosterBarTest, AToolThatLandsIsSelectedAfterAMomentReplacingTheSelectedOne) {
    Start(kAllUnlocked, {2, 2, 2, 2});
    Tap(Button(kHammer), 10);
    ASSERT_EQ(Screen()->GameRunner()->GetUseProp(), EPropId::Hammer);
    Bar()->OnFlyComplete(kDart);
    // At 60 frames a second the two waits end at 0.2 s and 0.4 s, on either side of the 0.3 s
    // after which a landed tool is selected. Keep both clear of that limit when changing it.
    m_engine.RunFrames(12); // 0.2 s
    EXPECT_EQ(Screen()->GameRunner()->GetUseProp(), EPropId::Hammer) << "not yet";
    m_engine.RunFrames(12);
    EXPECT_EQ(Screen()->GameRunner()->GetUseProp(), EPropId::Dart) << "0.3 s after it landed";
    EXPECT_EQ(m_player->GetProp(kDart), 2) << "selecting takes nothing";

    Bar()->OnFlyComplete(kRefresh);
    // 40 frames are about 0.67 s, well past the delay, so the dart staying selected means that the
    // shuffle is ignored and not just late.
    m_engine.RunFrames(40);
    EXPECT_EQ(Screen()->GameRunner()->GetUseProp(), EPropId::Dart) << "a landed shuffle is not applied";
    EXPECT_EQ(m_player->GetProp(kRefresh), 2);
}

TEST_F(BoosterBarTest, ATapOnTheGoalsTellsWhatTheyAreFor) {
    Start(kAllUnlocked, {1, 1, 1, 1});
    Tap("TopBar/goalBgRect", 10);
    EXPECT_TRUE(ToastShows("Reach the goals before your moves run out!"));
}

TEST_F(BoosterBarTest, BarPictureWithASelectedToolAndAHint) {
    // Starts before the screen is entered, so errors logged by widgets while it loads are caught
    // too.
    platform::log::Capture capture;
    Start(kAllUnlocked, {3, 2, 0, 1});
    Tap(Button(kHammer), 20);
    ASSERT_EQ(Screen()->GameRunner()->GetUseProp(), EPropId::Hammer) << "the tap selected the hammer";
    Hint(EMatchActionType::ShowPropHint, EPropId::Refresh, true);
    // The picture holds running effects, so the frame counts here are part of the expected image:
    // another number would show them at another moment. The fixed first choice of the host random
    // keeps the board the same.
    m_engine.RunFrames(30);
    EXPECT_EQ(Sorting(kHammer).second, UIMatch3Props::kRaisedSortingOrder);
    EXPECT_FALSE(capture.Contains("[UIWidget]", platform::log::Level::Error));
    orvel::test::ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Match3_BoosterBar.png",
        "UI_Match3_BoosterBar");
}

} // namespace
} // namespace orvel::ui::level::test
