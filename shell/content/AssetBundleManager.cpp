/*
 * Keeps bundles as single files in one cache folder. Init sets the folder and has to run first;
 * IsCache and CacheBundle both get their file from PathOf, which returns an empty path for
 * anything it refuses. The built-in list and the name helper don't touch the disk.
 */
#include "shell/content/AssetBundleManager.h"

#include "platform/assets/CatalogFile.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <system_error>

namespace orvel::shell {

void AssetBundleManager::Init(const std::filesystem::path& dataFolder) {
    m_folder = dataFolder / kCacheFolder;
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    // A folder that already exists is no error. After a failure m_folder stays set, so later calls
    // still build paths and a write reports its own failure.
    if (ec) {
        platform::log::Error("[AssetBundleManager] cannot create {}: {}", m_folder.generic_string(), ec.message());
    }
}

std::filesystem::path AssetBundleManager::PathOf(std::string_view name) const {
    if (m_folder.empty()) {
        platform::log::Error("[AssetBundleManager] used before Init");
        return {};
    }
    // An empty name would yield the folder itself, and a "/" would place the file in a subfolder,
    // so both are refused apart from the general path check.
    if (name.empty() || name.find('/') != std::string_view::npos || !platform::assets::PathProblem(name).empty()) {
        platform::log::Error("[AssetBundleManager] \"{}\" is not a plain bundle name: refused",
                             platform::assets::Printable(name));
        return {};
    }
    return m_folder / name;
}

bool AssetBundleManager::IsCache(std::string_view name) const {
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    // The error_code overload turns a file system error into false instead of an exception. A
    // directory with the bundle's name doesn't count as cached.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool AssetBundleManager::CacheBundle(std::string_view name, std::string_view bytes) {
    const std::filesystem::path path = PathOf(name);
    if (path.empty()) {
        return false;
    }
    if (!platform::WriteFileAtomic(path, bytes)) {
        platform::log::Error("[AssetBundleManager] cannot write {}", path.generic_string());
        return false;
    }
    return true;
}

bool AssetBundleManager::IsBuildIn(std::string_view name) const {
    // Compares whole names exactly, so a name with a hash suffix doesn't match an entry without
    // one.
    return std::find(builtInBundleNames.begin(), builtInBundleNames.end(), name) != builtInBundleNames.end();
}

std::string AssetBundleManager::GetRealBundleName(std::string_view name) {
    // Searches from the end, so underscores inside the name survive and the last part alone is
    // cut.
    const size_t underscore = name.rfind('_');
    return underscore == std::string_view::npos ? std::string() : std::string(name.substr(0, underscore));
}

} // namespace orvel::shell
