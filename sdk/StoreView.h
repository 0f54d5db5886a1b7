#pragma once
// The store review prompt: asked for once per installation, when story task 11108 ends. The first
// request sets the preference mark "StoreViewReviewed"; with the mark set, Init subscribes to nothing.
// The store never says whether the player reviewed, so the mark stands for "asked".
//
//   StoreView review({.prefs = &prefs, .review = &reviewSink});
//   review.Init([&](auto onEndTask) { return taskManager.SubscribeOnEndTask(onEndTask); });
//
// The end-of-task event comes through a seam: `subscribe` adds the handler and returns what removes it.
// Main thread only.

#include "platform/prefs/Preferences.h"
#include "platform/services/ServiceSink.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvel::sdk {

class StoreView {
public:
    static constexpr int32_t kReviewTaskId = 11108;
    static constexpr std::string_view kReviewedPreference = "StoreViewReviewed";

    using Unsubscribe = std::function<void()>;
    using Subscribe = std::function<Unsubscribe(std::function<void(int32_t taskId)> onEndTask)>;

    struct Options {
        platform::prefs::Preferences* prefs = nullptr;
        // The platform's review prompt (a request line per prompt).
        platform::services::ServiceSink* review = nullptr;
    };

    explicit StoreView(Options options) : m_options(options) {}
    ~StoreView();
    StoreView(const StoreView&) = delete;
    StoreView& operator=(const StoreView&) = delete;

    void Init(Subscribe subscribe);
    bool IsSubscribed() const { return static_cast<bool>(m_unsubscribe); }

private:
    void OnEndTask(int32_t taskId);

    Options m_options;
    Unsubscribe m_unsubscribe;
};

} // namespace orvel::sdk
