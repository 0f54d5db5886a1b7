#pragma once
// The actions of a scene plot's script: components on the plot's objects that its ScenePlotManager runs in
// order. The base action hides its hideList, then shows its showList; the kinds below start with it and
// add their content through `onExecute` (and `onStop`) or their own fields.
//
//   auto* action = bubble->AddComponent<SceneDialogAction>();
//   action->showList = {bubbleRoot};
//   action->actionDelayTime = 0.5f;      // seconds after the action before it in the script
//   action->Execute();
//
// What the actions reach outside the room (the process-wide routine runner, nested plots, the Play button,
// the player's task record, the tutorials) comes through ScenePlotServices; an empty service does nothing.

#include "meta/story/tasks/StoryTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/prefab/UIRef.h"

#include <functional>
#include <vector>

namespace orvel::platform::ui {
class Animation;
class RectTransform;
class Transform;
class WorldRenderer;
} // namespace orvel::platform::ui
namespace orvel::player {
class PlayerData;
}

namespace orvel::meta::story::tasks {

struct ScenePlotServices {
    // The process-wide runner of long story scripts (the start-up object); null: the action's own object.
    std::function<platform::GameObject*()> runner{};
    // Plays a dialogue plot (true: played, false: a step failed).
    std::function<platform::Task<bool>(int32_t plotId, bool forceReplay)> playPlot{};
    std::function<void(bool enabled)> enablePlayButton{};
    std::function<player::PlayerData*()> player{};
    std::function<const cfg::PBKxTask*(int32_t taskId)> taskData{};
    // A task recorded by a stop sequence: the tutorials that wait for it.
    std::function<void(const cfg::PBKxTask& task)> fireTutorialWhenFinishTask{};

    static void Install(ScenePlotServices services);
    static const ScenePlotServices& Current();
    // The runner's object, else `fallback`.
    static platform::GameObject& Runner(platform::GameObject& fallback);
};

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

    // Scene objects (entries of another kind, or gone, are skipped).
    platform::ui::ObjectRefList hideList;
    platform::ui::ObjectRefList showList;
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

// A speech bubble picture: moved to its place, shown, animated, and hidden again after `disappearTime`
// seconds (0: until the action is stopped). The routine runs on the action's own object.
class SceneDialogImgAction final : public BaseSceneAction {
public:
    SceneActionType Type() const override { return SceneActionType::DialogImg; }
    void Execute() override;
    void StopExecute() override;

    platform::ui::Vector2 dialogPos{};
    platform::ObjectRef<platform::ui::RectTransform> dialogRoot;
    float disappearTime = 0.0f;
    // The bubble's animation (found on dialogRoot when the action wakes).
    platform::ObjectRef<platform::ui::Animation> animtiom;

protected:
    void Awake() override;

private:
    static platform::Routine ShowBubble(platform::ObjectRef<SceneDialogImgAction> self);
    platform::RoutineHandle m_routine;
};

// Walks `target` through `movePos` (world points, z 0) at `speed` units a second, one point after another.
class SceneMoveAction final : public BaseSceneAction {
public:
    SceneActionType Type() const override { return SceneActionType::Move; }
    void Execute() override;
    void StopExecute() override;

    std::vector<platform::ui::Vector2> movePos;
    float speed = 3.0f;
    platform::ObjectRef<platform::ui::Transform> target;
    // The point walked to; -1 when the walk has ended.
    int index = -1;
    bool canMove = false;

protected:
    void Update() override;
};

// Puts a renderer in front of or behind the others.
class SceneOrderAction final : public BaseSceneAction {
public:
    SceneActionType Type() const override { return SceneActionType::Custom; }
    void Execute() override;

    int sortOrder = 0;
    platform::ObjectRef<platform::ui::WorldRenderer> render;
};

// Starts a dialogue plot; PlotFinish is set when it has ended, however it ended (a fault is logged).
class ScenePlotAction final : public BaseSceneAction {
public:
    SceneActionType Type() const override { return SceneActionType::Plot; }
    void Execute() override;

    int32_t plotId = 0;
    bool PlotFinish = false;
};

// The end of a script: ends the comic step that runs the plot when reached, runs when the plot is cleared or
// its end is asked for. Its sequence (on the process-wide runner) executes `stopActions` in turn, each after
// its delay, then records `taskID` as complete in the player's record (saved with the next save).
class StopSceneAction final : public BaseSceneAction {
public:
    SceneActionType Type() const override { return SceneActionType::Stop; }
    void Execute() override;

    // Actions (entries of another kind are skipped).
    platform::ui::ObjectRefList stopActions;
    int32_t taskID = 0;

private:
    static platform::Routine StopSequence(platform::ui::ObjectRefList actions, int32_t taskId);
};

} // namespace orvel::meta::story::tasks
