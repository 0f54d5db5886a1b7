#include "meta/makeup/looks/LooksServices.h"

#include "schema/config/MakeUpTables.h"

namespace orvel::meta::makeup::looks {

namespace {
LooksServices g_services;
}

void LooksServices::Install(LooksServices services) {
    g_services = std::move(services);
}

const LooksServices& LooksServices::Current() {
    return g_services;
}

const cfg::PBItem* LooksServices::Item(int32_t id) {
    return g_services.item ? g_services.item(id) : nullptr;
}

const cfg::PBKxMakeUpEvents* LooksServices::Events() {
    return g_services.events ? g_services.events() : nullptr;
}

const cfg::PveConfigs* LooksServices::Pve() {
    return g_services.pve ? g_services.pve() : nullptr;
}

const cfg::PBKxMakeUpEvent* LooksServices::LookOfItem(int32_t itemId) {
    const cfg::PBItem* item = Item(itemId);
    const cfg::PBKxMakeUpEvents* events = Events();
    return item != nullptr && events != nullptr ? schema::config::LookOfItem(*events, *item) : nullptr;
}

} // namespace orvel::meta::makeup::looks
