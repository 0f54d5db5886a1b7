#include "ui/level/ads/RewardedAdStandInBackend.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/RewardedAdStandIn.h"

#include <algorithm>

namespace orvel::ui::level {

using platform::services::AdOutcome;

// m_Alive is a shared pointer to a cell holding this. Callbacks copy the shared pointer, so the
// cell can outlive the backend and still tell them that it is gone.
RewardedAdStandInBackend::RewardedAdStandInBackend(platform::services::RewardedAdStandIn& ads,
                                                   platform::MainThreadQueue& queue, std::string adUnitId)
    : m_Ads(ads), m_Queue(queue), m_AdUnitId(std::move(adUnitId)),
      m_Alive(std::make_shared<RewardedAdStandInBackend*>(this)) {}

RewardedAdStandInBackend::~RewardedAdStandInBackend() {
    *m_Alive = nullptr;
}

bool RewardedAdStandInBackend::IsRewardedVideoReady() const {
    return m_Ads.IsLoaded();
}

void RewardedAdStandInBackend::OnMain(platform::MainThreadQueue& queue,
                                      const std::shared_ptr<RewardedAdStandInBackend*>& alive,
                                      std::function<void(RewardedAdStandInBackend&)> action) {
    // The queue (the engine's) outlives the backend; only the main thread reads `alive`.
    queue.Post([alive, action = std::move(action)] {
        // Checked when the action runs and not when it is posted, because the backend may be
        // destroyed while the action waits in the queue.
        if (*alive != nullptr) {
            action(**alive);
        }
    });
}

void RewardedAdStandInBackend::NotifyStatus(bool ready) {
    // Walks a copy of the list, so a listener may add or remove listeners during its call without
    // breaking the loop.
    for (IRewardedAdListener* listener : std::vector(m_Listeners)) {
        listener->OnRewardedStatusChanged(ready);
    }
}

void RewardedAdStandInBackend::LoadRewardedAd(std::string_view adUnitId) {
    // Captures the queue and the cell but not this, since the backend may already be gone when the
    // service answers.
    m_Ads.Load([queue = &m_Queue, alive = m_Alive](bool filled) {
        OnMain(*queue, alive, [filled](RewardedAdStandInBackend& self) {
            for (IRewardedAdListener* listener : std::vector(self.m_Listeners)) {
                if (filled) {
                    listener->OnAdLoaded();
                } else {
                    listener->OnAdLoadFailed();
                }
            }
            // A filled load is told twice, first as loaded and then as ready. A failed one sends
            // no status, so trying again is left to the listeners.
            if (filled) {
                self.NotifyStatus(true);
            }
        });
    });
}

void RewardedAdStandInBackend::ShowRewardedVideo(std::string_view placement, std::function<void()> onRewarded,
                                                 std::function<void()> onClosed) {
    if (!m_Ads.IsLoaded()) {
        // No video ready: closed at once, and a load starts.
        LoadRewardedAd(m_AdUnitId);
        // Runs inside the ShowRewardedVideo call, so a caller must have its own state ready before
        // calling.
        if (onClosed) {
            onClosed();
        }
        return;
    }
    platform::log::Info("[Ads] rewarded video for {}", placement);
    m_Ads.Show([queue = &m_Queue, alive = m_Alive, onRewarded = std::move(onRewarded),
                onClosed = std::move(onClosed)](AdOutcome outcome) mutable {
        OnMain(*queue, alive,
               [outcome, onRewarded = std::move(onRewarded),
                onClosed = std::move(onClosed)](RewardedAdStandInBackend& self) {
                   // The reward needs a fully watched video, while onClosed follows every outcome
                   // and always comes second. If the backend is destroyed first, neither callback
                   // runs.
                   if (outcome == AdOutcome::Watched && onRewarded) {
                       onRewarded();
                   }
                   if (onClosed) {
                       onClosed();
                   }
                   // Told after onClosed, when the caller has finished with this video; a listener
                   // can answer the false status by loading the next one.
                   self.NotifyStatus(false);
               });
    });
}

void RewardedAdStandInBackend::ReportAdRevenue(const AdRevenueInfo& info) {
    // The stand-in pays no revenue; a report from elsewhere is only logged.
    platform::log::Info("[Ads] ad revenue {} USD from {} ({})", info.revenue, info.networkName, info.placement);
}

// Null is ignored, so the notifying loops can call each entry without a check.
void RewardedAdStandInBackend::AddListener(IRewardedAdListener* listener) {
    if (listener != nullptr) {
        m_Listeners.push_back(listener);
    }
}

// Removes every entry of the listener, including repeated ones; an unknown listener changes
// nothing.
void RewardedAdStandInBackend::RemoveListener(IRewardedAdListener* listener) {
    m_Listeners.erase(std::remove(m_Listeners.begin(), m_Listeners.end(), listener), m_Listeners.end());
}

} // namespace orvel::ui::level
