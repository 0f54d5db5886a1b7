#pragma once
// Client of the cloud object storage: uploads a local file to a bucket under a key, downloads an object.
// No feature uses it yet; it is complete so that one can.
//
//   ObjectStorageProxy storage(http, ObjectStorageConfig::FromSettings(settings));
//   if (storage.IsAvailable()) {
//       std::optional<std::string> bytes = co_await storage.DownloadFileAsync("avatars", "42.png");
//   }
//
// Every request is signed (ObjectStorageDigest) and goes through the game's HTTP client, so transfers never
// block the main thread and flows resume there. A reply counts only with status 200: any other status, like
// a transport failure, is one error line and the operation's failure value. Without all three settings the
// client is unavailable: every operation logs that once and fails without sending anything.
//
// The proxy must outlive the flows it starts.

#include "platform/core/Task.h"
#include "shell/storage/ObjectStorageConfig.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace orvel::platform::http {
class HttpClient;
}

namespace orvel::shell {

class ObjectStorageProxy {
public:
    static constexpr std::chrono::milliseconds kPutTimeout{5000};

    ObjectStorageProxy(platform::http::HttpClient& http, ObjectStorageConfig config);

    bool IsAvailable() const { return m_config.IsAvailable(); }

    // PUTs the whole file under the key (its media type from the extension, a 5 s time-out); true when the
    // service answers 200. A missing file fails with the line "<path> does not exist", nothing sent.
    platform::Task<bool> UploadFileAsync(std::string bucket, std::string key, std::filesystem::path filePath);
    // The object's bytes, or nothing.
    platform::Task<std::optional<std::string>> DownloadFileAsync(std::string bucket, std::string key);
    // Downloads the object into `destination`, replacing it whole (WriteFileAtomic) only once all of it
    // arrived; true when written.
    platform::Task<bool> GetFile(std::string bucket, std::string key, std::filesystem::path destination);

private:
    // Logs the missing settings the first time; false when unavailable.
    bool CheckAvailable(std::string_view operation);

    platform::http::HttpClient& m_http;
    ObjectStorageConfig m_config;
    bool m_reportedUnavailable = false;
};

} // namespace orvel::shell
