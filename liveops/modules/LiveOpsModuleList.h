#pragma once
// The live-ops events of one list, made in list order and gone in reverse, so that what a later event
// installs over an earlier one (the level screens' and main screen's seams) is taken off first.
//
//   LiveOpsModuleList::RegisterTypes(entries);           // once, before any prefab is read
//   LiveOpsModuleList list(entries, context);            // each entry's module, in order
//   list.AddFactories(factories);                        // in order
//   services = list.WithHooks(std::move(services));      // the first entry's hooks innermost
//   list.Release();                                      // in reverse, before the player state goes
//
// Main thread only.

#include "liveops/modules/LiveOpsModule.h"

#include <span>

namespace orvel::liveops::modules {

using LiveOpsModuleEntry = platform::ModuleEntry<LiveOpsModule, LiveOpsContext>;

class LiveOpsModuleList : public platform::ModuleList<LiveOpsModule, LiveOpsContext> {
public:
    // The context must outlive the list.
    LiveOpsModuleList(std::span<const LiveOpsModuleEntry> entries, const LiveOpsContext& context)
        : ModuleList(entries, context, "[LiveOps]", "event") {}

    void AddFactories(player::FeatureFactories& factories);
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner);
    void Release();
};

} // namespace orvel::liveops::modules
