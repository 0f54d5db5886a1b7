/*
 * Turns the engine's messages into calls on one handler per kind, and carries the board's chips,
 * delayed calls and animations from frame to frame. Init links the pool, spawners and services and
 * builds the handlers; the preload methods and InitChessboard then prepare the level.
 * ExecuteActions dispatches messages, OnUpdate runs touches, delayed calls, hints and chip-change
 * notifications, and OnAnimationStateUpdate steps animations. The chip registry serves lookups,
 * listeners and board-wide fades. Ticks and animation states are reference counted, and the lists
 * here release them when they are done.
 */
#include "match3/view/core/ViewController.h"

#include "match3/view/actions/FlyLandingTick.h"
#include "match3/view/animation/BezierMove.h"
#include "match3/view/animation/ViewAlpha.h"
#include "match3/view/animation/ViewClip.h"
#include "match3/view/animation/ViewFlyKite.h"
#include "match3/view/animation/ViewMove.h"
#include "match3/view/animation/ViewRotation.h"
#include "match3/view/animation/ViewScale.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewMatchActionParam.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/hints/ViewSwapTips.h"
#include "match3/view/tutorial/ViewTutorialConfig.h"
#include "match3/view/views/ViewCellGroupConfig.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace orvel::match3::view {

namespace log = platform::log;
using platform::ui::Vector3;

namespace {

// Room the registries keep from the start, so that a level's frames do not allocate.
constexpr size_t kChipCapacity = 512;
constexpr size_t kAnimationCapacity = 512;
constexpr size_t kDelayCapacity = 256;
constexpr size_t kTouchCapacity = 16;

} // namespace

ViewController::FadeInCallback ViewController::s_FadeInCallback;
ViewController::DelayStartCallback ViewController::s_DelayStartCallback;

// Searches every group of the chip type, so a type split over several groups is covered too. Null
// before a level is set or for an unknown id. The result points into the level definition, which
// must outlive its users.
const PBBirthPattern* LevelPatternProvider::Get(EChipType chipType, uint32_t patternId) const {
    if (m_Level == nullptr) {
        return nullptr;
    }
    for (const PBBirthPatternGroup& group : m_Level->pattern_group()) {
        if (group.pattern_type() != static_cast<int32_t>(chipType)) {
            continue;
        }
        for (const PBBirthPattern& pattern : group.patterns()) {
            if (pattern.pattern_id() == patternId) {
                return &pattern;
            }
        }
    }
    return nullptr;
}

ViewController::ViewController() : m_Pool("View") {
    m_Chips.reserve(kChipCapacity);
    SpawnBonusChips.reserve(64);
    m_AnimationStates.reserve(kAnimationCapacity);
    m_DelayTicks.reserve(kDelayCapacity);
    m_TouchCellCache.reserve(kTouchCapacity);
    m_Inputs.TouchCells.reserve(kTouchCapacity * 2);
    m_ChangeChipIds.reserve(64);
    m_NotifyScratch.reserve(64);
    m_BlockAlphaPoses.reserve(128);
}

ViewController::~ViewController() = default;

// --- set-up ---

void ViewController::Init(const BoardViewSetup& setup) {
    auto* config = dynamic_cast<Match3ViewConfig*>(setup.config);
    if (config == nullptr) {
        // The runner builds the tuning with this library's module; anything else is a wiring fault.
        throw std::logic_error("ViewController.Init needs the Match3ViewConfig of the view module");
    }
    // No pattern provider is passed, so patterns come from m_LevelPatterns, which has no level
    // until Preload sets one.
    Init(*config, nullptr, setup.matchAction, setup.soundSystem, setup.hapticSystem, setup.root, setup.camera,
         setup.matchActivitys);
}

void ViewController::Init(Match3ViewConfig& config, IPatternProvider* patternProvider, IViewAction* matchAction,
                          ISoundSystem* soundSystem, IHapticSystem* hapticSystem, platform::GameObject* root,
                          platform::GameObject* camera, EMatchActivity matchActivitys) {
    m_CameraObject = camera;
    m_Camera = camera != nullptr ? camera->GetComponent<platform::ui::Camera>() : nullptr;
    m_Root = root;
    m_Config = &config;
    m_MatchActivitys = matchActivitys;
    m_PatternProvider = patternProvider != nullptr ? patternProvider : &m_LevelPatterns;
    m_ViewSpawner = std::make_unique<view::ViewSpawner>(false, m_Pool, config, m_PatternProvider, this, root);
    m_EffectSpawner = std::make_unique<view::EffectSpawner>(root);
    m_ViewSpawner->SetViewController(this);
    m_ViewSpawner->SetEffectSpawner(m_EffectSpawner.get());
    m_EffectSpawner->SetViewController(this);
    m_EffectSpawner->SetViewSpawner(m_ViewSpawner.get());
    m_SoundSystem = soundSystem;
    m_HapticSystem = hapticSystem;
    m_LevelMatchAction = matchAction;
    // Has to follow the assignments above: a handler built on ViewActionBase copies the spawners,
    // config, sound and haptic links in its constructor and would not see later changes. The match
    // fallback is read here as well.
    BuildDispatchTable();
    UpdateInput = true;
}

// m_OwnedActions owns the handlers, while m_ActionDicts holds the plain pointers that dispatch
// reads. They differ for match actions: without a registered handler the slot points at the
// level's own action, which the controller does not own.
void ViewController::BuildDispatchTable() {
    const ViewActionTable& table = ViewActionTable::Instance();
    for (size_t i = 0; i < ActionTypeCount; ++i) {
        if (ViewActionTable::Factory factory = table.Get(static_cast<EActionType>(i))) {
            m_OwnedActions[i] = factory(*this);
            m_ActionDicts[i] = m_OwnedActions[i].get();
        }
    }
    auto& match = m_ActionDicts[static_cast<size_t>(EActionType::MatchAction)];
    if (match == nullptr) {
        match = m_LevelMatchAction;
    }
    m_MatchAction = match;
    m_SwapTips = dynamic_cast<ViewSwapTips*>(m_ActionDicts[static_cast<size_t>(EActionType::SwapTips)]);
}

// Destroys the former handler at once, so a handler must not replace itself from its own Execute.
// A null handler empties the slot, except that match actions go back to the level's action. The
// cached m_MatchAction and m_SwapTips are renewed because other methods use them without looking
// at the table.
void ViewController::SetHandler(EActionType kind, std::unique_ptr<IViewAction> handler) {
    const auto index = static_cast<size_t>(kind);
    ORVEL_CHECK(index < ActionTypeCount, "no message kind {}", static_cast<int>(kind));
    m_OwnedActions[index] = std::move(handler);
    m_ActionDicts[index] = m_OwnedActions[index].get();
    if (kind == EActionType::MatchAction) {
        m_MatchAction = m_ActionDicts[index] != nullptr ? m_ActionDicts[index] : m_LevelMatchAction;
        m_ActionDicts[index] = m_MatchAction;
    }
    if (kind == EActionType::SwapTips) {
        m_SwapTips = dynamic_cast<ViewSwapTips*>(m_ActionDicts[index]);
    }
}

IViewAction* ViewController::GetHandler(EActionType kind) const {
    const auto index = static_cast<size_t>(kind);
    return index < ActionTypeCount ? m_ActionDicts[index] : nullptr;
}

void ViewController::ReservePools() {
    // Sized for a full 9 x 9 board clearing and refilling at once, with its flights and delayed calls.
    m_Pool.Reserve<View>(64);
    m_Pool.Reserve<ViewChip>(256);
    m_Pool.Reserve<ViewCell>(128);
    m_Pool.Reserve<ViewAnimationStateBase>(16);
    m_Pool.Reserve<ViewAnimationMoveState>(128);
    m_Pool.Reserve<ViewAnimationClipState>(128);
    m_Pool.Reserve<ViewAnimationScaleState>(32);
    m_Pool.Reserve<ViewAnimationScaleClipState>(48);
    m_Pool.Reserve<ViewAnimationRotationState>(32);
    m_Pool.Reserve<ViewAnimationBezierMoveState>(32);
    m_Pool.Reserve<ViewAnimationBezier2MoveState>(48);
    m_Pool.Reserve<ViewAnimationFlyKiteState>(16);
    m_Pool.Reserve<ViewAnimationAlphaState>(8);
    m_Pool.Reserve<FlyLandingTick>(48);
    m_Pool.Reserve<RecycleList<EffectHandle>>(16, 96);
    m_Pool.Reserve<RecycleList<platform::ui::Vector3>>(16, ViewAnimationFlyKiteState::PathCapacity);
    // The hints' copies of the engine's move hints, a few cells each.
    m_Pool.Reserve<RecycleList<int2>>(ViewSwapTips::kSwapTipCapacity, 8);
    m_Pool.Reserve<RecycleTick<view::EffectSpawner*, std::string_view, platform::ui::Vector3, EColor, int>>(32);
}

// Init must have run, since the spawner and the config are used unchecked. The level is set before
// the spawner preloads, so that a pattern lookup during the preload can find it.
void ViewController::Preload(const PBLevelDef& level) {
    ReservePools();
    m_LevelPatterns.SetLevel(&level);
    m_ViewSpawner->Preload(level);
    m_ViewSpawner->Preload(m_Config->PreloadViews);
}

bool ViewController::IsPreloadCompleted() const {
    return m_ViewSpawner != nullptr && m_ViewSpawner->IsPreloadCompleted();
}

void ViewController::PreloadEffects() {
    m_EffectSpawner->Preload(m_Config->PreloadEffects);
    // Each spawner builds the sizes of its own keys once their loads are done.
    for (const auto& [key, count] : m_Config->PoolSizes) {
        m_ViewSpawner->Prewarm(key, count);
        m_EffectSpawner->Prewarm(key, count);
    }
}

bool ViewController::IsEffectPreloadCompleted() const {
    // Once every load is done the pools are filled, a slice per call, so no single frame builds them all.
    return m_EffectSpawner != nullptr && m_EffectSpawner->IsPreloadCompleted() && m_ViewSpawner->IsPreloadCompleted() &&
           m_ViewSpawner->PrewarmStep(kPrewarmBudget) && m_EffectSpawner->PrewarmStep(kPrewarmBudget);
}

void ViewController::InitChessboard(const InitChessboardParam& param, ViewCellGroupConfig* viewCellGroupConfig) {
    m_Width = param.Width;
    m_Height = param.Height;
    m_HasTutorial = param.HasTutorial;
    if (param.Cells.IsVaild()) {
        for (int i = 0; i < param.Cells.Count(); ++i) {
            Cells.emplace(param.Cells[i], Handle<ViewCell>());
        }
    }
    m_ViewCellGroupConfig = viewCellGroupConfig;
}

// --- frame ---

void ViewController::ExecuteActions(const std::vector<IActionParam*>& actionParams) {
    // The count is fixed before the loop, so messages a handler appends to this list are not
    // executed in this call.
    const size_t count = actionParams.size();
    for (size_t i = 0; i < count; ++i) {
        IActionParam* param = actionParams[i];
        const auto index = static_cast<size_t>(param->ActionType());
        IViewAction* handler = index < ActionTypeCount ? m_ActionDicts[index] : nullptr;
        if (handler == nullptr) {
            // A known kind is reported once per controller; a kind outside the table has no flag
            // to set and is reported each time.
            if (index >= ActionTypeCount || !m_ReportedMissing[index]) {
                log::Error("[Match3View] no handler for message kind {}: its messages are skipped", index);
                if (index < ActionTypeCount) {
                    m_ReportedMissing[index] = true;
                }
            }
            continue;
        }
        handler->Execute(*param);
    }
}

// Effects go on during a pause, the rest stops. Notifications come last, so chips added or removed
// by this frame's touches and delayed calls reach their listeners in the same frame.
void ViewController::OnUpdate(bool isPause) {
    if (m_EffectSpawner != nullptr) {
        m_EffectSpawner->OnUpdate();
    }
    if (isPause) {
        return;
    }
    if (UpdateInput && CoveredUI == 0) {
        OnHandleTouchs();
    }
    RunDelayPass();
    if (m_SwapTips != nullptr) {
        m_SwapTips->OnUpdate();
    }
    OnUpdateChangeChips();
}

// The hints end first, while the pool and both spawners still exist. Handlers hold plain pointers
// to the spawners, so they must not run after the reset.
void ViewController::OnDestroy() {
    if (m_SwapTips != nullptr) {
        m_SwapTips->OnDestroy();
    }
    m_Pool.Unload();
    if (m_ViewSpawner != nullptr) {
        m_ViewSpawner->Unload();
    }
    if (m_EffectSpawner != nullptr) {
        m_EffectSpawner->Unload();
    }
    m_ViewSpawner.reset();
    m_EffectSpawner.reset();
}

// --- match actions ---

void ViewController::ExecuteMatchAction(EMatchActionType matchActionType, IActionParam* actionParam) {
    // One shared parameter object serves all match actions. Its Param counts only while Execute
    // runs and is cleared below, so that no pointer to the caller's message stays behind; a
    // handler that needs the data later must copy it.
    MatchActionParam& shared = ViewMatchActionParam::Instance();
    shared.MatchActionType = matchActionType;
    shared.Param = actionParam;
    if (m_MatchAction != nullptr) {
        m_MatchAction->Execute(shared);
    }
    shared.Param = nullptr;
}

// --- geometry ---

Vector3 ViewController::GetPos(float x, float y) const {
    // The middle of the board is the origin. With a width of 9, column 4 gives x = 0 and column 0
    // gives -4 * CellSize; with 8, column 0 gives -3.5 * CellSize. InitChessboard must have set
    // the size.
    return {(x - (static_cast<float>(m_Width) - 1.0f) / 2.0f) * CellSize,
            (y - (static_cast<float>(m_Height) - 1.0f) / 2.0f) * CellSize, 0.0f};
}

// Moves from the centre of the chip's own cell to the centre of the whole chip, which extends
// right and up from that cell. A 2 x 1 chip moves half a cell in x and none in y.
Vector3 ViewController::GetPos(float x, float y, uint32_t chipId, uint32_t patternId) const {
    Vector3 pos = GetPos(x, y);
    const PBChip* chip = m_Config->GetChip(chipId);
    if (chip == nullptr) {
        // The board set-up places the background by chip id 0, which a chip table need not have: the cell
        // position serves then. Any other missing id is a content fault.
        if (chipId != 0) {
            log::Error("[Match3View] chip {} is not in the chip table: placed as one cell", chipId);
        }
        return pos;
    }
    // The chip tables read a size of 0 as 1.
    float width = static_cast<float>(std::max<uint32_t>(chip->width(), 1));
    float height = static_cast<float>(std::max<uint32_t>(chip->height(), 1));
    // A drill takes its size from its birth pattern, whose width field is read as a direction: 2 x
    // 1 cells for a horizontal one, 1 x 2 otherwise. Without a pattern the table's size stands.
    if (chip->chip_type() == config::EChipType_Drill && patternId != 0 && m_PatternProvider != nullptr) {
        if (const PBBirthPattern* pattern = m_PatternProvider->Get(config::EChipType_Drill, patternId)) {
            const bool sideways = IsHorizontal(static_cast<EDirection>(pattern->width()));
            width = sideways ? 2.0f : 1.0f;
            height = sideways ? 1.0f : 2.0f;
        }
    }
    pos.x += (width - 1.0f) * CellSize / 2.0f;
    pos.y += (height - 1.0f) * CellSize / 2.0f;
    pos.z = GetPosZ(chip->chip_type(), pos);
    return pos;
}

// Spreads chips of the listed types in depth by their place on the board. At x = 20, y = 50 a
// carpet gets 5 - 2 = 3 and a roof -2 - 5 = -7.
float ViewController::GetPosZ(EChipType chipType, Vector3 position) {
    switch (chipType) {
    case config::EChipType_GroundIce:
    case config::EChipType_BubbleBag:
    case config::EChipType_RoadBegin:
    case config::EChipType_Chain:
    case config::EChipType_Carpet:
        return position.y / 10.0f - position.x / 10.0f;
    case config::EChipType_Roof:
        return -position.x / 10.0f - position.y / 10.0f;
    default:
        return 0.0f;
    }
}

Vector3 ViewController::GetGoalPos(int index) const {
    // A slot outside the list or without a node gives the default position, where GetGoalTransform
    // checks the index instead.
    if (index < 0 || index >= static_cast<int>(GoalTransforms.size()) || GoalTransforms[index] == nullptr) {
        return {};
    }
    const platform::ui::Transform* transform = platform::ui::Transform::Of(GoalTransforms[index]);
    return transform != nullptr ? transform->GetPosition() : Vector3();
}

platform::GameObject* ViewController::GetGoalTransform(int index) const {
    ORVEL_CHECK_RET(index >= 0 && index < static_cast<int>(GoalTransforms.size()), nullptr, "goal slot {}", index);
    return GoalTransforms[index];
}

void ViewController::SetGoalTransform(int index, platform::GameObject* node) {
    ORVEL_CHECK(index >= 0 && index < static_cast<int>(GoalTransforms.size()), "goal slot {}", index);
    GoalTransforms[index] = node;
}

void ViewController::SetPropTransform(EPropId propId, platform::GameObject* node) {
    switch (propId) {
    case EPropId::Hammer:
        HammerTransform = node;
        break;
    case EPropId::Refresh:
        RefreshTransform = node;
        break;
    case EPropId::Dart:
        DartTransform = node;
        break;
    case EPropId::Bowling:
        BowlingTransform = node;
        break;
    default:
        break;
    }
}

// --- chip registry and nine-grid notifications ---

void ViewController::AddChip(int32_t key, ViewChipHandle viewChipHandle) {
    ORVEL_CHECK(m_Chips.insert(key, viewChipHandle), "chip key {} already has a view", key);
    if (const ViewChip* chip = viewChipHandle.ViewChip()) {
        MarkChanged(chip->ChipId);
    }
}

void ViewController::RemoveChip(int32_t key) {
    auto it = m_Chips.find(key);
    if (it == m_Chips.end()) {
        return;
    }
    // The id is read before the erase, because `it` is no longer valid afterwards. A handle that
    // is no longer valid leaves the registry without a notification.
    if (const ViewChip* chip = it->second.ViewChip(); chip != nullptr && it->second.IsVaild()) {
        MarkChanged(chip->ChipId);
    }
    m_Chips.erase(it);
}

ViewChip* ViewController::GetChip(int32_t key) const {
    auto it = m_Chips.find(key);
    return it != m_Chips.end() && it->second.IsVaild() ? it->second.ViewChip() : nullptr;
}

// Keeps each id once, so several adds and removals of one chip id in a frame lead to a single
// round of OnChanged.
void ViewController::MarkChanged(uint32_t chipId) {
    if (std::find(m_ChangeChipIds.begin(), m_ChangeChipIds.end(), chipId) == m_ChangeChipIds.end()) {
        m_ChangeChipIds.push_back(chipId);
    }
}

void ViewController::OnUpdateChangeChips() {
    for (uint32_t chipId : m_ChangeChipIds) {
        auto it = m_View9GridListeners.find(chipId);
        if (it == m_View9GridListeners.end()) {
            continue;
        }
        // The list as it stood when this id's notification began.
        m_NotifyScratch.assign(it->second.begin(), it->second.end());
        // OnChanged may add or remove listeners without disturbing this loop. One removed
        // meanwhile is still called, so it must stay alive until then.
        for (IView9GridListener* listener : m_NotifyScratch) {
            listener->OnChanged();
        }
    }
    m_ChangeChipIds.clear();
}

void ViewController::AddListener(uint32_t chipId, IView9GridListener* listener) {
    // Plain pointers: a listener must be removed before it is destroyed. Adding one twice brings
    // two calls, and RemoveListener takes out one entry at a time.
    m_View9GridListeners[chipId].push_back(listener);
}

void ViewController::RemoveListener(uint32_t chipId, IView9GridListener* listener) {
    auto it = m_View9GridListeners.find(chipId);
    if (it == m_View9GridListeners.end()) {
        return;
    }
    auto& list = it->second;
    if (auto found = std::find(list.begin(), list.end(), listener); found != list.end()) {
        list.erase(found);
    }
}

bool ViewController::TryGetChipInfo(uint32_t chipId, int2 pos, ChipInfo& chipInfo) const {
    // The registry is keyed by chip key, not by id or cell, so this walks it until the first
    // match. A miss resets chipInfo, so no old content remains in it.
    for (const auto& [key, handle] : m_Chips) {
        const ViewChip* chip = handle.IsVaild() ? handle.ViewChip() : nullptr;
        if (chip != nullptr && chip->ChipId == chipId && chip->Pos == pos) {
            chipInfo = chip->GetChipInfo();
            return true;
        }
    }
    chipInfo = ChipInfo();
    return false;
}

bool ViewController::HasChip(uint32_t chipId, int2 pos) const {
    ChipInfo ignored;
    return TryGetChipInfo(chipId, pos, ignored);
}

bool ViewController::IsTutorialMaskVisible() const {
    if (!Tutorial.IsVaild() || TutorialObject.Get() == nullptr) {
        return false;
    }
    const auto* overlay = dynamic_cast<const ViewTutorialConfig*>(Tutorial.Item->GetViewConfig());
    return overlay != nullptr && overlay->IsMaskVisible();
}

bool ViewController::IsTutorialVisible() const {
    const platform::GameObject* overlay = Tutorial.IsVaild() ? TutorialObject.Get() : nullptr;
    return overlay != nullptr && overlay->IsActiveInHierarchy();
}

// --- sounds ---

void ViewController::PlayDestroySound(uint32_t chipId, int32_t grade) {
    const PBChip* chip = m_Config->GetChip(chipId);
    if (chip != nullptr && m_SoundSystem != nullptr) {
        const auto& sounds = chip->destroy_sounds();
        // The grade picks the sound, but a single sound serves every grade. With three sounds,
        // grade 1 plays the second and grade 5 none; with one sound, grade 5 plays it.
        if (grade >= 0 && grade < sounds.size()) {
            m_SoundSystem->PlaySound(sounds[grade]);
        } else if (sounds.size() == 1) {
            m_SoundSystem->PlaySound(sounds[0]);
        }
    }
    // Independent of the chip lookup and the sound: the haptic plays for an unknown chip too.
    if (m_HapticSystem != nullptr) {
        m_HapticSystem->Play(m_Config->HapticNormalMatch);
    }
}

void ViewController::PlayClickSound(uint32_t chipId) {
    const PBChip* chip = m_Config->GetChip(chipId);
    if (chip != nullptr && m_SoundSystem != nullptr && !chip->click_sounds().empty()) {
        m_SoundSystem->PlaySound(chip->click_sounds());
    }
}

// --- animations and delayed calls ---

float ViewController::DeltaTime() const {
    // The current engine is asked only when there is no root; with neither, a step of 1/60 second
    // is assumed.
    const platform::Engine* engine = m_Root != nullptr ? &m_Root->GetScene().GetEngine() : platform::Engine::Current();
    return engine != nullptr ? static_cast<float>(engine->GetTime().DeltaTime()) : 1.0f / 60.0f;
}

void ViewController::AddAnimationState(IView& view, Handle<ViewAnimationStateBase> state) {
    if (!state.IsVaild()) {
        return;
    }
    // Completes running states of an overlapping mode on this view, so that two do not drive it in
    // the same way. The push has to come second, or the new state would be completed as well.
    CompleteAnimations(view, state.Item->AnimationMode());
    m_AnimationStates.push_back(state);
}

// Takes over the caller's reference to `callback`: without a view it is released and its OnTick
// does not run. Unlike AddAnimationState this completes nothing, so animations already on the view
// go on.
void ViewController::PlayEmptyAnimation(IView* view, float duration, IRecycleTick* callback) {
    if (view == nullptr) {
        if (callback != nullptr) {
            callback->RemoveReference();
        }
        return;
    }
    Handle<ViewAnimationStateBase> state = m_Pool.Get<ViewAnimationStateBase>();
    state.Item->OnInit(*this, *view, duration, false, callback);
    m_AnimationStates.push_back(state);
}

void ViewController::CompleteAnimations(IView& view, EViewAnimationMode animationMode) {
    for (size_t i = m_AnimationStates.size(); i-- > 0;) {
        const Handle<ViewAnimationStateBase> state = m_AnimationStates[i];
        bool remove = false;
        if (!state.IsVaild()) {
            remove = true;
        } else if (state.Item->IsOn(view) && Overlaps(state.Item->AnimationMode(), animationMode)) {
            state.Item->Complete();
            remove = true;
        }
        if (!remove) {
            continue;
        }
        m_AnimationStates.erase(m_AnimationStates.begin() + static_cast<std::ptrdiff_t>(i));
        // The length counts the states the next update will step, so it shrinks when one of them
        // goes. With length 5 and 7 states, removing index 2 makes it 4, and the two newer states,
        // now at 4 and 5, still wait.
        if (i < m_AnimationStateLength && m_AnimationStateLength > 0) {
            --m_AnimationStateLength;
        }
        state.RemoveReference();
    }
}

void ViewController::OnAnimationStateUpdate() {
    const float dt = DeltaTime();
    // Steps only the states present when the last update ended. One added since then is passed
    // over once and takes its first step in the update after.
    const size_t n = std::min(m_AnimationStateLength, m_AnimationStates.size());
    for (size_t i = n; i-- > 0;) {
        // A callback may have completed and removed states below i: the list only shrinks at or below it.
        if (i >= m_AnimationStates.size()) {
            continue;
        }
        const Handle<ViewAnimationStateBase> state = m_AnimationStates[i];
        if (!state.IsVaild()) {
            m_AnimationStates.erase(m_AnimationStates.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (state.Item->OnUpdate(dt)) {
            // The callback may have moved the list: find the state again.
            auto it = std::find(m_AnimationStates.begin(), m_AnimationStates.end(), state);
            if (it != m_AnimationStates.end()) {
                m_AnimationStates.erase(it);
            }
            state.RemoveReference();
        }
    }
    m_AnimationStateLength = m_AnimationStates.size();
}

void ViewController::RegisterDelayTick(float delayTime, IRecycleTick* onTick) {
    if (onTick == nullptr) {
        return;
    }
    // The negated test also catches NaN, which counts as no delay like 0 and negative times: the
    // tick runs before this call returns. The caller's reference is taken over in both cases and
    // must not be released again.
    if (!(delayTime > 0.0f)) {
        onTick->OnTick();
        onTick->RemoveReference();
        return;
    }
    m_DelayTicks.push_back({delayTime, onTick});
}

void ViewController::RunDelayPass() {
    const float dt = DeltaTime();
    // Ticks registered since the last pass are not counted down in this one. A delay of 0.05 at
    // steps of 0.02 goes to 0.03, then 0.01, and fires in its third counted pass. Of several due
    // in one pass, the later registered fires first.
    const size_t n = std::min(m_DelayTickLength, m_DelayTicks.size());
    for (size_t i = n; i-- > 0;) {
        if (i >= m_DelayTicks.size()) {
            continue;
        }
        DelayTick& entry = m_DelayTicks[i];
        if (entry.Time - dt <= 0.0f) {
            // The pointer is taken out and the entry erased before the call, since OnTick may
            // register new ticks and so move the vector's storage; `entry` must not be used after
            // the erase.
            IRecycleTick* tick = entry.Tick;
            m_DelayTicks.erase(m_DelayTicks.begin() + static_cast<std::ptrdiff_t>(i));
            tick->OnTick();
            tick->RemoveReference();
        } else {
            entry.Time -= dt;
        }
    }
    m_DelayTickLength = m_DelayTicks.size();
}

// --- the board as a whole ---

platform::ui::Transform* ViewController::GetTransform() const {
    platform::ui::Transform* transform = platform::ui::Transform::Of(m_CameraObject);
    return transform != nullptr ? transform : platform::ui::Transform::Of(m_Root);
}

void ViewController::SetAlpha(float alpha) {
    if (m_ViewCellGroupConfig != nullptr) {
        m_ViewCellGroupConfig->SetAlpha(alpha);
    }
    for (const Handle<ViewCell>& cross : CrossCells) {
        if (cross.IsVaild()) {
            cross.Item->SetAlpha(alpha);
        }
    }
    // Below 0.9 this pass collects the cells under covering chips, and the next gives other chips
    // there an alpha of 0, so they do not show through the fading cover. From 0.9 up the list
    // stays empty.
    m_BlockAlphaPoses.clear();
    if (alpha < 0.9f) {
        for (const auto& [key, handle] : m_Chips) {
            const ViewChip* chip = handle.IsVaild() ? handle.ViewChip() : nullptr;
            if (chip == nullptr) {
                continue;
            }
            if (chip->ChipType == config::EChipType_Curtain || chip->ChipType == config::EChipType_PhotoFrame) {
                const PBBirthPattern* pattern =
                    m_PatternProvider != nullptr ? m_PatternProvider->Get(chip->ChipType, chip->PatternId) : nullptr;
                if (pattern == nullptr) {
                    continue;
                }
                // The cover starts at the chip's own cell: at (2, 3) a 2 x 2 pattern takes (2, 3),
                // (2, 4), (3, 3) and (3, 4).
                for (uint32_t i = 0; i < pattern->width(); ++i) {
                    for (uint32_t j = 0; j < pattern->height(); ++j) {
                        m_BlockAlphaPoses.push_back(
                            {chip->Pos.x + static_cast<int32_t>(i), chip->Pos.y + static_cast<int32_t>(j)});
                    }
                }
            } else if (chip->ChipType == config::EChipType_BubbleBag || chip->ChipType == config::EChipType_Roof) {
                m_BlockAlphaPoses.push_back(chip->Pos);
            }
        }
    }
    for (const auto& [key, handle] : m_Chips) {
        ViewChip* chip = handle.IsVaild() ? handle.ViewChip() : nullptr;
        if (chip == nullptr) {
            continue;
        }
        // Covers stand on cells in the list and would hide themselves if tested like the rest;
        // ground ice is exempt too.
        switch (chip->ChipType) {
        case config::EChipType_Curtain:
        case config::EChipType_GroundIce:
        case config::EChipType_BubbleBag:
        case config::EChipType_Roof:
        case config::EChipType_PhotoFrame:
            chip->SetAlpha(alpha);
            break;
        default: {
            const bool blocked =
                std::find(m_BlockAlphaPoses.begin(), m_BlockAlphaPoses.end(), chip->Pos) != m_BlockAlphaPoses.end();
            chip->SetAlpha(blocked ? 0.0f : alpha);
            break;
        }
        }
    }
    for (auto& [key, group] : ChipGroups) {
        group->SetAlpha(alpha);
    }
}

void ViewController::FadeIn(float duration) {
    if (m_Camera != nullptr) {
        m_Camera->SetEnabled(true);
    }
    // The controller is itself the animated view. UpdateInput is set right after, not at the end
    // of the fade, so touches can be read while the board still appears.
    PlayAnimation(this, ViewAlpha{.FromAlpha = 0.0f,
                                  .ToAlpha = 1.0f,
                                  .Duration = duration,
                                  .Callback = m_Pool.GetTick<ViewController*>(s_FadeInCallback, this)});
    UpdateInput = true;
}

void ViewController::FadeInCallback::OnTick(ViewController* controller) {
    float wait = 0.0f;
    for (const auto& [key, handle] : controller->m_Chips) {
        ViewChip* chip = handle.IsVaild() ? handle.ViewChip() : nullptr;
        if (chip == nullptr) {
            continue;
        }
        float useTime = 0.0f;
        // OnAppear stands first in the condition because it has to run for each valid chip; only
        // the waiting depends on the tutorial. Times of 0.3 and 0.8 give a wait of 0.8 with a
        // tutorial and 0 without, which starts at once.
        if (chip->OnAppear(useTime) && controller->m_HasTutorial && !std::isnan(useTime)) {
            wait = std::max(wait, useTime);
        }
    }
    if (wait <= 0.0f) {
        controller->m_IsStart = true;
        return;
    }
    controller->PlayEmptyAnimation(controller, wait,
                                   controller->m_Pool.GetTick<ViewController*>(s_DelayStartCallback, controller));
}

void ViewController::FadeOut(float duration) {
    // Chips learn of the fade before its animation is started. No callback is attached, so nothing
    // here reacts to its end, and the camera is not disabled.
    for (const auto& [key, handle] : m_Chips) {
        if (ViewChip* chip = handle.IsVaild() ? handle.ViewChip() : nullptr) {
            chip->OnBeginFadeOut();
        }
    }
    PlayAnimation(this, ViewAlpha{.FromAlpha = 1.0f, .ToAlpha = 0.0f, .Duration = duration});
}

} // namespace orvel::match3::view
