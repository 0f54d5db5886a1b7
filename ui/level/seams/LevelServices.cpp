#include "ui/level/seams/LevelServices.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "ui/framework/UIManager.h"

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
Seam<ILevelPublisherAnalytics> g_publisher("publisher level analytics");
platform::prefs::Preferences* g_prefs = nullptr;
const platform::Clock* g_clock = nullptr;
std::function<void()> g_startPanelEnter;
bool g_startPanelLogged = false;
std::function<void(std::string_view)> g_reactDialog;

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
ILevelPublisherAnalytics& LevelServices::Publisher() {
    return g_publisher.Get();
}
void LevelServices::SetPublisher(ILevelPublisherAnalytics* publisher) {
    g_publisher.installed = publisher;
}
platform::prefs::Preferences* LevelServices::Prefs() {
    return g_prefs;
}
void LevelServices::SetPrefs(platform::prefs::Preferences* prefs) {
    g_prefs = prefs;
}
const platform::Clock& LevelServices::Clock() {
    static const platform::RealClock real;
    return g_clock != nullptr ? *g_clock : real;
}
void LevelServices::SetClock(const platform::Clock* clock) {
    g_clock = clock;
}
void LevelServices::EnterStartPanel() {
    if (g_startPanelEnter) {
        g_startPanelEnter();
        return;
    }
    if (!g_startPanelLogged) {
        g_startPanelLogged = true;
        platform::log::Info("[Match3] no start panel entry installed: the start panel is pushed by its name");
    }
    if (g_panels != nullptr) {
        g_panels->Push("UI_Match3StartPanel");
    }
}
void LevelServices::SetStartPanelEnter(std::function<void()> enter) {
    g_startPanelEnter = std::move(enter);
}
void LevelServices::ShowReactDialog(std::string_view textKey) {
    if (g_reactDialog) {
        g_reactDialog(textKey);
    }
}
void LevelServices::SetReactDialog(std::function<void(std::string_view textKey)> show) {
    g_reactDialog = std::move(show);
}
std::string LevelServices::Text(std::string_view key) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (localization != nullptr && localization->FindEntry("Match3", key) != nullptr) {
        return localization->GetString("Match3", key);
    }
    return std::string(key);
}
void LevelServices::Reset() {
    g_panels = nullptr;
    g_meta.installed = nullptr;
    g_liveOps.installed = nullptr;
    g_network.installed = nullptr;
    g_offers.installed = nullptr;
    g_publisher.installed = nullptr;
    g_prefs = nullptr;
    g_clock = nullptr;
    g_startPanelEnter = nullptr;
    g_reactDialog = nullptr;
}

} // namespace orvel::ui::level
