/*
 * Turns notices of player changes into UI calls. Each method only forwards, to a static function,
 * a singleton, the installed top bar or the UI manager given at construction; that reference is
 * the object's one field, so the manager must outlive it.
 */
#include "ui/framework/reward/PlayerPresentation.h"

#include "platform/core/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/reddot/RedDotManager.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/reward/RewardServices.h"

#include <any>

namespace orvel::ui {

void PlayerPresentation::SetRewardAutoSync(bool autoSync) {
    AnimateRewardProcess::SetAutoSync(autoSync);
}

void PlayerPresentation::PlayMainCounterText(uint32_t iconFlags) {
    // The bar is looked up at every call and not kept, so one installed or removed later counts
    // from the next call on.
    if (IRewardTopBar* bar = RewardServices::Current().topBar) {
        bar->PlayAnimateText(iconFlags);
    }
}

void PlayerPresentation::OpenCommonReward(const std::vector<std::pair<int32_t, int32_t>>& rewards) {
    if (rewards.empty()) {
        return;
    }
    CommonRewardPopPanel::OpenParam param;
    param.Rewards.assign(rewards.begin(), rewards.end());
    // param is moved away here, so the warning counts the untouched argument.
    if (!m_ui.Open(CommonRewardPopPanel::kUIName, std::any(std::move(param))).IsValid()) {
        platform::log::Warning("[UI] the reward pop-up did not open for {} rewards", rewards.size());
    }
}

void PlayerPresentation::NotifyRedDots(int32_t redDotType) {
    RedDot::RedDotManager::Instance().NotifyAll(static_cast<RedDot::RedDotType>(redDotType));
}

} // namespace orvel::ui
