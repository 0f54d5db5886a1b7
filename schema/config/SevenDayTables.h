#pragma once
// Seven-day check-in: one row per day and season, seven rows a season.

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The day of a row: `id` mod 7, 0 read as 7 (ids 1 to 7 and 8 to 14 are days 1 to 7).
int32_t SevenDayNumber(const cfg::PBsevenDayConfig& row);

enum class SevenDayState { Claimable, Claimed, Waiting };
// With D the save's login-day count and T its taken flags (bit d for day d): claimed when bit d is set,
// claimable when D >= d, waiting otherwise.
SevenDayState SevenDayRowState(const cfg::PBsevenDayConfig& row, int32_t loginDay, uint32_t takenFlags);

// The rows grouped by season, each list in table order.
class SevenDaySeasons {
public:
    explicit SevenDaySeasons(const cfg::PBsevenDaysCheckin& table);

    // The rows of a season; empty for an unknown season.
    const std::vector<const cfg::PBsevenDayConfig*>& Season(int32_t season) const;
    // The panel needs six day rows and a last row; shorter seasons are refused (logged).
    bool IsSeasonShown(int32_t season) const;

    int32_t CountClaimable(int32_t season, int32_t loginDay, uint32_t takenFlags) const;
    // Open while the gate holds and some row of the season is unclaimed; a season with no rows never is.
    bool IsOpen(int32_t season, bool gateOpen, uint32_t takenFlags) const;

private:
    std::unordered_map<int32_t, std::vector<const cfg::PBsevenDayConfig*>> m_seasons;
};

} // namespace orvel::schema::config
