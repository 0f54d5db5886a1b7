// Network: entering the game, the server entry, the A/B tests and the notices.
#include "net/Network.h"

#include "platform/core/Log.h"
#include "platform/device/AppVersion.h"
#include "schema/protocol/AbTestRules.h"
#include "shell/storage/LocalData.h"

#include <chrono>

namespace orvel::net {

namespace log = platform::log;
using platform::Task;

namespace {

// Monotonic seconds from an arbitrary start, so only the difference between two readings means
// anything; setting the wall clock does not move it.
double RealtimeNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// Logs in only when there is a connection but the session is still offline; otherwise it finishes
// at once. GetEntergameRequest catches standard exceptions itself, so a failed login does not
// throw them here.
Task<void> Network::EnsureLogin() {
    if (!IsNoInternet() && IsOffline())
        co_await GetEntergameRequest({}, {}, true);
}

// No internet, a reported error and a caught exception all fall back to SetLocalAB. Without
// internet neither callback runs.
Task<void> Network::GetEntergameRequest(ErrorCallback errCallBack, ReplyCallback<pb::EntergameReply> finishCallBack,
                                        bool getallActivityFlag) {
    if (IsNoInternet()) {
        Hooks().SetLocalAB();
        co_return;
    }
    try {
        schema::protocol::EntergameArgs args;
        // An unset provider gives an empty account id; calling an empty std::function would throw
        // instead.
        args.accountId = m_liveUserId ? m_liveUserId() : std::string();
        args.appVersion = std::string(platform::device::ApplicationVersion());
        args.locationLanguage = Hooks().LocationLanguage();
        args.settingLanguage = Hooks().SettingLanguage();
        args.country = Hooks().Country();
        const pb::EntergameRequest request = schema::protocol::BuildEntergameRequest(args);
        ErrorCallback errorStep = [this, errCallBack](const std::string& error) {
            Hooks().SetLocalAB();
            if (errCallBack)
                errCallBack(error);
        };
        // Holds its own copy of errorStep, so moving the original into Post below does not empty
        // the one used here.
        BytesCallback replyStep = [this, getallActivityFlag, errorStep, finishCallBack](const std::string& bytes) {
            OnEntergameReply(ParseReply<pb::EntergameReply>(bytes, errorStep), getallActivityFlag, finishCallBack);
        };
        co_await m_http.Post(request, std::string(kEntergamePath), std::move(errorStep), std::move(replyStep));
    } catch (const std::exception& failure) {
        log::Error("[Network] enter game failed: {}", failure.what());
        Hooks().SetLocalAB();
    }
}

// The common reply is handled first, then the session, then the hooks. The finish callback comes
// last, so it runs after the refreshes above it, and a reply that is not applied never reaches it.
void Network::OnEntergameReply(const pb::EntergameReply& reply, bool getallActivityFlag,
                               const ReplyCallback<pb::EntergameReply>& finishCallBack) {
    ProcessCommonReply(reply.has_commonreply() ? &reply.commonreply() : nullptr, false);
    // Record, server time and token, all or nothing: a code-0 reply without the player's record changes
    // nothing either.
    if (m_session.ApplyEntergameReply(reply, RealtimeNow()) != schema::protocol::EntergameOutcome::Applied) {
        Hooks().SetLocalAB();
        return;
    }
    INetworkHooks& hooks = Hooks();
    hooks.RefreshUserDB(reply.user());
    hooks.RefreshServerTime(reply.servertimenowstamp());
    hooks.UpdateConfigFromServer(reply.serverconfig());
    hooks.SetAbTestGroupA();
    hooks.UploadPlayerMakeUpData(false);
    if (getallActivityFlag)
        hooks.RequestAllActivityData();
    hooks.RequestUserCaculateResult(kCaculateLogin);
    // Not awaited, so the steps below do not wait for the test results. RunAbTest has to handle
    // its own exceptions, because nobody here would receive them.
    RunAbTest();
    hooks.UploadUserCardData();
    hooks.RefreshGuildID(reply.guildid());
    hooks.InitSuitGames(reply.user().matchcontest());
    hooks.InitLuckyDraw(reply.user().lottery());
    if (finishCallBack)
        finishCallBack(reply);
}

Task<void> Network::RunAbTest() {
    ErrorCallback errorStep = [this](const std::string&) { Hooks().SetLocalAB(); };
    ReplyCallback<pb::GetABTestReply> replyStep = [this](const pb::GetABTestReply& reply) {
        ProcessCommonReply(reply.has_commonreply() ? &reply.commonreply() : nullptr, false);
        // A reply without the common part reads as code 0, the protobuf default, and so takes the
        // SetABFeature branch.
        if (reply.commonreply().code() != 0)
            Hooks().SetLocalAB();
        else
            Hooks().SetABFeature(reply.results());
    };
    try {
        co_await GetAbTestRequest(std::move(errorStep), std::move(replyStep));
    } catch (const HttpFailure&) {
        // The error step has assigned them locally.
    } catch (const std::exception& failure) {
        // Other exceptions can arise before anything is sent, for instance while the request is
        // being built. The error step may not have run then, so the local groups are set here.
        log::Warning("[Network] A/B tests: {}", failure.what());
        Hooks().SetLocalAB();
    }
}

Task<void> Network::QueryServerEntry(int32_t account, std::string userAccount) {
    const pb::GetEntryRequest request = schema::protocol::BuildEntryRequest(Hooks().ResVersion(), userAccount);
    BytesCallback replyStep = [this](const std::string& bytes) {
        const auto reply = MessageParser::Parse<pb::GetEntryReply>(bytes);
        ProcessCommonReply(reply.has_commonreply() ? &reply.commonreply() : nullptr, false);
        // The host changes only when the session accepts the reply, which it judges with the
        // allowed suffixes at hand. It is then read back from the session, so both objects use the
        // same host.
        if (m_session.ApplyEntryReply(reply, m_http.AllowedHostSuffixes()))
            m_http.SetServerHost(m_session.Host());
    };
    co_await m_http.Post(request, std::string(kEntryPath), {}, std::move(replyStep));
}

// Throws without a player record instead of returning false, since the level and the last task id
// are read from it.
Task<bool> Network::GetAbTestRequest(ErrorCallback errCallBack, ReplyCallback<pb::GetABTestReply> finishCallBack) {
    const auto* record = m_localData != nullptr ? m_localData->GetPlayerData() : nullptr;
    if (record == nullptr)
        throw NoPlayerRecord();
    schema::protocol::AbTestArgs args;
    args.ios = Hooks().IsIos();
    args.appVersion = std::string(platform::device::ApplicationVersion());
    args.level = record->level();
    args.lastTaskId = record->last_task_id();
    const pb::GetABTestRequest request = schema::protocol::BuildAbTestRequest(Identity(), args, Hooks().LevelAbTest());
    co_return co_await Call<pb::GetABTestReply>({.path = kAbTestPath, .isBackEnd = true}, request,
                                                std::move(errCallBack), std::move(finishCallBack));
}

// Does nothing, and calls nobody back, until there is both a player record and a session token.
// The call is not awaited and gets no error callback, so the caller can hear of the outcome only
// through reply.
void Network::NotifyRequest(ReplyCallback<pb::GetNoticesReply> reply) {
    const auto* record = m_localData != nullptr ? m_localData->GetPlayerData() : nullptr;
    if (record == nullptr || !m_session.HasToken())
        return;
    pb::GetNoticesRequest request;
    request.set_level(record->level());
    Call<pb::GetNoticesReply>({.path = kNoticesPath, .form = RequestForm::Silent, .isBackEnd = true}, request, {},
                              std::move(reply));
}

} // namespace orvel::net
