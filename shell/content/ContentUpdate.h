#pragma once
// Keeps the downloadable content current during start-up and shows the progress in the login screen's
// download bar and label.
//
//   ContentUpdate::Install({.catalog = &catalog, .remote = &remote, .isReachable = [&] { ... }});
//   ContentUpdate& update = ContentUpdate::Instance();   // first use: reads the built-in bundle map,
//                                                        // installs the redirect hook, initialises the catalog
//   update.BindUI(progressView);                         // the login screen's bar and label (or a Slider/Text)
//   co_await update.UpdateProcess();                     // in a routine of the start-up object
//
// The content server holds one catalog and the files it lists; here it is one catalog with one locator (the
// whole of the content), so a pass walks that one locator. The update never fails start-up: a failed check,
// a failed download or an unreachable network ends it and start-up goes on with the content in use (the
// next start tries again). Update passes are bounded (kMaxUpdatePasses); a pass with nothing to walk ends the
// update.
//
// The built-in bundle map ("builtInAssetBundleMap.txt" in the asset folder, written by the content builder)
// names files of the package by "<file name>$$$<hash>" per line. A remote file whose location names a
// built-in file of the same hash is read from the package instead of the network (InternalIdTransformFunc,
// installed as the catalog's location transform for as long as this instance lives). A line whose key is
// not a plain file name is skipped with one log line, so a redirect never leaves the package's folder.
// Main thread only.

#include "platform/assets/CatalogFile.h"
#include "platform/assets/ResourceLocation.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "shell/content/IDownloadProgressView.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::platform::assets {
class AssetCatalog;
class RemoteContent;
struct DownloadStatus;
} // namespace orvel::platform::assets

namespace orvel::platform::ui {
class Slider;
class Text;
} // namespace orvel::platform::ui

namespace orvel::shell {

// One file of the package that the built-in bundle map lists.
struct AssetBundleInfo {
    std::string PrimaryKey; // the file name
    std::string hash;       // as the map writes it (a trailing carriage return stays part of it)
    std::filesystem::path localPath;
    std::string bundleName; // nothing fills it
    uint32_t crc = 0;       // nothing fills it
};

struct ContentUpdateServices {
    platform::assets::AssetCatalog* catalog = nullptr;
    // None: nothing is ever downloaded (the update ends at its catalog check).
    platform::assets::RemoteContent* remote = nullptr;
    // None: reachable.
    std::function<bool()> isReachable{};
    // Reads the app and content versions again once the update has ended; none: VersionUpdateMgr's Reset.
    std::function<void()> reloadVersions{};
};

class ContentUpdate {
public:
    static constexpr std::string_view kBuiltInMapFileName = "builtInAssetBundleMap.txt";
    static constexpr std::string_view kMapSeparator = "$$$";
    static constexpr int kMaxUpdatePasses = 3;

    // --- the instance ---
    // Services for the instance made on the next first use; replaces (and drops) an earlier instance.
    static void Install(ContentUpdateServices services);
    // Made on first use from the installed services.
    static ContentUpdate& Instance();
    // Drops the instance (its hook goes with it); the next Instance() makes a new one. Call it before the
    // catalog goes: an instance left at exit is not destroyed.
    static void Reset();

    explicit ContentUpdate(ContentUpdateServices services);
    ~ContentUpdate();
    ContentUpdate(const ContentUpdate&) = delete;
    ContentUpdate& operator=(const ContentUpdate&) = delete;

    // --- the progress view ---
    // Empties the label, hides the bar and sets it to 0. The view must outlive the update, or be unbound
    // (BindUI(nullptr)) first.
    void BindUI(IDownloadProgressView* view);
    // The same over a slider and a text of a screen; either may be null or go away at any time.
    void BindUI(platform::ui::Slider* slider, platform::ui::Text* label);

    // --- the update ---
    // The whole update, once per start: nothing when the network is unreachable; else DownloadAssetBundles,
    // then "完成更新流程" and the versions read again.
    platform::Routine UpdateProcess();
    // The catalog check, the catalog update and the downloads, with their log lines and labels.
    platform::Routine DownloadAssetBundles();
    // The catalog check alone: when it succeeds with nothing new, "Catalog no diff" and the bar hidden.
    // No start-up step uses it.
    platform::Routine CheckForUpdate();
    // True when the record file of unpacked built-in bundles does not exist.
    static bool NeedDecompress(const std::filesystem::path& recordFile);

    // --- the built-in bundles ---
    // The redirect: the local path of the built-in copy for a plain-web location whose primary key and
    // bundle hash match a map entry; otherwise the location's internal id.
    std::string InternalIdTransformFunc(const platform::assets::ResourceLocation& location) const;
    const std::map<std::string, AssetBundleInfo, std::less<>>& BuiltInCache() const { return m_builtInCache; }
    // Fills a map from the text of "builtInAssetBundleMap.txt"; files lie at `bundleFolder` / key.
    static std::map<std::string, AssetBundleInfo, std::less<>>
    ParseBuiltInMap(std::string_view text, const std::filesystem::path& bundleFolder);
    // The text of a file inside the package; none (its error logged) when it cannot be read.
    static std::optional<std::string> GetTextForStreamingAssets(const std::filesystem::path& path);

    // --- texts ---
    // "{0:P} {1}/{2}": the fraction done as a percentage, the downloaded and the total bytes as sizes.
    static std::string GetDownloadText(const platform::assets::DownloadStatus& status);

private:
    void SetLabel(std::string_view text);
    void SetBarVisible(bool visible);
    void SetBarValue(float value);

    ContentUpdateServices m_services;
    std::map<std::string, AssetBundleInfo, std::less<>> m_builtInCache;
    IDownloadProgressView* m_view = nullptr;
    std::unique_ptr<IDownloadProgressView> m_ownedView; // BindUI over a slider and a text
    uint64_t m_hookId = 0;
};

} // namespace orvel::shell
