#pragma once
// The transport of the game API and of the account channel: serialized protobuf bodies to the game host
// with a 5 s time-out, the reply bytes to a callback and as the result of a task.
//
//   Http http({.client = curl, .device = device, .localData = &localData, .country = [&] { return ...; }});
//   std::optional<std::string> bytes = co_await http.Post(request, "brindle/entergame", onError, onBytes);
//   Orvel::PBAccountReply reply = co_await http.Get<Orvel::PBAccountReply>(PBReq::GetAccounts, userId, &inner);
//
// Game API requests go to "<scheme>://<host>/<path>"; the account channel posts an AES-enciphered PBReq to
// "<scheme>://<account host>/pb/v1/handle" and reads a plain PBResp whose data is enciphered. The scheme is
// https (certificates checked by the HTTP client); plain http only for a loopback host (tests, the
// development server). Hosts must be plain hosts within the settings' allow-list: a configured host that is
// not is refused (logged), and the game then runs as if no server were configured.
//
// Outcomes of `Request`:
// - no network (or no usable host): errCallBack("No Network"); no result; nothing sent;
// - a game API request while the local save has no record or no user id: nothing sent, no callback, no result;
// - a transport failure (time-out, refused connection, an HTTP error status): errCallBack with the client's
//   error text, then the task fails with HttpFailure of the same text;
// - otherwise finishCallBack with the bytes, which are the task's result. A throw inside finishCallBack
//   fails the task.
//
// The request log (debug level only) shows the message's JSON with every session token, receipt and
// purchase token blanked; the cipher key is never logged. Main thread only.

#include "net/NetworkLoading.h"
#include "platform/core/Task.h"
#include "platform/device/Secret.h"
#include "platform/http/HttpClient.h"

#include "PBHttp.pb.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvel::shell {
class LocalData;
}
namespace orvel::platform::device {
class Device;
}

namespace orvel::net {

inline constexpr std::string_view kNoNetworkText = "No Network";
inline constexpr std::string_view kAccountPath = "/pb/v1/handle";

using ErrorCallback = std::function<void(const std::string& error)>;
using BytesCallback = std::function<void(const std::string& bytes)>;

// A transport failure: time-out, connection failure or an HTTP error status; the text is the client's.
class HttpFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A transport failure of a named operation, already logged as a warning with the operation's name: a request
// nobody awaits (a fire-and-forget card or badge request) fails quietly after that line.
class OperationFailure final : public HttpFailure, public platform::ReportedFailure {
public:
    using HttpFailure::HttpFailure;
};

// A failed account channel exchange: the reply's code and "<request kind> <code> <msg>".
class HttpException : public std::runtime_error {
public:
    HttpException(int32_t code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int32_t Code() const { return m_code; }

private:
    int32_t m_code;
};

struct HttpOptions {
    platform::http::HttpClient& client;
    platform::device::Device& device;      // reachability, application version, hosts, cipher key
    shell::LocalData* localData = nullptr; // the user-id gate of game API requests; none: nothing is sent
    std::function<std::string()> country;  // the player's country for the account channel; none: unknown
};

class Http {
public:
    static constexpr int TIMEOUT = 5; // seconds

    explicit Http(HttpOptions options);
    // Abandons the transfers still out: the flows that wait for them never continue (they may belong to
    // objects that are gone with this one), and the client stops them.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    const std::string& UserAgent() const { return m_userAgent; }
    // The test and the release game host (no scheme); empty when none is configured or it was refused.
    const std::string& URL() const { return m_testHost; }
    const std::string& RELEASEURL() const { return m_releaseHost; }
    // Switches every later request, the account channel's included, to `host` when it is a plain host
    // within the allow-list; otherwise logs and keeps the hosts. True when taken.
    bool SetServerHost(std::string_view host);
    const std::vector<std::string>& AllowedHostSuffixes() const { return m_allowedSuffixes; }
    // "<scheme>://<release host>" and the account channel's address.
    std::string HttpUrl() const;
    std::string LoginUrl() const;

    platform::device::Device& GetDevice() { return m_device; }
    platform::http::HttpClient& Client() { return m_client; }
    // The device reports a network and a usable game host is set.
    bool IsReachable() const;
    // How long the last successful request took, in whole milliseconds.
    int LastUseTime() const { return m_lastUseTime; }
    NetworkLoadingRegistry& Loading() { return m_loading; }

    // --- transport core
    // One transfer through the client, abandoned with this object (every request of the game goes here).
    platform::Task<platform::http::HttpResponse> Transfer(platform::http::HttpRequest request);
    platform::Task<std::optional<std::string>> Request(platform::http::HttpMethod method, std::string bytes,
                                                       std::string url, ErrorCallback errCallBack,
                                                       BytesCallback finishCallBack);

    // --- game API senders (the message is serialized at the call)
    // POST to "<HttpUrl>/<url>"; the path is marked loading while the send runs (it stays marked when the
    // send fails).
    platform::Task<std::optional<std::string>> Post(const google::protobuf::Message& message, std::string url,
                                                    ErrorCallback errCallBack, BytesCallback finishCallBack);
    // GET to "<HttpUrl>/<url>" with the serialized message as its body.
    platform::Task<std::optional<std::string>> Get(const google::protobuf::Message& message, std::string url,
                                                   ErrorCallback errCallBack, BytesCallback finishCallBack);
    // POST to HttpUrl followed directly by `urlSuffix` ("/brindle/getmails").
    platform::Task<std::optional<std::string>> GetMail(std::string urlSuffix, const google::protobuf::Message& message,
                                                       ErrorCallback errCallBack, BytesCallback finishCallBack);
    // POST to HttpUrl followed directly by `urlRankInterface`, marked loading like Post.
    platform::Task<std::optional<std::string>> GetRank(std::string urlRankInterface,
                                                       const google::protobuf::Message& message,
                                                       ErrorCallback errCallBack, BytesCallback finishCallBack);

    // --- account channel
    // A status-only exchange. `message` is required (a missing one fails the task). With `onResponse` the
    // reply goes to it whatever its code; without, a non-zero code fails the task with HttpException.
    platform::Task<void> Post(Orvel::PBReq::EType type, std::string userId, const google::protobuf::Message* message,
                              std::function<void(const Orvel::PBResp&)> onResponse = {});
    // A typed exchange: the deciphered inner reply. A non-zero code fails with HttpException; data that does
    // not decipher or parse fails the task too.
    template <class T>
    platform::Task<T> Get(Orvel::PBReq::EType type, std::string userId, const google::protobuf::Message* message) {
        const std::string inner = co_await Exchange(type, std::move(userId), message);
        T reply;
        if (!reply.ParseFromString(inner))
            throw std::runtime_error("account reply data does not parse as " + reply.GetTypeName());
        co_return reply;
    }
    static int32_t GetPlatID() { return 1; }

private:
    platform::Task<std::optional<std::string>> Send(platform::http::HttpMethod method, std::string bytes,
                                                    std::string url, std::string loadingPath, ErrorCallback errCallBack,
                                                    BytesCallback finishCallBack);
    platform::Task<Orvel::PBResp> PostEnvelope(Orvel::PBReq request);
    // The deciphered data of a typed exchange.
    platform::Task<std::string> Exchange(Orvel::PBReq::EType type, std::string userId,
                                         const google::protobuf::Message* message);
    bool HasUserId() const;
    std::string Address(std::string_view host) const;

    platform::http::HttpClient& m_client;
    platform::device::Device& m_device;
    shell::LocalData* m_localData;
    std::function<std::string()> m_country;
    platform::device::Secret m_key;
    std::vector<std::string> m_allowedSuffixes;
    std::string m_userAgent;
    std::string m_testHost;
    std::string m_releaseHost;
    std::string m_accountHost;
    int m_lastUseTime = 0;
    NetworkLoadingRegistry m_loading;
    // The transfers out, by ticket: the request's id and the source its flow waits on. The client's
    // completions reach them through a weak pointer, so a completion after this object went does nothing.
    struct Open {
        platform::http::RequestId request = platform::http::kNoRequest;
        platform::TaskCompletionSource<platform::http::HttpResponse> source;
    };
    using OpenTransfers = std::unordered_map<uint64_t, Open>;
    std::shared_ptr<OpenTransfers> m_open = std::make_shared<OpenTransfers>();
    uint64_t m_nextTicket = 1;
};

} // namespace orvel::net
