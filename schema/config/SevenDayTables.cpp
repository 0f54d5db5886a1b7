/*
 * Groups check-in rows by season and derives each row's state from the login-day count and the
 * taken flags. SevenDaySeasons stores pointers into the table given to its constructor, so that
 * table must outlive it and stay unchanged.
 */
#include "schema/config/SevenDayTables.h"

#include "platform/core/Log.h"

namespace orvel::schema::config {

int32_t SevenDayNumber(const cfg::PBsevenDayConfig& row) {
    // The second modulus keeps negative ids in range: -1 gives 6, while 14 gives 0 and so day 7.
    const int32_t day = ((row.id() % 7) + 7) % 7;
    return day == 0 ? 7 : day;
}

SevenDayState SevenDayRowState(const cfg::PBsevenDayConfig& row, int32_t loginDay, uint32_t takenFlags) {
    const int32_t day = SevenDayNumber(row);
    // Tested before the login day, so a taken day stays Claimed whatever the count. Days run from
    // 1 to 7, so bit 0 is not used.
    if ((takenFlags >> day) & 1u) {
        return SevenDayState::Claimed;
    }
    return loginDay >= day ? SevenDayState::Claimable : SevenDayState::Waiting;
}

SevenDaySeasons::SevenDaySeasons(const cfg::PBsevenDaysCheckin& table) {
    for (const cfg::PBsevenDayConfig& row : table.configs()) {
        m_seasons[row.season()].push_back(&row);
    }
}

const std::vector<const cfg::PBsevenDayConfig*>& SevenDaySeasons::Season(int32_t season) const {
    static const std::vector<const cfg::PBsevenDayConfig*> kNone;
    const auto it = m_seasons.find(season);
    return it == m_seasons.end() ? kNone : it->second;
}

bool SevenDaySeasons::IsSeasonShown(int32_t season) const {
    const size_t rows = Season(season).size();
    if (rows > 0 && rows < 7) {
        platform::log::Error("[SevenDays] season {} has {} rows; a season needs seven", season, rows);
    }
    return rows >= 7;
}

int32_t SevenDaySeasons::CountClaimable(int32_t season, int32_t loginDay, uint32_t takenFlags) const {
    int32_t count = 0;
    for (const cfg::PBsevenDayConfig* row : Season(season)) {
        if (SevenDayRowState(*row, loginDay, takenFlags) == SevenDayState::Claimable) {
            ++count;
        }
    }
    return count;
}

bool SevenDaySeasons::IsOpen(int32_t season, bool gateOpen, uint32_t takenFlags) const {
    if (!gateOpen) {
        return false;
    }
    // The login day plays no part: a day still waiting keeps the activity open.
    for (const cfg::PBsevenDayConfig* row : Season(season)) {
        if (((takenFlags >> SevenDayNumber(*row)) & 1u) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace orvel::schema::config
