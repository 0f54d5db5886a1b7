/*
 * Runs the level screen from entry to exit. Enter stores the boosters and the streak in statics,
 * then either restarts the open screen in place or has the panel manager open a new one, whose
 * Awake moves the board under a world root and whose Start creates the runner and starts the load
 * routine. UIMatch3Impl holds the scene references, the runner and the load. Static calls such as
 * Pause and AddStep reach it through Current and do nothing without a live screen. Goal counts,
 * steps and the quit queues sit on the screen itself.
 */
#include "ui/level/screen/UIMatch3.h"

#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/view/core/ViewController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/HapticManager.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/background/UIMatch3BG.h"
#include "ui/level/bubble/CollectTips.h"
#include "ui/level/goals/UIMatch3GoalWidget.h"
#include "ui/level/modes/UILevelModeStyles.h"
#include "ui/level/props/UIMatch3Props.h"
#include "ui/level/providers/LevelProviders.h"
#include "ui/level/quit/UISettingWidget.h"
#include "ui/level/screen/InfinityLevel.h"
#include "ui/level/screen/UIMatch3Impl.h"
#include "ui/level/seams/LevelServices.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::ui::level {

namespace log = platform::log;
using match3::ELevelType;

// --- statics ---

std::vector<match3::EPropId> UIMatch3::m_UseProps;
// Kept outside the instance because Enter fills these values before a new screen object exists.
int32_t UIMatch3::m_WinningStreak = 0;
std::vector<match3::EPropId> UIMatch3::m_WinningStreakProps;
// Static, so a subscription is not dropped when a screen is destroyed and carries over to the next
// level.
platform::ui::UIEvent<int32_t> UIMatch3::OnLeftStepChanged;
platform::ui::UIEvent<match3::ELevelType, int32_t, const ::Orvel::Match3::Config::PBLevelDef*> UIMatch3::OnLevelStart;

namespace {

// The name becomes part of a text key: 3 gives Match3_Color3, while -1 or 7 gives Match3_None.
const char* ColorName(int32_t color) {
    static constexpr const char* names[] = {"None", "Color1", "Color2", "Color3", "Color4", "Color5", "Color6"};
    return color >= 0 && color < 7 ? names[color] : "None";
}

// The table position is the bonus number, so 2 leads to the key Match3_Bonus_HRocket. Reordering
// the names changes the text shown for existing numbers.
const char* BonusName(int32_t bonus) {
    static constexpr const char* names[] = {"None", "Kite", "HRocket", "VRocket", "Bomb", "Rainbow"};
    return bonus >= 0 && bonus < 6 ? names[bonus] : "None";
}

} // namespace

UIMatch3::UIMatch3() : m_Impl(std::make_unique<UIMatch3Impl>(*this)) {}

// Defaulted here, where UIMatch3Impl.h is included, because the owning pointer needs the complete
// type to delete it.
UIMatch3::~UIMatch3() = default;

// Asks the panel manager on every call instead of keeping a pointer, and treats a screen already
// marked for destruction as absent. Callers must therefore expect null, also while a closed screen
// is still waiting to be destroyed.
UIMatch3* UIMatch3::Current() {
    UIManager* panels = LevelServices::Panels();
    if (panels == nullptr) {
        return nullptr;
    }
    UIMatch3* screen = panels->Get<UIMatch3>(UIManager::GetUIName<UIMatch3>());
    return screen != nullptr && !screen->GetGameObject()->IsDestroyPending() ? screen : nullptr;
}

// Borrowed from the Impl, which owns the runner. Enter replaces it when a level restarts in place,
// so the pointer should not be kept across levels.
match3::GameRunner* UIMatch3::GameRunner() const {
    return m_Impl->m_Runner.get();
}

match3::view::ViewController* UIMatch3::BoardView() const {
    return m_Impl->View();
}

// --- entering ---

void UIMatch3::Enter(std::span<const match3::EPropId> props, int32_t winningStreak,
                     std::span<const match3::EPropId> winningStreakProps, std::optional<OpenParam> op) {
    // The spans are copied before a screen is opened or restarted, so the caller's arrays need not
    // outlive this call and the new run finds its values in place.
    m_UseProps.assign(props.begin(), props.end());
    m_WinningStreak = winningStreak;
    m_WinningStreakProps.assign(winningStreakProps.begin(), winningStreakProps.end());
    if (player::PlayerData* player = UIServices::Player()) {
        player->OnEnterMatch3.Invoke();
    }
    if (UICanvasData* canvas = UICanvasData::Instance()) {
        canvas->ToggleUIBlurBackground(false);
    }
    // A live screen is reused: Awake and Start do not run again for it, so their level-specific
    // part is repeated here. The old result is cleared, and the old runner and board objects go
    // before the new runner is created.
    if (UIMatch3* screen = Current()) {
        screen->m_HasWellDoneParams = false;
        screen->m_OpenWellDoneParams = {};
        screen->m_Loaded = false;
        screen->m_Impl->ResetCanvas();
        screen->m_Impl->DestroyRunner();
        screen->m_Impl->DestroyBoardObjects();
        screen->m_Impl->CreateRunner();
        screen->m_Impl->m_LoadRoutine = screen->StartRoutine(screen->m_Impl->Load(std::move(op)));
    } else if (UIManager* panels = LevelServices::Panels()) {
        // An empty std::any stands for no argument. The OpenParam itself is stored, not the
        // optional around it, because the any_cast in Start needs exactly that type.
        std::any param;
        if (op) {
            param = std::move(*op);
        }
        panels->Open<UIMatch3>(std::move(param));
    } else {
        log::Error("[Match3] no panel manager: the level screen cannot open");
        return;
    }
    // Reached after an in-place restart as well as after a fresh open; without a panel manager the
    // method has already returned.
    if (shell::SoundSystem::IsInitialized()) {
        shell::SoundSystem::Post(UIMatch3BG::GetBGMusic());
    }
}

// --- creation and life ---

void UIMatch3::InitUIRefs() {
    // A second run would add the ad and skip listeners again, so that one tap would fire two
    // actions.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    UIMatch3Impl& s = *m_Impl;
    const auto object = [this](std::string_view name) { return GetUIRef<platform::GameObject>(name); };
    s.m_Camera = object("Camera");
    s.m_GameCamera = object("GameCamera");
    s.m_CameraAnimator = GetUIRef<platform::ui::Animator>("CameraAnimator");
    s.m_Root = object("Root");
    s.m_StepLabel = GetUIRef<platform::ui::Text>("StepLabel");
    // The color is read while the label still looks as authored; a later read could pick up a
    // changed one.
    if (s.m_StepLabel != nullptr) {
        s.m_StepLabelColor = s.m_StepLabel->GetColor();
    }
    s.m_LevelLabel = GetUIRef<platform::ui::Text>("LevelLabel");
    s.m_SettingWidget = object("SettingWidget");
    s.m_PropWidget = object("PropWidget");
    s.m_MaskPanel = object("MaskPanel");
    // References are named from 1 while the array counts from 0: slot 0 takes Goal1 and slot 3
    // takes Goal4.
    for (int i = 0; i < 4; ++i) {
        s.m_Goals[i] = GetUIRef<UIMatch3GoalWidget>(fmt::format("Goal{}", i + 1));
    }
    s.m_BGLoader = GetUIRef<PrefabLoader>("BGLoader");
    s.m_BGBlurSource = object("BGBlurSource");
    s.m_Match3BlurSource = object("Match3BlurSource");
    s.m_AddStepEffect = object("AddStepEffect");
    s.m_GoalBgRect = object("goalBgRect");
    s.m_StepBgAreaRect = object("stepBgAreaRect");
    if (auto* area =
            s.m_StepBgAreaRect != nullptr ? s.m_StepBgAreaRect->GetComponent<platform::ui::RectTransform>() : nullptr) {
        s.m_StepAreaWidth = area->GetSizeDelta().x;
    }
    s.m_BattleStepRoot = object("battleStepRoot");
    s.m_NormalStepRoot = object("normalStepRoot");
    s.m_SelfStepLabel = GetUIRef<platform::ui::Text>("selfStepLabel");
    if (s.m_SelfStepLabel != nullptr) {
        s.m_SelfStepLabelColor = s.m_SelfStepLabel->GetColor();
    }
    s.m_OpponentStepLabel = GetUIRef<platform::ui::Text>("opponentStepLabel");
    s.m_PlayerImg = GetUIRef<platform::ui::RawImage>("playerimg");
    s.m_OpponentImg = GetUIRef<platform::ui::RawImage>("opponetimg");
    s.m_BattleAddStepEffect = object("battleAddStepEffect");
    s.m_BGCanvas = object("BGCanvas");
    s.m_BGCamera = object("BGCamera");
    s.m_RewardRoot = object("RewardRoot");
    s.m_OutOfMoves = object("OutOfMoves");
    s.m_LevelComplete = object("LevelComplete");
    s.m_TapToSkip = object("TapToSkip");
    s.m_SkipRoot = object("SkipRoot");
    s.m_GoalTitle = GetUIRef<platform::ui::Text>("GoalTitle");
    s.m_AdRewardButton = object("AdRewardButton");
    s.m_Props = GetUIRef<UIMatch3Props>("UIMatch3Props");
    s.m_CollectTips = GetUIRef<CollectTips>("CollectTipsPool");
    if (s.m_CollectTips != nullptr) {
        // Board positions onto the overlay canvas, whose world positions are screen pixels.
        s.m_CollectTips->toTipPosition = [&s](platform::ui::Vector3 world) {
            // The camera is looked up when a tip is placed, not when the lambda is made, because
            // m_GameCameraComponent is filled further down in this method. Without a camera the
            // world position is passed through unchanged.
            if (s.m_GameCameraComponent == nullptr) {
                return world;
            }
            const platform::ui::Vector3 screen = s.m_GameCameraComponent->WorldToScreenPoint(world);
            return platform::ui::Vector3{screen.x, screen.y, 0.0f};
        };
    }
    if (auto* button =
            s.m_AdRewardButton != nullptr ? s.m_AdRewardButton->GetComponent<platform::ui::Button>() : nullptr) {
        button->OnClick().AddListener([&s] { s.OnAdRewardButtonClick(); });
    }
    if (s.m_GameCamera != nullptr) {
        s.m_GameCameraComponent = s.m_GameCamera->GetComponent<platform::ui::Camera>();
    }
    if (s.m_Camera != nullptr) {
        s.m_ScreenCamera = s.m_Camera->GetComponent<platform::ui::Camera>();
    }
    if (s.m_BGCamera != nullptr) {
        s.m_BGCameraComponent = s.m_BGCamera->GetComponent<platform::ui::Camera>();
    }
    if (s.m_BGCameraComponent != nullptr) {
        // The mask has one bit per layer, so this camera draws the background layer alone; a layer
        // number of 5, for example, would give the mask 32.
        s.m_BGCameraComponent->SetCullingMask(1u << UIMatch3Impl::kBackgroundLayer);
    }
    // RewardRoot doubles as the tap area for skipping, so SetRewardRootActive also decides whether
    // such a tap can arrive.
    if (auto* button = s.m_RewardRoot != nullptr ? s.m_RewardRoot->GetComponent<platform::ui::Button>() : nullptr) {
        button->OnClick().AddListener([this] { Skip(); });
    }
}

void UIMatch3::Awake() {
    UIBase::Awake();
    // Has to come before the rest of Awake, which uses the cameras and board objects found here.
    InitUIRefs();
    UIMatch3Impl& s = *m_Impl;
    if (UICanvasData* canvas = UICanvasData::Instance()) {
        canvas->OnMatch3();
        // Stacking the UI camera on the screen camera draws the canvas over what the screen camera
        // renders.
        if (s.m_ScreenCamera != nullptr) {
            s.m_ScreenCamera->AddToStack(canvas->UICamera.Get());
        }
    }
    // Takes the view over from the meta scene. OnDestroy turns the launch camera back on and calls
    // OnExitMatch3, so a change to one side needs its counterpart on the other.
    ILevelMeta& meta = LevelServices::Meta();
    meta.SetMatch3Mode();
    meta.SetLaunchCameraEnabled(false);
    meta.SetRoomVisible(false);
    meta.OnEnterMatch3();

    // The board, its cameras and its background are world objects: they leave the canvas tree for a world
    // root of their own, which the screen destroys with itself.
    s.m_World = GetGameObject()->GetScene().CreateObject("Match3World");
    s.m_World->AddComponent<platform::ui::Transform>();
    for (platform::GameObject* object : {s.m_BGCamera, s.m_BGCanvas, s.m_GameCamera, s.m_Root}) {
        if (object != nullptr) {
            object->SetParent(s.m_World);
        }
    }
    // One empty transform per goal slot, placed under the world root so that OnDestroy removes
    // them together with the board.
    for (int i = 0; i < 4; ++i) {
        s.m_GoalTargets[i] = s.m_World->CreateChild(fmt::format("GoalTarget{}", i + 1));
        s.m_GoalTargets[i]->AddComponent<platform::ui::Transform>();
    }
    s.m_StepTarget = s.m_World->CreateChild("StepTarget");
    s.m_StepTarget->AddComponent<platform::ui::Transform>();
    if (s.m_GameCameraComponent != nullptr) {
        // Read before FitCamera, so the stored size is the prefab's and not one that was already
        // fitted.
        s.m_AuthoredOrthographicSize = s.m_GameCameraComponent->GetOrthographicSize();
        s.FitCamera();
    }
    // Paired with the Unload in OnDestroy. An in-place restart through Enter runs neither, so the
    // bank stays loaded from one level to the next.
    if (shell::SoundSystem::IsInitialized()) {
        shell::SoundSystem::Load("SE_Battle.bnk");
    }
    s.ResetCanvas();
    // Level-mode images of the screen show the mode of the level being played, not the next level's.
    for (UILevelModeImage* image : GetGameObject()->GetComponentsInChildren<UILevelModeImage>(false)) {
        image->SetEnabled(false);
        s.m_LevelModeImages.push_back(image);
    }
}

void UIMatch3::Start() {
    // LevelScreens::Install makes the same call; repeating it ahead of CreateRunner covers a
    // screen opened without that set-up.
    LevelProviders::LazyInitProviders();
    m_Impl->CreateRunner();
    // The pointer form of any_cast yields null instead of throwing when no argument was given, and
    // the load then gets an empty optional. The argument is copied, so Param keeps its value.
    const auto* op = std::any_cast<OpenParam>(&Param());
    m_Impl->m_LoadRoutine =
        StartRoutine(m_Impl->Load(op != nullptr ? std::optional<OpenParam>(*op) : std::optional<OpenParam>()));
}

void UIMatch3::Update() {
    // Starts a new frame for PlaySound, which posts an event name at most once between two clears.
    // It comes before Tick so that sounds raised during the tick count toward the new frame.
    m_HasPostSoundEvents.clear();
    m_Impl->Tick();
}

void UIMatch3::OnEnable() {
    UIBase::OnEnable();
    // The runner is null until Start has created it, so an enable before that skips the call.
    if (m_Impl->m_Runner != nullptr) {
        m_Impl->m_Runner->OnShow();
    }
}

void UIMatch3::OnDisable() {
    // Mirrors OnEnable: the base goes first on the way in and last on the way out, so the runner
    // hears of the hide before the base handles the disable.
    if (m_Impl->m_Runner != nullptr) {
        m_Impl->m_Runner->OnHide();
    }
    UIBase::OnDisable();
}

// Tears down in dependency order: the runner goes first, while the board objects under the world
// root still exist, and the root itself goes near the end, after the meta scene has its cameras
// back.
void UIMatch3::OnDestroy() {
    m_Impl->RemoveAdBubble();
    m_Impl->DestroyRunner();
    ILevelMeta& meta = LevelServices::Meta();
    meta.SetLaunchCameraEnabled(true);
    meta.OnExitMatch3();
    if (shell::SoundSystem::IsInitialized()) {
        shell::SoundSystem::Unload("SE_Battle.bnk");
    }
    if (UICanvasData* canvas = UICanvasData::Instance()) {
        canvas->OnMeta();
    }
    meta.SetupCamera();
    // The world root is not a child of the screen's object, so destroying the screen would leave
    // the board, its cameras and the background behind in the scene.
    if (m_Impl->m_World != nullptr) {
        platform::Destroy(m_Impl->m_World);
        m_Impl->m_World = nullptr;
    }
    UIBase::OnDestroy();
}

void UIMatch3::EnterState(EUIState state) {
    // Entering the current state again is ignored, so a second request for Opening during a
    // running open animation does not restart it.
    if (state == GetUIState()) {
        return;
    }
    UIBase::EnterState(state);
    // Without an open animation nothing would report the end of Opening: the screen is open at once, so its
    // buttons take touches again after the board faded in.
    if (state == EUIState::Opening && !HasOpenAnimation()) {
        UIBase::EnterState(EUIState::Opened);
    }
}

void UIMatch3::OnOpen() {
    UIBase::OnOpen();
    if (UICanvasData* canvas = UICanvasData::Instance()) {
        canvas->ToggleUIBlurBackground(false);
    }
}

void UIMatch3::OnClose() {
    UIBase::OnClose();
}

// --- the current run ---

UISettingWidget* UIMatch3::SettingWidget() const {
    return m_Impl->m_SettingWidget != nullptr ? m_Impl->m_SettingWidget->GetComponent<UISettingWidget>() : nullptr;
}

UIMatch3Props* UIMatch3::Props() const {
    return m_Impl->m_Props;
}

// Changes to the step count should go through here, since writing m_LeftStep directly would leave
// listeners on the old number. The event fires even when the value stays the same.
void UIMatch3::SetLeftStep(int32_t value) {
    m_LeftStep = value;
    OnLeftStepChanged.Invoke(value);
}

// Gives the share of the goals still open. Starts of 10 and 20 with 5 and 10 left give 15 / 30 =
// 0.5, and finished goals give 0. The sums are 64-bit, so large goals do not overflow them.
float UIMatch3::GoalNumbersPercent() const {
    int64_t start = 0;
    int64_t left = 0;
    for (int32_t n : m_GoalNumbers) {
        start += n;
    }
    for (int32_t n : m_LeftGoalNumbers) {
        left += n;
    }
    // Having no goals, or goals that add up to 0, reads as nothing done yet; the check also keeps
    // the division below from dividing by zero.
    if (m_GoalNumbers.empty() || start < 1) {
        return 1.0f;
    }
    return static_cast<float>(left) / static_cast<float>(start);
}

int32_t UIMatch3::TotalGoalNumbers() const {
    int32_t left = 0;
    for (int32_t n : m_LeftGoalNumbers) {
        left += n;
    }
    return left;
}

float UIMatch3::StepsPercent() const {
    // The casts come before the division: 5 steps left of 20 give 0.25, where integer division
    // would give 0. A level without steps gives 0.
    return m_Steps > 0 ? static_cast<float>(m_LeftStep) / static_cast<float>(m_Steps) : 0.0f;
}

match3::EBattleMode UIMatch3::GetBattleMode() const {
    // This test has to come first, because m_OpenParam is dereferenced below without a check of
    // its own: a PvP battle implies that the argument is set.
    if (!IsPVPBattle()) {
        return match3::EBattleMode::None;
    }
    return m_OpenParam->op ? match3::EBattleMode::Live : match3::EBattleMode::Pvp;
}

// The two lists run in parallel, entry i of LeftNumbers belonging to entry i of GoalChipIds. Both
// are copied, so the result stays valid after the screen is gone.
RetryOpenParam UIMatch3::GetRetryParam() const {
    return RetryOpenParam{.GoalChipIds = m_GoalChipIds, .LeftNumbers = m_LeftGoalNumbers};
}

int32_t UIMatch3::GetLevel(ELevelType levelType) {
    player::PlayerData* player = UIServices::Player();
    shell::ConfigManager* configs = UIServices::Configs();
    // At least 1, so missing tables do not cap a level to 0. With 200 levels a player at level 250
    // gets 200; without tables the same player gets 1.
    const int32_t count = std::max(1, configs != nullptr ? configs->GetLevelCount(levelType) : 0);
    switch (levelType) {
    case ELevelType::Main:
        return std::min(player != nullptr ? player->Level() : 1, count);
    case ELevelType::Gold:
        return std::min(player != nullptr ? player->GoldLevel() : 1, count);
    // Infinity wraps round its list, while Main and Gold above stay on their last level once the
    // counter passes it.
    case ELevelType::Infinity:
        return InfinityLevelToPlay(player, configs);
    }
    return 0;
}

// Builds a set of bit flags, so both activities can be reported for one level. Their conditions
// differ: the lightning event needs a connection and a level that is not Gold, while the collect
// event is ruled out by PvP battles instead.
match3::EMatchActivity UIMatch3::GetMatchActivitys() const {
    ILevelLiveOps& liveOps = LevelServices::LiveOps();
    auto activities = static_cast<int32_t>(match3::EMatchActivity::None);
    if (!LevelServices::Network().IsOffline() && LevelType != ELevelType::Gold && liveOps.LightningRushState() == 2) {
        activities |= static_cast<int32_t>(match3::EMatchActivity::LightningRust);
    }
    if (!IsPVPBattle() && liveOps.CollectOpenLevel()) {
        // Collect id 4 selects the heart and every other id the propeller, so one of the two bits
        // is set and never both.
        activities |= static_cast<int32_t>(liveOps.CollectId() == 4 ? match3::EMatchActivity::CollectHeart
                                                                    : match3::EMatchActivity::CollectPropeller);
    }
    return static_cast<match3::EMatchActivity>(activities);
}

// --- static roads ---

void UIMatch3::BackMeta() {
    // The panel manager, the sound system and the player state may each be absent; those steps are
    // then skipped and the meta scene is still displayed at the end.
    if (UIManager* panels = LevelServices::Panels()) {
        panels->Close<UIMatch3>();
    }
    if (shell::SoundSystem::IsInitialized()) {
        shell::SoundSystem::Post("BGM_Battle_Resume");
        shell::SoundSystem::Post("BGM_Scene");
    }
    ILevelMeta& meta = LevelServices::Meta();
    if (meta.IsLimitedRoom()) {
        meta.PlayLimitedRoom();
    }
    if (player::PlayerData* player = UIServices::Player()) {
        player->UpdateBattlepassTask.Invoke();
    }
    meta.DisplayMetaScene();
}

// Goes by the player's level type, not the screen's. Main and Infinity push the start panel if
// autoOpenStartPanel is set and otherwise do nothing here; Gold pushes it whatever the flags say.
// A type outside the cases returns to the meta scene.
void UIMatch3::Exit(bool replay, bool autoOpenStartPanel) {
    UIManager* panels = LevelServices::Panels();
    const player::PlayerData* player = UIServices::Player();
    if (panels == nullptr || player == nullptr) {
        return;
    }
    constexpr std::string_view kStartPanel = "UI_Match3StartPanel";
    switch (player->GetLevelType()) {
    case ELevelType::Main:
    case ELevelType::Infinity:
        if (autoOpenStartPanel) {
            UIMatch3* screen = Current();
            // A replay hands over the goals of the run that just ended, read while the screen is
            // still open. Without a live screen the panel opens with no argument.
            if (replay && screen != nullptr) {
                panels->Push(kStartPanel, screen->GetRetryParam());
            } else {
                panels->Push(kStartPanel);
            }
        }
        return;
    case ELevelType::Gold:
        panels->Push(kStartPanel);
        return;
    }
    BackMeta();
}

void UIMatch3::FailInPersonalSkills() {
    // The failure is recorded and saved before the screen closes, so it is in the player data by
    // the time the personal skills open. The level moves on even though it was lost: 2 becomes 3,
    // with isfail set.
    if (player::PlayerData* player = UIServices::Player(); player != nullptr && player->Data() != nullptr) {
        auto* skills = player->Data()->mutable_personalskills();
        skills->set_currentlevel(skills->currentlevel() + 1);
        skills->set_isfail(true);
        player->Save(false);
    }
    if (UIManager* panels = LevelServices::Panels()) {
        panels->Close<UIMatch3>();
    }
    LevelServices::Meta().OpenPersonalSkills();
}

void UIMatch3::Pause() {
    UIMatch3* screen = Current();
    if (screen == nullptr) {
        return;
    }
    // The two blur sources are switched as a pair, and Resume swaps them back. The old one goes
    // off before the new one comes on, so the swap never has both active.
    screen->m_Impl->SetActive(screen->m_Impl->m_BGBlurSource, false);
    screen->m_Impl->SetActive(screen->m_Impl->m_Match3BlurSource, true);
    screen->IsPause = true;
}

void UIMatch3::Resume() {
    UIMatch3* screen = Current();
    if (screen == nullptr) {
        return;
    }
    screen->m_Impl->SetActive(screen->m_Impl->m_Match3BlurSource, false);
    screen->m_Impl->SetActive(screen->m_Impl->m_BGBlurSource, true);
    screen->IsPause = false;
}

void UIMatch3::AddStep(uint32_t step, std::span<const match3::EPropId> useProps) {
    UIMatch3* screen = Current();
    if (screen == nullptr || screen->m_Impl->m_Runner == nullptr) {
        return;
    }
    // A continue: the level goes on, and a later failure is a failure of its own.
    screen->m_Impl->m_Failed = false;
    // Rearms SendLevelEvent; if the flag stayed set, the failure after a continue would be dropped
    // as already reported.
    screen->m_Impl->m_FailEndSent = false;
    screen->m_Impl->m_Runner->AddStep(step, useProps);
}

void UIMatch3::OnBuyProps(match3::EPropId propId, int32_t number) {
    UIMatch3* screen = Current();
    if (screen != nullptr && screen->m_Impl->m_Runner != nullptr) {
        screen->m_Impl->m_Runner->OnBuyProps(propId, number);
    }
}

void UIMatch3::SendLevelEvent(match3::ELevelEventType type) {
    UIMatch3* screen = Current();
    if (screen == nullptr || screen->m_Impl->m_Runner == nullptr) {
        return;
    }
    // FailEnd passes once per failure, and repeats are logged and dropped until AddStep clears the
    // flag. The runner was checked above, so a call made without one does not use up the single
    // report. Other event types pass without limit.
    if (type == match3::ELevelEventType::FailEnd) {
        if (screen->m_Impl->m_FailEndSent) {
            log::Info("[Match3] the failure of level {} was reported already", screen->m_Impl->m_LevelNumber);
            return;
        }
        screen->m_Impl->m_FailEndSent = true;
    }
    screen->m_Impl->m_Runner->SendLevelEvent(type);
}

void UIMatch3::SetRewardRootActive(bool active) {
    if (UIMatch3* screen = Current()) {
        screen->m_Impl->SetActive(screen->m_Impl->m_RewardRoot, active);
    }
}

std::string UIMatch3::GetMatch3ColorText(int32_t color) {
    return LevelServices::Text(fmt::format("Match3_{}", ColorName(color)));
}

std::string UIMatch3::GetMatch3BonusText(int32_t bonusType) {
    return LevelServices::Text(fmt::format("Match3_Bonus_{}", BonusName(bonusType)));
}

// --- quit command queues ---

void UIMatch3::PushAction(std::string_view uiName, std::function<void()> callback) {
    // Callbacks are added at the back, where ExecuteSuccessQuitCommand also takes them, so the
    // last one pushed runs first. A non-empty uiName additionally grants that panel the right to
    // trigger a run.
    SuccessQuitCommandQueue.push_back(std::move(callback));
    if (!uiName.empty()) {
        TrigglePermission.emplace(uiName);
    }
}

void UIMatch3::ExecuteSuccessQuitCommand(std::string_view triggerUIName) {
    // A named trigger needs a permission from PushAction and uses it up; an empty name skips the
    // check. The name does not select the action: after pushing A for one panel and B for another,
    // a trigger from the first runs B.
    if (!triggerUIName.empty()) {
        const auto it = TrigglePermission.find(triggerUIName);
        if (it == TrigglePermission.end()) {
            return;
        }
        TrigglePermission.erase(it);
    }
    if (SuccessQuitCommandQueue.empty()) {
        return;
    }
    // Moved out and popped before the call, because the action may itself push or clear commands,
    // which could destroy a function still running inside the queue.
    std::function<void()> action = std::move(SuccessQuitCommandQueue.back());
    SuccessQuitCommandQueue.pop_back();
    if (action) {
        action();
    }
}

void UIMatch3::ClearSuccessQuitCommand() {
    SuccessQuitCommandQueue.clear();
}

void UIMatch3::ExecuteFailQuitCommand() {
    if (FailQuitCommandQueue.empty()) {
        return;
    }
    // Served from the front, so fail commands run oldest first, unlike the success queue. The
    // action again leaves the queue before it runs.
    std::function<void()> action = std::move(FailQuitCommandQueue.front());
    FailQuitCommandQueue.pop_front();
    if (action) {
        action();
    }
}

void UIMatch3::ClearFailQuitCommand() {
    FailQuitCommandQueue.clear();
}

// --- background and fades ---

void UIMatch3::EnableBlurBG() {
    UIMatch3Impl& s = *m_Impl;
    s.SetActive(s.m_BGCamera, true);
    // The screen camera draws the background's camera and then the board's over it: the board camera
    // becomes an overlay of its stack and clears no more.
    if (s.m_GameCameraComponent != nullptr) {
        s.m_GameCameraComponent->SetRenderType(platform::ui::Camera::RenderType::Overlay);
    }
    if (platform::ui::Camera* screen = s.m_ScreenCamera) {
        // Rebuilt from empty, so repeated calls do not add a camera twice and the background stays
        // below the board.
        screen->ClearStack();
        screen->AddToStack(s.m_BGCameraComponent);
        screen->AddToStack(s.m_GameCameraComponent);
    }
    s.SetActive(s.m_Camera, true);
}

void UIMatch3::DisableBlurBG() {
    UIMatch3Impl& s = *m_Impl;
    s.SetActive(s.m_BGCamera, false);
    // The board camera draws on its own again: it becomes a base camera and leaves the screen
    // camera's stack, and the screen camera is then switched off.
    if (s.m_GameCameraComponent != nullptr) {
        s.m_GameCameraComponent->SetRenderType(platform::ui::Camera::RenderType::Base);
    }
    if (s.m_ScreenCamera != nullptr) {
        s.m_ScreenCamera->RemoveFromStack(s.m_GameCameraComponent);
    }
    s.SetActive(s.m_Camera, false);
}

void UIMatch3::OnFadeIn(float duration) {
    platform::log::Info("[Match3] the board fades in over {} s", duration);
    // The board and its camera are switched on before the fade starts, since an inactive board
    // would show nothing of it. The state changes even when there is no view to fade.
    m_Impl->SetActive(m_Impl->m_Root, true);
    m_Impl->SetActive(m_Impl->m_GameCamera, true);
    if (match3::view::ViewController* view = m_Impl->View()) {
        view->FadeIn(duration);
    }
    EnterState(EUIState::Opening);
}

// Closing is entered at once, not after the half second of the fade.
void UIMatch3::OnFadeOut() {
    if (match3::view::ViewController* view = m_Impl->View()) {
        view->FadeOut(0.5f);
    }
    EnterState(EUIState::Closing);
}

// --- sounds and haptics ---

void UIMatch3::Preload(std::string_view) {}

// Drops repeats within a frame: if ten pieces ask for the same event in one tick, it is posted
// once. The name is noted even while the sound system is not initialized.
void UIMatch3::PlaySound(std::string_view eventName) {
    if (eventName.empty() || m_HasPostSoundEvents.contains(eventName)) {
        return;
    }
    m_HasPostSoundEvents.emplace(eventName);
    if (shell::SoundSystem::IsInitialized()) {
        shell::SoundSystem::Post(eventName, platform::ObjectRef<platform::GameObject>(GetGameObject()));
    }
}

// Has no per-frame filter, so several objects can play the same event in one frame. A null
// emitter, or one about to be destroyed, is replaced by the screen's own object so that the sound
// still plays.
void UIMatch3::PlaySound(std::string_view eventName, platform::GameObject* go) {
    if (eventName.empty() || !shell::SoundSystem::IsInitialized()) {
        return;
    }
    platform::GameObject* emitter = go != nullptr && !go->IsDestroyPending() ? go : GetGameObject();
    shell::SoundSystem::Post(eventName, platform::ObjectRef<platform::GameObject>(emitter));
}

void UIMatch3::Play(std::string_view ahap) {
    if (!ahap.empty()) {
        shell::HapticManager::Instance().Play(ahap);
    }
}

void UIMatch3::RegisterType() {
    // The registry names are plain strings, so renaming the class does not change them.
    platform::ui::ComponentRegistry::Register<UIMatch3>("UIMatch3", "UIBase");
}

} // namespace orvel::ui::level
