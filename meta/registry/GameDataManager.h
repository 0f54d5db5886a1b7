#pragma once
// A second cache of config tables, keyed by (message type, suffix): the first lookup of a pair asks the
// config service for the type's table (the suffix only keys the cache) and keeps what it gave, a missing
// table included, so later lookups of that pair never ask again.
//
//   GameDataManager data(configs);                              // the registry's instance
//   const auto* packs = data.Get<cfg::PBGiftPackConditions>();  // null when the table does not exist
//   GameDataManager::GetFromInstance(cfg::PBGiftPackConditions::descriptor());   // the registered one
//
// A lookup that throws is logged ("add type: {0} suffix: {1} has exception", then the exception) and gives
// null; nothing is cached for the pair. Lookups may come from any thread; two first lookups of one pair
// may both load, and the first result added stays.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::registry {

class GameDataManager {
public:
    using Loader = std::function<google::protobuf::Message*(const google::protobuf::Descriptor*)>;

    // Reads through the config service; becomes the registered instance.
    explicit GameDataManager(shell::ConfigManager& configs);
    // Reads through `loader` (tests); becomes the registered instance.
    explicit GameDataManager(Loader loader);
    ~GameDataManager();
    GameDataManager(const GameDataManager&) = delete;
    GameDataManager& operator=(const GameDataManager&) = delete;

    // The most recently constructed instance, or null once it is gone.
    static GameDataManager* Instance();
    // Get on the registered instance with the empty suffix; null without one.
    static const google::protobuf::Message* GetFromInstance(const google::protobuf::Descriptor* type);

    const google::protobuf::Message* Get(const google::protobuf::Descriptor* type, std::string_view suffix);
    // The typed form; null when the lookup gave none. A cached object of another type throws
    // std::bad_cast (the caller asked for the wrong type).
    template <class T> const T* Get(std::string_view suffix = {}) {
        const google::protobuf::Message* found = Get(T::descriptor(), suffix);
        if (found == nullptr) {
            return nullptr;
        }
        return &dynamic_cast<const T&>(*found);
    }

private:
    Loader m_loader;
    std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, const google::protobuf::Message*, std::less<>> mCaches;
};

} // namespace orvel::meta::registry
