/*
 * Plays a make-up chain task by task in one panel. Play binds the chain and starts Flow, which
 * alternates RunBubbleTask and DoNextMakeUpAction until PlayLastTask closes the panel through
 * EndMakeUp. The caller of Play waits on m_Source, which takes one outcome from EndPlay or
 * FailPlay, while StopFlow breaks off whatever is pending. m_TaskData points at the task in play
 * and moves to the next one early in a transition, so the progress code already reads the new task
 * there. The coroutines may outlive the panel, so they watch m_lifetime and check it after a wait
 * before they touch members.
 */
#include "meta/makeup/play/UIKxMetaMakeUpPlay.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/makeup/bubble/BubbleServices.h"
#include "meta/makeup/bubble/BubbleViews.h"
#include "meta/makeup/play/ActivityMakeUpPlayChainItem.h"
#include "meta/makeup/play/ChainPlayServices.h"
#include "meta/makeup/steps/MakeUpDiy.h"
#include "meta/makeup/steps/StepsServices.h"
#include "meta/makeup/steps/TaskMakeUpTool.h"
#include "meta/story/runner/ReactTask.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/StoryTables.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <algorithm>
#include <stdexcept>

namespace orvel::meta::makeup::play {

namespace log = platform::log;
namespace pui = platform::ui;
namespace runner = story::runner;
namespace st = story::tasks;

namespace {

const bubble::BubbleServices& InstalledBubbles() {
    return bubble::BubbleServices::Current();
}

st::TaskManager* Tasks() {
    return InstalledBubbles().tasks;
}

// Also serves as the lookup for ChainProgress::Build, which skips the ids that give null here.
const cfg::PBKxTask* TaskRow(int32_t taskId) {
    st::TaskManager* tasks = Tasks();
    return tasks != nullptr ? tasks->GetTaskData(taskId) : nullptr;
}

// Ends the flow quietly when the panel went away while it waited.
void StopIfGone(const std::weak_ptr<const void>& alive) {
    // Flow catches TaskCanceled and returns without logging an error or failing the play. Callers
    // take the weak pointer before their first wait, because m_lifetime itself cannot be read once
    // the panel is gone.
    if (alive.expired()) {
        throw platform::TaskCanceled();
    }
}

// A free function on plain values, so that PlayLastTask can still await it after the panel has
// closed. Without a chapter manager it completes at once.
platform::Task<void> SettleTask(st::ChapterManager* chapters, int32_t taskId) {
    if (chapters != nullptr) {
        co_await chapters->SettleProcess(taskId);
    }
}

} // namespace

UIKxMetaMakeUpPlay::UIKxMetaMakeUpPlay(ChainPlayOptions options)
    : m_options(options), m_views(std::make_unique<bubble::BubbleViews>()) {}

UIKxMetaMakeUpPlay::~UIKxMetaMakeUpPlay() {
    // Reset before StopFlow, so that a flow resumed by the cancellations finds its weak pointer
    // expired and does not go on with the panel's members.
    m_lifetime.Reset();
    StopFlow();
}

void UIKxMetaMakeUpPlay::RegisterType() {
    pui::ComponentRegistry::Register<UIKxMetaMakeUpPlay>(std::string(kClassName), "UIKxBaseMetaMakeUpPlay")
        .Field("onDragStartSfx", &UIKxMetaMakeUpPlay::onDragStartSfx)
        .Field("onDragEndSfx", &UIKxMetaMakeUpPlay::onDragEndSfx)
        .Field("onDragSfx", &UIKxMetaMakeUpPlay::onDragSfx)
        .Field("onConfirmSfx", &UIKxMetaMakeUpPlay::onConfirmSfx);
}

// ===== creation and binding =====

void UIKxMetaMakeUpPlay::Awake() {
    UIKxBaseMetaMakeUpPlay::Awake();
    InitUIRefs();
    Show(Diamond, false);
}

void UIKxMetaMakeUpPlay::InitUIRefs() {
    // Awake, OnOpen, Play and ShowMakeUpResult may each come first, so each calls this; the flag
    // keeps the buttons from being bound twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    bgLoader = GetUIRef<ui::SpriteLoader>("bgLoader");
    reactRoot = GetUIRef<platform::GameObject>("reactRoot");
    cellItem = GetUIRef<platform::GameObject>("cellItem");
    layout = GetUIRef<pui::GridLayoutGroup>("layout");
    process = GetUIRef<pui::Slider>("slider");
    makeupTool = GetUIRef<steps::TaskMakeUpTool>("makeupTool");
    animtor = GetUIRef<pui::Animator>("animtor");
    closeBtn = GetUIRef<pui::Button>("closeBtn");
    skipBtn = GetUIRef<pui::Button>("skipBtn");
    uiRoot = GetUIRef<platform::GameObject>("uiRoot");
    Diamond = GetUIRef<platform::GameObject>("Diamond");
    costNum = GetUIRef<pui::Text>("costNum");
    taskContent = GetUIRef<pui::Text>("taskContent");
    bubbleRoot = GetUIRef<platform::GameObject>("bubbleRoot");
    progressRoot = GetUIRef<platform::GameObject>("progressRoot");
    makeupAnima = GetUIRef<platform::GameObject>("makeupAnima");
    fxRoot = GetUIRef<platform::GameObject>("fxRoot");
    rewardIcon = GetUIRef<ui::SpriteLoader>("rewardIcon");
    TaskMapButton = GetUIRef<pui::Button>("TaskMapButton");
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("skipBtn", [this] { OnskipBtnClick(); });
    BindButton("TaskMapButton", [this] { OnTaskMapButtonClick(); });
    // The cell is a template: InitChainInfo copies it for each phase and activates the copies,
    // while the template stays hidden.
    if (platform::GameObject* templ = cellItem.Get()) {
        templ->SetActive(false);
    }
}

void UIKxMetaMakeUpPlay::Show(const platform::ObjectRef<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

// Covers the close and task map buttons. The skip button is left out because SkipCurStep and
// OnskipBtnClick switch it on their own.
void UIKxMetaMakeUpPlay::SetButtons(bool shown) {
    for (const auto& button : {closeBtn, TaskMapButton}) {
        if (pui::Button* b = button.Get()) {
            b->GetGameObject()->SetActive(shown);
        }
    }
}

// The Animator on the panel's own object, which receives the "end" trigger; the close-up triggers
// go to the one bound as animtor.
pui::Animator* UIKxMetaMakeUpPlay::PanelAnimator() const {
    return GetGameObject()->GetComponent<pui::Animator>();
}

// Stops at the first entry with the phase id. The result is null for a phase without an entry and
// also when that entry's widget no longer exists, so callers check it.
ActivityMakeUpPlayChainItem* UIKxMetaMakeUpPlay::ChainItem(int32_t phase) const {
    for (const auto& [id, item] : activityMakeUpPlayChainItems) {
        if (id == phase) {
            return item.Get();
        }
    }
    return nullptr;
}

float UIKxMetaMakeUpPlay::SliderValue() const {
    const pui::Slider* slider = process.Get();
    return slider != nullptr ? slider->GetValue() : 0.0f;
}

int64_t UIKxMetaMakeUpPlay::HeldToken() const {
    return steps::StepsServices::Held(m_options.tokenId);
}

// ===== life =====

void UIKxMetaMakeUpPlay::OnOpen() {
    UIKxBaseMetaMakeUpPlay::OnOpen();
    InitUIRefs();
    // A reopened panel needs a new completion and a cleared cancel, since StopFlow used up both
    // when it last closed. This must happen before Play, which hands out the task of the current
    // m_Source.
    m_Source = {};
    m_cancel.Reset();
    // The task map's review of a finished group opens the panel with the group's chain.
    if (const auto* review = std::any_cast<cfg::PBKxTasksChain>(&Param())) {
        // The pointer form of any_cast gives null for a parameter of another type, so an ordinary
        // open passes this block by. The row is copied into a member because the parameter need
        // not live as long as the panel.
        m_reviewChain = *review;
        ShowMakeUpResult(&m_reviewChain);
    }
}

void UIKxMetaMakeUpPlay::OnClose() {
    Show(fxRoot, false);
    StopFlow();
    UIKxBaseMetaMakeUpPlay::OnClose();
}

// Reached from the close button, OnClose and the destructor, often more than once for one play, so
// each step has to bear repeating. It ends the tap wait, the bubbles and the rig, then gives the
// caller of Play an unplayed result instead of leaving it waiting.
void UIKxMetaMakeUpPlay::StopFlow() {
    m_cancel.Cancel();
    m_skip.TrySetCanceled();
    m_waitingTap = false;
    // A skipped bubble completes its wait, and RunBubbleTask then reads IsSkip and does not count
    // the task as done.
    for (const auto& bubble : bubbles) {
        bubble->SkipBubble();
    }
    if (steps::TaskMakeUpTool* rig = makeupTool.Get()) {
        rig->Cancel();
    }
    EndPlay({});
}

// The first outcome stays and later ones are ignored, so StopFlow may call this after a play that
// has already ended.
void UIKxMetaMakeUpPlay::EndPlay(st::PlayResult result) {
    m_Source.TrySetResult(result);
}

void UIKxMetaMakeUpPlay::FailPlay(std::exception_ptr error) {
    m_Source.TrySetException(std::move(error));
}

// ===== playing the chain =====

platform::Task<st::PlayResult> UIKxMetaMakeUpPlay::Play(std::vector<runner::BubbleTaskData> tasks,
                                                        const cfg::PBKxTask& task) {
    InitUIRefs();
    // The panel and Flow keep the row's address, not a copy, so the row has to outlive the play.
    m_TaskData = &task;
    const cfg::PBKxTasksChains* chains = InstalledBubbles().chains;
    // A missing chain does not stop the play here: the first task still runs, and
    // DoNextMakeUpAction then throws, which Flow turns into a failed play.
    chain = chains != nullptr ? schema::config::GetTaskChain(*chains, task.chainid()) : nullptr;
    if (chain != nullptr) {
        if (ui::SpriteLoader* bg = bgLoader.Get(); bg != nullptr && !chain->makeupbg().empty()) {
            bg->Load(chain->makeupbg());
        }
        if (steps::TaskMakeUpTool* rig = makeupTool.Get()) {
            rig->InitTasksMakeUpStatus(*chain, m_options.tokenId);
        }
    }
    if (steps::TaskMakeUpTool* rig = makeupTool.Get()) {
        rig->SetSfx(onDragStartSfx, onDragSfx, onDragEndSfx, onConfirmSfx);
    }
    // The order matters: the first call builds m_progress, the second creates the phase entries,
    // and the third refreshes those entries and sets the slider from m_progress.
    InitChainPhases();
    InitChainInfo();
    UpdateChainInfo();
    // Taken before Flow starts, so that the caller's task belongs to this play even if the flow
    // ends before its first wait.
    platform::Task<st::PlayResult> played = m_Source.GetTask();
    // The chain flow runs on by itself; Play ends with the panel's completion.
    Flow(std::move(tasks), &task);
    return played;
}

// Each round plays one task and then fetches the next one with its bubbles; an empty NextStep ends
// the loop. Nobody awaits this coroutine, so its exceptions are caught here and passed to the
// caller of Play through FailPlay.
platform::Task<void> UIKxMetaMakeUpPlay::Flow(std::vector<runner::BubbleTaskData> tasks, const cfg::PBKxTask* task) {
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    // Copied now because the catch block below may run when the panel, and m_options with it, is
    // gone.
    const bool stepFails = m_options.stepErrorFailsPlay;
    while (task != nullptr) {
        try {
            // The bubbles are moved out here and refilled from the next step below, so the vector
            // is not read while empty.
            if (!co_await RunBubbleTask(std::move(tasks), *task)) {
                co_return;
            }
        } catch (const platform::TaskCanceled&) {
            co_return;
        } catch (const std::exception& e) {
            log::Error("Error Message:{}", e.what());
            // With the option off, an error inside a task is only logged, and the caller's task
            // stays pending until StopFlow ends it. An error in the transition further down fails
            // the play whatever the option says.
            if (!alive.expired() && stepFails) {
                FailPlay(std::current_exception());
            }
            co_return;
        }
        try {
            std::optional<NextStep> next = co_await DoNextMakeUpAction(*task);
            if (!next) {
                co_return;
            }
            task = next->task;
            tasks = std::move(next->bubbles);
        } catch (const platform::TaskCanceled&) {
            co_return;
        } catch (const std::exception& e) {
            log::Error("Error Message:{}", e.what());
            if (!alive.expired()) {
                FailPlay(std::current_exception());
            }
            co_return;
        }
    }
}

platform::Task<void> UIKxMetaMakeUpPlay::Delay(int64_t ms) {
    return Wait(platform::Delay(ms));
}

// Runs one task through its stages in a fixed order: close-up, bubbles, the task's animation, the
// rig's steps, then completion. It ends with true or with an exception; a stop shows up as
// TaskCanceled.
platform::Task<bool> UIKxMetaMakeUpPlay::RunBubbleTask(std::vector<runner::BubbleTaskData> tasks,
                                                       const cfg::PBKxTask& task) {
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    st::TaskManager* manager = Tasks();
    if (manager != nullptr) {
        manager->ReportTaskBegin(task);
    }
    if (pui::Button* skip = skipBtn.Get()) {
        skip->GetGameObject()->SetActive(false);
    }
    UpdateTokenNumStatus(task);
    const std::string target = ChainPlayServices::Localize(kTargetTable, task.tasktarget());
    if (pui::Text* content = taskContent.Get()) {
        content->SetText(target);
    }
    isSkip = false;

    const cfg::PBKxMakeUpEvent* event = steps::StepsServices::Event(task.makeupeventid());
    // The last position is remembered, so a run of tasks at the same place does not repeat the
    // waits. With positions A, A, B in a row, the second task goes straight on and the third takes
    // both pauses around its trigger.
    if (event != nullptr && cameraPos != event->closeupposition()) {
        co_await Delay(kCloseUpMs);
        StopIfGone(alive);
        cameraPos = event->closeupposition();
        if (pui::Animator* camera = animtor.Get()) {
            if (m_options.enableCameraForCloseUp) {
                camera->SetEnabled(true);
            }
            camera->SetTrigger(cameraPos);
        }
        co_await Delay(kCloseUpMs);
        StopIfGone(alive);
        // The reference is read again because the animator may have gone during the wait.
        if (pui::Animator* camera = animtor.Get(); camera != nullptr && m_options.disableCameraAfterCloseUp) {
            camera->SetEnabled(false);
        }
    }
    // The alternative setting adds the following task in PlayCommonTask instead, so the two places
    // exclude each other.
    if (m_options.runningList == RunningList::StepAddsOwn && manager != nullptr) {
        manager->AddTaskToRunningTaskList(task.id());
    }

    // Other game types have no bubbles to wait for and go straight on to the animation and the
    // rig.
    if (task.gametype() == 1) {
        const runner::BubbleTaskServices services{.views = m_views.get()};
        for (runner::BubbleTaskData& data : tasks) {
            data.taskID = task.id();
            // One BubbleTask object is kept and reset for each piece of data, also across the
            // tasks of the chain.
            if (metaPlay == nullptr) {
                metaPlay = std::make_shared<runner::BubbleTask>(data, services);
            } else {
                metaPlay->Reset(data);
            }
            metaPlay->OnComplete = [this] { OnBubbleComplete(); };
            metaPlay->Sounds = {.dragStart = onDragStartSfx, .dragEnd = onDragEndSfx, .complete = onConfirmSfx};
            metaPlay->Sounds.confirm = onDragSfx;
            runTasks.push_back(
                metaPlay->Play(reactRoot.Get(), task.cost(), m_options.tokenId, target, 1, task.bubblename()));
            // Because the object is reused, it is listed once; StopFlow goes through this list to
            // skip the bubbles.
            if (std::find(bubbles.begin(), bubbles.end(), metaPlay) == bubbles.end()) {
                bubbles.push_back(metaPlay);
            }
        }
        co_await Wait(platform::WhenAll(runTasks));
        StopIfGone(alive);
        // A bubble skipped (the panel closing) leaves its task unplayed.
        if (metaPlay != nullptr && metaPlay->IsSkip()) {
            throw platform::TaskCanceled();
        }
    }

    platform::GameObject* anima =
        task.makeupanimaname().empty() ? nullptr : GetGameObject()->Find("root/" + task.makeupanimaname());
    // Held as a reference that can be tested, since the object may be destroyed during the waits
    // below; the raw pointer is used only before the first of them.
    const platform::ObjectRef<platform::GameObject> animaRef(anima);
    if (anima != nullptr) {
        anima->SetActive(true);
        // A time of zero or less selects the default length. A row with 1.5 waits 1500 ms, one
        // with 0 waits kAnimaDefaultMs.
        const float seconds = task.makeupanimatime() > 0.0f ? task.makeupanimatime() : 0.0f;
        co_await Delay(seconds > 0.0f ? static_cast<int64_t>(seconds * 1000.0f) : kAnimaDefaultMs);
        StopIfGone(alive);
    }
    if (steps::TaskMakeUpTool* rig = makeupTool.Get()) {
        // This loop only logs where the brush areas lie on screen; the steps themselves run in
        // MakeUp below. Without an event the list is empty.
        for (steps::MakeUpBase* step : event != nullptr ? rig->Steps(steps::TaskMakeUpTool::EventKey(*event))
                                                        : std::vector<steps::MakeUpBase*>{}) {
            const auto* brush = dynamic_cast<steps::MakeUpDiy*>(step);
            if (const platform::GameObject* area = brush != nullptr ? brush->areaIcon.Get() : nullptr) {
                log::Info("[MakeUp] brush step of task {}, area {}", task.id(), pui::WindowPosition(*area));
            }
        }
        co_await Wait(rig->MakeUp(event, this));
        StopIfGone(alive);
    }
    // The animation object stays visible through the rig's steps and for ClothAnimaTime more, and
    // is hidden only then.
    if (animaRef.Get() != nullptr) {
        co_await Delay(static_cast<int64_t>(ClothAnimaTime * 1000.0f));
        StopIfGone(alive);
        if (platform::GameObject* shown = animaRef.Get()) {
            shown->SetActive(false);
        }
    }
    // Reached only after the stages above have ended, so a panel closed in the middle leaves the
    // task unfinished.
    CompleteTask(task);
    log::Info("[MakeUp] make-up task {} done", task.id());
    if (!task.gamese().empty()) {
        bubble::BubbleServices::PostSound(task.gamese(), GetGameObject());
    }
    co_await Wait(AfterTaskComplete(task));
    StopIfGone(alive);
    co_return true;
}

pui::Text* UIKxMetaMakeUpPlay::CostText() const {
    return costNum.Get();
}

void UIKxMetaMakeUpPlay::UpdateTokenNumStatus(const cfg::PBKxTask& task) {
    if (pui::Text* cost = costNum.Get()) {
        cost->SetText(std::to_string(task.cost()));
        // The price compared is that of the task in play. With a cost of 30, holding 20 gives
        // kShortColor, while holding exactly 30 gives white.
        const int32_t price = m_TaskData != nullptr ? m_TaskData->cost() : task.cost();
        cost->SetColor(HeldToken() < price ? kShortColor : pui::Color::White());
    }
}

void UIKxMetaMakeUpPlay::CompleteTask(const cfg::PBKxTask& task) {
    if (st::TaskManager* manager = Tasks()) {
        manager->FinishTask(task);
        manager->ReportTaskEnd(task);
    }
}

// Adds no wait here; RunBubbleTask awaits it after the task is completed and before the flow moves
// on.
platform::Task<void> UIKxMetaMakeUpPlay::AfterTaskComplete(const cfg::PBKxTask& task) {
    return platform::Task<void>::CompletedTask();
}

void UIKxMetaMakeUpPlay::OnBubbleComplete() {
    if (m_options.bubbleHidesButtons) {
        SetButtons(false);
    }
}

platform::Task<std::optional<UIKxMetaMakeUpPlay::NextStep>>
UIKxMetaMakeUpPlay::DoNextMakeUpAction(const cfg::PBKxTask& task) {
    if (chain == nullptr) {
        // Caught in Flow, which logs it and fails the play.
        throw std::runtime_error("task " + std::to_string(task.id()) + " has no chain row");
    }
    const auto& ids = chain->taskid();
    const auto it = std::find(ids.begin(), ids.end(), task.id());
    // With tasks 11, 12, 13, task 11 has index 0 and goes on to 12, while 13 has index 2 = 3 - 1
    // and ends the chain. A task the chain does not list counts as index 0.
    const int index = it != ids.end() ? static_cast<int>(it - ids.begin()) : 0;
    if (index == ids.size() - 1) {
        co_await PlayLastTask(task);
        co_return std::nullopt;
    }
    co_return co_await PlayCommonTask(task, index);
}

// Moves from one task to the next: the slider, the phase change, the next script, then the
// settlement if chosen. The caller gets the next row together with its bubbles, and the bubbles
// themselves start in the following round of Flow.
platform::Task<std::optional<UIKxMetaMakeUpPlay::NextStep>>
UIKxMetaMakeUpPlay::PlayCommonTask(const cfg::PBKxTask& task, int index) {
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    if (m_options.hideButtonsInTransition) {
        SetButtons(false);
    }
    const int32_t previous = task.id();
    // Null both past the chain's end and for an id without a task row; either one fails the play.
    const cfg::PBKxTask* next = index + 1 < chain->taskid_size() ? TaskRow(chain->taskid(index + 1)) : nullptr;
    if (next == nullptr) {
        throw std::runtime_error("chain " + std::to_string(chain->id()) + " has no task after " +
                                 std::to_string(previous));
    }
    // Read before m_TaskData moves on, since the comparison below needs the old phase.
    // PlayProcessing in turn needs the new task in place, because it takes the slider's target
    // from m_TaskData.
    const int32_t finishedPhase = m_TaskData != nullptr ? m_TaskData->phase() : task.phase();
    m_TaskData = next;
    co_await PlayProcessing(false);
    StopIfGone(alive);
    // Tasks within one phase pass without a finish effect or a pause. For phases 1, 1, 2 the block
    // runs once, on the way to the third task.
    if (finishedPhase != next->phase()) {
        if (ActivityMakeUpPlayChainItem* item = ChainItem(finishedPhase)) {
            item->Finish();
            OnPhaseFinished(finishedPhase, false);
            co_await Delay(kPhaseFinishMs);
            StopIfGone(alive);
        }
        // m_TaskData is already the next task, so the player's tap brings the hidden roots back
        // for it.
        if (m_options.pauseBetweenPhases) {
            co_await SkipCurStep();
            StopIfGone(alive);
        }
    }
    const std::optional<int32_t> script = schema::config::MetaPlayScript(*next);
    platform::assets::AssetCatalog* catalog = InstalledBubbles().catalog;
    if (!script || catalog == nullptr) {
        throw std::runtime_error("task " + std::to_string(next->id()) + " has no task script");
    }
    // Loaded before the next task is put on the running list or its phase entry is set running, so
    // a failed load leaves neither mark behind.
    runner::ReactTask react = co_await Wait(runner::ReactTask::Load(*catalog, *script));
    StopIfGone(alive);
    if (m_options.runningList == RunningList::TransitionAddsNext) {
        if (st::TaskManager* manager = Tasks()) {
            manager->AddRunTask(next->id());
        }
    }
    if (ActivityMakeUpPlayChainItem* item = ChainItem(next->phase())) {
        item->Running();
    }
    // Settles the task just finished, not the one about to start; the flow waits for it before the
    // buttons return.
    if (m_options.settleInTransition) {
        co_await Wait(SettleTask(ChainPlayServices::Current().chapters, previous));
        StopIfGone(alive);
    }
    if (m_options.hideButtonsInTransition) {
        SetButtons(true);
    }
    co_return NextStep{.task = next, .bubbles = std::move(react.tasks)};
}

platform::Task<void> UIKxMetaMakeUpPlay::PlayLastTask(const cfg::PBKxTask& task) {
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    // Must run while m_TaskData is still set: with null it would only wait, and the slider would
    // not move to 1.
    co_await PlayProcessing(true);
    StopIfGone(alive);
    // From here on no task is in play: a tap no longer brings the roots back, and closing the
    // panel has no task run to cancel.
    m_TaskData = nullptr;
    if (m_options.hideButtonsAtEnd) {
        SetButtons(false);
    }
    if (ActivityMakeUpPlayChainItem* item = ChainItem(task.phase())) {
        item->Finish();
        OnPhaseFinished(task.phase(), true);
        co_await Delay(kPhaseFinishMs);
        StopIfGone(alive);
    }
    st::ChapterManager* chapters = ChainPlayServices::Current().chapters;
    // Kept in locals, like the chapter manager, because both are needed after EndMakeUp has closed
    // the panel and its members may be gone.
    const ChainEnd end = m_options.end;
    if (end == ChainEnd::SettleThenGift) {
        co_await Wait(SettleTask(chapters, task.id()));
        StopIfGone(alive);
    }
    Show(uiRoot, false);
    Show(bubbleRoot, false);
    // Awaited before the closing animation, so the end starts only after the claim flow has
    // completed.
    co_await Wait(GetGiftIfNeed(task.id()));
    StopIfGone(alive);
    if (endAnima) {
        if (pui::Animator* animator = PanelAnimator()) {
            animator->SetEnabled(true);
            animator->SetTrigger("end");
        }
        co_await Delay(kEndAnimaMs);
        StopIfGone(alive);
    }
    // The finished face stays on screen until the player taps.
    co_await SkipCurStep();
    StopIfGone(alive);
    co_await EndMakeUp();
    // The panel is closed (and may be gone) now: the settlement runs on without it.
    if (end == ChainEnd::GiftThenSettle) {
        co_await SettleTask(chapters, task.id());
    }
}

platform::Task<void> UIKxMetaMakeUpPlay::EndMakeUp() {
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    co_await Delay(kEndMakeUpMs);
    StopIfGone(alive);
    log::Info("[MakeUp] chain {} played to its end", chain != nullptr ? chain->id() : 0);
    // Must come before Close: closing leads to StopFlow, whose empty result would otherwise arrive
    // first and report the chain as unplayed.
    EndPlay({.played = true});
    Close();
}

platform::Task<void> UIKxMetaMakeUpPlay::SkipCurStep() {
    if (pui::Button* skip = skipBtn.Get()) {
        skip->GetGameObject()->SetActive(true);
    }
    Show(uiRoot, false);
    Show(bubbleRoot, false);
    isSkip = false;
    // A completed source stays completed, so each wait gets a new one; otherwise the second pause
    // of a chain would end at once on the earlier tap.
    m_skip = {};
    m_waitingTap = true;
    log::Info("[MakeUp] chain panel waits for a tap");
    return Wait(m_skip.GetTask());
}

void UIKxMetaMakeUpPlay::OnskipBtnClick() {
    // Between phases the next task needs its roots again; after the last task m_TaskData is null
    // and they stay hidden for the ending.
    if (m_TaskData != nullptr) {
        Show(uiRoot, true);
        Show(bubbleRoot, true);
    }
    if (pui::Button* skip = skipBtn.Get()) {
        skip->GetGameObject()->SetActive(false);
    }
    isSkip = true;
    m_waitingTap = false;
    // The Try form tolerates a tap that comes after StopFlow has already canceled the wait.
    m_skip.TrySetResult();
}

// ===== progress =====

void UIKxMetaMakeUpPlay::InitChainPhases() {
    const ChainPlayServices& services = ChainPlayServices::Current();
    // An empty list with static lifetime lets both branches below pass a reference without a copy.
    static const google::protobuf::RepeatedField<int32_t> kNoPhases;
    m_progress =
        chain != nullptr
            ? ChainProgress::Build(*chain, TaskRow, m_TaskData != nullptr ? m_TaskData->associationphase() : kNoPhases,
                                   services.episodes)
            : ChainProgress{};
    if (!m_options.giftIcon || m_TaskData == nullptr || services.chapters == nullptr) {
        return;
    }
    const cfg::PBKxTaskGroup* group = services.chapters->GetTaskGroupViaTask(m_TaskData->id());
    // A missing group, gift table or gift gives null, and the icon with its frame is then left as
    // it is.
    const cfg::PBKxTaskGift* gift =
        group != nullptr && services.gifts != nullptr ? schema::config::GroupGift(*services.gifts, *group) : nullptr;
    if (ui::SpriteLoader* icon = rewardIcon.Get(); icon != nullptr && gift != nullptr && !gift->gift_res().empty()) {
        icon->Load("Item_190/" + gift->gift_res());
        // The icon's frame is authored hidden: a group without a gift shows none.
        if (platform::GameObject* frame = icon->GetGameObject()->GetParent()) {
            frame->SetActive(true);
        }
    }
}

void UIKxMetaMakeUpPlay::InitChainInfo() {
    if (m_options.clearItemsFirst) {
        for (const auto& [id, item] : activityMakeUpPlayChainItems) {
            if (ActivityMakeUpPlayChainItem* widget = item.Get()) {
                platform::Destroy(widget->GetGameObject(), 0.0);
            }
        }
        // The list is emptied along with the widgets: ChainItem stops at the first match, so a
        // stale entry would hide the new one for the same phase.
        activityMakeUpPlayChainItems.clear();
    }
    if (m_TaskData == nullptr) {
        return;
    }
    pui::GridLayoutGroup* grid = layout.Get();
    // Counts each listed phase, repeats and unknown ones included, because the loop below makes a
    // cell for each of them.
    const int entries = m_TaskData->associationphase_size();
    if (grid != nullptr) {
        const float cell = grid->GetCellSize().y;
        if (auto* rect = process.Get() != nullptr ? process.Get()->GetGameObject()->GetComponent<pui::RectTransform>()
                                                  : nullptr) {
            const pui::Vector2 size = rect->GetSizeDelta();
            // With cells 100 high, spacing 20, 4 entries and an extra height of 10, the slider
            // becomes (100 + 20) * 4 + 10 = 490 high.
            rect->SetSizeDelta(
                {size.x, (cell + grid->GetSpacing().y) * static_cast<float>(entries) + m_options.sliderExtraHeight});
        }
        pui::RectOffset padding = grid->GetPadding();
        // The fraction is dropped before 25 is taken off: a cell height of 100.5 gives 100 - 25 =
        // 75.
        padding.bottom = static_cast<float>(static_cast<int>(cell) - 25);
        grid->SetPadding(padding);
    }
    const cfg::PBKxMakeUpEpisode* episodes = ChainPlayServices::Current().episodes;
    const platform::GameObject* templ = cellItem.Get();
    for (const int32_t phase : m_TaskData->associationphase()) {
        if (templ == nullptr || grid == nullptr) {
            break;
        }
        platform::GameObject* entry = pui::Instantiate(*templ, grid->GetGameObject());
        if (entry == nullptr) {
            continue;
        }
        entry->SetActive(true);
        auto* item = entry->GetComponent<ActivityMakeUpPlayChainItem>();
        // Without a table the iterator is only a placeholder of the right type; the condition
        // below tests episodes for null before it compares the iterator.
        const auto row =
            episodes != nullptr ? episodes->makeupepisode().find(phase) : decltype(episodes->makeupepisode().end()){};
        // A phase id seen before keeps its first entry; the repeat stays an entry without data.
        if (item == nullptr || episodes == nullptr || row == episodes->makeupepisode().end() ||
            ChainItem(phase) != nullptr) {
            continue;
        }
        item->SetData(row->second, m_TaskData->phase());
        activityMakeUpPlayChainItems.emplace_back(phase, platform::ObjectRef<ActivityMakeUpPlayChainItem>(item));
    }
}

void UIKxMetaMakeUpPlay::UpdateChainInfo() {
    if (m_TaskData == nullptr) {
        return;
    }
    for (const auto& [id, item] : activityMakeUpPlayChainItems) {
        if (ActivityMakeUpPlayChainItem* widget = item.Get()) {
            widget->RefreshStatus(m_TaskData->phase());
        }
        // Entries after the current phase keep the state SetData gave them. With phases 1, 2, 3
        // and current phase 2, only 1 and 2 are refreshed; a current phase without an entry lets
        // the loop run through the whole list.
        if (id == m_TaskData->phase()) {
            break;
        }
    }
    if (pui::Slider* slider = process.Get()) {
        slider->SetValue(m_progress.InitialValue(*m_TaskData, m_options.initialFraction));
    }
}

platform::Task<void> UIKxMetaMakeUpPlay::PlayProcessing(bool finish) {
    if (m_TaskData != nullptr) {
        for (const auto& [id, item] : activityMakeUpPlayChainItems) {
            if (ActivityMakeUpPlayChainItem* widget = item.Get()) {
                widget->RefreshStatus(m_TaskData->phase());
            }
            if (id == m_TaskData->phase()) {
                break;
            }
        }
        // The slider moves in its own routine while the caller waits for the fixed delay returned
        // below, so the flow's timing does not depend on the frame rate. Without a current task
        // only that delay remains.
        StartRoutine(PlaySliderAnima(m_progress.StepValue(*m_TaskData, finish)));
    }
    return Delay(kProcessingMs);
}

platform::Routine UIKxMetaMakeUpPlay::PlaySliderAnima(float endValue) {
    pui::Slider* slider = process.Get();
    if (slider == nullptr) {
        co_return;
    }
    // The distance is split evenly over the frames: going from 0.25 to 0.5 adds 0.25 /
    // kSliderSteps each time. A target below the present value gives a negative step and moves the
    // slider back.
    const float step = (endValue - slider->GetValue()) / static_cast<float>(kSliderSteps);
    for (int i = 0; i < kSliderSteps; ++i) {
        co_await platform::NextFrame{};
        // Looked up again each frame, since the slider may go away between two of them.
        if (pui::Slider* s = process.Get()) {
            s->SetValue(s->GetValue() + step);
        }
    }
    // Sets the exact target, as the added float steps can leave a small rounding error.
    if (pui::Slider* s = process.Get()) {
        s->SetValue(endValue);
    }
}

// ===== the buttons =====

void UIKxMetaMakeUpPlay::OnCloseMakeUp() {
    // After the last task m_TaskData is null, so closing during the ending cancels no task run,
    // but the Play button is still enabled.
    if (st::TaskManager* manager = Tasks(); manager != nullptr && m_TaskData != nullptr) {
        manager->CancleTaskRun(m_TaskData->id());
    }
    RefreshMainUi(true);
}

void UIKxMetaMakeUpPlay::OncloseBtnClick() {
    OnCloseMakeUp();
    // Stopped before Close, so that the waits end and the caller of Play has its unplayed result
    // by the time the panel closes.
    StopFlow();
    Close();
    if (main_screen::UIKxMain* main = main_screen::UIKxMain::Instance()) {
        main->PopSevenDayRewardPanel();
    }
}

void UIKxMetaMakeUpPlay::OnTaskMapButtonClick() {
    // The panel is closed first, with the same cancellation as the close button; the static call
    // that follows needs nothing from the panel.
    OncloseBtnClick();
    bubble::BubbleServices::EnterTaskMap();
}

// ===== the review =====

void UIKxMetaMakeUpPlay::ShowMakeUpResult(const cfg::PBKxTasksChain* shown) {
    // The task map's review calls this without a Play before it, so the references are bound here
    // if need be.
    InitUIRefs();
    Show(uiRoot, false);
    if (shown == nullptr) {
        return;
    }
    if (m_options.resultTrigger) {
        if (pui::Animator* animator = PanelAnimator()) {
            animator->SetEnabled(true);
            animator->SetTrigger("end");
        }
    }
    if (ui::SpriteLoader* bg = bgLoader.Get(); bg != nullptr && !shown->makeupbg().empty()) {
        bg->Load(shown->makeupbg());
    }
    if (steps::TaskMakeUpTool* rig = makeupTool.Get()) {
        rig->InitTasksMakeUpStatus(*shown, 0);
    }
    // The count goes into the log line only; the face itself was set up by the rig above.
    const auto done = std::count_if(shown->taskid().begin(), shown->taskid().end(),
                                    [](int32_t id) { return steps::StepsServices::TaskDone(id); });
    log::Info("[MakeUp] review of chain {}: {} of {} tasks made up", shown->id(), done, shown->taskid_size());
}

} // namespace orvel::meta::makeup::play
