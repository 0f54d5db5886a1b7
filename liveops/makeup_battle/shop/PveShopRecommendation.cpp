/*
 * Reads the first `PveShopOpen` row and queues the shop recommendation when the player's level and
 * stored version allow it. `Offer` makes all its checks before it touches the save.
 */
#include "liveops/makeup_battle/shop/PveShopRecommendation.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/PveTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"

#include "PBKxPlayer.pb.h"
#include "PBKxPve.pb.h"

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

bool PveShopRecommendation::FirstDetail(shell::ConfigManager& configs, int32_t& id, int32_t& condition) {
    const cfg::PveShopOpen* table = configs.Get<cfg::PveShopOpen>();
    // On false, `id` and `condition` keep the caller's values.
    if (table == nullptr || table->details().empty()) {
        return false;
    }
    id = table->details(0).id();
    condition = table->details(0).condition();
    return true;
}

bool PveShopRecommendation::Offer(player::PlayerData& player, shell::ConfigManager& configs, std::function<void()> open) {
    const cfg::PveShopOpen* table = configs.Get<cfg::PveShopOpen>();
    cfg::PBKxPlayer* save = player.Data();
    // This rule also has to turn down an empty table, because `details(0)` is read below without
    // another check.
    if (table == nullptr || save == nullptr ||
        !schema::config::ShouldOfferPveShopRecommendation(*table, save->pveshopopenversion(), save->level())) {
        return false;
    }
    ui::ViewManager* views = ui::ViewManagerInstall::Current();
    if (views == nullptr) {
        // Not stored either: the next chance offers it again.
        platform::log::Warning("[PveShop] no pop-up queue: the recommendation waits");
        return false;
    }
    // Stored when the panel is queued and not when it is seen, so a player who leaves before it
    // opens has already used up this offer.
    save->set_pveshopopenversion(table->details(0).id());
    player.SaveAndUpload();
    views->RegisterView(ui::ViewSourceType::PveShopOpen, ui::ViewType::ActivityOpen, std::move(open));
    return true;
}

} // namespace orvel::liveops::makeup_battle
