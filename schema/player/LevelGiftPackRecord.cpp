/*
 * Maintains one record with stored offers, purchase times, show-once marks, a failure streak and a
 * payment history. Reads work without the record, because protobuf then hands out a default
 * instance with empty lists and zero numbers. Most writes create it on demand, but payments are
 * logged only once it exists. Times are brought to UTC before they are compared, and weekend packs
 * are tied to the Friday of their window instead of the moment of purchase.
 */
#include "schema/player/LevelGiftPackRecord.h"

#include "schema/config/TableText.h"
#include "schema/player/RecordValues.h"

#include <algorithm>
#include <cmath>

namespace orvel::schema::player {

namespace {

TimeSpan Days(int days) {
    return TimeSpan(days, 0, 0, 0);
}

} // namespace

bool InitMatch3GiftPackData(cfg::PBKxPlayer& player) {
    if (player.has_match3giftpackdata()) {
        return false;
    }
    player.mutable_match3giftpackdata();
    return true;
}

int PrunePayRecord(cfg::PBKxPlayer& player, DateTime now) {
    if (!player.has_match3giftpackdata()) {
        return 0;
    }
    auto& history = *player.mutable_match3giftpackdata()->mutable_lastpayrecord();
    const DateTime utcNow = AsUtc(now);
    const auto stale = [&](const cfg::PBKxPlayer::BuyGiftPackData& entry) {
        // Strictly older: an entry exactly 11 days old stays, and RecentPaySum still counts it.
        return utcNow > FromTimestamp(entry.time()) + Days(kPayHistoryDays);
    };
    const int before = history.size();
    history.erase(std::remove_if(history.begin(), history.end(), stale), history.end());
    return before - history.size();
}

std::vector<ShownOffer> RestoreValidPacks(cfg::PBKxPlayer& player, DateTime now,
                                          std::span<const int32_t> knownPackIds) {
    std::vector<ShownOffer> kept;
    if (!player.has_match3giftpackdata()) {
        return kept;
    }
    auto& packs = *player.mutable_match3giftpackdata()->mutable_validpacks();
    const DateTime utcNow = AsUtc(now);
    // The keys are copied first because entries are erased in the loop below, which must not
    // happen while iterating over the map. Sorting them gives a fixed result order, which a
    // protobuf map does not offer.
    std::vector<int32_t> places;
    for (const auto& [place, pack] : packs) {
        places.push_back(place);
    }
    std::sort(places.begin(), places.end());
    for (int32_t place : places) {
        const cfg::PBKxPlayer::Match3PackData& pack = packs.at(place);
        const bool known = std::find(knownPackIds.begin(), knownPackIds.end(), pack.id()) != knownPackIds.end();
        const DateTime end = FromTimestamp(pack.endtime());
        // An offer ending exactly now is dropped. `pack` refers into the map, so its values are
        // read before the erase and not after it.
        if (known && end > utcNow) {
            kept.push_back({place, pack.id(), end});
        } else {
            packs.erase(place);
        }
    }
    return kept;
}

void SaveValidPacks(cfg::PBKxPlayer& player, std::span<const ShownOffer> offers) {
    auto& packs = *player.mutable_match3giftpackdata()->mutable_validpacks();
    // Places missing from `offers` disappear. If a place occurs twice, the later offer wins.
    packs.clear();
    for (const ShownOffer& offer : offers) {
        cfg::PBKxPlayer::Match3PackData& pack = packs[offer.place];
        pack.set_id(offer.packId);
        *pack.mutable_endtime() = ToTimestamp(offer.end);
    }
}

// Works on the UTC calendar date, so the time of day has no influence. If Friday is the 7th,
// Monday the 10th at 15:00 gives the 7th (shift -3), while Tuesday the 11th gives the 14th (shift
// 3).
DateTime WeekendWindowFriday(DateTime t) {
    const DateTime day = AsUtc(t).Date();
    int shift = 0;
    switch (day.DayOfWeek()) {
    case platform::DayOfWeek::Monday:
        shift = -3;
        break;
    case platform::DayOfWeek::Sunday:
        shift = -2;
        break;
    case platform::DayOfWeek::Saturday:
        shift = -1;
        break;
    case platform::DayOfWeek::Friday:
        shift = 0;
        break;
    case platform::DayOfWeek::Tuesday:
        shift = 3;
        break;
    case platform::DayOfWeek::Wednesday:
        shift = 2;
        break;
    case platform::DayOfWeek::Thursday:
        shift = 1;
        break;
    }
    return day + Days(shift);
}

DateTime GiftPackOfferEnd(DateTime t, bool weekendPack, int32_t openHour, int32_t durationSeconds) {
    if (!weekendPack) {
        return AsUtc(t);
    }
    // Hours are widened to 64 bits before the multiplication so that a large `openHour` cannot
    // overflow. Hour 10 with 7200 seconds ends the offer on Friday at 12:00 UTC.
    return AddSecondsClamped(WeekendWindowFriday(t), int64_t{openHour} * kSecondsPerHour + durationSeconds);
}

void RecordGiftPackPurchase(cfg::PBKxPlayer& player, int32_t packId, DateTime t, bool weekendPack) {
    // Storing the Friday makes the 7-day wait end with the next window's day: a pack bought on
    // Sunday the 9th is stored as Friday the 7th and is free again on the 14th at 00:00, not on
    // the 16th.
    const DateTime stored = weekendPack ? WeekendWindowFriday(t) : AsUtc(t);
    (*player.mutable_match3giftpackdata()->mutable_buygiftpacks())[packId] = ToTimestamp(stored);
}

std::optional<DateTime> LastGiftPackPurchase(const cfg::PBKxPlayer& player, int32_t packId) {
    const auto& bought = player.match3giftpackdata().buygiftpacks();
    const auto it = bought.find(packId);
    if (it == bought.end()) {
        return std::nullopt;
    }
    return FromTimestamp(it->second);
}

bool IsGiftPackBoughtWithin7Days(const cfg::PBKxPlayer& player, int32_t packId, DateTime t) {
    const std::optional<DateTime> bought = LastGiftPackPurchase(player, packId);
    // False without a stored purchase, and also exactly 7 days after one.
    return bought && *bought + Days(kGiftPackCooldownDays) > AsUtc(t);
}

void MarkGiftPackShown(cfg::PBKxPlayer& player, int32_t packId) {
    // The check keeps each id in the list once, however often the pack is offered.
    if (!WasGiftPackShown(player, packId)) {
        player.mutable_match3giftpackdata()->add_popgiftpacks(packId);
    }
}

bool WasGiftPackShown(const cfg::PBKxPlayer& player, int32_t packId) {
    const auto& shown = player.match3giftpackdata().popgiftpacks();
    return std::find(shown.begin(), shown.end(), packId) != shown.end();
}

void AddFailNum(cfg::PBKxPlayer& player) {
    auto& data = *player.mutable_match3giftpackdata();
    data.set_playerfailednum(AddSaturated(data.playerfailednum(), 1));
}

void ClearFailNum(cfg::PBKxPlayer& player) {
    player.mutable_match3giftpackdata()->set_playerfailednum(0);
}

bool FailedLevelConditionHolds(const cfg::PBKxPlayer& player, std::optional<float> levelRate) {
    // A NaN or infinite rate has no whole number to round to, so it counts as no rate.
    if (!levelRate || !std::isfinite(*levelRate)) {
        return false;
    }
    // A rate of 2.5 rounds to 2 and holds from the second failure, while 3.5 rounds to 4. A rate
    // that rounds to 0 holds without any failure.
    return player.match3giftpackdata().playerfailednum() >= config::RoundHalfEven(*levelRate);
}

bool RecordBuyData(cfg::PBKxPlayer& player, float price, DateTime t) {
    if (!player.has_match3giftpackdata()) {
        return false;
    }
    auto* entry = player.mutable_match3giftpackdata()->add_lastpayrecord();
    *entry->mutable_time() = ToTimestamp(t);
    entry->set_price(price);
    return true;
}

double RecentPaySum(const cfg::PBKxPlayer& player, DateTime t) {
    const DateTime utcNow = AsUtc(t);
    double sum = 0;
    for (const auto& entry : player.match3giftpackdata().lastpayrecord()) {
        // The exact opposite of the test in PrunePayRecord, so the sum is the same whether or not
        // old entries have been pruned yet. The two must change together.
        if (!(utcNow > FromTimestamp(entry.time()) + Days(kPayHistoryDays))) {
            sum += entry.price();
        }
    }
    return sum;
}

bool ShouldPopMainOffer(const cfg::PBKxPlayer& player, DateTime offerEnd) {
    // Compares for equality, not order, so an offer with an earlier end pops up too.
    // MarkMainOfferPopped has to store the same UTC ticks for this to match.
    return player.match3giftpackdata().mainpopedt() != AsUtc(offerEnd).Ticks();
}

void MarkMainOfferPopped(cfg::PBKxPlayer& player, DateTime offerEnd) {
    player.mutable_match3giftpackdata()->set_mainpopedt(AsUtc(offerEnd).Ticks());
}

} // namespace orvel::schema::player
