/*
 * Implements what the actions of a scene script do when they are executed or stopped. Derived
 * actions run the base Execute, which applies the hide and show lists and then onExecute, and add
 * their own work around it. Work that lasts longer than the call goes on in a routine, in Update
 * or in a task continuation; those that may outlive their action hold an ObjectRef and look it up
 * again after waiting. Services outside the scene are read from one installed ScenePlotServices
 * value, whose functions are tested before they are called.
 */
#include "meta/story/tasks/SceneActions.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "player/PlayerData.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>
#include <cmath>

namespace orvel::meta::story::tasks {

namespace log = platform::log;

namespace {

struct SceneActionsInstalledSeam {
    ScenePlotServices value;
};
ScenePlotServices& Installed() {
    return platform::ContextSlot<SceneActionsInstalledSeam>().value;
}

// A move ends at a point once it is this close.
constexpr float kArriveDistance = 0.05f;
// Below this distance the direction is not computed, which keeps the division in Update away from
// zero.
constexpr float kNoDirection = 0.00001f;

} // namespace

// ===== services =====

void ScenePlotServices::Install(ScenePlotServices services) {
    Installed() = std::move(services);
}

const ScenePlotServices& ScenePlotServices::Current() {
    return Installed();
}

// Both a missing runner function and one that returns null lead to the fallback, so callers always
// get an object to start a routine on.
platform::GameObject& ScenePlotServices::Runner(platform::GameObject& fallback) {
    platform::GameObject* runner = Installed().runner ? Installed().runner() : nullptr;
    return runner != nullptr ? *runner : fallback;
}

// ===== the base =====

void BaseSceneAction::Execute() {
    // Hiding comes first, so an object in both lists ends up active. onExecute runs last and sees
    // the objects in their final state.
    for (const auto& object : hideList) {
        if (auto* alive = dynamic_cast<platform::GameObject*>(object.Get())) {
            alive->SetActive(false);
        }
    }
    for (const auto& object : showList) {
        if (auto* alive = dynamic_cast<platform::GameObject*>(object.Get())) {
            alive->SetActive(true);
        }
    }
    if (onExecute) {
        onExecute();
    }
}

void BaseSceneAction::StopExecute() {
    if (onStop) {
        onStop();
    }
}

// ===== the picture bubble =====

void SceneDialogImgAction::Awake() {
    // An animation assigned beforehand is kept; the lookup only fills an empty reference.
    if (animtiom.Get() == nullptr) {
        if (platform::ui::RectTransform* root = dialogRoot.Get()) {
            animtiom = root->GetGameObject()->GetComponent<platform::ui::Animation>();
        }
    }
}

// The bubble is placed before the base action shows it, so it does not appear at its old position
// first.
void SceneDialogImgAction::Execute() {
    if (platform::ui::RectTransform* root = dialogRoot.Get()) {
        root->SetAnchoredPosition(dialogPos);
    }
    BaseSceneAction::Execute();
    // Ends the timer of an earlier run, which would otherwise hide the bubble partway through this
    // one.
    m_routine.Stop();
    m_routine = StartRoutine(ShowBubble(platform::ObjectRef<SceneDialogImgAction>(this)));
}

// Static with an ObjectRef, because the action may be destroyed during the wait. A disappearTime
// of 0 or less returns after starting the animation and leaves the bubble up until StopExecute.
platform::Routine SceneDialogImgAction::ShowBubble(platform::ObjectRef<SceneDialogImgAction> self) {
    SceneDialogImgAction* action = self.Get();
    if (action == nullptr) {
        co_return;
    }
    if (platform::ui::Animation* animation = action->animtiom.Get()) {
        animation->Play();
    }
    const float disappear = action->disappearTime;
    if (disappear <= 0.0f) {
        co_return;
    }
    co_await platform::Seconds{disappear};
    // Both the action and its root are looked up again, since either can be gone once the seconds
    // have passed.
    if (SceneDialogImgAction* alive = self.Get()) {
        if (platform::ui::RectTransform* root = alive->dialogRoot.Get()) {
            root->GetGameObject()->SetActive(false);
        }
    }
}

void SceneDialogImgAction::StopExecute() {
    BaseSceneAction::StopExecute();
    m_routine.Stop();
    m_routine = {};
    if (platform::ui::RectTransform* root = dialogRoot.Get()) {
        root->GetGameObject()->SetActive(false);
    }
}

// ===== the move =====

void SceneMoveAction::Execute() {
    BaseSceneAction::Execute();
    // Executing again restarts the walk at the first point, from wherever the target stands now.
    index = 0;
    canMove = true;
}

void SceneMoveAction::StopExecute() {
    BaseSceneAction::StopExecute();
    canMove = false;
}

// Moves the target a frame's distance along the straight line to the current point. Runs every
// frame, so it returns early while stopped, without a target, or when index is outside movePos,
// which covers an empty list and the -1 set at the end.
void SceneMoveAction::Update() {
    platform::ui::Transform* moved = target.Get();
    if (!canMove || moved == nullptr || index < 0 || index >= static_cast<int>(movePos.size())) {
        return;
    }
    const platform::ui::Vector2 point = movePos[static_cast<size_t>(index)];
    const platform::ui::Vector3 at = moved->GetPosition();
    const float dx = point.x - at.x;
    const float dy = point.y - at.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A fraction of the remaining way, not a distance: at speed 3 and a frame of 0.02 s the target
    // covers 0.06 units, so with 0.6 left the step is 0.1.
    const float step = length > kNoDirection ? speed * static_cast<float>(GetTime().DeltaTime()) / length : 0.0f;
    const platform::ui::Vector3 next{at.x + dx * step, at.y + dy * step, 0.0f};
    moved->SetPosition(next);
    const float leftX = point.x - next.x;
    const float leftY = point.y - next.y;
    // Measured from the new position, and at most one point is passed per frame. The target is not
    // snapped to the point, so the next leg starts from where it really is.
    if (std::sqrt(leftX * leftX + leftY * leftY) < kArriveDistance) {
        ++index;
        if (index >= static_cast<int>(movePos.size())) {
            index = -1;
        }
    }
}

// ===== the sorting order =====

void SceneOrderAction::Execute() {
    BaseSceneAction::Execute();
    if (platform::ui::WorldRenderer* renderer = render.Get()) {
        renderer->SetSortingOrder(sortOrder);
    }
}

// ===== the nested plot =====

void ScenePlotAction::Execute() {
    BaseSceneAction::Execute();
    const ScenePlotServices& services = ScenePlotServices::Current();
    if (!services.playPlot) {
        log::Info("[Story] scene plot {}: no plot player for plot {}", GetName(), plotId);
        // Set even though nothing was played, because a script waiting on PlotFinish would
        // otherwise never go on.
        PlotFinish = true;
        return;
    }
    const platform::ObjectRef<ScenePlotAction> self(this);
    // Copied for the continuation, which may run after this action is gone and still needs the id
    // for its log lines.
    const int32_t plot = plotId;
    platform::Task<bool> playing = services.playPlot(plot, false);
    playing.ContinueWith([self, playing, plot] {
        // A plot that faults ends the wait as one that ended: the script goes on.
        if (playing.IsFaulted()) {
            try {
                std::rethrow_exception(playing.Exception());
            } catch (const std::exception& e) {
                log::Error("[Story] the scene plot's plot {} failed: {}", plot, e.what());
            } catch (...) {
                log::Error("[Story] the scene plot's plot {} failed", plot);
            }
        }
        if (ScenePlotAction* action = self.Get()) {
            action->PlotFinish = true;
        }
    });
}

// ===== the stop sequence =====

void StopSceneAction::Execute() {
    BaseSceneAction::Execute();
    // The sequence gets its own copies of the list and the id and runs on the shared runner, so it
    // can finish after this action's object is destroyed.
    ScenePlotServices::Runner(*GetGameObject()).StartRoutine(StopSequence(stopActions, taskID));
}

platform::Routine StopSceneAction::StopSequence(platform::ui::ObjectRefList actions, int32_t taskId) {
    for (const auto& ref : actions) {
        // Tested before the delay, so an entry that is gone or of another kind adds no waiting
        // time.
        const auto* action = dynamic_cast<const BaseSceneAction*>(ref.Get());
        if (action == nullptr) {
            continue;
        }
        co_await platform::Seconds{action->actionDelayTime};
        // Looked up again because the action may have been destroyed during its own delay.
        if (auto* alive = dynamic_cast<BaseSceneAction*>(ref.Get())) {
            alive->Execute();
        }
    }
    // A taskID of 0 or less means the script completes no task, and the sequence ends after its
    // actions.
    if (taskId <= 0) {
        co_return;
    }
    const ScenePlotServices& services = ScenePlotServices::Current();
    player::PlayerData* player = services.player ? services.player() : nullptr;
    cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
    if (data == nullptr) {
        co_return;
    }
    const auto& done = data->complete_task_ids();
    // A task already on record is not added twice, and its tutorials are not fired again when the
    // plot is replayed.
    if (std::find(done.begin(), done.end(), taskId) != done.end()) {
        co_return;
    }
    // Recorded only: the next save of the player state writes it.
    data->add_complete_task_ids(taskId);
    const cfg::PBKxTask* task = services.taskData ? services.taskData(taskId) : nullptr;
    if (task != nullptr && services.fireTutorialWhenFinishTask) {
        services.fireTutorialWhenFinishTask(*task);
    }
}

} // namespace orvel::meta::story::tasks
