#pragma once
// Fixture of the shared-helper tests: a config cache over table assets written to a temporary folder, and a
// localization with English and Arabic and a "Match3" table in each.

#include "ShellTestSupport.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/l10n/Localization.h"
#include "shell/config/ConfigManager.h"
#include "support/AssetFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "PBItem.pb.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvel::shell::test {

namespace cfg = ::Orvel::Match3::Config;

inline cfg::PBItem MakeItem(int32_t id, cfg::EItemType type = cfg::EItemType_Prop, int32_t subType = 0) {
    cfg::PBItem item;
    item.set_id(id);
    item.set_type(type);
    item.set_subtype(subType);
    return item;
}

inline cfg::PBItems Catalogue(const std::vector<cfg::PBItem>& rows) {
    cfg::PBItems items;
    for (const auto& row : rows) {
        auto* entry = items.add_items();
        entry->set_key(row.id());
        *entry->mutable_value() = row;
    }
    return items;
}

class UtilityFixture : public ::testing::Test {
protected:
    UtilityFixture() {
        m_localization.AddLocale({"en", "English (en)"});
        m_localization.AddLocale({"ar", "Arabic (ar)"});
        m_localization.SelectLocale("en");
    }

    // The config cache over exactly these tables.
    void Open(const std::vector<orvel::test::FixtureAsset>& assets) {
        orvel::test::WriteAssetFolder(m_dir.Path(), assets);
        m_catalog = std::make_unique<platform::assets::AssetCatalog>(
            platform::assets::AssetCatalogOptions{.assetFolder = m_dir.Path(), .cacheFolder = {}});
        ASSERT_TRUE(m_catalog->Initialize());
        m_configs = std::make_unique<ConfigManager>(*m_catalog);
    }

    // Entries of the "Match3" table, the same in both locales.
    void SetTexts(const std::map<std::string, std::string>& texts) {
        for (const char* locale : {"en", "ar"}) {
            platform::l10n::StringTable table("Match3", locale);
            for (const auto& [key, text] : texts) {
                table.Set(key, text);
            }
            m_localization.AddStringTable(std::move(table));
        }
    }

    ConfigManager& Configs() { return *m_configs; }

    platform::Engine m_engine;
    orvel::test::TempDir m_dir;
    std::unique_ptr<platform::assets::AssetCatalog> m_catalog;
    std::unique_ptr<ConfigManager> m_configs;
    platform::l10n::Localization m_localization;
};

} // namespace orvel::shell::test
