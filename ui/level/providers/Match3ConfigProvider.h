#pragma once
// The engine's configuration provider over the program's config tables and the "Match3" string table.
//
//   match3::GameParams params;
//   Match3ConfigProvider provider;                       // reads the shared UI services' config manager
//   params.configProvider = &provider;
//
// Without an installed config manager every table reads as not loaded.

#include "match3/engine/core/interface/Providers.h"

namespace orvel::ui::level {

class Match3ConfigProvider final : public match3::IConfigProvider {
public:
    const google::protobuf::Message* Get(const google::protobuf::Descriptor& type) override;
    std::string GetText(std::string_view key) override;
};

} // namespace orvel::ui::level
