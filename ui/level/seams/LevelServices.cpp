#include "ui/level/seams/LevelServices.h"

#include "platform/core/Log.h"

namespace orvel::ui::level {

namespace {

// A seam's installed object, or its default (the first use of the default logs once).
template <class T> struct Seam {
    T* installed = nullptr;
    T fallback;
    bool logged = false;
    const char* name;

    explicit Seam(const char* seamName) : name(seamName) {}
    T& Get() {
        if (installed != nullptr) {
            return *installed;
        }
        if (!logged) {
            logged = true;
            platform::log::Info("[Match3] no {} installed: its defaults answer", name);
        }
        return fallback;
    }
};

UIManager* g_panels = nullptr;
Seam<ILevelMeta> g_meta("main screen, rooms and debug console");
Seam<ILevelLiveOps> g_liveOps("live-ops events");
Seam<ILevelNetwork> g_network("network state");
Seam<ILevelOffers> g_offers("gift packs and level betting");

} // namespace

UIManager* LevelServices::Panels() {
    return g_panels;
}
void LevelServices::SetPanels(UIManager* panels) {
    g_panels = panels;
}
ILevelMeta& LevelServices::Meta() {
    return g_meta.Get();
}
void LevelServices::SetMeta(ILevelMeta* meta) {
    g_meta.installed = meta;
}
ILevelLiveOps& LevelServices::LiveOps() {
    return g_liveOps.Get();
}
void LevelServices::SetLiveOps(ILevelLiveOps* liveOps) {
    g_liveOps.installed = liveOps;
}
ILevelNetwork& LevelServices::Network() {
    return g_network.Get();
}
void LevelServices::SetNetwork(ILevelNetwork* network) {
    g_network.installed = network;
}
ILevelOffers& LevelServices::Offers() {
    return g_offers.Get();
}
void LevelServices::SetOffers(ILevelOffers* offers) {
    g_offers.installed = offers;
}
void LevelServices::Reset() {
    g_panels = nullptr;
    g_meta.installed = nullptr;
    g_liveOps.installed = nullptr;
    g_network.installed = nullptr;
    g_offers.installed = nullptr;
}

} // namespace orvel::ui::level
