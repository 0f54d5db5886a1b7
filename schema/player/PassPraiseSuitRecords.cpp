/*
 * Holds three separate sets of rules: the battle pass state, delayed praises and the player's
 * outfit suits. Battle pass claims are kept as one record per level that both tracks share, and
 * buying a pass also goes through TakeBattlePassReward to mark the paid reward of level 0. Praises
 * wait in a list from AddPraiseInfo until TakeDuePraises finds their delay over and removes them.
 * Suit edits act on the suit picked by playercustomizesuitindex and are refused when that index
 * lies outside the list.
 */
#include "schema/player/PassPraiseSuitRecords.h"

#include "schema/player/RecordValues.h"

#include <string>

namespace orvel::schema::player {

namespace {

cfg::ClaimRewardRecord* FindClaim(cfg::PBBattlepassLocaldata& pass, int32_t level) {
    for (cfg::ClaimRewardRecord& claim : *pass.mutable_claimrewardrecord()) {
        if (claim.level() == level) {
            return &claim;
        }
    }
    return nullptr;
}

const cfg::PBLevelReactDialogsCardlikesInfo* PraiseRow(const cfg::PBLevelReactDialogsCardlikes& rows, int32_t praise) {
    for (const auto& row : rows.items()) {
        // A to_level below 1 leaves the range open above. With rows 1 to 10 and 11 to 0, a praise
        // of 25 takes the second.
        if (row.from_level() <= praise && (row.to_level() >= praise || row.to_level() < 1)) {
            return &row;
        }
    }
    return nullptr;
}

// given + delay lies before now; a sum beyond the int64 range lies beyond every now.
bool IsDelayOver(int64_t given, int64_t delay, int64_t now) {
    int64_t due = 0;
    if (__builtin_add_overflow(given, delay, &due)) {
        // The sum can fall below the range only when the delay is negative, and such a time lies
        // before every now.
        return delay < 0;
    }
    // The comparison is strict: given at 100 with a delay of 60, the praise is due at 161, not at
    // 160.
    return due < now;
}

void SetItems(cfg::PBPlayerCustomizeSuit& suit, std::span<const int32_t> items) {
    // The old items go first, so items must not be a view of this suit's own list.
    suit.clear_item();
    for (int32_t item : items) {
        suit.add_item(item);
    }
}

} // namespace

void ResetBattlePassSeason(cfg::PBBattlepassLocaldata& pass, int32_t seasonId) {
    pass.set_seasonid(seasonId);
    pass.set_purchased_battlepass(kFreePassBit);
    pass.clear_purchase_record();
    pass.clear_claimrewardrecord();
    pass.set_current_level(0);
    // No day of the month is 0, so the daily gift is available at once in the new season.
    pass.set_dailygifttime(0);
}

void StartBattlePassSeason(cfg::PBBattlepassLocaldata& pass) {
    pass.set_isfirstopenbp(true);
    pass.set_firstopenopening(true);
    pass.set_current_level(0);
}

void BuyBattlePass(cfg::PBBattlepassLocaldata& pass, int kind, int32_t seasonId) {
    // Kind k owns bit k - 1, so kind 3 adds the value 4. A kind outside this range adds no bit,
    // yet the season and the level 0 claim below are still written.
    if (kind >= 1 && kind <= 31) {
        pass.set_purchased_battlepass(
            static_cast<int32_t>(static_cast<uint32_t>(pass.purchased_battlepass()) | (1u << (kind - 1))));
    }
    pass.set_seasonid(seasonId);
    TakeBattlePassReward(pass, 0, true);
}

bool OwnsBattlePassKind(const cfg::PBBattlepassLocaldata& pass, int kind) {
    return kind >= 1 && kind <= 32 && CheckBitValAt(static_cast<uint32_t>(pass.purchased_battlepass()), kind - 1);
}

std::vector<int32_t> UnlockBattlePassLevels(cfg::PBBattlepassLocaldata& pass, std::span<const PassLevelCost> levels,
                                            int32_t heldTokens) {
    // Kind 3 lifts the level without spending tokens, so the rows up to that level are skipped
    // below.
    if (OwnsBattlePassKind(pass, 3) && pass.current_level() < kBattlePassLevelForKind3) {
        pass.set_current_level(kBattlePassLevelForKind3);
    }
    std::vector<int32_t> taken;
    for (const PassLevelCost& level : levels) {
        // Rows need to ascend by one level, as each one taken raises the level by 1 rather than to
        // level.level. From level 0 with costs 10, 10, 20 and 25 tokens held, levels 1 and 2 are
        // taken, 5 tokens remain and the result is 10, 10.
        if (pass.current_level() < level.level && heldTokens >= level.tokens) {
            heldTokens = SubtractFloorZero(heldTokens, level.tokens);
            taken.push_back(level.tokens);
            pass.set_current_level(AddSaturated(pass.current_level(), 1));
        }
    }
    // The tokens were counted down in a local copy only; the list tells the caller what was spent.
    return taken;
}

void TakeBattlePassReward(cfg::PBBattlepassLocaldata& pass, int32_t level, bool paidTrack) {
    cfg::ClaimRewardRecord* claim = FindClaim(pass, level);
    if (claim == nullptr) {
        claim = pass.add_claimrewardrecord();
        claim->set_level(level);
    }
    if (paidTrack) {
        claim->set_purchase(true);
    } else {
        claim->set_free(true);
    }
}

bool HasTakenBattlePassReward(const cfg::PBBattlepassLocaldata& pass, int32_t level, bool paidTrack) {
    for (const cfg::ClaimRewardRecord& claim : pass.claimrewardrecord()) {
        if (claim.level() == level) {
            return paidTrack ? claim.purchase() : claim.free();
        }
    }
    return false;
}

int32_t RecordBattlePassShopPurchase(cfg::PBBattlepassLocaldata& pass, int32_t shopId) {
    for (cfg::BattlePassShopPurchaseRecord& record : *pass.mutable_purchase_record()) {
        if (record.shop_id() == shopId) {
            record.set_purchase_num(AddSaturated(record.purchase_num(), 1));
            return record.purchase_num();
        }
    }
    cfg::BattlePassShopPurchaseRecord* record = pass.add_purchase_record();
    record->set_shop_id(shopId);
    record->set_purchase_num(1);
    return 1;
}

int32_t BattlePassShopPurchases(const cfg::PBBattlepassLocaldata& pass, int32_t shopId) {
    for (const cfg::BattlePassShopPurchaseRecord& record : pass.purchase_record()) {
        if (record.shop_id() == shopId) {
            return record.purchase_num();
        }
    }
    return 0;
}

bool IsBattlePassDailyGiftAvailable(const cfg::PBBattlepassLocaldata& pass, DateTime localNow) {
    // Only the local day of the month is stored, from 1 to 31.
    return pass.dailygifttime() != AsLocal(localNow).Day();
}

void TakeBattlePassDailyGift(cfg::PBBattlepassLocaldata& pass, DateTime localNow) {
    pass.set_dailygifttime(AsLocal(localNow).Day());
}

void AddPraiseInfo(cfg::PBKxPlayer& player, std::string_view targetId, int32_t praise, int64_t serverNowUnix) {
    cfg::PBPraiseInfo* info = player.mutable_praisearray()->add_items();
    info->set_targetid(std::string(targetId));
    info->set_praise(praise);
    info->set_mtime(serverNowUnix);
}

std::vector<DuePraise> TakeDuePraises(cfg::PBKxPlayer& player, const cfg::PBLevelReactDialogsCardlikes& rows,
                                      int64_t serverNowUnix) {
    std::vector<DuePraise> due;
    if (!player.has_praisearray()) {
        return due;
    }
    auto& items = *player.mutable_praisearray()->mutable_items();
    int i = 0;
    while (i < items.size()) {
        const cfg::PBPraiseInfo& info = items.Get(i);
        const cfg::PBLevelReactDialogsCardlikesInfo* row = PraiseRow(rows, info.praise());
        if (row != nullptr && IsDelayOver(info.mtime(), row->times(), serverNowUnix)) {
            // Pushed before the deletion, because info refers to the element being removed. The
            // index then stays put, since the next entry moves into its place.
            due.push_back({info, row});
            items.DeleteSubrange(i, 1);
        } else {
            ++i;
        }
    }
    return due;
}

bool InitCustomizeSuits(cfg::PBKxPlayer& player, int count, std::span<const int32_t> initialLook) {
    auto& suits = *player.mutable_customizesuits();
    if (suits.empty()) {
        for (int i = 0; i < count; ++i) {
            cfg::PBPlayerCustomizeSuit* suit = suits.Add();
            if (i == 0) {
                SetItems(*suit, initialLook);
            }
        }
        player.set_playercustomizesuitindex(0);
        return count > 0;
    }
    // Only the surplus at the end goes. The selected index is not changed, so
    // SelectedCustomizeSuit returns null if it pointed there.
    if (count >= 0 && suits.size() > count) {
        suits.DeleteSubrange(count, suits.size() - count);
        return true;
    }
    return false;
}

bool AddCustomizeSuit(cfg::PBKxPlayer& player, std::span<const int32_t> initialLook) {
    if (player.customizesuits_size() >= kMaxCustomizeSuits) {
        return false;
    }
    SetItems(*player.add_customizesuits(), initialLook);
    // The new suit becomes the selected one: with three suits after the addition, the index is 2.
    player.set_playercustomizesuitindex(player.customizesuits_size() - 1);
    return true;
}

// The pointer leads into the player's list and must not be kept across a call that trims the
// suits.
cfg::PBPlayerCustomizeSuit* SelectedCustomizeSuit(cfg::PBKxPlayer& player) {
    const int32_t index = player.playercustomizesuitindex();
    if (index < 0 || index >= player.customizesuits_size()) {
        return nullptr;
    }
    return player.mutable_customizesuits(index);
}

bool SaveCustomizeSuitItems(cfg::PBKxPlayer& player, std::span<const int32_t> items) {
    cfg::PBPlayerCustomizeSuit* suit = SelectedCustomizeSuit(player);
    if (suit == nullptr) {
        return false;
    }
    SetItems(*suit, items);
    return true;
}

bool RenameCustomizeSuit(cfg::PBKxPlayer& player, std::string_view name) {
    cfg::PBPlayerCustomizeSuit* suit = SelectedCustomizeSuit(player);
    if (suit == nullptr || name.empty()) {
        return false;
    }
    suit->set_suitname(std::string(name));
    return true;
}

} // namespace orvel::schema::player
