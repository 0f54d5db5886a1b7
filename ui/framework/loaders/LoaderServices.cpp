#include "ui/framework/loaders/LoaderServices.h"

#include "platform/core/Log.h"

#include <string_view>

namespace orvel::ui {

namespace {

LoaderServices g_services;

template <class T> T* Checked(T* service, std::string_view what) {
    if (service == nullptr) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            platform::log::Error("[UI] loaders: no {} installed, nothing is loaded", what);
        }
    }
    return service;
}

} // namespace

void LoaderServices::Install(LoaderServices services) {
    g_services = services;
}

const LoaderServices& LoaderServices::Current() {
    return g_services;
}

platform::assets::AssetCatalog* LoaderServices::Catalog() {
    return Checked(g_services.catalog, "asset catalog");
}

platform::ui::AssetLoader* LoaderServices::Loader() {
    return Checked(g_services.loader, "asset loader");
}

shell::ConfigManager* LoaderServices::Configs() {
    return Checked(g_services.configs, "config manager");
}

} // namespace orvel::ui
