/*
 * Runs uploads and downloads as coroutines over the shared HTTP client. Each transfer first checks
 * that the settings are present, then builds the URL and the headers, sends the request and
 * accepts the reply only with status 200. GetFile builds on DownloadFileAsync and adds the write
 * to disk. Failures are logged here and reach the caller as false or an empty optional.
 */
#include "shell/storage/ObjectStorageProxy.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/http/HttpTask.h"
#include "shell/storage/ObjectStorageUtils.h"

#include <system_error>

namespace orvel::shell {
namespace {

namespace http = platform::http;
namespace log = platform::log;

// Why a reply is not a success: the transport's error, or the status when it is not 200.
std::string ReplyFailure(const http::HttpResponse& response) {
    // A transfer that did not complete has no meaningful status, so its own failure text is used.
    // Otherwise the result reads like "HTTP 404 Not Found", or "HTTP 404" when the reply has no
    // reason text.
    if (!response.Completed()) {
        return response.FailureText();
    }
    return response.reason.empty() ? fmt::format("HTTP {}", response.status)
                                   : fmt::format("HTTP {} {}", response.status, response.reason);
}

// Other 2xx replies count as failures too, such as 204 or 206.
bool IsOk(const http::HttpResponse& response) {
    return response.Completed() && response.status == 200;
}

} // namespace

ObjectStorageProxy::ObjectStorageProxy(http::HttpClient& http, ObjectStorageConfig config)
    : m_http(http), m_config(std::move(config)) {}

bool ObjectStorageProxy::CheckAvailable(std::string_view operation) {
    if (IsAvailable()) {
        return true;
    }
    // The flag is never reset, so the warning appears once per proxy and names whichever operation
    // was tried first.
    if (!m_reportedUnavailable) {
        m_reportedUnavailable = true;
        log::Warning("[ObjectStorage] {}: no object-storage suffix and keys are set; the client is unavailable",
                     operation);
    }
    return false;
}

// The strings and the path are taken by value because the coroutine keeps them in its frame across
// the suspension, when the caller's own may be gone.
platform::Task<bool> ObjectStorageProxy::UploadFileAsync(std::string bucket, std::string key,
                                                         std::filesystem::path filePath) {
    if (!CheckAvailable("PutFile")) {
        co_return false;
    }
    std::error_code error;
    // With the error_code overload a failed query gives false instead of throwing. A directory is
    // refused here as well.
    if (!std::filesystem::is_regular_file(filePath, error)) {
        log::Error("{0} does not exist", filePath.string());
        co_return false;
    }
    http::HttpRequest request;
    request.url = ObjectStorageUtils::GetURL(bucket, key, m_config.proxySuffix);
    request.timeout = kPutTimeout;
    ObjectStorageUtils::SetHeaders(request, filePath, bucket, key, "PUT", m_config);
    if (!ObjectStorageUtils::CopyFile(request, filePath)) {
        co_return false;
    }
    // Taken before the send, because the request is moved away there and the error line still
    // needs its target.
    const std::string target = http::LogTarget(request.url);
    const http::HttpResponse response = co_await http::SendAsync(m_http, std::move(request));
    if (!IsOk(response)) {
        log::Error("[ObjectStorage] PutFile {}: {}", target, ReplyFailure(response));
        co_return false;
    }
    co_return true;
}

platform::Task<std::optional<std::string>> ObjectStorageProxy::DownloadFileAsync(std::string bucket, std::string key) {
    if (!CheckAvailable("GetFile")) {
        co_return std::nullopt;
    }
    http::HttpRequest request;
    request.url = ObjectStorageUtils::GetURL(bucket, key, m_config.proxySuffix);
    // There is no local file in a download, so the path is empty.
    ObjectStorageUtils::SetHeaders(request, {}, bucket, key, "GET", m_config);
    const std::string target = http::LogTarget(request.url);
    http::HttpResponse response = co_await http::SendAsync(m_http, std::move(request));
    if (!IsOk(response)) {
        log::Error("[ObjectStorage] GetFile {}: {}", target, ReplyFailure(response));
        co_return std::nullopt;
    }
    // The body is a member, which co_return would copy without the explicit move.
    co_return std::move(response.body);
}

platform::Task<bool> ObjectStorageProxy::GetFile(std::string bucket, std::string key,
                                                 std::filesystem::path destination) {
    // The test below asks whether there is a result, not whether it has content: an empty object
    // is a success and is written as an empty file.
    std::optional<std::string> bytes = co_await DownloadFileAsync(std::move(bucket), std::move(key));
    if (!bytes) {
        co_return false;
    }
    // Reached only with the whole body in memory, so a failed download leaves an existing
    // destination untouched.
    if (!platform::WriteFileAtomic(destination, *bytes)) {
        log::Error("[ObjectStorage] GetFile: cannot write {}", destination.string());
        co_return false;
    }
    co_return true;
}

} // namespace orvel::shell
