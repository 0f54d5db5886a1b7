#pragma once
// The birthday gift: two store packs sold once each per window of a limited room (`PBLimitedRoomData`); the
// right pack also carries a bonus of the room's token. The controller lives in the player state's
// BirthdayGiftController slot and is ticked every frame while the player is in the game: it finds the running
// room window once, starts the save's record anew for a new window, and reports completion or expiry.
//
//   BirthdayGiftController::Install(factories, configs);
//   auto* birthday = BirthdayGiftController::Of(player);
//   InstallBirthdayGrantHook(player, configs);     // the bought marks and the bonus, in the purchase's save
//
// What a purchase records (the pack's bought mark, the right pack's token bonus) goes through the purchase
// grant hook, inside the grant's own save: a purchase recovered at the next start records them too, and a
// stopped process loses neither. Times are UTC on the player state's game clock. Main thread only.

#include "player/Event.h"
#include "player/FeatureInterfaces.h"

#include "platform/core/TimeSpan.h"

#include "schema/config/BirthdayGiftTables.h"

#include "PBKxPay.pb.h"
#include "PBLimitedRoom.pb.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::shop::birthday {

namespace cfg = ::Orvel::Match3::Config;

struct BirthdayGiftContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    // Date ticks (100 ns since year 1, UTC) now; empty: the player state's game clock.
    std::function<int64_t()> utcNowTicks = {};
};

class BirthdayGiftController final : public player::ITickedController, public player::IActivitySurplusTime {
public:
    // Keys of the save's bought marks.
    static constexpr int32_t kLeftPack = 1;
    static constexpr int32_t kRightPack = 2;

    explicit BirthdayGiftController(BirthdayGiftContext context) : m_context(std::move(context)) {}

    static void Install(player::FeatureFactories& factories, shell::ConfigManager& configs);
    static BirthdayGiftController* Of(player::PlayerData& player);

    // Raised with false every tick while the offer is complete or its time is over.
    inline static player::Event<bool> OnBirthdayGiftChanged;

    // The id of the first room whose window holds now (both ends included); 0 when none does.
    int32_t GetAvailableActivityVersion() const;
    // Finds the running room once and starts the record anew for a newer window.
    void LazyInit();
    // Both packs bought.
    bool IsCompleted() const;
    platform::TimeSpan GetSurplusTime();
    // The countdown widget's view of the same: the lookup it runs is the controller's own cache, and the
    // player state never holds the controller as const.
    platform::TimeSpan GetSurplusTime() const override { return const_cast<BirthdayGiftController*>(this)->GetSurplusTime(); }
    void OnUpdate() override;

    // The running room and its two packs; nothing outside a window or with fewer than two packs.
    const cfg::PBLimitedRoom* RunningRoom() const;
    std::optional<schema::config::BirthdayPacks> Packs() const;
    // The pack (kLeftPack or kRightPack) a product sells in the running window; 0 for none.
    int32_t PackOf(int32_t payId) const;
    // A granted product's part: the pack's bought mark and the right pack's token bonus, in the record
    // (the grant saves them).
    void RecordPurchase(const cfg::PBKxPay& pay);

private:
    int64_t NowTicks() const;

    BirthdayGiftContext m_context;
    std::optional<cfg::PBLimitedRoom> m_BirthdayConfigDatas;
    int64_t startTime = 0;
    int64_t endTime = 0;
};

// A bought pack's mark, and for the right pack its token bonus, in the grant's save.
void InstallBirthdayGrantHook(player::PlayerData& player);

} // namespace orvel::shop::birthday
