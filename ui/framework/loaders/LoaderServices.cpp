/*
 * Keeps one set of service pointers in a context slot: Install replaces the whole set, Current
 * returns it without a check, and the single getters log a service that is missing.
 */
#include "ui/framework/loaders/LoaderServices.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"

#include <string_view>

namespace orvel::ui {

namespace {

struct LoaderServicesSeam {
    LoaderServices services;
};
LoaderServices& InstalledLoaders() {
    return platform::ContextSlot<LoaderServicesSeam>().services;
}

// The static flag exists once per T, so each service type reports its own absence. Installing
// again does not reset it: a service that goes missing a second time gives null silently.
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
    InstalledLoaders() = services;
}

const LoaderServices& LoaderServices::Current() {
    return InstalledLoaders();
}

platform::assets::AssetCatalog* LoaderServices::Catalog() {
    return Checked(InstalledLoaders().catalog, "asset catalog");
}

platform::ui::AssetLoader* LoaderServices::Loader() {
    return Checked(InstalledLoaders().loader, "asset loader");
}

shell::ConfigManager* LoaderServices::Configs() {
    return Checked(InstalledLoaders().configs, "config manager");
}

} // namespace orvel::ui
