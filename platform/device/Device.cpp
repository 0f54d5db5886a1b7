/*
 * Gathers the device's state once, in the constructor, in an order that matters. The data folder's
 * path comes first because finding the settings file takes it, and the folder itself is made after
 * a required settings file has been checked. From then on m_problem steers the rest: whether the
 * device id may be stored and whether a settings file is loaded.
 */
#include "platform/device/Device.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/device/AppVersion.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DeviceId.h"

namespace orvel::platform::device {

Device::Device(DeviceOptions options) {
    m_dataFolder = ResolveDataFolder(options.dataDir, options.env);

    // A settings file that was asked for is checked first: when it is missing, nothing is made on disk.
    std::optional<SettingsSource> source;
    if (!options.settings) {
        source = ResolveSettingsPath(options.settingsPath, options.env, m_dataFolder);
        std::error_code ec;
        if (source->required && !std::filesystem::exists(source->path, ec)) {
            SetProblem(fmt::format("the settings file {} does not exist", source->path.string()));
        } else if (source->required && !ReadWholeFile(source->path)) {
            // The content read here is thrown away; the read just shows that the file can be
            // opened before anything is created.
            SetProblem(fmt::format("the settings file {} cannot be read", source->path.string()));
        }
    }
    if (m_problem.empty()) {
        if (const std::optional<std::string> problem = PrepareDataFolder(m_dataFolder)) {
            SetProblem(fmt::format("the data folder {} {}", m_dataFolder.string(), *problem));
        } else {
            log::Info("[Device] data folder {}", m_dataFolder.string());
        }
    }

    // Nothing is written where the device found a problem: the id then serves this process only.
    m_deviceId = m_problem.empty() ? LoadOrCreateDeviceId(m_dataFolder) : NewUuidV4();
    // The device:: prefix is needed because the class has members of the same names, which would
    // hide the free functions here.
    m_model = device::DeviceModel();
    m_os = device::OperatingSystem();

    // The source is filled in whenever no in-memory settings were given, so the dereferences below
    // hold. An optional settings file is still loaded when the data folder has a problem.
    if (options.settings) {
        m_settings = std::move(*options.settings);
    } else if (m_problem.empty() || !source->required) {
        m_settings = Settings::Load(source->path, source->required);
    }
    // A starting value taken from the settings, not a probe of the network; SetReachability may
    // replace it later.
    m_reachability = m_settings.HasGameServer() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable;
}

void Device::SetProblem(std::string problem) {
    log::Error("[Device] {}", problem);
    // The first problem is kept as the one reported, and later ones are just logged.
    if (m_problem.empty())
        m_problem = std::move(problem);
}

std::string_view Device::AppVersion() const {
    return ApplicationVersion();
}

std::string_view Device::ApplicationId() const {
    return ApplicationIdentifier();
}

} // namespace orvel::platform::device
