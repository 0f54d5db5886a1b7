/*
 * Holds the purchase and timing state of six separate offers on the player record. Where an offer
 * runs in seasons or runs, its refresh compares the stored start with the new one and clears the
 * old state when the new one is later, so it should be called before the state is read or a
 * purchase is recorded. The make-up gift differs, as its refresh time is the moment of the last
 * rotation. Purchases sit in maps by id: some use just the presence of a key, while the bank packs
 * store a count. Start values are ticks for the birthday and endless gifts but Unix seconds for
 * the bank, and must not be mixed.
 */
#include "schema/player/GiftPackRecords.h"

#include "schema/player/RecordValues.h"

#include <algorithm>
#include <vector>

namespace orvel::schema::player {

namespace {

bool Contains(std::span<const int32_t> keys, int32_t key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

void FireGiftPack(cfg::PBKxPlayer& player, DateTime now) {
    // Tested before the record is created, so the creation time is written once, while the start
    // time moves with each call.
    if (!player.has_giftpack()) {
        *player.mutable_giftpack()->mutable_create_time() = ToTimestamp(now);
    }
    *player.mutable_giftpack()->mutable_start_time() = ToTimestamp(now);
}

bool RecordPurchaseProfile(cfg::PBKxPlayer& player, float price, bool giftPackType, DateTime paidAt) {
    if (!player.has_giftpack()) {
        return false;
    }
    auto& pack = *player.mutable_giftpack();
    // A stored 0 means no payment yet. After payments of 4.99 and then 1.99, maxpay stays 4.99
    // while day7lastpay becomes 1.99.
    if (pack.maxpay() == 0 || price > pack.maxpay()) {
        pack.set_maxpay(price);
    }
    *pack.mutable_lastpaytime() = ToTimestamp(paidAt);
    pack.set_day7lastpay(price);
    if (giftPackType) {
        pack.set_has_buy(true);
    }
    return true;
}

bool ForgetStaleLastPay(cfg::PBKxPlayer& player, DateTime now) {
    if (!player.has_giftpack() || !player.giftpack().has_lastpaytime()) {
        return false;
    }
    // Exactly seven days still keeps the amount; it has to be later than that. The payment time
    // itself stays, so true means the last payment is stale, not that the amount has just changed.
    if (!(AsUtc(now) > FromTimestamp(player.giftpack().lastpaytime()) + TimeSpan(7, 0, 0, 0))) {
        return false;
    }
    player.mutable_giftpack()->set_day7lastpay(0);
    return true;
}

bool RefreshBirthdayGiftPack(cfg::PBKxPlayer& player, int64_t seasonStartTicks) {
    auto& gift = *player.mutable_birthdaygift();
    if (gift.lastrefreshtime() >= seasonStartTicks) {
        return false;
    }
    gift.mutable_has_buy()->clear();
    gift.set_lastrefreshtime(seasonStartTicks);
    return true;
}

void RecordBirthdayPack(cfg::PBKxPlayer& player, int32_t pack) {
    (*player.mutable_birthdaygift()->mutable_has_buy())[pack] = 1;
}

bool IsBirthdayPackBought(const cfg::PBKxPlayer& player, int32_t pack) {
    return player.birthdaygift().has_buy().contains(pack);
}

bool IsBirthdayGiftComplete(const cfg::PBKxPlayer& player) {
    // The map holds one entry per pack id, so this needs two different packs; buying the same one
    // again does not add an entry.
    return player.birthdaygift().has_buy().size() > 1;
}

bool RotateMakeUpGift(cfg::PBKxPlayer::MakeUpGift& gift, DateTime now, std::span<const int32_t> offerKeys) {
    std::vector<int32_t> candidates;
    for (int32_t key : offerKeys) {
        // The current gift is left out even when unbought, so a rotation always moves to another
        // one. If nothing remains, the current gift stays, whether bought or not.
        if (!gift.has_buy().contains(key) && key != gift.currentgiftid()) {
            candidates.push_back(key);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    const int64_t nowUnix = ToUnixSeconds(now);
    const bool currentBought = gift.has_buy().contains(gift.currentgiftid());
    // A gift stays for a full day after the last rotation, unless it was bought, which allows the
    // change at once.
    if (nowUnix < gift.lastrefreshtime() + kSecondsPerDay && !currentBought) {
        return false;
    }
    const int32_t next = AddSaturated(gift.currentgiftid(), 1);
    // Prefers the id after the current one, else the first candidate in offer order. With offers 1
    // to 4, current 2 and 3 already bought, the candidates are 1 and 4, so 1 is chosen.
    gift.set_currentgiftid(Contains(candidates, next) ? next : candidates.front());
    gift.set_lastrefreshtime(nowUnix);
    return true;
}

void RecordMakeUpGiftPurchase(cfg::PBKxPlayer::MakeUpGift& gift, int32_t key) {
    (*gift.mutable_has_buy())[key] = 1;
}

bool IsMakeUpGiftAllTaken(const cfg::PBKxPlayer::MakeUpGift& gift, int configCount) {
    // Compares numbers only, without matching the bought ids to the offers in the table.
    return static_cast<int>(gift.has_buy().size()) >= configCount;
}

bool RefreshDoubleCharge(cfg::PBKxPlayer& player, int64_t runStartUnix) {
    auto& bank = *player.mutable_bankgiftpack();
    if (bank.lastrefreshtime() >= runStartUnix) {
        return false;
    }
    // Clears just the double bonus. The purchase counts of the bank packs have their own reset in
    // ClearBankPacksBought.
    bank.mutable_doubleflag()->clear();
    bank.set_lastrefreshtime(runStartUnix);
    return true;
}

bool IsDoubleDiamondsDue(const cfg::PBKxPlayer& player) {
    // The bonus is shared by all pay ids: once it is taken with one, the map is no longer empty
    // and every other id is refused until RefreshDoubleCharge clears it. Without a record it is
    // not due, so that refresh has to run first.
    return player.has_bankgiftpack() && player.bankgiftpack().doubleflag().empty();
}

bool TakeDoubleDiamonds(cfg::PBKxPlayer& player, int32_t payId) {
    if (!IsDoubleDiamondsDue(player)) {
        return false;
    }
    (*player.mutable_bankgiftpack()->mutable_doubleflag())[payId] = 1;
    return true;
}

int32_t AddBankPackPurchase(cfg::PBKxPlayer& player, int32_t payId) {
    int32_t& count = (*player.mutable_bankgiftpack()->mutable_has_buy())[payId];
    count = AddSaturated(count, 1);
    return count;
}

bool CanBuyBankPack(const cfg::PBKxPlayer& player, int32_t payId, int32_t limit) {
    // A limit of 0 or less means unlimited. With a limit of 3, a count of 2 may still buy and a
    // count of 3 may not.
    if (limit <= 0 || !player.has_bankgiftpack()) {
        return true;
    }
    const auto& bought = player.bankgiftpack().has_buy();
    const auto it = bought.find(payId);
    return it == bought.end() || it->second < limit;
}

void ClearBankPacksBought(cfg::PBKxPlayer& player) {
    // The guard keeps this from creating an empty record, which would make IsDoubleDiamondsDue
    // return true.
    if (player.has_bankgiftpack()) {
        player.mutable_bankgiftpack()->mutable_has_buy()->clear();
    }
}

EndlessRefresh RefreshEndlessGiftPack(cfg::PBKxPlayer& player, int64_t runStartTicks, int32_t version, DateTime now) {
    EndlessRefresh result;
    auto& gift = *player.mutable_endlessgift();
    // Version 0 with a stored start ends the run. The last id and the start time are copied to the
    // result before the record is overwritten, as the caller cannot read them afterwards.
    if (version == 0 && gift.lastrefreshtime() != 0) {
        result.ended = true;
        result.endedLastId = gift.lastid();
        if (gift.has_start_time()) {
            result.endedStart = FromTimestamp(gift.start_time());
        }
        gift.set_lastid(0);
        gift.set_lastrefreshtime(0);
        gift.set_haspop(false);
    }
    // An ended run has just set the stored start to 0, so a positive runStartTicks starts a new
    // run in the same call and both flags come back true.
    if (gift.lastrefreshtime() >= runStartTicks) {
        return result;
    }
    gift.set_lastrefreshtime(runStartTicks);
    gift.set_lastid(0);
    *gift.mutable_start_time() = ToTimestamp(now);
    gift.set_haspop(false);
    result.started = true;
    return result;
}

std::optional<EndlessGiftSlot> EndlessNextGift(int32_t lastId, int chainLength, int circleLength) {
    if (lastId < 0) {
        return std::nullopt;
    }
    if (lastId < chainLength) {
        return EndlessGiftSlot{false, lastId};
    }
    if (circleLength <= 0) { // the chain has run out and nothing repeats
        return std::nullopt;
    }
    // Positions after the chain wrap around the circle. With a chain of 5 and a circle of 3,
    // lastId 4 is the last chain slot, 5 gives circle slot 0, 7 gives slot 2 and 8 gives slot 0
    // again. The sum is 64-bit so that a large lastId cannot overflow.
    const int64_t index = (int64_t{lastId} + circleLength - chainLength) % circleLength;
    return EndlessGiftSlot{true, static_cast<int>(index)};
}

bool CheckNewLevelGiftDataDirty(cfg::PBKxPlayer& player, int32_t mainLevelCount) {
    auto& gift = *player.mutable_newlevelgiftdata();
    // Only a growing level count renews the offer, for example from 100 to 120; an equal or
    // smaller one changes nothing.
    if (gift.versionmaxlevel() >= mainLevelCount) {
        return false;
    }
    gift.set_buyednewleveltimes(0);
    gift.set_versionmaxlevel(mainLevelCount);
    gift.set_cantriggergift(true);
    gift.set_newlableshow(true);
    // Closes a window still open from the previous level count, since NewLevelGiftWindowEnd
    // returns nothing without a trigger time.
    gift.clear_triggertime();
    return true;
}

bool IsNewLevelGiftValid(const cfg::PBKxPlayer& player, const cfg::PBNewLevelPackConditionsItem* row,
                         int32_t playerLevel) {
    // The null test must stay first, as the later conditions read the row.
    return row != nullptr && row->levelgift_close() < 1 && player.has_newlevelgiftdata() &&
           playerLevel >= row->level_condition() && player.newlevelgiftdata().buyednewleveltimes() < row->pur_limit();
}

bool TryTriggerNewLevelGift(cfg::PBKxPlayer& player, const cfg::PBNewLevelPackConditionsItem* row, int32_t playerLevel,
                            DateTime now) {
    if (!IsNewLevelGiftValid(player, row, playerLevel) || !player.newlevelgiftdata().cantriggergift()) {
        return false;
    }
    auto& gift = *player.mutable_newlevelgiftdata();
    *gift.mutable_triggertime() = ToTimestamp(now);
    // One trigger for each renewal: the flag stays off until CheckNewLevelGiftDataDirty sets it
    // again, even after the window has ended.
    gift.set_cantriggergift(false);
    return true;
}

std::optional<DateTime> NewLevelGiftWindowEnd(const cfg::PBKxPlayer& player,
                                              const cfg::PBNewLevelPackConditionsItem& row, DateTime now) {
    if (!player.newlevelgiftdata().has_triggertime()) {
        return std::nullopt;
    }
    const DateTime start = FromTimestamp(player.newlevelgiftdata().triggertime());
    // The days are multiplied in 64 bits, because about 25,000 days in seconds already exceed
    // int32.
    const DateTime end = AddSecondsClamped(start, int64_t{row.levelgift_time()} * kSecondsPerDay);
    const DateTime utcNow = AsUtc(now);
    // The start belongs to the window and the end does not: two days from May 1 at 00:00 last
    // until just before May 3 at 00:00.
    if (utcNow < start || !(utcNow < end)) {
        return std::nullopt;
    }
    return end;
}

void AddNewLevelGiftPurchase(cfg::PBKxPlayer& player) {
    auto& gift = *player.mutable_newlevelgiftdata();
    // Counts towards the row's pur_limit; once that is reached, IsNewLevelGiftValid returns false
    // and no new trigger is possible.
    gift.set_buyednewleveltimes(AddSaturated(gift.buyednewleveltimes(), 1));
}

} // namespace orvel::schema::player
