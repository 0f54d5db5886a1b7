#pragma once
// The game API request layer: the session token, the offline test, the status of every reply, the server
// error event and the request frame that every operation follows.
//
//   Network network({.http = http, .localData = &localData});
//   network.OnGameResponseError.Add([](int32_t code, const std::string& msg) { ... });   // the UI's handler
//   co_await network.Call<pb::GetGuildDetailReply>(kGuildDetail, request, onError, onReply);
//
// The frame of one operation: the request gets the user id (of the local save record, or of the live player
// state for the operations that say so) and the session token; it goes out through the operation's sender;
// the reply is parsed, its status reported through OnGameResponseError unless the operation is a back-end
// one, and then handed to finishCallBack whatever its code. Transport failures reach errCallBack (once).
//
// The operation's task ends with true once a reply was handled, false when nothing was sent (no network, no
// user id): callers that await never hang. In the callback form a failure (no local save record, a
// transport failure, a bad reply, a throw in a callback) fails the task; the caught form passes it to
// errCallBack instead, and the silent form drops it; both then end normally. The value form returns the
// parsed reply and fails when nothing came back.
//
// Main thread only; nothing is retried, and nothing stops a request being sent again while one is pending.

#include "net/Http.h"
#include "net/MessageParser.h"
#include "platform/core/Task.h"
#include "player/Event.h"
#include "player/PlayerDataServices.h"
#include "schema/protocol/RequestIdentity.h"
#include "schema/protocol/SessionRules.h"

#include "PBCommon.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace orvel::app {
class LocalData;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::net {

// How an operation goes out.
enum class Sender { Post = 0, Get = 1, Mail = 2, Rank = 3 };
// What becomes of a failure: it fails the task (Callback), reaches errCallBack (Caught), or is dropped.
enum class RequestForm { Callback = 0, Caught = 1, Silent = 2 };
// Where the request's user id comes from.
enum class UserIdSource { LocalSave = 0, LivePlayer = 1 };

struct Operation {
    std::string_view path;
    Sender sender = Sender::Post;
    RequestForm form = RequestForm::Callback;
    bool isBackEnd = false; // true: server error codes are not reported
    UserIdSource userId = UserIdSource::LocalSave;
};

// A local save record was needed and there is none.
class NoPlayerRecord : public std::runtime_error {
public:
    NoPlayerRecord() : std::runtime_error("no local player record") {}
};

template <class Reply> using ReplyCallback = std::function<void(const Reply& reply)>;

struct NetworkOptions {
    Http& http;
    app::LocalData* localData = nullptr;
    player::PlayerData* player = nullptr; // the live player state; may be set later
};

class Network : public player::IPlayerNetwork {
public:
    explicit Network(NetworkOptions options);

    void SetPlayerData(player::PlayerData* player) { m_player = player; }
    Http& GetHttp() { return m_http; }
    schema::protocol::ServerSession& Session() { return m_session; }

    // --- session
    const std::string& UserToken() const { return m_session.UserToken(); }
    bool IsNoInternet() const { return !m_http.IsReachable(); }
    bool IsOffline() override { return m_session.IsOffline(!IsNoInternet()); }
    void ClearUserToken() override { m_session.Restart(); }
    int LastUseTime() const { return m_http.LastUseTime(); }

    // --- reply status
    // Server error codes: (code, msg).
    player::Event<int32_t, std::string> OnGameResponseError;
    // Reports a non-zero code unless `isBackEnd`; throws for an absent record when reporting.
    void ProcessCommonReply(const pb::CommonReply* commonReply, bool isBackEnd);

    // --- the frame
    // The identity of a request: the user id from `source` and the session token. Throws NoPlayerRecord
    // when the local save record is asked for and there is none.
    schema::protocol::RequestIdentity Identity(UserIdSource source = UserIdSource::LocalSave) const;

    template <class Reply, class Request>
    platform::Task<bool> Call(Operation op, Request request, ErrorCallback errCallBack,
                              ReplyCallback<Reply> finishCallBack);

    // The value form: the live player's user id, no callbacks, no status report.
    template <class Reply, class Request> platform::Task<Reply> CallAsync(std::string path, Request request);

    // A request the caller built completely (identity included): the parsed reply goes to finishCallBack
    // without a status report.
    template <class Reply, class Request>
    platform::Task<bool> GetServerRequest(Request request, std::string url, ErrorCallback errCallBack,
                                          ReplyCallback<Reply> finishCallBack);

private:
    template <class Reply, class Request>
    platform::Task<bool> Frame(Operation op, Request request, ErrorCallback errCallBack,
                               ReplyCallback<Reply> finishCallBack);
    platform::Task<std::optional<std::string>> SendBy(Sender sender, std::string_view path,
                                                      const google::protobuf::Message& request,
                                                      ErrorCallback errCallBack, BytesCallback replyStep);

    Http& m_http;
    app::LocalData* m_localData;
    player::PlayerData* m_player;
    schema::protocol::ServerSession m_session;
};

template <class Reply, class Request>
platform::Task<bool> Network::Frame(Operation op, Request request, ErrorCallback errCallBack,
                                    ReplyCallback<Reply> finishCallBack) {
    schema::protocol::StampIdentity(request, Identity(op.userId));
    BytesCallback replyStep = [this, isBackEnd = op.isBackEnd,
                               finish = std::move(finishCallBack)](const std::string& bytes) {
        const Reply reply = MessageParser::Parse<Reply>(bytes);
        ProcessCommonReply(schema::protocol::FindCommonReply(reply), isBackEnd);
        if (finish)
            finish(reply);
    };
    const std::optional<std::string> bytes =
        co_await SendBy(op.sender, op.path, request, std::move(errCallBack), std::move(replyStep));
    co_return bytes.has_value();
}

template <class Reply, class Request>
platform::Task<bool> Network::Call(Operation op, Request request, ErrorCallback errCallBack,
                                   ReplyCallback<Reply> finishCallBack) {
    if (op.form == RequestForm::Callback)
        co_return co_await Frame<Reply>(op, std::move(request), std::move(errCallBack), std::move(finishCallBack));
    try {
        co_return co_await Frame<Reply>(op, std::move(request), errCallBack, std::move(finishCallBack));
    } catch (const HttpFailure&) {
        // The transport has passed it to errCallBack already.
    } catch (const std::exception& failure) {
        if (op.form == RequestForm::Caught && errCallBack)
            errCallBack(failure.what());
    }
    co_return false;
}

template <class Reply, class Request> platform::Task<Reply> Network::CallAsync(std::string path, Request request) {
    schema::protocol::StampIdentity(request, Identity(UserIdSource::LivePlayer));
    const std::optional<std::string> bytes = co_await m_http.Post(request, std::move(path), {}, {});
    if (!bytes)
        throw std::runtime_error("nothing was sent");
    co_return MessageParser::Parse<Reply>(*bytes);
}

template <class Reply, class Request>
platform::Task<bool> Network::GetServerRequest(Request request, std::string url, ErrorCallback errCallBack,
                                               ReplyCallback<Reply> finishCallBack) {
    BytesCallback replyStep = [finish = std::move(finishCallBack)](const std::string& bytes) {
        const Reply reply = MessageParser::Parse<Reply>(bytes);
        if (finish)
            finish(reply);
    };
    const std::optional<std::string> bytes =
        co_await m_http.Post(request, std::move(url), std::move(errCallBack), std::move(replyStep));
    co_return bytes.has_value();
}

} // namespace orvel::net
