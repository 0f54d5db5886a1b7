/*
 * Builds a new player's record from the item catalogue and brings a loaded record to the shape
 * that later code reads. Creation walks the catalogue once, turning start amounts into currencies,
 * lives and item counts, while timed rows also start a period stored under their permanent
 * counterpart. Completion relies on field presence: a mutable accessor creates an absent
 * sub-record and leaves a present one as it is, so it can run on every load. The two moves clear
 * the old fields they carry over.
 */
#include "schema/player/RecordSetup.h"

#include "platform/core/Log.h"
#include "schema/player/ActivityRecords.h"
#include "schema/player/RecordValues.h"

#include <algorithm>

namespace orvel::schema::player {

namespace {

namespace log = platform::log;

// A validtime of 0 is neither permanent nor timed: such a lives row still sets `life`, but no
// period can be stored under it.
bool IsPermanent(const cfg::PBItem& item) {
    return item.validtime() < 0;
}
bool IsTimed(const cfg::PBItem& item) {
    return item.validtime() >= 1;
}
bool IsPropOrBackground(const cfg::PBItem& item) {
    return item.type() == cfg::EItemType_Prop || item.type() == cfg::EItemType_Match3BG;
}

const cfg::PBItem* FindPermanentLives(const cfg::PBItems& catalogue) {
    for (const auto& entry : catalogue.items()) {
        const cfg::PBItem& item = entry.value();
        if (item.type() == cfg::EItemType_Token && item.subtype() == 3 && IsPermanent(item)) {
            return &item;
        }
    }
    return nullptr;
}

// Searches the whole catalogue, so the permanent row may stand after the timed one. Props and
// backgrounds are not told apart: a timed prop of sub-type 5 can run the period of a background of
// sub-type 5 if that comes first.
const cfg::PBItem* FindPermanentOfSubType(const cfg::PBItems& catalogue, int32_t subType) {
    for (const auto& entry : catalogue.items()) {
        const cfg::PBItem& item = entry.value();
        if (IsPropOrBackground(item) && item.subtype() == subType && IsPermanent(item)) {
            return &item;
        }
    }
    return nullptr;
}

// Starts the timed period of `permanent` for the timed row `timed`.
void StartPeriod(cfg::PBKxPlayer& player, const cfg::PBItem* permanent, const cfg::PBItem& timed,
                 int64_t creationUnix) {
    if (permanent == nullptr) {
        log::Warning("[PlayerData] timed item {} has no permanent item of its kind; its period is not started",
                     timed.id());
        return;
    }
    auto& record = *player.mutable_limititem_record();
    const auto it = record.find(permanent->id());
    // With several timed rows of one kind, the first non-zero value stays. A row with `init_num` 0
    // writes 0, which a later row with 2 still replaces with the creation time.
    if (it != record.end() && it->second != 0) {
        return;
    }
    record[permanent->id()] = timed.init_num() >= 1 ? creationUnix : int64_t{timed.init_num()};
}

} // namespace

cfg::PBKxPlayer CreateDefaultPlayerData(const cfg::PBItems& catalogue, DateTime creationTime) {
    cfg::PBKxPlayer player;
    player.set_level(1);
    *player.mutable_install_time() = ToTimestamp(creationTime);
    const int64_t creationUnix = ToUnixSeconds(creationTime);
    const cfg::PBItem* permanentLives = FindPermanentLives(catalogue);

    for (const auto& entry : catalogue.items()) {
        const cfg::PBItem& item = entry.value();
        switch (item.type()) {
        case cfg::EItemType_Token:
            if (item.subtype() == 1) {
                player.set_diamond(item.init_num());
            } else if (item.subtype() == 2) {
                player.set_star(item.init_num());
            } else if (item.subtype() == 3 && !IsTimed(item)) {
                // Rows assign and do not add, so of several untimed lives rows the last in
                // catalogue order decides.
                player.set_life(item.init_num());
            } else if (item.subtype() == 3) {
                (*player.mutable_unlimitlife())[item.id()] = item.init_num();
                StartPeriod(player, permanentLives, item, creationUnix);
            }
            break;
        case cfg::EItemType_MakeUp:
            (*player.mutable_props())[item.id()] = item.init_num();
            break;
        case cfg::EItemType_Prop:
        case cfg::EItemType_Match3BG:
            (*player.mutable_props())[item.id()] = item.init_num();
            if (IsTimed(item)) {
                StartPeriod(player, FindPermanentOfSubType(catalogue, item.subtype()), item, creationUnix);
            }
            break;
        default:
            break;
        }
    }
    return player;
}

void CompleteLoadedRecord(cfg::PBKxPlayer& player, DateTime serverNow, std::span<const int32_t> adPlacements) {
    if (player.level() < 1) {
        player.set_level(1);
    }
    player.mutable_pinatadata();
    player.mutable_gift_bundle_record();
    player.mutable_accumulatechargedata();
    MoveMakeUpGiftFlag(player);
    MoveDailyRewardCounters(player);
    player.mutable_tutorialdata();
    player.mutable_ios_transacation_record();
    player.mutable_life_purchase_record();
    InitAdRewardRecord(player, serverNow, adPlacements);
}

bool MoveDailyRewardCounters(cfg::PBKxPlayer& player) {
    // The presence of the new record marks the move as done. Creating it anywhere before this call
    // would skip the move and leave the old counters behind.
    if (player.has_sevendaysdata()) {
        return false;
    }
    cfg::PBKxPlayer::SevenDaysLogin& days = *player.mutable_sevendaysdata();
    if (player.dailyrewardseason() != 0) {
        const int32_t claimed = player.dailyrewardnum();
        if (claimed != 0) {
            // Claimed 4 gives login day 3 and bits 1, 2 and 3, so the flag is 14; claimed 1 gives
            // day 0 and no bits. The loop stops at 31, the highest bit of the flag, however large
            // the stored count is.
            days.set_loginday(AddSaturated(claimed, -1));
            uint32_t taken = 0;
            for (int32_t day = 1; day <= std::min(claimed - 1, 31); ++day) {
                taken = SetBitValAt(taken, day, 1);
            }
            days.set_takenflag(taken);
            player.set_dailyrewardnum(0);
        }
    } else {
        player.set_dailyrewardnum(0);
        player.set_dailyrewardseason(1);
    }
    return true;
}

void MoveMakeUpGiftFlag(cfg::PBKxPlayer& player) {
    cfg::PBKxPlayer::MakeUpGift& gift = *player.mutable_makeupgift();
    if (player.makeupgiftpack()) {
        (*gift.mutable_has_buy())[1] = 1;
        // Cleared so that the next load does not write key 1 again over whatever `has_buy` holds
        // by then.
        player.set_makeupgiftpack(false);
    }
}

} // namespace orvel::schema::player
