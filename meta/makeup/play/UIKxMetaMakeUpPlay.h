#pragma once
// "UI_KxMetaMakeUpPlayPanel": the story's make-up chain panel, and the one body of its variants. It plays
// the tasks of a chain one after another on the face rig ("makeupTool"): the cost and target text, the
// close-up, the bubble (dragged onto the face, refused while the currency is short), the make-up animation,
// the make-up step, the task completed and paid, the progress step; a tap between phases; at the end the
// group gift, the closing animation, a tap, the panel closes and the last task is settled.
//
//   auto* panel = dynamic_cast<UIKxMetaMakeUpPlay*>(panels.GetPanel("UI_KxMetaMakeUpPlayPanel"));
//   PlayResult r = co_await panel->Play(script.tasks, task);  // played: the chain's end; false: closed
//   panel->ShowMakeUpResult(chain);                           // the review: the chain's finished face
//   panels.Open("UI_KxMetaMakeUpPlayPanel", chain);          // the same, opened with the chain (the task map)
//
// A variant is a ChainPlayOptions table handed to the constructor, plus the hooks below (how a task is
// completed, what follows it, what a finished phase records). The waits for a tap, a bubble and a make-up
// step are completion sources the main thread completes; closing the panel (its buttons, the task
// runner's forced stop, a destruction) cancels all of them at once: the flow stops, no routine or waiter is
// left, and Play ends unplayed with the current task unrecorded and unpaid. An error in a task step is
// logged ("Error Message: ...") and stops the chain; an error in a transition or at the end is logged and
// ends Play as failed. Main thread only. Registered in prefabs as "UIKxMetaMakeUpPlay".

#include "meta/makeup/play/ChainPlayOptions.h"
#include "meta/makeup/play/ChainProgress.h"
#include "meta/makeup/play/UIKxBaseMetaMakeUpPlay.h"
#include "meta/makeup/steps/TaskMakeUpTool.h"
#include "meta/story/runner/BubbleTask.h"
#include "meta/story/tasks/FlowCancellation.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/ui/layout/UIMath.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Animator;
class Button;
class GridLayoutGroup;
class Slider;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}
namespace orvel::meta::makeup::bubble {
class BubbleViews;
}

namespace orvel::meta::makeup::play {

class ActivityMakeUpPlayChainItem;

class UIKxMetaMakeUpPlay : public UIKxBaseMetaMakeUpPlay {
public:
    static constexpr std::string_view kClassName = "UIKxMetaMakeUpPlay";
    static constexpr std::string_view kTargetTable = "Meta";
    static constexpr std::string_view kScriptFolder = "MetaPlay/";
    static constexpr std::string_view kGlobalCloseUp = "pos_global";
    static constexpr float ClothAnimaTime = 0.8f;
    static constexpr int64_t kCloseUpMs = 1000;
    static constexpr int64_t kPhaseFinishMs = 1000;
    static constexpr int64_t kEndAnimaMs = 5000;
    static constexpr int64_t kAnimaDefaultMs = 2000;
    static constexpr int64_t kProcessingMs = 300;
    static constexpr int64_t kEndMakeUpMs = 100;
    static constexpr int kSliderSteps = 30;
    // The cost's colour while the currency held is short of it.
    static constexpr platform::ui::Color kShortColor{242.0f / 255.0f, 87.0f / 255.0f, 149.0f / 255.0f, 1.0f};

    explicit UIKxMetaMakeUpPlay(ChainPlayOptions options = StoryChain());
    ~UIKxMetaMakeUpPlay() override;

    // ===== the runner and the review =====
    platform::Task<story::tasks::PlayResult> Play(std::vector<story::runner::BubbleTaskData> tasks,
                                                  const cfg::PBKxTask& task) override;
    void ShowMakeUpResult(const cfg::PBKxTasksChain* chain) override;

    // ===== the player =====
    void OncloseBtnClick();
    void OnskipBtnClick();
    void OnTaskMapButtonClick();

    // ===== what it shows =====
    const cfg::PBKxTask* CurrentTask() const { return m_TaskData; }
    const cfg::PBKxTasksChain* Chain() const { return chain; }
    const ChainProgress& Progress() const { return m_progress; }
    // The phase items in list order, with their phase ids.
    const std::vector<std::pair<int32_t, platform::ObjectRef<ActivityMakeUpPlayChainItem>>>& ChainItems() const {
        return activityMakeUpPlayChainItems;
    }
    ActivityMakeUpPlayChainItem* ChainItem(int32_t phase) const;
    // The slider's value (0 without a slider).
    float SliderValue() const;
    // A tap is awaited.
    bool WaitsForTap() const { return m_waitingTap; }
    const std::string& CameraPos() const { return cameraPos; }
    const ChainPlayOptions& Options() const { return m_options; }
    steps::TaskMakeUpTool* MakeUpTool() const { return makeupTool.Get(); }
    // The bubble of the current task step (null without one).
    story::runner::IBubbleView* CurrentBubble() const { return metaPlay != nullptr ? metaPlay->Bubble() : nullptr; }

    // ===== authored sounds =====
    std::string onDragStartSfx = "SE_UI_Button";
    std::string onDragEndSfx = "SE_UI_Cancel_Button";
    std::string onDragSfx = "SE_UI_Buy_Success";
    std::string onConfirmSfx = "SE_UI_Buy_Success";

    // Registers "UIKxMetaMakeUpPlay" (base "UIKxBaseMetaMakeUpPlay").
    static void RegisterType();

protected:
    // ===== what a variant changes =====
    // Records and pays the task (the task manager's finish step and its end report).
    virtual void CompleteTask(const cfg::PBKxTask& task);
    // Runs after a task was completed, before the chain moves on.
    virtual platform::Task<void> AfterTaskComplete(const cfg::PBKxTask& task);
    // A phase item finished (`chainEnd`: the chain's last phase).
    virtual void OnPhaseFinished(int32_t phase, bool chainEnd) {}
    // The amount of the step currency held.
    int64_t HeldToken() const;
    // Options a variant reads at open (the limited token).
    ChainPlayOptions& MutableOptions() { return m_options; }
    // "costNum" shows the task's cost, red while the currency held is short of the current task's cost (a
    // variant calls it again once more currency was bought).
    void UpdateTokenNumStatus(const cfg::PBKxTask& task);
    platform::ui::Text* CostText() const;

    // ===== the chain's operations =====
    platform::Task<void> EndMakeUp();
    // The task step; false when the panel went away during it.
    platform::Task<bool> RunBubbleTask(std::vector<story::runner::BubbleTaskData> tasks, const cfg::PBKxTask& task);
    struct NextStep {
        const cfg::PBKxTask* task = nullptr;
        std::vector<story::runner::BubbleTaskData> bubbles;
    };
    // The transition to the next task (its step), or the chain's end (nothing).
    platform::Task<std::optional<NextStep>> DoNextMakeUpAction(const cfg::PBKxTask& task);
    platform::Task<void> PlayProcessing(bool finish);
    platform::Task<void> SkipCurStep();
    void InitChainPhases();
    void InitChainInfo();
    void UpdateChainInfo();

    void Awake() override;
    void InitUIRefs() override;
    void OnOpen() override;
    void OnClose() override;

private:
    platform::Task<void> Flow(std::vector<story::runner::BubbleTaskData> tasks, const cfg::PBKxTask* task);
    platform::Task<std::optional<NextStep>> PlayCommonTask(const cfg::PBKxTask& task, int index);
    platform::Task<void> PlayLastTask(const cfg::PBKxTask& task);
    platform::Routine PlaySliderAnima(float endValue);
    // Every wait of the flow: canceled when the panel closes.
    template <class T> platform::Task<T> Wait(platform::Task<T> task) { return m_cancel.Race(std::move(task)); }
    platform::Task<void> Delay(int64_t ms);
    void OnBubbleComplete();
    void OnCloseMakeUp();
    // Stops the flow: every wait canceled, the bubbles and the make-up step ended, Play unplayed.
    void StopFlow();
    void EndPlay(story::tasks::PlayResult result);
    void FailPlay(std::exception_ptr error);
    void SetButtons(bool shown);
    void Show(const platform::ObjectRef<platform::GameObject>& object, bool shown);
    platform::ui::Animator* PanelAnimator() const;

    ChainPlayOptions m_options;
    platform::TaskCompletionSource<story::tasks::PlayResult> m_Source;
    platform::TaskCompletionSource<void> m_skip;
    story::tasks::FlowCancellation m_cancel;
    platform::LifetimeToken m_lifetime;
    const cfg::PBKxTask* m_TaskData = nullptr;
    const cfg::PBKxTasksChain* chain = nullptr;
    cfg::PBKxTasksChain m_reviewChain;
    ChainProgress m_progress;
    std::vector<std::pair<int32_t, platform::ObjectRef<ActivityMakeUpPlayChainItem>>> activityMakeUpPlayChainItems;
    std::unique_ptr<bubble::BubbleViews> m_views;
    std::shared_ptr<story::runner::BubbleTask> metaPlay;
    std::vector<std::shared_ptr<story::runner::BubbleTask>> bubbles;
    std::vector<platform::Task<void>> runTasks;
    std::string cameraPos{kGlobalCloseUp};
    bool isSkip = false;
    bool m_waitingTap = false;
    bool m_IsInit = false;

    platform::ObjectRef<ui::SpriteLoader> bgLoader, rewardIcon;
    platform::ObjectRef<platform::GameObject> reactRoot, cellItem, uiRoot, Diamond, bubbleRoot, progressRoot,
        makeupAnima, fxRoot;
    platform::ObjectRef<platform::ui::GridLayoutGroup> layout;
    platform::ObjectRef<platform::ui::Slider> process;
    platform::ObjectRef<steps::TaskMakeUpTool> makeupTool;
    platform::ObjectRef<platform::ui::Animator> animtor;
    platform::ObjectRef<platform::ui::Button> closeBtn, skipBtn, TaskMapButton;
    platform::ObjectRef<platform::ui::Text> costNum, taskContent;
};

} // namespace orvel::meta::makeup::play
