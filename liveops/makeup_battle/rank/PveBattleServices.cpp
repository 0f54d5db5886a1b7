/*
 * Holds one set of service entries in a context slot; Install overwrites the whole set, Current
 * returns the slot's own object rather than a copy, and the accessors call their entry anew on
 * each use.
 */
#include "liveops/makeup_battle/rank/PveBattleServices.h"

#include "platform/core/Context.h"

namespace orvel::liveops::makeup_battle {

namespace {

struct PveBattleServicesInstalledSeam {
    PveBattleServices value;
};
PveBattleServices& Installed() {
    return platform::ContextSlot<PveBattleServicesInstalledSeam>().value;
}

} // namespace

activity::IActivityServer& PveBattleServices::Server() const {
    // The fallback also covers an installed entry that returns null; being static, it outlives the
    // reference handed out.
    static activity::IActivityServer offline;
    activity::IActivityServer* installed = server ? server() : nullptr;
    return installed != nullptr ? *installed : offline;
}

activity::IActivityScreens& PveBattleServices::Screens() const {
    static activity::IActivityScreens none;
    activity::IActivityScreens* installed = screens ? screens() : nullptr;
    return installed != nullptr ? *installed : none;
}

const PveBattleServices& PveBattleServices::Current() {
    return Installed();
}

void PveBattleServices::Install(PveBattleServices services) {
    Installed() = std::move(services);
}

} // namespace orvel::liveops::makeup_battle
