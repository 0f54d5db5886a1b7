/*
 * Chooses a reward for the bubble at each level start and raises OnDisplayAd when the moves left
 * reach the trigger. The config is parsed once in the constructor; after that, level events drive
 * everything through _flyAdReward, which holds the current level's bubble or nothing. GetADReward
 * and GrantADReward read that same value after the video.
 */
#include "ui/level/ads/FlyAdRewardLogic.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/screen/UIMatch3.h"

#include "PBLevelDef.pb.h"

namespace orvel::ui::level {

platform::ui::UIEvent<> FlyAdRewardLogic::OnDisplayAd;

FlyAdRewardLogic::FlyAdRewardLogic(const cfg::ADRewardConfigData& config, AdSaveSource save)
    : BaseAdRewardLogic(config, std::move(save)) {
    // Both handlers capture this, so the subscriptions must not outlive the object; the destructor
    // resets them.
    m_LevelStartListener = UIMatch3::OnLevelStart.Subscribe(
        [this](match3::ELevelType type, int32_t level, const ::Orvel::Match3::Config::PBLevelDef* def) {
            OnLevelStart(type, level, def);
        });
    m_LeftStepListener = UIMatch3::OnLeftStepChanged.Subscribe([this](int32_t left) { OnLevelLeftStepUpdate(left); });
    ParseRewardConfig();
}

FlyAdRewardLogic::~FlyAdRewardLogic() {
    m_LevelStartListener.Reset();
    m_LeftStepListener.Reset();
}

void FlyAdRewardLogic::ParseRewardConfig() {
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::FlyADRewardConfig>() : nullptr;
    if (table == nullptr) {
        platform::log::Error("[Ads] no FlyADRewardConfig table: no reward bubble");
        return;
    }
    // If the table is missing or does not parse, the pool stays empty, and ReloadAd then makes no
    // bubble on any level.
    const std::optional<schema::config::AdBubbleConfig> parsed = schema::config::ParseAdBubble(*table);
    if (!parsed) {
        return;
    }
    _excludeLevelList = parsed->excludeLevels;
    disappearTime = parsed->disappearTime;
    for (const schema::config::AdBubbleEntry& entry : parsed->pool) {
        rewardDatas.push_back({entry.itemId, entry.count, entry.weight});
    }
}

void FlyAdRewardLogic::OnLevelStart(match3::ELevelType levelType, int32_t level,
                                    const ::Orvel::Match3::Config::PBLevelDef* levelDef) {
    // Cleared before the checks, so a level that gets no bubble cannot show or grant the one from
    // the level before.
    _flyAdReward.reset();
    const player::PlayerData* player = UIServices::Player();
    // Without a player the streak counts as 0.
    const int32_t streak = player != nullptr ? player->GetWinningStreakNum() : 0;
    const schema::config::AdBubbleConfig gate{.excludeLevels = _excludeLevelList};
    if (levelDef == nullptr || !schema::config::LevelShowsAdBubble(gate, static_cast<int>(levelType), level, streak)) {
        return;
    }
    ReloadAd(static_cast<int32_t>(levelDef->level_goal().limit_steps()));
}

void FlyAdRewardLogic::ReloadAd(int32_t totalSteps) {
    // This check also protects the range below: with an empty pool, size() - 1 would wrap around
    // to a huge index.
    if (rewardDatas.empty()) {
        return;
    }
    // Both ends of the range are included, hence the minus one: a pool of four gives indices 0 to
    // 3.
    std::uniform_int_distribution<size_t> pick(0, rewardDatas.size() - 1);
    const RewardData& chosen = rewardDatas[pick(m_Random)];
    // The trigger is fixed here from the level's full move count; a level of 30 moves shows its
    // bubble at 20 left.
    _flyAdReward = FlyAdRewardItem{.Rewards = {chosen.itemId, chosen.number},
                                   .TriggerStep = schema::config::AdBubbleTriggerMoves(totalSteps)};
    platform::log::Info("Reward {}", chosen.itemId);
}

void FlyAdRewardLogic::OnLevelLeftStepUpdate(int32_t leftSteps) {
    // Only an exact match raises the event. The bubble is kept afterwards, because its reward is
    // read when the video has been watched.
    if (_flyAdReward && leftSteps == _flyAdReward->TriggerStep) {
        OnDisplayAd.Invoke();
    }
}

std::pair<int32_t, int32_t> FlyAdRewardLogic::GetADReward() const {
    return _flyAdReward ? _flyAdReward->Rewards : std::pair<int32_t, int32_t>{0, 0};
}

void FlyAdRewardLogic::GrantADReward(player::PlayerData& player) const {
    const auto [itemId, count] = GetADReward();
    // Item id 0 is GetADReward's answer when there is no bubble, so nothing is granted then.
    if (itemId != 0 && !schema::config::IsBoardPropReward(itemId)) {
        player::Grants(player).AddItem(itemId, count, player::EItemReason::AdReward);
    }
}

} // namespace orvel::ui::level
