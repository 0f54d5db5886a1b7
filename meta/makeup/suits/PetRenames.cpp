/*
 * Checks the balance, then pays and renames inside one InOneSave scope, payment first.
 */
#include "meta/makeup/suits/PetRenames.h"

#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"

namespace orvel::meta::makeup::suits {

bool PetRenames::PayAndRename(player::PlayerData& player, int32_t cost, const std::function<void()>& rename) {
    // Holding exactly the cost is enough: 50 diamonds pay a cost of 50.
    if (player.Diamond() < cost) {
        return false;
    }
    const player::Grants grants(player);
    grants.InOneSave([&] {
        grants.MinusDiamond(cost, player::EItemReason::PetRename);
        player.SaveAndUpload();
        if (rename) {
            rename();
        }
    });
    return true;
}

} // namespace orvel::meta::makeup::suits
