#pragma once
// The application's and the content's versions, and the version file of the content server.
//
//   VersionUpdateMgr& versions = VersionUpdateMgr::Instance();
//   versions.Configure({.catalog = &catalog, .resUrl = settings.contentUrl});   // the composition root
//   versions.Init();                                          // start-up: app version + "ResVersion/ResVersion"
//   versions.FetchRemoteVersion([](VersionStatus status) { ... });   // start-up check, once
//   versions.OnVersionInvalid.Add([] { ... });                // the main screen's periodic check:
//   versions.FetchRemoteVersion();                            //   events instead of a status
//
// The version file is "<resUrl>/android/VersionConfig.json" (see VersionSetting). The start-up check answers
// VersionDirty when the minimum is greater than the app's version (major and minor compared), VersionPass
// otherwise, and CheckError when the file cannot be fetched (3 s time-out), read, or names no readable
// minimum. The periodic check says nothing on a failure; else it raises OnVersionInvalid when the app is
// below the minimum, and OnNewVersionAvailable (setting newVersionAvailable and latestVersion) when it is
// below the latest. Requests go through DownLoadUtil; callbacks and events come on the main thread in a
// later frame. Main thread only.

#include "platform/l10n/CallbackList.h"
#include "shell/common/Singleton.h"
#include "shell/version/VersionSetting.h"
#include "shell/version/VersionStatus.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::shell {

struct VersionUpdateOptions {
    // Where "ResVersion/ResVersion" is loaded from; none: the content version stays 0.0.0.0 (logged).
    platform::assets::AssetCatalog* catalog = nullptr;
    // The content server's base address (settings "content_url"); empty: no version file (CheckError).
    std::string resUrl{};
    // The application's version text; empty: platform::device::ApplicationVersion().
    std::string appVersionText{};
};

class VersionUpdateMgr : public Singleton<VersionUpdateMgr> {
public:
    static constexpr std::string_view VersionFileName = "VersionConfig.json";
    // The platform folder of the version file on the content server.
    static constexpr std::string_view kPlatform = "android";
    static constexpr std::string_view kResVersionAddress = "ResVersion/ResVersion";

    void Configure(VersionUpdateOptions options);

    // --- versions ---
    // Both read the app's version and the content version ("ResVersion/ResVersion", blocking).
    void Init();
    void Reset();
    const Version& AppVersion() const { return m_appVersion; }
    const Version& ResVersion() const { return m_resVersion; }

    // --- the version file ---
    std::string versionConfigPath() const;
    void FetchRemoteVersion(std::function<void(VersionStatus)> callback);
    void FetchRemoteVersion();
    // Handle the fetched text or error as the two checks do (what the requests' callbacks call).
    VersionStatus OnStartupCheck(const std::optional<std::string>& text, const std::optional<std::string>& error);
    void OnPeriodicCheck(const std::optional<std::string>& text, const std::optional<std::string>& error);
    const VersionSetting& RemoteVersionSetting() const { return m_remoteVersionSetting; }

    platform::l10n::CallbackList<> OnVersionInvalid;
    platform::l10n::CallbackList<> OnNewVersionAvailable;
    bool newVersionAvailable() const { return m_newVersionAvailable; }
    const Version& latestVersion() const { return m_latestVersion; }

private:
    friend class Singleton<VersionUpdateMgr>;
    VersionUpdateMgr() = default;
    void LoadVersion();

    VersionUpdateOptions m_options;
    Version m_appVersion;
    Version m_resVersion;
    VersionSetting m_remoteVersionSetting;
    bool m_newVersionAvailable = false;
    Version m_latestVersion;
};

} // namespace orvel::shell
