#include "match3/engine/core/runtime/GameRunner.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/Match3.h"
#include "platform/core/Check.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/core/Saturated.h"

namespace orvel::match3 {

namespace log = platform::log;

GameRunner::GameRunner() {
    m_Actions.reserve(64);
}

GameRunner::~GameRunner() {
    if (m_Context) {
        ReturnActions();
        m_Context->Destroy();
        m_Context.reset();
    }
    if (m_ViewController) {
        m_ViewController->OnDestroy();
        m_ViewController.reset();
    }
}

void GameRunner::ResetSharedConfigs() {
    s_EngineConfig.reset();
    s_ViewConfig.reset();
    s_ConfigLoading = false;
}

StepTask GameRunner::PreloadConfig(IConfigProvider* configProvider) {
    return InitConfigAsync(configProvider);
}

StepTask GameRunner::InitConfigAsync(IConfigProvider* configProvider) {
    // A load already running (the start-up preload) is waited for, never run twice.
    while (s_ConfigLoading) {
        co_await NextStep{};
    }
    IConfigProvider* provider = configProvider != nullptr ? configProvider : Match3::ConfigProvider;
    if (!s_EngineConfig) {
        if (provider == nullptr) {
            log::Error("[Match3] no config provider: the engine configuration cannot be built");
            co_return;
        }
        auto config = std::make_unique<Match3Config>(*provider);
        if (!config->IsValid()) {
            co_return; // logged by the configuration; a later level tries again
        }
        s_EngineConfig = std::move(config);
    }
    // Cleared however the load ends, also when its task is dropped half-way.
    struct LoadingFlag {
        LoadingFlag() { s_ConfigLoading = true; }
        ~LoadingFlag() { s_ConfigLoading = false; }
    } loading;
    if (!s_EngineConfig->IsInit) {
        co_await s_EngineConfig->InitAsync(Match3::AssetSource);
    }
    if (!s_ViewConfig && Match3::ViewModule != nullptr && provider != nullptr) {
        s_ViewConfig = Match3::ViewModule->CreateConfig(*provider);
    }
    if (s_ViewConfig && !s_ViewConfig->IsInit()) {
        co_await s_ViewConfig->InitAsync();
    }
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void GameRunner::Refuse(std::string error) {
    log::Error("[Match3] level {} refused: {}", m_Params.levelName, error);
    m_InitError = std::move(error);
}

StepTask GameRunner::InitAsync(GameParams params) {
    m_Params = std::move(params);

    // 1. The shared configurations.
    co_await InitConfigAsync(m_Params.configProvider);
    if (s_EngineConfig == nullptr || !s_EngineConfig->IsInit) {
        Refuse("the engine configuration could not be built");
        co_return;
    }
    if (Match3::ViewModule == nullptr || s_ViewConfig == nullptr) {
        Refuse("no board view is installed");
        co_return;
    }

    // 2. Sounds.
    if (m_Params.soundSystem != nullptr) {
        for (const std::string& sound : s_ViewConfig->GetSounds()) {
            m_Params.soundSystem->Preload(sound);
        }
    }

    // 3. Player state: only main levels outside battles have one.
    EPlayerState state = EPlayerState::None;
    int32_t levelRate = 0;
    if (m_Params.battleMode == EBattleMode::None && m_Params.levelType == ELevelType::Main) {
        if (Match3::PlayerProvider != nullptr) {
            state = Match3::PlayerProvider->GetState(m_Params.levelPosId, levelRate);
        } else {
            log::Error("[Match3] no player provider: the level starts without a player state");
        }
    }

    // 4. The level.
    ContextInit init;
    init.levelPosId = m_Params.levelPosId;
    init.challengeTimes = m_Params.challengeTimes;
    init.levelName = m_Params.levelName;
    init.levelMode = m_Params.levelMode;
    init.levelType = m_Params.levelType;
    init.level = m_Params.level;
    init.recoverData = m_Params.recoverData;
    init.levelVersion = m_Params.levelVersion;
    init.abTest = m_Params.abTest;
    init.battleMode = m_Params.battleMode;
    init.replay = m_Params.replay;
    init.useProps = m_Params.useProps;
    init.winningStreak = m_Params.winningStreak;
    init.winningStreakProps = m_Params.winningStreakProps;
    init.levelRate = levelRate;
    init.playerState = state;
    init.matchActivitys = m_Params.matchActivitys;
    auto context = std::make_unique<Context>(*s_EngineConfig);
    if (!context->Init(init)) {
        Refuse("its content does not fit the chip tables");
        co_return;
    }
    m_Context = std::move(context);
    // The runner's list trades buffers with the context's every frame: both hold a busy frame's messages.
    m_Actions.reserve(m_Context->Actions.capacity());
    // A replay replaces the boosters it was recorded with.
    m_Params.useProps = init.useProps;
    m_Params.winningStreak = init.winningStreak;
    m_Params.winningStreakProps = init.winningStreakProps;

    // 6. The view.
    m_ViewController = Match3::ViewModule->CreateView();
    BoardViewSetup setup;
    setup.config = s_ViewConfig.get();
    setup.matchAction = m_Params.matchAction;
    setup.soundSystem = m_Params.soundSystem;
    setup.hapticSystem = m_Params.hapticSystem;
    setup.root = m_Params.root;
    setup.camera = m_Params.camera;
    setup.matchActivitys = m_Params.matchActivitys;
    m_ViewController->Init(setup);

    // 7 to 10. Views, then effects, each waited for one frame at a time.
    m_ViewController->Preload(*m_Params.level);
    while (!m_ViewController->IsPreloadCompleted()) {
        co_await NextStep{};
    }
    m_ViewController->PreloadEffects();
    while (!m_ViewController->IsEffectPreloadCompleted() || !m_ViewController->IsPreloadCompleted()) {
        co_await NextStep{};
    }
    IsInit = true;
}

void GameRunner::ReturnActions() {
    for (IActionParam* param : m_Actions) {
        param->Return();
    }
    m_Actions.clear();
}

void GameRunner::OnUpdate(bool isPause) {
    if (!IsInit || !IsUpdate) {
        return;
    }
    ReturnActions();

    if (!m_ViewController->IsStart()) {
        m_Context->ClearInputDatas();
    } else if (!isPause) {
        if (!m_IsStarted) {
            m_IsStarted = true;
            m_Context->OnStart();
        }
        m_Context->Update();
    }

    // The emptied list takes the tick's messages; both keep their storage.
    m_Actions.swap(m_Context->Actions);
    ReportLevelEvents();
    m_ViewController->ExecuteActions(m_Actions);

    if (m_ViewController->IsStart()) {
        m_ViewController->OnUpdate(isPause);
        m_ViewController->OnLateUpdate();
        MoveViewInputs();
    }
    m_ViewController->OnAnimationStateUpdate();
}

void GameRunner::ReportLevelEvents() const {
    for (const IActionParam* param : m_Actions) {
        if (param->ActionType() != EActionType::LevelEvent) {
            continue;
        }
        const auto& event = static_cast<const LevelEventParam&>(*param);
        switch (event.SubActionType) {
        case ELevelEventActionType::LevelEvent:
            if (Match3::LevelRateProvider != nullptr) {
                Match3::LevelRateProvider->UpdateLevelRate(event.EventType, event.rateData);
            }
            if (Match3::BIProvider != nullptr) {
                Match3::BIProvider->Level(event.EventType, event.EventData);
            }
            break;
        case ELevelEventActionType::Adjust:
            if (Match3::BIProvider != nullptr) {
                Match3::BIProvider->Adjust(event.AdjustType, event.AdjustValue);
            }
            break;
        case ELevelEventActionType::Newbie:
            if (Match3::BIProvider != nullptr) {
                Match3::BIProvider->Newbie(event.NewbieGuideName);
            }
            break;
        }
    }
}

void GameRunner::MoveViewInputs() {
    BoardViewInputs& in = m_ViewController->Inputs();
    Context& ctx = *m_Context;
    // Flags accumulate until a tick reads them: a paused frame keeps what earlier frames collected.
    ctx.TouchCells.insert(ctx.TouchCells.end(), in.TouchCells.begin(), in.TouchCells.end());
    in.TouchCells.clear();
    ctx.IsTouchThisFrame = ctx.IsTouchThisFrame || in.IsTouchThisFrame;
    in.IsTouchThisFrame = false;
    ctx.CheatCells.insert(ctx.CheatCells.end(), in.CheatCells.begin(), in.CheatCells.end());
    in.CheatCells.clear();
    ctx.IsSkipTutorialThisFrame = ctx.IsSkipTutorialThisFrame || in.IsSkipTutorialThisFrame;
    in.IsSkipTutorialThisFrame = false;
    if (in.NeedSwapTipsDataThisFrame) {
        ctx.NeedSwapTipsData = true;
        in.NeedSwapTipsDataThisFrame = false;
    }
    if (in.NeedPropTipsDataThisFrame) {
        ctx.NeedPropTipsData = true;
        ctx.NeedPropTipsDataParam = in.NeedPropTipsDataParam;
        in.NeedPropTipsDataThisFrame = false;
    }
    ctx.FlyGoalCountThisFrame = platform::AddSaturated(ctx.FlyGoalCountThisFrame, in.FlyGoalCountThisFrame);
    in.FlyGoalCountThisFrame = 0;
    ctx.WinningStreakCompetedThisFrame = ctx.WinningStreakCompetedThisFrame || in.WinningStreakCompleteThisFrame;
    in.WinningStreakCompleteThisFrame = false;
}

void GameRunner::UseProp(EPropId propId) {
    ORVEL_CHECK(m_Context != nullptr, "no level is running");
    if (IsBoardBooster(propId)) {
        m_Context->AddStepUseProps.push_back(static_cast<int32_t>(propId));
    } else if (propId == EPropId::None || IsInLevelTool(propId)) {
        m_Context->UseProp = propId;
    } else {
        log::Error("[Match3] UseProp: {} is neither a booster nor a tool; ignored", static_cast<int32_t>(propId));
    }
}

void GameRunner::ReleaseUseProp() {
    ORVEL_CHECK(m_Context != nullptr, "no level is running");
    m_Context->ReleaseUseProp = true;
    m_Context->UseProp = EPropId::None;
}

void GameRunner::AddStep(uint32_t step, std::span<const EPropId> useProps) {
    ORVEL_CHECK(m_Context != nullptr, "no level is running");
    m_Context->ContinueWithSteps(step, useProps);
}

void GameRunner::SetClickMask() {
    ORVEL_CHECK(m_Context != nullptr, "no level is running");
    m_Context->IsClickMaskThisFrame = true;
}

void GameRunner::SetCheatState(int32_t state) {
    ORVEL_CHECK(m_Context != nullptr, "no level is running");
    m_Context->CheatState = state;
}

void GameRunner::SetNeedUploadReplayData() {
    ORVEL_CHECK(m_Context != nullptr, "no level is running");
    m_Context->NeedUpdateReplayData = true;
}

void GameRunner::SetNeedAllCellDatas(int32_t type) {
    ORVEL_CHECK(m_Context != nullptr, "no level is running");
    m_Context->NeedAllCellDatas = type;
}

void GameRunner::SetNeedBirthRuleDatas() {
    if (m_Context) {
        m_Context->NeedBirthRuleDatas = true;
    }
}

EPropId GameRunner::GetUseProp() const {
    // The board keeps the selected tool; the request field is cleared by the tick that reads it.
    return m_Context && m_Context->HasChessboard() ? m_Context->GetChessboard().GetUseProp() : EPropId::None;
}

void GameRunner::SendLevelEvent(ELevelEventType type) {
    ORVEL_CHECK(m_Context != nullptr && m_Context->GetLevelEvent() != nullptr, "no level is running");
    m_Context->GetLevelEvent()->Send(type);
}

void GameRunner::OnBuyProps(EPropId propId, int32_t number) {
    ORVEL_CHECK(m_Context != nullptr && m_Context->GetLevelEvent() != nullptr, "no level is running");
    m_Context->GetLevelEvent()->OnBuyProps(propId, number);
}

void GameRunner::SkipSettlementState() {
    ORVEL_CHECK(m_Context != nullptr && m_Context->HasChessboard(), "no level is running");
    m_Context->GetChessboard().SkipSettlementState();
}

bool GameRunner::IsClickCell() const {
    return m_ViewController && m_ViewController->IsClickCell();
}

bool GameRunner::IsTutorialMaskVisible() const {
    return m_ViewController && m_ViewController->IsTutorialMaskVisible();
}

bool GameRunner::IsTutorialVisible() const {
    return m_ViewController && m_ViewController->IsTutorialVisible();
}

bool GameRunner::IsWinningStreakVisible() const {
    return m_ViewController && m_ViewController->IsWinningStreakVisible();
}

platform::GameObject* GameRunner::GetGoalTransform(int index) const {
    ORVEL_CHECK_RET(index >= 0 && index < 4, nullptr, "goal slot {} is out of range 0 to 3", index);
    return m_ViewController ? m_ViewController->GetGoalTransform(index) : nullptr;
}

void GameRunner::SetGoalTransform(int index, platform::GameObject* node) {
    ORVEL_CHECK(index >= 0 && index < 4, "goal slot {} is out of range 0 to 3", index);
    if (m_ViewController) {
        m_ViewController->SetGoalTransform(index, node);
    }
}

void GameRunner::SetStepTransform(platform::GameObject* node) {
    if (m_ViewController) {
        m_ViewController->SetStepTransform(node);
    }
}

void GameRunner::SetPropTransform(EPropId propId, platform::GameObject* node) {
    if (m_ViewController) {
        m_ViewController->SetPropTransform(propId, node);
    }
}

} // namespace orvel::match3
