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
#include "net/NetworkHooks.h"
#include "platform/core/Task.h"
#include "player/Event.h"
#include "player/PlayerDataServices.h"
#include "schema/protocol/RequestIdentity.h"
#include "schema/protocol/SessionRules.h"

#include "PBCharge.pb.h"
#include "PBCommon.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBUser.pb.h"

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

// Paths of the operations of this class.
inline constexpr std::string_view kEntergamePath = "brindle/entergame";
inline constexpr std::string_view kEntryPath = "brindle/getentry";
inline constexpr std::string_view kAbTestPath = "brindle/abtest";
inline constexpr std::string_view kNoticesPath = "brindle/user/notices";
inline constexpr std::string_view kChargeVerifyPath = "brindle/chargeverify";
inline constexpr std::string_view kDeleteUserPath = "brindle/deleteuser";
inline constexpr std::string_view kUpdateBagPackPath = "brindle/user/updatebagpack";
inline constexpr std::string_view kSimpleUserDataPath = "brindle/user/simpledata";

// The platform accounts that can be bound to a cloud save.
enum class EAccount : int32_t { Google = 1, Facebook = 2, Apple = 3 };

struct NetworkOptions {
    Http& http;
    app::LocalData* localData = nullptr;
    // The live player state's user id; none: empty.
    std::function<std::string()> liveUserId;
    // The game above; none: every hook does nothing.
    INetworkHooks* hooks = nullptr;
};

class Network : public player::IPlayerNetwork {
public:
    explicit Network(NetworkOptions options);

    void SetLiveUserId(std::function<std::string()> liveUserId) { m_liveUserId = std::move(liveUserId); }
    void SetHooks(INetworkHooks* hooks) { m_hooks = hooks != nullptr ? hooks : &m_noHooks; }
    Http& GetHttp() { return m_http; }
    schema::protocol::ServerSession& Session() { return m_session; }

    // --- session
    const std::string& UserToken() const { return m_session.UserToken(); }
    bool IsNoInternet() const { return !m_http.IsReachable(); }
    bool IsOffline() override { return m_session.IsOffline(!IsNoInternet()); }
    void ClearUserToken() override { m_session.Restart(); }
    int LastUseTime() const { return m_http.LastUseTime(); }

    // --- the player state's requests (not awaited)
    void UpdateUserPropData(const google::protobuf::Map<std::string, ::pb::BadgeDetail>& badges) override;
    // `onCard` gets the card of a reply with code 0 only.
    void GetSimpleUserData(std::string_view userId, std::function<void(const ::pb::SimpleUser&)> onCard) override;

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

    // --- entering the game
    // Re-enters the game (with the activity pull) when the device is reachable and no session is held.
    platform::Task<void> EnsureLogin();
    // Enters the game; never fails. Without a network, on any failure or on a non-zero code the A/B tests are
    // assigned locally; errCallBack hears transport failures, finishCallBack only a reply with code 0.
    platform::Task<void> GetEntergameRequest(ErrorCallback errCallBack,
                                             ReplyCallback<pb::EntergameReply> finishCallBack, bool getallActivityFlag);
    // Asks which host serves the platform account and, for code 0, moves every later request there (when the
    // host is plain and allowed). A transport failure fails the task.
    platform::Task<void> QueryServerEntry(int32_t account, std::string userAccount);
    platform::Task<bool> GetAbTestRequest(ErrorCallback errCallBack, ReplyCallback<pb::GetABTestReply> finishCallBack);
    // The server notices; sent only with a local save record and a session. Not awaited; failures are dropped.
    void NotifyRequest(ReplyCallback<pb::GetNoticesReply> reply);

    // --- purchase verification (each enters the game first when no session is held). Every outcome that
    // was sent reaches exactly one callback: a reply finishCallBack, a failure (transport or a bad reply)
    // errCallBack; the task never fails.
    // Google Play: sent with GET; a non-zero code is reported.
    platform::Task<bool> GetPayVarify(std::string token, std::string productedId, ErrorCallback errCallBack,
                                      ReplyCallback<pb::PayVarifyReply> finishCallBack);
    // App Store: the receipt with ChargeType 1 and the transaction id as the product; the code is the
    // caller's to report.
    platform::Task<bool> VerifyPayment(std::string receipt, std::string transaction, std::string productID,
                                       ErrorCallback errCallBack, ReplyCallback<pb::PayVarifyReply> finishCallBack);
    // Runs the store purchase flow, not awaited: succCallback on success, errCalllback with the failure key
    // otherwise; a failure the flow did not handle opens the failure panel and calls neither.
    void OnPurchase(int32_t payId, float price, std::string productId, int32_t source,
                    std::function<void(const std::string& failKey)> errCalllback, std::function<void()> succCallback);

    // --- cloud save and accounts (the account channel)
    std::string GetDevice();
    ::Orvel::Match3::Config::PBPlayerVersion CreateVersion(int32_t version);
    // Creates the server user when the save has none; otherwise compares stamps, lets the player choose
    // when the copies were written apart, posts a dirty local copy and takes the cloud copy when it wins.
    // Ends with the save's user id. One run at a time: a call while a run is under way awaits that run.
    platform::Task<std::string> UploadPlayerData();
    // Replaces the stored copy by the cloud copy of `userId` (nothing is stored unless every reply came).
    platform::Task<void> SyncServerData(std::string userId);
    // onResponse gets every reply, whatever its code; code 0 adds the account to the stored list.
    platform::Task<void>
    BindAccount(EAccount type, std::string account, std::string userID,
                std::function<void(EAccount, const std::string&, const Orvel::PBResp&)> onResponse);
    platform::Task<void> UnbindAccount(EAccount type, std::string account);
    // Deletes the save's user on the server; on success wipes the local save and quits.
    platform::Task<void> DeleteAccount(EAccount type, std::string account, ErrorCallback onError,
                                       std::function<void(const std::string&)> onComplete);

    // Posts the Apple sign-in token revocation form to the address the settings name ("sdk" entries
    // "apple_client_id", "apple_client_secret", "apple_revoke_url"); without all three nothing is sent.
    // Every outcome is only logged.
    platform::Task<void> RevokeAppleToken();

private:
    platform::Task<std::string> RunUpload();
    void OnEntergameReply(const pb::EntergameReply& reply, bool getallActivityFlag,
                          const ReplyCallback<pb::EntergameReply>& finishCallBack);
    platform::Task<void> RunAbTest();
    platform::Task<void> RunPurchase(int32_t payId, float price, std::string productId, int32_t source,
                                     std::function<void(const std::string&)> errCalllback,
                                     std::function<void()> succCallback);
    INetworkHooks& Hooks() { return *m_hooks; }

    template <class Reply, class Request>
    platform::Task<bool> Frame(Operation op, Request request, ErrorCallback errCallBack,
                               ReplyCallback<Reply> finishCallBack);
    platform::Task<std::optional<std::string>> SendBy(Sender sender, std::string_view path,
                                                      const google::protobuf::Message& request,
                                                      ErrorCallback errCallBack, BytesCallback replyStep);

    Http& m_http;
    app::LocalData* m_localData;
    std::function<std::string()> m_liveUserId;
    INetworkHooks m_noHooks;
    INetworkHooks* m_hooks;
    schema::protocol::ServerSession m_session;
    platform::Task<std::string> m_upload; // the upload run under way, if any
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
