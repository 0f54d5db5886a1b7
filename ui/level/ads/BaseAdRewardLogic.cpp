/*
 * Ties a placement's config row to its record in the save and leaves the show decisions to
 * ADRewardManager, whose CanShow and Show take the logic as an argument. The factory picks the
 * class for each row.
 */
#include "ui/level/ads/BaseAdRewardLogic.h"

#include "ui/level/ads/ADRewardManager.h"
#include "ui/level/ads/FlyAdRewardLogic.h"

namespace orvel::ui::level {

BaseAdRewardLogic::BaseAdRewardLogic(const cfg::ADRewardConfigData& row, AdSaveSource save)
    : RewardType(row.id()), config(row), m_Save(std::move(save)) {}

// Looks the record up on every call, so the result belongs to the save bound at that moment; do
// not keep the pointer across a login. It is null without a save or when the save has no entry for
// RewardType.
cfg::PBKxPlayer::AdRewardRecordData* BaseAdRewardLogic::record() const {
    cfg::PBKxPlayer* save = m_Save ? m_Save() : nullptr;
    if (save == nullptr) {
        return nullptr;
    }
    auto* records = save->mutable_adrewardrecord()->mutable_recorddata();
    const auto it = records->find(RewardType);
    return it == records->end() ? nullptr : &it->second;
}

void BaseAdRewardLogic::ResetRecord() {
    if (auto* row = record()) {
        row->set_watched_num(0);
    }
}

bool BaseAdRewardLogic::IsAvailable() const {
    return ADRewardManager::Instance().CanShow(*this);
}

bool BaseAdRewardLogic::TryShowRewardVideo(int32_t id, std::function<void()> onRewarded, std::function<void()> onClosed,
                                           const void* reward) {
    return ADRewardManager::Instance().Show(*this, id, std::move(onRewarded), std::move(onClosed), reward);
}

std::unique_ptr<BaseAdRewardLogic> ADRewardFactory::CreateAdRewardLogic(const cfg::ADRewardConfigData& config,
                                                                        AdSaveSource save) {
    // Only the bubble placement needs its own class, since it also follows the level's events.
    if (config.id() == static_cast<int32_t>(AdRewardType::ADRewardBubble)) {
        return std::make_unique<FlyAdRewardLogic>(config, std::move(save));
    }
    return std::make_unique<BaseAdRewardLogic>(config, std::move(save));
}

} // namespace orvel::ui::level
