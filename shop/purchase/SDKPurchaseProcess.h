#pragma once
// The shared store purchase flow that shop, gift-pack and price-button widgets run: one instance for the
// process, fetched with GameLogic::GetFlow<SDKPurchaseProcess>().
//
//   co_await GameLogic::GetFlow<SDKPurchaseProcess>().Execute(pay, EPaymentSource::None, onBought, {});
//
// Offline (no session token or no internet): the offline notice and `onFail`, nothing reaches the store.
// Otherwise the counters freeze, SDK::Purchase runs the store road (the goods are granted and saved inside
// it, before it returns), and then:
// - success: the extra rewards were granted in the purchase's own save (a grant hook); with `rewardUI` the
//   reward pop-up shows (11, diamonds, doubled when this was the first mall purchase since the double-charge
//   clear), the pay slots 1..9 with a count, the extras, and (87, points) while the accumulated-purchase event
//   shows; the task waits for its close; then the counters follow again and `onSuccess` runs;
// - failure: the result panel with "Match3" and the fail key, the counters follow again, `onFail` runs.
// The task ends once all of that is done. One purchase at a time (the store flow refuses a second one).
// Main thread only.

#include "platform/core/Task.h"
#include "player/ItemEnums.h"
#include "sdk/core/SDK.h"
#include "sdk/core/SDKTypes.h"
#include "ui/framework/GameLogic.h"

#include "PBKxPay.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::shop {

namespace cfg = ::Orvel::Match3::Config;
using sdk::EPaymentSource;

inline constexpr int32_t kDiamondItemId = 11;
// Stands for the accumulated-purchase points in a purchase's pop-up; shown only, never granted.
inline constexpr int32_t kAccumulatePointItemId = 87;

class SDKPurchaseProcess : public ui::GameFlow {
public:
    using Reward = std::pair<int32_t, int32_t>; // item id, count

    struct Services {
        // No session token or no internet.
        std::function<bool()> isOffline = {};
        // UIManager::PromptOffline(showNetwork, push) with both set.
        std::function<void()> promptOffline = {};
        std::function<player::PlayerData*()> player = {};
        // Empty: SDK::Purchase.
        std::function<platform::Task<sdk::SDK::PurchaseResult>(int32_t payId, float price, std::string productId,
                                                               EPaymentSource source)>
            purchase = {};
        // AccumulateChargeControler.IsOpenInMatch; empty: not shown.
        std::function<bool()> isAccumulateOpen = {};
        // Opens (or pushes) the reward pop-up with these rewards; the task ends when it has closed.
        std::function<platform::Task<void>(std::vector<Reward> rewards, bool push)> showRewards = {};
        // The result panel as failed, with a text of a table.
        std::function<void(std::string_view table, std::string_view key)> showFailed = {};
        // The counters' reward sync switch; empty: AnimateRewardProcess::SetAutoSync.
        std::function<void(bool autoSync)> setAutoSync = {};
        // The screen's counters count to what the purchase gave (after the pop-up; none: nothing).
        std::function<void()> playCounters = {};
    };

    explicit SDKPurchaseProcess(Services services) : m_services(std::move(services)) {}

    platform::Task<void> Execute(const cfg::PBKxPay& config, EPaymentSource source, std::function<void()> onSuccess,
                                 std::function<void()> onFail, bool rewardUI = true, bool push = false,
                                 std::optional<std::vector<Reward>> extraRewards = std::nullopt,
                                 bool simpleView = false);

    // The pop-up's list for a bought row, in its order.
    static std::vector<Reward> RewardList(const cfg::PBKxPay& pay, bool doubleFlag,
                                          const std::optional<std::vector<Reward>>& extraRewards, bool accumulateOpen);

    // The run's arguments, read back when the purchase ends.
    const cfg::PBKxPay* payConfig = nullptr;
    EPaymentSource paymentSource = EPaymentSource::None;
    std::function<void()> onSuccess;
    std::function<void()> onFail;

private:
    // The extra rewards of the running purchase, granted by a purchase grant hook inside the purchase's save.
    struct PendingExtras {
        int32_t payId = 0;
        std::vector<Reward> rewards;
        bool granted = false;
    };

    void HookExtras(player::PlayerData& player);
    void SetAutoSync(bool autoSync) const;

    Services m_services;
    std::shared_ptr<PendingExtras> m_pending = std::make_shared<PendingExtras>();
    const player::PlayerData* m_hooked = nullptr;
};

} // namespace orvel::shop
