#include "ui/framework/counters/AnimateRewardProcess.h"

#include "platform/core/Context.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::ui {

namespace {

// `_autoSync`: whether the counters follow the player's counts (off while a reward pop-up holds them).
struct RewardAutoSyncSeam {
    bool on = true;
};

} // namespace

bool AnimateRewardProcess::AutoSync() {
    return platform::ContextSlot<RewardAutoSyncSeam>().on;
}

void AnimateRewardProcess::SetAutoSync(bool autoSync) {
    platform::ContextSlot<RewardAutoSyncSeam>().on = autoSync;
    if (!autoSync) {
        UIServices::RewardPopupCache().CreatePlayerDataCache();
    }
}

AnimateRewardProcess::Freeze::Freeze() {
    SetAutoSync(false);
}

AnimateRewardProcess::Freeze::~Freeze() {
    if (!m_handedOver) {
        SetAutoSync(true);
    }
}

} // namespace orvel::ui
