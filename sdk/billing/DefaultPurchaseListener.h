#pragma once
// The grant of a verified store purchase, until the shop's own listener takes over: product ids to their
// PBKxPays rows, PlayerData::PurchaseCompleted (which saves), then the total-payment attribution sends.
// A recovered order (found again at the missed-order check) also raises the resume event with its rows,
// and the slot machine's row owes its spin (SlotBuyTimes 1, in the grant's own save).
//
//   DefaultPurchaseListener listener(ESDKType::Google, config.Pays(), player, {.totalPaymentEvents = ...});
//   if (listener.HasRows(ids) && !listener.WasGranted(order)) listener.OnPurchaseCompleted(ids, order);
//
// Grants are once per order id (PlayerData keeps the granted Google orders): a second call for the same
// order grants nothing and sends nothing. Callers check HasRows before consuming: a product without a row
// is logged and must stay unconsumed. Main thread only.

#include "sdk/core/SDKInterfaces.h"
#include "sdk/core/SDKTypes.h"

#include "PBKxPay.pb.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::sdk::billing {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kSlotMachinePayId = 777;

class DefaultPurchaseListener final : public IPurchaseListener {
public:
    struct Hooks {
        std::function<void()> totalPaymentEvents;                                  // SDK::SendTotalPaymentEvents
        std::function<void(const std::vector<const cfg::PBKxPay*>&)> resumeOrders; // the resume event
    };

    DefaultPurchaseListener(ESDKType type, const cfg::PBKxPays& pays, player::PlayerData& player, Hooks hooks);

    // Every product id has a row (logged as an error otherwise).
    bool HasRows(std::span<const std::string> productIds) const override;
    // The order was granted before (its key: the order id, else the purchase token).
    bool WasGranted(std::string_view orderKey) const override;

    // A live purchase, verified. True when it was granted and saved; false when nothing was granted (a missing
    // row, granted before, no save loaded, or the grant failed: the state is then as before).
    bool OnPurchaseCompleted(std::span<const std::string> productIds, std::string_view orderKey) override;
    // A recovered purchase, verified: as above, then the resume event and the slot machine's spin.
    bool OnResumePurchasedCompleted(std::span<const std::string> productIds, std::string_view orderKey) override;

private:
    std::vector<const cfg::PBKxPay*> Rows(std::span<const std::string> productIds) const;
    bool Grant(std::span<const std::string> productIds, std::string_view orderKey, bool resumed,
               std::vector<const cfg::PBKxPay*>& rows);

    ESDKType m_type;
    const cfg::PBKxPays& m_pays;
    player::PlayerData& m_player;
    Hooks m_hooks;
};

} // namespace orvel::sdk::billing
