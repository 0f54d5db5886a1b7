/*
 * Defines the key list of the item record and builds records from it. Make is where the values are
 * lined up with the keys, and it calls GetReason to turn the reason into text.
 */
#include "analytics/items/ItemEventData.h"

#include <array>

namespace orvel::analytics {
namespace {

// The order is relied on elsewhere: Make lists its values in it, the batch fill numbers the first
// five fields, and the level scope reads the item id at index 0.
constexpr FieldSpec kItemFields[] = {
    {"item_id", FieldType::Int},      {"action", FieldType::Text},
    {"count", FieldType::Int},        {"count_after", FieldType::Int},
    {"reason", FieldType::Text},      {"charge_item_id", FieldType::Int},
    {"charge_count", FieldType::Int}, {"charge_count_after", FieldType::Int},
};
constexpr RecordSpec kItemSpec{"item", kItemFields};

struct Renamed {
    player::EItemReason reason;
    std::string_view text;
};
// The array size is written out, so adding a row means raising the 12 as well.
constexpr std::array<Renamed, 12> kRenamed = {{
    {player::EItemReason::None, ""},
    {player::EItemReason::Payment, "payment"},
    {player::EItemReason::Level, "level"},
    {player::EItemReason::ItemByGold, "item_by_gold"},
    {player::EItemReason::Offline, "offline"},
    {player::EItemReason::RecoverByTime, "recover_by_time"},
    {player::EItemReason::Task, "task"},
    {player::EItemReason::Share, "share"},
    {player::EItemReason::Mail, "mail"},
    {player::EItemReason::ShareActivity, "shareactivity"},
    {player::EItemReason::BattlePassReward, "BattlepassShop"},
    {player::EItemReason::PveBuy, "PveShopBuy"},
}};

} // namespace

const RecordSpec& ItemEventData::Spec() {
    return kItemSpec;
}

// The table wins over the enumerator's own name, and None returns empty text at once. A reason
// with no row and no name falls back to its number, so a value of 77 would give "77".
std::string ItemEventData::GetReason(player::EItemReason reason) {
    for (const Renamed& renamed : kRenamed) {
        if (renamed.reason == reason) {
            return std::string(renamed.text);
        }
    }
    const std::string_view name = player::ToString(reason);
    return name.empty() ? std::to_string(static_cast<int32_t>(reason)) : std::string(name);
}

Record ItemEventData::Make(int32_t itemId, std::string_view action, int32_t count, int32_t countAfter,
                           player::EItemReason reason, const player::ItemChargeData* chargeData) {
    // The record needs all eight values, so without charge data the last three are sent as 0
    // rather than left out.
    return Record(kItemSpec, {itemId, std::string(action), count, countAfter, GetReason(reason),
                          chargeData != nullptr ? chargeData->itemId : 0, chargeData != nullptr ? chargeData->num : 0,
                          chargeData != nullptr ? chargeData->countAfter : 0});
}

} // namespace orvel::analytics
