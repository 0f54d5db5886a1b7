#pragma once
// The actions of a scene plot's script: components on the plot's objects that its ScenePlotManager runs in
// order. The base action hides its hideList, then shows its showList; the kinds below start with it and
// add their content through `onExecute` (and `onStop`).
//
//   auto* action = bubble->AddComponent<SceneDialogAction>();
//   action->showList = {bubbleRoot};
//   action->actionDelayTime = 0.5f;      // seconds after the action before it in the script
//   action->Execute();

#include "meta/story/tasks/StoryTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"

#include <functional>
#include <vector>

namespace orvel::meta::story::tasks {

class ISceneAction {
public:
    virtual ~ISceneAction() = default;
    virtual float DelayTime() const = 0;
    virtual SceneActionType Type() const = 0;
    virtual void Execute() = 0;
    virtual void StopExecute() = 0;
};

class BaseSceneAction : public platform::Component, public ISceneAction {
public:
    float DelayTime() const override { return actionDelayTime; }
    SceneActionType Type() const override { return SceneActionType::Normal; }
    // Objects destroyed since are skipped.
    void Execute() override;
    void StopExecute() override;

    std::vector<platform::ObjectRef<platform::GameObject>> hideList;
    std::vector<platform::ObjectRef<platform::GameObject>> showList;
    float actionDelayTime = 0.0f;
    // The action's own content, after the lists.
    std::function<void()> onExecute{};
    std::function<void()> onStop{};
};

class SceneDialogAction final : public BaseSceneAction {
public:
    SceneActionType Type() const override { return SceneActionType::Dialog; }
};

class SceneAnimaAction final : public BaseSceneAction {
public:
    SceneActionType Type() const override { return SceneActionType::Anima; }
};

// Runs when the player taps a character, never as part of the timed script.
class SceneClickAction final : public BaseSceneAction {
public:
    SceneActionType Type() const override { return SceneActionType::Click; }
};

class SceneColorAction final : public BaseSceneAction {
public:
    SceneActionType Type() const override { return SceneActionType::Color; }
};

// The end of a script: ends the comic step that runs the plot when reached, runs when the plot is cleared or
// its end is asked for.
class StopSceneAction final : public BaseSceneAction {
public:
    SceneActionType Type() const override { return SceneActionType::Stop; }
};

} // namespace orvel::meta::story::tasks
