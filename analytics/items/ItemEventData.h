#pragma once
// The item flow records: "item" for every gain and spend of an item, with the reason as text and, for a
// spend that bought something, what it bought; and the reason texts.

#include "analytics/core/Record.h"
#include "player/ItemEnums.h"
#include "player/PlayerDataServices.h"

#include <string>

namespace orvel::analytics {

struct ItemEventData {
    static constexpr std::string_view Action_Gain = "gain";
    static constexpr std::string_view Action_Cost = "cost";

    static const RecordSpec& Spec();
    // Charge fields 0 for a gain and for a spend without a purchase (`chargeData` null).
    static Record Make(int32_t itemId, std::string_view action, int32_t count, int32_t countAfter,
                       player::EItemReason reason, const player::ItemChargeData* chargeData = nullptr);

    // The reason's analytics text: its name, but for the renamed ones ("" for None, "item_by_gold", ...);
    // the decimal text for a value without a name.
    static std::string GetReason(player::EItemReason reason);
};

} // namespace orvel::analytics
