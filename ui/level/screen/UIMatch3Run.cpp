// The level screen's run: the engine's life, the loading routine, the frame tick and the board camera.

#include "analytics/attribution/AdjustEventToken.h"
#include "match3/view/core/ViewController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelRewards.h"
#include "ui/level/background/UIMatch3BG.h"
#include "ui/level/background/UIMatch3BGEvent.h"
#include "ui/level/battle/UIMatch3Battle.h"
#include "ui/level/goals/UIMatch3GoalWidget.h"
#include "ui/level/modes/UILevelModeStyles.h"
#include "ui/level/screen/UIMatch3Impl.h"
#include "ui/level/seams/LevelServices.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::ui::level {

namespace log = platform::log;
using match3::ELevelType;

namespace {

// The board camera's authored size is divided by min(1, aspect / this), which keeps the world width it
// shows the same on every screen narrower than the reference.
constexpr float kReferenceAspect = 1.9076923f;
// World units the board camera is raised by, so the board sits between the top bar and the booster bar.
constexpr float kBoardCameraRise = 0.52f;

} // namespace

// Null when there is no run, and also when the run's controller is not of the view's type, since
// the dynamic_cast then fails. Callers therefore test the result each time.
match3::view::ViewController* UIMatch3Impl::View() const {
    return m_Runner != nullptr ? dynamic_cast<match3::view::ViewController*>(m_Runner->ViewController()) : nullptr;
}

void UIMatch3Impl::SetActive(platform::GameObject* object, bool active) const {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void UIMatch3Impl::SetText(platform::ui::Text* text, const std::string& value) const {
    if (text != nullptr) {
        text->SetText(value);
    }
}

// Null for an index outside 0 to 3 and for a slot with no widget bound, so one null check at the
// caller covers both.
UIMatch3GoalWidget* UIMatch3Impl::GetGoalWidget(int index) const {
    return index >= 0 && index < 4 ? m_Goals[index] : nullptr;
}

// The result feeds the waits of the level-complete show and the out-of-moves banner. A missing
// object, component or clip gives 0, so those routines carry on with a wait of zero seconds
// instead of getting stuck.
float UIMatch3Impl::ClipLength(platform::GameObject* object) {
    if (object == nullptr) {
        return 0.0f;
    }
    const auto* animation = object->GetComponent<platform::ui::Animation>();
    if (animation == nullptr || animation->GetClips().empty()) {
        return 0.0f;
    }
    return animation->GetClips().front()->length;
}

// Starts a run with the end-of-level flags cleared. Without clearing `m_Won`, the next win on this
// screen would be taken for a second report and pay nothing.
void UIMatch3Impl::CreateRunner() {
    m_Runner = std::make_unique<match3::GameRunner>();
    m_Failed = false;
    m_Won = false;
    m_FailEndSent = false;
}

void UIMatch3Impl::DestroyRunner() {
    // The loading routine goes first, since it steps `m_Init` and reads `m_Runner` on each frame.
    // Then the init task goes before the runner that made it, and the runner before the level
    // definition, which it was given as a raw pointer.
    if (m_LoadRoutine.IsRunning()) {
        m_LoadRoutine.Stop();
    }
    m_Init = match3::StepTask();
    m_Runner.reset();
    m_Level.reset();
}

void UIMatch3Impl::DestroyBoardObjects() {
    if (m_Root == nullptr) {
        return;
    }
    // Counts down from the last child, so the indices still to come stay valid whether `Destroy`
    // takes a child out at once or later. The root itself stays for the next board.
    for (size_t i = m_Root->GetChildCount(); i > 0; --i) {
        platform::Destroy(m_Root->GetChild(i - 1));
    }
}

void UIMatch3Impl::ResetCanvas() {
    SetActive(m_MaskPanel, false);
    if (auto* animator = m_Screen.GetComponent<platform::ui::Animator>()) {
        animator->SetTrigger("init");
        // The zero-length update lets the animator act on the trigger now, without moving its time
        // ahead.
        animator->Update(0.0f);
    }
}

// Sizes the board camera from the authored size, not from its current one, so repeated calls do
// not add up. The background camera gets the same size, which keeps both pictures at one scale.
void UIMatch3Impl::FitCamera() {
    if (m_GameCameraComponent == nullptr) {
        return;
    }
    // The floor of 0.1 keeps the division below away from zero. At an aspect of 0.5 the factor is
    // 0.5 / 1.9077 = 0.262, so the size grows 3.815 times and the world width is 2 x 3.815 x 0.5 =
    // 3.815 authored sizes. The reference aspect gives the same width with factor 1. Wider screens
    // keep the authored size.
    const float aspect = std::max(m_GameCameraComponent->GetAspect(), 0.1f);
    const float factor = std::min(1.0f, aspect / kReferenceAspect);
    const float size = m_AuthoredOrthographicSize / factor;
    m_GameCameraComponent->SetOrthographicSize(size);
    if (m_BGCamera != nullptr) {
        if (auto* camera = m_BGCamera->GetComponent<platform::ui::Camera>()) {
            camera->SetOrthographicSize(size);
        }
    }
    if (auto* transform = platform::ui::Transform::Of(m_GameCamera)) {
        transform->SetLocalPosition({0.0f, kBoardCameraRise, -10.0f});
    }
    // The background picture stands centred in the camera's view.
    if (auto* transform = platform::ui::Transform::Of(m_BGCanvas)) {
        transform->SetLocalPosition({0.0f, kBoardCameraRise, 0.0f});
    }
}

// Turns the screen positions of the goal widgets and the moves label into world points for the
// board camera. It depends on the camera's size and position, so `FitCamera` should have run
// before. A pair with a missing widget or target is skipped and the target keeps its last place.
void UIMatch3Impl::UpdateGoalTargets() {
    if (m_GameCameraComponent == nullptr) {
        return;
    }
    const auto place = [this](platform::GameObject* target, platform::GameObject* widget) {
        const auto* rect = widget != nullptr ? widget->GetComponent<platform::ui::RectTransform>() : nullptr;
        auto* transform = platform::ui::Transform::Of(target);
        if (rect == nullptr || transform == nullptr) {
            return;
        }
        // Overlay canvases: a rectangle's world position is in screen pixels.
        const platform::ui::Vector3 screen = rect->GetPosition();
        platform::ui::Vector3 world = m_GameCameraComponent->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        // The conversion may return a depth of its own; the targets are kept on the plane z = 0.
        world.z = 0.0f;
        transform->SetPosition(world);
    };
    for (int i = 0; i < 4; ++i) {
        place(m_GoalTargets[i], m_Goals[i] != nullptr ? m_Goals[i]->GetGameObject() : nullptr);
    }
    place(m_StepTarget, m_StepLabel != nullptr ? m_StepLabel->GetGameObject() : nullptr);
}

// Does nothing until the engine reports that it is initialised, so it may be called while `Load`
// is still stepping. Goal targets and the number of stacked panels are refreshed before the
// engine's update, so that the update sees this frame's values. A paused run is still updated: the
// pause is passed on as an argument.
void UIMatch3Impl::Tick() {
    if (m_Runner == nullptr || !m_Runner->IsInit) {
        return;
    }
    UpdateGoalTargets();
    if (match3::view::ViewController* view = View()) {
        UIManager* panels = LevelServices::Panels();
        view->CoveredUI = panels != nullptr ? panels->GetStackCount() : 0;
    }
    m_Runner->OnUpdate(m_Screen.IsPause);
}

// Resets the screen's counters, picks the level, sets up the layout and background, then starts
// the engine and waits for it. `CreateRunner` must have run before, as the runner is used without
// a check. `m_Loaded` is set and `OnLevelStart` sent only on the way through to the end; each
// early `co_return` leaves them out.
platform::Routine UIMatch3Impl::Load(std::optional<UIMatch3::OpenParam> op) {
    UIMatch3& s = m_Screen;
    player::PlayerData* player = UIServices::Player();
    shell::ConfigManager* configs = UIServices::Configs();
    if (player == nullptr || configs == nullptr) {
        log::Error("[Match3] no player state or config tables: no level loads");
        co_return;
    }
    if (m_MaskPanel != nullptr && m_MaskPanel->IsActiveSelf()) {
        m_MaskPanel->SetActive(false);
    }
    s.IsPause = false;
    s.m_OpenParam = op;
    s.TutorialProps.clear();
    SetText(m_GoalTitle, LevelServices::Text("UI_Goal"));
    ILevelLiveOps& liveOps = LevelServices::LiveOps();
    s.CollectId = liveOps.CollectId();
    s.CollectNum = 0;
    s.GuildCollectScore = 0;
    s.LightningRushScore = 0;

    ELevelType levelType = player->GetLevelType();
    int32_t level = UIMatch3::GetLevel(levelType);
    std::string abTest;
    m_Level = configs->GetLevel(levelType, level, abTest);
    std::string background;
    // A battle level needs both a level and a step limit in the open parameters. It then replaces
    // the player's own level read just above, and the type becomes Main, which the level info,
    // mode and engine parameters below all follow. The step counts are written into the definition
    // this screen owns.
    if (op && op->level != 0 && op->limitSteps != 0) {
        levelType = ELevelType::Main;
        level = op->level;
        m_Level = configs->GetLevel(ELevelType::Main, level, abTest);
        if (m_Level != nullptr) {
            m_Level->mutable_level_goal()->set_limit_steps(op->limitSteps);
            m_Level->mutable_level_goal()->set_base_steps(op->baseSteps);
        }
        background = op->match3Bg;
        UIMatch3Battle::ShowPortrait(m_PlayerImg, op->selfTex);
        UIMatch3Battle::ShowPortrait(m_OpponentImg, op->opponentTex);
    }
    const bool battleLayout = s.IsPVPBattle() && op->limitSteps != 0;
    SetActive(m_BattleStepRoot, battleLayout);
    SetActive(m_NormalStepRoot, !battleLayout);
    // Two move counters side by side in a battle; the asset's own width otherwise.
    if (auto* area =
            m_StepBgAreaRect != nullptr ? m_StepBgAreaRect->GetComponent<platform::ui::RectTransform>() : nullptr) {
        area->SetSizeDelta(
            {battleLayout ? UIMatch3Battle::kBattleFrameWidth : m_StepAreaWidth, area->GetSizeDelta().y});
    }
    if (m_Level == nullptr) {
        log::Error("[Match3] level {} of type {} cannot be read: the level screen stays empty", level,
                   static_cast<int32_t>(levelType));
        co_return;
    }
    const auto info = configs->GetLevelInfo(levelType, level);
    const std::string version = info != nullptr ? info->version() : std::string();
    const std::string name = info != nullptr ? info->name() : std::string();

    match3::ELevelMode levelMode = match3::ELevelMode::Normal;
    // Main levels take their mode from the level info, or the mode numbered 0 when there is no
    // info. Infinity and Gold have a fixed mode, and other types stay Normal.
    switch (levelType) {
    case ELevelType::Main:
        levelMode = static_cast<match3::ELevelMode>(info != nullptr ? info->mode() : 0);
        break;
    case ELevelType::Infinity:
        levelMode = match3::ELevelMode::Infinity;
        break;
    case ELevelType::Gold:
        levelMode = match3::ELevelMode::Endless;
        break;
    }
    for (UILevelModeImage* image : m_LevelModeImages) {
        image->UpdateLevelMode(static_cast<int>(levelMode));
    }

    if (m_BGLoader != nullptr) {
        // Clears listeners left from an earlier load, so that one finished load is not handled
        // twice. Unlike the one in `ReloadBackground`, this listener stays attached after it has
        // run.
        m_BGLoader->ResetCallback();
        m_BGLoader->OnCompleted().AddListener([this](platform::GameObject* instance) {
            m_Background = instance;
            PutBackgroundOnItsLayer();
            const std::optional<UIMatch3::OpenParam>& battle = m_Screen.openParam();
            if (instance != nullptr && battle && !battle->match3Bg.empty()) {
                UIMatch3Battle::ShowBattleBackground(*instance, *battle);
            }
        });
        // A battle's background is a bare name and gets the asset folder put in front; with no
        // name the result of `GetBGRes` is used as it is.
        m_BGLoader->Load(background.empty() ? UIMatch3BG::GetBGRes()
                                            : std::string(UIMatch3BG::kAssetFolder) + background);
    }
    s.LevelMode = levelMode;
    s.LevelType = levelType;
    // Battles are given attempt number 0 and leave the player's own count of attempts alone.
    s.ChallengeTimes = s.IsPVPBattle() ? 0 : player->AddChallengeTimes();
    m_LevelNumber = level;
    if (m_PropWidget != nullptr) {
        for (size_t i = 0; i < m_PropWidget->GetChildCount(); ++i) {
            m_PropWidget->GetChild(i)->SetActive(levelType != ELevelType::Gold);
        }
    }

    match3::GameParams params;
    params.configProvider = &m_ConfigProvider;
    params.matchAction = &s;
    params.soundSystem = &s;
    params.hapticSystem = &s;
    params.levelPosId = level;
    params.challengeTimes = s.ChallengeTimes;
    // With abTest "a" and level 12 this gives "PBLevelDef_a_12".
    params.levelName = fmt::format("PBLevelDef_{}_{}", abTest, level);
    params.levelMode = static_cast<int32_t>(levelMode);
    params.levelType = levelType;
    // A raw pointer: `m_Level` keeps ownership and must stay unchanged while the run lives.
    params.level = m_Level.get();
    params.levelVersion = version;
    params.abTest = abTest;
    params.battleMode = s.GetBattleMode();
    params.useProps = UIMatch3::m_UseProps;
    params.winningStreak = UIMatch3::m_WinningStreak;
    params.winningStreakProps = UIMatch3::m_WinningStreakProps;
    params.root = m_Root;
    params.camera = m_GameCamera;
    params.matchActivitys = s.GetMatchActivitys();
    log::Info("[Match3] level {} ({}) loads: type {}, mode {}, attempt {}", level, name.empty() ? "-" : name,
              static_cast<int32_t>(levelType), static_cast<int32_t>(levelMode), s.ChallengeTimes);
    m_Init = m_Runner->InitAsync(std::move(params));
    // Steps the start-up once per frame until `Step` returns true, so other work gets its turn in
    // between. Once the loop ends, `IsInit` tells success from failure.
    while (!m_Init.Step()) {
        co_await platform::NextFrame{};
    }
    if (!m_Runner->IsInit) {
        log::Error("[Match3] level {} could not start: {}", level, m_Runner->InitError());
        co_return;
    }
    // Stands after the check above, so a level that could not start does not get as far as using
    // up the chosen boosters.
    LevelRewards::UsePreLevelBoosters(*player, UIMatch3::m_UseProps);
    s.m_Loaded = true;
    sdk::SDK::SendAdjustEvent(
        analytics::AdjustEventToken::GetUseFrontPropToken(static_cast<int32_t>(UIMatch3::m_UseProps.size())), false);
    InstallAdBubble();
    UIMatch3::OnLevelStart.Invoke(levelType, level, m_Level.get());
}

} // namespace orvel::ui::level
