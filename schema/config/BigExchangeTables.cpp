/*
 * Reads the exchange event's tables: the event and suit rows of a version, the prices of suit
 * pieces, and the gift bundles on offer. Both price functions go through ExchangeSuitPrices to
 * pick the first or second suit's list, and both log and return nothing when that list is too
 * short. Bundles are filtered by version first and then checked against the caller's list of
 * bought ids. Returned pointers and references point into the config messages, which must outlive
 * them.
 */
#include "schema/config/BigExchangeTables.h"

#include "platform/core/Log.h"
#include "schema/config/IdList.h"

#include <algorithm>

namespace orvel::schema::config {
namespace {

// Names both suits because one row carries the price lists of both, and the failing list is not
// passed in.
void LogBadSuitPrices(const cfg::PBExchangeSuitEvent& suits) {
    platform::log::Error("PBExchangeSuitEvent错误配置，请检查 (suits {} and {})", suits.suiteid1(), suits.suiteid2());
}

} // namespace

const cfg::PBExchangeEvent* ExchangeEventFor(const cfg::PBExchangeEventOverall& table, int32_t version) {
    const auto it = table.configs().find(version);
    return it == table.configs().end() ? nullptr : &it->second;
}

const cfg::PBExchangeSuitEvent* ExchangeSuitsFor(const cfg::PBExchangeEventExchange& table, int32_t version) {
    const auto it = table.configs().find(version);
    return it == table.configs().end() ? nullptr : &it->second;
}

const google::protobuf::RepeatedField<int32_t>& ExchangeSuitPrices(const cfg::PBExchangeSuitEvent& suits,
                                                                   bool firstSuit) {
    return firstSuit ? suits.suiteprice1() : suits.suiteprice2();
}

std::optional<int32_t> ExchangePiecePrice(const cfg::PBExchangeSuitEvent& suits, bool firstSuit, int index) {
    const auto& prices = ExchangeSuitPrices(suits, firstSuit);
    // The range is tested here because indexing a RepeatedField is not a checked access in release
    // builds.
    if (index < 0 || index >= prices.size()) {
        LogBadSuitPrices(suits);
        return std::nullopt;
    }
    return prices[index];
}

std::optional<int64_t> ExchangeRestOfSuitPrice(const cfg::PBExchangeSuitEvent& suits, bool firstSuit,
                                               std::span<const int32_t> suitItemIds,
                                               const std::function<bool(int32_t itemId)>& owned) {
    const auto& prices = ExchangeSuitPrices(suits, firstSuit);
    // Prices pair with pieces by position, so a short list is refused before any piece is looked
    // at, even if the unpriced pieces are already owned. Extra prices are ignored.
    if (static_cast<size_t>(prices.size()) < suitItemIds.size()) {
        LogBadSuitPrices(suits);
        return std::nullopt;
    }
    // The sum is 64-bit so that adding several 32-bit prices cannot overflow. With prices 100, 200
    // and 300 and only the second piece owned, the total is 400; an empty suit or one fully owned
    // gives 0.
    int64_t total = 0;
    for (size_t i = 0; i < suitItemIds.size(); ++i) {
        if (!owned(suitItemIds[i])) {
            total += prices[static_cast<int>(i)];
        }
    }
    return total;
}

bool IsExchangeObtainable(const cfg::PBExchangeSuitEvent& suits, int32_t itemId, std::span<const int32_t> suit1Pieces,
                          std::span<const int32_t> suit2Pieces) {
    // An item counts if it is either suit's own id or one of the pieces the caller lists for them.
    return itemId == suits.suiteid1() || itemId == suits.suiteid2() || ContainsId(suit1Pieces, itemId) ||
           ContainsId(suit2Pieces, itemId);
}

std::vector<const cfg::LimitGiftBundle*>
GiftBundlesOfVersion(const google::protobuf::RepeatedPtrField<cfg::LimitGiftBundle>& bundles, int32_t version) {
    std::vector<const cfg::LimitGiftBundle*> list;
    for (const cfg::LimitGiftBundle& bundle : bundles) {
        if (bundle.version_id() == version) {
            list.push_back(&bundle);
        }
    }
    return list;
}

bool IsGiftBundleBought(const cfg::LimitGiftBundle& bundle, std::span<const int32_t> boughtIds) {
    return ContainsId(boughtIds, bundle.id());
}

int32_t UnboughtGiftBundles(const google::protobuf::RepeatedPtrField<cfg::LimitGiftBundle>& bundles, int32_t version,
                            std::span<const int32_t> boughtIds) {
    int32_t count = 0;
    for (const cfg::LimitGiftBundle* bundle : GiftBundlesOfVersion(bundles, version)) {
        // Rows are counted, not distinct ids, so two unbought rows of this version sharing an id
        // add 2.
        if (!IsGiftBundleBought(*bundle, boughtIds)) {
            ++count;
        }
    }
    return count;
}

} // namespace orvel::schema::config
