#pragma once
// Big exchange: per-version settings and suit prices, and the limited gift bundles of the big exchange and
// the flip card.

#include "PBActivityBigExchange.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The rows of the running version (map keys); null when missing: the activity shows no entry.
const cfg::PBExchangeEvent* ExchangeEventFor(const cfg::PBExchangeEventOverall& table, int32_t version);
const cfg::PBExchangeSuitEvent* ExchangeSuitsFor(const cfg::PBExchangeEventExchange& table, int32_t version);

// The price list of the chosen suit (`HasChooseSuit1` set: the first suit).
const google::protobuf::RepeatedField<int32_t>& ExchangeSuitPrices(const cfg::PBExchangeSuitEvent& suits,
                                                                   bool firstSuit);
// The price of the suit's i-th piece; nothing (logged as a configuration error) past the end of the list.
std::optional<int32_t> ExchangePiecePrice(const cfg::PBExchangeSuitEvent& suits, bool firstSuit, int index);
// The rest of a suit at once: the prices of the pieces not owned. Nothing when the price list is shorter
// than the suit's pieces (logged).
std::optional<int64_t> ExchangeRestOfSuitPrice(const cfg::PBExchangeSuitEvent& suits, bool firstSuit,
                                               std::span<const int32_t> suitItemIds,
                                               const std::function<bool(int32_t itemId)>& owned);
// The item source guide: either suit itself, or a piece of either.
bool IsExchangeObtainable(const cfg::PBExchangeSuitEvent& suits, int32_t itemId, std::span<const int32_t> suit1Pieces,
                          std::span<const int32_t> suit2Pieces);

// The bundles of a version, in table order (both bundle tables share one layout).
std::vector<const cfg::LimitGiftBundle*>
GiftBundlesOfVersion(const google::protobuf::RepeatedPtrField<cfg::LimitGiftBundle>& bundles, int32_t version);
// A recorded bundle id counts as bought for good, whatever version recorded it.
bool IsGiftBundleBought(const cfg::LimitGiftBundle& bundle, std::span<const int32_t> boughtIds);
// The entrance count: the version's bundles not yet bought.
int32_t UnboughtGiftBundles(const google::protobuf::RepeatedPtrField<cfg::LimitGiftBundle>& bundles, int32_t version,
                            std::span<const int32_t> boughtIds);

} // namespace orvel::schema::config
