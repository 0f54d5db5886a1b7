/*
 * Sends serialized protobuf messages to the game host and enciphered envelopes to the account
 * host, both through Request and then Transfer. The game API senders serialize the message, build
 * the address and go through Send, which marks a path as loading. The account calls go through
 * PostEnvelope, which enciphers the request and parses the plain reply; Exchange also deciphers
 * the reply's data. Transfers in flight sit in m_open under a ticket until they complete or the
 * object is destroyed.
 */
#include "net/Http.h"

#include "platform/core/Log.h"
#include "platform/device/AppVersion.h"
#include "platform/device/Device.h"
#include "platform/http/UrlHost.h"
#include "schema/protocol/AccountRules.h"
#include "schema/protocol/ProtocolLog.h"
#include "schema/protocol/SessionRules.h"
#include "shell/storage/AES.h"
#include "shell/storage/LocalData.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace orvel::net {
namespace {

namespace log = platform::log;
using platform::Task;
using platform::http::HttpMethod;
using platform::http::HttpRequest;
using platform::http::HttpResponse;
using platform::http::RequestId;

constexpr std::string_view kClientName = "orvel";

// The configured host when it is plain and allowed; else empty (logged).
std::string CheckedHost(std::string_view host, std::string_view setting, const std::vector<std::string>& allowed) {
    // An unset host is a normal setup and passes without a log line, unlike a refused one. Both
    // end as the empty string, which IsReachable and Request read as "no host".
    if (host.empty())
        return {};
    if (!schema::protocol::HostAllowed(host, allowed)) {
        // Logs the name of the setting, not the refused value.
        log::Error("[Http] \"{}\" is not a plain host within the allowed suffixes; refused", setting);
        return {};
    }
    return std::string(host);
}

// Nothing was sent. (Out of line: GCC 12 warns about a nullopt returned straight from a coroutine.)
[[gnu::noinline]] std::optional<std::string> NotSent() {
    return std::nullopt;
}

// Lets the senders skip building the redacted JSON when the line would not be printed.
bool LogsDebug() {
    return log::GetLevel() == log::Level::Debug;
}

} // namespace

// The initializers read m_device, which is declared before the members that need it; keep that
// order. Version 1.2.3 would give the user agent "orvel/brindle.1.2.3".
Http::Http(HttpOptions options)
    : m_client(options.client), m_device(options.device), m_localData(options.localData),
      m_country(std::move(options.country)), m_key(m_device.GetSettings().aesKey),
      m_allowedSuffixes(m_device.GetSettings().AllowedHostSuffixes()),
      m_userAgent(std::string(kClientName) + "/brindle." + std::string(platform::device::ApplicationVersion())) {
    const auto& settings = m_device.GetSettings();
    m_releaseHost = CheckedHost(settings.gameHost, "game_host", m_allowedSuffixes);
    m_testHost = CheckedHost(settings.testGameHost, "test_game_host", m_allowedSuffixes);
    m_accountHost = CheckedHost(settings.AccountChannelHost(), "account_host", m_allowedSuffixes);
}

Http::~Http() {
    for (const auto& [ticket, open] : *m_open)
        m_client.Cancel(open.request);
}

// Registers a transfer under a new ticket and returns the task that its completion fulfils. The
// ticket is needed because the client's own id is known only after Send returns, while the
// callback must already be able to find its entry.
Task<HttpResponse> Http::Transfer(HttpRequest request) {
    const uint64_t ticket = m_nextTicket++;
    // The task is taken before Send, so it is held even if the completion runs inside that call
    // and erases the entry.
    Task<HttpResponse> task = (*m_open)[ticket].source.GetTask();
    const RequestId id =
        m_client.Send(std::move(request), [open = std::weak_ptr(m_open), ticket](HttpResponse response) {
            const std::shared_ptr<OpenTransfers> transfers = open.lock();
            if (transfers == nullptr)
                return;
            const auto it = transfers->find(ticket);
            if (it == transfers->end())
                return;
            // The source is moved out and the entry erased before the result is set, because a
            // resumed flow may start another transfer or destroy this object. The local shared
            // pointer keeps the map alive meanwhile.
            platform::TaskCompletionSource<HttpResponse> source = std::move(it->second.source);
            transfers->erase(it);
            source.SetResult(std::move(response));
        });
    // Looked up again rather than indexed: operator[] would create a new entry for a transfer that
    // has already completed.
    if (const auto it = m_open->find(ticket); it != m_open->end())
        it->second.request = id;
    return task;
}

bool Http::SetServerHost(std::string_view host) {
    if (!schema::protocol::HostAllowed(host, m_allowedSuffixes)) {
        log::Error("[Http] server entry host is not a plain host within the allowed suffixes; kept {}", m_releaseHost);
        return false;
    }
    // All three hosts become the same, so LoginUrl and HttpUrl then differ only by the account
    // path.
    m_testHost = m_releaseHost = m_accountHost = std::string(host);
    return true;
}

// An empty host yields just the bare scheme, so callers check IsReachable before using the
// address.
std::string Http::Address(std::string_view host) const {
    // Plain http only to an address that cannot leave the machine.
    return std::string(platform::http::IsLoopbackHost(host) ? "http://" : "https://") + std::string(host);
}

std::string Http::HttpUrl() const {
    return Address(m_releaseHost);
}
std::string Http::LoginUrl() const {
    return Address(m_accountHost) + std::string(kAccountPath);
}

bool Http::IsReachable() const {
    return m_device.IsReachable() && !m_releaseHost.empty();
}

bool Http::HasUserId() const {
    if (m_localData == nullptr)
        return false;
    const auto* record = m_localData->GetPlayerData();
    return record != nullptr && !record->user_id().empty();
}

// Gates, sends and times one request. A result without a value means nothing was sent; a transport
// failure is thrown after errCallBack has run.
Task<std::optional<std::string>> Http::Request(HttpMethod method, std::string bytes, std::string url,
                                               ErrorCallback errCallBack, BytesCallback finishCallBack) {
    // The address alone tells an account request from a game API one. Account requests skip the
    // user-id gate, but need the release host (through IsReachable) as well as the account host.
    const bool account = url == LoginUrl();
    if (!IsReachable() || (account && m_accountHost.empty())) {
        if (errCallBack)
            errCallBack(std::string(kNoNetworkText));
        co_return NotSent();
    }
    if (!account && !HasUserId())
        co_return NotSent();

    HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = std::move(bytes);
    request.timeout = std::chrono::seconds(TIMEOUT);
    request.SetHeader("Content-Type", "application/x-protobuf");
    request.SetHeader("User-Agent", m_userAgent);

    const auto start = std::chrono::steady_clock::now();
    HttpResponse response = co_await Transfer(std::move(request));
    const auto waited = std::chrono::steady_clock::now() - start;
    log::Debug("[Network Profiler]: api: {}  time cost: {}ms", platform::http::LogTarget(url),
               std::chrono::duration<float, std::milli>(waited).count());

    if (!response.Succeeded()) {
        const std::string text = response.FailureText();
        if (errCallBack)
            errCallBack(text);
        throw HttpFailure(text);
    }
    // Set before finishCallBack so the callback can read LastUseTime. The fraction is cut off:
    // 12.7 ms is stored as 12. A failed request leaves the earlier value.
    m_lastUseTime = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count());
    if (finishCallBack)
        finishCallBack(response.body);
    // The body is moved out after the callback has seen it, so a callback that wants to keep the
    // bytes must copy them.
    co_return std::move(response.body);
}

Task<std::optional<std::string>> Http::Send(HttpMethod method, std::string bytes, std::string url,
                                            std::string loadingPath, ErrorCallback errCallBack,
                                            BytesCallback finishCallBack) {
    // An empty path means the request is not shown as loading; Get and GetMail pass one.
    if (!loadingPath.empty())
        m_loading.NetworkLoading(loadingPath, true);
    std::optional<std::string> reply =
        co_await Request(method, std::move(bytes), std::move(url), std::move(errCallBack), std::move(finishCallBack));
    if (!loadingPath.empty())
        m_loading.NetworkLoading(loadingPath, false);
    co_return reply;
}

// Not a coroutine itself: the message is serialized before this returns, so the caller's message
// need not outlive the call.
Task<std::optional<std::string>> Http::Post(const google::protobuf::Message& message, std::string url,
                                            ErrorCallback errCallBack, BytesCallback finishCallBack) {
    if (LogsDebug())
        log::Debug("[Http]Get message{}", schema::protocol::RedactedJson(message));
    // Built in its own statement because `url` is moved in the call below and the order in which
    // arguments are evaluated is not fixed. "brindle/entergame" becomes
    // "<HttpUrl>/brindle/entergame" and is also the loading path.
    std::string address = HttpUrl() + "/" + url;
    return Send(HttpMethod::Post, message.SerializeAsString(), std::move(address), std::move(url),
                std::move(errCallBack), std::move(finishCallBack));
}

Task<std::optional<std::string>> Http::Get(const google::protobuf::Message& message, std::string url,
                                           ErrorCallback errCallBack, BytesCallback finishCallBack) {
    if (LogsDebug())
        log::Debug("[Http]Get{}", schema::protocol::RedactedJson(message));
    return Send(HttpMethod::Get, message.SerializeAsString(), HttpUrl() + "/" + url, {}, std::move(errCallBack),
                std::move(finishCallBack));
}

Task<std::optional<std::string>> Http::GetMail(std::string urlSuffix, const google::protobuf::Message& message,
                                               ErrorCallback errCallBack, BytesCallback finishCallBack) {
    if (LogsDebug())
        log::Debug("[Http]Get mail{}", schema::protocol::RedactedJson(message));
    // No slash is added here, so the suffix must bring its own.
    return Send(HttpMethod::Post, message.SerializeAsString(), HttpUrl() + urlSuffix, {}, std::move(errCallBack),
                std::move(finishCallBack));
}

Task<std::optional<std::string>> Http::GetRank(std::string urlRankInterface, const google::protobuf::Message& message,
                                               ErrorCallback errCallBack, BytesCallback finishCallBack) {
    // As in Post, the address is finished before the interface path is moved on as the loading
    // path.
    std::string address = HttpUrl() + urlRankInterface;
    return Send(HttpMethod::Post, message.SerializeAsString(), std::move(address), std::move(urlRankInterface),
                std::move(errCallBack), std::move(finishCallBack));
}

// Passes no callbacks, so failures reach the caller only as exceptions: HttpFailure from the
// transport, runtime_error when nothing was sent or the reply does not parse.
Task<Orvel::PBResp> Http::PostEnvelope(Orvel::PBReq request) {
    const std::optional<std::string> cipher = shell::AES(m_key).Encrypt(request.SerializeAsString());
    if (!cipher)
        throw std::runtime_error("the account request could not be enciphered");
    std::optional<std::string> bytes = co_await Request(HttpMethod::Post, *cipher, LoginUrl(), {}, {});
    Orvel::PBResp reply;
    if (!bytes || !reply.ParseFromString(*bytes))
        throw std::runtime_error(bytes ? "the account reply does not parse" : std::string(kNoNetworkText));
    co_return reply;
}

Task<void> Http::Post(Orvel::PBReq::EType type, std::string userId, const google::protobuf::Message* message,
                      std::function<void(const Orvel::PBResp&)> onResponse) {
    if (message == nullptr)
        throw std::invalid_argument("message");
    std::optional<Orvel::PBReq> request = schema::protocol::BuildAccountRequest(type, userId, message, {});
    if (!request)
        throw std::invalid_argument("message");
    const Orvel::PBResp reply = co_await PostEnvelope(std::move(*request));
    // With a handler, a reply with code 3 is simply passed on; without one it throws HttpException
    // whose Code() is 3.
    if (onResponse) {
        onResponse(reply);
        co_return;
    }
    if (reply.code() != 0)
        throw HttpException(reply.code(), schema::protocol::AccountFailureText(type, reply));
}

Task<std::string> Http::Exchange(Orvel::PBReq::EType type, std::string userId,
                                 const google::protobuf::Message* message) {
    // Asked for on each exchange, so a changed country is picked up; the status-only Post sends
    // none.
    const std::string country = m_country ? m_country() : std::string();
    std::optional<Orvel::PBReq> request = schema::protocol::BuildAccountRequest(type, userId, message, country);
    if (!request)
        throw std::invalid_argument("message");
    const Orvel::PBResp reply = co_await PostEnvelope(std::move(*request));
    // The code is checked before deciphering, so a refused request reports its own code rather
    // than a cipher error.
    if (reply.code() != 0)
        throw HttpException(reply.code(), schema::protocol::AccountFailureText(type, reply));
    std::string error;
    std::optional<std::string> inner = shell::AES(m_key).Decrypt(reply.data(), &error);
    if (!inner)
        throw std::runtime_error("the account reply data does not decipher: " + error);
    co_return std::move(*inner);
}

} // namespace orvel::net
