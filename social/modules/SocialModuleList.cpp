#include "social/modules/SocialModuleList.h"

#include "platform/core/Log.h"

#include <utility>

namespace orvel::social::modules {

void SocialModuleList::RegisterTypes(std::span<const SocialModuleEntry> entries) {
    for (const SocialModuleEntry& entry : entries) {
        if (entry.maker.registerTypes != nullptr) {
            entry.maker.registerTypes();
        }
    }
}

SocialModuleList::SocialModuleList(std::span<const SocialModuleEntry> entries, const SocialContext& context) {
    m_modules.reserve(entries.size());
    for (const SocialModuleEntry& entry : entries) {
        std::unique_ptr<SocialModule> made = entry.maker.make != nullptr ? entry.maker.make(context) : nullptr;
        if (made == nullptr) {
            platform::log::Error("[Social] the feature '{}' gave no module: it is left out", entry.folder);
            continue;
        }
        m_modules.push_back(std::move(made));
    }
}

// A vector destroys its elements first to last; the modules go last to first.
SocialModuleList::~SocialModuleList() {
    while (!m_modules.empty()) {
        m_modules.pop_back();
    }
}

void SocialModuleList::AddFactories(player::FeatureFactories& factories) {
    for (const std::unique_ptr<SocialModule>& each : m_modules) {
        each->AddFactories(factories);
    }
}

player::PlayerDataServices SocialModuleList::WithHooks(player::PlayerDataServices inner) {
    for (const std::unique_ptr<SocialModule>& each : m_modules) {
        inner = each->WithHooks(std::move(inner));
    }
    return inner;
}

void SocialModuleList::EnterGame() {
    for (const std::unique_ptr<SocialModule>& each : m_modules) {
        each->EnterGame();
    }
}

} // namespace orvel::social::modules
