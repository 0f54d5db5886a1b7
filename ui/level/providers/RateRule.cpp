/*
 * Answers the player state's rating questions from two config tables. Init copies PBRateRule into
 * the object, while the level rates are looked up again on each call; the arithmetic itself is in
 * the schema functions called here.
 */
#include "ui/level/providers/RateRule.h"

#include "schema/config/LevelRateRules.h"
#include "shell/config/ConfigManager.h"

#include "PBLevelRates.pb.h"

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;

namespace {

const cfg::PBLevelRates& LevelRates(shell::ConfigManager& configs) {
    // The static empty table gives callers a reference that stays valid when no table is loaded.
    static const cfg::PBLevelRates empty;
    const cfg::PBLevelRates* rates = configs.Get<cfg::PBLevelRates>();
    return rates != nullptr ? *rates : empty;
}

} // namespace

void RateRule::Init() {
    if (const cfg::PBRateRule* rule = m_Configs.Get<cfg::PBRateRule>()) {
        // A copy, so the numbers stay the same until Init runs again.
        m_Rule = *rule;
    } else {
        m_Rule.Clear();
    }
}

bool RateRule::IsLevelValid(match3::ELevelEventType type, const match3::LevelRateData& data) const {
    return schema::config::IsRatedLevelResult(data.IsMainLevel(), static_cast<int>(type));
}

float RateRule::CalculateStartScore(int32_t total) const {
    return schema::config::StartRating(m_Rule, total);
}

float RateRule::GetLevelRate(int32_t levelID) const {
    return schema::config::FindLevelRate(LevelRates(m_Configs), levelID).value_or(1.0f);
}

float RateRule::CalculateScore(match3::ELevelEventType type, int32_t levelID, float score) const {
    // PassEnd alone counts as a win; the other event types pass false.
    return schema::config::NextRating(m_Rule, LevelRates(m_Configs), levelID, type == match3::ELevelEventType::PassEnd,
                                      score);
}

} // namespace orvel::ui::level
