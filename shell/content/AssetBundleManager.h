#pragma once
// The bundle cache folder "ab" under the persistent data folder, kept beside the content update (no
// start-up step uses it):
//
//   AssetBundleManager& bundles = AssetBundleManager::Instance();
//   bundles.Init(dataFolder);                        // creates <data>/ab when missing
//   if (!bundles.IsCache("ui_login_1a2b")) bundles.CacheBundle("ui_login_1a2b", bytes);
//   AssetBundleManager::GetRealBundleName("ui_login_1a2b");   // "ui_login"
//
// A bundle name is a plain file name: a name that could reach outside the folder ("..", "a/b", absolute) is
// refused with one log line, so no name from a record can write elsewhere. Main thread only.

#include "shell/common/Singleton.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::shell {

class AssetBundleManager : public Singleton<AssetBundleManager> {
public:
    static constexpr std::string_view kCacheFolder = "ab";

    void Init(const std::filesystem::path& dataFolder);
    const std::filesystem::path& CacheFolder() const { return m_folder; }

    bool IsCache(std::string_view name) const;
    // Writes the bundle atomically, replacing an older one; false (logged) for a refused name or a failed write.
    bool CacheBundle(std::string_view name, std::string_view bytes);
    // Looks the name up in BuildInBundleData's list, which nothing fills.
    bool IsBuildIn(std::string_view name) const;
    // The text before the last "_"; the empty text for an empty name (or one without "_").
    static std::string GetRealBundleName(std::string_view name);

    // BuildInBundleData.builtInBundleNames.
    std::vector<std::string> builtInBundleNames;

private:
    friend class Singleton<AssetBundleManager>;
    AssetBundleManager() = default;
    // The file of a plain bundle name; empty (logged) otherwise.
    std::filesystem::path PathOf(std::string_view name) const;

    std::filesystem::path m_folder;
};

} // namespace orvel::shell
