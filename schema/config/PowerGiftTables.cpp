/*
 * Turns the two gift rows into a lunch and a dinner window and tests a time of day or a saved mark
 * against a window's bounds. ParsePowerGifts does all the validation; the later functions use the
 * hours and minutes as they are.
 */
#include "schema/config/PowerGiftTables.h"

#include <charconv>

namespace orvel::schema::config {

std::pair<int32_t, int32_t> ParsePowerGiftPair(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return {0, 0};
    }
    return {ParseInt32(text.substr(0, colon)).value_or(0), ParseInt32(text.substr(colon + 1)).value_or(0)};
}

namespace {

std::optional<PowerGiftWindow> ParseWindow(const cfg::PowerGift& row) {
    const auto [startHour, startMinute] = ParsePowerGiftPair(row.starttime());
    const auto [endHour, endMinute] = ParsePowerGiftPair(row.endtime());
    const auto [itemId, count] = ParsePowerGiftPair(row.itemid());
    PowerGiftWindow window{startHour, startMinute, endHour, endMinute, {itemId, count}};
    // The hour starts at 1 because 0 is also what an unreadable hour becomes. An unreadable minute
    // becomes 0 too, but passes as a full hour.
    const auto timeOk = [](int hour, int minute) { return hour >= 1 && hour <= 23 && minute >= 0 && minute <= 59; };
    if (!timeOk(window.startHour, window.startMinute) || !timeOk(window.endHour, window.endMinute) ||
        window.startHour == window.endHour) {
        return std::nullopt;
    }
    return window;
}

} // namespace

std::optional<PowerGiftSchedule> ParsePowerGifts(const cfg::PBPowerGifts& table) {
    if (table.gifts_size() != 2) {
        return std::nullopt;
    }
    const auto lunch = ParseWindow(table.gifts(0));
    const auto dinner = ParseWindow(table.gifts(1));
    if (!lunch || !dinner) {
        return std::nullopt;
    }
    return PowerGiftSchedule{*lunch, *dinner};
}

int64_t WindowStartSeconds(const PowerGiftWindow& window) {
    // 12:30 gives 12 * 3600 + 30 * 60 = 45000.
    return window.startHour * 3600 + window.startMinute * 60;
}
int64_t WindowEndSeconds(const PowerGiftWindow& window) {
    return window.endHour * 3600 + window.endMinute * 60;
}

bool PowerGiftWindowOpen(const PowerGiftWindow& window, int64_t localSecondsOfDay) {
    // For a window starting at 12:30, second 45000 is still closed and 45001 is the first open
    // one.
    return WindowStartSeconds(window) < localSecondsOfDay && localSecondsOfDay < WindowEndSeconds(window);
}

bool PowerGiftMarkInWindow(std::string_view mark, int64_t windowStartTicks, int64_t windowEndTicks) {
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(mark.data(), mark.data() + mark.size(), ticks);
    // from_chars stops at the first character that is not part of the number without an error, so
    // "123abc" is caught only by comparing the end pointer. A number too large for 64 bits sets
    // the error.
    if (error != std::errc() || end != mark.data() + mark.size()) {
        return true;
    }
    return windowStartTicks < ticks && ticks < windowEndTicks;
}

} // namespace orvel::schema::config
