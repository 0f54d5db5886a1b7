/*
 * Connects the engine's global service slots to one shared set of objects: an asset source over
 * the catalog, a seeded random source, the view module and an optional config provider. An engine
 * load goes through the asset source to a wrapper that holds the catalog handle until the engine
 * drops it. The shared set owns its objects and the slots take plain pointers to them. The Make
 * functions return separate objects owned by the caller.
 */
#include "ui/level/providers/Match3EngineServices.h"

#include "match3/engine/core/interface/Match3.h"
#include "match3/view/core/Match3ViewModule.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Context.h"
#include "ui/level/providers/CatalogConfigProvider.h"

#include <memory>
#include <random>

namespace orvel::ui::level {

namespace {

// Ties a catalog handle to this object's lifetime. Text() is a view of the loaded asset's bytes,
// not a copy, so whoever needs them after dropping the load must copy them first.
class CatalogLoad final : public match3::IAssetLoad {
public:
    CatalogLoad(platform::assets::AssetCatalog& catalog, std::string_view address)
        : m_Catalog(catalog), m_Handle(catalog.LoadAssetAsync(address)) {}
    ~CatalogLoad() override { m_Catalog.Release(m_Handle); }
    bool IsDone() const override { return m_Handle.IsDone(); }
    // A load that finishes without an asset counts as failed, which lets Text() use the result
    // without a null check of its own.
    bool IsSucceeded() const override {
        return m_Handle.IsDone() && m_Handle.Status() == platform::assets::AsyncStatus::Succeeded &&
               m_Handle.Result() != nullptr;
    }
    std::string_view Text() const override { return IsSucceeded() ? m_Handle.Result()->bytes : std::string_view(); }

private:
    platform::assets::AssetCatalog& m_Catalog;
    platform::assets::AssetHandle m_Handle;
};

class CatalogAssetSource final : public match3::IAssetSource {
public:
    explicit CatalogAssetSource(platform::assets::AssetCatalog& catalog) : m_Catalog(catalog) {}
    std::unique_ptr<match3::IAssetLoad> Load(std::string_view address) override {
        return std::make_unique<CatalogLoad>(m_Catalog, address);
    }

private:
    platform::assets::AssetCatalog& m_Catalog;
};

class HostRandom final : public match3::IHostRandom {
public:
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        // The distribution below needs its low end not above its high end, so empty ranges are
        // answered here: Range(5, 5) gives 5 and draws nothing from the generator.
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
        return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(m_Random);
    }

private:
    // Fixed: a scripted run repeats.
    std::mt19937 m_Random{20261227u};
};

struct Services {
    std::unique_ptr<CatalogAssetSource> assets;
    // Kept to notice a change of catalog in Install; loads go through the asset source.
    platform::assets::AssetCatalog* catalog = nullptr;
    HostRandom random;
    match3::view::Match3ViewModule viewModule;
    std::unique_ptr<CatalogConfigProvider> configs;
};

struct Match3EngineServicesSharedSeam {
    Services value;
};
Services& Shared() {
    return platform::ContextSlot<Match3EngineServicesSharedSeam>().value;
}

} // namespace

void Match3EngineServices::Install(platform::assets::AssetCatalog& catalog) {
    Services& services = Shared();
    // Repeating the call with the same catalog keeps the source the engine already points to. A
    // different catalog destroys the old source, so the AssetSource slot has to be set again
    // afterwards, as it is below.
    if (services.catalog != &catalog) {
        services.assets = std::make_unique<CatalogAssetSource>(catalog);
        services.catalog = &catalog;
    }
    match3::Match3::AssetSource = services.assets.get();
    match3::Match3::HostRandom = &services.random;
    match3::Match3::ViewModule = &services.viewModule;
}

void Match3EngineServices::Install(platform::assets::AssetCatalog& catalog, shell::ConfigManager& configs) {
    Services& services = Shared();
    // Made on the first call only. The config manager passed then is held by reference and must
    // outlive the provider.
    if (services.configs == nullptr) {
        services.configs = std::make_unique<CatalogConfigProvider>(catalog, configs);
    }
    Install(catalog);
    // A provider already in the slot stays in use; the one made above can still be reached through
    // TableConfigProvider().
    if (match3::Match3::ConfigProvider == nullptr) {
        match3::Match3::ConfigProvider = services.configs.get();
    }
}

match3::IConfigProvider* Match3EngineServices::TableConfigProvider() {
    return Shared().configs.get();
}

std::unique_ptr<match3::IConfigProvider>
Match3EngineServices::MakeConfigProvider(platform::assets::AssetCatalog& catalog, shell::ConfigManager& configs) {
    return std::make_unique<CatalogConfigProvider>(catalog, configs);
}

std::unique_ptr<match3::IHostRandom> Match3EngineServices::MakeHostRandom() {
    return std::make_unique<HostRandom>();
}

} // namespace orvel::ui::level
