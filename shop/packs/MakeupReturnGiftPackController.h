#pragma once
// The returning-player suit packs: from a configured opening on, the mall offers a pair of make-up suits
// that moves on every configured number of days through the packs sorted by their order. One controller
// lives in the player state's MakeupReturnGiftPackController slot; nothing is saved (ownership is the
// player's items).
//
//   MakeupReturnGiftPackController::Install(factories, configs);
//   auto* packs = MakeupReturnGiftPackController::Of(player);
//   int32_t suit = packs->GetGiftId(0);     // the pricier suit of the pair on offer now (0: none)
//   int32_t pay = packs->GetPayId(0);       // its store product
//
// Times are the game's UTC clock. The tables are read once per controller (LazyInit). Main thread only.

#include "player/FeatureControllers.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/GiftPackTables.h"

#include "PBItem.pb.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::shop::packs {

namespace cfg = ::Orvel::Match3::Config;

class MakeupReturnGiftPackController final : public player::IFeatureController,
                                             public player::IActivitySurplusTime {
public:
    struct Context {
        player::PlayerData& player;
        shell::ConfigManager& configs;
        // UTC now in Unix seconds; empty: the player state's UTC clock.
        std::function<int64_t()> utcNow{};
    };

    explicit MakeupReturnGiftPackController(Context context);

    static void Install(player::FeatureFactories& factories, shell::ConfigManager& configs);
    static MakeupReturnGiftPackController* Of(player::PlayerData& player);

    void LazyInit();
    bool IsVaild();
    // Pair index 0 (the pricier) or 1; 0 when nothing is offered there.
    int32_t GetGiftId(int index);
    int32_t GetPayId(int index);
    float GetPrice(int32_t payId);
    bool IsInCurrentSuit(const cfg::PBItem& item);
    // Each of the two suits missing or fully owned.
    bool IsAllSuitCompleted();
    // Until the pair moves on; zero before the first LazyInit or without a condition row.
    std::chrono::seconds GetSurplusSeconds() const;
    // The same for the countdown widget.
    platform::TimeSpan GetSurplusTime() const override {
        return platform::TimeSpan::FromSeconds(static_cast<double>(GetSurplusSeconds().count()));
    }
    int64_t UtcNow() const;

private:
    Context m_context;
    bool m_IsInit = false;
    std::optional<schema::config::ReturnPackRotation> m_rotation;
};

} // namespace orvel::shop::packs
