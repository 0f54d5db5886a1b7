/*
 * Forwards the game's requests to a bound Network and returns the replies through plain callbacks.
 * Bind comes first, and Unbind must come before the network or the local data is destroyed, since
 * only bare pointers are kept. While unbound, a request is dropped or, where the method takes an
 * error action, answered with an error at once. Methods with an error action run through
 * AnswerOneOf, whose shared flag links the two callbacks with the end of the task, so that an
 * operation that ends without calling either is still reported.
 */
#include "net/NetworkPlayerServer.h"

#include "net/Network.h"
#include "net/OperationTable.h"
#include "platform/core/Log.h"
#include "schema/protocol/AbTestRules.h"
#include "shell/storage/LocalData.h"

#include "PBActivity.pb.h"
#include "PBRanklist.pb.h"

#include <memory>

namespace orvel::net {

namespace {

namespace log = platform::log;
using platform::Task;
using ErrorAction = std::function<void(std::string_view error)>;

// Whether one of a request's two callbacks has run.
using Answered = std::shared_ptr<bool>;

// The flag is set before onError runs, so a second error, even one raised from within onError, is
// ignored.
ErrorCallback ErrorOnce(Answered answered, ErrorAction onError) {
    return [answered, onError](const std::string& error) {
        if (*answered)
            return;
        *answered = true;
        if (onError)
            onError(error);
    };
}

// Marks the request as answered before onReply runs. If onReply throws and the operation fails
// because of it, AnswerOnce finds the flag set and does not report an error on top of the reply.
template <class Reply> ReplyCallback<Reply> ReplyOnce(Answered answered, std::function<void(const Reply&)> onReply) {
    return [answered, onReply](const Reply& reply) {
        *answered = true;
        if (onReply)
            onReply(reply);
    };
}

// Waits for the operation and gives the error action the reason when neither callback ran: nothing was sent
// (the save has no user id) or the operation failed before its reply step.
Task<void> AnswerOnce(Task<bool> operation, Answered answered, ErrorAction onError) {
    std::string reason;
    try {
        if (!co_await operation)
            reason = "not sent: the local save has no user id";
    } catch (const std::exception& failure) {
        // Copies the text, because the exception is gone once the handler ends.
        reason = failure.what();
    }
    if (*answered)
        co_return;
    *answered = true;
    // An empty reason means that the operation returned true without running a callback, or threw
    // with an empty text; both become "no reply". The view points into this coroutine's local
    // string, so an action that keeps the text must copy it.
    if (onError)
        onError(reason.empty() ? std::string_view("no reply") : std::string_view(reason));
}

// Starts the request (given the once-only callbacks) and sees that one callback runs; unbound, the error
// action hears "No Network" at once.
template <class Reply, class Start>
void AnswerOneOf(Network* network, std::function<void(const Reply&)> onReply, ErrorAction onError, Start start) {
    if (network == nullptr) {
        if (onError)
            onError(kNoNetworkText);
        return;
    }
    auto answered = std::make_shared<bool>(false);
    // start is called during this call, and only the waiting goes on in the dropped task. The flag
    // is held by shared pointer because the two callbacks and AnswerOnce each need it after this
    // function returns.
    AnswerOnce(start(*network, ErrorOnce(answered, onError), ReplyOnce(answered, std::move(onReply))), answered,
               onError);
}

// Lets UploadPlayerData drop its task: the uploaded text is discarded, and a failure ends as a
// warning in the log.
Task<void> LogUploadFailure(Task<std::string> upload) {
    try {
        co_await upload;
    } catch (const std::exception& failure) {
        log::Warning("[Network] the cloud-save upload failed: {}", failure.what());
    }
}

} // namespace

// localData may be null; UpdateUserData then sends the language it was given.
void NetworkPlayerServer::Bind(Network& network, shell::LocalData* localData) {
    m_network = &network;
    m_localData = localData;
}

void NetworkPlayerServer::Unbind() {
    m_network = nullptr;
    m_localData = nullptr;
}

// Being unbound counts as offline, so callers need no separate check.
bool NetworkPlayerServer::IsOffline() {
    return m_network == nullptr || m_network->IsOffline();
}

void NetworkPlayerServer::ClearUserToken() {
    if (m_network != nullptr)
        m_network->ClearUserToken();
}

void NetworkPlayerServer::UpdateUserPropData(const google::protobuf::Map<std::string, ::pb::BadgeDetail>& badges) {
    if (m_network != nullptr)
        m_network->UpdateUserPropData(badges);
}

void NetworkPlayerServer::GetSimpleUserData(std::string_view userId,
                                            std::function<void(const ::pb::SimpleUser&)> onCard) {
    // While unbound, onCard is dropped without being called.
    if (m_network != nullptr)
        m_network->GetSimpleUserData(userId, std::move(onCard));
}

void NetworkPlayerServer::UploadPlayerData() {
    // Without a network nothing could be sent; the next save marks the upload again.
    if (m_network != nullptr && !m_network->IsNoInternet())
        LogUploadFailure(m_network->UploadPlayerData());
}

void NetworkPlayerServer::GetAllActivitys(std::function<void(const ::pb::GetAllActivitysReply&)> onReply,
                                          ErrorAction onError) {
    AnswerOneOf(m_network, std::move(onReply), std::move(onError),
                [](Network& network, ErrorCallback errCallBack, ReplyCallback<pb::GetAllActivitysReply> finish) {
                    return network.GetAllActivitysRequest(std::move(errCallBack), std::move(finish));
                });
}

void NetworkPlayerServer::GetUserCaculateResult(std::function<void(const ::pb::GetUserCaculateResultReply&)> onReply,
                                                ErrorAction onError) {
    AnswerOneOf(m_network, std::move(onReply), std::move(onError),
                [](Network& network, ErrorCallback errCallBack, ReplyCallback<pb::GetUserCaculateResultReply> finish) {
                    return network.GetUserCaculateResultRequest(std::move(errCallBack), std::move(finish));
                });
}

void NetworkPlayerServer::UpdateUserData(const schema::protocol::UserDataArgs& args,
                                         std::function<void(int32_t code)> onReply) {
    if (m_network == nullptr)
        return;
    // The player state's rules for the level fields and its outfits, on the table's row of the upload.
    schema::protocol::UserDataArgs withLanguage = args;
    // The language in the local data replaces the one in args; the copy is needed because args is
    // const.
    if (m_localData != nullptr)
        withLanguage.settingLanguage = m_localData->curLanguageID();
    constexpr Operation kUpdateUser =
        OperationOf<pb::UpdateUserDataRequest, pb::UpdateUserDataReply>("UpdateUserDataRequest").ToOperation();
    // Reduces the reply to its code. A reply without the common part reads as protobuf's default,
    // so onReply hears 0.
    ReplyCallback<pb::UpdateUserDataReply> step = [onReply = std::move(onReply)](const pb::UpdateUserDataReply& reply) {
        if (onReply)
            onReply(reply.commonreply().code());
    };
    // The empty braces stand for the identity, which is left blank here, and for the error
    // callback: on a failure onReply is simply not called.
    m_network->Call<pb::UpdateUserDataReply>(
        kUpdateUser, schema::protocol::BuildUpdateUserDataRequest({}, withLanguage), {}, std::move(step));
}

void NetworkPlayerServer::UploadPraiseData(std::string_view targetId, int32_t count,
                                           std::function<void(int32_t code)> onReply) {
    if (m_network == nullptr)
        return;
    ReplyCallback<pb::PraiseUserCardReply> step = [onReply = std::move(onReply)](const pb::PraiseUserCardReply& reply) {
        if (onReply)
            onReply(reply.commonreply().code());
    };
    // targetId is only a view, so it is copied into a string that the request can keep after the
    // caller's text is gone.
    m_network->UploadPraiseData(std::string(targetId), count, {}, std::move(step));
}

void NetworkPlayerServer::UploadPveRankInfo(int32_t score, uint32_t rankId, std::string_view otherData,
                                            uint32_t secondRankId,
                                            std::function<void(std::optional<int32_t> code)> onReply,
                                            ErrorAction onError) {
    // Unlike the other code callbacks, this one tells a missing common part from a code of 0: the
    // first gives nullopt, the second an optional holding 0.
    std::function<void(const pb::UpdateUserRankReply&)> step =
        [onReply = std::move(onReply)](const pb::UpdateUserRankReply& reply) {
            if (onReply)
                onReply(reply.has_commonreply() ? std::optional<int32_t>(reply.commonreply().code()) : std::nullopt);
        };
    // Capturing by reference works only because AnswerOneOf calls this lambda before it returns;
    // if the start were deferred, score, otherData and the rest would have to be captured by
    // value.
    AnswerOneOf(m_network, std::move(step), std::move(onError),
                [&](Network& network, ErrorCallback errCallBack, ReplyCallback<pb::UpdateUserRankReply> finish) {
                    return network.UploadPveRankInfo(score, rankId, std::string(otherData), secondRankId,
                                                     std::move(errCallBack), std::move(finish));
                });
}

} // namespace orvel::net
