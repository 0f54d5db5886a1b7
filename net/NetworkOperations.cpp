// Network: the features' operations, each a row of the operation table run by the implementation of its form.
#include "net/OperationTable.h"

#include "platform/core/Log.h"
#include "schema/protocol/AbTestRules.h"
#include "schema/protocol/ActivityRules.h"
#include "schema/protocol/ContestRules.h"
#include "schema/protocol/GuildChatRules.h"
#include "schema/protocol/GuildRules.h"
#include "schema/protocol/LiveRoomRules.h"
#include "schema/protocol/LotteryRules.h"
#include "schema/protocol/MailRules.h"
#include "schema/protocol/RankRules.h"
#include "schema/protocol/UserCardRules.h"
#include "shell/storage/LocalData.h"

namespace orvel::net {

namespace log = platform::log;
namespace proto = schema::protocol;
using platform::Task;

namespace {

// The rank list that UploadRankInfo always sets.
constexpr uint32_t kUploadRankId = 1000001;
constexpr std::string_view kTipTable = "Match3";
constexpr std::string_view kMailRewardFailTip = "ui_mail_getReward_Fail_msg";

// The requests are built without an identity: the frame stamps it when it sends.
const proto::RequestIdentity kNoIdentity;

template <class Request> Request Empty() {
    return Request();
}

// A method of the wrong shape for its row does not compile.
consteval const OperationRow& CallbackRow(const OperationRow& row) {
    if (row.form == OperationForm::Value)
        throw "a value-form row has no callbacks";
    return row;
}
consteval std::string_view ValuePath(const OperationRow& row) {
    if (row.form != OperationForm::Value)
        throw "not a value-form row";
    return row.path;
}

} // namespace

template <class Reply, class Build>
Task<bool> Network::Run(const OperationRow& row, Build build, ErrorCallback errCallBack,
                        ReplyCallback<Reply> finishCallBack, bool isBackEnd) {
    const Operation op = row.ToOperation(isBackEnd);
    if (row.form == OperationForm::Plain || row.form == OperationForm::SessionFirst) {
        std::string transportFailure;
        try {
            if (row.form == OperationForm::SessionFirst)
                co_await EnsureLogin();
            co_return co_await Frame<Reply>(op, build(), std::move(errCallBack), std::move(finishCallBack));
        } catch (const HttpFailure& transport) {
            transportFailure = transport.what();
        }
        // An expected failure (no network, a time-out, an error status): one line with the operation's name,
        // and the task fails for whoever awaits it.
        log::Warning("[Network] {} failed: {}", row.name, transportFailure);
        throw OperationFailure(transportFailure);
    }
    std::string failure;
    try {
        if (row.needsToken && UserToken().empty())
            co_return false;
        co_return co_await Frame<Reply>(op, build(), errCallBack, std::move(finishCallBack));
    } catch (const HttpFailure& transport) {
        failure = transport.what(); // the transport has passed it to errCallBack already
    } catch (const std::exception& caught) {
        failure = caught.what();
        if (row.form == OperationForm::Caught && errCallBack)
            errCallBack(failure);
    }
    if (row.failureToast)
        Hooks().ShowTip(kTipTable, kMailRewardFailTip, failure);
    co_return false;
}

int32_t Network::SaveLevel() const {
    const auto* record = m_localData != nullptr ? m_localData->GetPlayerData() : nullptr;
    if (record == nullptr)
        throw NoPlayerRecord();
    return record->level();
}

// A callback-form operation: the row of (Request, Reply, name) run with the request `build` makes.
#define ORVEL_OPERATION(Request, Reply, name, build, ...)                                                              \
    Run<pb::Reply>(CallbackRow(OperationOf<pb::Request, pb::Reply>(name)), build, std::move(errCallBack),              \
                   std::move(finishCallBack) __VA_OPT__(, ) __VA_ARGS__)
// A value-form operation.
#define ORVEL_VALUE_OPERATION(Request, Reply, name, request)                                                           \
    CallAsync<pb::Reply>(std::string(ValuePath(OperationOf<pb::Request, pb::Reply>(name))), request)

// A callback-form operation whose request carries nothing but the identity.
#define ORVEL_EMPTY_OPERATION(name, Request, Reply)                                                                    \
    Task<bool> Network::name(ErrorCallback errCallBack, ReplyCallback<pb::Reply> finishCallBack) {                     \
        return ORVEL_OPERATION(Request, Reply, #name, Empty<pb::Request>);                                             \
    }

// --- the player record and player cards

ORVEL_EMPTY_OPERATION(GetUserCaculateResultRequest, GetUserCaculateResultRequest, GetUserCaculateResultReply)

Task<bool>
Network::GetUserCaculateResultRankListRequest(uint32_t RankID, uint32_t SecondRankID, ErrorCallback errCallBack,
                                              ReplyCallback<pb::GetUserCaculateResultRankListReply> finishCallBack) {
    auto build = [=] {
        pb::GetUserCaculateResultRankListRequest request;
        request.set_rankid(RankID);
        request.set_secondrankid(SecondRankID);
        return request;
    };
    return ORVEL_OPERATION(GetUserCaculateResultRankListRequest, GetUserCaculateResultRankListReply,
                           "GetUserCaculateResultRankListRequest", build);
}

Task<bool>
Network::TakeUserCaculateResultRewardRequest(uint32_t RankID, uint32_t SecondRankID, ErrorCallback errCallBack,
                                             ReplyCallback<pb::TakeUserCaculateResultRewardReply> finishCallBack) {
    auto build = [=] {
        pb::TakeUserCaculateResultRewardRequest request;
        request.set_rankid(RankID);
        request.set_secondrankid(SecondRankID);
        return request;
    };
    return ORVEL_OPERATION(TakeUserCaculateResultRewardRequest, TakeUserCaculateResultRewardReply,
                           "TakeUserCaculateResultRewardRequest", build);
}

Task<bool> Network::GetUserPVERankRequest(int32_t rankId, ErrorCallback errCallBack,
                                          ReplyCallback<pb::GetUserPVERankReply> finishCallBack) {
    auto build = [=] { return proto::BuildPveRankRequest(kNoIdentity, static_cast<uint32_t>(rankId)); };
    return ORVEL_OPERATION(GetUserPVERankRequest, GetUserPVERankReply, "GetUserPVERankRequest", build);
}

Task<bool> Network::UpdateUserDataRequest(int32_t level, int32_t unlimitLv, bool endLv, int32_t taskID,
                                          google::protobuf::Map<std::string, int32_t> playerMakeups,
                                          ErrorCallback errCallBack,
                                          ReplyCallback<pb::UpdateUserDataReply> finishCallBack) {
    auto build = [=, this] {
        pb::UpdateUserDataRequest request;
        request.set_level(level);
        request.set_unlimitlevel(unlimitLv);
        request.set_endlevel(endLv);
        request.set_taskid(taskID);
        *request.mutable_playermakeups() = playerMakeups;
        for (pb::CustomizeSuit& suit : m_hooks->CustomizeSuits())
            *request.add_customizesuits() = std::move(suit);
        request.set_settinglanguage(m_hooks->SettingLanguage());
        return request;
    };
    return ORVEL_OPERATION(UpdateUserDataRequest, UpdateUserDataReply, "UpdateUserDataRequest", build);
}

Task<bool> Network::UpdateUserPropDataRequest(google::protobuf::Map<std::string, pb::BadgeDetail> badgeData,
                                              ErrorCallback errCallBack,
                                              ReplyCallback<pb::UpdateUserBagPackDataReply> finishCallBack) {
    auto build = [badgeData = std::move(badgeData)] { return proto::BuildBagPackRequest(kNoIdentity, badgeData); };
    return ORVEL_OPERATION(UpdateUserBagPackDataRequest, UpdateUserBagPackDataReply, "UpdateUserPropDataRequest",
                           build);
}

Task<bool> Network::SetAvatar(std::string md5, std::string Avatar, std::string liveMakeupData,
                              ErrorCallback errCallBack, ReplyCallback<pb::SetUserHeadUrlReply> finishCallBack) {
    auto build = [=, this] {
        return proto::BuildPlainHeadUrlRequest(kNoIdentity, md5, m_hooks->UserName(), Avatar, liveMakeupData);
    };
    return ORVEL_OPERATION(SetUserHeadUrlRequest, SetUserHeadUrlReply, "SetAvatar", build);
}

Task<bool> Network::SetPveAvatar(std::string md5, std::string avatarSpecial, ErrorCallback errCallBack,
                                 ReplyCallback<pb::SetUserHeadUrlReply> finishCallBack) {
    auto build = [=, this] {
        return proto::BuildBattleHeadUrlRequest(kNoIdentity, md5, m_hooks->UserName(), avatarSpecial);
    };
    return ORVEL_OPERATION(SetUserHeadUrlRequest, SetUserHeadUrlReply, "SetPveAvatar", build);
}

Task<bool> Network::GetSimpleUserData(std::string targetID, ErrorCallback errCallBack,
                                      ReplyCallback<pb::GetSimpleUserDataReply> finishCallBack) {
    auto build = [=] { return proto::BuildSimpleUserDataRequest(kNoIdentity, targetID); };
    return ORVEL_OPERATION(GetSimpleUserDataRequest, GetSimpleUserDataReply, "GetSimpleUserData", build);
}

Task<pb::GetSimpleUserDataByRangeReply> Network::GetSimpleUserDataByRangeAsync(std::vector<int32_t> robotTypes) {
    return ORVEL_VALUE_OPERATION(GetSimpleUserDataByRangeRequest, GetSimpleUserDataByRangeReply,
                                 "GetSimpleUserDataByRangeAsync",
                                 proto::BuildSimpleUserDataByRangeRequest(kNoIdentity, robotTypes));
}

Task<bool> Network::UploadPraiseData(std::string targetID, int32_t praiseCount, ErrorCallback errCallBack,
                                     ReplyCallback<pb::PraiseUserCardReply> finishCallBack) {
    auto build = [=] {
        pb::PraiseUserCardRequest request;
        request.set_targetid(targetID);
        request.set_praise(praiseCount);
        return request;
    };
    return ORVEL_OPERATION(PraiseUserCardRequest, PraiseUserCardReply, "UploadPraiseData", build);
}

// --- activities and the daily theme

ORVEL_EMPTY_OPERATION(GetAllActivitysRequest, GetAllActivitysRequest, GetAllActivitysReply)

Task<bool> Network::GetActivityStateRequest(int32_t activityID, ErrorCallback errCallBack,
                                            ReplyCallback<pb::GetActivityStateReply> finishCallBack) {
    auto build = [=] { return proto::BuildActivityStateRequest(kNoIdentity, activityID); };
    return ORVEL_OPERATION(GetActivityStateRequest, GetActivityStateReply, "GetActivityStateRequest", build);
}

Task<pb::GetActivityStateReply> Network::GetActivityStateAsync(int32_t activityID) {
    return ORVEL_VALUE_OPERATION(GetActivityStateRequest, GetActivityStateReply, "GetActivityStateAsync",
                                 proto::BuildActivityStateRequest(kNoIdentity, activityID));
}

Task<bool> Network::GetActivitySignUpRequest(int32_t activityID, ErrorCallback errCallBack,
                                             ReplyCallback<pb::ActivitySignUpReply> finishCallBack) {
    auto build = [=] { return proto::BuildActivitySignUpRequest(kNoIdentity, activityID); };
    return ORVEL_OPERATION(ActivitySignUpRequest, ActivitySignUpReply, "GetActivitySignUpRequest", build);
}

Task<bool> Network::TakeActivityRankRewardRequst(int32_t activityID, int32_t RewardType, ErrorCallback errCallBack,
                                                 ReplyCallback<pb::TakeActivityRankRewardReply> finishCallBack,
                                                 bool isBackEnd) {
    auto build = [=] { return proto::BuildTakeRankRewardRequest(kNoIdentity, activityID, RewardType); };
    return ORVEL_OPERATION(TakeActivityRankRewardRequest, TakeActivityRankRewardReply, "TakeActivityRankRewardRequst",
                           build, isBackEnd);
}

ORVEL_EMPTY_OPERATION(GetEveryDaySuitThemeRequest, GetEveryDaySuitThemeRequest, GetEveryDaySuitThemeReply)

// --- rank lists

Task<bool> Network::GetRank(uint32_t rankId, ErrorCallback errCallBack,
                            ReplyCallback<pb::GetUserRankDataReply> finishCallBack, int32_t secondRankID,
                            int32_t ranktype) {
    auto build = [=] {
        return proto::BuildGetRankRequest(kNoIdentity, rankId, ranktype, static_cast<uint32_t>(secondRankID));
    };
    return ORVEL_OPERATION(GetUserRankDataRequest, GetUserRankDataReply, "GetRank", build);
}

Task<pb::GetUserRankDataReply> Network::GetRankAsync(uint32_t rankID, int32_t rankType) {
    return ORVEL_VALUE_OPERATION(GetUserRankDataRequest, GetUserRankDataReply, "GetRankAsync",
                                 proto::BuildGetRankRequest(kNoIdentity, rankID, rankType));
}

namespace {

// Rank data of the live player: user id and name ("Player" when empty).
proto::RankUpdateArgs RankArgs(uint32_t rankId, int32_t score, std::string name, std::string otherData = {},
                               uint32_t secondRankId = 0) {
    return {.rankId = rankId,
            .secondRankId = secondRankId,
            .total = score,
            .name = proto::HeadUrlName(name),
            .outfit = std::move(otherData)};
}

} // namespace

Task<bool> Network::UploadRankInfo(int32_t score, ErrorCallback errCallBack,
                                   ReplyCallback<pb::UpdateUserRankReply> finishCallBack) {
    auto build = [=, this] {
        return proto::BuildUpdateRankRequest(Identity(UserIdSource::LivePlayer),
                                             RankArgs(kUploadRankId, score, m_hooks->UserName()));
    };
    return ORVEL_OPERATION(UpdateUserRankRequest, UpdateUserRankReply, "UploadRankInfo", build);
}

Task<bool> Network::UploadPveRankInfo(int32_t score, uint32_t rankId, std::string otherData, uint32_t SecondRankID,
                                      ErrorCallback errCallBack,
                                      ReplyCallback<pb::UpdateUserRankReply> finishCallBack) {
    auto build = [=, this] {
        return proto::BuildUpdateRankRequest(Identity(UserIdSource::LivePlayer),
                                             RankArgs(rankId, score, m_hooks->UserName(), otherData, SecondRankID));
    };
    return ORVEL_OPERATION(UpdateUserRankRequest, UpdateUserRankReply, "UploadPveRankInfo", build);
}

Task<pb::UpdateUserRankReply> Network::UpdateRankScoreAsync(uint32_t rankID, int32_t score) {
    return ORVEL_VALUE_OPERATION(
        UpdateUserRankRequest, UpdateUserRankReply, "UpdateRankScoreAsync",
        proto::BuildUpdateRankRequest(Identity(UserIdSource::LivePlayer), RankArgs(rankID, score, Hooks().UserName())));
}

Task<bool> Network::UploadIncrUserRankListRequest(int32_t score, uint32_t rankID, ErrorCallback errCallBack,
                                                  ReplyCallback<pb::IncrUserRankListReply> finishCallBack) {
    auto build = [=, this] {
        return proto::BuildIncrRankRequest(Identity(UserIdSource::LivePlayer), rankID, score,
                                           proto::HeadUrlName(m_hooks->UserName()));
    };
    return ORVEL_OPERATION(IncrUserRankListRequest, IncrUserRankListReply, "UploadIncrUserRankListRequest", build);
}

Task<pb::IncrUserRankListReply> Network::IncrRankScoreAsync(uint32_t rankID, int32_t score) {
    return ORVEL_VALUE_OPERATION(IncrUserRankListRequest, IncrUserRankListReply, "IncrRankScoreAsync",
                                 proto::BuildIncrRankRequest(Identity(UserIdSource::LivePlayer), rankID, score,
                                                             proto::HeadUrlName(Hooks().UserName())));
}

// --- guilds

Task<bool> Network::GetApplyGuildRequest(int32_t guildID, ErrorCallback errCallBack,
                                         ReplyCallback<pb::ApplyGuildReply> finishCallBack) {
    auto build = [=, this] { return proto::BuildApplyGuildRequest(kNoIdentity, guildID, SaveLevel()); };
    return ORVEL_OPERATION(ApplyGuildRequest, ApplyGuildReply, "GetApplyGuildRequest", build);
}

Task<bool> Network::GetGuildApplyListRequest(int32_t guildID, ErrorCallback errCallBack,
                                             ReplyCallback<pb::GetGuildApplyListReply> finishCallBack) {
    auto build = [=] { return proto::BuildApplyListRequest(kNoIdentity, guildID); };
    return ORVEL_OPERATION(GetGuildApplyListRequest, GetGuildApplyListReply, "GetGuildApplyListRequest", build);
}

Task<bool> Network::GetCreateGuildRequest(int32_t reqLv, int32_t needApply, int32_t badgeID, std::string name,
                                          std::string des, ErrorCallback errCallBack,
                                          ReplyCallback<pb::CreateGuildReply> finishCallBack) {
    auto build = [=] {
        pb::CreateGuildRequest request;
        request.set_requarelevel(reqLv);
        request.set_needapply(needApply);
        request.set_badgeid(badgeID);
        request.set_name(name);
        request.set_desc(des);
        return request;
    };
    return ORVEL_OPERATION(CreateGuildRequest, CreateGuildReply, "GetCreateGuildRequest", build);
}

ORVEL_EMPTY_OPERATION(GetUserGuildRequest, GetGuildDataRequest, GetGuildDataReply)

Task<bool> Network::GetDealGuildApplyRequest(int32_t guildID, std::string memberID, int32_t opType,
                                             ErrorCallback errCallBack,
                                             ReplyCallback<pb::DealGuildApplyReply> finishCallBack) {
    auto build = [=] {
        pb::DealGuildApplyRequest request;
        request.set_guildid(guildID);
        request.set_memberid(memberID);
        request.set_optype(opType);
        return request;
    };
    return ORVEL_OPERATION(DealGuildApplyRequest, DealGuildApplyReply, "GetDealGuildApplyRequest", build);
}

Task<bool> Network::GetGuildDetailRequest(int32_t guildID, ErrorCallback errCallBack,
                                          ReplyCallback<pb::GetGuildDetailReply> finishCallBack) {
    auto build = [=] { return proto::BuildGuildDetailRequest(kNoIdentity, guildID); };
    return ORVEL_OPERATION(GetGuildDetailRequest, GetGuildDetailReply, "GetGuildDetailRequest", build);
}

Task<bool> Network::GetGuildMsgsRequest(int32_t guildID, ErrorCallback errCallBack,
                                        ReplyCallback<pb::GetGuildMsgsReply> finishCallBack) {
    auto build = [=] { return proto::BuildGuildMsgsRequest(kNoIdentity, guildID); };
    return ORVEL_OPERATION(GetGuildMsgsRequest, GetGuildMsgsReply, "GetGuildMsgsRequest", build);
}

Task<bool> Network::GetGuildGiftPackRequest(int32_t msgID, ErrorCallback errCallBack,
                                            ReplyCallback<pb::TakeGuildGiftPackRewardReply> finishCallBack) {
    auto build = [=] {
        pb::TakeGuildGiftPackRewardRequest request;
        request.set_msgid(msgID);
        return request;
    };
    return ORVEL_OPERATION(TakeGuildGiftPackRewardRequest, TakeGuildGiftPackRewardReply, "GetGuildGiftPackRequest",
                           build);
}

Task<bool> Network::GetHelpSendLifeRequest(int32_t guildID, std::string memberID, ErrorCallback errCallBack,
                                           ReplyCallback<pb::HelpSendLifeReply> finishCallBack) {
    auto build = [=] {
        pb::HelpSendLifeRequest request;
        request.set_guildid(guildID);
        request.set_memberid(memberID);
        return request;
    };
    return ORVEL_OPERATION(HelpSendLifeRequest, HelpSendLifeReply, "GetHelpSendLifeRequest", build);
}

Task<bool> Network::GetKickGuildMemberRequest(int32_t guildID, std::string memberId, ErrorCallback errCallBack,
                                              ReplyCallback<pb::KickGuildMemberReply> finishCallBack) {
    auto build = [=] { return proto::BuildKickMemberRequest(kNoIdentity, guildID, memberId); };
    return ORVEL_OPERATION(KickGuildMemberRequest, KickGuildMemberReply, "GetKickGuildMemberRequest", build);
}

Task<bool> Network::GetGuildMemberListRequest(int32_t guildID, int32_t gvgFlag, ErrorCallback errCallBack,
                                              ReplyCallback<pb::GetGuildMemberListReply> finishCallBack) {
    auto build = [=] {
        pb::GetGuildMemberListRequest request;
        request.set_guildid(guildID);
        request.set_gvgflag(gvgFlag);
        return request;
    };
    return ORVEL_OPERATION(GetGuildMemberListRequest, GetGuildMemberListReply, "GetGuildMemberListRequest", build);
}

Task<bool> Network::GetQuitForGuildRequest(int32_t guildID, ErrorCallback errCallBack,
                                           ReplyCallback<pb::QuitForGuildReply> finishCallBack) {
    auto build = [=] { return proto::BuildQuitGuildRequest(kNoIdentity, guildID); };
    return ORVEL_OPERATION(QuitForGuildRequest, QuitForGuildReply, "GetQuitForGuildRequest", build);
}

Task<bool> Network::GetQuitAndApplyGuildRequest(int32_t guildID, int32_t applyGuildID, int32_t level,
                                                ErrorCallback errCallBack,
                                                ReplyCallback<pb::QuitAndApplyGuildReply> finishCallBack) {
    auto build = [=] {
        pb::QuitAndApplyGuildRequest request;
        request.set_guildid(guildID);
        request.set_level(level);
        request.set_joinguildid(applyGuildID);
        return request;
    };
    return ORVEL_OPERATION(QuitAndApplyGuildRequest, QuitAndApplyGuildReply, "GetQuitAndApplyGuildRequest", build);
}

Task<bool> Network::GetGuildRankListRequest(int32_t region, ErrorCallback errCallBack,
                                            ReplyCallback<pb::GetGuildRankListReply> finishCallBack) {
    auto build = [=] {
        pb::GetGuildRankListRequest request;
        request.set_language(region);
        return request;
    };
    return ORVEL_OPERATION(GetGuildRankListRequest, GetGuildRankListReply, "GetGuildRankListRequest", build);
}

Task<bool> Network::GetRecommendGuildListRequest(ErrorCallback errCallBack,
                                                 ReplyCallback<pb::GetRecommendGuildListReply> finishCallBack) {
    auto build = [this] { return proto::BuildRecommendGuildRequest(kNoIdentity, SaveLevel()); };
    return ORVEL_OPERATION(GetRecommendGuildListRequest, GetRecommendGuildListReply, "GetRecommendGuildListRequest",
                           build);
}

Task<bool> Network::GetSearchGuildRequest(std::string searchStr, ErrorCallback errCallBack,
                                          ReplyCallback<pb::SearchGuildReply> finishCallBack) {
    auto build = [=] {
        pb::SearchGuildRequest request;
        request.set_searchinfo(searchStr);
        return request;
    };
    return ORVEL_OPERATION(SearchGuildRequest, SearchGuildReply, "GetSearchGuildRequest", build);
}

Task<bool> Network::GetSendGuildLifeMsgRequest(int32_t guildID, ErrorCallback errCallBack,
                                               ReplyCallback<pb::SendGuildLifeMsgReply> finishCallBack) {
    auto build = [=] { return proto::BuildSendLifeMsgRequest(kNoIdentity, guildID); };
    return ORVEL_OPERATION(SendGuildLifeMsgRequest, SendGuildLifeMsgReply, "GetSendGuildLifeMsgRequest", build);
}

Task<bool> Network::GetSendGuildMsgRequest(int32_t guildID, pb::MessageType msgType, std::string Content,
                                           ErrorCallback errCallBack,
                                           ReplyCallback<pb::SendGuildMsgReply> finishCallBack) {
    auto build = [=] { return proto::BuildSendGuildMsgRequest(kNoIdentity, guildID, msgType, Content); };
    return ORVEL_OPERATION(SendGuildMsgRequest, SendGuildMsgReply, "GetSendGuildMsgRequest", build);
}

Task<bool> Network::GetUpdateGuildInfoRequest(int32_t guildID, int32_t reqLv, int32_t needApply, int32_t badgeID,
                                              std::string name, std::string des, ErrorCallback errCallBack,
                                              ReplyCallback<pb::UpdateGuildInfoReply> finishCallBack) {
    auto build = [=] {
        pb::UpdateGuildInfoRequest request;
        request.set_guildid(guildID);
        request.set_requarelevel(reqLv);
        request.set_needapply(needApply);
        request.set_badgeid(badgeID);
        request.set_name(name);
        request.set_desc(des);
        return request;
    };
    return ORVEL_OPERATION(UpdateGuildInfoRequest, UpdateGuildInfoReply, "GetUpdateGuildInfoRequest", build);
}

// --- lives

ORVEL_EMPTY_OPERATION(GetSendLifeRequest, GetSendLifeRequest, GetSendLifeReply)

Task<bool> Network::GetConsumeSendLifeRequest(std::vector<int64_t> ids, ErrorCallback errCallBack,
                                              ReplyCallback<pb::ConsumeSendLifeReply> finishCallBack) {
    auto build = [ids = std::move(ids)] { return proto::BuildConsumeSendLifeRequest(kNoIdentity, ids); };
    return ORVEL_OPERATION(ConsumeSendLifeRequest, ConsumeSendLifeReply, "GetConsumeSendLifeRequest", build);
}

// --- mail

ORVEL_EMPTY_OPERATION(GetMailStatus, GetUserMailStatusRequest, GetUserMailStatusReply)

ORVEL_EMPTY_OPERATION(GetAllMail, GetUserMailRequest, GetUserMailReply)

Task<bool> Network::TakeMailRewards(int64_t mailId, ErrorCallback errCallBack,
                                    ReplyCallback<pb::TakeMailRewardsReply> finishCallBack) {
    auto build = [=] { return proto::BuildTakeMailRequest(kNoIdentity, mailId); };
    return ORVEL_OPERATION(TakeMailRewardsRequest, TakeMailRewardsReply, "TakeMailRewards", build);
}

Task<bool> Network::TakeAllMailRewards(std::vector<int64_t> mails, ErrorCallback errCallBack,
                                       ReplyCallback<pb::TakeAllMailRewardsReply> finishCallBack) {
    auto build = [mails = std::move(mails)] { return proto::BuildTakeAllMailsRequest(kNoIdentity, mails); };
    return ORVEL_OPERATION(TakeAllMailRewardsRequest, TakeAllMailRewardsReply, "TakeAllMailRewards", build);
}

Task<bool> Network::DeleteAllUsedMails(std::vector<int64_t> mails, ErrorCallback errCallBack,
                                       ReplyCallback<pb::DeleteMailUsedReply> finishCallBack) {
    auto build = [mails = std::move(mails)] { return proto::BuildDeleteMailsRequest(kNoIdentity, mails); };
    return ORVEL_OPERATION(DeleteMailUsedRequest, DeleteMailUsedReply, "DeleteAllUsedMails", build);
}

// --- the outfit contest

ORVEL_EMPTY_OPERATION(GetMatchContestDataRequest, GetMatchContestDataRequest, GetMatchContestDataReply)

Task<bool> Network::GetMatchContestSignUpRequest(std::string makeups, ErrorCallback errCallBack,
                                                 ReplyCallback<pb::MatchContestSignUpReply> finishCallBack) {
    auto build = [=] { return proto::BuildContestSignUpRequest(kNoIdentity, makeups); };
    return ORVEL_OPERATION(MatchContestSignUpRequest, MatchContestSignUpReply, "GetMatchContestSignUpRequest", build);
}

ORVEL_EMPTY_OPERATION(TakeMatchContestRewardRequest, TakeMatchContestRewardRequest, TakeMatchContestRewardReply)

Task<bool> Network::GetMatchContestPartnerRequest(int32_t PraiseType, ErrorCallback errCallBack,
                                                  ReplyCallback<pb::GetMatchContestPartnerReply> finishCallBack) {
    auto build = [=] { return proto::BuildContestPartnerRequest(kNoIdentity, PraiseType); };
    return ORVEL_OPERATION(GetMatchContestPartnerRequest, GetMatchContestPartnerReply, "GetMatchContestPartnerRequest",
                           build);
}

Task<bool> Network::GetMatchContestPraiseRequest(std::string TargetID, int32_t PraiseType, ErrorCallback errCallBack,
                                                 ReplyCallback<pb::MatchContestPraiseReply> finishCallBack) {
    auto build = [=] {
        pb::MatchContestPraiseRequest request;
        request.set_targetid(TargetID);
        request.set_praisetype(PraiseType);
        return request;
    };
    return ORVEL_OPERATION(MatchContestPraiseRequest, MatchContestPraiseReply, "GetMatchContestPraiseRequest", build);
}

// --- the lucky draw

ORVEL_EMPTY_OPERATION(GetLotteryDataRequest, GetLotteryDataRequest, GetLotteryDataReply)

Task<bool> Network::DrawLotteryRequest(int32_t type, int32_t times, ErrorCallback errCallBack,
                                       ReplyCallback<pb::DrawLotteryReply> finishCallBack) {
    auto build = [=] { return proto::BuildDrawLotteryRequest(kNoIdentity, {.lotteryType = type, .times = times}); };
    return ORVEL_OPERATION(DrawLotteryRequest, DrawLotteryReply, "DrawLotteryRequest", build);
}

Task<bool> Network::GetLotteryLuckyGuysRequest(int32_t type, ErrorCallback errCallBack,
                                               ReplyCallback<pb::LotteryLuckyGuysReply> finishCallBack) {
    auto build = [=] { return proto::BuildLuckyGuysRequest(kNoIdentity, type); };
    return ORVEL_OPERATION(GetLotteryLuckyGuysRequest, LotteryLuckyGuysReply, "GetLotteryLuckyGuysRequest", build);
}

// --- the share code

ORVEL_EMPTY_OPERATION(GetSharedTokenDataRequest, GetSharedTokenInfoRequest, GetSharedTokenInfoReply)

ORVEL_EMPTY_OPERATION(GenSharedTokenRequest, GenSharedTokenRequest, GenSharedTokenReply)

Task<bool> Network::ConfirmSharedTokenRequest(std::string token, ErrorCallback errCallBack,
                                              ReplyCallback<pb::ConfirmSharedTokenReply> finishCallBack) {
    auto build = [token = std::move(token)] {
        pb::ConfirmSharedTokenRequest request;
        request.set_token(token);
        return request;
    };
    return ORVEL_OPERATION(ConfirmSharedTokenRequest, ConfirmSharedTokenReply, "ConfirmSharedTokenRequest", build);
}

Task<bool> Network::ActivitySharedTokenRequest(std::string token, ErrorCallback errCallBack,
                                               ReplyCallback<pb::ActiveSharedTokenReply> finishCallBack) {
    auto build = [token = std::move(token)] {
        pb::ActiveSharedTokenRequest request;
        request.set_token(token);
        return request;
    };
    return ORVEL_OPERATION(ActiveSharedTokenRequest, ActiveSharedTokenReply, "ActivitySharedTokenRequest", build);
}

Task<bool> Network::TakeSharedTokenRequest(int32_t index, std::string token, ErrorCallback errCallBack,
                                           ReplyCallback<pb::TakenShardTokenRewardReply> finishCallBack) {
    auto build = [index, token = std::move(token)] {
        pb::TakenShardTokenRewardRequest request;
        request.set_index(index);
        request.set_token(token);
        return request;
    };
    return ORVEL_OPERATION(TakenShardTokenRewardRequest, TakenShardTokenRewardReply, "TakeSharedTokenRequest", build);
}

// --- the live room

ORVEL_EMPTY_OPERATION(GetBuyAttackTimesRequest, BuyAttackTimesRequest, BuyAttackTimesReply)

Task<bool> Network::GetLiveStreamingDataRequest(ErrorCallback errCallBack,
                                                ReplyCallback<pb::GetLiveStreamingDataReply> finishCallBack,
                                                bool isBackEnd) {
    return ORVEL_OPERATION(GetLiveStreamingDataRequest, GetLiveStreamingDataReply, "GetLiveStreamingDataRequest",
                           Empty<pb::GetLiveStreamingDataRequest>, isBackEnd);
}

ORVEL_EMPTY_OPERATION(GetBeAttackedRequest, BeAttackedRequest, BeAttackedReply)

ORVEL_EMPTY_OPERATION(GetAttackPersonRequest, AttackPersonRequest, AttackPersonReply)

Task<bool> Network::GetLiveStreamingRoomRequest(std::string targetId, ErrorCallback errCallBack,
                                                ReplyCallback<pb::GetLiveStreamingRoomReply> finishCallBack) {
    auto build = [=] { return proto::BuildVisitRoomRequest(kNoIdentity, targetId); };
    return ORVEL_OPERATION(GetLiveStreamingRoomRequest, GetLiveStreamingRoomReply, "GetLiveStreamingRoomRequest",
                           build);
}

ORVEL_EMPTY_OPERATION(TakeLiveStreamScoreRequest, TakeLiveStreamScoreRequest, TakeLiveStreamScoreReply)

#undef ORVEL_OPERATION
#undef ORVEL_EMPTY_OPERATION
#undef ORVEL_VALUE_OPERATION

} // namespace orvel::net
