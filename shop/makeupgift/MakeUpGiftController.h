#pragma once
// The make-up gift packs: a series of store packs, each a make-up suit with extra items, one of which is
// the current offer. The offer moves on a day after it last moved, or as soon as it is bought, to the next
// pack in series order that is neither bought nor already fully owned (else the first such pack); with no
// candidate it stays. Held by the player state in FeatureSlot::MakeUpGiftController:
//
//   factories.Set(FeatureSlot::MakeUpGiftController, [&](PlayerData& p) {
//       return std::make_unique<MakeUpGiftController>(p, MakeUpGiftController::Tables{...}); });
//   int32_t key = gifts->GetCurrentGiftID();           // moves the offer on when due
//   gifts->TakeMakeUpGiftPack(payId);                   // from the player state's grant, in its save
//
// A pack is marked bought by its own product row (any pack whose `metagift_id` is the product), so no pack
// can be bought twice; a pack bought again stays marked. The record is created and the former single-pack
// flag migrated (pack 1 bought) the first time a loaded save is read. Changes reach the file with the next
// save of the player state. Times are Unix seconds of the player state's UTC clock. Main thread only.

#include "player/FeatureInterfaces.h"

#include "PBItem.pb.h"
#include "PBKxPay.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"
#include "PBMetaPackConditions.pb.h"
#include "PBMetaPackGiftID.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::shop::makeupgift {

namespace cfg = ::Orvel::Match3::Config;

class MakeUpGiftController : public player::IMakeUpGiftPacks, public player::IActivitySurplusTime {
public:
    static constexpr int64_t kSecondsPerDay = 86400;

    struct Tables {
        std::function<const cfg::PBMetaPackGiftIDCollection*()> packs{};
        std::function<const cfg::PBMetaPackConditionsCollection*()> conditions{};
        std::function<const cfg::PBKxMakeUpSuits*()> suits{};
        // `TaskManager.IsTaskComplete`; empty: no task is complete.
        std::function<bool(int32_t taskId)> isTaskComplete{};
        // The current pack changed (the main screen's icon); may be empty.
        std::function<void()> onCurrentChanged{};
    };

    MakeUpGiftController(player::PlayerData& owner, Tables tables);
    ~MakeUpGiftController() override;
    MakeUpGiftController(const MakeUpGiftController&) = delete;
    MakeUpGiftController& operator=(const MakeUpGiftController&) = delete;

    void NewMakeUpGiftData();
    void RefreshMakeUpGiftData();
    std::vector<int32_t> GetMakeUpGiftUnTaken();
    bool IsMakeUpGiftAllTaken();
    bool HaveTakeMakeUpGiftPack(int32_t key);
    bool IsTaskUnlock() const;
    bool IsLevelUnlock() const;
    bool IsInCurrentSuit(const cfg::PBItem& item);
    int32_t GetCurrentGiftID();
    // Null when the current key has no pack.
    const cfg::PBMetaPackGiftID* GetCurrentGiftConfig();
    // Every product of a granted purchase: marks the pack it sells (none: nothing).
    void TakeMakeUpGiftPack(int32_t payId) override;
    // The gift packs have no end: always zero.
    platform::TimeSpan GetSurplusTime() const override { return {}; }

private:
    cfg::PBKxPlayer::MakeUpGift* Record();
    const cfg::PBMetaPackGiftID* FindPack(int32_t key) const;
    const cfg::PBMetaPackConditions* Gate() const;
    int64_t Now() const;

    player::PlayerData& m_owner;
    Tables m_tables;
    const cfg::PBMetaPackGiftIDCollection* m_MakeUpConfigDatas = nullptr;
    const cfg::PBKxPlayer* m_loadedSave = nullptr; // the save record NewMakeUpGiftData last ran on
};

} // namespace orvel::shop::makeupgift
