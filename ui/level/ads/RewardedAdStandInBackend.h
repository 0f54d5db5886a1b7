#pragma once
// The rewarded-video services over the desktop stand-in: a load fills or finds no fill, a shown video plays
// for the configured time and ends watched or skipped, as the stand-in's settings say. The stand-in answers
// on its worker thread; every answer is handed to the main thread before a callback or listener runs.
//
//   RewardedAdStandInBackend ads(sdkServices.RewardedAds(), engine.GetMainThreadQueue(), "orvel-rewarded");
//   ADRewardManager::Instance().SetBackend(&ads);
//
// A shown video uses the loaded one up: the rewarded status then reads not ready. Main thread only, apart
// from the stand-in's own thread; outlives the manager's use of it.

#include "ui/level/ads/RewardedAdBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace orvel::platform {
class MainThreadQueue;
}
namespace orvel::platform::services {
class RewardedAdStandIn;
}

namespace orvel::ui::level {

class RewardedAdStandInBackend final : public IRewardedAdBackend {
public:
    RewardedAdStandInBackend(platform::services::RewardedAdStandIn& ads, platform::MainThreadQueue& queue,
                             std::string adUnitId);
    ~RewardedAdStandInBackend() override;

    std::string RewardedAdUnitId() const override { return m_AdUnitId; }
    bool IsRewardedVideoReady() const override;
    void ShowRewardedVideo(std::string_view placement, std::function<void()> onRewarded,
                           std::function<void()> onClosed) override;
    void LoadRewardedAd(std::string_view adUnitId) override;
    void ReportAdRevenue(const AdRevenueInfo& info) override;
    void AddListener(IRewardedAdListener* listener) override;
    void RemoveListener(IRewardedAdListener* listener) override;

private:
    // Runs `action` on the main thread while the backend still exists.
    static void OnMain(platform::MainThreadQueue& queue, const std::shared_ptr<RewardedAdStandInBackend*>& alive,
                       std::function<void(RewardedAdStandInBackend&)> action);
    void NotifyStatus(bool ready);

    platform::services::RewardedAdStandIn& m_Ads;
    platform::MainThreadQueue& m_Queue;
    std::string m_AdUnitId;
    std::vector<IRewardedAdListener*> m_Listeners;
    // Shared with the posted answers, which test it before they touch the backend.
    std::shared_ptr<RewardedAdStandInBackend*> m_Alive;
};

} // namespace orvel::ui::level
