#include "meta/story/tasks/SceneActions.h"
#include "meta/story/tasks/ScenePlotManager.h"
#include "meta/story/tasks/ScenePlotRegistry.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::meta::story::tasks {
namespace {

using platform::GameObject;

class ScenePlotTest : public ::testing::Test {
protected:
    GameObject* Object(const std::string& name, GameObject* parent = nullptr) {
        return parent != nullptr ? parent->CreateChild(name) : engine.GetScene().CreateObject(name);
    }
    // A plot object with its root child and the plot component.
    ScenePlotManager* Plot(const std::string& name) {
        GameObject* object = Object(name);
        Object("root", object);
        return object->AddComponent<ScenePlotManager>();
    }
    std::vector<std::string> ScriptOf(const ScenePlotManager& plot) {
        std::vector<std::string> names;
        for (const auto& action : plot.Actions()) {
            names.push_back(action.Get()->GetName());
        }
        return names;
    }

    platform::Engine engine;
};

TEST_F(ScenePlotTest, BaseActionHidesThenShowsAndSkipsObjectsThatAreGone) {
    GameObject* stays = Object("stays");
    GameObject* both = Object("both");
    GameObject* hidden = Object("hidden");
    GameObject* gone = Object("gone");
    auto* action = Object("action")->AddComponent<BaseSceneAction>();
    int content = 0;
    action->hideList = {hidden, both, gone};
    action->showList = {both, stays, gone};
    action->onExecute = [&] { ++content; };
    stays->SetActive(false);
    both->SetActive(false);
    platform::Destroy(gone);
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
    EXPECT_EQ(ScriptOf(*plot), (std::vector<std::string>{"first", "nested", "second", "second"}));
    EXPECT_EQ(plot->StopAction(), lastStop) << "the last stop action is the end";
    EXPECT_EQ(plot->Root(), root);

    int ends = 0;
    lastStop->onExecute = [&] { ++ends; };
    plot->ShowScenePlot(false, false);
    EXPECT_FALSE(root->IsActiveSelf());
    EXPECT_EQ(ends, 0);
    plot->ShowScenePlot(true, true);
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_EQ(ends, 1);
}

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

} // namespace
} // namespace orvel::meta::story::tasks
