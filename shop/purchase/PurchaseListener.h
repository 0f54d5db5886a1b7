#pragma once
// The grant of a verified store purchase: the store's product ids become their PBKxPays rows and go to
// PlayerData::PurchaseCompleted (which saves with upload), then the total-payment attribution sends.
//
//   PurchaseListener listener(ESDKType::Google, [&] { return configs.Get<cfg::PBKxPays>(); }, player, hooks);
//   google.SetBilling({..., .listener = [&] { return std::make_unique<PurchaseListener>(...); }});
//
// Rules a caller relies on:
// - The product map is built at the first use and kept: it holds the cached rows, so the store prices
//   written into them later are seen through it.
// - A product id on two rows is refused (logged once): it is never granted, so the bridge leaves its
//   purchase unconsumed; the other products go on.
// - Once per order: an order key (order id, else token) already in the save's Google orders grants nothing.
// - A recovered order (the missed-order check) also: adds one to the server record's OneDollarDoubleTimes
//   for each row 701, gives back the slot machine's paid spin for row 777 (SlotBuyTimes 1, in the grant's
//   own save), and raises the resume hook with its rows.
// Main thread only.

#include "sdk/billing/DefaultPurchaseListener.h"
#include "sdk/core/SDKInterfaces.h"
#include "sdk/core/SDKTypes.h"

#include "PBKxPay.pb.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::shop {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kOneDollarPayId = 701;
using sdk::billing::kSlotMachinePayId;

class PurchaseListener final : public sdk::IPurchaseListener {
public:
    using Hooks = sdk::billing::DefaultPurchaseListener::Hooks;

    PurchaseListener(sdk::ESDKType type, std::function<const cfg::PBKxPays*()> pays, player::PlayerData& player,
                     Hooks hooks);

    bool HasRows(std::span<const std::string> productIds) const override;
    bool WasGranted(std::string_view orderKey) const override;
    bool OnPurchaseCompleted(std::span<const std::string> productIds, std::string_view orderId) override;
    bool OnResumePurchasedCompleted(std::span<const std::string> productIds, std::string_view orderId) override;

    // Builds the product map once (a later call does nothing).
    void LazyInitPays() const;

private:
    // The rows of the ids, in order; nothing when one has no row or is refused.
    std::optional<std::vector<const cfg::PBKxPay*>> Rows(std::span<const std::string> productIds) const;
    // True when granted and saved.
    bool Grant(const std::vector<const cfg::PBKxPay*>& rows, std::string_view orderId,
               const std::function<void(player::PlayerData&)>& alsoInGrant = {});

    sdk::ESDKType m_SDKType;
    std::function<const cfg::PBKxPays*()> m_payTable;
    player::PlayerData& m_player;
    Hooks m_hooks;
    mutable std::optional<std::map<std::string, const cfg::PBKxPay*, std::less<>>> m_Pays;
    mutable std::set<std::string, std::less<>> m_refused;
};

} // namespace orvel::shop
