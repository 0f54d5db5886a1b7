/*
 * Serves config tables from one cache keyed by message type, which Get fills on a miss,
 * PreloadAssets in a batch and PreloadData one table at a time. All three insert through
 * AddToCache, which keeps the first entry of a type, so pointers already handed out stay valid.
 * The mutex covers the map lookups and inserts, not the reading or parsing between them. The item
 * index and the local A/B fallback build on the same cache and feature manager.
 */
#include "shell/config/ConfigManager.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "schema/config/ItemTables.h"
#include "shell/config/IPlayerABTestStore.h"
#include "shell/config/PBUtility.h"

#include <string>
#include <utility>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
using platform::assets::AsyncStatus;

// The engine's real clock, for the timing lines of the preload.
double RealNow() {
    // Without a current engine the time is 0.0, so elapsed times are logged as 0 and loading goes
    // on.
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->GetClock().RealSeconds() : 0.0;
}

} // namespace

ConfigManager::ConfigManager(platform::assets::AssetCatalog& catalog)
    : m_catalog(catalog), m_levelDataProvider(std::make_unique<LevelDataProviderBundle>(catalog)) {
    // The manager keeps a bare pointer to the provider, so replacing the provider later would
    // leave that pointer dangling.
    m_abFeatureManager.RegisterFeature(ABFeatureManager::kLevelTestExperiment, *m_levelDataProvider);
}

// Defined here because the header only forward-declares ItemCatalog, and unique_ptr needs the
// complete type to delete it.
ConfigManager::~ConfigManager() = default;

const google::protobuf::Descriptor* ConfigManager::GetType(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    // "PBItems" becomes "Orvel.Match3.Config.PBItems"; the generated pool knows the message types
    // linked into the program and gives null for other names.
    std::string fullName(kConfigPackage);
    fullName += '.';
    fullName += name;
    return google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
}

// A null result has two meanings, which `found` tells apart: true for a type marked as missing,
// false for a type with no entry yet.
google::protobuf::Message* ConfigManager::FindCached(const google::protobuf::Descriptor* type, bool& found) const {
    std::lock_guard lock(m_cacheMutex);
    const auto it = m_mCaches.find(type);
    found = it != m_mCaches.end();
    return found ? it->second.get() : nullptr;
}

bool ConfigManager::IsCached(const google::protobuf::Descriptor* type) const {
    bool found = false;
    FindCached(type, found);
    return found;
}

// A null mark counts as an entry too: a table parsed after its type was marked missing is dropped,
// and null is returned.
google::protobuf::Message* ConfigManager::AddToCache(const google::protobuf::Descriptor* type,
                                                     std::unique_ptr<google::protobuf::Message> table) {
    std::lock_guard lock(m_cacheMutex);
    // An entry made meanwhile stays: every caller keeps receiving that one object.
    return m_mCaches.try_emplace(type, std::move(table)).first->second.get();
}

google::protobuf::Message* ConfigManager::Get(const google::protobuf::Descriptor* type) {
    if (type == nullptr) {
        log::Error("ConfigManager.Get: no message type");
        return nullptr;
    }
    bool found = false;
    if (google::protobuf::Message* cached = FindCached(type, found); found) {
        return cached;
    }

    TableRead read = m_levelDataProvider->Get(type);
    if (read.status == TableRead::Status::Malformed) {
        log::Error("add type: {0}  has exception", type->full_name());
        log::Error("{}", read.error);
        return nullptr;
    }
    // The items are put in order while the table is still private to this call, before another
    // reader can receive it. A failure here returns without caching, as a malformed read does.
    if (read.message && type == cfg::PBItems::descriptor()) {
        std::string error;
        if (!schema::config::NormalizeItems(static_cast<cfg::PBItems&>(*read.message), &error)) {
            log::Error("add type: {0}  has exception", type->full_name());
            log::Error("{}", error);
            return nullptr;
        }
    }
    // A missing asset arrives here with a null message, and storing that null is what spares later
    // requests another read.
    return AddToCache(type, std::move(read.message));
}

const cfg::PBItem* ConfigManager::GetItem(int32_t id) {
    const cfg::PBItems* items = Get<cfg::PBItems>();
    if (items == nullptr) {
        return nullptr;
    }
    // One index is enough for good, because the cached item table is never removed or replaced.
    if (!m_itemIndex) {
        m_itemIndex = std::make_unique<schema::config::ItemCatalog>(*items);
    }
    return m_itemIndex->GetItem(id);
}

platform::Routine ConfigManager::Preload() {
    co_await PreloadAssets();
}

platform::Routine ConfigManager::PreloadAssets() {
    const double t0 = RealNow();
    log::Debug("PreloadAssets {0}", static_cast<float>(RealNow() - t0));
    platform::assets::AssetListHandle handle = m_catalog.LoadAssetsAsync(kPreloadLabel);
    co_await handle;
    log::Debug("加载数据耗时 {0}", static_cast<float>(RealNow() - t0));
    // Failure does not return early: the loop still runs over whatever the handle holds, and the
    // handle is released below.
    if (handle.Status() != AsyncStatus::Succeeded) {
        log::Error("PreloadAssets: the tables labelled {} could not be loaded ({}); they are read on demand",
                   kPreloadLabel, handle.Error());
    }

    for (const std::shared_ptr<const platform::assets::Asset>& asset : handle.Result()) {
        const google::protobuf::Descriptor* type = GetType(asset->name);
        if (type == nullptr) {
            log::Error("PreloadAssets: {} names no config message type; skipped", asset->address);
            continue;
        }
        // A Get during the wait may have filled the entry already; parsing again would be wasted,
        // as AddToCache would drop the result.
        if (IsCached(type)) {
            continue;
        }
        std::string error;
        std::unique_ptr<google::protobuf::Message> table = PBUtility::Deserialize(type, asset->bytes, &error);
        if (!table) {
            log::Error("PreloadAssets: {} cannot be read ({}); it is read on demand", asset->address, error);
            continue;
        }
        AddToCache(type, std::move(table));
    }
    // Released only after the pass, which reads the asset bytes through the handle's list.
    m_catalog.Release(handle);
    log::Debug("反序列化耗时 {0}", static_cast<float>(RealNow() - t0));
}

platform::Routine ConfigManager::PreloadData(const google::protobuf::Descriptor* type) {
    if (type == nullptr) {
        log::Error("PreloadData: no message type");
        co_return;
    }
    const std::string& name = type->name();
    // The address uses the short type name, without the package: "Configs/PBItems" for PBItems.
    platform::assets::AssetHandle handle = m_catalog.LoadAssetAsync("Configs/" + name);
    co_await handle;
    // This shared pointer is taken before the release, so the bytes stay alive for the parsing
    // below.
    const std::shared_ptr<const platform::assets::Asset> asset = handle.Result();
    m_catalog.Release(handle);
    if (handle.Status() != AsyncStatus::Succeeded || asset == nullptr) {
        log::Error("Get Config {} null", name);
        co_return;
    }
    // Checked after the wait, since another request may have cached the type in the meantime.
    if (IsCached(type)) {
        co_return;
    }
    std::string error;
    std::unique_ptr<google::protobuf::Message> table = PBUtility::Deserialize(type, asset->bytes, &error);
    if (!table) {
        log::Error("PreloadData: {} cannot be read ({})", name, error);
        co_return;
    }
    AddToCache(type, std::move(table));
}

void ConfigManager::SetLocalAB() {
    IPlayerABTestStore* player = m_abFeatureManager.PlayerStore();
    if (player == nullptr) {
        return;
    }
    // The save's own test is rewritten first, so the collection fetched next already carries the
    // local group when it is handed to the features.
    player->SetLocalLevelABTest();
    if (const pb::AbTestCollection* collection = player->TestCollection()) {
        m_abFeatureManager.SetABFeatures(*collection);
    }
}

} // namespace orvel::shell
