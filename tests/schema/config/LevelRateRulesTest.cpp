/*
 * Checks how per-level rates become failure counts, and how a player's rating starts and moves
 * after a level. Rates() and Rule() supply the tables; a level's own rating is the rule's level
 * factor times its rate, and NextRating weighs the player's rating against it. A level without an
 * entry is handled differently by each function: threshold 0, no gift pack count, or a rate of 1.
 */
#include "schema/config/LevelRateRules.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvel::schema::config {
namespace {

using namespace Orvel::Match3::Config;

PBLevelRates Rates(std::initializer_list<std::pair<int, float>> rows) {
    PBLevelRates rates;
    for (auto [level, rate] : rows) {
        // The map's operator[] creates the row on first use, so naming a level twice would
        // overwrite it.
        auto& row = (*rates.mutable_level_rates())[level];
        row.set_level_id(level);
        row.set_level_rate(rate);
    }
    return rates;
}

PBRateRule Rule() {
    PBRateRule rule;
    rule.set_observecount(5);
    rule.set_referencescore(40);
    rule.set_juniorinitialscore(800.0f);
    rule.set_seniorinitialscore(1200.0f);
    rule.set_levelfactor(400.0f);
    rule.set_k(32.0f);
    rule.set_x(400.0f);
    return rule;
}

TEST(LevelRateRules, ThresholdRoundsUpAndGiftPackRoundsHalfToEven) {
    // 2.5 and 3.5 separate half-to-even from ordinary rounding: they give 2 and 4, where rounding
    // halves up would give 3 and 4. The threshold goes up to 3 and 4, and 0.4 still needs one
    // failure.
    const auto rates = Rates({{1, 2.2f}, {2, 2.5f}, {3, 0.4f}, {4, 3.5f}, {5, 3.0f}});
    struct Case {
        int level;
        int threshold;
        int giftPack;
    };
    for (const Case& c : {Case{1, 3, 2}, Case{2, 3, 2}, Case{3, 1, 0}, Case{4, 4, 4}, Case{5, 3, 3}}) {
        EXPECT_EQ(FailureThreshold(rates, c.level), c.threshold) << "level " << c.level;
        EXPECT_EQ(GiftPackFailureCount(rates, c.level), c.giftPack) << "level " << c.level;
    }
    EXPECT_EQ(FailureThreshold(rates, 9), 0) << "no entry: the consecutive-failure state cannot occur";
    // An empty optional, not 0, marks the missing entry, since 0 is a real count here: level 3 has
    // it.
    EXPECT_EQ(GiftPackFailureCount(rates, 9), std::nullopt);
}

TEST(LevelRateRules, BrokenRatesNeitherCrashNorOverflow) {
    // Converting NaN or an out-of-range float to int is undefined in C++, so these values have to
    // be caught before the cast: NaN becomes 0 and the others stop at the int limits.
    const auto rates = Rates({{1, std::numeric_limits<float>::quiet_NaN()}, {2, 1e30f}, {3, -1e30f}});
    EXPECT_EQ(FailureThreshold(rates, 1), 0);
    EXPECT_EQ(FailureThreshold(rates, 2), std::numeric_limits<int>::max());
    EXPECT_EQ(GiftPackFailureCount(rates, 3), std::numeric_limits<int>::min());
}

TEST(LevelRateRules, OnlyMainPassAndFailEndsCount) {
    EXPECT_TRUE(IsRatedLevelResult(true, kLevelEventPassEnd));
    EXPECT_TRUE(IsRatedLevelResult(true, kLevelEventFailEnd));
    EXPECT_FALSE(IsRatedLevelResult(false, kLevelEventPassEnd)) << "gold and infinity levels";
    for (int other : {0, 1, 3, 5}) {
        EXPECT_FALSE(IsRatedLevelResult(true, other)) << "event " << other;
    }
}

TEST(LevelRateRules, StartRatingAboveReferenceIsSenior) {
    const PBRateRule rule = Rule();
    EXPECT_EQ(StartRating(rule, 40), 800.0f) << "equal to the reference: junior";
    // The comparison is strict, so 41 is the first score that starts at the senior rating.
    EXPECT_EQ(StartRating(rule, 41), 1200.0f);
    EXPECT_EQ(StartRating(rule, 0), 800.0f);
}

TEST(LevelRateRules, RatingMovesByHalfOfKAtEqualStrength) {
    const PBRateRule rule = Rule();
    const auto rates = Rates({{7, 2.0f}});
    // Factor 400 times rate 2 puts the level at 800. A player at 800 is an even match, so a result
    // moves the rating by half of K = 32, up or down by 16.
    const float levelRating = 400.0f * 2.0f;
    EXPECT_FLOAT_EQ(NextRating(rule, rates, 7, true, levelRating), levelRating + 16.0f);
    EXPECT_FLOAT_EQ(NextRating(rule, rates, 7, false, levelRating), levelRating - 16.0f);
    // A level without an entry counts with rate 1.
    EXPECT_FLOAT_EQ(NextRating(rule, rates, 8, true, 400.0f), 416.0f);
    // Beating a harder level gains more than beating an easier one.
    EXPECT_GT(NextRating(rule, rates, 7, true, 400.0f) - 400.0f, 16.0f);
    // Level 8 counts as 400, so a player at 800 is the favourite and earns less than the even 16.
    EXPECT_LT(NextRating(rule, rates, 8, true, 800.0f) - 800.0f, 16.0f);
}

TEST(LevelRateRules, RatingNeverGoesBelowZero) {
    const PBRateRule rule = Rule();
    // At rating 1 the loss takes away more than is left, and the result stops at 0.
    EXPECT_EQ(NextRating(rule, Rates({}), 1, false, 1.0f), 0.0f);
    EXPECT_EQ(NextRating(rule, Rates({}), 1, false, 0.0f), 0.0f);
}

TEST(LevelRateRules, LevelRatingWritesItsDebugLine) {
    const auto previous = platform::log::GetLevel();
    // The log level is global. It has to be lowered before the call for the debug line to come
    // out, and put back at the end for later tests; the EXPECT macros don't return on failure, so
    // the restoring line is still reached.
    platform::log::SetLevel(platform::log::Level::Debug);
    platform::log::Capture capture;
    EXPECT_FLOAT_EQ(LevelRating(Rule(), Rates({{12, 1.5f}}), 12), 600.0f);
    EXPECT_TRUE(capture.Contains("level name: 12, rate: 1.5"));
    platform::log::SetLevel(previous);
}

} // namespace
} // namespace orvel::schema::config
