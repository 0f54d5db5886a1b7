/*
 * Answers questions about outfit items from the services installed in UIServices, which are
 * fetched anew on each call, so nothing is cached here.
 */
#include "meta/makeup/looks/OutfitTileRules.h"

#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "ui/framework/seams/UIServices.h"

#include <algorithm>

namespace orvel::meta::makeup::looks {

namespace cfg = ::Orvel::Match3::Config;

int OutfitRarityIndex(int32_t itemId, int spriteCount) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBKxMakeUpEvents* events = configs != nullptr ? configs->Get<cfg::PBKxMakeUpEvents>() : nullptr;
    // A missing config manager, table or rarity all end as nullopt, hence frame 0.
    const std::optional<int32_t> rare = events != nullptr ? schema::config::ItemRarity(*events, itemId) : std::nullopt;
    return rare ? schema::config::RaritySpriteIndex(*rare, spriteCount) : 0;
}

int64_t HeldCount(int32_t itemId) {
    const player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? player->GetProp(itemId) : 0;
}

SuitPieces HeldSuitPieces(const cfg::PBKxMakeUpSuit& suit) {
    SuitPieces pieces{.held = 0, .total = suit.items_size()};
    for (const int32_t piece : suit.items()) {
        // Adds one per listed piece however many are held: counts of 5, 0 and 1 give held 2 of
        // total 3. A suit without pieces gives 0 of 0, which Complete() accepts.
        pieces.held += HeldCount(piece) > 0 ? 1 : 0;
    }
    return pieces;
}

bool IsSameLook(std::span<const int32_t> look, std::span<const int32_t> pieces) {
    // Length and order both matter: 3001, 3002 does not match 3002, 3001.
    return std::ranges::equal(look, pieces);
}

const cfg::PBAccessData* AccessDataOf(const cfg::PBItem& item) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? shell::DataUtility::GetAccessData(*configs, item) : nullptr;
}

} // namespace orvel::meta::makeup::looks
