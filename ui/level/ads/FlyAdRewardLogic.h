#pragma once
// The reward bubble's placement (4): at each level start it decides whether the bubble crosses this level,
// at which moves-left count it shows, and what it gives. It listens to the level screen's static
// OnLevelStart and OnLeftStepChanged while it exists.
//
//   FlyAdRewardLogic::OnDisplayAd.AddListener([] { /* show the bubble */ });
//   auto [itemId, count] = logic.GetADReward();       // when its video was watched
//
// Only main levels not excluded by the bubble's config, and only while the winning streak is at most 2,
// get a bubble; it shows when the moves left reach two thirds of the level's moves (halves to even). The
// reward is one entry of the config's pool, chosen uniformly (weights are not used). Main thread only.

#include "match3/engine/core/util/Enums.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"
#include "schema/config/AdRewardTables.h"
#include "ui/level/ads/BaseAdRewardLogic.h"

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Orvel::Match3::Config {
class PBLevelDef;
}

namespace orvel::player {
class PlayerData;
}

namespace orvel::ui::level {

struct FlyAdRewardItem {
    std::pair<int32_t, int32_t> Rewards;
    int32_t TriggerStep = 0;
};

class FlyAdRewardLogic final : public BaseAdRewardLogic {
public:
    struct RewardData {
        int32_t itemId = 0;
        int32_t number = 0;
        int32_t weight = 0;
    };

    FlyAdRewardLogic(const cfg::ADRewardConfigData& config, AdSaveSource save);
    ~FlyAdRewardLogic() override;

    // Raised when the bubble of the current level is due.
    static platform::ui::UIEvent<> OnDisplayAd;

    // (item id, count) of the current level's bubble; (0, 0) without one.
    std::pair<int32_t, int32_t> GetADReward() const;
    // Grants the bubble's item once its video was watched (one save); a board prop is the board's to use and
    // is not granted.
    void GrantADReward(player::PlayerData& player) const;
    const std::optional<FlyAdRewardItem>& CurrentBubble() const { return _flyAdReward; }

    void OnLevelStart(match3::ELevelType levelType, int32_t level, const ::Orvel::Match3::Config::PBLevelDef* levelDef);
    void OnLevelLeftStepUpdate(int32_t leftSteps);
    void ReloadAd(int32_t totalSteps);

    std::vector<RewardData> rewardDatas;
    std::unordered_set<int32_t> _excludeLevelList;
    float disappearTime = 0.0f;

    // Tests: a fixed reward choice.
    void SeedRandom(uint32_t seed) { m_Random.seed(seed); }

private:
    void ParseRewardConfig();

    std::optional<FlyAdRewardItem> _flyAdReward;
    std::mt19937 m_Random{std::random_device{}()};
    platform::Subscription m_LevelStartListener;
    platform::Subscription m_LeftStepListener;
};

} // namespace orvel::ui::level
