#pragma once
// The engine's configuration provider over a config manager and the "Match3" string table read from the
// asset catalog in English: for the engine before the UI system exists (the start-up preload of the engine
// tuning, the bare board host). The level screen reads through Match3ConfigProvider.
//
//   CatalogConfigProvider provider(catalog, configs);     // reads the string table once, here
//   params.configProvider = &provider;

#include "match3/engine/core/interface/Providers.h"
#include "platform/l10n/Localization.h"

namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::ui::level {

class CatalogConfigProvider final : public match3::IConfigProvider {
public:
    CatalogConfigProvider(platform::assets::AssetCatalog& catalog, shell::ConfigManager& configs);

    const google::protobuf::Message* Get(const google::protobuf::Descriptor& type) override;
    std::string GetText(std::string_view key) override;

private:
    shell::ConfigManager& m_configs;
    platform::l10n::Localization m_texts;
};

} // namespace orvel::ui::level
