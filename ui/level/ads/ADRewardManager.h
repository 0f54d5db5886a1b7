#pragma once
// Rewarded videos for every placement: one logic per configured placement, the day's counts in the save
// (reset when the UTC date changes), a video kept loaded with a growing retry delay, and the show road with
// the sound muted while a video plays. It is the level panels' rewarded-video seam.
//
//   ADRewardManager& ads = ADRewardManager::Instance();
//   ads.SetBackend(&backend);                        // the composition root, once
//   ads.Init(player);                                // at every entry into the game, after the save loaded
//   ads.Tick();                                      // every frame while in the game
//   if (ads.IsRewardVideoAvailable(2)) ads.TryShowRewardVideo(2, onRewarded, onClosed);
//
// Init subscribes to the backend's events once per backend, however often the player logs in; the logics
// follow the save of the latest Init. While a video plays music and sound are muted without touching the
// stored sound settings, and afterwards the player's own choice holds again. Without a backend nothing is
// shown (no callback runs). Main thread only.

#include "platform/ui/input/UIEvent.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/ads/BaseAdRewardLogic.h"
#include "ui/level/ads/RewardedAdBackend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace orvel::player {
class PlayerData;
}

namespace orvel::ui::level {

class ADRewardManager final : public ILevelAds, public IRewardedAdListener {
public:
    static constexpr int32_t kMaxRetryCount = 6;
    // Seconds of real time between two daily-reset checks.
    static constexpr double kResetCheckSeconds = 60.0;

    static ADRewardManager& Instance();

    // Raised when counts were reset or a video was rewarded, and once after Init.
    static platform::ui::UIEvent<> OnUpdate;

    void SetBackend(IRewardedAdBackend* backend);
    // Development builds offer every placement's button.
    void SetDevelopmentBuild(bool developmentBuild) { m_DevelopmentBuild = developmentBuild; }

    void Init(player::PlayerData& playerData);
    void Tick();
    bool IsRewardVideoAvailable(int32_t id) const override;
    void TryShowRewardVideo(int32_t id, std::function<void()> onRewarded) override {
        TryShowRewardVideo(id, std::move(onRewarded), nullptr, nullptr);
    }
    bool TryShowRewardVideo(int32_t id, std::function<void()> onRewarded, std::function<void()> onClosed) override {
        return TryShowRewardVideo(id, std::move(onRewarded), std::move(onClosed), nullptr);
    }
    // `reward` is the ad suite's analytics reward record, passed through. True when a video started.
    bool TryShowRewardVideo(int32_t id, std::function<void()> onRewarded, std::function<void()> onClosed,
                            const void* reward);
    platform::ui::ListenerId AddUpdateListener(std::function<void()> listener) override;
    void RemoveUpdateListener(platform::ui::ListenerId id) override;
    BaseAdRewardLogic* GetAdRewardLogic(int32_t id) const;
    void LoadRewardAd();
    void SetDebugger() {}

    // --- the backend's events ---
    void OnRewardedStatusChanged(bool ready) override;
    void OnAdLoaded() override;
    void OnAdLoadFailed() override;
    void OnAdRevenuePaid(const AdRevenueInfo& info) override;

    int32_t RetryCount() const { return _retryCount; }
    const BaseAdRewardLogic* CurrentAD() const { return currentAD; }
    // Tests: forgets the logics, the bound save and the backend.
    void Reset();

private:
    friend class BaseAdRewardLogic;

    ADRewardManager() = default;
    cfg::PBKxPlayer* Save() const;
    // The logic's availability and show road (the device's UTC clock for cooldowns).
    bool CanShow(const BaseAdRewardLogic& logic) const;
    bool Show(BaseAdRewardLogic& logic, int32_t id, std::function<void()> onRewarded, std::function<void()> onClosed,
              const void* reward);
    void UpdateRecord();
    void UpdateRewardVideoLoad();
    // The show road's ends: the video was earned, or it closed (with or without a reward).
    void OnVideoRewarded(BaseAdRewardLogic& logic, const std::function<void()>& onRewarded);
    void OnVideoClosed(const std::function<void()>& onClosed);
    void MuteForVideo();
    void RestoreSound();
    double RealNow() const;

    std::map<int32_t, std::unique_ptr<BaseAdRewardLogic>> _rewardLogics;
    player::PlayerData* _playerData = nullptr;
    BaseAdRewardLogic* currentAD = nullptr;
    int32_t _retryCount = 0;
    double _lastRewardVideoLoadTime = 0.0;
    double _checkTimestamp = 0.0;
    IRewardedAdBackend* m_Backend = nullptr;
    IRewardedAdBackend* m_SubscribedBackend = nullptr;
    bool m_DevelopmentBuild = false;
    bool m_Muted = false;
};

} // namespace orvel::ui::level
