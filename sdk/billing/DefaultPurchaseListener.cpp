/*
 * Grants a paid order to the player once and then tells the hooks. Both completion calls go
 * through Grant, which checks the order key, the pay rows, earlier grants and the loaded data
 * before it touches the player state. When Grant refuses, the caller gets false and no hook runs.
 */
#include "sdk/billing/DefaultPurchaseListener.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>

namespace orvel::sdk::billing {

namespace log = platform::log;

// The player state names the two store kinds with the facade's numbers.
static_assert(static_cast<int32_t>(player::ESDKType::Google) == static_cast<int32_t>(ESDKType::Google));
// Grant casts one enum to the other by number, so a renumbering of either has to stop the build
// here.
static_assert(static_cast<int32_t>(player::ESDKType::Apple) == static_cast<int32_t>(ESDKType::Apple));

DefaultPurchaseListener::DefaultPurchaseListener(ESDKType type, const cfg::PBKxPays& pays, player::PlayerData& player,
                                                 Hooks hooks)
    : m_type(type), m_pays(pays), m_player(player), m_hooks(std::move(hooks)) {}

std::vector<const cfg::PBKxPay*> DefaultPurchaseListener::Rows(std::span<const std::string> productIds) const {
    const schema::config::PayIndex index(m_pays);
    std::vector<const cfg::PBKxPay*> rows;
    rows.reserve(productIds.size());
    for (const auto& id : productIds) {
        // A missing row is kept as null, so that rows[i] still belongs to productIds[i]; HasRows
        // relies on this to name the product.
        rows.push_back(index.ByProductId(id));
    }
    return rows;
}

bool DefaultPurchaseListener::HasRows(std::span<const std::string> productIds) const {
    const auto rows = Rows(productIds);
    // An empty list counts as having no rows, which also keeps productIds.front() in Grant valid.
    // The loop does not stop at the first gap, so each missing product is logged.
    bool all = !productIds.empty();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == nullptr) {
            log::Error("[SDK] product {} has no pay row; the purchase is kept for later", productIds[i]);
            all = false;
        }
    }
    return all;
}

bool DefaultPurchaseListener::WasGranted(std::string_view orderKey) const {
    const auto* data = m_player.Data();
    if (data == nullptr || orderKey.empty()) {
        // With no data loaded, false means only that no grant is known, so Grant tests Data()
        // itself as well.
        return false;
    }
    const auto& orders = data->google_orders();
    return std::find(orders.begin(), orders.end(), orderKey) != orders.end();
}

bool DefaultPurchaseListener::Grant(std::span<const std::string> productIds, std::string_view orderKey, bool resumed,
                                    std::vector<const cfg::PBKxPay*>& rows) {
    // HasRows has to pass before the rows are used: the slot machine test below reads each row
    // without a null check.
    if (orderKey.empty() || !HasRows(productIds) || WasGranted(orderKey) || m_player.Data() == nullptr) {
        return false;
    }
    rows = Rows(productIds);
    // A recovered spin of the slot machine owes the player that spin: recorded in the grant's own save.
    const bool slotMachine = resumed && std::any_of(rows.begin(), rows.end(),
                                                    [](const cfg::PBKxPay* p) { return p->id() == kSlotMachinePayId; });
    const auto owedSpin = [&productIds](player::PlayerData& player) {
        // Logged first, because the next line overwrites the old count.
        log::Info("老虎机掉单:{} productId:{}", player.Data()->slotbuytimes(), productIds.front());
        player.Data()->set_slotbuytimes(1);
    };
    // The player state keeps its own copy of the store kinds, with the same values.
    return player::Grants(m_player).PurchaseCompleted(
        static_cast<player::ESDKType>(static_cast<int32_t>(m_type)), rows, orderKey,
        slotMachine ? std::function<void(player::PlayerData&)>(owedSpin) : nullptr);
}

bool DefaultPurchaseListener::OnPurchaseCompleted(std::span<const std::string> productIds, std::string_view orderKey) {
    std::vector<const cfg::PBKxPay*> rows;
    if (!Grant(productIds, orderKey, false, rows)) {
        return false;
    }
    if (m_hooks.totalPaymentEvents) {
        m_hooks.totalPaymentEvents();
    }
    return true;
}

bool DefaultPurchaseListener::OnResumePurchasedCompleted(std::span<const std::string> productIds,
                                                         std::string_view orderKey) {
    // Grant fills this list for the resume hook, and the hook sees it only after a successful
    // grant.
    std::vector<const cfg::PBKxPay*> rows;
    if (!Grant(productIds, orderKey, true, rows)) {
        return false;
    }
    if (m_hooks.resumeOrders) {
        m_hooks.resumeOrders(rows);
    }
    if (m_hooks.totalPaymentEvents) {
        m_hooks.totalPaymentEvents();
    }
    return true;
}

} // namespace orvel::sdk::billing
