/*
 * Turns the product ids of a store order into pay rows and grants them together under the order's
 * id. Both completion paths resolve the rows first, turn away an empty or already recorded order
 * id, and call the hooks only after Grant has returned true. Lookups share the product map and the
 * refused set, which LazyInitPays fills at the first use.
 */
#include "shop/purchase/PurchaseListener.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>

namespace orvel::shop {

namespace log = platform::log;

PurchaseListener::PurchaseListener(sdk::ESDKType type, std::function<const cfg::PBKxPays*()> pays,
                                   player::PlayerData& player, Hooks hooks)
    : m_SDKType(type), m_payTable(std::move(pays)), m_player(player), m_hooks(std::move(hooks)) {}

void PurchaseListener::LazyInitPays() const {
    // An engaged m_Pays marks the map as built, even when the table held no rows. It stays
    // disengaged while the table is missing, which is what lets a later call try again.
    if (m_Pays) {
        return;
    }
    const cfg::PBKxPays* table = m_payTable ? m_payTable() : nullptr;
    if (table == nullptr) {
        log::Error("[Shop] no PBKxPays table: store purchases cannot be granted yet");
        return; // tried again at the next use
    }
    m_Pays.emplace();
    for (const cfg::PBKxPay& pay : table->pays()) {
        // Rows without a product id would otherwise collide with each other under the empty key
        // and be reported as duplicates.
        if (pay.product_id().empty()) {
            continue;
        }
        // try_emplace keeps the first row, and the insert into m_refused succeeds once per id.
        // With one id on rows 5, 8 and 9, the log names 5 and 8, and row 9 adds nothing. The map
        // holds pointers into the table, so the table's rows must stay in place as long as this
        // listener is used.
        const auto [at, added] = m_Pays->try_emplace(pay.product_id(), &pay);
        if (!added && m_refused.insert(pay.product_id()).second) {
            // Which row the player paid for cannot be told: neither is granted, the purchase stays with the store.
            log::Error("[Shop] product {} is on pay rows {} and {}: its purchases are refused", pay.product_id(),
                       at->second->id(), pay.id());
        }
    }
}

std::optional<std::vector<const cfg::PBKxPay*>> PurchaseListener::Rows(std::span<const std::string> productIds) const {
    LazyInitPays();
    // An empty id list counts as unresolved, so a returned vector holds at least one row.
    if (!m_Pays || productIds.empty()) {
        return std::nullopt;
    }
    std::vector<const cfg::PBKxPay*> rows;
    for (const std::string& id : productIds) {
        const auto it = m_Pays->find(id);
        // A refused id is still in the map with its first row, so finding it is not enough. One
        // bad id drops the whole order: of three ids with one unknown, none is granted.
        if (it == m_Pays->end() || m_refused.contains(id)) {
            log::Error("[Shop] product {} has no single pay row; its purchase is kept for later", id);
            return std::nullopt;
        }
        rows.push_back(it->second);
    }
    return rows;
}

bool PurchaseListener::HasRows(std::span<const std::string> productIds) const {
    return Rows(productIds).has_value();
}

bool PurchaseListener::WasGranted(std::string_view orderKey) const {
    const auto* data = m_player.Data();
    // Missing player data also reads as not granted, so a false here does not mean that a grant
    // can go ahead; the completion methods test the data and the order id themselves.
    if (data == nullptr || orderKey.empty()) {
        return false;
    }
    const auto& orders = data->google_orders();
    return std::find(orders.begin(), orders.end(), orderKey) != orders.end();
}

bool PurchaseListener::Grant(const std::vector<const cfg::PBKxPay*>& rows, std::string_view orderId,
                             const std::function<void(player::PlayerData&)>& alsoInGrant) {
    // The player state keeps its own copy of the store kinds, with the same values.
    return player::Grants(m_player).PurchaseCompleted(static_cast<player::ESDKType>(static_cast<int32_t>(m_SDKType)),
                                                      rows, orderId, alsoInGrant);
}

bool PurchaseListener::OnPurchaseCompleted(std::span<const std::string> productIds, std::string_view orderId) {
    const auto rows = Rows(productIds);
    // The tests run left to right and Grant comes last, so nothing is written unless each earlier
    // test has passed.
    if (!rows || orderId.empty() || WasGranted(orderId) || m_player.Data() == nullptr || !Grant(*rows, orderId)) {
        return false;
    }
    if (m_hooks.totalPaymentEvents) {
        m_hooks.totalPaymentEvents();
    }
    return true;
}

bool PurchaseListener::OnResumePurchasedCompleted(std::span<const std::string> productIds, std::string_view orderId) {
    const auto rows = Rows(productIds);
    if (!rows || orderId.empty() || WasGranted(orderId) || m_player.Data() == nullptr) {
        return false;
    }
    // The spin given back is written inside the grant, so that its own save holds it: a stop cannot owe or
    // repeat it, and a failed grant leaves it out.
    const auto owedSpin = [&rows](player::PlayerData& player) {
        for (const cfg::PBKxPay* pay : *rows) {
            if (pay->id() == kSlotMachinePayId) {
                log::Info("老虎机掉单:{} productId:{}", player.Data()->slotbuytimes(), pay->product_id());
                // Sets the value instead of adding to it: an order with this row twice still
                // leaves 1. The line above logs the value from before the change.
                player.Data()->set_slotbuytimes(1);
            }
        }
    };
    if (!Grant(*rows, orderId, owedSpin)) {
        return false;
    }
    // The server record's copy is not part of the save.
    for (const cfg::PBKxPay* pay : *rows) {
        // Reached only after a successful grant, and counted per row: two such rows in one order
        // take the counter from 2 to 4.
        if (pay->id() == kOneDollarPayId) {
            auto* base = m_player.MutableUserDB().mutable_base();
            base->set_onedollardoubletimes(base->onedollardoubletimes() + 1);
        }
    }
    if (m_hooks.resumeOrders) {
        m_hooks.resumeOrders(*rows);
    }
    if (m_hooks.totalPaymentEvents) {
        m_hooks.totalPaymentEvents();
    }
    return true;
}

} // namespace orvel::shop
