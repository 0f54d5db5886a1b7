/*
 * Answers questions about items and store rows by handing table rows to the schema::config rules,
 * adding the row lookup, the overflow limit and the locale test borrowed from GameUtility. A
 * missing table or row gives a neutral result (null, false or the input unchanged), and nothing is
 * logged here.
 */
#include "shell/config/DataUtility.h"

#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/Localization.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"

#include <algorithm>
#include <limits>

namespace orvel::shell {

namespace cfg = ::Orvel::Match3::Config;

bool DataUtility::IsMakeUpPiece(const cfg::PBItem& item) {
    return item.subtype() == SuitType && item.type() != cfg::EItemType_MakeUp;
}

const cfg::PBAccessData* DataUtility::GetAccessData(ConfigManager& configs, const cfg::PBItem& item) {
    if (item.access() < 1) {
        return nullptr;
    }
    const cfg::PBAccess* access = configs.Get<cfg::PBAccess>();
    return access != nullptr ? schema::config::GetAccessData(*access, item) : nullptr;
}

bool DataUtility::IsConvertable(ConfigManager& configs, int32_t id) {
    const cfg::PBItem* item = configs.GetItem(id);
    return item != nullptr && schema::config::IsConvertible(*item);
}

ItemCount DataUtility::GetConvertItem(ConfigManager& configs, int32_t id, int32_t count) {
    const cfg::PBItem* item = configs.GetItem(id);
    if (item == nullptr || !schema::config::IsConvertible(*item)) {
        return {id, count};
    }
    // Widened before multiplying, so the product cannot wrap before the clamp: 3 pieces at
    // convert_num 50 give 150, while 100000 at 30000 would be 3000000000 and stops at 2147483647.
    const int64_t converted = int64_t{count} * item->convert_num();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    return {item->convert_id(), static_cast<int32_t>(std::clamp(converted, kMin, kMax))};
}

std::string DataUtility::GetDiscountText(const cfg::PBKxPay& pay, const platform::l10n::Localization& localization) {
    return schema::config::GetDiscountText(pay, GameUtility::IsSelectedLocaleArabic(localization));
}

std::string DataUtility::GetItem1NumberText(const cfg::PBKxPay& pay, const platform::l10n::Localization& localization) {
    // The pattern fixes the sign before the number; a translation can change only the sign.
    return platform::l10n::Format("{0}{1}", localization.GetString("Match3", "UI_GiftPack_MultiplicationSign"),
                                  pay.item_num1());
}

} // namespace orvel::shell
