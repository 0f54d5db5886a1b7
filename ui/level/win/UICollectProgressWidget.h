#pragma once
// The collect event's progress: the current stage's reward, a bar of collected over needed pieces and the
// stage number. A won level's settlement claims its pieces (the points and the stages they reach, with their
// items, in one save); the won panel starts the bar from before the claim and Play flies the claimed points
// into it, stage by stage, then hands the claimed rewards, one record per item id, to the callback.
//
//   progress->Init(claim.StartStage, claim.StartNum);
//   StartRoutine(progress->Play(icon, claim, [](auto rewards) { ... }, false));
//
// Reads the event through LevelPanelServices::Events(). Main thread only.

#include "match3/engine/core/util/Enums.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIWidget.h"
#include "ui/level/screen/LevelPanelParams.h"

#include "PBEVCollectOverall.pb.h"

#include <functional>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Image;
class Slider;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class UIWelldownCollectIcon;

class UICollectProgressWidget : public UIWidget {
public:
    using Rewards = std::vector<std::pair<int32_t, int32_t>>;
    using Config = ::Orvel::Match3::Config::PBEVCollectReward;

    // The bar at the running edition's progress now.
    void Init();
    // The bar at that stage with that many points inside it.
    void Init(int32_t stage, int32_t current);
    // Shows a claim already made; it changes nothing the player owns.
    platform::Routine Play(UIWelldownCollectIcon* collectIcon, WonCollectClaim claim,
                           std::function<void(Rewards)> callback, bool skipCollect);
    void InitGoal(const Config& rewardConfig);
    static void InitGoal(platform::GameObject* goalSpriteLoader, platform::ui::Text* goalText,
                         const Config& rewardConfig);
    void SetProgress(float toCollectNum, float needCollectNum);
    platform::Routine PlayProgress(float toCollectNum, float needCollectNum);
    platform::Routine ResetProgress(int32_t stage, const Config& rewardConfig);
    void ResetProgressImmediately(int32_t stage, const Config& rewardConfig);
    float Fraction() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void SetBar(float fraction);
    void ShowProgressText(float count, float need);

    bool m_IsInit = false;
    float m_CurrentCollectNum = 0;
    Config m_RewardConfig;
    int32_t m_CollectId = 0;
};

} // namespace orvel::ui::level
