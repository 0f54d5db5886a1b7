#pragma once
// The level screen's private state: the bound children, the engine run, the world objects that the
// board's cameras draw, and the goal targets the board's flying pieces aim at. Only UIMatch3's sources
// include it.

#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/engine/core/runtime/StepTask.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "ui/level/providers/Match3ConfigProvider.h"
#include "ui/level/screen/UIMatch3.h"

#include "PBLevelDef.pb.h"

#include <array>
#include <memory>

namespace orvel::platform::ui {
class Animation;
class Animator;
class Button;
class Camera;
class RawImage;
class Text;
} // namespace orvel::platform::ui
namespace orvel::match3::view {
class ViewController;
}
namespace orvel::player {
class PlayerData;
}
namespace orvel::ui {
class PrefabLoader;
}

namespace orvel::ui::level {

class CollectTips;
class UIMatch3GoalWidget;
class UILevelModeImage;
class UIMatch3Props;

class UIMatch3Impl {
public:
    explicit UIMatch3Impl(UIMatch3& screen) : m_Screen(screen) {}

    // --- the run ---
    void CreateRunner();
    void DestroyRunner();
    platform::Routine Load(std::optional<UIMatch3::OpenParam> op);
    void Tick();
    match3::view::ViewController* View() const;
    // The board camera fits the screen's width (a fixed world width) and keeps the board between the top
    // bar and the bottom bar.
    void FitCamera();
    // Goal targets follow their widgets' screen positions in the board camera's world.
    void UpdateGoalTargets();
    void ResetCanvas();
    void DestroyBoardObjects();
    // The background's objects (under the background canvas) go on a layer of their own, the only one the
    // background camera draws: stacked under the board camera in the enter animation, it drew the whole
    // level, board and all, beneath the board camera's picture of the same.
    static constexpr int kBackgroundLayer = 8;
    void PutBackgroundOnItsLayer() const;

    // --- match actions ---
    void OnInit(const match3::MatchInitActionParam& init);
    void OnUseStep(const match3::MatchUseStepActionParam& step);
    // Turns the moves counters (the normal one, and the player's own in a battle) to the warning colour
    // while `left` is at most UIMatch3::kFewMovesLeft, back to their asset colours otherwise.
    void ShowMovesLeft(int32_t left);
    void OnCollectGoal(int32_t index, uint32_t chipId);
    void OnIncreaseGoal(int32_t index);
    int32_t GetGoalNumber(match3::EChipType chipType) const;
    void OnReactDialog(const match3::MatchReactDialogParam& param);
    void OnReshuffleFail();
    void Shake(const char* state);
    void OnCollectTips(const match3::CollectTipsParam& param);

    // --- the reward bubble ---
    // Listens for the bubble's placement while the screen exists.
    void InstallAdBubble();
    void RemoveAdBubble();
    platform::Routine ShowAdBubble();
    void OnAdRewardButtonClick();
    void OnRewarded();
    void ClearADReward();

    // --- the end ---
    void OnGameSettlement(const match3::MatchSettlementParam& param);
    platform::Routine SettlementShow(int32_t diamond);
    void EnterSettlementState(int32_t diamond);
    void OnGameSuccess(const match3::MatchSuccessParam& param);
    // The won level's counts, scores, tokens and rewards (or a battle's end) and the panel that shows them;
    // OnGameSuccess runs it inside one claim.
    void SettleWonLevel(const match3::MatchSuccessParam& param, player::PlayerData& player);
    // The won level's collect pieces, claimed with the win when the event counts them.
    WonCollectClaim ClaimCollect(int32_t level, player::PlayerData& player) const;
    void OnGameFail(const match3::MatchFailParam& param);
    platform::Routine OutOfMoves(FailOpenParam param);
    // Seconds of the first clip of the object's legacy animation (0 without one).
    static float ClipLength(platform::GameObject* object);

    UIMatch3GoalWidget* GetGoalWidget(int index) const;
    void SetActive(platform::GameObject* object, bool active) const;
    void SetText(platform::ui::Text* text, const std::string& value) const;

    UIMatch3& m_Screen;

    // --- bound children ---
    platform::GameObject* m_Camera = nullptr;
    platform::GameObject* m_GameCamera = nullptr;
    platform::ui::Animator* m_CameraAnimator = nullptr;
    platform::GameObject* m_Root = nullptr;
    platform::ui::Text* m_StepLabel = nullptr;
    // The asset colours of "StepLabel" and "selfStepLabel", shown while moves are not running low.
    platform::ui::Color m_StepLabelColor;
    platform::ui::Color m_SelfStepLabelColor;
    platform::ui::Text* m_LevelLabel = nullptr;
    platform::GameObject* m_SettingWidget = nullptr;
    platform::GameObject* m_PropWidget = nullptr;
    platform::GameObject* m_MaskPanel = nullptr;
    std::array<UIMatch3GoalWidget*, 4> m_Goals{};
    PrefabLoader* m_BGLoader = nullptr;
    platform::GameObject* m_BGBlurSource = nullptr;
    platform::GameObject* m_Match3BlurSource = nullptr;
    platform::GameObject* m_AddStepEffect = nullptr;
    platform::GameObject* m_GoalBgRect = nullptr;
    platform::GameObject* m_StepBgAreaRect = nullptr;
    // The step area's width as the asset lays it out (outside battles).
    float m_StepAreaWidth = 0.0f;
    platform::GameObject* m_BattleStepRoot = nullptr;
    platform::GameObject* m_NormalStepRoot = nullptr;
    platform::ui::Text* m_SelfStepLabel = nullptr;
    platform::ui::Text* m_OpponentStepLabel = nullptr;
    platform::ui::RawImage* m_PlayerImg = nullptr;
    platform::ui::RawImage* m_OpponentImg = nullptr;
    platform::GameObject* m_BattleAddStepEffect = nullptr;
    platform::GameObject* m_BGCanvas = nullptr;
    platform::GameObject* m_BGCamera = nullptr;
    platform::GameObject* m_RewardRoot = nullptr;
    platform::GameObject* m_OutOfMoves = nullptr;
    platform::GameObject* m_LevelComplete = nullptr;
    platform::GameObject* m_TapToSkip = nullptr;
    platform::GameObject* m_SkipRoot = nullptr;
    platform::ui::Text* m_GoalTitle = nullptr;
    platform::GameObject* m_AdRewardButton = nullptr;
    UIMatch3Props* m_Props = nullptr;
    CollectTips* m_CollectTips = nullptr;
    platform::ui::Camera* m_GameCameraComponent = nullptr;
    // "Camera": the screen camera whose stack draws the blurred background's cameras.
    platform::ui::Camera* m_ScreenCamera = nullptr;
    platform::ui::Camera* m_BGCameraComponent = nullptr;

    // The world objects of the board and its background, moved out of the canvas tree (the board camera
    // draws them in world units).
    platform::GameObject* m_World = nullptr;
    std::array<platform::GameObject*, 4> m_GoalTargets{};
    platform::GameObject* m_StepTarget = nullptr;
    float m_AuthoredOrthographicSize = 0.0f;

    // --- the run ---
    Match3ConfigProvider m_ConfigProvider;
    std::unique_ptr<match3::GameRunner> m_Runner;
    std::unique_ptr<match3::PBLevelDef> m_Level;
    match3::StepTask m_Init;
    platform::RoutineHandle m_LoadRoutine;
    platform::GameObject* m_Background = nullptr;
    // The failure's end event went out for the current failure (a give-up then does not send it again).
    bool m_FailEndSent = false;
    bool m_Failed = false;
    // This run's win is settled (a second report of it pays nothing).
    bool m_Won = false;
    int32_t m_LevelNumber = 0;
    std::vector<UILevelModeImage*> m_LevelModeImages;
    // The reward bubble of this run, while it floats.
    platform::ObjectRef<platform::GameObject> _adFlyReward;
    platform::Subscription m_DisplayAdListener;
};

} // namespace orvel::ui::level
