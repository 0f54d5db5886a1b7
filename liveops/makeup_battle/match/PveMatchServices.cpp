/*
 * Keeps the installed battle services in one context slot and answers each request from it,
 * falling back when a slot is empty. Install swaps the whole set, so a slot left out of the new
 * set becomes empty even if it was filled before.
 */
#include "liveops/makeup_battle/match/PveMatchServices.h"

#include "net/Network.h"
#include "platform/core/Context.h"

namespace orvel::liveops::makeup_battle {

namespace {

struct PveMatchServicesSlotsSeam {
    PveMatchServices value;
};
PveMatchServices& Slots() {
    return platform::ContextSlot<PveMatchServicesSlotsSeam>().value;
}

} // namespace

void PveMatchServices::Install(PveMatchServices services) {
    Slots() = std::move(services);
}

const PveMatchServices& PveMatchServices::Current() {
    return Slots();
}

net::Network* PveMatchServices::Network() {
    return Slots().network ? Slots().network() : nullptr;
}

bool PveMatchServices::IsOffline() {
    // An installed offline check decides alone, and the connection is not consulted then.
    if (Slots().offline) {
        return Slots().offline();
    }
    net::Network* network = Network();
    return network == nullptr || network->IsOffline();
}

activity::PVEManager* PveMatchServices::Pve() {
    return Slots().pve ? Slots().pve() : nullptr;
}

void PveMatchServices::Enter(ui::level::UIMatch3::OpenParam param) {
    if (Slots().enter) {
        Slots().enter(std::move(param));
        return;
    }
    ui::level::UIMatch3::Enter({}, 0, {}, std::move(param));
}

} // namespace orvel::liveops::makeup_battle
