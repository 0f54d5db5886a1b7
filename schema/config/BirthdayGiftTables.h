#pragma once
// Birthday gift packs of a limited-room run, and the multiplier range of the gold-level slot machine.

#include "PBKxActivityBirthday.pb.h"
#include "PBKxActivityOnedollar.pb.h"

#include <cstdint>
#include <optional>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The two packs of a run: the first two rows of `gifts` with its version, in table order.
struct BirthdayPacks {
    const cfg::BirthdayGift* left = nullptr;
    const cfg::BirthdayGift* right = nullptr;
};
// Nothing with fewer than two rows: no offer.
std::optional<BirthdayPacks> BirthdayPacksOf(const cfg::PBGiftPack& table, int32_t limitedRoomId);

// The extra item of the right pack: its `tokenType` with `tokenNum`, only when both are non-zero.
struct BirthdayExtraItem {
    int32_t itemId = 0;
    int32_t count = 0;
};
std::optional<BirthdayExtraItem> BirthdayRightPackExtra(const BirthdayPacks& packs);

// The slot machine's tip "OneDollarTips": variables "from" and "to", the multipliers of the first row x 100.
// Nothing for an empty table: the tip stays as the panel has it.
struct OneDollarTip {
    int32_t from = 0;
    int32_t to = 0;
};
std::optional<OneDollarTip> OneDollarTipValues(const cfg::PBKxActivityOnedollar& table);

} // namespace orvel::schema::config
