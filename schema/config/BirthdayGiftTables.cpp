/*
 * Picks the rows of a birthday offer out of the gift table and reads two small values for display;
 * the packs point into the table, so it must outlive them.
 */
#include "schema/config/BirthdayGiftTables.h"

namespace orvel::schema::config {

std::optional<BirthdayPacks> BirthdayPacksOf(const cfg::PBGiftPack& table, int32_t limitedRoomId) {
    BirthdayPacks packs;
    for (const cfg::BirthdayGift& gift : table.gifts()) {
        if (gift.activityversion() != limitedRoomId) {
            continue;
        }
        if (packs.left == nullptr) {
            packs.left = &gift;
        } else {
            // The second match ends the search, so a third row of the same version is never looked
            // at.
            packs.right = &gift;
            return packs;
        }
    }
    // A single matching row ends here too, so a returned value has both pointers set.
    return std::nullopt;
}

std::optional<BirthdayExtraItem> BirthdayRightPackExtra(const BirthdayPacks& packs) {
    if (packs.right == nullptr || packs.right->tokentype() == 0 || packs.right->tokennum() == 0) {
        return std::nullopt;
    }
    return BirthdayExtraItem{packs.right->tokentype(), packs.right->tokennum()};
}

std::optional<OneDollarTip> OneDollarTipValues(const cfg::PBKxActivityOnedollar& table) {
    if (table.configs().empty()) {
        return std::nullopt;
    }
    return OneDollarTip{table.configs(0).min_magnification() * 100, table.configs(0).max_magnification() * 100};
}

} // namespace orvel::schema::config
