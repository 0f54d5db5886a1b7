#pragma once
// What a token gift bundle's purchase records: the bundle id in the record map of its event (big exchange
// or flip card), kept by the purchase grant in the grant's own save.
//
//   GiftBundleGrant::Expect(bundle, EPaymentSource::FlipCard);    // the widget, before the store road
//   GiftBundleGrant::Record(player, pay, tables);                  // the grant hook, per granted product
//
// The grant records the expected bundle when it sells the granted product. A product granted without
// that (an order recovered at the next start) records the first bundle of the tables that sells it and
// is not bought yet, big exchange first. Records are never cleared. Main thread only.

#include "sdk/core/SDKTypes.h"

#include "PBActivityBigExchange.pb.h"
#include "PBKxPay.pb.h"

#include <optional>

namespace orvel::player {
class PlayerData;
}

namespace orvel::shop::themepack {

namespace cfg = ::Orvel::Match3::Config;

struct GiftBundleTables {
    const cfg::BigExchangeLimitGiftBundle* bigExchange = nullptr;
    const cfg::FlipCardLimitGiftBundle* flipCard = nullptr;
};

class GiftBundleGrant {
public:
    static void Expect(const cfg::LimitGiftBundle& bundle, sdk::EPaymentSource source);
    static void Forget();
    // True when a bundle was recorded (no save of its own).
    static bool Record(player::PlayerData& player, const cfg::PBKxPay& pay, GiftBundleTables tables);
    static bool IsBought(const player::PlayerData& player, const cfg::LimitGiftBundle& bundle,
                         sdk::EPaymentSource source);

private:
    struct Expected {
        cfg::LimitGiftBundle bundle;
        sdk::EPaymentSource source;
    };
    static std::optional<Expected>& Pending();
};

} // namespace orvel::shop::themepack
