/*
 * Ties a granted pay row to the gift bundle that sold it and writes that bundle into the player
 * data. Expect leaves one expectation for the whole process, and Record uses it up when the pay id
 * matches. Without a match, Record searches the tables for a bundle not bought yet.
 */
#include "shop/themepack/GiftBundleGrant.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/player/PurchaseRecords.h"

namespace orvel::shop::themepack {

namespace log = platform::log;
namespace save = schema::player;

std::optional<GiftBundleGrant::Expected>& GiftBundleGrant::Pending() {
    // There is a single slot, so a new Expect replaces the one before it.
    static std::optional<Expected> pending;
    return pending;
}

void GiftBundleGrant::Expect(const cfg::LimitGiftBundle& bundle, sdk::EPaymentSource source) {
    // Holds a copy of the bundle, so the caller's object need not outlive the purchase.
    Pending() = Expected{bundle, source};
}

void GiftBundleGrant::Forget() {
    Pending().reset();
}

bool GiftBundleGrant::IsBought(const player::PlayerData& player, const cfg::LimitGiftBundle& bundle,
                               sdk::EPaymentSource source) {
    const cfg::PBKxPlayer* data = player.Data();
    return data != nullptr && save::IsGiftBundleBought(*data, static_cast<int32_t>(source), bundle.id());
}

bool GiftBundleGrant::Record(player::PlayerData& player, const cfg::PBKxPay& pay, GiftBundleTables tables) {
    cfg::PBKxPlayer* data = player.Data();
    if (data == nullptr) {
        return false;
    }
    std::optional<Expected>& pending = Pending();
    // An expectation for another pay id is left in place: with 900 expected and 901 granted, 901
    // goes to the table search and 900 keeps waiting.
    if (pending && pending->bundle.bundle_id() == pay.id()) {
        save::RecordGiftBundle(*data, static_cast<int32_t>(pending->source), pending->bundle.id(), player.UtcNow());
        log::Info("[gift bundle] bundle {} bought (pay {})", pending->bundle.id(), pay.id());
        pending.reset();
        return true;
    }
    const auto first = [&](const auto* table, sdk::EPaymentSource source) {
        for (int i = 0; table != nullptr && i < table->gift_bundles_size(); ++i) {
            const cfg::LimitGiftBundle& bundle = table->gift_bundles(i);
            // Bought bundles are skipped, so when two bundles share a pay row, a second recovered
            // order records the second one.
            if (bundle.bundle_id() == pay.id() && !IsBought(player, bundle, source)) {
                save::RecordGiftBundle(*data, static_cast<int32_t>(source), bundle.id(), player.UtcNow());
                log::Info("[gift bundle] bundle {} bought (pay {}, recovered order)", bundle.id(), pay.id());
                return true;
            }
        }
        return false;
    };
    // The || stops at the first hit, so one call records at most one bundle.
    return first(tables.bigExchange, sdk::EPaymentSource::BigExchange) ||
           first(tables.flipCard, sdk::EPaymentSource::FlipCard);
}

} // namespace orvel::shop::themepack
