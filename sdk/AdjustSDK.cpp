/*
 * Passes attribution events and revenue to the recorder, turning away empty tokens and, for
 * once-only events, tokens the store already knows.
 */
#include "sdk/AdjustSDK.h"

namespace orvel::sdk {

bool AdjustSDK::SendEvent(std::string_view token, bool onlyFirst) {
    if (token.empty()) {
        return false;
    }
    // Without a `has` callback no token counts as sent.
    if (onlyFirst && m_store.has && m_store.has(token)) {
        return false;
    }
    m_recorder.TrackEvent(token);
    if (onlyFirst && m_store.save) {
        m_store.save(token);
    }
    return true;
}

bool AdjustSDK::SendRevenueEvent(std::string_view token, float amount, std::string_view currency,
                                 std::string_view orderId) {
    if (token.empty()) {
        return false;
    }
    m_recorder.TrackRevenue(token, amount, currency, orderId);
    return true;
}

} // namespace orvel::sdk
