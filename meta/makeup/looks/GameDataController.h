#pragma once
// The player state's index of make-up items by sub type: every make-up item that has a make-up event, and
// the ones the player holds (asked for anew each time). Lives in the player state's GameDataController slot.
//
//   factories.Set(FeatureSlot::GameDataController, [&](PlayerData& p) {
//       return std::make_unique<GameDataController>(p, GameDataController::Tables{...});
//   });
//   controller->AllMakeUpBySubType[2];                   // every make-up top
//   const auto& owned = controller->GetPlayerMakeUpBySubType();   // the same map object on every call
//
// Init takes the item catalogue and builds the all-items index; it runs at every entry into the game and
// builds the index anew each time (an index appended to on every entry would list each item once per
// entry). Before Init the owned index is empty. It has no time limit (GetSurplusTime is zero). Main thread
// only.

#include "platform/core/TimeSpan.h"
#include "player/FeatureControllers.h"

#include "PBItem.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace orvel::player {
class PlayerData;
}
namespace orvel::schema::config {
class ItemCatalog;
}

namespace orvel::meta::makeup::looks {

namespace cfg = ::Orvel::Match3::Config;

class GameDataController : public player::IFeatureController {
public:
    struct Tables {
        std::function<const cfg::PBItems*()> items;
        std::function<const cfg::PBKxMakeUpEvents*()> events;
    };
    using BySubType = std::map<int32_t, std::vector<int32_t>>;

    GameDataController(player::PlayerData& player, Tables tables);
    ~GameDataController() override;

    void Init() override;
    const BySubType& GetPlayerMakeUpBySubType();
    platform::TimeSpan GetSurplusTime() const { return {}; }

    BySubType AllMakeUpBySubType;
    BySubType PlayerMakeUpBySubType;

private:
    player::PlayerData& m_player;
    Tables m_tables;
    std::unique_ptr<schema::config::ItemCatalog> itemConfigs;
};

} // namespace orvel::meta::makeup::looks
