#pragma once
// Helpers over the item catalogue and store rows: item kinds, conversions, gift bundle contents, and the
// price, discount and count texts of store products. No state; the rules themselves are the config tables'
// own (schema/config), read here through the config cache.
//
//   DataUtility::ParseItemList("101;102", "5;10")   -> [(101, 5), (102, 10)]
//   DataUtility::ParseItemList("101;102;103", "5;10") -> nothing, and one error line
//   DataUtility::GetDiscountText(pay, localization) -> "30%" ("30 %" in Arabic)
//
// Main thread only.

#include "schema/config/ItemTables.h"
#include "schema/config/ShopTables.h"
#include "schema/config/TableText.h"

#include "PBItem.pb.h"
#include "PBKxPay.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::l10n {
class Localization;
}

namespace orvel::shell {

class ConfigManager;

using ItemCount = schema::config::ItemCount;

class DataUtility {
public:
    // The make-up sub-type of suits and suit pieces.
    static constexpr int32_t SuitType = schema::config::kSuitSubType;

    // --- item kinds ---
    // Type MakeUp with sub-type 17.
    static bool IsSuit(const ::Orvel::Match3::Config::PBItem& item) { return schema::config::IsSuit(item); }
    // Sub-type 17 of any type but MakeUp.
    static bool IsMakeUpPiece(const ::Orvel::Match3::Config::PBItem& item);
    static bool IsGiftBundle(const ::Orvel::Match3::Config::PBItem& item) { return schema::config::IsGiftBundle(item); }
    // The item names a way to obtain it (`access` above 0).
    static bool HasAccess(const ::Orvel::Match3::Config::PBItem& item) { return schema::config::HasAccess(item); }
    // The PBAccess row of the item's access kind; null for an item without one (PBAccess is then not read)
    // and for a kind without a row.
    static const ::Orvel::Match3::Config::PBAccessData* GetAccessData(ConfigManager& configs,
                                                                      const ::Orvel::Match3::Config::PBItem& item);

    // --- conversions ---
    // The catalogue row of the id converts to another item. False for an id without a row.
    static bool IsConvertable(ConfigManager& configs, int32_t id);
    // (convert_id, count x convert_num) for a convertible id, else (id, count). The product stops at the int32
    // limit instead of wrapping.
    static ItemCount GetConvertItem(ConfigManager& configs, int32_t id, int32_t count);

    // --- item lists ---
    // The ids of `ids` paired in order with the counts of `counts` (both ";"-separated); extra counts are
    // ignored. Any piece that is no integer, or fewer counts than ids, gives nothing and logs
    // "itemType:<ids> itemNum:<counts> parse error:  <reason>". Callers treat nothing as an empty reward.
    static std::optional<std::vector<ItemCount>> ParseItemList(std::string_view ids, std::string_view counts) {
        return schema::config::ParseItemList(ids, counts);
    }
    // The contents of a gift bundle (its itemType and itemNum lists), as ParseItemList.
    static std::optional<std::vector<ItemCount>> Redeem(const ::Orvel::Match3::Config::PBGiftBundle& bundle) {
        return schema::config::Redeem(bundle);
    }

    // --- store texts ---
    // `price_info` when set (the store's localized price), else "$" and the price ("$4.99").
    static std::string GetPriceInfo(const ::Orvel::Match3::Config::PBKxPay& pay) {
        return schema::config::GetPriceInfo(pay);
    }
    // discount x 100 rounded half to even: "30%", or "30 %" when the selected locale is Arabic.
    static std::string GetDiscountText(const ::Orvel::Match3::Config::PBKxPay& pay,
                                       const platform::l10n::Localization& localization);
    // The multiplication sign of the string table ("UI_GiftPack_MultiplicationSign") and `item_num1`: "x5".
    static std::string GetItem1NumberText(const ::Orvel::Match3::Config::PBKxPay& pay,
                                          const platform::l10n::Localization& localization);
};

} // namespace orvel::shell
