/*
 * Draws the limited room's screen and plays a task's bubbles on it. What it needs from outside
 * comes through one installed set of services, read afresh at each use. Refreshing picks the
 * room's last task, finds its chain and draws the progress; playing starts one BubbleTask per
 * script entry, then a coroutine waits for them and reports whether they were played. The waits of
 * a play can outlive the screen, so they hold a weak pointer from m_lifetime and test it before
 * going on. Closing skips open bubbles first and drops them only once the close completes.
 */
#include "meta/rooms/limited/UIKxLimitedRoom.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/rooms/limited/LimitedRoom.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

namespace orvel::meta::rooms::limited {

namespace {

namespace log = platform::log;
using platform::GameObject;

// A type of its own, so that the context slot keyed by it holds nothing but this screen's
// services.
struct UIKxLimitedRoomInstalledSeam {
    LimitedRoomScreenServices value;
};
LimitedRoomScreenServices& Installed() {
    return platform::ContextSlot<UIKxLimitedRoomInstalledSeam>().value;
}

const LimitedRoomScreenServices& S() {
    return Installed();
}

bool TaskComplete(int32_t taskId) {
    return S().taskComplete && S().taskComplete(taskId);
}

using ui::SetActive;

template <class T> GameObject* ObjectOf(const platform::ObjectRef<T>& ref) {
    return ref.Get() != nullptr ? ref.Get()->GetGameObject() : nullptr;
}

constexpr std::string_view kTitleTable = "Match3";

// Pushes the panel registered for the class; a class without a panel name is one log line.
void PushClass(ui::UIManager* panels, std::string_view className) {
    const ui::PanelNames* names = ui::PanelNameTable::Find(className);
    if (panels == nullptr || names == nullptr || names->Name.empty()) {
        log::Warning("[UIKxLimitedRoom] {} cannot be opened", className);
        return;
    }
    panels->Push(names->Name);
}

} // namespace

void LimitedRoomScreenServices::Install(LimitedRoomScreenServices services) {
    Installed() = std::move(services);
}

const LimitedRoomScreenServices& LimitedRoomScreenServices::Current() {
    return Installed();
}

void UIKxLimitedRoom::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxLimitedRoom>(std::string(kClassName), "UIBase")
        .Field("OpenSound", &UIKxLimitedRoom::OpenSound)
        .Field("ClickBubbleSound", &UIKxLimitedRoom::ClickBubbleSound)
        .Field("DragBubbleSound", &UIKxLimitedRoom::DragBubbleSound);
}

void UIKxLimitedRoom::InitUIRefs() {
    // The references and button handlers are set up once, however often this runs.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    CloseButton = GetUIRef<platform::ui::Button>("CloseButton");
    StartButton = GetUIRef<platform::ui::Button>("StartButton");
    ShopButton = GetUIRef<platform::ui::Button>("ShopButton");
    birthdaygift = GetUIRef<platform::ui::Button>("birthdaygift");
    MoneyBtn = GetUIRef<platform::ui::Button>("MoneyBtn");
    TokenText = GetUIRef<platform::ui::Text>("TokenText");
    Title = GetUIRef<platform::ui::Text>("Title");
    TitleBar = GetUIRef<GameObject>("TitleBar");
    slider = GetUIRef<platform::ui::Image>("slider");
    rectSlider = GetUIRef<platform::ui::RectTransform>("rectSlider");
    sliderBg = GetUIRef<platform::ui::RectTransform>("sliderBg");
    root = GetUIRef<GameObject>("root");
    point = GetUIRef<GameObject>("point");
    Timer1 = GetUIRef<GameObject>("Timer1");
    Timer2 = GetUIRef<GameObject>("Timer2");
    layout = GetUIRef<GameObject>("layout");
    PlayPage = GetUIRef<GameObject>("PlayPage");
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("StartButton", [] {});
    BindButton("ShopButton", [this] { OnShopButtonClick(); });
    BindButton("birthdaygift", [this] { OnbirthdaygiftClick(); });
    BindButton("MoneyBtn", [this] { OnMoneyBtnClick(); });
    if (GameObject* templatePoint = point.Get()) {
        // The point in the prefab serves only as a template; AddPoint switches its copies on.
        templatePoint->SetActive(false);
    }
}

// ===== life =====

// The room is this screen's scene, also with every room task done: shown, and not under the panel manager's
// blurred backdrop.
void UIKxLimitedRoom::ShowRoomScene() {
    if (main_screen::UIKxMain* main = main_screen::UIKxMain::Instance()) {
        main->DisplayMetaScene();
    } else if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->ToggleUIBlurBackground(false);
    }
}

void UIKxLimitedRoom::OnActive() {
    UIBase::OnActive();
    // Back in front after a pop-up over it (the room's reward when its last task is done).
    if (GetGameObject()->IsActiveSelf()) {
        // A screen hidden by itself is left as it is, so coming to the front does not redraw it.
        ShowRoomScene();
        RefreshUI();
    }
}

void UIKxLimitedRoom::OnOpen() {
    UIBase::OnOpen();
    ShowRoomScene();
    RefreshUI();
    if (player::Event<bool>* changed = S().birthdayGiftChanged) {
        // The event's value is the button's visibility, so no full refresh is needed.
        m_birthdayListener = changed->Subscribe([this](bool show) { SetActive(ObjectOf(birthdaygift), show); });
    }
    if (player::PlayerData* player = ui::UIServices::Player()) {
        m_propListener = player->OnPropChanged.Subscribe([this](int32_t item, int32_t count) {
            const LimitedRoom* room = S().room ? S().room() : nullptr;
            // The test against 0 keeps a room without a token id from matching an item numbered 0.
            if (room != nullptr && room->TokenId() != 0 && item == room->TokenId()) {
                ShowTokenCount(count);
            }
        });
    }
}

void UIKxLimitedRoom::OnClose() {
    UIBase::OnClose();
    // Unsubscribed first, so a prop or gift change during the skips no longer touches the closing
    // screen.
    m_birthdayListener.Reset();
    m_propListener.Reset();
    // The task flow's wait ends with the screen: open bubbles end unplayed, nothing is paid.
    for (const auto& bubble : m_bubbles) {
        bubble->SkipBubble();
    }
}

void UIKxLimitedRoom::OnCloseCompleted() {
    // Expires the weak pointers first: a play's wait that resumes from here on returns without
    // reading the bubbles cleared next.
    m_lifetime.Reset();
    m_bubbles.clear();
    m_runTasks.clear();
}

// ===== what it shows =====

void UIKxLimitedRoom::RefreshUI() {
    const LimitedRoom* room = S().room ? S().room() : nullptr;
    if (Title.Get() != nullptr && room != nullptr && room->RoomData()) {
        Title->SetLocalizedString(platform::l10n::LocalizedString(std::string(kTitleTable), room->RoomData()->name()));
    }
    // A confirmed bubble hid it; the next task's screen shows it again.
    ShowTitle(true);
    const player::PlayerData* player = ui::UIServices::Player();
    ShowTokenCount(player != nullptr && room != nullptr ? player->GetProp(room->TokenId()) : 0);
    const cfg::PBKxTask* task = room != nullptr && S().taskData ? S().taskData(room->GetLastTask()) : nullptr;
    // A copy, so the screen does not depend on the task table's lifetime; empty when there is no
    // room or no such task.
    m_currTask = task != nullptr ? std::optional<cfg::PBKxTask>(*task) : std::nullopt;
    // The shop opens up after the last task; the test for an empty list keeps it shut for a room
    // without tasks.
    SetActive(ObjectOf(ShopButton), room != nullptr && !room->RoomTasks().empty() && room->IsAllTaskComplete());
    SetActive(ProgressBar(), false);
    // Three answers: unknown hides the gift button, done hides it too, and only a known "not done"
    // shows it.
    const std::optional<bool> birthdayDone = S().birthdayGiftCompleted ? S().birthdayGiftCompleted() : std::nullopt;
    SetActive(ObjectOf(birthdaygift), birthdayDone.has_value() && !*birthdayDone);
    // A paid task's bubble goes.
    for (const auto& bubble : m_bubbles) {
        bubble->UpdateView(TaskComplete(bubble->Data().taskID));
    }
    UpdateCurTaskShowInfo();
}

void UIKxLimitedRoom::ShowTokenCount(int32_t count) {
    if (TokenText.Get() != nullptr) {
        TokenText->SetText(fmt::format("{}", count));
    }
}

void UIKxLimitedRoom::UpdateCurTaskShowInfo() {
    const cfg::PBKxTasksChains* chains = S().chains ? S().chains() : nullptr;
    // Cleared first, so a task with no known chain does not keep the previous one's.
    m_chainConfig.reset();
    if (chains != nullptr && m_currTask) {
        if (const auto it = chains->taskchains().find(m_currTask->chainid()); it != chains->taskchains().end()) {
            m_chainConfig = it->second;
        }
    }
    if (m_chainConfig) {
        UpdateChainInfo(*m_chainConfig);
    } else {
        SetActive(ObjectOf(slider), false);
    }
}

// Adds one point for the start and one per task. In a chain of 4 with the first 2 complete, the
// points are marked done, done, done, not done, not done; m_nowIndex is 2, the fill is 0.5 and the
// bar is 4 x kWidthPerTask wide.
void UIKxLimitedRoom::UpdateChainInfo(const cfg::PBKxTasksChain& chain) {
    m_nowIndex = 0;
    AddPoint(true);
    for (int32_t taskId : chain.taskid()) {
        const bool done = TaskComplete(taskId);
        if (done) {
            ++m_nowIndex;
        }
        AddPoint(done);
    }
    const int count = chain.taskid_size();
    // An empty chain would divide by zero.
    if (slider.Get() != nullptr && count > 0) {
        slider->SetFillAmount(static_cast<float>(m_nowIndex) / static_cast<float>(count));
    }
    for (platform::ui::RectTransform* rect : {rectSlider.Get(), sliderBg.Get()}) {
        if (rect != nullptr) {
            rect->SetSizeDelta({kWidthPerTask * static_cast<float>(count), rect->GetSizeDelta().y});
        }
    }
}

GameObject* UIKxLimitedRoom::AddPoint(bool done) {
    GameObject* templatePoint = point.Get();
    GameObject* parent = ObjectOf(slider);
    if (templatePoint == nullptr || parent == nullptr) {
        return nullptr;
    }
    GameObject* made = platform::ui::Instantiate(*templatePoint, parent);
    if (auto* transform = made->GetComponent<platform::ui::RectTransform>()) {
        transform->SetLocalScale(platform::ui::Vector3::One());
        transform->SetLocalRotation(0.0f);
    }
    made->SetActive(true);
    // The first child is the point's done mark; a point without children has none to switch.
    SetActive(made->GetChildCount() > 0 ? made->GetChild(0) : nullptr, done);
    m_pointList.push_back(made);
    return made;
}

void UIKxLimitedRoom::ClearPoints() {
    for (GameObject* made : m_pointList) {
        platform::Destroy(made);
    }
    m_pointList.clear();
}

platform::ui::Image* UIKxLimitedRoom::Slider() const {
    return slider.Get();
}

// The slider is only the fill; its parent is the whole bar that gets shown and hidden.
GameObject* UIKxLimitedRoom::ProgressBar() const {
    GameObject* bar = ObjectOf(slider);
    return bar != nullptr ? bar->GetParent() : nullptr;
}

// ===== the bubbles =====

platform::Task<story::tasks::PlayResult> UIKxLimitedRoom::Play(std::vector<story::runner::BubbleTaskData> tasks,
                                                               int32_t taskId, int32_t cost, std::string description) {
    // Drops the last task's bubbles and points, so the skip test and the point indices used later
    // count this task alone.
    m_runTasks.clear();
    m_bubbles.clear();
    ClearPoints();
    const LimitedRoom* room = S().room ? S().room() : nullptr;
    const int32_t token = room != nullptr ? room->TokenId() : 0;
    for (story::runner::BubbleTaskData& data : tasks) {
        auto bubble = std::make_unique<story::runner::BubbleTask>(
            std::move(data), story::runner::BubbleTaskServices{.views = S().bubbleViews ? S().bubbleViews() : nullptr,
                                                               .updateFurniture = S().updateFurniture});
        // The handlers are set before Play, so a bubble that reports at once is still heard. They
        // capture this, which owns the bubble.
        bubble->OnConfirm = [this](int32_t price) { OnBubbleClick(price); };
        bubble->OnComplete = [this] { OnBubbleComplete(); };
        m_runTasks.push_back(bubble->Play(root.Get(), cost, token, description, 0, {}));
        m_bubbles.push_back(std::move(bubble));
        const cfg::PBKxTask* task = S().taskData ? S().taskData(taskId) : nullptr;
        m_currTask = task != nullptr ? std::optional<cfg::PBKxTask>(*task) : std::nullopt;
    }
    UpdateCurTaskShowInfo();
    if (!OpenSound.empty() && shell::SoundSystem::IsInitialized()) {
        shell::SoundSystem::Post(OpenSound);
    }
    // The tasks are copied into the wait, so clearing m_runTasks on close does not take them from
    // under it.
    return WaitPlays(this, m_lifetime.Watch(), m_runTasks);
}

platform::Task<story::tasks::PlayResult> UIKxLimitedRoom::WaitPlays(UIKxLimitedRoom* self,
                                                                    std::weak_ptr<const void> alive,
                                                                    std::vector<platform::Task<void>> plays) {
    // Awaited one after another, but all were started already, so the whole lasts as long as the
    // slowest bubble.
    for (platform::Task<void>& play : plays) {
        co_await play;
    }
    // The screen closed completely during the wait: self may be gone, so a default result is
    // returned without reading it.
    if (alive.expired()) {
        co_return story::tasks::PlayResult{};
    }
    // One skipped bubble makes the whole task unplayed. With no bubbles at all the task counts as
    // played, but the furniture is not reported as updated.
    bool skipped = false;
    for (const auto& bubble : self->m_bubbles) {
        skipped = skipped || bubble->IsSkip();
    }
    (void)OnPostPlay(self, alive);
    // The bubbles changed the furniture themselves.
    co_return story::tasks::PlayResult{.played = !skipped, .furnitureUpdated = !skipped && !self->m_bubbles.empty()};
}

void UIKxLimitedRoom::OnBubbleClick(int32_t) {
    // The confirmed bubble plays without title or bar; RefreshUI brings the title back,
    // OnBubbleComplete the bar.
    SetActive(ProgressBar(), false);
    ShowTitle(false);
}

// The title and the bar it is written on.
void UIKxLimitedRoom::ShowTitle(bool shown) {
    SetActive(ObjectOf(Title), shown);
    SetActive(TitleBar.Get(), shown);
}

void UIKxLimitedRoom::OnBubbleComplete() {
    GetGameObject()->SetActive(true);
    for (const auto& bubble : m_bubbles) {
        bubble->UpdateView(TaskComplete(bubble->Data().taskID));
    }
    // Ends a countdown still running, whose hide would cut the new one short: after completions at
    // 0 and 1.5 seconds the bar goes at 3.5, not at 2.
    StopRoutine(m_progressRoutine);
    m_progressRoutine = StartRoutine(ShowProgressForAWhile());
}

platform::Routine UIKxLimitedRoom::ShowProgressForAWhile() {
    SetActive(ProgressBar(), true);
    co_await platform::Seconds{2.0};
    SetActive(ProgressBar(), false);
}

// Moves the bar on for the task just played. WaitPlays does not await it, so the result is not
// held up by the effect. With 2 of 4 tasks counted, the fill goes from 0.5 to 0.75 in 0.3 seconds,
// then point 2 has its mark switched on and point 3 plays the unlock clip. A skipped bubble or an
// unknown chain shows nothing.
platform::Task<void> UIKxLimitedRoom::OnPostPlay(UIKxLimitedRoom* self, std::weak_ptr<const void> alive) {
    for (const auto& bubble : self->m_bubbles) {
        if (bubble->IsSkip()) {
            co_return;
        }
    }
    if (!self->m_chainConfig || self->m_chainConfig->taskid_size() == 0) {
        co_return;
    }
    const int32_t count = self->m_chainConfig->taskid_size();
    // Taken before the waits, since a refresh meanwhile may count m_nowIndex anew.
    const int32_t index = self->m_nowIndex;
    if (platform::ui::Image* fill = self->slider.Get()) {
        platform::ui::Tweens::DOFillAmount(fill, static_cast<float>(index + 1) / static_cast<float>(count), 0.3f);
    }
    // As long as the fill's 0.3 seconds, so the point reacts when the bar reaches it.
    co_await platform::Delay(300);
    if (alive.expired()) {
        co_return;
    }
    const auto position = static_cast<size_t>(index + 1);
    // Tested after the wait, as a new Play may have rebuilt the list with fewer points.
    if (position < self->m_pointList.size() && self->m_pointList[position] != nullptr) {
        auto* animation = self->m_pointList[position]->GetComponent<platform::ui::Animation>();
        if (animation != nullptr) {
            animation->SetEnabled(false);
        }
        GameObject* current = self->m_pointList[static_cast<size_t>(index)];
        SetActive(current != nullptr && current->GetChildCount() > 0 ? current->GetChild(0) : nullptr, true);
        if (animation != nullptr) {
            animation->Play(kUnlockClip);
        }
        co_await platform::Delay(700);
    }
}

// ===== buttons =====

void UIKxLimitedRoom::OnCloseButtonClick() {
    // The order counts: the task flow is stopped before its screen closes, and the default room is
    // entered last.
    if (S().forceStop) {
        S().forceStop();
    }
    Close();
    if (S().enterDefaultRoom) {
        S().enterDefaultRoom();
    }
}

void UIKxLimitedRoom::OnShopButtonClick() {
    PushClass(Manager(), "UIKxLimitedRoomShop");
}

void UIKxLimitedRoom::OnbirthdaygiftClick() {
    PushClass(Manager(), "UIBirthdayGift");
}

void UIKxLimitedRoom::OnMoneyBtnClick() {
    const LimitedRoom* room = S().room ? S().room() : nullptr;
    if (room == nullptr) {
        log::Warning("[LimitedRoom] no running room: no token purchase");
        return;
    }
    // Checked after the room, so the log tells a missing room from a missing purchase service or
    // panel manager.
    if (!S().openTokenPurchase || Manager() == nullptr) {
        log::Warning("[UIKxLimitedRoom] the token purchase cannot be opened");
        return;
    }
    S().openTokenPurchase(*Manager(), room->Id());
}

} // namespace orvel::meta::rooms::limited
