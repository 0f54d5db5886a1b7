#include "platform/http/CurlHttpClient.h"

#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"
#include "platform/core/Text.h"
#include "platform/http/CurlErrors.h"

#include <curl/curl.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::http {
namespace {

using Clock = std::chrono::steady_clock;

// All header lines of one exchange together; far above any real reply, low enough that a server streaming
// headers forever cannot grow memory without bound.
constexpr std::size_t kMaxHeaderBytes = 256 * 1024;
constexpr long kMaxRedirects = 5;

CURLM* AsMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

// libcurl's functions, opened with the first request: a run that sends none (offline, headless) never loads
// curl and the TLS, name and protocol libraries behind it.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// Opened and initialised once; null when the library or one of its functions is missing (logged once).
const CurlLibrary* LoadCurl() {
    static const std::optional<CurlLibrary> loaded = []() -> std::optional<CurlLibrary> {
        SharedLibrary lib("libcurl.so.4");
        const CurlLibrary curl{
            .global_init = lib.Find<decltype(&::curl_global_init)>("curl_global_init"),
            .easy_init = lib.Find<decltype(&::curl_easy_init)>("curl_easy_init"),
            .easy_cleanup = lib.Find<decltype(&::curl_easy_cleanup)>("curl_easy_cleanup"),
            .easy_setopt = lib.Find<decltype(&::curl_easy_setopt)>("curl_easy_setopt"),
            .easy_getinfo = lib.Find<decltype(&::curl_easy_getinfo)>("curl_easy_getinfo"),
            .multi_init = lib.Find<decltype(&::curl_multi_init)>("curl_multi_init"),
            .multi_cleanup = lib.Find<decltype(&::curl_multi_cleanup)>("curl_multi_cleanup"),
            .multi_add_handle = lib.Find<decltype(&::curl_multi_add_handle)>("curl_multi_add_handle"),
            .multi_remove_handle = lib.Find<decltype(&::curl_multi_remove_handle)>("curl_multi_remove_handle"),
            .multi_perform = lib.Find<decltype(&::curl_multi_perform)>("curl_multi_perform"),
            .multi_info_read = lib.Find<decltype(&::curl_multi_info_read)>("curl_multi_info_read"),
            .slist_append = lib.Find<decltype(&::curl_slist_append)>("curl_slist_append"),
            .slist_free_all = lib.Find<decltype(&::curl_slist_free_all)>("curl_slist_free_all"),
        };
        if (!lib.Complete()) {
            log::Error("[HttpClient] libcurl is not available; every request will fail");
            return std::nullopt;
        }
        if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            log::Error("[HttpClient] curl_global_init failed");
        return curl;
    }();
    return loaded ? &*loaded : nullptr;
}

// The library of a client whose multi handle or easy handles exist (they come from it).
const CurlLibrary& Curl() {
    return *LoadCurl();
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A header line's blanks, and its line ending at the end.
std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text, " \t"), " \t\r\n");
}

std::chrono::milliseconds Since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

} // namespace

struct CurlHttpClient::Transfer {
    RequestId id = kNoRequest;
    HttpMethod method = HttpMethod::Get;
    std::string target; // host and path only, for log lines
    std::string body;   // curl reads it in place (CURLOPT_POSTFIELDS does not copy), so it lives here
    HttpCompletion done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool attached = false; // added to the multi handle
    bool finished = false; // the response is final and the id waits in m_ready
    bool cancelled = false;
    bool tooLarge = false; // set by the callbacks when a cap stopped the transfer
    std::size_t maxBytes = 0;
    std::size_t headerBytes = 0;
    Clock::time_point start;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy)
            Curl().easy_cleanup(easy);
        if (headers)
            Curl().slist_free_all(headers);
    }
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
    const size_t length = size * count;
    if (length > t.maxBytes - t.response.body.size()) {
        t.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t.response.body.append(data, length);
    return length;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
    const size_t length = size * count;
    t.headerBytes += length;
    if (t.headerBytes > kMaxHeaderBytes) {
        t.tooLarge = true;
        return 0;
    }
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);

    // A status line opens a new response: an interim "100 Continue" or a redirect hop before the final one.
    if (line.starts_with("HTTP/")) {
        t.response.headers.clear();
        t.response.reason.clear();
        auto code = line.find(' ');
        auto reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        if (reason != std::string_view::npos)
            t.response.reason = Trim(line.substr(reason + 1));
        return length;
    }
    if (line.empty())
        return length;
    if (line.front() == ' ' || line.front() == '\t') { // obsolete folded continuation of the previous header
        if (!t.response.headers.empty())
            t.response.headers.back().value.append(" ").append(Trim(line));
        return length;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return length;
    t.response.headers.push_back({std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    return length;
}

bool IsValidHeader(const HttpHeader& header) {
    return !header.name.empty() && header.name.find(':') == std::string::npos && !HasLineBreak(header.name) &&
           !HasLineBreak(header.value);
}

} // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : m_options(options) {
    m_ready.reserve(16);
    m_delivering.reserve(16);
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [id, transfer] : m_transfers)
        Detach(*transfer);
    m_transfers.clear();
    if (m_multi)
        Curl().multi_cleanup(AsMulti(m_multi));
}

RequestId CurlHttpClient::Send(HttpRequest request, HttpCompletion onComplete) {
    auto owned = std::make_unique<Transfer>();
    Transfer& t = *owned;
    t.id = m_nextId++;
    t.method = request.method;
    t.target = LogTarget(request.url);
    t.done = std::move(onComplete);
    t.start = Clock::now();
    t.maxBytes = request.maxResponseBytes ? request.maxResponseBytes : m_options.maxResponseBytes;
    m_transfers.emplace(t.id, std::move(owned));

    if (!m_multi && LoadCurl() != nullptr) {
        m_multi = Curl().multi_init();
        if (!m_multi)
            log::Error("[HttpClient] curl_multi_init failed");
    }
    if (!m_multi) {
        Fail(t, HttpError::Other);
        return t.id;
    }
    for (const auto& header : request.headers) {
        if (!IsValidHeader(header)) {
            log::Warning("[HttpClient] {} {}: malformed request header", ToString(t.method), t.target);
            Fail(t, HttpError::InvalidRequest);
            return t.id;
        }
    }
    const CurlLibrary& curl = Curl();
    t.easy = curl.easy_init();
    if (!t.easy) {
        Fail(t, HttpError::Other);
        return t.id;
    }

    CURL* easy = t.easy;
    curl.easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);

    auto connect = request.connectTimeout.count() > 0 ? request.connectTimeout : m_options.connectTimeout;
    auto total = request.timeout.count() > 0 ? request.timeout : m_options.timeout;
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(total.count()));

    // A declared length over the cap fails before any byte arrives; OnBody catches bodies without one.
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &t);

    const bool sendsBody = request.method != HttpMethod::Get || !request.body.empty();
    if (sendsBody) {
        t.body = std::move(request.body);
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
        // curl sends POSTFIELDS as a POST; a GET with a body and a PUT keep their method. (CURLOPT_UPLOAD would
        // need a read callback and sends "Transfer-Encoding: chunked" without a length; the body is in memory.)
        if (request.method != HttpMethod::Post)
            curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method == HttpMethod::Put ? "PUT" : "GET");
    } else {
        curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    bool hasContentType = false;
    bool listed = true;
    auto append = [&](const std::string& line) {
        curl_slist* grown = curl.slist_append(t.headers, line.c_str());
        listed = listed && grown != nullptr;
        if (grown)
            t.headers = grown;
    };
    for (const auto& header : request.headers) {
        hasContentType = hasContentType || HeaderNameEquals(header.name, "Content-Type");
        // "Name:" would tell curl to drop the header; "Name;" sends it with an empty value.
        append(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    // Without these curl would label raw bytes as a form and stall large bodies on "Expect: 100-continue".
    if (sendsBody && !hasContentType)
        append("Content-Type:");
    append("Expect:");
    if (!listed) {
        Fail(t, HttpError::Other);
        return t.id;
    }
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);

    if (curl.multi_add_handle(AsMulti(m_multi), easy) != CURLM_OK) {
        Fail(t, HttpError::Other);
        return t.id;
    }
    t.attached = true;
    return t.id;
}

bool CurlHttpClient::Cancel(RequestId id) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end() || it->second->cancelled)
        return false;
    Transfer& t = *it->second;
    Detach(t);
    t.cancelled = true;
    t.response = HttpResponse::WithError(HttpError::Cancelled);
    t.response.elapsed = Since(t.start);
    if (!t.finished) {
        t.finished = true;
        m_ready.push_back(id);
    }
    return true;
}

void CurlHttpClient::Pump() {
    ORVEL_CHECK(!m_pumping, "Pump called from inside a completion");
    if (m_transfers.empty())
        return;
    m_pumping = true;

    if (m_multi) {
        int running = 0;
        Curl().multi_perform(AsMulti(m_multi), &running);
        int queued = 0;
        while (CURLMsg* message = Curl().multi_info_read(AsMulti(m_multi), &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // The message dies with the handle's removal: copy what is needed first.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            Transfer* t = nullptr;
            Curl().easy_getinfo(easy, CURLINFO_PRIVATE, &t);
            if (t)
                Finish(*t, result);
        }
    }

    // Completions may Send or Cancel; what they start lands in m_ready for a later Pump.
    std::swap(m_ready, m_delivering);
    for (RequestId id : m_delivering)
        Deliver(id);
    m_delivering.clear();
    m_pumping = false;
}

void CurlHttpClient::Finish(Transfer& t, int curlCode) {
    long status = 0;
    long osErrno = 0;
    Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    Curl().easy_getinfo(t.easy, CURLINFO_OS_ERRNO, &osErrno);
    Detach(t);

    t.response.status = static_cast<int>(status);
    t.response.error = t.tooLarge ? HttpError::TooLarge : ClassifyCurlResult(curlCode, osErrno);
    if (t.response.error != HttpError::None) {
        t.response.errorText = DefaultErrorText(t.response.error);
        t.response.body.clear(); // a partial body is not the resource
        if (t.errorBuffer[0])
            log::Debug("[HttpClient] {} {}: curl: {}", ToString(t.method), t.target, t.errorBuffer);
    }
    t.response.elapsed = Since(t.start);
    t.finished = true;
    m_ready.push_back(t.id);
}

void CurlHttpClient::Fail(Transfer& t, HttpError error) {
    t.response = HttpResponse::WithError(error);
    t.finished = true;
    m_ready.push_back(t.id);
}

void CurlHttpClient::Detach(Transfer& t) {
    if (t.attached) {
        Curl().multi_remove_handle(AsMulti(m_multi), t.easy);
        t.attached = false;
    }
}

void CurlHttpClient::Deliver(RequestId id) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end())
        return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    m_transfers.erase(it);

    HttpResponse& r = t->response;
    const auto method = ToString(t->method);
    if (r.error == HttpError::None)
        log::Debug("[HttpClient] {} {} {} {} ms", method, t->target, r.status, r.elapsed.count());
    else if (r.error == HttpError::Cancelled)
        log::Debug("[HttpClient] {} {} cancelled after {} ms", method, t->target, r.elapsed.count());
    else
        log::Warning("[HttpClient] {} {} failed: {} after {} ms", method, t->target, r.errorText, r.elapsed.count());

    HttpCompletion done = std::move(t->done);
    HttpResponse response = std::move(r);
    std::string target = std::move(t->target);
    t.reset(); // the curl handle goes before user code runs
    if (!done)
        return;
    try {
        done(std::move(response));
    } catch (const std::exception& e) {
        log::Error("[HttpClient] completion of {} {} threw: {}", method, target, e.what());
    } catch (...) {
        log::Error("[HttpClient] completion of {} {} threw", method, target);
    }
}

} // namespace orvel::platform::http
