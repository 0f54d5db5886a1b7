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

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace orvel::liveops::modules {

struct LiveOpsModuleEntry {
    std::string_view folder;
    LiveOpsModuleMaker maker;
};

class LiveOpsModuleList {
public:
    // Each entry's prefab types, in order.
    static void RegisterTypes(std::span<const LiveOpsModuleEntry> entries);

    // The context must outlive the list.
    LiveOpsModuleList(std::span<const LiveOpsModuleEntry> entries, const LiveOpsContext& context);
    ~LiveOpsModuleList();
    LiveOpsModuleList(const LiveOpsModuleList&) = delete;
    LiveOpsModuleList& operator=(const LiveOpsModuleList&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner);
    void Release();

    std::size_t Size() const { return m_modules.size(); }

private:
    std::vector<std::unique_ptr<LiveOpsModule>> m_modules;
};

} // namespace orvel::liveops::modules
