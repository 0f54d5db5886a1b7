/*
 * Checks the challenge tables, selects a run by its time window, and computes how many
 * participants stay after each level and what each of them wins. Nothing is stored here: the
 * caller keeps the run's id, its saved end and the remaining count and passes them back in.
 * ParseDecreaseRating is the one reader of the rating text, so the table check and
 * RemainingAfterLevel accept the same rows.
 */
#include "schema/config/PersonalSkillTables.h"

#include "platform/core/Log.h"
#include "schema/config/TableText.h"

#include <algorithm>
#include <cmath>

namespace orvel::schema::config {
namespace {

int64_t Seconds(const google::protobuf::Timestamp& t) {
    return t.seconds();
}

} // namespace

bool ArePersonalSkillTablesUsable(const cfg::PBEVSkillConfigs& configs, const cfg::PBEVSkillLevelRatings& ratings) {
    bool usable = true;
    if (configs.config().empty()) {
        platform::log::Error("[PersonalSkills] PBEVSkillConfigs has no row");
        usable = false;
    }
    // Row 0 takes a place without being used, so seven rows still fail: they would end at level 6.
    if (ratings.levelrating_size() <= kPersonalSkillLevels) {
        platform::log::Error("[PersonalSkills] PBEVSkillLevelRatings has {} rows; levels 1 to {} need {}",
                             ratings.levelrating_size(), kPersonalSkillLevels, kPersonalSkillLevels + 1);
        usable = false;
    }
    // Starts at 1 because row 0 is never read. Rows past level 7 are checked too, so one
    // unreadable extra row also makes the tables unusable.
    for (int n = 1; n < ratings.levelrating_size(); ++n) {
        if (!ParseDecreaseRating(ratings.levelrating(n).decreaserating())) {
            platform::log::Error("[PersonalSkills] level {}: decreaseRating \"{}\" is not <low>;<high>", n,
                                 ratings.levelrating(n).decreaserating());
            usable = false;
        }
    }
    return usable;
}

const cfg::PBEVSkillOverall* OfferPersonalSkillRun(const cfg::PBEVSkillOveralls& runs, int32_t progressLevel,
                                                   int64_t nowUnix) {
    for (const cfg::PBEVSkillOverall& run : runs.activity()) {
        // An unset protobuf time reads as 0 seconds, so without the presence tests a missing start
        // would count as long past.
        if (run.activityid() <= 0 || !run.has_start_time() || !run.has_end_time() || run.level() > progressLevel) {
            continue;
        }
        if (Seconds(run.start_time()) <= nowUnix && nowUnix < Seconds(run.end_time())) {
            return &run;
        }
    }
    return nullptr;
}

bool IsPersonalSkillRunOver(const cfg::PBEVSkillOveralls& runs, int32_t activityId, int64_t nowUnix,
                            int64_t savedEndUnix) {
    for (const cfg::PBEVSkillOverall& run : runs.activity()) {
        if (run.activityid() == activityId) {
            // The first row with the id decides, and the earlier of the two ends wins. Both tests
            // are strict: with an end of 1000, a run is no longer offered at 1000 but is over only
            // from 1001.
            return nowUnix > Seconds(run.end_time()) || nowUnix > savedEndUnix;
        }
    }
    return true;
}

const cfg::PBEVSkillConfig* PersonalSkillSettings(const cfg::PBEVSkillConfigs& configs) {
    return configs.config().empty() ? nullptr : &configs.config(0);
}

std::optional<DropShare> ParseDecreaseRating(std::string_view text) {
    const size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos) {
        return std::nullopt;
    }
    // Only the first semicolon splits the text; a later one stays in the high part handed to
    // ParseDecimal.
    const std::optional<double> low = ParseDecimal(text.substr(0, semicolon));
    const std::optional<double> high = ParseDecimal(text.substr(semicolon + 1));
    // Infinities and NaN are refused because the bounds go into a random range and then into a
    // cast to an integer.
    if (!low || !high || !std::isfinite(*low) || !std::isfinite(*high)) {
        return std::nullopt;
    }
    return DropShare{*low, *high};
}

int32_t RemainingAfterLevel(const cfg::PBEVSkillLevelRatings& ratings, int32_t level, int32_t remaining,
                            ITableRandom& random) {
    if (level < 1 || level >= ratings.levelrating_size()) {
        platform::log::Error("[PersonalSkills] no elimination row for level {}", level);
        return remaining;
    }
    const cfg::PBEVSkillLevelRating& rating = ratings.levelrating(level);
    const std::optional<DropShare> share = ParseDecreaseRating(rating.decreaserating());
    if (!share) {
        platform::log::Error("[PersonalSkills] level {}: decreaseRating \"{}\" is not <low>;<high>", level,
                             rating.decreaserating());
        return remaining;
    }
    // The two bounds may stand in either order in the text; the draw gets them sorted.
    const double drawn = random.RangeReal(std::min(share->low, share->high), std::max(share->low, share->high));
    // With 100 remaining, a draw of 0.255 and a minimum of 10, the drop is 25.5, cut to 25, and 75
    // stay. With 20 remaining, the share is only 5.1, so the minimum applies and 10 stay.
    const double drop = std::max(drawn * remaining, static_cast<double>(rating.mindecrease()));
    const double left = static_cast<double>(remaining) - std::floor(drop);
    // The clamps work on the double, before the cast. The upper one keeps a negative drop from
    // raising the count.
    return left <= 0 ? 0 : static_cast<int32_t>(std::min(left, static_cast<double>(remaining)));
}

int32_t PersonalSkillRivalCap(int32_t remaining) {
    return remaining > 0 ? remaining / 10 : 0;
}

int32_t PersonalSkillPrize(const cfg::PBEVSkillConfig& settings, int32_t remaining) {
    // The test also guards the division by zero. A pool of 10000 for 3 participants gives 3333
    // each, and the remainder is not paid.
    return remaining > 0 ? settings.grandprizenum() / remaining : 0;
}

} // namespace orvel::schema::config
