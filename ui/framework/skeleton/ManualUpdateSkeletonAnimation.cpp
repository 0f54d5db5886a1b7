/*
 * Drives a skeleton by hand: Update gathers frame times until the interval is reached, then
 * ManualUpdate spends them in one step. The frame-rate ticks received between OnEnable and
 * OnDisable stretch or shorten that interval.
 */
#include "ui/framework/skeleton/ManualUpdateSkeletonAnimation.h"

#include "platform/core/Time.h"
#include "platform/ui/animation/Skeleton.h"
#include "shell/time/FPSManager.h"

#include <algorithm>

namespace orvel::ui {

void ManualUpdateSkeletonAnimation::Start() {
    if (skeletonAnimation.Get() == nullptr) {
        skeletonAnimation = GetComponent<platform::ui::SkeletonAnimation>();
    }
    if (platform::ui::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        skeleton->Initialize(false);
        skeleton->SetClearStateOnDisable(false);
        skeleton->SetUpdateMode(platform::ui::SkeletonPlayer::UpdateMode::Manual);
    }
    // With deltaTime still 0 this poses the skeleton without advancing it.
    ManualUpdate();
}

void ManualUpdateSkeletonAnimation::Update() {
    deltaTime += static_cast<float>(GetTime().DeltaTime());
    // At 60 frames per second and the default 1/24 s, the third frame reaches 0.05 s and steps by
    // all of it, so no time is lost.
    if (deltaTime >= timeInterval) {
        ManualUpdate();
    }
}

void ManualUpdateSkeletonAnimation::ManualUpdate() {
    if (platform::ui::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        skeleton->Update(deltaTime);
        skeleton->ApplyPose();
    }
    deltaTime = 0.0f;
}

void ManualUpdateSkeletonAnimation::AdpatePerformace(float fps) {
    // Two slow ticks take 0.0417 to 0.0833 and then to 0.125, clamped from 0.167. A rate of
    // exactly 30 halves.
    timeInterval = std::clamp(timeInterval * (fps < 30.0f ? 2.0f : 0.5f), kMinInterval, kMaxInterval);
}

void ManualUpdateSkeletonAnimation::OnEnable() {
    if (shell::FPSManager* fps = shell::FPSManager::Instance()) {
        m_fps = fps;
        m_fpsSubscription = fps->OnFPSTick.Subscribe([this](float rate) { AdpatePerformace(rate); });
    }
}

void ManualUpdateSkeletonAnimation::OnDisable() {
    // The callback captures this, so it must not stay subscribed.
    m_fpsSubscription.Reset();
    m_fps.Reset();
}

} // namespace orvel::ui
