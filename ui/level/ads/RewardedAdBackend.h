#pragma once
// The outside services behind rewarded videos, as the rewarded-ad manager drives them: the publisher's ad
// suite shows a video for a placement name and reports whether one is ready; the mediation SDK loads one
// for the ad unit and reports loads, load failures and paid revenue; the attribution SDK takes the revenue.
//
//   backend.AddListener(&manager);                       // once per listener
//   backend.LoadRewardedAd(backend.RewardedAdUnitId());
//   backend.ShowRewardedVideo("add_step", onRewarded, onClosed);
//
// Every callback and listener call arrives on the main thread. Without a ready video the suite calls
// `onClosed` at once (and starts a load); after a video it calls `onRewarded` when the reward was earned and
// then `onClosed`.

#include <functional>
#include <string>
#include <string_view>

namespace orvel::ui::level {

struct AdRevenueInfo {
    std::string adUnitId;
    double revenue = 0.0;
    std::string networkName;
    std::string placement;
};

class IRewardedAdListener {
public:
    virtual ~IRewardedAdListener() = default;
    // The ad suite's rewarded status.
    virtual void OnRewardedStatusChanged(bool ready) = 0;
    // The mediation SDK's rewarded-ad events.
    virtual void OnAdLoaded() = 0;
    virtual void OnAdLoadFailed() = 0;
    virtual void OnAdRevenuePaid(const AdRevenueInfo& info) = 0;
};

class IRewardedAdBackend {
public:
    virtual ~IRewardedAdBackend() = default;
    // The rewarded ad unit id of the ad suite's settings.
    virtual std::string RewardedAdUnitId() const = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo(std::string_view placement, std::function<void()> onRewarded,
                                   std::function<void()> onClosed) = 0;
    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    // The attribution SDK's ad revenue record (currency "USD").
    virtual void ReportAdRevenue(const AdRevenueInfo& info) = 0;
    // A listener added twice is told twice: callers add each listener once.
    virtual void AddListener(IRewardedAdListener* listener) = 0;
    virtual void RemoveListener(IRewardedAdListener* listener) = 0;
};

} // namespace orvel::ui::level
