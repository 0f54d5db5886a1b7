/*
 * Groups make-up item ids by item sub type in two maps. Init fills one from the config tables, and
 * each call to GetPlayerMakeUpBySubType refills the other from the player's properties. Both need
 * the catalogue that Init builds, so the owned map stays empty until Init has found an item table.
 */
#include "meta/makeup/looks/GameDataController.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/ItemTables.h"
#include "schema/config/MakeUpTables.h"

namespace orvel::meta::makeup::looks {

GameDataController::GameDataController(player::PlayerData& player, Tables tables)
    : m_player(player), m_tables(std::move(tables)) {}

GameDataController::~GameDataController() = default;

void GameDataController::Init() {
    const cfg::PBItems* items = m_tables.items ? m_tables.items() : nullptr;
    const cfg::PBKxMakeUpEvents* events = m_tables.events ? m_tables.events() : nullptr;
    itemConfigs = items != nullptr ? std::make_unique<schema::config::ItemCatalog>(*items) : nullptr;
    // Cleared before the early return, so an Init that fails leaves no ids from an earlier one.
    AllMakeUpBySubType.clear();
    if (itemConfigs == nullptr || events == nullptr) {
        platform::log::Error("[GameDataController] no item catalogue or make-up events: no make-up items");
        return;
    }
    // Make-up items share their id with their make-up event.
    AllMakeUpBySubType = schema::config::RandomOutfitPool(*events, *itemConfigs);
}

const GameDataController::BySubType& GameDataController::GetPlayerMakeUpBySubType() {
    PlayerMakeUpBySubType.clear();
    if (itemConfigs == nullptr) {
        return PlayerMakeUpBySubType;
    }
    for (const auto& [id, saved] : m_player.ClonePlayerProperty()) {
        const cfg::PBItem* item = itemConfigs->GetItem(id);
        // The saved entry only proposes an id; the count from GetProp decides, so an item at 0 is
        // left out.
        if (m_player.GetProp(id) < 1 || item == nullptr || item->type() != cfg::EItemType_MakeUp) {
            continue;
        }
        PlayerMakeUpBySubType[item->subtype()].push_back(id);
    }
    return PlayerMakeUpBySubType;
}

} // namespace orvel::meta::makeup::looks
