/*
 * Supplies the non-template half of the request frame. A request is first stamped with what
 * Identity returns, then leaves through SendBy, and its parsed reply passes ProcessCommonReply
 * before the caller's callback runs. The session token is read afresh for each identity, so a
 * restarted session affects the next request built.
 */
#include "net/Network.h"

#include "platform/core/Log.h"
#include "shell/storage/LocalData.h"

namespace orvel::net {

namespace log = platform::log;

// m_http must be declared before m_session, whose initializer calls it. m_hooks falls back to the
// object's own m_noHooks, so Hooks() can dereference it unchecked.
Network::Network(NetworkOptions options)
    : m_http(options.http), m_localData(options.localData), m_liveUserId(std::move(options.liveUserId)),
      m_hooks(options.hooks != nullptr ? options.hooks : &m_noHooks), m_session(m_http.RELEASEURL()) {}

void Network::ProcessCommonReply(const pb::CommonReply* commonReply, bool isBackEnd) {
    if (isBackEnd)
        return;
    // Tested after isBackEnd, so a back-end reply may lack the record. Throwing here keeps Frame
    // from reaching finishCallBack.
    if (commonReply == nullptr)
        throw std::runtime_error("the reply carries no CommonReply");
    if (commonReply->code() == 0)
        return;
    log::Error("[Server Response Error] code: {} msg: {}", commonReply->code(), commonReply->msg());
    // Returns normally afterwards: with code 5, listeners hear 5 first, then finishCallBack still
    // gets the reply.
    OnGameResponseError.Invoke(commonReply->code(), commonReply->msg());
}

schema::protocol::RequestIdentity Network::Identity(UserIdSource source) const {
    schema::protocol::RequestIdentity identity;
    identity.userToken = m_session.UserToken();
    if (source == UserIdSource::LivePlayer) {
        // Without a provider accountId keeps its default; only the local-save branch throws.
        if (m_liveUserId)
            identity.accountId = m_liveUserId();
        return identity;
    }
    const auto* record = m_localData != nullptr ? m_localData->GetPlayerData() : nullptr;
    if (record == nullptr)
        throw NoPlayerRecord();
    identity.accountId = record->user_id();
    return identity;
}

void Network::UpdateUserPropData(const google::protobuf::Map<std::string, ::pb::BadgeDetail>& badges) {
    UpdateUserPropDataRequest(badges, {}, {});
}

void Network::GetSimpleUserData(std::string_view userId, std::function<void(const ::pb::SimpleUser&)> onCard) {
    ReplyCallback<pb::GetSimpleUserDataReply> step = [onCard =
                                                          std::move(onCard)](const pb::GetSimpleUserDataReply& reply) {
        // Frame delivers replies with any code, so failures are filtered out here.
        if (onCard && reply.has_commonreply() && reply.commonreply().code() == 0)
            onCard(reply.usercard());
    };
    GetSimpleUserData(std::string(userId), {}, std::move(step));
}

platform::Task<std::optional<std::string>> Network::SendBy(Sender sender, std::string_view path,
                                                           const google::protobuf::Message& request,
                                                           ErrorCallback errCallBack, BytesCallback replyStep) {
    switch (sender) {
    case Sender::Get:
        return m_http.Get(request, std::string(path), std::move(errCallBack), std::move(replyStep));
    case Sender::Mail:
        return m_http.GetMail(std::string(path), request, std::move(errCallBack), std::move(replyStep));
    case Sender::Rank:
        return m_http.GetRank(std::string(path), request, std::move(errCallBack), std::move(replyStep));
    case Sender::Post:
        break;
    }
    // Post breaks out to here, which also gives a value outside the enum a return.
    return m_http.Post(request, std::string(path), std::move(errCallBack), std::move(replyStep));
}

} // namespace orvel::net
