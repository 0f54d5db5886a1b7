/*
 * Drives a tutorial controller through its public calls and checks what it lets through, reports
 * and saves. The builders at the top turn short arguments into config messages, and the fixture
 * puts one controller over a loaded player, a recording event sink and scene objects registered as
 * targets. A test either runs a tutorial directly or loads a list and lets a panel, key, finished
 * task or completed tutorial start one; finish calls and taps then move its step index. Results
 * are read from the controller, the event journal, the player's data and the store's save count.
 * Because the player's data is shared state, the order of loading, changing that data and starting
 * is part of what is tested.
 */
#include "meta/story/tasks/UITutorialController.h"

#include "TutorialBuilders.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/PlayerFixture.h"
#include "schema/config/StoryTables.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::meta::story::tasks {
namespace {

using Finish = cfg::PBTutorialFinish;
using Ui = cfg::PBTutorialUI;
using platform::ui::Rect;
using platform::ui::Vector2;

using test::Condition;

// The same key goes into the ui part, which selects the target to highlight, and the finish part,
// which names the button whose click ends the step. It is copied into both, so it must not be
// moved at the first use; `newbie` is used once and can be.
cfg::PBTutorial::Step ButtonStep(std::string key, std::string newbie = {}) {
    cfg::PBTutorial::Step step;
    step.set_type(cfg::PBTutorial::EStepType_UI);
    step.mutable_ui()->set_ui_type(Ui::EType_Button);
    step.mutable_ui()->set_button_key(key);
    step.mutable_finish()->set_finish_type(Finish::EType_ClickButton);
    step.mutable_finish()->set_button_key(key);
    step.set_newbie(std::move(newbie));
    return step;
}

// Fills neither the ui nor the finish part: the panel name in `str` is what ends this step, so
// finish calls leave it where it is.
cfg::PBTutorial::Step WaitPanelStep(std::string panel) {
    cfg::PBTutorial::Step step;
    step.set_type(cfg::PBTutorial::EStepType_WaitPanel);
    step.set_str(std::move(panel));
    return step;
}

// With nullopt the finish message stays unset, which is different from setting some default kind:
// an unset rule accepts a finish of whatever kind. `TextStep({})` further down also passes an
// empty optional.
cfg::PBTutorial::Step TextStep(std::optional<Finish::EType> finish) {
    cfg::PBTutorial::Step step;
    step.set_type(cfg::PBTutorial::EStepType_UI);
    step.mutable_ui()->set_ui_type(Ui::EType_Step);
    if (finish) {
        step.mutable_finish()->set_finish_type(*finish);
    }
    return step;
}

// Both vectors are taken by value so their messages can be moved into the repeated fields in the
// given order. The order counts: steps run by index, and one test reads a tutorial's key back from
// condition 0. An id of 0 makes a tutorial that finishes without an id being recorded.
cfg::PBTutorial Tutorial(int32_t id, std::vector<cfg::PBTutorialCondition> conditions,
                         std::vector<cfg::PBTutorial::Step> steps) {
    cfg::PBTutorial tutorial;
    tutorial.set_id(id);
    for (auto& condition : conditions) {
        *tutorial.add_conditions() = std::move(condition);
    }
    for (auto& step : steps) {
        *tutorial.add_steps() = std::move(step);
    }
    return tutorial;
}

// Writes the three kinds of event into one list, so a test can check their order across kinds as
// well as their number.
class RecordingEvents final : public ITutorialEvents {
public:
    void Newbie(std::string_view newbie) override { journal.push_back("newbie " + std::string(newbie)); }
    void Adjust(std::string_view name) override { journal.push_back("adjust " + std::string(name)); }
    // Keeps the step's text and drops the point and the area. The "tutorials " prefix marks a tap
    // that was held back, as opposed to "newbie ", which marks the event of a finished step.
    void StrayTap(std::string_view newbie, Vector2, Rect) override {
        journal.push_back("tutorials " + std::string(newbie));
    }
    std::vector<std::string> journal;
};

// The controller over a loaded player, with scene objects to stand for the registered targets.
class TutorialControllerTest : public ::testing::Test {
protected:
    // `player` is a reference into what `players` loaded, so `players` has to be declared before
    // it. The controller in turn takes the addresses of `player` and `events` and is declared
    // last, which means it is destroyed before the things it points to.
    TutorialControllerTest() : player(players.MakeLoaded()) {}

    // A running total. The tests compare it before and after an action, so saves made earlier do
    // not matter.
    int Saves() const { return players.store.saves; }
    cfg::PBKxPlayer& Data() { return *player.Data(); }
    // `screenRect` is a function that the controller calls when it needs the area, not a stored
    // rectangle. The lambda copies `area`, so it stays valid after this call returns.
    TutorialTarget Target(platform::GameObject* owner, Rect area) {
        return {.owner = owner, .screenRect = [area] { return area; }};
    }

    platform::Engine engine;
    player::test::PlayerFixture players;
    player::PlayerData& player;
    RecordingEvents events;
    UITutorialController tutorials{{.player = &player, .events = &events}};
};

// The text is walked once from left to right. "bubble_{index}_{index}" with "12" gives
// "bubble_12_12", while a value that itself contains "{index}" is put in as it is; searching it
// again would never come to an end.
TEST(TutorialReplaceParam, ReplacesEveryPlaceholderOnce) {
    struct Case {
        const char* key;
        const char* name;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"task_card_{index}", "{index}", "0", "task_card_0"},
        {"bubble_{index}_{index}", "{index}", "12", "bubble_12_12"},
        {"task_button", "{index}", "3", "task_button"},
        {"task_card_{index}", "", "3", "task_card_{index}"},                  // an empty name must not loop
        {"card_{index}", "{index}", "{index}{index}", "card_{index}{index}"}, // the value is not searched again
        {"", "{index}", "1", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceParam(c.key, c.name, c.value), c.expected) << c.key << " / " << c.name;
    }
}

// Removal goes by key and owner together. Cards that are rebuilt can register the new one before
// the old one leaves, and a removal by key alone would then take away the new card's target.
TEST_F(TutorialControllerTest, AKeyRegisteredTwiceKeepsItsNewHolder) {
    platform::GameObject* oldCard = engine.GetScene().CreateObject("old card");
    platform::GameObject* newCard = engine.GetScene().CreateObject("new card");
    tutorials.RegisterButton("task_card_0", Target(oldCard, {0, 0, 10, 10}));
    tutorials.RegisterButton("task_card_0", Target(newCard, {100, 100, 10, 10}));
    // The old card leaves after the new one took the key: the new registration stays.
    tutorials.UnRegisterButton("task_card_0", oldCard);
    // Runs the tutorial directly, with no conditions, so its one step looks up "task_card_0" at
    // once.
    ASSERT_TRUE(tutorials.RunTutorial(Tutorial(1, {}, {ButtonStep("task_card_0")})));

    auto target = tutorials.GetUITutorialTransform();
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->owner.Get(), newCard);
    // (105, 105) lies in the new card's area, 100 to 110 on both axes. (5, 5) lies in the old
    // card's area, 0 to 10, so letting it through would show that the old registration was still
    // in use.
    EXPECT_TRUE(tutorials.LetTouchThrough({105, 105}));
    EXPECT_FALSE(tutorials.LetTouchThrough({5, 5}));

    // This time the owner is the current holder, so the key is really freed and the running step
    // has no target.
    tutorials.UnRegisterButton("task_card_0", newCard);
    EXPECT_FALSE(tutorials.GetUITutorialTransform().has_value());
}

// The target covers 50 to 70 on both axes and its far edge counts as inside: (70, 70) passes,
// while 49 on x and 71 on y each miss by one.
TEST_F(TutorialControllerTest, TheFilterLetsOnlyTheTargetsTouchesThrough) {
    platform::GameObject* button = engine.GetScene().CreateObject("button");
    tutorials.RegisterButton("btn_task", Target(button, {50, 50, 20, 20}));
    struct Case {
        const char* name;
        Vector2 point;
        bool through;
    };
    const Case cases[] = {
        {"inside", {60, 60}, true},
        {"on the edge", {70, 70}, true},
        {"left of it", {49, 60}, false},
        {"above it", {60, 71}, false},
    };
    // Asked before the tutorial starts: with nothing running, even a point far from the button
    // passes.
    EXPECT_TRUE(tutorials.LetTouchThrough({0, 0})) << "no tutorial runs";
    ASSERT_TRUE(tutorials.RunTutorial(Tutorial(1, {}, {ButtonStep("btn_task", "guide_task")})));
    for (const Case& c : cases) {
        EXPECT_EQ(tutorials.LetTouchThrough(c.point), c.through) << c.name;
    }
    // Each kept tap is reported with the step's newbie text; the tutorial stays on its step.
    EXPECT_EQ(events.journal, std::vector<std::string>(2, "tutorials guide_task"));
    // The taps that went through did not finish the step either. The filter decides only where a
    // touch may go; for a button step the click has to be reported separately.
    EXPECT_EQ(tutorials.CurrentStepIndex(), 0);
}

// A step whose target is gone must stop blocking but stay current. The three stages are a live
// target that blocks (50, 50), a destroyed one that blocks nothing, and a replacement that blocks
// again.
TEST_F(TutorialControllerTest, ATargetDestroyedWhileItsStepShowsBlocksNothing) {
    platform::GameObject* bubble = engine.GetScene().CreateObject("bubble");
    tutorials.RegisterButton("bubble_0", Target(bubble, {0, 0, 10, 10}));
    ASSERT_TRUE(tutorials.RunTutorial(Tutorial(1, {}, {ButtonStep("bubble_0")})));
    EXPECT_FALSE(tutorials.LetTouchThrough({50, 50}));

    platform::Destroy(bubble); // gone without unregistering
    // A frame is run after the destroy call so that the object is really gone before the target is
    // looked up.
    engine.RunFrame();
    EXPECT_FALSE(tutorials.GetUITutorialTransform().has_value());
    EXPECT_TRUE(tutorials.LetTouchThrough({50, 50})) << "a cover over a missing target would lock the screen";
    // The step is still on display although it has no target, and that is why a later registration
    // under the same key can pick it up without the tutorial being started again.
    EXPECT_TRUE(tutorials.IsTutorialDisplay());

    // A new object under the same key takes the step back.
    platform::GameObject* again = engine.GetScene().CreateObject("bubble again");
    tutorials.RegisterButton("bubble_0", Target(again, {20, 20, 10, 10}));
    // The new area is 20 to 30 on both axes, so (50, 50) is outside it and (25, 25) inside. The
    // key is looked up afresh, not remembered from the start of the step.
    EXPECT_FALSE(tutorials.LetTouchThrough({50, 50}));
    EXPECT_TRUE(tutorials.LetTouchThrough({25, 25}));
}

// A finish call has to match the step's kind and, for a button, its key as well: "btn_b" leaves a
// step for "btn_a" where it is. A step without a rule accepts the call, and a step that waits for
// a panel ignores it.
TEST_F(TutorialControllerTest, AStepFinishesOnlyOnItsOwnRule) {
    struct Case {
        const char* name;
        cfg::PBTutorial::Step step;
        Finish::EType kind;
        std::string key;
        bool finishes;
    };
    const Case cases[] = {
        {"no rule: any kind", TextStep(std::nullopt), Finish::EType_Swap, "", true},
        {"same kind", TextStep(Finish::EType_ClickProp), Finish::EType_ClickProp, "", true},
        {"other kind", TextStep(Finish::EType_ClickProp), Finish::EType_Click, "", false},
        {"its button", ButtonStep("btn_a"), Finish::EType_ClickButton, "btn_a", true},
        {"another button", ButtonStep("btn_a"), Finish::EType_ClickButton, "btn_b", false},
        {"kept number 4 matches nothing", TextStep(static_cast<Finish::EType>(4)), Finish::EType_Click, "", false},
        {"a wait-panel step ignores finishes", WaitPanelStep("UI_Shop"), Finish::EType_Click, "", false},
    };
    for (const Case& c : cases) {
        // A fresh controller for each case, because a case that does not finish leaves its
        // tutorial running and would keep the next one from starting. It has no event sink, which
        // the controller must accept.
        UITutorialController controller({.player = &player});
        // The extra text step behind the tested one keeps the tutorial running after a finish, so
        // index 1 means finished and 0 means not. Id 0 keeps the cases from adding completed ids
        // to the shared player.
        ASSERT_TRUE(controller.RunTutorial(Tutorial(0, {}, {c.step, TextStep(std::nullopt)}))) << c.name;
        controller.FinishTutorialStep(c.kind, c.key);
        EXPECT_EQ(controller.CurrentStepIndex(), c.finishes ? 1 : 0) << c.name;
    }
}

TEST_F(TutorialControllerTest, AWaitPanelStepEndsWhenItsPanelOpens) {
    ASSERT_TRUE(tutorials.RunTutorial(Tutorial(0, {}, {WaitPanelStep("UI_TaskMap"), TextStep(std::nullopt)})));
    // While it waits for a panel the tutorial runs but shows nothing, so it must not hold back
    // touches the player needs to get to that panel.
    EXPECT_FALSE(tutorials.IsTutorialDisplay());
    EXPECT_TRUE(tutorials.LetTouchThrough({1, 1}));
    // Another panel opening leaves the step alone; the name has to match the step's `str`.
    tutorials.FireTutorialWhenOpenUIIfNeed("UI_Shop");
    EXPECT_EQ(tutorials.CurrentStepIndex(), 0);
    tutorials.FireTutorialWhenOpenUIIfNeed("UI_TaskMap");
    EXPECT_EQ(tutorials.CurrentStepIndex(), 1);
    EXPECT_TRUE(tutorials.IsTutorialDisplay());
    // A step that ends on any tap keeps the tap and moves on.
    EXPECT_FALSE(tutorials.LetTouchThrough({1, 1}));
    // The text step was the last one, so the tap that was kept also ended the tutorial.
    EXPECT_FALSE(tutorials.IsRunning());
}

// Ending a tutorial records two things, the name in its Uncompleted condition and its id, and both
// go out in a single save. Then the list is searched for tutorials that were waiting for that id.
TEST_F(TutorialControllerTest, TheEndIsRecordedOnceWithOneSaveAndStartsItsFollowers) {
    cfg::PBTutorialList list;
    *list.add_tutorials() = Tutorial(7,
                                     {Condition(cfg::ETutorialCondition_Panel, 0, "UI_TaskMap"),
                                      Condition(cfg::ETutorialCondition_Uncompleted, 0, "tut_map")},
                                     {TextStep(std::nullopt)});
    *list.add_tutorials() = Tutorial(8,
                                     {Condition(cfg::ETutorialCondition_Completed, 7),
                                      Condition(cfg::ETutorialCondition_Uncompleted, 0, "tut_follow")},
                                     {ButtonStep("btn_follow")});
    *list.add_tutorials() = Tutorial(9, {Condition(cfg::ETutorialCondition_Completed, 3)}, {TextStep(std::nullopt)});
    tutorials.InitTutorials(list);
    // Counted after loading the list, so the difference below covers just the run of tutorial 7.
    const int savesBefore = Saves();

    ASSERT_TRUE(tutorials.FireTutorialIfNeed("UI_TaskMap", 0, 0));
    tutorials.FinishTutorialStep(Finish::EType_Click);

    EXPECT_EQ(Saves() - savesBefore, 1);
    EXPECT_EQ(std::vector<std::string>(Data().tutorial_completed().begin(), Data().tutorial_completed().end()),
              std::vector<std::string>{"tut_map"});
    EXPECT_EQ(std::vector<int32_t>(Data().tutorialdata().all_completed_tutorial().begin(),
                                   Data().tutorialdata().all_completed_tutorial().end()),
              std::vector<int32_t>{7});
    // Only the follower of 7 starts, and the stored record matches the live one.
    ASSERT_TRUE(tutorials.IsRunning());
    // Tutorial 8 waits for 7 and starts. Tutorial 9 waits for 3, which was not completed, so it
    // stays out.
    EXPECT_EQ(tutorials.Running()->id(), 8);
    ASSERT_TRUE(players.store.stored.has_value());
    // The stored copy already holds the name, so the record was written to the player before the
    // save, not after it.
    EXPECT_EQ(players.store.stored->tutorial_completed_size(), 1);

    // The same tutorial run again (asked by name) adds nothing and saves nothing.
    tutorials.FinishClickButtonTutorialStepIfNeed("btn_follow");
    const int savesAfterFollower = Saves();
    // Starting directly does not look at the conditions: tutorial 7 asks for "tut_map" to be
    // uncompleted, which is no longer so, and it runs all the same.
    ASSERT_TRUE(tutorials.RunTutorial(list.tutorials(0)));
    tutorials.FinishTutorialStep(Finish::EType_Click);
    EXPECT_EQ(Saves(), savesAfterFollower);
    // Two names, "tut_map" and "tut_follow", and two ids, 7 and 8. The second run of 7 added
    // neither again, which is why there was nothing to save.
    EXPECT_EQ(Data().tutorial_completed_size(), 2);
    EXPECT_EQ(Data().tutorialdata().all_completed_tutorial_size(), 2);
    EXPECT_FALSE(tutorials.IsRunning()) << "the follower that ran once is not replayed";
}

// Both steps carry the same two texts. The newbie event comes once for each finished step, the
// adjust event once in the whole run, so two finishes give three entries and not four.
TEST_F(TutorialControllerTest, StepEventsAndTheAttributionEventOnce) {
    auto step = TextStep(std::nullopt);
    step.set_newbie("guide_1");
    step.set_adjust("tut_done");
    const cfg::PBTutorial tutorial = Tutorial(0, {}, {step, step});
    ASSERT_TRUE(tutorials.RunTutorial(tutorial));
    tutorials.FinishTutorialStep(Finish::EType_Click);
    tutorials.FinishTutorialStep(Finish::EType_Click);
    EXPECT_EQ(events.journal, (std::vector<std::string>{"newbie guide_1", "adjust tut_done", "newbie guide_1"}));
    EXPECT_FALSE(tutorials.IsRunning());
    EXPECT_EQ(Data().tutorialdata().all_completed_tutorial_size(), 0) << "id 0 is never recorded";
}

// Loading throws out keyed tutorials that can no longer start: an empty key, a key already
// recorded, a level already passed or a task already done. Level `level - 1` is dropped but
// `level` itself stays; with 11105 as the last task, 11105 is dropped and 11106 stays.
TEST_F(TutorialControllerTest, KeyedTutorialsKeptAtLoadAndStartedByTheirKey) {
    const int32_t level = player.Level();
    Data().set_last_task_id(11105);
    Data().add_tutorial_completed("key_saved");
    // The key condition is put first and the extra ones after it, because the check of the kept
    // list reads the key from condition 0.
    auto keyed = [](std::string key, std::vector<cfg::PBTutorialCondition> more = {}) {
        std::vector<cfg::PBTutorialCondition> conditions{Condition(cfg::ETutorialCondition_MapKey, 0, key)};
        conditions.insert(conditions.end(), more.begin(), more.end());
        return Tutorial(0, conditions, {TextStep(std::nullopt)});
    };
    struct Case {
        cfg::PBTutorial tutorial;
        bool kept;
    };
    const std::vector<Case> cases = {
        {keyed("key_new"), true},
        {keyed(""), false},
        {keyed("key_saved"), false},
        {keyed("key_old_record"), false},
        {keyed("key_low_level", {Condition(cfg::ETutorialCondition_Level, level - 1)}), false},
        {keyed("key_this_level", {Condition(cfg::ETutorialCondition_Level, level)}), true},
        {keyed("key_task_done", {Condition(cfg::ETutorialCondition_FinishTask, 11105)}), false},
        {keyed("key_task_ahead", {Condition(cfg::ETutorialCondition_FinishTask, 11106)}), true},
    };
    cfg::PBTutorialList list;
    for (const Case& c : cases) {
        *list.add_tutorials() = c.tutorial;
    }
    // The third argument is a second source of recorded keys. "key_old_record" is not in the
    // player's data and is dropped on the strength of this argument alone.
    tutorials.InitTutorials(list, {}, {"key_old_record"});
    std::vector<std::string> kept;
    for (const auto& tutorial : tutorials.GetTutorialList()) {
        kept.push_back(tutorial.conditions(0).str());
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"key_new", "key_this_level", "key_task_ahead"}));

    // The task condition asks for the last finished task: not met yet.
    EXPECT_TRUE(tutorials.IsTriggerValid("key_task_ahead"));
    // Valid and startable are two different questions. The key is still in the list and
    // unrecorded, so it is valid, but the last finished task is 11105 and the tutorial asks for
    // 11106.
    EXPECT_FALSE(tutorials.TriggerTutorial("key_task_ahead"));
    EXPECT_FALSE(tutorials.IsTriggerValid("key_saved"));
    EXPECT_FALSE(tutorials.TriggerTutorial("key_unknown"));

    // The key is recorded (and saved) when the tutorial starts, so it starts once.
    const int savesBefore = Saves();
    // A keyed tutorial is recorded at its start, unlike the one started by a panel above, which is
    // recorded at its end. Breaking off halfway therefore does not bring it back.
    EXPECT_TRUE(tutorials.TriggerTutorial("key_new"));
    EXPECT_EQ(Saves() - savesBefore, 1);
    EXPECT_TRUE(tutorials.IsTriggerComplete("key_new"));
    // Ends the tutorial first, so the refusal on the next line comes from the recorded key and not
    // from a tutorial that is still running.
    tutorials.FinishTutorialStep(Finish::EType_Click);
    EXPECT_FALSE(tutorials.TriggerTutorial("key_new"));

    // Task 11106 finishes during the session; while the limited make-up event plays, the condition fails.
    bool inMeta = false;
    // The callback captures the flag by reference and is asked at each try, so changing `inMeta`
    // below takes effect without a new controller.
    UITutorialController inEvent({.player = &player, .inMeta = [&] { return inMeta; }});
    // The list has to be loaded while the last task is still 11105. Loaded after the change to
    // 11106, it would drop "key_task_ahead" as already done and there would be nothing to trigger.
    inEvent.InitTutorials(list);
    Data().set_last_task_id(11106);
    EXPECT_FALSE(inEvent.TriggerTutorial("key_task_ahead"));
    inMeta = true;
    EXPECT_TRUE(inEvent.TriggerTutorial("key_task_ahead"));
}

// Three separate reasons for not starting: tutorials are skipped, the finished task is of the
// make-up type, or another tutorial is running. Each is tried with the start condition itself met.
TEST_F(TutorialControllerTest, NothingStartsWhileSkippedOrWhileOneRuns) {
    cfg::PBTutorialList list;
    *list.add_tutorials() = Tutorial(1, {Condition(cfg::ETutorialCondition_Panel, 0, "UI_TaskMap")}, {TextStep({})});
    *list.add_tutorials() = Tutorial(2, {Condition(cfg::ETutorialCondition_FinishTask, 11101)}, {TextStep({})});
    tutorials.InitTutorials(list);

    player.SetToggleTutorial(true);
    EXPECT_FALSE(tutorials.FireTutorialIfNeed("UI_TaskMap", 0, 0));
    // Switched back so that the skip setting cannot be what stops the make-up task below.
    player.SetToggleTutorial(false);

    cfg::PBKxTask makeUp;
    makeUp.set_id(11101);
    makeUp.set_tasktype(static_cast<int32_t>(schema::config::TaskType::MakeUp));
    tutorials.FireTutorialWhenFinishTaskIfNeed(makeUp);
    EXPECT_FALSE(tutorials.IsRunning()) << "make-up tasks start their tutorials in their own panel";
    // A copy with the same id, 11101, and just the type changed, so the type alone decides whether
    // tutorial 2 starts.
    cfg::PBKxTask build = makeUp;
    build.set_tasktype(static_cast<int32_t>(schema::config::TaskType::Build));
    tutorials.FireTutorialWhenFinishTaskIfNeed(build);
    ASSERT_TRUE(tutorials.IsRunning());
    EXPECT_EQ(tutorials.Running()->id(), 2);
    // Tutorial 1's panel condition is met here; it is refused because 2 is running, and 2 must not
    // be replaced.
    EXPECT_FALSE(tutorials.FireTutorialIfNeed("UI_TaskMap", 0, 0));
    EXPECT_EQ(tutorials.Running()->id(), 2);
}

// The skip setting stops starts that the controller makes by itself, not those a caller asks for
// by name. Tutorial 3 is asked for and runs; 4 would follow from its completion and does not.
TEST_F(TutorialControllerTest, WhileSkippedAnAskedForStartRunsButStartsNoFollower) {
    cfg::PBTutorialList list;
    *list.add_tutorials() = Tutorial(3, {}, {TextStep(std::nullopt)});
    *list.add_tutorials() = Tutorial(4, {Condition(cfg::ETutorialCondition_Completed, 3)}, {TextStep(std::nullopt)});
    tutorials.InitTutorials(list);
    player.SetToggleTutorial(true);

    ASSERT_TRUE(tutorials.RunTutorial(list.tutorials(0)));
    EXPECT_FALSE(tutorials.RunTutorial(list.tutorials(1))) << "one runs already";
    tutorials.FinishTutorialStep(Finish::EType_Click);
    EXPECT_FALSE(tutorials.IsRunning()) << "the follower of 3 would start of the controller's own accord";
    // The end of 3 is still recorded while tutorials are skipped, so the missing follower is not
    // due to a missing record.
    EXPECT_EQ(Data().tutorialdata().all_completed_tutorial_size(), 1);
}

} // namespace
} // namespace orvel::meta::story::tasks
