#pragma once
// The store product rows the bundle widgets sell, from the config tables of UIServices.

#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPay.pb.h"

#include <cstdint>

namespace orvel::shop::themepack {

// The first product row of the id; null without one (or without tables).
inline const ::Orvel::Match3::Config::PBKxPay* PayRow(int32_t payId) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* pays = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBKxPays>() : nullptr;
    return pays != nullptr ? schema::config::FindPay(*pays, payId) : nullptr;
}

} // namespace orvel::shop::themepack
