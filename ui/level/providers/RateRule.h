#pragma once
// The player rating rule over the config tables "PBRateRule" and "PBLevelRates": the player state drives
// it (PlayerData::CalculatePlayerRateScore) once it is installed as the state's rating seam.
//
//   RateRule rule(configs);
//   rule.Init();                                        // when the save is loaded: reads PBRateRule
//   float next = rule.CalculateScore(ELevelEventType::PassEnd, 12, 1000.0f);
//
// Without a PBRateRule table every number of the rule is 0 (no observation phase, no rating step).

#include "player/PlayerDataServices.h"

#include "PBRateRule.pb.h"

#include <cstdint>

namespace orvel::shell {
class ConfigManager;
}

namespace orvel::ui::level {

class RateRule final : public player::IRateRule {
public:
    explicit RateRule(shell::ConfigManager& configs) : m_Configs(configs) {}

    void Init();
    int32_t ObserveCount() const override { return m_Rule.observecount(); }
    bool IsLevelValid(match3::ELevelEventType type, const match3::LevelRateData& data) const override;
    bool IsInReviewProgress(int32_t levelProgress) const { return levelProgress < ObserveCount(); }
    float CalculateStartScore(int32_t total) const override;
    // 1 for a level without an entry.
    float GetLevelRate(int32_t levelID) const;
    // Never below 0.
    float CalculateScore(match3::ELevelEventType type, int32_t levelID, float score) const override;

private:
    shell::ConfigManager& m_Configs;
    ::Orvel::Match3::Config::PBRateRule m_Rule;
};

} // namespace orvel::ui::level
