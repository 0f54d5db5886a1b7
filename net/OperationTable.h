#pragma once
// The game API operations of the features: one row per Network operation, naming its path, its request and
// reply messages, its form, its sender, whether its server error codes are reported and where its user id
// comes from. Network's operation methods look their row up at compile time and run it through the one
// implementation of its form; nothing else about an operation is written twice.
//
//   // Network: the row is checked against the message types at compile time.
//   constexpr const OperationRow& row = OperationOf<pb::GetGuildDetailRequest, pb::GetGuildDetailReply>(
//       "GetGuildDetailRequest");
//
//   // A server (tools/devserver, the tests) answering every operation of the table:
//   for (const OperationRow& row : kOperations)
//       routes[std::string(row.ServerPath())] = DefaultReplyBody(row);   // code 0, every other field default
//   const OperationRow* row = FindOperationByPath("brindle/guild/detail");  // the request type of a path
//   auto request = NewMessage(row->request);  request->ParseFromString(body);
//
// Several rows share one server path (a value form beside its callback form, the two avatar uploads, the
// rank paths sent with and without their leading "/"); they always share the request and reply messages, so
// a server answers by `ServerPath()` alone.
//
// Forms:
// - Plain: the request frame; a failure (no local record, the transport, a bad reply, a throw in a callback)
//   fails the task and calls nothing more. A bad reply (cut short, spoiled) fails as the transport fails:
//   errCallBack first, in every form.
// - SessionFirst: awaits EnsureLogin, then builds the request (so it carries a fresh token) as Plain.
// - Caught: a failure reaches errCallBack once (a transport failure only through the transport) and the task
//   ends normally with "not sent" (false). A row with `needsToken` sends nothing without a session token; a
//   row with `failureToast` also shows the mail reward failure tip with the failure's text.
// - Silent: as Caught, but the operation drops the failure (the transport's own errCallBack call stays).
// - Value: no callbacks, no status report; the user id of the live player; the task yields the reply and
//   fails when nothing came back.

#include "net/Network.h"

#include "PBActivity.pb.h"
#include "PBActivitySharedToken.pb.h"
#include "PBGuild.pb.h"
#include "PBLive.pb.h"
#include "PBLottery.pb.h"
#include "PBMail.pb.h"
#include "PBMatchContest.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <google/protobuf/descriptor.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::net {

enum class OperationForm { Plain = 0, SessionFirst = 1, Caught = 2, Silent = 3, Value = 4 };
// PerCall: the operation takes its isBackEnd flag as an argument.
enum class ServerErrors { Reported = 0, NotReported = 1, PerCall = 2 };

using DescriptorOf = const google::protobuf::Descriptor* (*)();

struct OperationRow {
    std::string_view name = {}; // the Network method
    std::string_view path = {}; // as the sender appends it (Mail and Rank senders: with its leading "/")
    DescriptorOf request = nullptr;
    DescriptorOf reply = nullptr;
    OperationForm form = OperationForm::Plain;
    Sender sender = Sender::Post;
    ServerErrors errors = ServerErrors::Reported;
    UserIdSource userId = UserIdSource::LocalSave;
    bool needsToken = false;   // nothing is sent without a session token
    bool failureToast = false; // a caught failure shows "ui_mail_getReward_Fail_msg"

    // The path without its leading "/", as the server sees it.
    constexpr std::string_view ServerPath() const { return path.starts_with('/') ? path.substr(1) : path; }
    // The request frame's view of the row; `isBackEnd` decides a PerCall row.
    constexpr Operation ToOperation(bool isBackEnd = false) const {
        const RequestForm frameForm = form == OperationForm::Caught   ? RequestForm::Caught
                                      : form == OperationForm::Silent ? RequestForm::Silent
                                                                      : RequestForm::Callback;
        const bool backEnd = errors == ServerErrors::PerCall ? isBackEnd : errors == ServerErrors::NotReported;
        return {.path = path, .sender = sender, .form = frameForm, .isBackEnd = backEnd, .userId = userId};
    }
};

namespace operation_rows {
template <class Request, class Reply>
constexpr OperationRow Row(std::string_view name, std::string_view path, OperationRow traits = {}) {
    traits.name = name;
    traits.path = path;
    traits.request = &Request::descriptor;
    traits.reply = &Reply::descriptor;
    return traits;
}
inline constexpr OperationRow kNotReported{.errors = ServerErrors::NotReported};
inline constexpr OperationRow kPerCall{.errors = ServerErrors::PerCall};
inline constexpr OperationRow kSessionFirst{.form = OperationForm::SessionFirst};
inline constexpr OperationRow kValue{
    .form = OperationForm::Value, .errors = ServerErrors::NotReported, .userId = UserIdSource::LivePlayer};
inline constexpr OperationRow kRankCaught{.form = OperationForm::Caught, .sender = Sender::Rank};
inline constexpr OperationRow kLiveRankCaught{
    .form = OperationForm::Caught, .sender = Sender::Rank, .userId = UserIdSource::LivePlayer};
inline constexpr OperationRow kMail{.form = OperationForm::Caught, .sender = Sender::Mail};
} // namespace operation_rows

// clang-format off
inline constexpr std::array kOperations = [] {
    using namespace operation_rows;
    using namespace ::pb;
    return std::array{
        // --- the player record and player cards
        Row<GetUserCaculateResultRequest, GetUserCaculateResultReply>("GetUserCaculateResultRequest", "brindle/user/caculateresult", kNotReported),
        Row<GetUserCaculateResultRankListRequest, GetUserCaculateResultRankListReply>("GetUserCaculateResultRankListRequest", "brindle/user/caculateranklist", kNotReported),
        Row<TakeUserCaculateResultRewardRequest, TakeUserCaculateResultRewardReply>("TakeUserCaculateResultRewardRequest", "brindle/user/takecaculaterwd"),
        Row<GetUserPVERankRequest, GetUserPVERankReply>("GetUserPVERankRequest", "brindle/getpverank", kSessionFirst),
        Row<UpdateUserDataRequest, UpdateUserDataReply>("UpdateUserDataRequest", "brindle/updateuser"),
        Row<UpdateUserBagPackDataRequest, UpdateUserBagPackDataReply>("UpdateUserPropDataRequest", "brindle/user/updatebagpack"),
        Row<SetUserHeadUrlRequest, SetUserHeadUrlReply>("SetAvatar", "brindle/setheadurl"),
        Row<SetUserHeadUrlRequest, SetUserHeadUrlReply>("SetPveAvatar", "brindle/setheadurl"),
        Row<GetSimpleUserDataRequest, GetSimpleUserDataReply>("GetSimpleUserData", "brindle/user/simpledata"),
        Row<GetSimpleUserDataByRangeRequest, GetSimpleUserDataByRangeReply>("GetSimpleUserDataByRangeAsync", "brindle/user/simpledatabyrange", kValue),
        Row<PraiseUserCardRequest, PraiseUserCardReply>("UploadPraiseData", "brindle/user/praise"),
        // --- activities and the daily theme
        Row<GetAllActivitysRequest, GetAllActivitysReply>("GetAllActivitysRequest", "brindle/getallactivitys", kSessionFirst),
        Row<GetActivityStateRequest, GetActivityStateReply>("GetActivityStateRequest", "brindle/activity/state", kNotReported),
        Row<GetActivityStateRequest, GetActivityStateReply>("GetActivityStateAsync", "brindle/activity/state", kValue),
        Row<ActivitySignUpRequest, ActivitySignUpReply>("GetActivitySignUpRequest", "brindle/activity/signup", kNotReported),
        Row<TakeActivityRankRewardRequest, TakeActivityRankRewardReply>("TakeActivityRankRewardRequst", "brindle/activity/takerwd", kPerCall),
        Row<GetEveryDaySuitThemeRequest, GetEveryDaySuitThemeReply>("GetEveryDaySuitThemeRequest", "brindle/user/suittheme"),
        // --- rank lists
        Row<GetUserRankDataRequest, GetUserRankDataReply>("GetRank", "/brindle/getranklist", kRankCaught),
        Row<GetUserRankDataRequest, GetUserRankDataReply>("GetRankAsync", "brindle/getranklist", kValue),
        Row<UpdateUserRankRequest, UpdateUserRankReply>("UploadRankInfo", "/brindle/updateranklist", kLiveRankCaught),
        Row<UpdateUserRankRequest, UpdateUserRankReply>("UploadPveRankInfo", "/brindle/updateranklist",
            {.form = OperationForm::Caught, .sender = Sender::Rank, .errors = ServerErrors::NotReported, .userId = UserIdSource::LivePlayer}),
        Row<UpdateUserRankRequest, UpdateUserRankReply>("UpdateRankScoreAsync", "brindle/updateranklist", kValue),
        Row<IncrUserRankListRequest, IncrUserRankListReply>("UploadIncrUserRankListRequest", "/brindle/incrranklist",
            {.form = OperationForm::Silent, .sender = Sender::Rank, .userId = UserIdSource::LivePlayer}),
        Row<IncrUserRankListRequest, IncrUserRankListReply>("IncrRankScoreAsync", "brindle/incrranklist", kValue),
        // --- guilds
        Row<ApplyGuildRequest, ApplyGuildReply>("GetApplyGuildRequest", "brindle/guild/apply"),
        Row<GetGuildApplyListRequest, GetGuildApplyListReply>("GetGuildApplyListRequest", "brindle/guild/applylist"),
        Row<CreateGuildRequest, CreateGuildReply>("GetCreateGuildRequest", "brindle/guild/create"),
        Row<GetGuildDataRequest, GetGuildDataReply>("GetUserGuildRequest", "brindle/guild/data"),
        Row<DealGuildApplyRequest, DealGuildApplyReply>("GetDealGuildApplyRequest", "brindle/guild/dealapply"),
        Row<GetGuildDetailRequest, GetGuildDetailReply>("GetGuildDetailRequest", "brindle/guild/detail"),
        Row<GetGuildMsgsRequest, GetGuildMsgsReply>("GetGuildMsgsRequest", "brindle/guild/getmsgs"),
        Row<TakeGuildGiftPackRewardRequest, TakeGuildGiftPackRewardReply>("GetGuildGiftPackRequest", "brindle/guild/guildgiftrwd"),
        Row<HelpSendLifeRequest, HelpSendLifeReply>("GetHelpSendLifeRequest", "brindle/guild/helplife"),
        Row<KickGuildMemberRequest, KickGuildMemberReply>("GetKickGuildMemberRequest", "brindle/guild/kickmember"),
        Row<GetGuildMemberListRequest, GetGuildMemberListReply>("GetGuildMemberListRequest", "brindle/guild/member"),
        Row<QuitForGuildRequest, QuitForGuildReply>("GetQuitForGuildRequest", "brindle/guild/quit"),
        Row<QuitAndApplyGuildRequest, QuitAndApplyGuildReply>("GetQuitAndApplyGuildRequest", "brindle/guild/quitandapply", kNotReported),
        Row<GetGuildRankListRequest, GetGuildRankListReply>("GetGuildRankListRequest", "brindle/guild/ranklist"),
        Row<GetRecommendGuildListRequest, GetRecommendGuildListReply>("GetRecommendGuildListRequest", "brindle/guild/recommend"),
        Row<SearchGuildRequest, SearchGuildReply>("GetSearchGuildRequest", "brindle/guild/search"),
        Row<SendGuildLifeMsgRequest, SendGuildLifeMsgReply>("GetSendGuildLifeMsgRequest", "brindle/guild/sendlifemsg"),
        Row<SendGuildMsgRequest, SendGuildMsgReply>("GetSendGuildMsgRequest", "brindle/guild/sendmsg"),
        Row<UpdateGuildInfoRequest, UpdateGuildInfoReply>("GetUpdateGuildInfoRequest", "brindle/guild/updatedata"),
        // --- lives
        Row<GetSendLifeRequest, GetSendLifeReply>("GetSendLifeRequest", "brindle/user/life"),
        Row<ConsumeSendLifeRequest, ConsumeSendLifeReply>("GetConsumeSendLifeRequest", "brindle/user/consumelife"),
        // --- mail
        Row<GetUserMailStatusRequest, GetUserMailStatusReply>("GetMailStatus", "/brindle/getmailsstatus",
            {.form = OperationForm::Caught, .sender = Sender::Mail, .errors = ServerErrors::NotReported}),
        Row<GetUserMailRequest, GetUserMailReply>("GetAllMail", "/brindle/getmails",
            {.form = OperationForm::Caught, .sender = Sender::Mail, .needsToken = true}),
        Row<TakeMailRewardsRequest, TakeMailRewardsReply>("TakeMailRewards", "/brindle/takemail",
            {.form = OperationForm::Caught, .sender = Sender::Mail, .failureToast = true}),
        Row<TakeAllMailRewardsRequest, TakeAllMailRewardsReply>("TakeAllMailRewards", "/brindle/takeallmails",
            {.form = OperationForm::Caught, .sender = Sender::Mail, .failureToast = true}),
        Row<DeleteMailUsedRequest, DeleteMailUsedReply>("DeleteAllUsedMails", "/brindle/deletemails", kMail),
        // --- the outfit contest
        Row<GetMatchContestDataRequest, GetMatchContestDataReply>("GetMatchContestDataRequest", "brindle/contest/data", kNotReported),
        Row<MatchContestSignUpRequest, MatchContestSignUpReply>("GetMatchContestSignUpRequest", "brindle/contest/signup", kNotReported),
        Row<TakeMatchContestRewardRequest, TakeMatchContestRewardReply>("TakeMatchContestRewardRequest", "brindle/contest/takerwd"),
        Row<GetMatchContestPartnerRequest, GetMatchContestPartnerReply>("GetMatchContestPartnerRequest", "brindle/contest/lookup"),
        Row<MatchContestPraiseRequest, MatchContestPraiseReply>("GetMatchContestPraiseRequest", "brindle/contest/vote"),
        // --- the lucky draw
        Row<GetLotteryDataRequest, GetLotteryDataReply>("GetLotteryDataRequest", "brindle/lottery/data"),
        Row<DrawLotteryRequest, DrawLotteryReply>("DrawLotteryRequest", "brindle/lottery/draw"),
        Row<GetLotteryLuckyGuysRequest, LotteryLuckyGuysReply>("GetLotteryLuckyGuysRequest", "brindle/lottery/luckyguys"),
        // --- the share code
        Row<GetSharedTokenInfoRequest, GetSharedTokenInfoReply>("GetSharedTokenDataRequest", "brindle/getsharedtokendata"),
        Row<GenSharedTokenRequest, GenSharedTokenReply>("GenSharedTokenRequest", "brindle/gensharedtoken"),
        Row<ConfirmSharedTokenRequest, ConfirmSharedTokenReply>("ConfirmSharedTokenRequest", "brindle/confirmsharedtoken"),
        Row<ActiveSharedTokenRequest, ActiveSharedTokenReply>("ActivitySharedTokenRequest", "brindle/activitysharedtoken"),
        Row<TakenShardTokenRewardRequest, TakenShardTokenRewardReply>("TakeSharedTokenRequest", "brindle/takesharedtoken"),
        // --- the live room
        Row<BuyAttackTimesRequest, BuyAttackTimesReply>("GetBuyAttackTimesRequest", "brindle/live/buytimes"),
        Row<GetLiveStreamingDataRequest, GetLiveStreamingDataReply>("GetLiveStreamingDataRequest", "brindle/live/streamdata", kPerCall),
        Row<BeAttackedRequest, BeAttackedReply>("GetBeAttackedRequest", "brindle/live/beattacked", kNotReported),
        Row<AttackPersonRequest, AttackPersonReply>("GetAttackPersonRequest", "brindle/live/attack"),
        Row<GetLiveStreamingRoomRequest, GetLiveStreamingRoomReply>("GetLiveStreamingRoomRequest", "brindle/live/streamroom"),
        Row<TakeLiveStreamScoreRequest, TakeLiveStreamScoreReply>("TakeLiveStreamScoreRequest", "brindle/live/takerwd"),
    };
}();
// clang-format on

// The row of the operation `name`; a name the table lacks, or messages other than the row's, do not compile.
template <class Request, class Reply> consteval const OperationRow& OperationOf(std::string_view name) {
    for (const OperationRow& row : kOperations) {
        if (row.name != name)
            continue;
        if (row.request != &Request::descriptor || row.reply != &Reply::descriptor)
            throw "the operation's row names other messages";
        return row;
    }
    throw "no such operation";
}

// The first row whose server path is `serverPath` (with or without its leading "/"); null for none.
const OperationRow* FindOperationByPath(std::string_view serverPath);
// An empty message of the row's request or reply type.
std::unique_ptr<google::protobuf::Message> NewMessage(DescriptorOf type);
// The reply body of the row as the server sends it: the reply type with CommonReply.code `code` and every
// other field at its default, in its envelope.
std::string DefaultReplyBody(const OperationRow& row, int32_t code = 0);

} // namespace orvel::net
