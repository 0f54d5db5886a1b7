/*
 * Runs one store purchase from the offline check to the closing callback, and builds the list its
 * reward pop-up shows. Execute stages the extra rewards in m_pending, which it shares with the
 * hook that HookExtras registers; the hook claims them when the matching row is granted and sets a
 * flag. After the await, Execute reads that flag to decide whether it must claim them itself. Auto
 * sync is off while the purchase and the pop-up run.
 */
#include "shop/purchase/SDKPurchaseProcess.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "schema/player/GiftPackRecords.h"
#include "ui/framework/counters/AnimateRewardProcess.h"

namespace orvel::shop {

namespace log = platform::log;

std::vector<SDKPurchaseProcess::Reward>
SDKPurchaseProcess::RewardList(const cfg::PBKxPay& pay, bool doubleFlag,
                               const std::optional<std::vector<Reward>>& extraRewards, bool accumulateOpen) {
    std::vector<Reward> rewards;
    // Doubled in 64 bits and then capped: 1,500,000,000 diamonds become 3,000,000,000, which is
    // stored as 2,147,483,647. The diamond entry is added even when its count is 0.
    const int64_t diamonds = static_cast<int64_t>(pay.diamond()) << (doubleFlag ? 1 : 0);
    rewards.emplace_back(kDiamondItemId, static_cast<int32_t>(std::min<int64_t>(diamonds, INT32_MAX)));
    for (int slot = 1; slot <= 9; ++slot) {
        const schema::config::ItemCount item = schema::config::PaySlot(pay, slot);
        if (item.count >= 1) {
            rewards.emplace_back(item.itemId, item.count);
        }
    }
    if (extraRewards) {
        rewards.insert(rewards.end(), extraRewards->begin(), extraRewards->end());
    }
    if (accumulateOpen) {
        rewards.emplace_back(kAccumulatePointItemId, pay.point());
    }
    return rewards;
}

void SDKPurchaseProcess::HookExtras(player::PlayerData& player) {
    // Compares addresses, so repeated purchases for the player state hooked last do not stack up
    // further hooks.
    if (m_hooked == &player) {
        return;
    }
    m_hooked = &player;
    // The hook stays with the player state; it holds the pending extras only, never this flow.
    player.AddPurchaseGrantHook([pending = m_pending](player::PlayerData& granted, const cfg::PBKxPay& row) {
        // The id test keeps the grant of another row from taking these extras, and the granted
        // flag keeps a second grant of the same row from claiming them twice.
        if (pending->granted || pending->rewards.empty() || row.id() != pending->payId) {
            return;
        }
        player::Grants(granted).Claim(pending->rewards, player::EItemReason::Payment);
        pending->granted = true;
    });
}

void SDKPurchaseProcess::SetAutoSync(bool autoSync) const {
    if (m_services.setAutoSync) {
        m_services.setAutoSync(autoSync);
    } else {
        ui::AnimateRewardProcess::SetAutoSync(autoSync);
    }
}

platform::Task<void> SDKPurchaseProcess::Execute(const cfg::PBKxPay& config, EPaymentSource source,
                                                 std::function<void()> success, std::function<void()> fail,
                                                 bool rewardUI, bool push,
                                                 std::optional<std::vector<Reward>> extraRewards, bool simpleView) {
    // Tested before any member is set or extras are staged, so an offline call leaves the state of
    // an earlier run alone. For that reason it calls the fail argument directly, not onFail.
    if (m_services.isOffline && m_services.isOffline()) {
        if (m_services.promptOffline) {
            m_services.promptOffline();
        }
        if (fail) {
            fail();
        }
        co_return;
    }
    payConfig = &config;
    paymentSource = source;
    onSuccess = std::move(success);
    onFail = std::move(fail);
    // A copy: the row may be a cached one that a later store answer rewrites while this run waits.
    const cfg::PBKxPay pay = config;

    // Without a player state doubleFlag stays false.
    player::PlayerData* player = m_services.player ? m_services.player() : nullptr;
    // Taken before the purchase: the grant fills DoubleFlag under the same test and doubles the diamonds.
    const bool doubleFlag = pay.type() == cfg::EPayType_Mall && player != nullptr && player->Data() != nullptr &&
                            schema::player::IsDoubleDiamondsDue(*player->Data());
    // The hook and its data must be in place before the purchase starts, since the grant happens
    // while the purchase is awaited.
    if (extraRewards && !extraRewards->empty() && player != nullptr) {
        HookExtras(*player);
        *m_pending = {.payId = pay.id(), .rewards = *extraRewards, .granted = false};
    }
    SetAutoSync(false);

    sdk::SDK::PurchaseResult result{false, "UI_Purchase_Fail"};
    try {
        platform::Task<sdk::SDK::PurchaseResult> purchase =
            m_services.purchase ? m_services.purchase(pay.id(), pay.price(), pay.product_id(), source)
                                : sdk::SDK::Purchase(pay.id(), pay.price(), pay.product_id(), source);
        result = co_await purchase;
    } catch (...) {
        *m_pending = {};
        // By now the staged extras are cleared, so a later grant of the same pay id cannot pick
        // them up. Neither callback runs on this road; the awaiting caller gets the exception
        // instead.
        SetAutoSync(true);
        throw;
    }

    // Read before the reset below, which clears the flag too. The reset writes through the shared
    // pointer, so the registered hook sees an empty list and ignores later grants.
    const bool extrasInGrant = m_pending->granted;
    *m_pending = {};
    if (result.success) {
        if (extraRewards && player != nullptr && !extrasInGrant) {
            // The store answered without granting this row here: the extras still reach the player, in one save.
            log::Warning("[Shop] pay {} succeeded without its grant; its extra rewards are granted on their own",
                         pay.id());
            player::Grants(*player).Claim(*extraRewards, player::EItemReason::Payment);
        }
        if (rewardUI && !simpleView && m_services.showRewards) {
            const bool accumulateOpen = m_services.isAccumulateOpen && m_services.isAccumulateOpen();
            try {
                platform::Task<void> shown =
                    m_services.showRewards(RewardList(pay, doubleFlag, extraRewards, accumulateOpen), push);
                co_await shown;
            } catch (const std::exception& e) {
                // A pop-up that throws does not turn the purchase into a failure: the sync, the
                // counters and onSuccess still follow.
                log::Error("[Shop] the reward pop-up of pay {} failed: {}", pay.id(), e.what());
            }
        }
        // Switched back on only once the pop-up's task has ended, and before the counters are
        // played.
        SetAutoSync(true);
        if (m_services.playCounters) {
            m_services.playCounters();
        }
        if (onSuccess) {
            onSuccess();
        }
        co_return;
    }
    if (m_services.showFailed) {
        m_services.showFailed("Match3", result.failKey);
    }
    SetAutoSync(true);
    // Called last, when the panel has been requested and sync is on again, so the callback meets
    // the same sync state as onSuccess does.
    if (onFail) {
        onFail();
    }
}

} // namespace orvel::shop
