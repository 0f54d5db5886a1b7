/*
 * Keeps one set of callbacks in a context slot and forwards the static getters to it. Each getter
 * calls its function anew, so nothing is cached here, and an empty slot gives the neutral answer.
 */
#include "liveops/makeup_battle/tiles/BattleTileServices.h"

#include "platform/core/Context.h"

namespace orvel::liveops::makeup_battle {

namespace {

// A type of its own, used as the key of the context slot.
struct BattleTileServicesInstalledSeam {
    BattleTileServices value;
};
BattleTileServices& Installed() {
    return platform::ContextSlot<BattleTileServicesInstalledSeam>().value;
}

} // namespace

// Replaces the whole set: a callback left out of the new one becomes empty, even if it was
// installed before.
void BattleTileServices::Install(BattleTileServices services) {
    Installed() = std::move(services);
}

const BattleTileServices& BattleTileServices::Current() {
    return Installed();
}

int32_t BattleTileServices::DayThemeId() {
    return Installed().dayTheme ? Installed().dayTheme() : kNoTheme;
}

void BattleTileServices::JumpToAccess(const ::Orvel::Match3::Config::PBItem& item) {
    if (Installed().accessJump) {
        Installed().accessJump(item);
    }
}

} // namespace orvel::liveops::makeup_battle

namespace orvel::liveops::makeup_battle {

ui::UIManager* BattleTileServices::Panels() {
    return Installed().panels ? Installed().panels() : nullptr;
}

meta::makeup::looks::MakeUpToolManager* BattleTileServices::ToolPool() {
    return Installed().toolPool ? Installed().toolPool() : nullptr;
}

activity::PVEManager* BattleTileServices::Pve() {
    return Installed().pve ? Installed().pve() : nullptr;
}

} // namespace orvel::liveops::makeup_battle
