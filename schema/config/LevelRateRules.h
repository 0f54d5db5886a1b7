#pragma once
// Level rates (how hard a main level is, in failures) and the Elo-style player rating built on them.

#include "PBLevelRates.pb.h"
#include "PBRateRule.pb.h"

#include <optional>

namespace orvel::schema::config {

// The rate of a level, or none when the table has no entry for it.
std::optional<float> FindLevelRate(const Orvel::Match3::Config::PBLevelRates& rates, int level);

// Failures in a row after which the consecutive-failure difficulty applies: the rate rounded up; 0 without
// an entry (the state cannot occur then).
int FailureThreshold(const Orvel::Match3::Config::PBLevelRates& rates, int level);

// Failures since the last win after which the more-failures gift pack is offered: the rate rounded to the
// nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4); none without an entry.
std::optional<int> GiftPackFailureCount(const Orvel::Match3::Config::PBLevelRates& rates, int level);

// ELevelEventType kinds that move the rating.
constexpr int kLevelEventPassEnd = 2;
constexpr int kLevelEventFailEnd = 4;

// Only results of main levels count, and only pass ends and fail ends.
bool IsRatedLevelResult(bool mainLevel, int levelEventType);

// The first rating after the observation phase: the senior score when the recorded remaining moves add up
// to more than referenceScore, else the junior score.
float StartRating(const Orvel::Match3::Config::PBRateRule& rule, int totalRemainingMoves);

// A level's rating: levelFactor times its rate, a level without an entry counting with rate 1. Writes the
// debug line "level name: {0}, rate: {1}".
float LevelRating(const Orvel::Match3::Config::PBRateRule& rule, const Orvel::Match3::Config::PBLevelRates& rates,
                  int level);

// One rating step for a result on `level`, in single precision, never below 0:
//   pass: S + K / (10^((S - L) / X) + 1)      fail: S - K / (10^((L - S) / X) + 1)
// with L the level's rating. At S = L a pass adds K / 2 and a fail takes K / 2.
float NextRating(const Orvel::Match3::Config::PBRateRule& rule, const Orvel::Match3::Config::PBLevelRates& rates,
                 int level, bool passed, float rating);

} // namespace orvel::schema::config
