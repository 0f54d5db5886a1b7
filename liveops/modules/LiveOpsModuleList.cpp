#include "liveops/modules/LiveOpsModuleList.h"

#include "platform/core/Log.h"

#include <utility>

namespace orvel::liveops::modules {

void LiveOpsModuleList::RegisterTypes(std::span<const LiveOpsModuleEntry> entries) {
    for (const LiveOpsModuleEntry& entry : entries) {
        if (entry.maker.registerTypes != nullptr) {
            entry.maker.registerTypes();
        }
    }
}

LiveOpsModuleList::LiveOpsModuleList(std::span<const LiveOpsModuleEntry> entries, const LiveOpsContext& context) {
    m_modules.reserve(entries.size());
    for (const LiveOpsModuleEntry& entry : entries) {
        std::unique_ptr<LiveOpsModule> made = entry.maker.make != nullptr ? entry.maker.make(context) : nullptr;
        if (made == nullptr) {
            platform::log::Error("[LiveOps] the event '{}' gave no module: it is left out", entry.folder);
            continue;
        }
        m_modules.push_back(std::move(made));
    }
}

// A vector destroys its elements first to last; the modules go last to first.
LiveOpsModuleList::~LiveOpsModuleList() {
    while (!m_modules.empty()) {
        m_modules.pop_back();
    }
}

void LiveOpsModuleList::AddFactories(player::FeatureFactories& factories) {
    for (const std::unique_ptr<LiveOpsModule>& each : m_modules) {
        each->AddFactories(factories);
    }
}

player::PlayerDataServices LiveOpsModuleList::WithHooks(player::PlayerDataServices inner) {
    for (const std::unique_ptr<LiveOpsModule>& each : m_modules) {
        inner = each->WithHooks(std::move(inner));
    }
    return inner;
}

void LiveOpsModuleList::Release() {
    for (auto it = m_modules.rbegin(); it != m_modules.rend(); ++it) {
        (*it)->Release();
    }
}

} // namespace orvel::liveops::modules
