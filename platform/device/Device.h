#pragma once
// What the game asks of the phone it runs on: the persistent data folder, the device id, the application
// version, the network reachability, the screen size and the start-up settings. One Device is made at
// start-up and lives for the process; tests make their own over a temporary folder.
//
//   device::Device dev({.dataDir = args.dataDir, .settingsPath = args.settingsPath});
//   auto save = dev.DataFolder() / "localdata";
//
// Main thread only.

#include "platform/device/Environment.h"
#include "platform/device/Settings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::device {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

struct ScreenSize {
    int width = 1080;
    int height = 1920;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

struct DeviceOptions {
    std::optional<std::filesystem::path> dataDir;      // --data-dir
    std::optional<std::filesystem::path> settingsPath{}; // --settings
    // Settings in memory: when given, no settings file is read (tests, tools).
    std::optional<Settings> settings;
    Environment env = ProcessEnvironment();
};

class Device {
public:
    // Finds and creates the data folder, reads or makes the device id and reads the settings. Problems are
    // logged; the device is usable whatever happened, but see Problem.
    explicit Device(DeviceOptions options = {});

    // What keeps a program from keeping the player's progress, naming the path (logged once when found): a
    // data folder that cannot be created or written (no device id file is then written), or a settings file
    // that was asked for (--settings, ORVEL_SETTINGS) and is missing or unreadable (the defaults then hold).
    // Empty when there is none.
    const std::string& Problem() const { return m_problem; }

    // Folders and identity
    const std::filesystem::path& DataFolder() const { return m_dataFolder; }
    const std::string& DeviceId() const { return m_deviceId; }
    std::string_view AppVersion() const;
    std::string_view ApplicationId() const;
    // The device model and the operating-system description, as the analytics records report them.
    const std::string& DeviceModel() const { return m_model; }
    const std::string& OperatingSystem() const { return m_os; }

    // Settings
    const Settings& GetSettings() const { return m_settings; }

    // Network: reachable over the local network when a game server is configured, else not reachable.
    NetworkReachability GetReachability() const { return m_reachability; }
    void SetReachability(NetworkReachability reachability) { m_reachability = reachability; }
    bool IsReachable() const { return m_reachability != NetworkReachability::NotReachable; }

    // Screen, in pixels: 1080 x 1920 portrait until a window or a test sets it.
    ScreenSize GetScreenSize() const { return m_screen; }
    void SetScreenSize(ScreenSize size) { m_screen = size; }

private:
    void SetProblem(std::string problem);

    std::filesystem::path m_dataFolder;
    std::string m_problem;
    std::string m_deviceId;
    std::string m_model;
    std::string m_os;
    Settings m_settings;
    NetworkReachability m_reachability = NetworkReachability::NotReachable;
    ScreenSize m_screen;
};

} // namespace orvel::platform::device
