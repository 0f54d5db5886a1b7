/*
 * Posts the pass records and decides whether the once-only ones may go out. Order ids are
 * remembered in memory, while the season unlock and the total pass end are gated through
 * preferences. The total pass start must run first, because the end and claim records read back
 * the start text it stored.
 */
#include "analytics/records/PassEvents.h"

#include "analytics/records/EventGates.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

#include <fmt/format.h>

namespace orvel::analytics {
namespace {

std::set<std::string>& PurchasesSent() {
    static std::set<std::string> sent;
    return sent;
}

// Built from the current user id at each call, so after a change of user the earlier user's start
// is not found. User "u7" and activity 12 give "u7_totalpass_12".
std::string TotalPassKey(int32_t activityId) {
    return fmt::format("{}_totalpass_{}", CurrentUserId(), activityId);
}

} // namespace

void PassEvents::SendStart(int32_t seasonId, int32_t level) {
    PostRecord(kBpStartEvent, {seasonId, level});
}

bool PassEvents::SendUnlockShopOnce(platform::prefs::Preferences& prefs, int32_t seasonId, int32_t shopId,
                                    int32_t level, int32_t tokens) {
    // The key holds no shop id, so a second shop in the same season is also refused.
    if (!TakeIntGate(prefs, fmt::format("{}_{}", CurrentUserId(), seasonId))) {
        return false;
    }
    PostRecord(kBpUnlockShopEvent, {seasonId, shopId, level, tokens});
    return true;
}

bool PassEvents::SendPurchase(std::string_view orderId, int32_t seasonId, int32_t tokens, int64_t oddTime) {
    // The insertion both tests and marks: `second` is false when the id is already in the set. An
    // empty id counts like any other, so it passes once.
    if (!PurchasesSent().emplace(orderId).second) {
        platform::log::Info("[Analytics] bp_purchase of order {} was already sent", orderId);
        return false;
    }
    PostRecord(kBpPurchaseEvent, {seasonId, tokens, oddTime});
    return true;
}

void PassEvents::SendBuyItem(int32_t seasonId, int32_t itemId, int32_t cost, int32_t oddTokens) {
    // The zeros stand in the ItemNum and GoodsID positions.
    PostRecord(kBpBuyItemEvent, {seasonId, itemId, 0, cost, 0, oddTokens});
}

void PassEvents::SendClaimReward(int32_t step, int32_t rewardType) {
    PostRecord(kBpClaimRewardEvent, {step, rewardType});
}

bool PassEvents::IsDailyGiftDue(std::optional<platform::DateTime> lastDay, const platform::DateTime& today) {
    // The test is inequality, so a last day later than today also counts as due. 23:59 and 00:01
    // the next morning are different days.
    return !lastDay || lastDay->Date() != today.Date();
}

void PassEvents::SendDailyReward() {
    PostRecord(kBpDailyRewardEvent, {});
}

void PassEvents::SendBuyTokens(int32_t seasonId, int32_t tokens, int32_t cost, int32_t costType,
                               std::optional<std::string> price, int32_t oddTokens) {
    // An absent price still takes its slot as a default FieldValue, so OddTokens stays sixth.
    PostRecord(kBpBuyTokensEvent,
               {seasonId, tokens, cost, costType, price ? FieldValue(std::move(*price)) : FieldValue(), oddTokens});
}

void PassEvents::SendTotalPassStart(platform::prefs::Preferences& prefs, int32_t activityId,
                                    const platform::DateTime& localNow, int32_t level) {
    // One text goes to both the preferences and the record, so later records of this issue can
    // carry the same StartTime.
    const std::string start = SortableText(localNow);
    CloseTextGate(prefs, TotalPassKey(activityId), start);
    PostRecord(kTotalPassStartEvent, {activityId, start, level});
}

bool PassEvents::SendTotalPassEndOnce(platform::prefs::Preferences& prefs, int32_t activityId, int32_t levelDone,
                                      int32_t totalLevel, int32_t level, int32_t stageDone) {
    const std::string key = TotalPassKey(activityId);
    const std::string start = prefs.GetString(key);
    // The start test must come first: short-circuiting keeps an end without a start from using up
    // the "_end" gate, which a later valid end needs.
    if (start.empty() || !TakeIntGate(prefs, key + "_end")) {
        return false;
    }
    PostRecord(kTotalPassEndEvent, {activityId, start, levelDone, totalLevel, level, stageDone});
    return true;
}

void PassEvents::SendTotalPassClaim(const platform::prefs::Preferences& prefs, int32_t activityId, int32_t stage,
                                    int32_t level, double oddTime) {
    PostRecord(kTotalPassClaimEvent, {activityId, prefs.GetString(TotalPassKey(activityId)), stage, level, oddTime});
}

void PassEvents::ResetForTests() {
    // Empties only the in-memory order ids; gates held in preferences stay as they are.
    PurchasesSent().clear();
}

} // namespace orvel::analytics
