#include "platform/device/Device.h"

#include "platform/core/Log.h"
#include "platform/device/AppVersion.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DeviceId.h"

namespace orvel::platform::device {

Device::Device(DeviceOptions options) {
    m_dataFolder = ResolveDataFolder(options.dataDir, options.env);
    EnsureDataFolder(m_dataFolder);
    log::Info("[Device] data folder {}", m_dataFolder.string());

    m_deviceId = LoadOrCreateDeviceId(m_dataFolder);
    m_model = device::DeviceModel();
    m_os = device::OperatingSystem();

    if (options.settings) {
        m_settings = std::move(*options.settings);
    } else {
        auto source = ResolveSettingsPath(options.settingsPath, options.env, m_dataFolder);
        m_settings = Settings::Load(source.path, source.required);
    }
    m_reachability = m_settings.HasGameServer() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable;
}

std::string_view Device::AppVersion() const {
    return ApplicationVersion();
}

std::string_view Device::ApplicationId() const {
    return ApplicationIdentifier();
}

} // namespace orvel::platform::device
