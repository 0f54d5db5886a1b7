#pragma once
// One rewarded-video placement: its config row and its day's record in the save, whether a video may play
// now, and the show road with the count after a reward. ADRewardFactory makes the right kind per row.
//
//   auto logic = ADRewardFactory::CreateAdRewardLogic(row, save);   // FlyAdRewardLogic for placement 4
//   if (logic->IsAvailable()) logic->TryShowRewardVideo(id, onRewarded, onClosed, nullptr);
//
// The record is looked up in the save each time (a new login loads another save); `save` returns the
// player record the manager is bound to, or null. Main thread only.

#include "schema/config/AdRewardTables.h"

#include "AdRewardConfig.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;

// Placement ids as the config and the save store them.
using AdRewardType = schema::config::AdRewardType;

using AdSaveSource = std::function<cfg::PBKxPlayer*()>;

class BaseAdRewardLogic {
public:
    BaseAdRewardLogic(const cfg::ADRewardConfigData& config, AdSaveSource save);
    virtual ~BaseAdRewardLogic() = default;

    int32_t RewardType = 0;
    cfg::ADRewardConfigData config;
    // The placement's record in the bound save; null without one.
    cfg::PBKxPlayer::AdRewardRecordData* record() const;

    // The day's count starts again.
    virtual void ResetRecord();
    // The daily limit (when above 0) and the cooldown (when above 0) allow a video now.
    virtual bool IsAvailable() const;
    // `reward` is the ad suite's analytics reward record, passed through (callers pass null). True when a
    // video started.
    bool TryShowRewardVideo(int32_t id, std::function<void()> onRewarded, std::function<void()> onClosed,
                            const void* reward);

protected:
    AdSaveSource m_Save;
};

class ADRewardFactory {
public:
    static std::unique_ptr<BaseAdRewardLogic> CreateAdRewardLogic(const cfg::ADRewardConfigData& config,
                                                                  AdSaveSource save);
};

} // namespace orvel::ui::level
