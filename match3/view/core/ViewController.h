#pragma once
// The root of the board's presentation for one level. The runner creates one per level (through the view
// module), initialises it right after the level's Context, and drives it every frame:
//
//   view->Init(setup);                      // spawners, handlers, input on
//   view->Preload(level);                   // then poll IsPreloadCompleted(), PreloadEffects(), ...
//   every frame: view->ExecuteActions(messages);                  // also before the start and paused
//                if (view->IsStart()) { view->OnUpdate(isPause); view->OnLateUpdate(); /* inputs */ }
//                view->OnAnimationStateUpdate();                  // every frame
//   view->OnDestroy();                      // level end; the controller is not reused
//
// Messages: each message goes to the handler registered for its EActionType (ViewActionRegistry.h); match
// actions go through the registered MatchAction handler, or straight to the level screen when none is
// registered. A kind without a handler is logged once and skipped. The SwapTips handler (ViewSwapTips) is
// also stepped by OnUpdate, after the touches and the delayed ticks.
//
// Geometry: a cell is CellSize (1.16) board units square; cell (x, y) stands at
// ((x, y) - ((width - 1) / 2, (height - 1) / 2)) x 1.16 from the board centre, the origin of the board
// root's local space. The board root stands at the world origin in x and y (touches rely on it).
//
// Time: engine frames become seconds by dividing by 60 (GetTime); the view's own animations and delays run
// on the engine's frame time.
//
// Everything a message or animation needs comes from the controller's own Pool (GetPool()), separate from
// the engine's: views, animation states, pooled callbacks. The registries keep their capacity, so a warm
// board frame does not allocate.

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/BoardView.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/interface/Providers.h"
#include "match3/engine/core/runtime/Pool.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/view/animation/ViewAnimationStateBase.h"
#include "match3/view/core/FlatMap.h"
#include "match3/view/core/ViewActionRegistry.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "match3/view/views/IView.h"
#include "match3/view/views/View9Grid.h"
#include "match3/view/views/ViewChip.h"
#include "match3/view/views/ViewChipGroup.h"
#include "platform/core/ObjectRef.h"

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Camera;
}

namespace orvel::match3::view {

class EffectSpawner;
class Match3ViewConfig;
class ViewCellGroupConfig;
class ViewSwapTips;

struct Int2Less {
    bool operator()(const int2& a, const int2& b) const { return a.x < b.x || (a.x == b.x && a.y < b.y); }
};

// The level's spawn patterns, read from its definition.
class LevelPatternProvider final : public IPatternProvider {
public:
    void SetLevel(const PBLevelDef* level) { m_Level = level; }
    const PBBirthPattern* Get(EChipType chipType, uint32_t patternId) const override;

private:
    const PBLevelDef* m_Level = nullptr;
};

class ViewController final : public IBoardView, public IView, public IView9GridContainer {
public:
    static constexpr float CellSize = 1.16f;
    // The touch id of a pen (or any pointer fed through HandleTouchSimulation).
    static constexpr int PenTouchId = 10000;

    ViewController();
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // --- set-up ---
    void Init(const BoardViewSetup& setup) override;
    // The full form: `patternProvider` null uses the patterns of the level given to Preload.
    void Init(Match3ViewConfig& config, IPatternProvider* patternProvider, IViewAction* matchAction,
              ISoundSystem* soundSystem, IHapticSystem* hapticSystem, platform::GameObject* root,
              platform::GameObject* camera, EMatchActivity matchActivitys);
    // Reserves the view pool's kinds (ReservePools), then starts the level's loads.
    void Preload(const PBLevelDef& level) override;
    // Objects of every kind the view takes during play, made ahead so a busy board takes them from the pool.
    void ReservePools();
    bool IsPreloadCompleted() const override;
    // Also asks both spawners for the tuning's pool sizes.
    void PreloadEffects() override;
    // True once the effects and views are loaded and the pools hold their sizes (built kPrewarmBudget
    // instances per spawner and call).
    bool IsEffectPreloadCompleted() const override;
    static constexpr size_t kPrewarmBudget = 48;
    // Called by the board set-up handler: board size, tutorial flag, the board's cells, the background.
    void InitChessboard(const InitChessboardParam& param, ViewCellGroupConfig* viewCellGroupConfig);

    // --- frame ---
    bool IsStart() const override { return m_IsStart; }
    void ExecuteActions(const std::vector<IActionParam*>& actionParams) override;
    void OnUpdate(bool isPause) override;
    void OnLateUpdate() override {}
    BoardViewInputs& Inputs() override { return m_Inputs; }
    void OnAnimationStateUpdate() override;
    void OnDestroy() override;

    // --- handlers ---
    // Replaces the handler of a kind for this level (tests; a level screen with its own handling).
    void SetHandler(EActionType kind, std::unique_ptr<IViewAction> handler);
    IViewAction* GetHandler(EActionType kind) const;
    // The level screen's receiver of match actions.
    IViewAction* LevelMatchAction() const { return m_LevelMatchAction; }
    // Reports a view-side event to the level screen through the shared ViewMatchActionParam::Instance();
    // the payload is cleared after the call. Not re-entrant: the receiver reads the payload during the call.
    void ExecuteMatchAction(EMatchActionType matchActionType, IActionParam* actionParam);

    // --- geometry and time ---
    platform::ui::Vector3 GetPos(float x, float y) const;
    platform::ui::Vector3 GetPos(int2 pos) const {
        return GetPos(static_cast<float>(pos.x), static_cast<float>(pos.y));
    }
    // A chip whose lower-left cell is (x, y), by its definition's size, with its type's depth.
    platform::ui::Vector3 GetPos(float x, float y, uint32_t chipId) const { return GetPos(x, y, chipId, 0); }
    // The same for a chip of a spawn pattern: a drill covers the two cells its pattern's direction gives (side
    // by side when it points left or right), whatever its definition's size.
    platform::ui::Vector3 GetPos(float x, float y, uint32_t chipId, uint32_t patternId) const;
    static float GetPosZ(EChipType chipType, platform::ui::Vector3 position);
    static float GetTime(float frame) { return frame / 60.0f; }
    // World position of goal icon `index`; zero outside 0..3 or for an empty slot.
    platform::ui::Vector3 GetGoalPos(int index) const;

    // --- chip registry ---
    // A key already present is refused with an error line.
    void AddChip(int32_t key, ViewChipHandle viewChipHandle);
    void RemoveChip(int32_t key);
    const FlatMap<int32_t, ViewChipHandle>& Chips() const { return m_Chips; }
    // The chip view under a key while its handle is valid, else null.
    ViewChip* GetChip(int32_t key) const;
    void OnUpdateChangeChips();

    // --- IView9GridContainer ---
    void AddListener(uint32_t chipId, IView9GridListener* listener) override;
    void RemoveListener(uint32_t chipId, IView9GridListener* listener) override;
    bool TryGetChipInfo(uint32_t chipId, int2 pos, ChipInfo& chipInfo) const override;
    bool HasChip(uint32_t chipId, int2 pos) const override;

    // --- queries ---
    bool IsClickCell() const override;
    bool IsTutorialMaskVisible() const override;
    bool IsTutorialVisible() const override;
    bool IsWinningStreakVisible() const override { return WinningStreak.IsVaild(); }
    bool HasActivity(EMatchActivity matchActivity) const {
        return static_cast<int32_t>(matchActivity & m_MatchActivitys) > 0;
    }
    int32_t Width() const { return m_Width; }
    int32_t Height() const { return m_Height; }
    bool HasTutorial() const { return m_HasTutorial; }
    platform::GameObject* Camera() const { return m_CameraObject; }
    platform::GameObject* Root() const { return m_Root; }

    // --- level-screen anchors ---
    platform::GameObject* GetGoalTransform(int index) const override;
    void SetGoalTransform(int index, platform::GameObject* node) override;
    void SetStepTransform(platform::GameObject* node) override { StepTransform = node; }
    void SetPropTransform(EPropId propId, platform::GameObject* node) override;

    // --- sounds and haptics of chips ---
    void PlayDestroySound(uint32_t chipId, int32_t grade);
    void PlayClickSound(uint32_t chipId);
    void PlayHaptic() {}

    // --- animations and delayed calls (the passes run in OnAnimationStateUpdate and OnUpdate) ---
    // One form per description kind X (ViewAlpha.h, ...): starts the kind's state on `view`, completing
    // the view's running states that share a channel with it. Nothing for a null view.
    template <class Description> void PlayAnimation(IView* view, const Description& description);
    // A timed state that animates nothing and runs `callback` after `duration` seconds.
    void PlayEmptyAnimation(IView* view, float duration, IRecycleTick* callback);
    // Completes (callback included) and removes the running states on `view` that share a bit with `mode`.
    void CompleteAnimations(IView& view, EViewAnimationMode animationMode);
    // Runs `onTick` after `delayTime` seconds of started, unpaused frames (at once when not above 0).
    void RegisterDelayTick(float delayTime, IRecycleTick* onTick);
    // Appends a started state (PlayAnimation's second half).
    void AddAnimationState(IView& view, Handle<ViewAnimationStateBase> state);
    size_t AnimationStateCount() const { return m_AnimationStates.size(); }
    size_t DelayTickCount() const { return m_DelayTicks.size(); }
    // The frame time both passes read (the engine's scaled delta time).
    float DeltaTime() const;

    // --- IView: the board as a whole (the fades) ---
    platform::ui::Transform* GetTransform() const override;
    platform::GameObject* GetGameObject() const override { return m_CameraObject != nullptr ? m_CameraObject : m_Root; }
    int32_t Version() const override { return 1; }
    void RemoveReference() override {}
    void SetSortingOrder(int) override {}
    // The board alpha: background, cross bars, chips (covered cells hidden below 0.9) and groups.
    void SetAlpha(float alpha) override;
    void SetVisible(bool) override {}
    void FadeIn(float duration);
    void FadeOut(float duration);

    // --- touches (ViewControllerInput.cpp) ---
    // Screen pixels (bottom-left origin) to a board cell, with the four probes a fifth of a cell around.
    bool TryGetCellPos(platform::ui::Vector2 screenPosition, int2& cell, float2& localPosition) const;
    // Board-local position (origin the lower-left board corner) to a board cell; (0, 0) on failure.
    bool TryGetCellPos(float2 localPosition, int2& cell) const;
    void OnTouchBegin(int touchId, platform::ui::Vector2 screenPosition);
    void OnTouchMoved(int touchId, platform::ui::Vector2 screenPosition);
    void OnTouchEnded(int touchId, platform::ui::Vector2 screenPosition);
    void OnTouchCanceled(int touchId);
    // A pointer button fed through the touch handlers: down, held, released this frame.
    void HandleTouchSimulation(bool pressed, bool pressedThisFrame, bool releasedThisFrame,
                               platform::ui::Vector2 position, int id);
    // Reads every touch of the frame from the platform's input.
    void OnHandleTouchs();
    const std::vector<int4>& TouchCells() const { return m_Inputs.TouchCells; }
    const std::vector<int3>& CheatCells() const { return m_Inputs.CheatCells; }

    // --- links ---
    Match3ViewConfig& Config() const { return *m_Config; }
    view::ViewSpawner* ViewSpawner() const { return m_ViewSpawner.get(); }
    view::EffectSpawner* EffectSpawner() const { return m_EffectSpawner.get(); }
    ISoundSystem* SoundSystem() const { return m_SoundSystem; }
    IHapticSystem* HapticSystem() const { return m_HapticSystem; }
    Pool& GetPool() { return m_Pool; }
    IPatternProvider* PatternProvider() const { return m_PatternProvider; }
    ViewCellGroupConfig* CellGroupConfig() const { return m_ViewCellGroupConfig; }

    // --- registries read and written by the handlers ---
    std::map<int2, Handle<ViewCell>, Int2Less> Cells;
    std::vector<Handle<ViewCell>> CrossCells;
    FlatMap<int32_t, std::pair<ViewChipHandle, platform::ui::Vector3>> SpawnBonusChips;
    std::map<std::pair<EChipType, int32_t>, std::unique_ptr<ViewChipGroup>> ChipGroups;
    Handle<View> Tutorial;
    // The overlay's object: it can go with the board's objects at the level's end while the handle lives on.
    platform::ObjectRef<platform::GameObject> TutorialObject;
    Handle<View> WinningStreak;
    platform::GameObject* StepTransform = nullptr;
    std::array<platform::GameObject*, 4> GoalTransforms{};
    platform::GameObject* HammerTransform = nullptr;
    platform::GameObject* RefreshTransform = nullptr;
    platform::GameObject* DartTransform = nullptr;
    platform::GameObject* BowlingTransform = nullptr;

    // Diamonds of the settlement, with IsEnterSettlement, once the settlement match action has passed.
    int32_t Diamond = 0;
    bool IsEnterSettlement = false;
    // Panels stacked over the level screen; touches are read only at 0. The level screen writes it every
    // frame before the runner's update.
    int32_t CoveredUI = 0;
    // Touches are read only while true: true after Init and after each FadeIn.
    bool UpdateInput = false;

private:
    struct TouchTrack {
        int TouchId = 0;
        int2 Cell;
        float2 Local;
    };
    struct DelayTick {
        float Time = 0.0f;
        IRecycleTick* Tick = nullptr;
    };
    struct FadeInCallback final : ITick<ViewController*> {
        void OnTick(ViewController* controller) override;
    };
    struct DelayStartCallback final : ITick<ViewController*> {
        void OnTick(ViewController* controller) override { controller->m_IsStart = true; }
    };
    static FadeInCallback s_FadeInCallback;
    static DelayStartCallback s_DelayStartCallback;

    void BuildDispatchTable();
    void RunDelayPass();
    TouchTrack* FindTouch(int touchId);
    void StopTracking(int touchId);
    void MarkChanged(uint32_t chipId);
    bool IsBoardCell(int2 cell) const { return Cells.count(cell) != 0; }

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    bool m_HasTutorial = false;
    IViewAction* m_MatchAction = nullptr;
    IViewAction* m_LevelMatchAction = nullptr;
    // The hint state machine, stepped every unpaused frame.
    ViewSwapTips* m_SwapTips = nullptr;
    std::array<std::unique_ptr<IViewAction>, ActionTypeCount> m_OwnedActions;
    std::array<IViewAction*, ActionTypeCount> m_ActionDicts{};
    std::array<bool, ActionTypeCount> m_ReportedMissing{};
    platform::GameObject* m_CameraObject = nullptr;
    platform::ui::Camera* m_Camera = nullptr;
    platform::GameObject* m_Root = nullptr;
    std::vector<TouchTrack> m_TouchCellCache;
    BoardViewInputs m_Inputs;
    ViewCellGroupConfig* m_ViewCellGroupConfig = nullptr;
    std::map<uint32_t, std::vector<IView9GridListener*>> m_View9GridListeners;
    std::vector<uint32_t> m_ChangeChipIds;
    std::vector<IView9GridListener*> m_NotifyScratch;
    std::vector<int2> m_BlockAlphaPoses;
    EMatchActivity m_MatchActivitys = EMatchActivity::None;
    bool m_IsStart = false;
    std::vector<Handle<ViewAnimationStateBase>> m_AnimationStates;
    size_t m_AnimationStateLength = 0;
    std::vector<DelayTick> m_DelayTicks;
    size_t m_DelayTickLength = 0;
    FlatMap<int32_t, ViewChipHandle> m_Chips;
    Match3ViewConfig* m_Config = nullptr;
    LevelPatternProvider m_LevelPatterns;
    IPatternProvider* m_PatternProvider = nullptr;
    ISoundSystem* m_SoundSystem = nullptr;
    IHapticSystem* m_HapticSystem = nullptr;
    // Declared before the spawners: the spawners' parked instances go first, the pool's records last.
    Pool m_Pool;
    std::unique_ptr<view::ViewSpawner> m_ViewSpawner;
    std::unique_ptr<view::EffectSpawner> m_EffectSpawner;
};

template <class Description> void ViewController::PlayAnimation(IView* view, const Description& description) {
    if (view == nullptr) {
        return;
    }
    AddAnimationState(*view, ViewAnimationFor<Description>::Start(*this, *view, description));
}

template <class State, class Description>
Handle<ViewAnimationStateBase> StartState(ViewController& controller, IView& view, const Description& description) {
    Handle<State> state = controller.GetPool().Get<State>();
    state.Item->Init(controller, view, description);
    return state.template Cast<ViewAnimationStateBase>();
}

} // namespace orvel::match3::view
