/*
 * Compares the application's version with the minimum and latest versions in a remote file. Init
 * and Reset load the local versions, which the checks need beforehand. The two FetchRemoteVersion
 * overloads download the same file through DownLoadUtil; one answers its caller with a status, the
 * other raises events. Both kinds of check replace m_remoteVersionSetting when a text arrives.
 */
#include "shell/version/VersionUpdateMgr.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/device/AppVersion.h"
#include "shell/version/DownLoadUtil.h"

#include <nlohmann/json.hpp>

namespace orvel::shell {

// Only stores the options: a new version text or catalog takes effect at the next Init or Reset, a
// new resUrl at the next fetch.
void VersionUpdateMgr::Configure(VersionUpdateOptions options) {
    m_options = std::move(options);
}

void VersionUpdateMgr::Init() {
    LoadVersion();
}
void VersionUpdateMgr::Reset() {
    LoadVersion();
}

void VersionUpdateMgr::LoadVersion() {
    m_appVersion = Version(m_options.appVersionText.empty() ? platform::device::ApplicationVersion()
                                                            : std::string_view(m_options.appVersionText));
    platform::assets::AssetCatalog* catalog = m_options.catalog;
    if (catalog == nullptr) {
        platform::log::Error("[VersionUpdateMgr] no asset catalog: the content version stays {}",
                             m_resVersion.ToString());
        return;
    }
    platform::assets::AssetHandle handle = catalog->LoadAssetAsync(kResVersionAddress);
    // Blocks until the load ends, so m_resVersion is settled when Init or Reset returns.
    const std::shared_ptr<const platform::assets::Asset>& asset = handle.WaitForCompletion();
    if (asset == nullptr) {
        platform::log::Error("[VersionUpdateMgr] {}: {}", kResVersionAddress, handle.Error());
    } else {
        try {
            const nlohmann::json record = nlohmann::json::parse(asset->bytes);
            // A missing or non-text "version" throws and keeps the former m_resVersion; a text
            // that does not parse sets it to 0.0.0.0.
            m_resVersion = Version(record.at("version").get<std::string>());
        } catch (const std::exception& e) {
            platform::log::Error("[VersionUpdateMgr] {} is not a version record: {}", kResVersionAddress, e.what());
        }
    }
    // Reached after a failed load or parse as well, so each load is matched by a release, after
    // the bytes have been read.
    catalog->Release(handle);
}

std::string VersionUpdateMgr::versionConfigPath() const {
    return m_options.resUrl + "/" + std::string(kPlatform) + "/" + std::string(VersionFileName);
}

void VersionUpdateMgr::FetchRemoteVersion(std::function<void(VersionStatus)> callback) {
    DownLoadUtil::RequestFile<BaseLoader>(
        versionConfigPath(), std::string(VersionFileName),
        [this, callback = std::move(callback)](std::optional<std::string> text, std::optional<std::string> error) {
            const VersionStatus status = OnStartupCheck(text, error);
            if (callback) {
                callback(status);
            }
        });
}

void VersionUpdateMgr::FetchRemoteVersion() {
    DownLoadUtil::RequestFile<BaseLoader>(
        versionConfigPath(), std::string(VersionFileName),
        [this](std::optional<std::string> text, std::optional<std::string> error) { OnPeriodicCheck(text, error); });
}

VersionStatus VersionUpdateMgr::OnStartupCheck(const std::optional<std::string>& text,
                                               const std::optional<std::string>& error) {
    if ((!error || error->empty()) && text) {
        m_remoteVersionSetting = VersionSetting::Parse(*text);
        // Absent when the file could not be read, which falls through to CheckError. With a
        // minimum of 1.3.0, application 1.2.9 is VersionDirty; with 1.2.5, application 1.2.0
        // passes, since revisions are not compared.
        if (m_remoteVersionSetting.MinVersion) {
            return *m_remoteVersionSetting.MinVersion > m_appVersion ? VersionStatus::VersionDirty
                                                                     : VersionStatus::VersionPass;
        }
    } else {
        platform::log::Warning("[VersionUpdateMgr] no version file: {}", error.value_or("no text"));
    }
    return VersionStatus::CheckError;
}

void VersionUpdateMgr::OnPeriodicCheck(const std::optional<std::string>& text,
                                       const std::optional<std::string>& error) {
    // A failed download is ignored silently and keeps the setting of the previous check.
    if ((error && !error->empty()) || !text) {
        return;
    }
    m_remoteVersionSetting = VersionSetting::Parse(*text);
    // Independent of the test below: application 1.1 with minimum 1.2 and latest 1.4 raises both
    // events, and does so again on later checks.
    if (m_remoteVersionSetting.MinVersion && m_appVersion < *m_remoteVersionSetting.MinVersion) {
        OnVersionInvalid.Invoke();
    }
    if (m_remoteVersionSetting.LatestVersion && m_appVersion < *m_remoteVersionSetting.LatestVersion) {
        // Copied before the event, so a handler that replaces m_remoteVersionSetting does not
        // change what is stored after it.
        const Version latest = *m_remoteVersionSetting.LatestVersion;
        OnNewVersionAvailable.Invoke();
        m_newVersionAvailable = true;
        m_latestVersion = latest;
    }
}

} // namespace orvel::shell
