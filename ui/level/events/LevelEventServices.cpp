/*
 * Stores the installed controllers, rank requests and guild as plain pointers in one context slot,
 * and puts a default object in place of a missing one so that callers always get a reference. The
 * default controllers are defined here too: they open panels through the panel manager and pass
 * guild questions on to the guild seam. The three events live apart from the slot, so their
 * listeners stay when a seam is replaced, and Reset() has to clear both.
 */
#include "ui/level/events/LevelEventServices.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/seams/SeamDefault.h"

namespace orvel::ui::level {

namespace {

// Null means not installed. Nothing here is deleted; whoever installs an object keeps it alive and
// removes it by setting null.
struct LevelEventServicesSeam {
    ILevelEventControllers* controllers = nullptr;
    ILevelRankRequests* requests = nullptr;
    ILevelGuild* guild = nullptr;
};
LevelEventServicesSeam& LevelEventServicesState() {
    return platform::ContextSlot<LevelEventServicesSeam>();
}

} // namespace

// The class name is first translated to the panel's registered name. With no manager, no table
// entry or an empty name, the request is dropped with a warning and the caller is not told.
void ILevelEventControllers::OpenPanel(std::string_view className, std::any param, bool push) {
    UIManager* manager = LevelPanelServices::Manager();
    const PanelNames* names = PanelNameTable::Find(className);
    if (manager == nullptr || names == nullptr || names->Name.empty()) {
        platform::log::Warning("[LevelEvents] cannot open {}", className);
        return;
    }
    if (push) {
        manager->Push(names->Name, std::move(param));
    } else {
        manager->Open(names->Name, std::move(param));
    }
}

// No value is not the same as an empty list: the infinite-level block keeps its waiting mark for
// the first and shows NoExist for the second.
platform::Task<std::optional<RankRows>> ILevelEventControllers::InfiniteLevelGetRankAsync(bool prevRankData) {
    // GCC 12 false positive: the empty optional moved here has no vector to read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"                // for GCC: the next name is clang's
#pragma GCC diagnostic ignored "-Wunknown-warning-option" // for clang: the names below are GCC's
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    return platform::Task<std::optional<RankRows>>::FromResult(std::nullopt);
#pragma GCC diagnostic pop
}

platform::Task<void> ILevelEventControllers::OpenInfiniteRankChange(const InfiniteRankChange& change,
                                                                    std::function<void()> loaded) {
    // OpenPanel is virtual, so a derived class's override receives this call. The change is copied
    // into the argument, and the panel does not depend on the caller's object.
    OpenPanel("UIInfiniteLevelChangePanel", change, false);
    if (loaded) {
        // Runs as soon as OpenPanel returns, without waiting for an asset. The returned task is
        // already complete, so a caller awaiting it goes straight on.
        loaded();
    }
    return platform::Task<void>::CompletedTask();
}

platform::Task<bool> ILevelEventControllers::LightningRushFireStart() {
    return platform::Task<bool>::FromResult(false);
}

// This and the next two ask the guild seam on each call, so SetGuild takes effect even when no
// controllers are installed.
bool ILevelEventControllers::IsJoinAnyGuild() const {
    return LevelEventServices::Guild().IsJoinAnyGuild();
}
int32_t ILevelEventControllers::GuildId() const {
    return LevelEventServices::Guild().GuildId();
}
void ILevelEventControllers::EnterGuild() {
    LevelEventServices::Guild().EnterGuild();
}

ILevelGuild& LevelEventServices::Guild() {
    static ILevelGuild none;
    return LevelEventServicesState().guild != nullptr ? *LevelEventServicesState().guild : none;
}
void LevelEventServices::SetGuild(ILevelGuild* guild) {
    LevelEventServicesState().guild = guild;
}

// The result is never null and so cannot show whether anything is installed;
// InstalledControllers() can.
ILevelEventControllers& LevelEventServices::Controllers() {
    return OrDefault(LevelEventServicesState().controllers, "LevelEvents", "event controllers");
}
void LevelEventServices::SetControllers(ILevelEventControllers* controllers) {
    LevelEventServicesState().controllers = controllers;
}
ILevelEventControllers* LevelEventServices::InstalledControllers() {
    return LevelEventServicesState().controllers;
}
ILevelRankRequests& LevelEventServices::RankRequests() {
    return OrDefault(LevelEventServicesState().requests, "LevelEvents", "rank requests");
}
void LevelEventServices::SetRankRequests(ILevelRankRequests* requests) {
    LevelEventServicesState().requests = requests;
}

// A function static, created at the first call, whether that comes from a listener or from the
// sender.
platform::ui::UIEvent<>& LevelEventServices::OnPlayerRankChange() {
    static platform::ui::UIEvent<> event;
    return event;
}
platform::ui::UIEvent<>& LevelEventServices::OnTotalPassUpdate() {
    static platform::ui::UIEvent<> event;
    return event;
}
platform::ui::UIEvent<bool>& LevelEventServices::OnGuildCollectChanged() {
    static platform::ui::UIEvent<bool> event;
    return event;
}

void LevelEventServices::Reset() {
    LevelEventServicesState().controllers = nullptr;
    LevelEventServicesState().requests = nullptr;
    LevelEventServicesState().guild = nullptr;
    // Registrations still alive may end later; they then find their entry gone and leave the map
    // as it is.
    LevelEventProviders::Reset();
    OnPlayerRankChange().RemoveAllListeners();
    OnTotalPassUpdate().RemoveAllListeners();
    OnGuildCollectChanged().RemoveAllListeners();
}

} // namespace orvel::ui::level
