/*
 * Brings the catalog up to the server's content in two stages that share m_checked. A check
 * fetches and parses the server's catalog, compares it with the one in use and keeps the result; a
 * download then fetches the files that result still lacks, several at a time, and switches the
 * catalog once all are stored. Each finished transfer passes through Store and then
 * StartDownloads, which starts further files or ends the download. The stages exclude each other,
 * because m_files points into m_checked. Outcomes are handed to the catalog's FinishLater, so
 * callers learn of success, failure and refusal the same way.
 */
#include "platform/assets/RemoteContent.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Sha256.h"

#include <algorithm>
#include <unordered_set>

namespace orvel::platform::assets {
namespace {

// Every byte outside the unreserved set (and '/') as %XX.
std::string EncodePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : path) {
        // Unsigned, so that bytes of 0x80 and above shift to an index from 8 to 15 and not to a
        // negative one.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~' || c == '/') {
            out.push_back(c);
        } else {
            out.push_back('%');
            // A space (0x20) becomes "%20": the high four bits pick '2', the low four '0'.
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        }
    }
    return out;
}

std::shared_ptr<detail::Operation<ContentUpdateInfo>> NewOperation(const AssetCatalog& catalog) {
    auto op = std::make_shared<detail::Operation<ContentUpdateInfo>>();
    op->owner = &catalog;
    return op;
}

} // namespace

RemoteContent::RemoteContent(AssetCatalog& catalog, http::HttpClient& http, std::string contentUrl)
    : RemoteContent(catalog, http, std::move(contentUrl), Options{}) {}

RemoteContent::RemoteContent(AssetCatalog& catalog, http::HttpClient& http, std::string contentUrl, Options options)
    : m_catalog(catalog), m_http(http), m_baseUrl(std::move(contentUrl)), m_options(options) {
    // UrlOf adds the slash itself. An address of nothing but slashes ends up empty and counts as
    // not configured.
    while (!m_baseUrl.empty() && m_baseUrl.back() == '/') {
        m_baseUrl.pop_back();
    }
    // With a limit of 0, StartDownloads would start no file and never reach its finish condition,
    // leaving the handle pending.
    m_options.maxParallelDownloads = std::max<size_t>(m_options.maxParallelDownloads, 1);
}

RemoteContent::~RemoteContent() {
    // Reset before the cancels, so that a completion running during or after them finds the token
    // gone and leaves this object alone.
    m_lifetime.Reset();
    for (http::RequestId id : m_requests) {
        m_http.Cancel(id);
    }
    if (m_checkOp) {
        m_checkOp->Abandon();
    }
    if (m_downloadOp) {
        m_downloadOp->Abandon();
    }
}

std::string RemoteContent::UrlOf(std::string_view relative) const {
    return m_baseUrl + '/' + EncodePath(relative);
}

// --- check ---

UpdateCheckHandle RemoteContent::CheckForUpdateAsync() {
    if (m_checkOp) {
        return UpdateCheckHandle(m_checkOp);
    }
    auto op = NewOperation(m_catalog);
    std::string refusal;
    if (m_downloadOp) {
        refusal = "a content download is running";
    } else if (!IsConfigured()) {
        refusal = "no content server is configured";
    } else if (!m_catalog.IsInitialized()) {
        refusal = "the asset catalog is not initialized";
    }
    // A refusal returns an operation of its own and leaves m_checkOp unset, so the next call is
    // judged afresh.
    if (!refusal.empty()) {
        log::Warning("[RemoteContent] update check: {}", refusal);
        m_catalog.FinishLater(op, AsyncStatus::Failed, std::move(refusal));
        return UpdateCheckHandle(op);
    }

    // Set before the request is sent, since OnCatalogFetched takes the operation from here.
    m_checkOp = op;
    http::HttpRequest request;
    request.url = UrlOf(AssetCatalog::kCatalogFileName);
    request.maxResponseBytes = m_options.maxCatalogBytes;
    log::Info("[RemoteContent] checking {}", http::LogTarget(request.url));
    const http::RequestId id =
        m_http.Send(std::move(request), [this, alive = m_lifetime.Watch()](http::HttpResponse response) {
            if (alive.lock()) {
                OnCatalogFetched(std::move(response));
            }
        });
    m_requests.push_back(id);
    return UpdateCheckHandle(op);
}

void RemoteContent::OnCatalogFetched(http::HttpResponse response) {
    // A check has a single request and no download runs beside it, so the whole list can go.
    m_requests.clear();
    // The move empties m_checkOp, which ends the busy state on every path below. The failure paths
    // leave m_checked alone, so the result of an earlier successful check stays usable.
    std::shared_ptr<detail::Operation<ContentUpdateInfo>> op = std::move(m_checkOp);
    if (!op) {
        return;
    }
    if (!response.Succeeded()) {
        std::string why = "cannot fetch the content catalog: " + response.FailureText();
        log::Warning("[RemoteContent] {}", why);
        m_catalog.FinishLater(op, AsyncStatus::Failed, std::move(why));
        return;
    }
    CatalogParseResult parsed = ParseCatalog(response.body, "the content server's catalog");
    if (!parsed.catalog || !parsed.errors.empty()) {
        for (const std::string& error : parsed.errors) {
            log::Error("[RemoteContent] {}", error);
        }
        // Switching to a catalog with entries dropped would lose those assets: refuse it whole.
        m_catalog.FinishLater(op, AsyncStatus::Failed,
                              "the content server's catalog is not valid: " + parsed.errors.front());
        return;
    }

    Checked checked{std::move(*parsed.catalog), std::move(response.body), {}};
    const CatalogFile& current = m_catalog.Catalog();
    // The whole lists are compared, so a removal counts as an update too: with A and B in use and
    // only A on the server, hasUpdate is true while changedAddresses stays empty and there is
    // nothing to download.
    checked.info.hasUpdate = checked.catalog.assets != current.assets;
    for (const CatalogEntry& entry : checked.catalog.assets) {
        const CatalogEntry* old = current.Find(entry.address);
        if (!old || *old != entry) {
            checked.info.changedAddresses.push_back(entry.address);
        }
    }
    // Must come before MissingFiles, which reads both the catalog and hasUpdate from m_checked.
    m_checked = std::move(checked);
    for (const CatalogEntry* entry : MissingFiles()) {
        ++m_checked->info.downloadFiles;
        m_checked->info.downloadBytes += static_cast<int64_t>(entry->size);
    }
    log::Info("[RemoteContent] {}: {} changed assets, {} files ({} bytes) to download",
              m_checked->info.hasUpdate ? "update found" : "content is current",
              m_checked->info.changedAddresses.size(), m_checked->info.downloadFiles, m_checked->info.downloadBytes);
    op->result = m_checked->info;
    m_catalog.FinishLater(op, AsyncStatus::Succeeded, {});
}

// The returned pointers lead into m_checked->catalog and hold only until m_checked is replaced or
// reset.
std::vector<const CatalogEntry*> RemoteContent::MissingFiles() const {
    std::vector<const CatalogEntry*> missing;
    if (!m_checked || !m_checked->info.hasUpdate) {
        return missing;
    }
    std::unordered_set<std::string_view> seen; // entries with the same bytes share one file
    for (const CatalogEntry& entry : m_checked->catalog.assets) {
        // Two absent entries of 500 bytes with the same hash give one file and 500 bytes to
        // download, not 1000.
        if (!m_catalog.IsOnDevice(entry) && seen.insert(entry.sha256).second) {
            missing.push_back(&entry);
        }
    }
    return missing;
}

// Worked out anew on each call, so it shrinks as files are stored, while info.downloadBytes keeps
// the figure from the time of the check.
int64_t RemoteContent::GetDownloadSize() const {
    int64_t bytes = 0;
    for (const CatalogEntry* entry : MissingFiles()) {
        bytes += static_cast<int64_t>(entry->size);
    }
    return bytes;
}

// --- download ---

ContentDownloadHandle RemoteContent::DownloadUpdateAsync() {
    if (m_downloadOp) {
        return ContentDownloadHandle(m_downloadOp);
    }
    auto op = NewOperation(m_catalog);
    std::string refusal;
    // A finishing check replaces m_checked, and the entries in m_files would then point into a
    // destroyed catalog.
    if (m_checkOp) {
        refusal = "an update check is running";
    } else if (!m_checked) {
        // Also the case after a successful download, which resets m_checked: another download
        // needs another check.
        refusal = "no update check has succeeded";
    } else if (m_checked->info.hasUpdate && m_catalog.Options().cacheFolder.empty()) {
        refusal = "the asset catalog has no cache folder";
    }
    if (!refusal.empty()) {
        log::Warning("[RemoteContent] download: {}", refusal);
        m_catalog.FinishLater(op, AsyncStatus::Failed, std::move(refusal));
        return ContentDownloadHandle(op);
    }
    op->result = m_checked->info;
    if (!m_checked->info.hasUpdate) {
        m_catalog.FinishLater(op, AsyncStatus::Succeeded, {});
        return ContentDownloadHandle(op);
    }

    // Asked again and not taken from the check, because an earlier failed attempt may have stored
    // some of the files since.
    m_files = MissingFiles();
    m_nextFile = 0;
    m_running = 0;
    m_failure.clear();
    op->download.totalBytes = 0;
    for (const CatalogEntry* entry : m_files) {
        op->download.totalBytes += static_cast<int64_t>(entry->size);
    }
    // Set before any file is handled: Store counts progress through it and FinishDownload takes
    // the operation from it.
    m_downloadOp = op;
    if (m_files.empty()) {
        // Everything is on the device already: only the catalog changes.
        FinishDownload();
        return ContentDownloadHandle(op);
    }
    log::Info("[RemoteContent] downloading {} files ({} bytes)", m_files.size(), op->download.totalBytes);
    StartDownloads(); // may finish at once when local copies stand in for every file
    return ContentDownloadHandle(op);
}

void RemoteContent::StartDownloads() {
    // With 10 files and a limit of 4, files 0 to 3 start here and each completion lets one more
    // in. After the first failure no further file starts, but those under way run to their end and
    // are kept if they pass the checks.
    while (m_failure.empty() && m_running < m_options.maxParallelDownloads && m_nextFile < m_files.size()) {
        const size_t index = m_nextFile++;
        const CatalogEntry& entry = *m_files[index];
        http::HttpRequest request;
        request.url = UrlOf(entry.file);
        const size_t slash = entry.file.rfind('/');
        // For "ui/a.png" the transform sees "a.png" as primaryKey and the full web address as
        // internalId.
        const std::string source = m_catalog.TransformLocation(
            {.internalId = request.url,
             .primaryKey = slash == std::string::npos ? entry.file : entry.file.substr(slash + 1),
             .bundleOptions = BundleRequestOptions{.hash = entry.sha256, .size = entry.size}});
        // Another web address from the transform is fetched in place of the original; anything
        // else that differs is taken as a local path.
        if (source != request.url && !source.starts_with("http://") && !source.starts_with("https://")) {
            // A local copy stands in for the download; its bytes are checked all the same.
            std::optional<std::string> bytes = ReadWholeFile(source);
            // The move leaves the optional engaged, so both tests of `bytes` agree in whichever
            // order the arguments are evaluated. A local file takes no download slot, and the loop
            // goes straight on to the next.
            Store(entry, bytes ? std::move(*bytes) : std::string(),
                  bytes ? std::string() : fmt::format("cannot read \"{}\" from {}", entry.address, source));
            continue;
        }
        request.url = source;
        // A body longer than the catalog says is wrong anyway; stop reading it there.
        request.maxResponseBytes = static_cast<size_t>(std::max<uint64_t>(entry.size, 1));
        request.timeout = m_options.fileTimeout;
        ++m_running;
        const http::RequestId id =
            m_http.Send(std::move(request), [this, index, alive = m_lifetime.Watch()](http::HttpResponse response) {
                if (alive.lock()) {
                    OnFileFetched(index, std::move(response));
                }
            });
        m_requests.push_back(id);
    }
    // After a failure this still waits for m_running to reach 0, because the outstanding responses
    // look up their entry in m_files, which FinishDownload clears.
    if (m_downloadOp && m_running == 0 && (m_nextFile >= m_files.size() || !m_failure.empty())) {
        m_requests.clear();
        FinishDownload();
    }
}

void RemoteContent::OnFileFetched(size_t index, http::HttpResponse response) {
    // Frees the slot first, so that StartDownloads below can fill it or see that nothing is
    // running any more.
    --m_running;
    const CatalogEntry& entry = *m_files[index];
    if (response.Succeeded()) {
        Store(entry, std::move(response.body), {});
    } else {
        Store(entry, {}, fmt::format("cannot download \"{}\": {}", entry.address, response.FailureText()));
    }
    StartDownloads();
}

// The tests run in order and stop at the first failure: size, then hash, then the write, so
// unverified bytes never reach the cache folder. A reason passed in skips them all.
void RemoteContent::Store(const CatalogEntry& entry, std::string bytes, std::string why) {
    if (why.empty() && bytes.size() != entry.size) {
        why = fmt::format("the download of \"{}\" has {} bytes instead of {}", entry.address, bytes.size(), entry.size);
    } else if (why.empty() && platform::Sha256Hex(bytes) != entry.sha256) {
        why = fmt::format("the download of \"{}\" does not match its hash", entry.address);
    } else if (why.empty() && !WriteFileAtomic(m_catalog.CachedFilePath(entry.sha256), bytes)) {
        why = fmt::format("cannot store the download of \"{}\"", entry.address);
    }
    if (why.empty()) {
        m_downloadOp->download.downloadedBytes += static_cast<int64_t>(entry.size);
        log::Debug("[RemoteContent] downloaded \"{}\" ({} bytes)", entry.address, entry.size);
    } else {
        log::Error("[RemoteContent] {}", why);
        // Each failure is logged, but only the first becomes the handle's error.
        if (m_failure.empty()) {
            m_failure = std::move(why);
        }
    }
}

void RemoteContent::FinishDownload() {
    // Emptying m_downloadOp first ends the busy state whatever the outcome, and keeps
    // StartDownloads from finishing the same download twice.
    std::shared_ptr<detail::Operation<ContentUpdateInfo>> op = std::move(m_downloadOp);
    m_files.clear();
    if (m_failure.empty()) {
        if (!m_catalog.SwitchToDownloaded(m_checked->catalog, m_checked->text)) {
            m_failure = "the downloaded content could not be put in use";
        }
    }
    // m_checked survives a failure, so DownloadUpdateAsync can be called again without a new
    // check.
    if (!m_failure.empty()) {
        log::Warning("[RemoteContent] update failed, keeping the content in use: {}", m_failure);
        m_catalog.FinishLater(op, AsyncStatus::Failed, std::move(m_failure));
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        m_failure.clear();
        return;
    }
    // The new catalog is the one in use: a new check compares against it.
    m_checked.reset();
    m_catalog.FinishLater(op, AsyncStatus::Succeeded, {});
}

} // namespace orvel::platform::assets
