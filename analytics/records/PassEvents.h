#pragma once
// The battle pass and total pass records and their once-only rules. The senders never throw.
//
//   PassEvents::SendUnlockShopOnce(prefs, seasonId, shopId, level, tokens);   // once per user and season
//   PassEvents::SendPurchase(orderId, seasonId, tokens, oddTime);             // once per purchase

#include "analytics/core/Record.h"
#include "platform/core/DateTime.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::analytics {

inline constexpr FieldSpec kBpStartFields[] = {
    {"SeasonID", FieldType::Int},
    {"Level", FieldType::Int},
};
inline constexpr RecordSpec kBpStartEvent{"bp_start", kBpStartFields};
inline constexpr FieldSpec kBpUnlockShopFields[] = {
    {"SeasonID", FieldType::Int},
    {"ShopID", FieldType::Int},
    {"Level", FieldType::Int},
    {"Token", FieldType::Int},
};
inline constexpr RecordSpec kBpUnlockShopEvent{"bp_unlockshop", kBpUnlockShopFields};
inline constexpr FieldSpec kBpPurchaseFields[] = {
    {"SeasonID", FieldType::Int},
    {"Token", FieldType::Int},
    {"OddTime", FieldType::Long},
};
inline constexpr RecordSpec kBpPurchaseEvent{"bp_purchase", kBpPurchaseFields};
inline constexpr FieldSpec kBpBuyItemFields[] = {
    {"SeasonID", FieldType::Int}, {"ItemID", FieldType::Int},  {"ItemNum", FieldType::Int},
    {"Cost", FieldType::Int},     {"GoodsID", FieldType::Int}, {"OddTokens", FieldType::Int},
};
inline constexpr RecordSpec kBpBuyItemEvent{"bp_buyitem", kBpBuyItemFields};
inline constexpr FieldSpec kBpClaimRewardFields[] = {
    {"Step", FieldType::Int},
    {"RewardType", FieldType::Int},
};
inline constexpr RecordSpec kBpClaimRewardEvent{"bp_claimReward", kBpClaimRewardFields};
inline constexpr FieldSpec kBpBuyTokensFields[] = {
    {"SeasonID", FieldType::Int}, {"Token", FieldType::Int},  {"Cost", FieldType::Int},
    {"CostType", FieldType::Int}, {"Price", FieldType::Text}, {"OddTokens", FieldType::Int},
};
inline constexpr RecordSpec kBpBuyTokensEvent{"bp_buytokens", kBpBuyTokensFields};
inline constexpr FieldSpec kBpCompleteTaskFields[] = {
    {"SeasonID", FieldType::Int},
    {"TaskID", FieldType::Int},
    {"TaskType", FieldType::Text},
};
inline constexpr RecordSpec kBpCompleteTaskEvent{"bp_task_done", kBpCompleteTaskFields};
inline constexpr FieldSpec kBpClaimTaskFields[] = {
    {"SeasonID", FieldType::Int}, {"TaskID", FieldType::Int},    {"TaskType", FieldType::Text},
    {"Token", FieldType::Int},    {"OddTokens", FieldType::Int},
};
inline constexpr RecordSpec kBpClaimTaskEvent{"bp_task_claim", kBpClaimTaskFields};
inline constexpr FieldSpec kTotalPassStartFields[] = {
    {"ActivityId", FieldType::Int},
    {"StartTime", FieldType::Text},
    {"Level", FieldType::Int},
};
inline constexpr RecordSpec kTotalPassStartEvent{"ev_TPL_start", kTotalPassStartFields};
inline constexpr FieldSpec kTotalPassEndFields[] = {
    {"ActivityId", FieldType::Int}, {"StartTime", FieldType::Text}, {"LevelDone", FieldType::Int},
    {"TotalLevel", FieldType::Int}, {"Level", FieldType::Int},      {"StageDone", FieldType::Int},
};
inline constexpr RecordSpec kTotalPassEndEvent{"ev_TPL_end", kTotalPassEndFields};
inline constexpr FieldSpec kTotalPassClaimFields[] = {
    {"ActivityId", FieldType::Int}, {"StartTime", FieldType::Text}, {"Stage", FieldType::Int},
    {"Level", FieldType::Int},      {"OddTime", FieldType::Double},
};
inline constexpr RecordSpec kTotalPassClaimEvent{"ev_TPL_claim", kTotalPassClaimFields};
inline constexpr RecordSpec kBpDailyRewardEvent{"bp_dailyreward", std::span<const FieldSpec>()};

class PassEvents {
public:
    static void SendStart(int32_t seasonId, int32_t level);
    // Sent once per user id and season on the device (the key "{user id}_{season id}"); true when sent.
    static bool SendUnlockShopOnce(platform::prefs::Preferences& prefs, int32_t seasonId, int32_t shopId, int32_t level,
                                   int32_t tokens);
    // One record per purchase: a purchase reported again (the same order id) is dropped with a log line.
    static bool SendPurchase(std::string_view orderId, int32_t seasonId, int32_t tokens, int64_t oddTime);
    static void SendBuyItem(int32_t seasonId, int32_t itemId, int32_t cost, int32_t oddTokens);
    // 1: a free-lane reward claimed; 2: the paid lane's several rewards shown.
    static void SendClaimReward(int32_t step, int32_t rewardType);
    // The daily gift is due when the last one was taken on another calendar day (the whole date counts,
    // not only the day of the month). `lastDay`: the date of the last gift, absent before the first.
    static bool IsDailyGiftDue(std::optional<platform::DateTime> lastDay, const platform::DateTime& today);
    static void SendDailyReward();
    // `price`: the store product's price text; absent for an offer paid with an item.
    static void SendBuyTokens(int32_t seasonId, int32_t tokens, int32_t cost, int32_t costType,
                              std::optional<std::string> price, int32_t oddTokens);

    // Total pass. The start stores its start text under "{user id}_totalpass_{issue}".
    static void SendTotalPassStart(platform::prefs::Preferences& prefs, int32_t activityId,
                                   const platform::DateTime& localNow, int32_t level);
    // Once per issue on the device, and only for an issue whose start was recorded here.
    static bool SendTotalPassEndOnce(platform::prefs::Preferences& prefs, int32_t activityId, int32_t levelDone,
                                     int32_t totalLevel, int32_t level, int32_t stageDone);
    static void SendTotalPassClaim(const platform::prefs::Preferences& prefs, int32_t activityId, int32_t stage,
                                   int32_t level, double oddTime);

    static void ResetForTests();
};

} // namespace orvel::analytics
