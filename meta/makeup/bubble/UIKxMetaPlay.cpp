/*
 * Plays one task at a time as a set of bubbles under root and reports how it ended. Run ends any
 * earlier play, makes and starts one BubbleTask per layout, then waits for every play before it
 * builds the result. Meanwhile the tasks call back into the screen: opening a bubble hides the
 * others, confirming one advances the chain's progress fill, and a completion that arrives during
 * the fill holds _safeLock until the fill ends. Leaving, closing, destroying the screen and
 * starting another play all go through SkipBubbles, so a waiting Run is not left hanging.
 */
#include "meta/makeup/bubble/UIKxMetaPlay.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/makeup/bubble/BubbleServices.h"
#include "meta/makeup/bubble/BubbleViews.h"
#include "meta/makeup/bubble/ShowObject.h"
#include "meta/makeup/bubble/UIBubble.h"
#include "meta/makeup/bubble/UIBubbleDragItem.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/StoryTables.h"
#include "ui/framework/UIManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::meta::makeup::bubble {

namespace log = platform::log;
namespace pui = platform::ui;
namespace runner = story::runner;
namespace st = story::tasks;

namespace {

// An empty reference counts as inactive, so Update keeps timing the hint when there is no
// infoRoot.
bool IsActive(const platform::ObjectRef<platform::GameObject>& object) {
    const platform::GameObject* o = object.Get();
    return o != nullptr && o->IsActiveSelf();
}

// Can be null, so each caller tests it and skips its step when there is no main screen.
main_screen::UIKxMain* Main() {
    return main_screen::UIKxMain::Instance();
}

void EnableMainPlayButton(bool enabled) {
    if (main_screen::UIKxMain* main = Main()) {
        main->EnablePlayButton(enabled);
    }
}

} // namespace

// Defined here, like the destructor, because the header only forward-declares BubbleViews and
// unique_ptr needs the complete type to delete it.
UIKxMetaPlay::UIKxMetaPlay() : m_views(std::make_unique<BubbleViews>()) {}

UIKxMetaPlay::~UIKxMetaPlay() {
    // Must come before SkipBubbles: ending the plays can let a suspended Run continue, and Run
    // tests this token before it touches the screen again.
    m_lifetime.Reset();
    // The plays end now, unplayed: nothing of them waits on a screen that is gone.
    SkipBubbles();
    // The handler captures this, so the subscription must not outlive the screen.
    m_enterMatch3.Reset();
}

void UIKxMetaPlay::RegisterType() {
    pui::ComponentRegistry::Register<UIKxMetaPlay>(std::string(kClassName), "UIBase")
        .Field("OpenSound", &UIKxMetaPlay::OpenSound)
        .Field("ClickBubbleSound", &UIKxMetaPlay::ClickBubbleSound)
        .Field("DragBubbleSound", &UIKxMetaPlay::DragBubbleSound);
}

void UIKxMetaPlay::InitUIRefs() {
    // Run calls this too, so the flag keeps a second call from looking up the references and
    // binding the buttons again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    img = GetUIRef<platform::GameObject>("img");
    taskContent = GetUIRef<platform::GameObject>("taskContent");
    slider = GetUIRef<pui::Image>("slider");
    infoRoot = GetUIRef<platform::GameObject>("infoRoot");
    showBtn = GetUIRef<pui::Button>("showBtn");
    root = GetUIRef<platform::GameObject>("root");
    Exit = GetUIRef<pui::Button>("Exit");
    Diamond = GetUIRef<platform::GameObject>("Diamond");
    TaskMapButton = GetUIRef<pui::Button>("TaskMapButton");
    sliderText = GetUIRef<pui::Text>("sliderText");
    BubbleBackButton = GetUIRef<pui::Button>("BubbleBackButton");
    Title = GetUIRef<platform::GameObject>("Title");
    BindButton("showBtn", [this] { OnshowBtnClick(); });
    BindButton("Exit", [this] { OnExitClick(); });
    BindButton("TaskMapButton", [this] { OnTaskMapButtonClick(); });
    BindButton("BubbleBackButton", [this] { OnBubbleBackButtonClick(); });
}

// ===== life =====

void UIKxMetaPlay::OnOpen() {
    UIBase::OnOpen();
    // m_subscribed keeps a repeated open from subscribing twice. Without a player nothing is
    // marked, so the next open tries again.
    if (player::PlayerData* player = BubbleServices::Current().player; player != nullptr && !m_subscribed) {
        // Entering a level leaves the screen by the same path as the exit button, including its
        // tutorial test.
        m_enterMatch3 = player->OnEnterMatch3.Subscribe([this] { OnExitClick(); });
        m_subscribed = true;
    }
    if (main_screen::UIKxMain* main = Main()) {
        main->DisplayMetaScene();
    }
}

void UIKxMetaPlay::OnClose() {
    UIBase::OnClose();
    if (m_subscribed) {
        m_enterMatch3.Reset();
        m_subscribed = false;
    }
    // A bubble still open ends without its result: nothing of its task is recorded or paid.
    SkipBubbles();
    if (const auto& close = BubbleServices::Current().closeRoomMetaAction) {
        close();
    }
}

void UIKxMetaPlay::OnCloseCompleted() {
    // The flow flag is dropped only once closing has finished, not in OnClose.
    if (st::TaskManager* tasks = BubbleServices::Current().tasks) {
        tasks->SetFlowRunning(false);
    }
}

// ===== playing one task =====

platform::Task<st::PlayResult> UIKxMetaPlay::Play(std::vector<runner::BubbleTaskData> tasks, int32_t taskId,
                                                  int32_t cost, std::string desc, std::string groupTitle) {
    return Run(std::move(tasks), taskId, cost, std::move(desc), std::move(groupTitle));
}

// A coroutine: its parameters are taken by value, so the layouts and strings live in its frame
// while it is suspended.
platform::Task<st::PlayResult> UIKxMetaPlay::Run(std::vector<runner::BubbleTaskData> tasks, int32_t taskId,
                                                 int32_t cost, std::string desc, std::string groupTitle) {
    // The references are used from here on, so they are resolved now even if nothing has done so
    // yet.
    InitUIRefs();
    const BubbleServices& services = BubbleServices::Current();
    EnableMainPlayButton(false);
    if (main_screen::UIKxMain* main = Main()) {
        main->TaskOpenIcon(ui::EUIMainIcon::Star, true);
    }
    SetActive(infoRoot, false);
    // A fill left from the previous task would keep moving this task's bar. Its completion
    // callback is the other place that frees _safeLock, so the lock is freed here along with it.
    if (_sliderTweener.IsValid()) {
        _sliderTweener.Kill();
        _sliderTweener = {};
        _safeLock = false;
    }
    // A play still waiting (the runner moved on without it) ends unplayed.
    SkipBubbles();
    // Cleared only after SkipBubbles, which walks Bubbles. An earlier Run that is still suspended
    // keeps its own copies of both lists, so it can still read how its bubbles ended.
    RunTasks.clear();
    Bubbles.clear();
    const runner::BubbleTaskServices bubbleServices{
        .views = m_views.get(),
        .enableExitButton = [this](bool enabled) { EnableExitButton(enabled); },
        .updateFurniture = services.updateFurniture};
    for (runner::BubbleTaskData& layout : tasks) {
        // All layouts of one play carry the same task id, the one passed in, whatever they held
        // before.
        layout.taskID = taskId;
        auto task = std::make_shared<runner::BubbleTask>(layout, bubbleServices);
        // Sounds and callbacks are set before Play is called, so they are in place from the play's
        // first step. The callbacks capture this, which is why the destructor skips the bubbles.
        task->Sounds.click = ClickBubbleSound;
        task->Sounds.confirm = DragBubbleSound;
        task->OnConfirm = [this](int32_t price) { OnBubbleConfirm(price); };
        task->OnComplete = [this] { OnBubbleComplete(); };
        task->OnStartPlay = [this](runner::IBubbleView& view) { OnClickBubble(BubbleViews::BubbleOf(&view)); };
        RunTasks.push_back(task->Play(root.Get(), cost, 0, desc, 0, {}));
        Bubbles.push_back(std::move(task));
    }
    CurrRunningTaskData = services.tasks != nullptr ? services.tasks->GetTaskData(taskId) : nullptr;
    if (platform::GameObject* title = Title.Get()) {
        // Without a group title the whole Title object is hidden; otherwise the title is a key
        // looked up in the "Match3" table.
        title->SetActive(!groupTitle.empty());
        auto* text = title->GetComponentInChildren<pui::Text>(true);
        if (text != nullptr && !groupTitle.empty()) {
            text->SetLocalizedString(platform::l10n::LocalizedString("Match3", groupTitle));
        }
    }
    if (platform::GameObject* content = taskContent.Get()) {
        if (auto* text = content->GetComponent<pui::Text>()) {
            text->SetText(desc);
        }
    }
    // Null when the chain table or the task's data is absent. ChainSize then gives 0 and
    // confirming a bubble runs no progress fill.
    _chainConfig = services.chains != nullptr && CurrRunningTaskData != nullptr
                       ? schema::config::GetTaskChain(*services.chains, CurrRunningTaskData->chainid())
                       : nullptr;
    UpdateCurTaskShowInfo();
    BubbleServices::PostSound(OpenSound, GetGameObject());

    // Taken before the first suspension. After the waits the members may be gone or may belong to
    // a newer Run, so the rest works on these local copies and reads the screen only once the
    // token proves it is alive.
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    const std::vector<platform::Task<void>> plays = RunTasks;
    const std::vector<std::shared_ptr<runner::BubbleTask>> mine = Bubbles;
    // The plays are already started, so waiting for them in order only means Run goes on after the
    // last one has ended.
    for (const platform::Task<void>& play : plays) {
        co_await play;
    }
    if (alive.expired()) {
        co_return st::PlayResult{};
    }
    // all_of is true for an empty list, hence the separate test. With two bubbles, one confirmed
    // to its end and one skipped, played is false.
    const bool played =
        !mine.empty() && std::all_of(mine.begin(), mine.end(), [](const auto& bubble) { return bubble->IsComplete(); });
    // A task without layouts counts as played, but it never reports updated furniture, because
    // played itself is false for it.
    co_return st::PlayResult{.played = played || tasks.empty(),
                             .furnitureUpdated = played && runner::BubbleTask::ChangesFurniture(bubbleServices)};
}

void UIKxMetaPlay::EnableExitButton(bool enabled) {
    // The exit and the task map are shown and hidden together, since both leave the task; the back
    // button is not touched.
    for (const auto& button : {Exit, TaskMapButton}) {
        if (pui::Button* b = button.Get()) {
            b->GetGameObject()->SetActive(enabled);
        }
    }
    if (pui::Button* exit = Exit.Get()) {
        exit->SetInteractable(enabled);
    }
}

std::vector<UIBubble*> UIKxMetaPlay::CurrentBubbles() const {
    std::vector<UIBubble*> bubbles;
    for (const auto& task : Bubbles) {
        // Keeps one entry per task, so an entry can be null and callers must test it, as Update
        // does.
        bubbles.push_back(BubbleViews::BubbleOf(task->Bubble()));
    }
    return bubbles;
}

std::vector<UIBubble*> UIKxMetaPlay::BubblesUnderRoot() const {
    const platform::GameObject* parent = root.Get();
    // Bubbles that are switched off have to be included: the back button uses this list to show
    // again those OnClickBubble hid.
    return parent != nullptr ? parent->GetComponentsInChildren<UIBubble>(true) : std::vector<UIBubble*>{};
}

// ===== progress =====

int32_t UIKxMetaPlay::ChainSize() const {
    // Zero stands for both no chain and an empty chain; callers test it before dividing.
    return _chainConfig != nullptr ? _chainConfig->taskid_size() : 0;
}

void UIKxMetaPlay::SetFill(float value, int decimals) {
    if (pui::Image* fill = slider.Get()) {
        fill->SetFillAmount(value);
    }
    if (pui::Text* text = sliderText.Get()) {
        // Only the text is clamped here. The precision is an argument: 0.25 with 2 decimals reads
        // "25.00%", with 1 it reads "25.0%".
        text->SetText(fmt::format("{:.{}f}%", std::clamp(value, 0.0f, 1.0f) * 100.0f, decimals));
    }
}

void UIKxMetaPlay::UpdateCurTaskShowInfo() {
    if (CurrRunningTaskData != nullptr && CurrRunningTaskData->tasktype() == UIBubble::kBuildTask &&
        _chainConfig != nullptr) {
        UpdateChainInfo();
        // With nothing of the chain finished there is no progress to show yet.
        if (NowIndex == 0) {
            SetActive(infoRoot, false);
        }
    }
    EnableExitButton(true);
}

void UIKxMetaPlay::UpdateChainInfo() {
    const st::TaskManager* tasks = BubbleServices::Current().tasks;
    NowIndex = 0;
    const int32_t current = CurrRunningTaskData != nullptr ? CurrRunningTaskData->id() : 0;
    for (const int32_t id : _chainConfig->taskid()) {
        bool running = false;
        // Counts finished tasks other than the current one, whose own step is added by
        // OnBubbleConfirm. In a chain of 4 with one other task finished, NowIndex is 1 and the bar
        // starts at 25.00%.
        if (tasks != nullptr && id != current && tasks->IsTaskComplete(id, running) && !running) {
            ++NowIndex;
        }
    }
    const int32_t size = ChainSize();
    SetFill(size > 0 ? static_cast<float>(NowIndex) / static_cast<float>(size) : 0.0f, 2);
}

// ===== the bubbles =====

void UIKxMetaPlay::OnClickBubble(UIBubble* opened) {
    // While the lock holds, the bubbles are about to be refreshed by the end of the fill, so
    // opening one changes nothing on the screen.
    if (_safeLock) {
        return;
    }
    for (UIBubble* other : BubblesUnderRoot()) {
        if (other != opened) {
            other->GetGameObject()->SetActive(false);
        }
    }
    SetActive(infoRoot, true);
}

void UIKxMetaPlay::OnBubbleConfirm(int32_t price) {
    const int32_t size = ChainSize();
    // No chain means no fill whose end could bring the exit back, so it is enabled at once.
    if (size == 0) {
        EnableExitButton(true);
        return;
    }
    const float from = static_cast<float>(NowIndex) / static_cast<float>(size);
    ++NowIndex;
    // NowIndex rises once per confirmed bubble, not per task, so a task with several bubbles could
    // pass the chain's size; the target stops at 1. With 1 of 4 done the fill runs from 0.25 to
    // 0.5.
    const float to = std::clamp(static_cast<float>(NowIndex) / static_cast<float>(size), 0.0f, 1.0f);
    _sliderTweener = pui::Tweens::Float(from, to, kFillSeconds, [this](float value) { SetFill(value, 1); });
    // Linked to the screen's object because both callbacks capture this.
    _sliderTweener.SetLink(GetGameObject()).OnComplete([this, price] {
        // Cleared first, so a bubble completing after the fill finds no valid tween and takes no
        // lock.
        _sliderTweener = {};
        SetActive(infoRoot, false);
        bool someOpen = false;
        for (UIBubble* bubble : BubblesUnderRoot()) {
            bubble->UpdateDisplay(price);
            someOpen = someOpen || !bubble->isComplete;
        }
        _safeLock = false;
        if (main_screen::UIKxMain* main = Main()) {
            main->EnableIcon(ui::EUIMainIcon::Star, true);
        }
        // The exit returns only if a bubble is still to be done; after the last one it stays
        // hidden.
        EnableExitButton(someOpen);
    });
}

void UIKxMetaPlay::OnBubbleComplete() {
    GetGameObject()->SetActive(true);
    // The lock holds while the progress of the confirmed bubble still fills; the fill's end frees it. A
    // result that outlasts the fill leaves nothing to free it, so it is not taken then.
    if (_sliderTweener.IsValid() && _sliderTweener.IsActive()) {
        _safeLock = true;
    }
}

void UIKxMetaPlay::SkipBubbles() {
    for (const auto& task : Bubbles) {
        task->SkipBubble();
    }
}

// ===== leaving =====

bool UIKxMetaPlay::TutorialShown() {
    ui::UIManager* manager = Manager();
    return manager != nullptr && manager->TutorialController().IsTutorialDisplay();
}

void UIKxMetaPlay::OnExitClick() {
    // Also stops the exit requested by OnEnterMatch3 while a tutorial is displayed.
    if (TutorialShown()) {
        return;
    }
    // The plays end unplayed before the manager is told to cancel the run and then the group.
    SkipBubbles();
    if (st::TaskManager* tasks = BubbleServices::Current().tasks) {
        if (CurrRunningTaskData != nullptr) {
            tasks->CancleTaskRun(CurrRunningTaskData->id());
        }
        tasks->TryCancelTaskGroup();
    }
    EnableMainPlayButton(true);
    if (main_screen::UIKxMain* main = Main()) {
        main->PopSevenDayRewardPanel();
    }
}

void UIKxMetaPlay::OnTaskMapButtonClick() {
    // Tested here as well, because OnExitClick returns silently and the task map would otherwise
    // open with the task still running.
    if (TutorialShown()) {
        return;
    }
    OnExitClick();
    BubbleServices::EnterTaskMap();
}

void UIKxMetaPlay::OnBubbleBackButtonClick() {
    if (TutorialShown() || _safeLock) {
        return;
    }
    // Undoes OnClickBubble: unfinished bubbles are shown again, an opened one first going back a
    // step, while finished ones stay hidden.
    for (UIBubble* bubble : BubblesUnderRoot()) {
        if (bubble->isComplete) {
            bubble->GetGameObject()->SetActive(false);
            continue;
        }
        if (bubble->IsOpened()) {
            bubble->OnBackPrevStep();
        }
        bubble->GetGameObject()->SetActive(true);
    }
    SetActive(infoRoot, false);
}

void UIKxMetaPlay::OnshowBtnClick() {
    if (_chainConfig != nullptr) {
        SetActive(infoRoot, false);
    }
}

// ===== the idle hint =====

void UIKxMetaPlay::Update() {
    // An open info panel pauses the timer without resetting it.
    if (IsActive(infoRoot)) {
        return;
    }
    if (timer > kHintSeconds && !Bubbles.empty()) {
        for (UIBubble* bubble : CurrentBubbles()) {
            // Only the first bubble that qualifies gets the hint. If none does, the timer is not
            // reset, so every later frame searches again and the hint comes as soon as one
            // qualifies.
            if (bubble != nullptr && !bubble->isComplete && bubble->IsTokenEnough() && !bubble->IsOpened()) {
                bubble->ShowHandHint(true);
                timer = 0.0f;
                break;
            }
        }
    }
    // Unscaled time, so the hint does not depend on the game's time scale.
    timer += static_cast<float>(GetTime().UnscaledDeltaTime());
}

} // namespace orvel::meta::makeup::bubble
