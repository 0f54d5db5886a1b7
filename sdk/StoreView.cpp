/*
 * Waits for one story task to end, then records a single review request and stops listening.
 */
#include "sdk/StoreView.h"

#include "platform/core/Log.h"

namespace orvel::sdk {

StoreView::~StoreView() {
    // The handler holds a bare this, so it must be removed before the object goes.
    if (m_unsubscribe) {
        m_unsubscribe();
    }
}

void StoreView::Init(Subscribe subscribe) {
    if (m_options.prefs != nullptr && m_options.prefs->GetInt(kReviewedPreference) != 0) {
        return;
    }
    // A second Init while subscribed changes nothing, so the handler is never added twice.
    if (subscribe && !m_unsubscribe) {
        m_unsubscribe = subscribe([this](int32_t taskId) { OnEndTask(taskId); });
    }
}

void StoreView::OnEndTask(int32_t taskId) {
    if (taskId != kReviewTaskId) {
        return;
    }
    if (m_options.prefs != nullptr) {
        // Saved before the request is recorded, so a stop in between cannot lead to a second
        // prompt.
        m_options.prefs->SetInt(kReviewedPreference, 1);
        m_options.prefs->Save();
    }
    if (m_options.review != nullptr) {
        m_options.review->Record("request", "store_review", nlohmann::ordered_json{{"task", taskId}});
    }
    platform::log::Info("[SDK] store review asked for after task {}", taskId);
    // Once only: the handler goes (after this call returns, in the event's own safe way).
    if (Unsubscribe unsubscribe = std::move(m_unsubscribe)) {
        // A moved-from std::function has no promised state; clearing it makes IsSubscribed answer
        // false.
        m_unsubscribe = {};
        unsubscribe();
    }
}

} // namespace orvel::sdk
