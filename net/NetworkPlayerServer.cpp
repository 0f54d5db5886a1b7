#include "net/NetworkPlayerServer.h"

#include "app/storage/LocalData.h"
#include "net/Network.h"
#include "platform/core/Log.h"
#include "schema/protocol/AbTestRules.h"
#include "schema/protocol/RankRules.h"

#include "PBActivity.pb.h"
#include "PBRanklist.pb.h"

#include <memory>

namespace orvel::net {

namespace {

namespace log = platform::log;
using platform::Task;
using ErrorAction = std::function<void(std::string_view error)>;

constexpr Operation kAllActivitys{.path = "brindle/getallactivitys"};
constexpr Operation kCaculateResult{.path = "brindle/user/caculateresult", .isBackEnd = true};
constexpr Operation kUpdateUser{.path = "brindle/updateuser"};
constexpr Operation kPraise{.path = "brindle/user/praise"};
constexpr Operation kPveRankUpload{.path = "/brindle/updateranklist",
                                   .sender = Sender::Rank,
                                   .form = RequestForm::Caught,
                                   .isBackEnd = true,
                                   .userId = UserIdSource::LivePlayer};

// Whether one of a request's two callbacks has run.
using Answered = std::shared_ptr<bool>;

ErrorCallback ErrorOnce(Answered answered, ErrorAction onError) {
    return [answered, onError](const std::string& error) {
        if (*answered)
            return;
        *answered = true;
        if (onError)
            onError(error);
    };
}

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
        reason = failure.what();
    }
    if (*answered)
        co_return;
    *answered = true;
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
    AnswerOnce(start(*network, ErrorOnce(answered, onError), ReplyOnce(answered, std::move(onReply))), answered,
               onError);
}

Task<bool> SessionFirstActivitys(Network& network, ErrorCallback errCallBack,
                                 ReplyCallback<pb::GetAllActivitysReply> finishCallBack) {
    co_await network.EnsureLogin();
    co_return co_await network.Call<pb::GetAllActivitysReply>(kAllActivitys, pb::GetAllActivitysRequest(),
                                                              std::move(errCallBack), std::move(finishCallBack));
}

Task<void> LogUploadFailure(Task<std::string> upload) {
    try {
        co_await upload;
    } catch (const std::exception& failure) {
        log::Warning("[Network] the cloud-save upload failed: {}", failure.what());
    }
}

} // namespace

void NetworkPlayerServer::Bind(Network& network, app::LocalData* localData, std::function<std::string()> userName) {
    m_network = &network;
    m_localData = localData;
    m_userName = std::move(userName);
}

void NetworkPlayerServer::Unbind() {
    m_network = nullptr;
    m_localData = nullptr;
    m_userName = {};
}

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
    AnswerOneOf(m_network, std::move(onReply), std::move(onError), SessionFirstActivitys);
}

void NetworkPlayerServer::GetUserCaculateResult(std::function<void(const ::pb::GetUserCaculateResultReply&)> onReply,
                                                ErrorAction onError) {
    AnswerOneOf(m_network, std::move(onReply), std::move(onError),
                [](Network& network, ErrorCallback errCallBack, ReplyCallback<pb::GetUserCaculateResultReply> finish) {
                    return network.Call<pb::GetUserCaculateResultReply>(
                        kCaculateResult, pb::GetUserCaculateResultRequest(), std::move(errCallBack), std::move(finish));
                });
}

void NetworkPlayerServer::UpdateUserData(const schema::protocol::UserDataArgs& args,
                                         std::function<void(int32_t code)> onReply) {
    if (m_network == nullptr)
        return;
    schema::protocol::UserDataArgs withLanguage = args;
    if (m_localData != nullptr)
        withLanguage.settingLanguage = m_localData->curLanguageID();
    ReplyCallback<pb::UpdateUserDataReply> step = [onReply = std::move(onReply)](const pb::UpdateUserDataReply& reply) {
        if (onReply)
            onReply(reply.commonreply().code());
    };
    m_network->Call<pb::UpdateUserDataReply>(
        kUpdateUser, schema::protocol::BuildUpdateUserDataRequest({}, withLanguage), {}, std::move(step));
}

void NetworkPlayerServer::UploadPraiseData(std::string_view targetId, int32_t count,
                                           std::function<void(int32_t code)> onReply) {
    if (m_network == nullptr)
        return;
    std::optional<pb::PraiseUserCardRequest> request = schema::protocol::BuildPraiseRequest({}, targetId, count);
    if (!request)
        return;
    ReplyCallback<pb::PraiseUserCardReply> step = [onReply = std::move(onReply)](const pb::PraiseUserCardReply& reply) {
        if (onReply)
            onReply(reply.commonreply().code());
    };
    m_network->Call<pb::PraiseUserCardReply>(kPraise, std::move(*request), {}, std::move(step));
}

void NetworkPlayerServer::UploadPveRankInfo(int32_t score, uint32_t rankId, std::string_view otherData,
                                            uint32_t secondRankId,
                                            std::function<void(std::optional<int32_t> code)> onReply,
                                            ErrorAction onError) {
    std::function<void(const pb::UpdateUserRankReply&)> step =
        [onReply = std::move(onReply)](const pb::UpdateUserRankReply& reply) {
            if (onReply)
                onReply(reply.has_commonreply() ? std::optional<int32_t>(reply.commonreply().code()) : std::nullopt);
        };
    schema::protocol::RankUpdateArgs args;
    args.rankId = rankId;
    args.secondRankId = secondRankId;
    args.total = score;
    args.name = m_userName ? m_userName() : std::string();
    args.outfit = std::string(otherData);
    AnswerOneOf(m_network, std::move(step), std::move(onError),
                [&args](Network& network, ErrorCallback errCallBack, ReplyCallback<pb::UpdateUserRankReply> finish) {
                    return network.Call<pb::UpdateUserRankReply>(
                        kPveRankUpload,
                        schema::protocol::BuildUpdateRankRequest(network.Identity(UserIdSource::LivePlayer), args),
                        std::move(errCallBack), std::move(finish));
                });
}

} // namespace orvel::net
