/*
 * Serves config tables from a config manager and level texts from a string table that the
 * constructor loads while blocking on the catalog. Tables are looked up on each call, while the
 * texts stay as they were when construction ended.
 */
#include "ui/level/providers/CatalogConfigProvider.h"

#include "platform/assets/AssetCatalog.h"
#include "shell/config/ConfigManager.h"

namespace orvel::ui::level {

CatalogConfigProvider::CatalogConfigProvider(platform::assets::AssetCatalog& catalog, shell::ConfigManager& configs)
    : m_configs(configs) {
    for (const char* address : {"Localization/Locales", "Localization/Match3_en"}) {
        platform::assets::AssetHandle handle = catalog.LoadAssetAsync(address);
        const auto& asset = handle.WaitForCompletion();
        if (handle.Status() == platform::assets::AsyncStatus::Succeeded && asset != nullptr) {
            if (std::string_view(address).ends_with("Locales")) {
                // A load that fails is skipped without an error: the provider is still built, only
                // without those texts.
                m_texts.LoadLocales(asset->bytes);
            } else {
                m_texts.LoadStringTable(asset->bytes, address);
            }
        }
        catalog.Release(handle);
    }
    m_texts.SelectLocale("en");
}

const google::protobuf::Message* CatalogConfigProvider::Get(const google::protobuf::Descriptor& type) {
    return m_configs.Get(&type);
}

std::string CatalogConfigProvider::GetText(std::string_view key) {
    return m_texts.GetString("Match3", key);
}

} // namespace orvel::ui::level
