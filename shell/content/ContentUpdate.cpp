/*
 * Redirects remote bundles to built-in copies and runs the start-up content update. Install stores
 * the services, and Instance builds the one object from them on first use; its constructor loads
 * the built-in map and hooks the asset catalog's location lookup. UpdateProcess is the entry to
 * the update: it awaits DownloadAssetBundles, which checks, measures and downloads through the
 * remote content service, then reloads the version data. Progress goes to whichever view BindUI
 * set last, and without a view those calls do nothing.
 */
#include "shell/content/ContentUpdate.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/assets/RemoteContent.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "shell/content/MyExtension.h"
#include "shell/version/VersionUpdateMgr.h"

#include <exception>
#include <system_error>
#include <vector>

namespace orvel::shell {

using platform::NextFrame;
using platform::Routine;
using platform::assets::AsyncStatus;
using platform::assets::ResourceLocation;

namespace {

// A type of its own, so the services get their own slot in the platform context.
struct ContentUpdateSeam {
    ContentUpdateServices services;
};
ContentUpdateServices& InstalledServices() {
    return platform::ContextSlot<ContentUpdateSeam>().services;
}

// Never destroyed at exit: the instance's hook points into a catalog that may be gone by then. Reset() before
// the catalog goes is the orderly way out.
std::unique_ptr<ContentUpdate>& TheInstance() {
    static auto* const instance = new std::unique_ptr<ContentUpdate>();
    return *instance;
}

// The content server's one catalog, as the catalog check lists it.
constexpr std::string_view kRemoteCatalogId = "catalog.json";

// Keys become file names under the bundle folder, so separators and problem paths are kept out of
// the map.
bool IsPlainFileName(std::string_view key) {
    return !key.empty() && key.find('/') == std::string_view::npos && platform::assets::PathProblem(key).empty();
}

} // namespace

// --- the instance ---

void ContentUpdate::Install(ContentUpdateServices services) {
    // The old instance holds its own copy of the services, so it is dropped first; the next
    // Instance() call is built with the new ones. References from an earlier Instance() call end
    // here.
    TheInstance().reset();
    InstalledServices() = std::move(services);
}

ContentUpdate& ContentUpdate::Instance() {
    std::unique_ptr<ContentUpdate>& instance = TheInstance();
    if (!instance) {
        instance = std::make_unique<ContentUpdate>(InstalledServices());
    }
    return *instance;
}

void ContentUpdate::Reset() {
    TheInstance().reset();
}

ContentUpdate::ContentUpdate(ContentUpdateServices services) : m_services(std::move(services)) {
    platform::assets::AssetCatalog* catalog = m_services.catalog;
    if (catalog == nullptr) {
        platform::log::Error("[ContentUpdate] no asset catalog: nothing is redirected or updated");
        return;
    }
    const std::filesystem::path folder = catalog->Options().assetFolder;
    // The map is filled before the hook below is set, because the hook reads it. If the text can't
    // be read, the map stays empty and every location keeps its own id.
    if (std::optional<std::string> text = GetTextForStreamingAssets(folder / kBuiltInMapFileName)) {
        m_builtInCache = ParseBuiltInMap(*text, folder / platform::assets::AssetCatalog::kBundleFolder);
    }
    // The hook captures this, so the object must not move or outlive its registration; the
    // destructor removes it by m_hookId.
    m_hookId = catalog->SetLocationTransform(
        [this](const ResourceLocation& location) { return InternalIdTransformFunc(location); });
    // Initialised after the hook is in place, so the redirect already applies to lookups made from
    // then on. A catalog that someone else has initialised is left alone.
    if (!catalog->IsInitialized()) {
        catalog->Initialize();
    }
}

ContentUpdate::~ContentUpdate() {
    // The catalog must still be alive here, since the services hold a plain pointer to it.
    if (m_services.catalog != nullptr) {
        m_services.catalog->RemoveLocationTransform(m_hookId);
    }
}

// --- the built-in bundles ---

std::optional<std::string> ContentUpdate::GetTextForStreamingAssets(const std::filesystem::path& path) {
    std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
        platform::log::Error("[ContentUpdate] cannot read {}: no built-in bundle is used for remote content",
                             path.generic_string());
    }
    return text;
}

// Each line holds a file name, kMapSeparator and a hash. A bad line is logged and skipped, so the
// rest of the map remains usable.
std::map<std::string, AssetBundleInfo, std::less<>>
ContentUpdate::ParseBuiltInMap(std::string_view text, const std::filesystem::path& bundleFolder) {
    std::map<std::string, AssetBundleInfo, std::less<>> cache;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The rest is cut off before any continue below, so each turn shortens the text and the
        // loop ends. A last line without a newline leaves an empty rest.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines are skipped, so the logged numbers match the lines of the
        // file.
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        const size_t separator = line.find(kMapSeparator);
        if (separator == std::string_view::npos) {
            platform::log::Error("[ContentUpdate] {} line {}: no \"{}\" between name and hash: skipped",
                                 kBuiltInMapFileName, lineNumber, kMapSeparator);
            continue;
        }
        const std::string_view key = line.substr(0, separator);
        std::string_view hash = line.substr(separator + kMapSeparator.size());
        // Without a second separator find gives npos, and substr then keeps the whole remainder as
        // the hash.
        hash = hash.substr(0, hash.find(kMapSeparator)); // later fields are ignored
        if (!IsPlainFileName(key)) {
            platform::log::Error("[ContentUpdate] {} line {}: \"{}\" is not a plain file name: skipped",
                                 kBuiltInMapFileName, lineNumber, platform::assets::Printable(key));
            continue;
        }
        AssetBundleInfo info;
        info.PrimaryKey = std::string(key);
        info.hash = std::string(hash);
        info.localPath = bundleFolder / key;
        // The key is copied into the new entry before info is moved in, as a pair builds its first
        // member first. The log below uses key, a view into the text, because info may already be
        // moved from.
        if (!cache.emplace(info.PrimaryKey, std::move(info)).second) {
            platform::log::Error("[ContentUpdate] {} line {}: \"{}\" is listed twice: the first stays",
                                 kBuiltInMapFileName, lineNumber, key);
        }
    }
    return cache;
}

std::string ContentUpdate::InternalIdTransformFunc(const ResourceLocation& location) const {
    // Locations without bundle options are not bundles and keep their id.
    if (!location.bundleOptions) {
        return location.internalId;
    }
    if (location.internalId.find("http://") != std::string::npos) {
        const auto found = m_builtInCache.find(location.primaryKey);
        // Name and hash must both match. If the map lists a bundle with hash "aa" and the catalog
        // asks for "bb", the built-in copy is another build of it and the remote id stays.
        if (found != m_builtInCache.end() && found->second.hash == location.bundleOptions->hash) {
            return found->second.localPath.string();
        }
    }
    return location.internalId;
}

// --- the progress view ---

void ContentUpdate::BindUI(IDownloadProgressView* view) {
    // Drops a view made by the slider overload. The new view, which may be null, is not owned and
    // must outlive its use here.
    m_ownedView.reset();
    m_view = view;
    SetLabel("");
    SetBarVisible(false);
    SetBarValue(0);
}

void ContentUpdate::BindUI(platform::ui::Slider* slider, platform::ui::Text* label) {
    auto view = std::make_unique<SliderTextProgressView>(slider, label);
    // The order matters: the call resets m_ownedView, so storing the new view before it would
    // destroy the view just bound.
    BindUI(view.get());
    m_ownedView = std::move(view);
}

void ContentUpdate::SetLabel(std::string_view text) {
    if (m_view != nullptr) {
        m_view->SetLabel(text);
    }
}

void ContentUpdate::SetBarVisible(bool visible) {
    if (m_view != nullptr) {
        m_view->SetBarVisible(visible);
    }
}

void ContentUpdate::SetBarValue(float value) {
    if (m_view != nullptr) {
        m_view->SetBarValue(value);
    }
}

// --- the update ---

Routine ContentUpdate::UpdateProcess() {
    // An unset isReachable counts as reachable. When offline, the routine ends here and the
    // version data isn't reloaded either.
    if (m_services.isReachable && !m_services.isReachable()) {
        co_return;
    }
    try {
        co_await DownloadAssetBundles();
    } catch (const std::exception& e) {
        platform::log::Error("[ContentUpdate] the update stopped: {}", e.what());
    }
    platform::log::Info("完成更新流程");
    // An installed callback replaces the default reset of the version manager; the two never both
    // run.
    if (m_services.reloadVersions) {
        m_services.reloadVersions();
    } else {
        VersionUpdateMgr::Instance().Reset();
    }
}

Routine ContentUpdate::DownloadAssetBundles() {
    // Each step writes its log line and its label.
    const auto step = [this](std::string_view log, std::string_view label) {
        platform::log::Info("{}", log);
        SetLabel(label);
    };
    // The bar is shown before the first check, so the early exits below hide it again.
    SetBarVisible(true);
    step("下载更新开始", "Check Catalog File");

    platform::assets::RemoteContent* remote = m_services.remote;
    if (remote == nullptr || !remote->IsConfigured()) {
        platform::log::Info("[ContentUpdate] no content server: nothing to update");
        SetBarVisible(false);
        co_return;
    }
    platform::assets::UpdateCheckHandle check = remote->CheckForUpdateAsync();
    co_await check;
    // A failed check ends the update quietly, with the content in use unchanged.
    if (check.Status() != AsyncStatus::Succeeded) {
        SetBarVisible(false);
        co_return;
    }
    std::vector<std::string_view> catalogs;
    if (check.Result().hasUpdate) {
        catalogs.push_back(kRemoteCatalogId);
    }
    platform::log::Info("need update catalog:{}", catalogs.size());
    for (std::string_view id : catalogs) {
        platform::log::Info("{}", id);
    }
    if (catalogs.empty()) {
        SetLabel("Catalog no diff");
        SetBarVisible(false);
        co_return;
    }

    bool updateSuccess = false;
    // A pass that ends in success returns from inside the loop. Another pass starts when a
    // download finishes as neither succeeded nor failed, up to kMaxUpdatePasses.
    for (int pass = 1; pass <= kMaxUpdatePasses; ++pass) {
        step("更新 Catalog 文件开始", "Update Catalog File");
        // The checked catalog is the one to apply; it goes in use together with its files.
        step("更新 Catalog 文件完成", "Update Catalog File Complete");
        std::vector<std::string_view> locators;
        // A busy service leaves the locator list empty, which ends the update below instead of
        // starting a second download.
        if (remote->IsBusy()) {
            platform::log::Warning("[ContentUpdate] the remote content is busy: nothing to walk");
        } else {
            locators.push_back(kRemoteCatalogId);
        }
        if (locators.empty()) {
            platform::log::Warning("[ContentUpdate] no locator to walk: the content in use stays");
            SetBarVisible(false);
            co_return;
        }
        for (std::string_view locator : locators) {
            step("获取下载文件大小", "Get Download File Size");
            const int64_t size = remote->GetDownloadSize();
            platform::log::Info("获取下载文件大小: {}", size);
            // Integer division rounds down: 1536 bytes show as 1KB and 1023 bytes as 0KB.
            SetLabel(platform::l10n::Format("Get Download File Size: {0}KB", size / 1024));
            if (size <= 0) {
                // Nothing to fetch: the new catalog only has to go in use.
                platform::assets::ContentDownloadHandle apply = remote->DownloadUpdateAsync();
                co_await apply;
                if (apply.Status() != AsyncStatus::Succeeded) {
                    platform::log::Warning("[ContentUpdate] {}: {}", locator, apply.Error());
                }
                updateSuccess = true;
                continue;
            }
            platform::log::Info("下载开始");
            platform::assets::ContentDownloadHandle download = remote->DownloadUpdateAsync();
            // Polled once a frame instead of awaited, so that the bar and the label can follow the
            // progress.
            while (!download.IsDone()) {
                SetBarValue(download.PercentComplete());
                SetLabel(GetDownloadText(download.GetDownloadStatus()));
                co_await NextFrame{};
            }
            if (download.Status() == AsyncStatus::Failed) {
                // The bar stays as it is; start-up goes on with the content in use.
                platform::log::Warning("[ContentUpdate] download failed: {}", download.Error());
                co_return;
            }
            // Failure has already returned, so false here stands for any other end, which leads to
            // another pass.
            updateSuccess = download.Status() == AsyncStatus::Succeeded;
            platform::log::Info("下载结束");
        }
        // Gives a frame back between passes, so that repeated attempts don't run within one frame.
        co_await NextFrame{};
        if (updateSuccess) {
            SetBarVisible(false);
            platform::log::Info("下载更新结束");
            co_return;
        }
    }
    platform::log::Warning("[ContentUpdate] no success after {} update passes: the content in use stays",
                           kMaxUpdatePasses);
    SetBarVisible(false);
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

Routine ContentUpdate::CheckForUpdate() {
    platform::assets::RemoteContent* remote = m_services.remote;
    if (remote == nullptr || !remote->IsConfigured()) {
        co_return;
    }
    platform::assets::UpdateCheckHandle check = remote->CheckForUpdateAsync();
    co_await check;
    // Touches the view when the check succeeded and found nothing new. A failed check or a waiting
    // update leaves it as it was, and nothing is downloaded here.
    if (check.Status() == AsyncStatus::Succeeded && !check.Result().hasUpdate) {
        SetLabel("Catalog no diff");
        SetBarVisible(false);
    }
}

bool ContentUpdate::NeedDecompress(const std::filesystem::path& recordFile) {
    std::error_code ec;
    // A file system error makes exists return false, so a record that can't be examined counts as
    // absent and the answer is true.
    return !std::filesystem::exists(recordFile, ec);
}

// --- texts ---

std::string ContentUpdate::GetDownloadText(const platform::assets::DownloadStatus& status) {
    // Shows the percentage first, then the fetched and the total size, both asked for with 0 as
    // the second argument.
    return platform::l10n::Format("{0:P} {1}/{2}", static_cast<double>(status.Percent()),
                                  MyExtension::ConvertToPrettySize(status.downloadedBytes, 0),
                                  MyExtension::ConvertToPrettySize(status.totalBytes, 0));
}

} // namespace orvel::shell
