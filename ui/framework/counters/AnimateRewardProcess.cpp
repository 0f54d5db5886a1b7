#include "ui/framework/counters/AnimateRewardProcess.h"

#include "ui/framework/seams/UIServices.h"

namespace orvel::ui {

bool AnimateRewardProcess::AutoSync() {
    return _autoSync;
}

void AnimateRewardProcess::SetAutoSync(bool autoSync) {
    _autoSync = autoSync;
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
