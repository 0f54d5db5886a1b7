/*
 * Keeps one set of lookup functions in a context slot and forwards each query to it. Nothing is
 * cached here, so a query always goes through the functions installed last.
 */
#include "meta/makeup/looks/LooksServices.h"

#include "platform/core/Context.h"
#include "schema/config/MakeUpTables.h"

namespace orvel::meta::makeup::looks {

namespace {
struct LooksServicesSeam {
    LooksServices services{};
};
LooksServicesSeam& LooksServicesState() {
    return platform::ContextSlot<LooksServicesSeam>();
}
} // namespace

// Replaces the whole set: a function left out of the new one becomes empty, even if it was
// installed before.
void LooksServices::Install(LooksServices services) {
    LooksServicesState().services = std::move(services);
}

const LooksServices& LooksServices::Current() {
    return LooksServicesState().services;
}

const cfg::PBItem* LooksServices::Item(int32_t id) {
    return LooksServicesState().services.item ? LooksServicesState().services.item(id) : nullptr;
}

const cfg::PBKxMakeUpEvents* LooksServices::Events() {
    return LooksServicesState().services.events ? LooksServicesState().services.events() : nullptr;
}

const cfg::PveConfigs* LooksServices::Pve() {
    return LooksServicesState().services.pve ? LooksServicesState().services.pve() : nullptr;
}

// An unknown id and an absent event table both end in null, so callers need a single check.
const cfg::PBKxMakeUpEvent* LooksServices::LookOfItem(int32_t itemId) {
    const cfg::PBItem* item = Item(itemId);
    const cfg::PBKxMakeUpEvents* events = Events();
    return item != nullptr && events != nullptr ? schema::config::LookOfItem(*events, *item) : nullptr;
}

} // namespace orvel::meta::makeup::looks
