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

#include "PBActivity.pb.h"
#include "PBActivitySharedToken.pb.h"
#include "PBCharge.pb.h"
#include "PBCommon.pb.h"
#include "PBGuild.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBLive.pb.h"
#include "PBLottery.pb.h"
#include "PBMail.pb.h"
#include "PBMatchContest.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::shell {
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

struct OperationRow;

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
    shell::LocalData* localData = nullptr;
    // The live player state's user id; none: empty.
    std::function<std::string()> liveUserId{};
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

    // --- the features' operations (net/OperationTable.h holds their rows: path, messages, form, sender,
    // reported or not, user id). Each returns at once; its task ends true once a reply was handled, false
    // when nothing was sent or a caught failure ended it. The value forms (the ...Async ones) yield the reply.
    // The player record and player cards.
    platform::Task<bool> GetUserCaculateResultRequest(ErrorCallback errCallBack,
                                                      ReplyCallback<pb::GetUserCaculateResultReply> finishCallBack);
    platform::Task<bool>
    GetUserCaculateResultRankListRequest(uint32_t RankID, uint32_t SecondRankID, ErrorCallback errCallBack,
                                         ReplyCallback<pb::GetUserCaculateResultRankListReply> finishCallBack);
    platform::Task<bool>
    TakeUserCaculateResultRewardRequest(uint32_t RankID, uint32_t SecondRankID, ErrorCallback errCallBack,
                                        ReplyCallback<pb::TakeUserCaculateResultRewardReply> finishCallBack);
    platform::Task<bool> GetUserPVERankRequest(int32_t rankId, ErrorCallback errCallBack,
                                               ReplyCallback<pb::GetUserPVERankReply> finishCallBack);
    // The customized suits and the setting language come from the hooks.
    platform::Task<bool> UpdateUserDataRequest(int32_t level, int32_t unlimitLv, bool endLv, int32_t taskID,
                                               google::protobuf::Map<std::string, int32_t> playerMakeups,
                                               ErrorCallback errCallBack,
                                               ReplyCallback<pb::UpdateUserDataReply> finishCallBack);
    platform::Task<bool> UpdateUserPropDataRequest(google::protobuf::Map<std::string, pb::BadgeDetail> badgeData,
                                                   ErrorCallback errCallBack,
                                                   ReplyCallback<pb::UpdateUserBagPackDataReply> finishCallBack);
    platform::Task<bool> SetAvatar(std::string md5, std::string Avatar, std::string liveMakeupData,
                                   ErrorCallback errCallBack, ReplyCallback<pb::SetUserHeadUrlReply> finishCallBack);
    platform::Task<bool> SetPveAvatar(std::string md5, std::string avatarSpecial, ErrorCallback errCallBack,
                                      ReplyCallback<pb::SetUserHeadUrlReply> finishCallBack);
    platform::Task<bool> GetSimpleUserData(std::string targetID, ErrorCallback errCallBack,
                                           ReplyCallback<pb::GetSimpleUserDataReply> finishCallBack);
    platform::Task<pb::GetSimpleUserDataByRangeReply> GetSimpleUserDataByRangeAsync(std::vector<int32_t> robotTypes);
    platform::Task<bool> UploadPraiseData(std::string targetID, int32_t praiseCount, ErrorCallback errCallBack,
                                          ReplyCallback<pb::PraiseUserCardReply> finishCallBack);
    // Activities and the daily theme.
    platform::Task<bool> GetAllActivitysRequest(ErrorCallback errCallBack,
                                                ReplyCallback<pb::GetAllActivitysReply> finishCallBack);
    platform::Task<bool> GetActivityStateRequest(int32_t activityID, ErrorCallback errCallBack,
                                                 ReplyCallback<pb::GetActivityStateReply> finishCallBack);
    platform::Task<pb::GetActivityStateReply> GetActivityStateAsync(int32_t activityID);
    platform::Task<bool> GetActivitySignUpRequest(int32_t activityID, ErrorCallback errCallBack,
                                                  ReplyCallback<pb::ActivitySignUpReply> finishCallBack);
    platform::Task<bool> TakeActivityRankRewardRequst(int32_t activityID, int32_t RewardType, ErrorCallback errCallBack,
                                                      ReplyCallback<pb::TakeActivityRankRewardReply> finishCallBack,
                                                      bool isBackEnd = false);
    platform::Task<bool> GetEveryDaySuitThemeRequest(ErrorCallback errCallBack,
                                                     ReplyCallback<pb::GetEveryDaySuitThemeReply> finishCallBack);
    // Rank lists (rank data: the live player's id and name, "Player" for an empty name).
    platform::Task<bool> GetRank(uint32_t rankId, ErrorCallback errCallBack,
                                 ReplyCallback<pb::GetUserRankDataReply> finishCallBack, int32_t secondRankID = 0,
                                 int32_t ranktype = 0);
    platform::Task<pb::GetUserRankDataReply> GetRankAsync(uint32_t rankID, int32_t rankType);
    // The fixed list 1000001.
    platform::Task<bool> UploadRankInfo(int32_t score, ErrorCallback errCallBack,
                                        ReplyCallback<pb::UpdateUserRankReply> finishCallBack);
    platform::Task<bool> UploadPveRankInfo(int32_t score, uint32_t rankId, std::string otherData, uint32_t SecondRankID,
                                           ErrorCallback errCallBack,
                                           ReplyCallback<pb::UpdateUserRankReply> finishCallBack);
    platform::Task<pb::UpdateUserRankReply> UpdateRankScoreAsync(uint32_t rankID, int32_t score);
    platform::Task<bool> UploadIncrUserRankListRequest(int32_t score, uint32_t rankID, ErrorCallback errCallBack,
                                                       ReplyCallback<pb::IncrUserRankListReply> finishCallBack);
    platform::Task<pb::IncrUserRankListReply> IncrRankScoreAsync(uint32_t rankID, int32_t score);
    // Guilds (the apply and recommend requests carry the local save record's level).
    platform::Task<bool> GetApplyGuildRequest(int32_t guildID, ErrorCallback errCallBack,
                                              ReplyCallback<pb::ApplyGuildReply> finishCallBack);
    platform::Task<bool> GetGuildApplyListRequest(int32_t guildID, ErrorCallback errCallBack,
                                                  ReplyCallback<pb::GetGuildApplyListReply> finishCallBack);
    platform::Task<bool> GetCreateGuildRequest(int32_t reqLv, int32_t needApply, int32_t badgeID, std::string name,
                                               std::string des, ErrorCallback errCallBack,
                                               ReplyCallback<pb::CreateGuildReply> finishCallBack);
    platform::Task<bool> GetUserGuildRequest(ErrorCallback errCallBack,
                                             ReplyCallback<pb::GetGuildDataReply> finishCallBack);
    // opType 0 accepts the applicant, 1 refuses.
    platform::Task<bool> GetDealGuildApplyRequest(int32_t guildID, std::string memberID, int32_t opType,
                                                  ErrorCallback errCallBack,
                                                  ReplyCallback<pb::DealGuildApplyReply> finishCallBack);
    platform::Task<bool> GetGuildDetailRequest(int32_t guildID, ErrorCallback errCallBack,
                                               ReplyCallback<pb::GetGuildDetailReply> finishCallBack);
    platform::Task<bool> GetGuildMsgsRequest(int32_t guildID, ErrorCallback errCallBack,
                                             ReplyCallback<pb::GetGuildMsgsReply> finishCallBack);
    platform::Task<bool> GetGuildGiftPackRequest(int32_t msgID, ErrorCallback errCallBack,
                                                 ReplyCallback<pb::TakeGuildGiftPackRewardReply> finishCallBack);
    platform::Task<bool> GetHelpSendLifeRequest(int32_t guildID, std::string memberID, ErrorCallback errCallBack,
                                                ReplyCallback<pb::HelpSendLifeReply> finishCallBack);
    platform::Task<bool> GetKickGuildMemberRequest(int32_t guildID, std::string memberId, ErrorCallback errCallBack,
                                                   ReplyCallback<pb::KickGuildMemberReply> finishCallBack);
    platform::Task<bool> GetGuildMemberListRequest(int32_t guildID, int32_t gvgFlag, ErrorCallback errCallBack,
                                                   ReplyCallback<pb::GetGuildMemberListReply> finishCallBack);
    platform::Task<bool> GetQuitForGuildRequest(int32_t guildID, ErrorCallback errCallBack,
                                                ReplyCallback<pb::QuitForGuildReply> finishCallBack);
    platform::Task<bool> GetQuitAndApplyGuildRequest(int32_t guildID, int32_t applyGuildID, int32_t level,
                                                     ErrorCallback errCallBack,
                                                     ReplyCallback<pb::QuitAndApplyGuildReply> finishCallBack);
    // region 0: the overall ranking, 1: the regional one.
    platform::Task<bool> GetGuildRankListRequest(int32_t region, ErrorCallback errCallBack,
                                                 ReplyCallback<pb::GetGuildRankListReply> finishCallBack);
    platform::Task<bool> GetRecommendGuildListRequest(ErrorCallback errCallBack,
                                                      ReplyCallback<pb::GetRecommendGuildListReply> finishCallBack);
    platform::Task<bool> GetSearchGuildRequest(std::string searchStr, ErrorCallback errCallBack,
                                               ReplyCallback<pb::SearchGuildReply> finishCallBack);
    platform::Task<bool> GetSendGuildLifeMsgRequest(int32_t guildID, ErrorCallback errCallBack,
                                                    ReplyCallback<pb::SendGuildLifeMsgReply> finishCallBack);
    platform::Task<bool> GetSendGuildMsgRequest(int32_t guildID, pb::MessageType msgType, std::string Content,
                                                ErrorCallback errCallBack,
                                                ReplyCallback<pb::SendGuildMsgReply> finishCallBack);
    platform::Task<bool> GetUpdateGuildInfoRequest(int32_t guildID, int32_t reqLv, int32_t needApply, int32_t badgeID,
                                                   std::string name, std::string des, ErrorCallback errCallBack,
                                                   ReplyCallback<pb::UpdateGuildInfoReply> finishCallBack);
    // Lives.
    platform::Task<bool> GetSendLifeRequest(ErrorCallback errCallBack,
                                            ReplyCallback<pb::GetSendLifeReply> finishCallBack);
    platform::Task<bool> GetConsumeSendLifeRequest(std::vector<int64_t> ids, ErrorCallback errCallBack,
                                                   ReplyCallback<pb::ConsumeSendLifeReply> finishCallBack);
    // Mail (caught: a failure reaches errCallBack; the two takes also show the failure tip).
    platform::Task<bool> GetMailStatus(ErrorCallback errCallBack,
                                       ReplyCallback<pb::GetUserMailStatusReply> finishCallBack);
    // Nothing is sent without a session token.
    platform::Task<bool> GetAllMail(ErrorCallback errCallBack, ReplyCallback<pb::GetUserMailReply> finishCallBack);
    platform::Task<bool> TakeMailRewards(int64_t mailId, ErrorCallback errCallBack,
                                         ReplyCallback<pb::TakeMailRewardsReply> finishCallBack);
    platform::Task<bool> TakeAllMailRewards(std::vector<int64_t> mails, ErrorCallback errCallBack,
                                            ReplyCallback<pb::TakeAllMailRewardsReply> finishCallBack);
    platform::Task<bool> DeleteAllUsedMails(std::vector<int64_t> mails, ErrorCallback errCallBack,
                                            ReplyCallback<pb::DeleteMailUsedReply> finishCallBack);
    // The outfit contest (PraiseType 0: the public vote, 1: the guild mates).
    platform::Task<bool> GetMatchContestDataRequest(ErrorCallback errCallBack,
                                                    ReplyCallback<pb::GetMatchContestDataReply> finishCallBack);
    // `makeups` goes out unchanged (the look text of the outfit).
    platform::Task<bool> GetMatchContestSignUpRequest(std::string makeups, ErrorCallback errCallBack,
                                                      ReplyCallback<pb::MatchContestSignUpReply> finishCallBack);
    platform::Task<bool> TakeMatchContestRewardRequest(ErrorCallback errCallBack,
                                                       ReplyCallback<pb::TakeMatchContestRewardReply> finishCallBack);
    platform::Task<bool> GetMatchContestPartnerRequest(int32_t PraiseType, ErrorCallback errCallBack,
                                                       ReplyCallback<pb::GetMatchContestPartnerReply> finishCallBack);
    platform::Task<bool> GetMatchContestPraiseRequest(std::string TargetID, int32_t PraiseType,
                                                      ErrorCallback errCallBack,
                                                      ReplyCallback<pb::MatchContestPraiseReply> finishCallBack);
    // The share code: the player's record, a candidate code, its confirmation (the words), a friend's code
    // activated, a stage's reward taken.
    platform::Task<bool> GetSharedTokenDataRequest(ErrorCallback errCallBack,
                                                   ReplyCallback<pb::GetSharedTokenInfoReply> finishCallBack);
    platform::Task<bool> GenSharedTokenRequest(ErrorCallback errCallBack,
                                               ReplyCallback<pb::GenSharedTokenReply> finishCallBack);
    platform::Task<bool> ConfirmSharedTokenRequest(std::string token, ErrorCallback errCallBack,
                                                   ReplyCallback<pb::ConfirmSharedTokenReply> finishCallBack);
    platform::Task<bool> ActivitySharedTokenRequest(std::string token, ErrorCallback errCallBack,
                                                    ReplyCallback<pb::ActiveSharedTokenReply> finishCallBack);
    platform::Task<bool> TakeSharedTokenRequest(int32_t index, std::string token, ErrorCallback errCallBack,
                                                ReplyCallback<pb::TakenShardTokenRewardReply> finishCallBack);
    // The lucky draw (type 0: the token machine, 1: the diamond machine).
    platform::Task<bool> GetLotteryDataRequest(ErrorCallback errCallBack,
                                               ReplyCallback<pb::GetLotteryDataReply> finishCallBack);
    // `drawId` goes out as the request's DrawID (empty: none).
    platform::Task<bool> DrawLotteryRequest(int32_t type, int32_t times, std::string drawId, ErrorCallback errCallBack,
                                            ReplyCallback<pb::DrawLotteryReply> finishCallBack);
    platform::Task<bool> GetLotteryLuckyGuysRequest(int32_t type, ErrorCallback errCallBack,
                                                    ReplyCallback<pb::LotteryLuckyGuysReply> finishCallBack);
    // The live room.
    platform::Task<bool> GetBuyAttackTimesRequest(ErrorCallback errCallBack,
                                                  ReplyCallback<pb::BuyAttackTimesReply> finishCallBack);
    platform::Task<bool> GetLiveStreamingDataRequest(ErrorCallback errCallBack,
                                                     ReplyCallback<pb::GetLiveStreamingDataReply> finishCallBack,
                                                     bool isBackEnd);
    platform::Task<bool> GetBeAttackedRequest(ErrorCallback errCallBack,
                                              ReplyCallback<pb::BeAttackedReply> finishCallBack);
    platform::Task<bool> GetAttackPersonRequest(ErrorCallback errCallBack,
                                                ReplyCallback<pb::AttackPersonReply> finishCallBack);
    platform::Task<bool> GetLiveStreamingRoomRequest(std::string targetId, ErrorCallback errCallBack,
                                                     ReplyCallback<pb::GetLiveStreamingRoomReply> finishCallBack);
    platform::Task<bool> TakeLiveStreamScoreRequest(ErrorCallback errCallBack,
                                                    ReplyCallback<pb::TakeLiveStreamScoreReply> finishCallBack);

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
    // An operation of the table, run by its row's form; `build` makes the request (after EnsureLogin for a
    // session-first row). Defined beside the operations.
    template <class Reply, class Build>
    platform::Task<bool> Run(const OperationRow& row, Build build, ErrorCallback errCallBack,
                             ReplyCallback<Reply> finishCallBack, bool isBackEnd = false);
    // The level of the local save record; throws NoPlayerRecord without one.
    int32_t SaveLevel() const;

    template <class Reply, class Request>
    platform::Task<bool> Frame(Operation op, Request request, ErrorCallback errCallBack,
                               ReplyCallback<Reply> finishCallBack);
    // The reply step's parse. Bytes that are no reply (a body cut short, a spoiled frame) fail the request
    // as the transport fails one: `errCallBack` hears it, and HttpFailure ends the request's task at once.
    template <class Reply> static Reply ParseReply(const std::string& bytes, const ErrorCallback& errCallBack);
    platform::Task<std::optional<std::string>> SendBy(Sender sender, std::string_view path,
                                                      const google::protobuf::Message& request,
                                                      ErrorCallback errCallBack, BytesCallback replyStep);

    Http& m_http;
    shell::LocalData* m_localData;
    std::function<std::string()> m_liveUserId;
    INetworkHooks m_noHooks;
    INetworkHooks* m_hooks;
    schema::protocol::ServerSession m_session;
    platform::Task<std::string> m_upload; // the upload run under way, if any
};

template <class Reply> Reply Network::ParseReply(const std::string& bytes, const ErrorCallback& errCallBack) {
    try {
        return MessageParser::Parse<Reply>(bytes);
    } catch (const ReplyParseError& bad) {
        if (errCallBack)
            errCallBack(bad.what());
        throw HttpFailure(bad.what());
    }
}

template <class Reply, class Request>
platform::Task<bool> Network::Frame(Operation op, Request request, ErrorCallback errCallBack,
                                    ReplyCallback<Reply> finishCallBack) {
    schema::protocol::StampIdentity(request, Identity(op.userId));
    BytesCallback replyStep = [this, isBackEnd = op.isBackEnd, failed = errCallBack,
                               finish = std::move(finishCallBack)](const std::string& bytes) {
        const Reply reply = ParseReply<Reply>(bytes, failed);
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
    BytesCallback replyStep = [failed = errCallBack, finish = std::move(finishCallBack)](const std::string& bytes) {
        const Reply reply = ParseReply<Reply>(bytes, failed);
        if (finish)
            finish(reply);
    };
    const std::optional<std::string> bytes =
        co_await m_http.Post(request, std::move(url), std::move(errCallBack), std::move(replyStep));
    co_return bytes.has_value();
}

} // namespace orvel::net
