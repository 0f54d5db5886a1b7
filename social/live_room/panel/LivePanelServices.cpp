/*
 * Keeps one replaceable set of services in a context slot and lets the live room screen reach it
 * through static calls. Install swaps the whole set, so passing {} brings the fallbacks back; the
 * accessors read the slot anew on each call.
 */
#include "social/live_room/panel/LivePanelServices.h"

#include "platform/core/Context.h"

#include <random>

namespace orvel::social::live_room {

namespace {

struct LivePanelServicesSlotsSeam {
    LivePanelServices value;
};
LivePanelServices& Slots() {
    return platform::ContextSlot<LivePanelServicesSlotsSeam>().value;
}

schema::config::ITableRandom& OwnRandom() {
    // The adapter is built on the engine, so the engine comes first. Both are static: seeding
    // happens once, on first use.
    static std::mt19937 engine{std::random_device{}()};
    static schema::config::Mt19937TableRandom random{engine};
    return random;
}

} // namespace

void LivePanelServices::Install(LivePanelServices services) {
    Slots() = std::move(services);
}

const LivePanelServices& LivePanelServices::Current() {
    return Slots();
}

ILiveRoomServer* LivePanelServices::Server() {
    return Slots().server ? Slots().server() : nullptr;
}

void LivePanelServices::Enter(ui::level::UIMatch3::OpenParam param) {
    if (Slots().enter) {
        Slots().enter(std::move(param));
        return;
    }
    ui::level::UIMatch3::Enter({}, 0, {}, std::move(param));
}

schema::config::ITableRandom& LivePanelServices::Random() {
    return Slots().random != nullptr ? *Slots().random : OwnRandom();
}

} // namespace orvel::social::live_room
