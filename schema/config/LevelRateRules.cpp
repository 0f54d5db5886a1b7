/*
 * Derives failure counts and player rating steps from the level rate table. FindLevelRate is the
 * one lookup, and each caller picks its own answer for a level without an entry: 0, none or rate
 * 1.
 */
#include "schema/config/LevelRateRules.h"

#include "platform/core/Log.h"
#include "schema/config/TableText.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace orvel::schema::config {

using namespace Orvel::Match3::Config;

namespace {

// A rate is table data: a NaN or an enormous value must not reach an int conversion (undefined behaviour).
int ToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Both int limits are exact as doubles, so the clamped value, infinities included, fits the
    // cast.
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

std::optional<float> FindLevelRate(const PBLevelRates& rates, int level) {
    const auto it = rates.level_rates().find(level);
    if (it == rates.level_rates().end()) {
        return std::nullopt;
    }
    return it->second.level_rate();
}

int FailureThreshold(const PBLevelRates& rates, int level) {
    const std::optional<float> rate = FindLevelRate(rates, level);
    // Rounding up means a rate of 2.1 needs 3 failures, where GiftPackFailureCount gives 2.
    return rate ? ToInt(std::ceil(static_cast<double>(*rate))) : 0;
}

std::optional<int> GiftPackFailureCount(const PBLevelRates& rates, int level) {
    const std::optional<float> rate = FindLevelRate(rates, level);
    if (!rate) {
        return std::nullopt;
    }
    return ToInt(static_cast<double>(RoundHalfEven(static_cast<double>(*rate))));
}

bool IsRatedLevelResult(bool mainLevel, int levelEventType) {
    return mainLevel && (levelEventType == kLevelEventPassEnd || levelEventType == kLevelEventFailEnd);
}

float StartRating(const PBRateRule& rule, int totalRemainingMoves) {
    return totalRemainingMoves > rule.referencescore() ? rule.seniorinitialscore() : rule.juniorinitialscore();
}

float LevelRating(const PBRateRule& rule, const PBLevelRates& rates, int level) {
    const float rate = FindLevelRate(rates, level).value_or(1.0f);
    platform::log::Debug("level name: {0}, rate: {1}", level, rate);
    return rule.levelfactor() * rate;
}

float NextRating(const PBRateRule& rule, const PBLevelRates& rates, int level, bool passed, float rating) {
    const float levelRating = LevelRating(rule, rates, level);
    const float k = rule.k();
    const float x = rule.x();
    // The less expected a result, the larger the step. A rating one X below the level's gains K /
    // 1.1 (about 0.91 K) on a pass and loses K / 11 (about 0.09 K) on a fail.
    float next = passed ? rating + k / (std::pow(10.0f, (rating - levelRating) / x) + 1.0f)
                        : rating - k / (std::pow(10.0f, (levelRating - rating) / x) + 1.0f);
    // The argument order matters: with 0 first, std::max also turns a NaN, such as from 0 / 0 when
    // X is 0, into 0.
    return std::max(0.0f, next);
}

} // namespace orvel::schema::config
