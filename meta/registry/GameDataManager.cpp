/*
 * Looks config tables up in a mutex-guarded map and asks a loader callback on a miss. Both
 * constructors end in the Loader one, which publishes the object through an atomic pointer, so
 * GetFromInstance works without a reference to it. A std::exception from the loader ends here as
 * two log lines and a null result.
 */
#include "meta/registry/GameDataManager.h"

#include "platform/core/Log.h"
#include "shell/config/ConfigManager.h"

#include <atomic>
#include <exception>

namespace orvel::meta::registry {

namespace {

std::atomic<GameDataManager*> g_instance{nullptr};

} // namespace

// The lambda keeps a reference to the config service, which must therefore outlive the lookups.
GameDataManager::GameDataManager(shell::ConfigManager& configs)
    : GameDataManager(Loader([&configs](const google::protobuf::Descriptor* type) { return configs.Get(type); })) {}

GameDataManager::GameDataManager(Loader loader) : m_loader(std::move(loader)) {
    g_instance.store(this);
}

GameDataManager::~GameDataManager() {
    GameDataManager* self = this;
    // Clears the pointer only while it still names this object: with A built, then B, destroying A
    // leaves B registered.
    g_instance.compare_exchange_strong(self, nullptr);
}

GameDataManager* GameDataManager::Instance() {
    return g_instance.load();
}

const google::protobuf::Message* GameDataManager::GetFromInstance(const google::protobuf::Descriptor* type) {
    GameDataManager* instance = Instance();
    return instance != nullptr ? instance->Get(type, {}) : nullptr;
}

const google::protobuf::Message* GameDataManager::Get(const google::protobuf::Descriptor* type,
                                                      std::string_view suffix) {
    const std::string typeName = type != nullptr ? type->full_name() : std::string("(none)");
    std::pair<std::string, std::string> key{typeName, std::string(suffix)};
    {
        const std::lock_guard lock(m_mutex);
        if (const auto found = mCaches.find(key); found != mCaches.end()) {
            return found->second;
        }
    }
    try {
        if (type == nullptr) {
            throw std::invalid_argument("no config type");
        }
        // Loads with the mutex released, so a slow load does not hold up lookups of other tables.
        const google::protobuf::Message* loaded = m_loader(type);
        const std::lock_guard lock(m_mutex);
        // Another lookup of the pair may have got there first: its entry stays.
        return mCaches.try_emplace(std::move(key), loaded).first->second;
    } catch (const std::exception& e) {
        platform::log::Error("add type: {} suffix: {} has exception", typeName, suffix);
        platform::log::Error("{}", e.what());
        return nullptr;
    }
}

} // namespace orvel::meta::registry
