#pragma once
// The bottom of the program: the engine and its frame pacing, the device (data folder, log file, settings),
// the preferences, the HTTP client, the asset catalog and the config tables, and the shared services struct
// every composition takes.
//
//   ProgramPlatform platform(commandLine, g_stopSignal);
//   if (!platform.IsReady()) return 1;  // logged: data folder, settings file, asset catalog or item table
//   shell::GameServices& services = platform.Services();
//
// The HTTP client and the catalog are pumped once per frame, after the components' updates; a stop signal
// ends the frame loop. Made first, goes last. Main thread only.

#include "app/program/CommandLine.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/prefs/Preferences.h"
#include "shell/common/GameServices.h"
#include "shell/config/ConfigManager.h"

#include <csignal>

namespace orvel::app {

class ProgramPlatform {
public:
    ProgramPlatform(const CommandLine& commandLine, const volatile std::sig_atomic_t& stopSignal);
    ProgramPlatform(const ProgramPlatform&) = delete;
    ProgramPlatform& operator=(const ProgramPlatform&) = delete;

    // False (logged, one line) when the game could not keep the player's progress: the data folder cannot be
    // created or written, the settings file asked for is missing or unreadable, the asset catalog or the
    // item table cannot be read. Nothing of the player's is written then.
    bool IsReady() const { return m_ready; }
    shell::GameServices& Services() { return m_services; }
    platform::Engine& Engine() { return m_engine; }

private:
    platform::Engine m_engine;
    platform::device::Device m_device;
    platform::prefs::Preferences m_preferences;
    bool m_announced; // the start's log line, after the device's settings and before anything else
    platform::http::CurlHttpClient m_http;
    platform::assets::AssetCatalog m_catalog;
    shell::ConfigManager m_configs;
    shell::GameServices m_services;
    bool m_ready = false;
};

} // namespace orvel::app
