#pragma once
// Newer content from the content server (the settings' content address): a catalog.json in the same format
// as the built-in one, with the files it lists at the same relative paths.
//
//   RemoteContent remote(catalog, http, settings.contentUrl);
//   UpdateCheckHandle check = remote.CheckForUpdateAsync();     // fetches <contentUrl>/catalog.json
//   co_await check;
//   if (check.Status() == AsyncStatus::Succeeded && check.Result().hasUpdate) {
//       ShowSize(check.Result().downloadBytes);
//       ContentDownloadHandle download = remote.DownloadUpdateAsync();
//       while (!download.IsDone()) {                              // progress, polled once per frame
//           Show(download.PercentComplete(), download.GetDownloadStatus());
//           co_await NextFrame{};
//       }
//       ok = download.Status() == AsyncStatus::Succeeded;         // else download.Error()
//   }
//
// - The download size is the sum of the sizes of the new catalog's files that are not on the device: whose
//   hash matches no built-in file and no file downloaded before.
// - Each file goes to the catalog's cache folder only when it is complete and its size and SHA-256 match the
//   new catalog; a file that fails (transport error, error status, interrupted, wrong bytes) is never
//   stored. Files are stored under their hash, so a new file never overwrites one the content in use needs.
// - The catalog switches to the new content only when every file it needs is on the device and verified;
//   until then, and after any failure, the content in use stays as it was, and the handle fails with the
//   reason. Verified files of a failed attempt are kept, so the next attempt downloads only what is left.
// - With nothing to download, DownloadUpdateAsync switches at once and completes on the next frame; call it
//   whenever a check found an update, even one of zero bytes.
// - Progress counts whole verified files (the HTTP client reports bodies when they are complete).
// - Each file's address goes through the catalog's location transform first (AssetCatalog::
//   SetLocationTransform); a local path it hands back is read instead of the network, and checked the same.
// The catalog and the HTTP client must outlive this object. Handles complete in the catalog's Pump (the frame
// after the HTTP client delivered), like every catalog operation. Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/assets/CatalogFile.h"
#include "platform/core/LifetimeToken.h"
#include "platform/http/HttpClient.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::assets {

struct ContentUpdateInfo {
    // The server's catalog differs from the one in use.
    bool hasUpdate = false;
    // Addresses the server adds or changes, in catalog order.
    std::vector<std::string> changedAddresses;
    // Files of the server's catalog that are not on the device, and their bytes.
    size_t downloadFiles = 0;
    int64_t downloadBytes = 0;
};

using UpdateCheckHandle = AsyncOperationHandle<ContentUpdateInfo>;
using ContentDownloadHandle = AsyncOperationHandle<ContentUpdateInfo>;

class RemoteContent {
public:
    struct Options {
        size_t maxParallelDownloads = 4;
        size_t maxCatalogBytes = size_t{8} * 1024 * 1024;
        // Per file; zero: the HTTP client's default.
        std::chrono::milliseconds fileTimeout{0};
    };

    // `contentUrl`: the server's base address ("http://cdn.example.com/orvel"); empty: no remote content.
    RemoteContent(AssetCatalog& catalog, http::HttpClient& http, std::string contentUrl);
    RemoteContent(AssetCatalog& catalog, http::HttpClient& http, std::string contentUrl, Options options);
    RemoteContent(const RemoteContent&) = delete;
    RemoteContent& operator=(const RemoteContent&) = delete;
    // Cancels the transfers in flight; pending handles never complete.
    ~RemoteContent();

    bool IsConfigured() const { return !m_baseUrl.empty(); }

    // Fetches the server's catalog and compares it with the one in use. Fails (and changes nothing) when
    // no server is configured, the fetch fails, or the server's catalog is not valid as a whole (one bad
    // entry refuses it). While a check runs, returns that check; while a download runs, fails.
    UpdateCheckHandle CheckForUpdateAsync();
    // Bytes still to download for the last successful check (files fetched since no longer count); 0
    // without one.
    int64_t GetDownloadSize() const;
    // Downloads the files of the last successful check that are not on the device, then switches the
    // catalog. Succeeds at once (next frame) when the check found no update. While a download runs, returns
    // that download; fails without a successful check or while a check runs.
    ContentDownloadHandle DownloadUpdateAsync();

    bool IsBusy() const { return m_checkOp != nullptr || m_downloadOp != nullptr; }

private:
    struct Checked {
        CatalogFile catalog;
        std::string text;
        ContentUpdateInfo info;
    };

    std::string UrlOf(std::string_view relative) const;
    std::vector<const CatalogEntry*> MissingFiles() const;
    void OnCatalogFetched(http::HttpResponse response);
    void StartDownloads();
    void OnFileFetched(size_t index, http::HttpResponse response);
    // Checks a fetched file against its entry and keeps it; a non-empty `why` records a failure instead.
    void Store(const CatalogEntry& entry, std::string bytes, std::string why);
    void FinishDownload();

    AssetCatalog& m_catalog;
    http::HttpClient& m_http;
    std::string m_baseUrl;
    Options m_options;
    // Completions of requests test it before touching this object (they may run after it is gone).
    platform::LifetimeToken m_lifetime;

    std::optional<Checked> m_checked;
    std::shared_ptr<detail::Operation<ContentUpdateInfo>> m_checkOp;
    std::shared_ptr<detail::Operation<ContentUpdateInfo>> m_downloadOp;
    std::vector<const CatalogEntry*> m_files; // of the download, pointing into m_checked->catalog
    size_t m_nextFile = 0;
    size_t m_running = 0;
    std::vector<http::RequestId> m_requests; // in flight
    std::string m_failure;                   // the download's first failure
};

} // namespace orvel::platform::assets
