#include "app/program/ProgramPlatform.h"

#include "net/GameConnection.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "player/LocalPlayer.h"
#include "shell/text/OpenHyperlink.h"

#include "PBItem.pb.h"

namespace orvel::app {
namespace {

constexpr std::string_view kItemTable = "Configs/PBItems";

platform::EngineOptions EngineOptionsOf(const CommandLine& commandLine) {
    platform::EngineOptions options;
    // A frame count asks for a deterministic run: fixed steps, as fast as the CPU allows. Otherwise frames
    // follow the real clock, paced to the target frame rate.
    options.mode =
        commandLine.frames ? platform::EngineOptions::Mode::FixedStep : platform::EngineOptions::Mode::RealTime;
    return options;
}

platform::device::DeviceOptions DeviceOptionsOf(const CommandLine& commandLine) {
    platform::device::DeviceOptions options;
    if (!commandLine.dataDir.empty()) {
        options.dataDir = commandLine.dataDir;
    }
    if (!commandLine.settingsFile.empty()) {
        options.settingsPath = commandLine.settingsFile;
    }
    return options;
}

// The log file goes in the data folder before anything else reads a file (not into a folder the device
// refused: the program stops at once then).
platform::prefs::Preferences OpenPreferences(platform::device::Device& device) {
    if (device.Problem().empty()) {
        platform::log::OpenFile((device.DataFolder() / "orvel.log").string());
    }
    if (const auto level = device.GetSettings().logLevel) {
        platform::log::SetLevel(*level);
    }
    return platform::prefs::Preferences(device.DataFolder() / platform::prefs::kPreferencesFileName);
}

bool Announce(platform::device::Device& device) {
    // The URL schemes a link (and the store page) may open.
    shell::OpenHyperlink::SetAllowedSchemes(device.GetSettings().hyperlinkSchemes);
    // Characters DejaVu lacks (the console's Chinese labels) draw with a system font that has them.
    platform::render::FontLibrary::Default().SetFallback(platform::render::FontLibrary::SystemFallbackUnlessDisabled());
    platform::log::Info("orvel {} data folder {}", device.AppVersion(), device.DataFolder().string());
    return true;
}

} // namespace

ProgramPlatform::ProgramPlatform(const CommandLine& commandLine, const volatile std::sig_atomic_t& stopSignal)
    : m_engine(EngineOptionsOf(commandLine)),
      // Device services come first, before anything reads a file: the data folder (with the log file in it)
      // and the settings.
      m_device(DeviceOptionsOf(commandLine)), m_preferences(OpenPreferences(m_device)), m_announced(Announce(m_device)),
      m_catalog({.assetFolder = AssetFolder(commandLine), .cacheFolder = m_device.DataFolder() / "content"}),
      m_configs(m_catalog), m_services{.engine = m_engine,
                                       .device = m_device,
                                       .http = m_http,
                                       .catalog = m_catalog,
                                       .configs = m_configs,
                                       .preferences = m_preferences} {
    m_engine.GetTime().SetTargetFrameRate(60);
    m_engine.AddFrameHook(platform::FramePhase::BeforeInput, [this, &stopSignal] {
        if (stopSignal != 0) {
            m_engine.Quit();
        }
    });
    m_services.player = [this]() -> player::PlayerData* {
        return m_services.localPlayer != nullptr ? &m_services.localPlayer->Player() : nullptr;
    };
    m_services.requests = [this]() -> net::Network* {
        net::GameConnection* network = m_services.network;
        return network != nullptr && network->IsAttached() ? &network->GetNetwork() : nullptr;
    };
    // The game does not run where it could not keep the player's progress (the device logged why).
    if (!m_device.Problem().empty()) {
        return;
    }
    if (!m_catalog.Initialize()) {
        platform::log::Error("orvel: no asset catalog in {}", AssetFolder(commandLine).string());
        return;
    }
    // A new player's record is made from the item catalogue: without it the first save would hold no items.
    const bool listed = m_catalog.Find(kItemTable) != nullptr;
    if (!listed || m_configs.Get<::Orvel::Match3::Config::PBItems>() == nullptr) {
        platform::log::Error("orvel: the required table {} {} in {}", kItemTable,
                             listed ? "cannot be read" : "is missing", AssetFolder(commandLine).string());
        return;
    }
    // Prefabs instantiated through the catalog are the UI's JSON prefabs.
    m_catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_catalog));
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] {
        m_http.Pump();
        m_catalog.Pump();
    });
    m_ready = true;
}

} // namespace orvel::app
