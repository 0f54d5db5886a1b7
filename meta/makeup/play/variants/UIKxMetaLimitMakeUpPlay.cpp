/*
 * Runs the limited event's chain on top of the inherited panel body, adding what the event needs:
 * a token, records, rewards and a borrowed counter. OnOpen takes the token from the event, hooks
 * the main screen's purple-money button and rebuilds the face from past tasks; OnClose hands the
 * main screen back. A finished task goes through CompleteTask, which records it and invokes
 * UpdateLimitMakeUpEntry, and that refreshes the red point through m_entryListener. Delayed work
 * (ShowMainIcons, the reward pop) checks m_closed before it touches anything, so OnClose must set
 * that flag first.
 */
#include "meta/makeup/play/variants/UIKxMetaLimitMakeUpPlay.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/makeup/bubble/BubbleServices.h"
#include "meta/makeup/bubble/UIBubble.h"
#include "meta/makeup/play/ChainPlayServices.h"
#include "meta/makeup/play/variants/LimitMakeUpPlayEvent.h"
#include "meta/makeup/play/variants/VariantTables.h"
#include "meta/makeup/steps/StepsServices.h"
#include "meta/makeup/steps/TaskMakeUpTool.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/StoryTables.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/EUIMainIcon.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

namespace orvel::meta::makeup::play::variants {

namespace log = platform::log;
namespace pui = platform::ui;
namespace st = story::tasks;

namespace {

// Looked up again at each call instead of being kept, so callers have to allow for null.
player::PlayerData* Player() {
    return bubble::BubbleServices::Current().player;
}

st::TaskManager* Tasks() {
    return bubble::BubbleServices::Current().tasks;
}

LimitMakeUpPlayEvent& Event() {
    return LimitMakeUpPlayEvent::Current();
}

// The main screen's purple-money button (on its widget or just below it) and its "number" label.
pui::Button* PurpleMoneyButton(main_screen::UIKxMain& main) {
    pui::RectTransform* root = main.purpleMoneyRoot.Get();
    if (root == nullptr) {
        return nullptr;
    }
    platform::GameObject* object = root->GetGameObject();
    if (auto* button = object->GetComponent<pui::Button>()) {
        return button;
    }
    return object->GetComponentInChildren<pui::Button>(true);
}

} // namespace

// LimitChain gets the token held at construction; OnOpen later writes the event's own token into
// the options.
UIKxMetaLimitMakeUpPlay::UIKxMetaLimitMakeUpPlay() : UIKxMetaMakeUpPlay(LimitChain(_tokenID)) {}

// Covers a panel destroyed without OnClose: the handlers capture `this`, so the subscriptions must
// not outlive it.
UIKxMetaLimitMakeUpPlay::~UIKxMetaLimitMakeUpPlay() {
    ReleaseMoneyButton();
    m_propListener.Reset();
}

void UIKxMetaLimitMakeUpPlay::RegisterType() {
    // The sounds are the chain panel's fields, inherited.
    pui::ComponentRegistry::Register<UIKxMetaLimitMakeUpPlay>(std::string(kClassName), "UIKxMetaMakeUpPlay");
}

// ===== creation and binding =====

void UIKxMetaLimitMakeUpPlay::Awake() {
    UIKxMetaMakeUpPlay::Awake();
    if (player::PlayerData* player = Player()) {
        m_propListener =
            player->OnPropChanged.Subscribe([this](int32_t id, int32_t count) { OnPropChanged(id, count); });
    }
}

void UIKxMetaLimitMakeUpPlay::InitUIRefs() {
    UIKxMetaMakeUpPlay::InitUIRefs();
    // OnOpen calls InitUIRefs on each opening. The flag keeps rewardBtn from being bound more than
    // once, which would open the reward panel several times per press.
    if (m_IsInitLimit) {
        return;
    }
    m_IsInitLimit = true;
    limitMakeUpTitle = GetUIRef<pui::Text>("limitMakeUpTitle");
    rewardBtn = GetUIRef<pui::Button>("rewardBtn");
    redPoint = GetUIRef<platform::GameObject>("redPoint");
    redPointNum = GetUIRef<pui::Text>("redPointNum");
    costLabel = GetUIRef<pui::Text>("costNum");
    BindButton("rewardBtn", [this] { OnrewardBtnClick(); });
}

// ===== life =====

void UIKxMetaLimitMakeUpPlay::OnOpen() {
    UIKxMetaMakeUpPlay::OnOpen();
    InitUIRefs();
    m_closed = false;
    // The panel's own token button gives way to the main screen's purple-money counter.
    if (auto* own = GetUIRef<pui::Button>("moneyBuyBtn")) {
        own->GetGameObject()->SetActive(false);
    }
    if (main_screen::UIKxMain* main = main_screen::UIKxMain::Instance()) {
        if (pui::Button* button = PurpleMoneyButton(*main)) {
            moneyBuyBtn = button;
            // Earlier handlers go first, so that they don't fire along with this panel's purchase.
            button->OnClick().RemoveAllListeners();
            m_moneyListener = button->OnClick().Subscribe([this] { OnmoneyBuyBtnClick(); });
            platform::GameObject* number = button->GetGameObject()->Find("number");
            // A button without a "number" child leaves the label null, and UpdateCostTokenNum then
            // shows nothing.
            moneyNumText = number != nullptr ? number->GetComponent<pui::Text>() : nullptr;
        }
    }
    m_entryListener = Event().UpdateLimitMakeUpEntry.Subscribe([this] { UpdateLimitMakeUpRewardTips(); });
    // The token is static and shared by all instances. The options were built with its earlier
    // value, so both are brought in line here, before any step is paid for.
    _tokenID = Event().Token();
    MutableOptions().tokenId = _tokenID;
    // The face as the edition's earlier chains left it; later chains over earlier ones.
    st::TaskManager* tasks = Tasks();
    const cfg::PBKxTasksChains* chains = bubble::BubbleServices::Current().chains;
    if (steps::TaskMakeUpTool* rig = MakeUpTool(); rig != nullptr && tasks != nullptr && chains != nullptr) {
        for (int32_t taskId : Event().PastTasks()) {
            const cfg::PBKxTask* past = tasks->GetTaskData(taskId);
            const cfg::PBKxTasksChain* pastChain =
                past != nullptr ? schema::config::GetTaskChain(*chains, past->chainid()) : nullptr;
            // Only a completed task of type 2 whose chain row exists adds to the face. An
            // unfinished or unknown past task is passed over, so it can't put on make-up the
            // player never applied.
            if (past != nullptr && past->tasktype() == 2 && pastChain != nullptr && tasks->IsTaskComplete(taskId)) {
                rig->InitTasksMakeUpStatus(*pastChain, 0);
            }
        }
    }
    StartRoutine(ShowMainIcons());
    IsRunning = true;
}

// Waits two frames before changing the main screen. The panel may close within that time, and
// without the m_closed test the icon would be switched on again and the main screen disabled after
// OnClose had restored it.
platform::Routine UIKxMetaLimitMakeUpPlay::ShowMainIcons() {
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    if (main_screen::UIKxMain* main = main_screen::UIKxMain::Instance(); main != nullptr && !m_closed) {
        main->EnableIcon(ui::EUIMainIcon::PurpleMoney, true);
        main->EnableRaycaster(true);
        main->SetEnabled(false);
    }
}

// Lets go of the borrowed button without changing the button itself. The references are cleared so
// that later token updates no longer write to the main screen's label.
void UIKxMetaLimitMakeUpPlay::ReleaseMoneyButton() {
    m_moneyListener.Reset();
    moneyBuyBtn = nullptr;
    moneyNumText = nullptr;
}

void UIKxMetaLimitMakeUpPlay::OnClose() {
    // Set before anything else, so a pending ShowMainIcons or reward pop finds the panel closed.
    m_closed = true;
    if (main_screen::UIKxMain* main = main_screen::UIKxMain::Instance()) {
        main->SetEnabled(true);
        main->EnableIcon(ui::EUIMainIcon::PurpleMoney, false);
    }
    ReleaseMoneyButton();
    m_propListener.Reset();
    UIKxMetaMakeUpPlay::OnClose();
    // Cleared last: the base's OnClose still runs with IsRunning true.
    IsRunning = false;
}

void UIKxMetaLimitMakeUpPlay::OnDestroy() {
    UIKxMetaMakeUpPlay::OnDestroy();
    Event().SetRunning(false);
    // The entry subscription outlives OnClose and ends here, so a closed but living panel still
    // refreshes its red point.
    m_entryListener.Reset();
}

// ===== playing =====

platform::Task<st::PlayResult> UIKxMetaLimitMakeUpPlay::Play(std::vector<story::runner::BubbleTaskData> tasks,
                                                             const cfg::PBKxTask& task) {
    platform::Task<st::PlayResult> played = UIKxMetaMakeUpPlay::Play(std::move(tasks), task);
    // The title, token count and red point are refreshed once the base has handed back its task,
    // without awaiting the result.
    UpdateActivityInfo();
    return played;
}

// Records the task with its cost first, then reports its end, then invokes the entry event. The
// order matters: the listeners read HaveRewardGet, which should already see the new record.
void UIKxMetaLimitMakeUpPlay::CompleteTask(const cfg::PBKxTask& task) {
    player::PlayerData* player = Player();
    if (player == nullptr || player->Data() == nullptr) {
        // Thrown before anything is recorded or reported, so a missing player leaves the task open
        // instead of half done.
        throw std::runtime_error("no player: limited task " + std::to_string(task.id()) + " is not recorded");
    }
    Event().CompleteTask(*player, task.id(), _tokenID, task.cost());
    if (st::TaskManager* tasks = Tasks()) {
        tasks->ReportTaskEnd(task);
    }
    Event().UpdateLimitMakeUpEntry.Invoke();
}

platform::Task<void> UIKxMetaLimitMakeUpPlay::AfterTaskComplete(const cfg::PBKxTask& task) {
    return TryAutoPopRewardPanel(task);
}

// `task` is a reference and is read only before the wait; afterwards the coroutine relies on
// `self` alone, which yields null if the panel has been destroyed.
platform::Task<void> UIKxMetaLimitMakeUpPlay::TryAutoPopRewardPanel(const cfg::PBKxTask& task) {
    if (!Event().PopsRewardAfter(task.id())) {
        co_return;
    }
    const platform::ObjectRef<UIKxMetaLimitMakeUpPlay> self(this);
    co_await platform::Delay(kRewardPopMs);
    // The wait is the flow's: a panel closed meanwhile opens nothing.
    if (UIKxMetaLimitMakeUpPlay* panel = self.Get(); panel != nullptr && !panel->m_closed) {
        panel->OnrewardBtnClick();
    }
}

// Saves the phase as the last finished one, except at the chain's end, where only the event is
// posted. Without player data the save is skipped and the event still goes out.
void UIKxMetaLimitMakeUpPlay::OnPhaseFinished(int32_t phase, bool chainEnd) {
    const int32_t version = Event().Version();
    if (!chainEnd) {
        if (player::PlayerData* player = Player(); player != nullptr && player->Data() != nullptr) {
            player->Data()->mutable_limitmakeupdata()->set_lastfinishphase(phase);
            player->SaveAndUpload();
        }
    }
    Event().PostEvent(LimitMakeUpReason::LimitMakeUpStepFinish, version, phase, 0);
}

// ===== what it shows =====

void UIKxMetaLimitMakeUpPlay::UpdateTokenNumStatus(const cfg::PBKxTask* task) {
    pui::Text* cost = costLabel.Get();
    if (cost == nullptr || task == nullptr) {
        return;
    }
    cost->SetText(std::to_string(task->cost()));
    // The number shown is the cost of the task passed in, but the colour is judged by the current
    // task when there is one. With 3 tokens held and a cost of 5 the label gets kShortColor; with
    // exactly 5 held it is white.
    const cfg::PBKxTask* current = CurrentTask() != nullptr ? CurrentTask() : task;
    cost->SetColor(HeldToken() < current->cost() ? kShortColor : pui::Color::White());
}

void UIKxMetaLimitMakeUpPlay::UpdateCostTokenNum() {
    if (pui::Text* text = moneyNumText.Get()) {
        text->SetText(fmt::format("{}", steps::StepsServices::Held(_tokenID)));
    }
}

// The reported count is ignored: the label reads the held amount again, and changes of other items
// are filtered out.
void UIKxMetaLimitMakeUpPlay::OnPropChanged(int32_t itemId, int32_t) {
    if (itemId == _tokenID) {
        UpdateCostTokenNum();
    }
}

void UIKxMetaLimitMakeUpPlay::UpdateActivityInfo() {
    if (pui::Text* title = limitMakeUpTitle.Get()) {
        const std::string key = Event().TitleKey();
        const std::string text = key.empty() ? std::string() : ChainPlayServices::Localize("Match3", key);
        // A title that is empty or comes back equal to its key counts as untranslated and falls
        // back to "LimitMakeUp".
        title->SetText(text.empty() || text == key ? "LimitMakeUp" : text);
    }
    UpdateCostTokenNum();
    UpdateLimitMakeUpRewardTips();
}

void UIKxMetaLimitMakeUpPlay::UpdateLimitMakeUpRewardTips() {
    // With 0 rewards ready the badge is hidden, yet the number is still written, so it is right
    // when the badge returns.
    const int32_t ready = Event().HaveRewardGet();
    if (platform::GameObject* badge = redPoint.Get()) {
        badge->SetActive(ready > 0);
    }
    if (pui::Text* number = redPointNum.Get()) {
        number->SetText(fmt::format("{}", ready));
    }
}

// ===== the player =====

void UIKxMetaLimitMakeUpPlay::OnrewardBtnClick() {
    if (ui::UIManager* panels = Manager()) {
        Event().OpenRewardPanel(*panels);
    }
}

void UIKxMetaLimitMakeUpPlay::OnmoneyBuyBtnClick() {
    ui::UIManager* panels = Manager();
    if (panels == nullptr) {
        return;
    }
    panels->Open(ui::level::UIMatch3ItemPurchasePanel::kClassName, _tokenID);
    // The purchase panel clears its finish event when it closes.
    m_buyListener = ui::level::UIMatch3ItemPurchasePanel::OnBuyFinishAction().AddListener(
        [self = platform::ObjectRef<UIKxMetaLimitMakeUpPlay>(this)](int32_t count) {
            if (UIKxMetaLimitMakeUpPlay* panel = self.Get()) {
                panel->OnBuyTokenFinish(count);
            }
        });
}

void UIKxMetaLimitMakeUpPlay::OnBuyTokenFinish(int32_t count) {
    Event().PostEvent(LimitMakeUpReason::LimitMakeUpBuyToken, Event().Version(), 0, count);
    // With no current task this returns at once and the cost label stays as it was.
    UpdateTokenNumStatus(CurrentTask());
    // A bubble waiting for tokens can be confirmed now.
    for (bubble::UIBubble* bubble : GetGameObject()->GetComponentsInChildren<bubble::UIBubble>()) {
        bubble->UpdateTokenNumStatus();
    }
}

} // namespace orvel::meta::makeup::play::variants
