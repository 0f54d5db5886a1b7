/*
 * Drives scene plots in a bare engine scene, from single actions up to whole scripts, and checks
 * what ran and on which frame. The plain fixture builds plot objects; the scripted one also
 * installs process-wide services whose lambdas lead back into the fixture, and adds actions that
 * journal their name with the frame number. A script test adds actions, calls CollectActions to
 * build the script from the object tree, starts it with OnExecute and then runs frames, since the
 * actions wait on the runner object. Time moves by a sixtieth of a second a frame, which the
 * expected frame numbers rest on.
 */
#include "StoryFixture.h"
#include "meta/story/tasks/PlotContext.h"
#include "meta/story/tasks/SceneActions.h"
#include "meta/story/tasks/ScenePlotManager.h"
#include "meta/story/tasks/ScenePlotRegistry.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Transform.h"
#include "player/PlayerData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::meta::story::tasks {
namespace {

using platform::GameObject;
using ::testing::ElementsAre;

// Builds plots by hand and does not call story.Start, so no story managers exist here; the story
// member lends its engine, tables and player.
class ScenePlotTest : public ::testing::Test {
protected:
    // The installed services are process-wide and capture the fixture. Installing an empty set
    // keeps them from outliving the test and being called by the next one.
    ~ScenePlotTest() override { ScenePlotServices::Install({}); }

    // Without a parent the object lands at the top of the scene, with one it becomes that object's
    // child.
    GameObject* Object(const std::string& name, GameObject* parent = nullptr) {
        return parent != nullptr ? parent->CreateChild(name) : engine.GetScene().CreateObject(name);
    }
    // A plot object with its root child and the plot component.
    ScenePlotManager* Plot(const std::string& name) {
        // The root is the first child made, and both Add and the tests reach it as GetChild(0);
        // another child created before it would break them.
        GameObject* object = Object(name);
        Object("root", object);
        return object->AddComponent<ScenePlotManager>();
    }
    // Gives one name per action, not per object, so an object that carries two scripted actions is
    // listed twice.
    std::vector<std::string> ScriptOf(const ScenePlotManager& plot) {
        std::vector<std::string> names;
        for (const auto& action : plot.Actions()) {
            names.push_back(action.Get()->GetName());
        }
        return names;
    }

    // The story's player state; its engine runs the frames.
    test::StoryFixture story;
    // A reference into story, so it has to be declared after it: members are initialised in order
    // of declaration.
    platform::Engine& engine = story.engine;
};

// A scripted plot on its own object, with a process-wide runner, whose actions journal what they do.
class ScenePlotScriptTest : public ScenePlotTest {
protected:
    // The lambdas read the fixture's members when they are called, so a test can still change
    // nested or the player's state after the services are in place.
    ScenePlotScriptTest() {
        runner = Object("Launch");
        ScenePlotServices::Install(
            {.runner = [this] { return runner; },
             .playPlot = [this](int32_t plotId, bool) { return PlayNested(plotId); },
             .enablePlayButton = [this](bool on) { Log(on ? "play on" : "play off"); },
             .player = [this] { return story.player; },
             .taskData = [this](int32_t id) -> const cfg::PBKxTask* {
                 // Walks the rows in order and returns the first with this id; null tells the
                 // caller that the id has no row.
                 for (const cfg::PBKxTask& task : story.tables.tasks.tasks()) {
                     if (task.id() == id) {
                         return &task;
                     }
                 }
                 return nullptr;
             },
             .fireTutorialWhenFinishTask =
                 [this](const cfg::PBKxTask& task) { Log(fmt::format("tutorial {}", task.id())); }});
        plot = Plot("ScenePlot_Test");
    }

    // An action of kind T under the plot's root that journals its name at each execute and stop.
    template <class T> T* Add(const std::string& name, float delay = 0.0f, GameObject* parent = nullptr) {
        // The default parent is the root of whatever plot points to now. A test that builds a
        // second plot must therefore set plot before it calls Add.
        GameObject* object = Object(name, parent != nullptr ? parent : plot->GetGameObject()->GetChild(0));
        auto* action = object->AddComponent<T>();
        // The delay has to be set before the script starts. Zero still costs one frame, as the
        // timing test shows.
        action->actionDelayTime = delay;
        action->onExecute = [this, name] { Log(name); };
        action->onStop = [this, name] { Log("stop " + name); };
        return action;
    }
    // The frame number goes in front, so "32 b" means that b ran on frame 32. Tests that do not
    // care about timing strip it again.
    void Log(const std::string& line) { journal.push_back(fmt::format("{} {}", engine.GetTime().FrameCount(), line)); }
    // Hands over the lines so far and leaves the journal empty, so each check covers only what
    // happened since the one before.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    // A plot with an entry in nested stays pending until the test completes its source; a plot
    // without one has played at once with true.
    platform::Task<bool> PlayNested(int32_t plotId) {
        Log(fmt::format("plot {}", plotId));
        auto it = nested.find(plotId);
        return it != nested.end() ? it->second.GetTask() : platform::Task<bool>::FromResult(true);
    }

    GameObject* runner = nullptr;
    ScenePlotManager* plot = nullptr;
    // Keyed by plot id. Merely touching nested[id] creates a pending source, which is how a test
    // makes that plot wait.
    std::map<int32_t, platform::TaskCompletionSource<bool>> nested;
    std::vector<std::string> journal;
};

TEST_F(ScenePlotTest, BaseActionHidesThenShowsAndSkipsObjectsThatAreGone) {
    GameObject* stays = Object("stays");
    GameObject* both = Object("both");
    GameObject* hidden = Object("hidden");
    GameObject* gone = Object("gone");
    auto* action = Object("action")->AddComponent<BaseSceneAction>();
    int content = 0;
    // Two overlaps are deliberate: both is in the two lists, which proves the order of hiding and
    // showing, and gone stays in them after it is destroyed.
    action->hideList = {hidden, both, gone};
    action->showList = {both, stays, gone};
    action->onExecute = [&] { ++content; };
    stays->SetActive(false);
    both->SetActive(false);
    platform::Destroy(gone);
    // Destruction takes effect at the end of a frame, so one has to run before gone is really
    // gone.
    engine.RunFrame();

    action->Execute();
    EXPECT_FALSE(hidden->IsActiveSelf());
    EXPECT_TRUE(both->IsActiveSelf()) << "shown after it was hidden";
    EXPECT_TRUE(stays->IsActiveSelf());
    EXPECT_EQ(content, 1);
    EXPECT_EQ(action->Type(), SceneActionType::Normal);
}

TEST_F(ScenePlotTest, TheScriptIsTheActiveActionsInTreeOrderWithoutTaps) {
    ScenePlotManager* plot = Plot("ScenePlot_1");
    GameObject* root = plot->GetGameObject()->GetChild(0);
    GameObject* first = Object("first", root);
    first->AddComponent<SceneDialogAction>();
    GameObject* nested = Object("nested", first);
    nested->AddComponent<SceneClickAction>(); // a tap: never in the script
    nested->AddComponent<StopSceneAction>();
    GameObject* second = Object("second", root);
    second->AddComponent<SceneAnimaAction>();
    auto* lastStop = second->AddComponent<StopSceneAction>();
    GameObject* off = Object("off", root);
    off->AddComponent<SceneColorAction>();
    off->SetActive(false);

    plot->CollectActions();
    // Parents come before their children and siblings keep their order. The tap on nested adds
    // nothing, off is inactive and adds nothing, and second appears twice for its two components.
    EXPECT_EQ(ScriptOf(*plot), (std::vector<std::string>{"first", "nested", "second", "second"}));
    EXPECT_EQ(plot->StopAction(), lastStop) << "the last stop action is the end";
    EXPECT_EQ(plot->Root(), root);

    int ends = 0;
    lastStop->onExecute = [&] { ++ends; };
    // The second argument decides whether the stop action runs: hiding with false leaves ends at
    // 0, showing with true raises it to 1.
    plot->ShowScenePlot(false, false);
    EXPECT_FALSE(root->IsActiveSelf());
    EXPECT_EQ(ends, 0);
    plot->ShowScenePlot(true, true);
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_EQ(ends, 1);
}

// Follows one name through replacement, the old holder's destruction and the new holder's
// destruction. A leaving plot may clear an entry only if that entry still points to it.
TEST_F(ScenePlotTest, APlotLeavingRemovesOnlyItsOwnEntry) {
    ScenePlotRegistry registry;
    ScenePlotManager* older = Plot("older");
    ScenePlotManager* newer = Plot("newer");
    ScenePlotManager* other = Plot("other");
    registry.Register("ScenePlot_1", older);
    registry.Register("ScenePlot_1", newer); // replaces
    registry.Register("ScenePlot_2", other);
    registry.SetCurrent(newer);
    EXPECT_EQ(registry.Find("ScenePlot_1"), newer);

    // The replaced plot going must leave the name with its new holder.
    platform::Destroy(older->GetGameObject());
    engine.RunFrame();
    EXPECT_EQ(registry.Find("ScenePlot_1"), newer);
    EXPECT_EQ(registry.Current(), newer);

    // A destroyed current plot is no longer current, and its name is free.
    platform::Destroy(newer->GetGameObject());
    engine.RunFrame();
    EXPECT_EQ(registry.Find("ScenePlot_1"), nullptr);
    EXPECT_EQ(registry.Current(), nullptr);
    // Only ScenePlot_2 is left, since both holders of ScenePlot_1 are destroyed.
    EXPECT_EQ(registry.Size(), 1u);

    // A task's destroyAnima: gone from the registry at once, the object at the end of the frame.
    registry.SetCurrent(other);
    registry.Destroy("ScenePlot_2");
    EXPECT_EQ(registry.Find("ScenePlot_2"), nullptr);
    EXPECT_EQ(registry.Current(), nullptr);
    engine.RunFrame();
    EXPECT_EQ(engine.GetScene().GetObjectCount(), 0u);
    registry.Destroy("ScenePlot_2"); // nothing left: nothing happens
}

TEST_F(ScenePlotTest, APlotOutlivingItsRegistryLeavesQuietly) {
    ScenePlotManager* kept = Plot("kept");
    // Two kinds of plot survive the registry: one it still held when it went, and one it had
    // already swapped out. Neither may call back into it when destroyed.
    ScenePlotManager* replaced = Plot("replaced");
    {
        ScenePlotRegistry registry;
        registry.Register("ScenePlot_1", replaced);
        registry.Register("ScenePlot_1", kept);
    }
    platform::Destroy(kept->GetGameObject());
    platform::Destroy(replaced->GetGameObject());
    engine.RunFrame(); // under the sanitizers: no reach into the gone registry
    EXPECT_EQ(engine.GetScene().GetObjectCount(), 0u);
}

TEST_F(ScenePlotScriptTest, TheScriptWaitsEachDelayInTurnOnTheRunnerEvenWithThePlotHidden) {
    Add<SceneDialogAction>("a");
    Add<SceneAnimaAction>("b", 0.5f);
    Add<BaseSceneAction>("c");
    plot->CollectActions();
    engine.RunFrame(); // frame 1
    // OnExecute itself only turns the Play button off; the first action runs on the next frame,
    // even with no delay.
    plot->OnExecute(nullptr, false);
    EXPECT_THAT(Take(), ElementsAre("1 play off")) << "a zero delay still waits for the next frame";

    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("2 a"));
    // Hiding the plot does not pause a script on the runner.
    plot->GetGameObject()->SetActive(false);
    // Runs up to frame 42. Action b waits 0.5 s, which is 30 frames after a on frame 2, so it
    // falls on 32, and c follows one frame later.
    engine.RunFrames(40);
    EXPECT_THAT(Take(), ElementsAre("32 b", "33 c")) << "half a second after a, then the next frame";
    EXPECT_FALSE(plot->IsScriptRunning());

    // An empty script ends at once, after the Play button went off.
    ScenePlotManager* empty = Plot("ScenePlot_Empty");
    empty->CollectActions();
    empty->OnExecute(nullptr, false);
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("42 play off"));
    EXPECT_FALSE(empty->IsScriptRunning());
}

// Runs one script four times with different contexts. The stop action "end" must not show up in
// any journal: during a script it only triggers the comic skip, if one is set, and the script goes
// on to "after".
TEST_F(ScenePlotScriptTest, ReachingTheStopActionSkipsTheComicStepInUseWithoutRunningTheStop) {
    Add<SceneDialogAction>("talk");
    Add<StopSceneAction>("end");
    Add<SceneDialogAction>("after");
    plot->CollectActions();
    struct Case {
        const char* name;
        bool withContext;
        bool withPanel;
        bool contextGoneFirst;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"a comic panel in use", true, true, false, {"talk", "auto skip", "after"}},
        {"no comic panel", true, false, false, {"talk", "after"}},
        {"no context", false, false, false, {"talk", "after"}},
        // A scene plot's comic step ends at once: its panel waits for the script's end.
        {"the plot ended before the stop", true, true, true, {"talk", "auto skip", "after"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = std::make_unique<PlotContext>(
            1001, false, 0, [] { return int64_t{0}; }, story.seams);
        if (c.withPanel) {
            *context->ComicAutoSkip = [this] { journal.push_back("auto skip"); };
        }
        plot->OnExecute(c.withContext ? context.get() : nullptr, false);
        // Dropping the context before any frame has run checks that the script can still call the
        // skip handler at its stop without reading the context itself.
        if (c.contextGoneFirst) {
            context.reset();
        }
        engine.RunFrames(5);
        std::vector<std::string> lines;
        // Reduces the journal to bare names: "play off" lines are left out and a leading frame
        // number is cut, so "3 after" becomes "after". The "auto skip" line is pushed without a
        // number and passes unchanged.
        for (const std::string& line : Take()) {
            if (line.ends_with("play off")) {
                continue;
            }
            lines.push_back(
                line.find(' ') != std::string::npos && std::isdigit(line[0]) ? line.substr(line.find(' ') + 1) : line);
        }
        EXPECT_EQ(lines, c.journal);
    }
}

TEST_F(ScenePlotScriptTest, ANestedPlotHoldsTheScriptUntilItEndsHoweverItEnds) {
    struct Case {
        const char* name;
        int32_t plotId;
        // How the nested plot ends, a few frames later: true, false or a fault; none: at once (no steps).
        std::optional<std::string> end;
    };
    const Case cases[] = {
        {"played", 501, "true"}, {"a failed step", 502, "false"}, {"a fault", 503, "fault"}, {"no steps", 504, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenePlotManager* scripted = Plot(fmt::format("ScenePlot_{}", c.plotId));
        // Redirects Add to this case's plot, so that scripts of earlier cases stay out of it.
        plot = scripted;
        Add<SceneDialogAction>("before");
        Add<ScenePlotAction>("nested")->plotId = c.plotId;
        Add<SceneDialogAction>("after");
        scripted->CollectActions();
        if (c.end) {
            // Creates the pending source before the script starts; without it PlayNested would
            // answer true at once and the script would not wait.
            nested[c.plotId];
        }
        scripted->OnExecute(nullptr, false);
        engine.RunFrames(5);
        std::vector<std::string> lines = Take();
        if (c.end) {
            // The fourth line is "play off", journaled when the script started.
            ASSERT_EQ(lines.size(), 4u) << "before, nested and its plot; no after while the plot plays";
            platform::TaskCompletionSource<bool>& source = nested[c.plotId];
            if (*c.end == "fault") {
                // A fault in the nested task must end the wait just as a result does, without
                // stopping the outer script.
                source.SetException(std::make_exception_ptr(std::runtime_error("panel gone")));
            } else {
                source.SetResult(*c.end == "true");
            }
            engine.RunFrames(3);
            lines = Take();
        }
        ASSERT_FALSE(lines.empty());
        // With no steps nothing held the script, so "after" already ran within the first five
        // frames; otherwise it comes once the source is completed.
        EXPECT_TRUE(lines.back().ends_with(" after")) << lines.back();
        EXPECT_FALSE(scripted->IsScriptRunning());
    }
}

// Calls the stop action directly, outside a script. Its stopActions run in order, each after its
// own delay, and only then is taskID recorded and the tutorial woken.
TEST_F(ScenePlotScriptTest, TheStopSequenceRunsItsActionsInTurnThenRecordsItsTaskOnce) {
    auto* first = Add<BaseSceneAction>("first", 0.2f);
    auto* second = Add<BaseSceneAction>("second");
    auto* stop = Add<StopSceneAction>("end");
    stop->stopActions = {first, second};
    // Removes the journaling hook that Add set, so that only the sequence's own lines are
    // compared.
    stop->onExecute = nullptr;
    const int32_t taskId = story.tables.tasks.tasks(0).id();
    stop->taskID = taskId;
    engine.RunFrame(); // frame 1
    ASSERT_FALSE(story.player->IsCompleteTask(taskId));

    // Run from the plot's end even with its object hidden: the sequence is on the runner.
    stop->Execute();
    stop->GetGameObject()->SetActive(false);
    // From frame 1, 0.2 s is 12 frames, so first runs on 13 and second on 14, and the tutorial
    // fires on that same frame. The frames end at 21, which puts the repeat at 33 and 34.
    engine.RunFrames(20);
    EXPECT_THAT(Take(), ElementsAre("13 first", "14 second", fmt::format("14 tutorial {}", taskId)));
    EXPECT_TRUE(story.player->IsCompleteTask(taskId));

    // Already recorded: the actions run again, the record and the tutorials stay as they are.
    stop->Execute();
    engine.RunFrames(20);
    EXPECT_THAT(Take(), ElementsAre("33 first", "34 second"));
    // A reference to the live list, not a copy, so the size checks below see what each later run
    // adds.
    const auto& done = story.player->Data()->complete_task_ids();
    EXPECT_EQ(std::count(done.begin(), done.end(), taskId), 1);

    // An id without a task row is recorded but wakes no tutorial; 0 records nothing.
    for (const int32_t id : {424242, 0}) {
        stop->stopActions.clear();
        stop->taskID = id;
        const int before = done.size();
        stop->Execute();
        engine.RunFrames(2);
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(done.size(), before + (id != 0 ? 1 : 0)) << id;
    }
}

TEST_F(ScenePlotScriptTest, ClearingStopsTheScriptUndoesEveryActionAndRemovesAReplay) {
    ScenePlotRegistry registry;
    ScenePlotManager* current = Plot("ScenePlot_Current");
    current->CollectActions();
    registry.Register("ScenePlot_Current", current);
    registry.SetCurrent(current);
    // Both passes start from a hidden current plot. The kept plot goes first because its clear
    // must leave it hidden, while the replay's clear shows it and so has to come last.
    current->ShowScenePlot(false, false); // hidden while another one is replayed

    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "a replay" : "the current story");
        const std::string name = replay ? "ScenePlot_Replay" : "ScenePlot_Kept";
        ScenePlotManager* scripted = Plot(name);
        plot = scripted;
        registry.Register(name, scripted);
        Add<SceneDialogAction>("one");
        Add<SceneDialogAction>("two", 1.0f);
        Add<StopSceneAction>("end");
        scripted->CollectActions();
        scripted->OnExecute(nullptr, replay);
        // Two frames are enough for "one" to run while "two" is still waiting out its second, so
        // the clear hits a script in mid-wait.
        engine.RunFrames(2);
        Take();

        scripted->ClearScenePlots();
        std::vector<std::string> lines;
        for (const std::string& line : Take()) {
            lines.push_back(line.substr(line.find(' ') + 1));
        }
        // An action that has not run yet, like "two", is stopped as well. The final "end" is the
        // stop action being executed after all the stops.
        EXPECT_THAT(lines, ElementsAre("stop one", "stop two", "stop end", "end"))
            << "every action stopped in script order, then the end";
        // Ninety frames are well past the 60 that "two" was waiting for, so a script that had
        // survived would show itself.
        engine.RunFrames(90);
        EXPECT_TRUE(Take().empty()) << "the script does not go on";
        EXPECT_EQ(registry.Find(name) != nullptr, !replay) << "a replay is gone";
        EXPECT_EQ(current->Root()->IsActiveSelf(), replay) << "a replay's clear shows the current plot again";
    }
}

TEST_F(ScenePlotScriptTest, AMoveWalksItsPointsOneAfterAnother) {
    struct Case {
        const char* name;
        std::vector<platform::ui::Vector2> points;
        int framesToEnd; // -1: never moves at all
    };
    // 3 units a second from (0, 0): 0.05 a frame.
    const Case cases[] = {
        {"no points", {}, -1},
        {"the current position", {{0, 0}}, 1},
        {"two points", {{1, 0}, {1, 1}}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* walker = Object(std::string("walker ") + c.name);
        auto* transform = walker->AddComponent<platform::ui::Transform>();
        auto* move = Add<SceneMoveAction>(std::string("move ") + c.name);
        move->target = transform;
        move->movePos = c.points;
        move->Execute();
        int frames = 0;
        // An index of -1 marks a finished walk. The limit of 200 frames ends the loop for the case
        // without points, whose index stays at 0.
        while (move->index != -1 && frames < 200) {
            engine.RunFrame();
            ++frames;
        }
        if (c.framesToEnd < 0) {
            EXPECT_EQ(move->index, 0) << "nothing to walk to";
            EXPECT_EQ(transform->GetPosition().x, 0.0f);
            continue;
        }
        EXPECT_EQ(move->index, -1);
        // Each leg of the two-point walk is 1 unit, or 20 frames at 0.05, which gives 40; the
        // slack of 2 allows for the frames on which a point is reached.
        EXPECT_NEAR(frames, c.framesToEnd, 2);
        // The tolerance is one frame's step, so the walker may stop that far from its point.
        EXPECT_NEAR(transform->GetPosition().x, c.points.back().x, 0.05f);
        EXPECT_NEAR(transform->GetPosition().y, c.points.back().y, 0.05f);
        EXPECT_EQ(transform->GetPosition().z, 0.0f);
    }

    // Stopped half way: it stays where it is.
    GameObject* walker = Object("stopped walker");
    auto* transform = walker->AddComponent<platform::ui::Transform>();
    auto* move = Add<SceneMoveAction>("stopped");
    move->target = transform;
    move->movePos = {{3, 0}};
    move->Execute();
    // The full walk of 3 units would take 60 frames, so after 10 the walker is certainly still on
    // its way.
    engine.RunFrames(10);
    move->StopExecute();
    const float x = transform->GetPosition().x;
    engine.RunFrames(10);
    EXPECT_EQ(transform->GetPosition().x, x);
    EXPECT_GT(x, 0.0f);
}

TEST_F(ScenePlotScriptTest, APictureBubbleShowsAtItsPlaceUntilItsTimeOrItsStop) {
    for (const float disappear : {0.0f, 0.5f}) {
        SCOPED_TRACE(disappear);
        GameObject* bubble = Object("bubble", plot->GetGameObject()->GetChild(0));
        auto* rect = bubble->AddComponent<platform::ui::RectTransform>();
        bubble->SetActive(false);
        auto* action = Add<SceneDialogImgAction>("picture");
        action->dialogRoot = rect;
        action->dialogPos = {120, -40};
        action->disappearTime = disappear;
        action->showList = {bubble};
        action->Execute();
        EXPECT_TRUE(bubble->IsActiveSelf());
        EXPECT_EQ(rect->GetAnchoredPosition().x, 120);
        EXPECT_EQ(rect->GetAnchoredPosition().y, -40);
        // Forty frames outlast the 0.5 s, which is 30 frames; a disappearTime of 0 means that the
        // bubble has no time limit.
        engine.RunFrames(40);
        EXPECT_EQ(bubble->IsActiveSelf(), disappear == 0.0f) << "hidden after its time, if it has one";
        // The timed bubble is already hidden here. Showing it again makes the check on StopExecute
        // mean something in both passes.
        bubble->SetActive(true);
        action->StopExecute();
        EXPECT_FALSE(bubble->IsActiveSelf()) << "a stop hides it";
    }
}

TEST_F(ScenePlotScriptTest, APlotLeavingTheSceneEndsItsScript) {
    Add<SceneDialogAction>("first");
    Add<SceneDialogAction>("later", 1.0f);
    plot->CollectActions();
    plot->OnExecute(nullptr, false);
    engine.RunFrame();
    // The runner lives on, so the script has to be ended by the plot's own departure. "later" was
    // due after 60 frames and must not appear in the next 90.
    platform::Destroy(plot->GetGameObject());
    engine.RunFrames(90);
    std::vector<std::string> lines = Take();
    // The two lines are "play off" from the start and "first".
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines.back().ends_with(" first"));
}

} // namespace
} // namespace orvel::meta::story::tasks
