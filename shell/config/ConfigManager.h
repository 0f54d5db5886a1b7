#pragma once
// The config table service: every table of the game by its message type, from one process-wide cache.
//
// A table is the asset "Configs/" + its message type's name. At start-up Preload reads, in one batch, every
// table labelled "Preload"; afterwards a table that is not cached yet is read on its first request (blocking
// that frame once) and kept for the rest of the process. Every caller receives the same table object, so a
// change one caller makes to a cached row is seen by every later reader (the store writes its localized
// price texts into the cached product rows).
//
//   ConfigManager configs(catalog);
//   launch->StartRoutine(configs.Preload());                 // OrvelGame.Init waits for it to end
//   const auto* items = configs.Get<cfg::PBItems>();         // null when the table does not exist
//   const cfg::PBItem* diamonds = configs.GetItem(11);
//
// A table that does not exist is cached as missing: later requests return null at once, with no second
// read and no second log line. A table that cannot be parsed is not cached, so a later request tries again.
// The item catalogue read on demand is put in display order (`order` ascending) once, when it is loaded.
//
// The service also fronts the level data provider (levels, level lists, booster tutorials) and owns the A/B
// feature manager in which that provider is registered as the experiment "LvTest".
//
// Lookups of cached tables may come from any thread; a miss reads the asset catalog, which is main-thread
// only, so tables are first requested on the main thread.

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "shell/config/ABFeatureManager.h"
#include "shell/config/LevelDataProvider.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "PBItem.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::schema::config {
class ItemCatalog;
}

namespace orvel::shell {

class ConfigManager {
public:
    static constexpr std::string_view kPreloadLabel = "Preload";
    // The package every config message type is resolved in.
    static constexpr std::string_view kConfigPackage = "Orvel.Match3.Config";

    // Creates the empty cache, the A/B feature manager and the level data provider, registered in that
    // manager as "LvTest".
    explicit ConfigManager(platform::assets::AssetCatalog& catalog);
    ~ConfigManager();
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // --- loading ---
    // Runs PreloadAssets to its end.
    platform::Routine Preload();
    // One catalog request for every table labelled "Preload", then one pass that parses them into the cache.
    // A table that cannot be resolved or parsed is logged and skipped (it is read on demand later); the
    // others are still cached. The loaded assets are released; the parsed tables stay.
    platform::Routine PreloadAssets();
    // Loads one table asynchronously into the cache (unless it is cached already).
    platform::Routine PreloadData(const google::protobuf::Descriptor* type);
    template <class T> platform::Routine PreloadData() { return PreloadData(T::descriptor()); }

    // --- tables ---
    // The cached table of the type, reading it on a miss; null when it does not exist or cannot be read.
    google::protobuf::Message* Get(const google::protobuf::Descriptor* type);
    template <class T> T* Get();
    // Reads the table directly, bypassing (and not filling) any cache: for use before the service exists.
    template <class T> static std::unique_ptr<T> GetStatic(platform::assets::AssetCatalog& catalog);
    // The catalogue row of an item id (`items` of PBItems), or null.
    const ::Orvel::Match3::Config::PBItem* GetItem(int32_t id);
    // The config message type of a name ("PBItems"), or null.
    static const google::protobuf::Descriptor* GetType(std::string_view name);
    // Whether the type has a cache entry (a table, or the mark of a missing one).
    bool IsCached(const google::protobuf::Descriptor* type) const;

    // --- levels (the level data provider) ---
    std::unique_ptr<::Orvel::Match3::Config::PBLevelDef> GetLevel(ELevelType type, int32_t number,
                                                                  std::string& levelSetName) {
        return m_levelDataProvider->GetLevel(type, number, levelSetName);
    }
    int32_t GetLevelCount(ELevelType type) { return m_levelDataProvider->GetLevelCount(type); }
    std::shared_ptr<const ::Orvel::Match3::Config::PBLevelInfo> GetLevelInfo(ELevelType type, int32_t number) {
        return m_levelDataProvider->GetLevelInfo(type, number);
    }
    std::unique_ptr<::Orvel::Match3::Config::PBTutorialList> GetFrontPropTutorials() {
        return m_levelDataProvider->GetFrontPropTutorials();
    }
    // Drops the cached level lists (debug console).
    void ResetLevelData() { m_levelDataProvider->Reset(); }

    // --- A/B tests ---
    // Applies the server's reply to the A/B test request.
    void SetABFeature(const pb::AbTestCollection& collection) { m_abFeatureManager.SetABFeatures(collection); }
    // The local fallback (offline, or the test request failed): the save's "LvTest" test becomes group
    // "Local", treatment "main", never expiring, and the save's whole collection is applied. Without a player
    // store it does nothing.
    void SetLocalAB();
    ABFeatureManager& GetABFeatureManager() { return m_abFeatureManager; }
    LevelDataProviderBundle& GetLevelDataProvider() { return *m_levelDataProvider; }

private:
    // Adds the table unless the type has an entry; returns the entry's table.
    google::protobuf::Message* AddToCache(const google::protobuf::Descriptor* type,
                                          std::unique_ptr<google::protobuf::Message> table);
    google::protobuf::Message* FindCached(const google::protobuf::Descriptor* type, bool& found) const;

    platform::assets::AssetCatalog& m_catalog;
    ABFeatureManager m_abFeatureManager;
    std::unique_ptr<LevelDataProviderBundle> m_levelDataProvider;

    mutable std::mutex m_cacheMutex;
    // A null table marks a type whose asset does not exist. Entries are never removed.
    std::unordered_map<const google::protobuf::Descriptor*, std::unique_ptr<google::protobuf::Message>> m_mCaches;
    // Id index over the cached item catalogue, built on the first GetItem.
    std::unique_ptr<schema::config::ItemCatalog> m_itemIndex;
};

template <class T> T* ConfigManager::Get() {
    google::protobuf::Message* table = Get(T::descriptor());
    if (table == nullptr) {
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(table);
    if (typed == nullptr) {
        platform::log::Error("ConfigManager.Get: the cached {} is a {}", T::descriptor()->full_name(),
                             table->GetDescriptor()->full_name());
    }
    return typed;
}

template <class T> std::unique_ptr<T> ConfigManager::GetStatic(platform::assets::AssetCatalog& catalog) {
    LevelDataProviderBundle provider(catalog);
    platform::log::Info("读取配表 {0}", T::descriptor()->full_name());
    TableRead read = provider.Get(T::descriptor());
    if (read.status == TableRead::Status::Malformed) {
        platform::log::Error("GetStatic: {} cannot be read: {}", T::descriptor()->full_name(), read.error);
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(read.message.release()));
}

} // namespace orvel::shell
