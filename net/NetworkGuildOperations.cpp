// Network: the operations of the guilds and their lives, each a row of the operation table.
#include "net/NetworkOperationsShared.h"

#include "schema/protocol/GuildChatRules.h"
#include "schema/protocol/GuildRules.h"
#include "schema/protocol/UserCardRules.h"

namespace orvel::net {

// --- guilds

Task<bool> Network::GetApplyGuildRequest(int32_t guildID, ErrorCallback errCallBack,
                                         ReplyCallback<pb::ApplyGuildReply> finishCallBack) {
    // SaveLevel runs when the request is built, not when this method is called: a player at level
    // 12 now and 13 by then applies with 13. Because this is captured, the Network object must
    // outlive build.
    auto build = [=, this] { return proto::BuildApplyGuildRequest(kNoIdentity, guildID, SaveLevel()); };
    return ORVEL_OPERATION(ApplyGuildRequest, ApplyGuildReply, "GetApplyGuildRequest", build);
}

// Sends the guild id alone; whether the player may see that guild's applications is not checked on
// this side.
Task<bool> Network::GetGuildApplyListRequest(int32_t guildID, ErrorCallback errCallBack,
                                             ReplyCallback<pb::GetGuildApplyListReply> finishCallBack) {
    auto build = [=] { return proto::BuildApplyListRequest(kNoIdentity, guildID); };
    return ORVEL_OPERATION(GetGuildApplyListRequest, GetGuildApplyListReply, "GetGuildApplyListRequest", build);
}

Task<bool> Network::GetCreateGuildRequest(int32_t reqLv, int32_t needApply, int32_t badgeID, std::string name,
                                          std::string des, ErrorCallback errCallBack,
                                          ReplyCallback<pb::CreateGuildReply> finishCallBack) {
    // The five values are copied into the lambda, because the parameters are gone once this method
    // returns. Nothing here limits the level or rejects an empty name, so a caller that wants such
    // checks makes them first.
    auto build = [=] {
        pb::CreateGuildRequest request;
        // The odd spelling belongs to the message field, so it has to stay in step with the
        // schema.
        request.set_requarelevel(reqLv);
        request.set_needapply(needApply);
        request.set_badgeid(badgeID);
        request.set_name(name);
        request.set_desc(des);
        return request;
    };
    return ORVEL_OPERATION(CreateGuildRequest, CreateGuildReply, "GetCreateGuildRequest", build);
}

// Asks with GetGuildDataRequest although the method speaks of the user's guild. No guild id is
// given, unlike in GetGuildDetailRequest.
ORVEL_EMPTY_OPERATION(GetUserGuildRequest, GetGuildDataRequest, GetGuildDataReply)

Task<bool> Network::GetDealGuildApplyRequest(int32_t guildID, std::string memberID, int32_t opType,
                                             ErrorCallback errCallBack,
                                             ReplyCallback<pb::DealGuildApplyReply> finishCallBack) {
    // guildID and opType are both int32_t, separated only by the member id. opType is forwarded
    // unchanged and is not interpreted here, so an unknown value is not stopped.
    auto build = [=] {
        pb::DealGuildApplyRequest request;
        request.set_guildid(guildID);
        request.set_memberid(memberID);
        request.set_optype(opType);
        return request;
    };
    return ORVEL_OPERATION(DealGuildApplyRequest, DealGuildApplyReply, "GetDealGuildApplyRequest", build);
}

// Works for whichever guild id is passed; the player's own guild is not looked up or assumed.
Task<bool> Network::GetGuildDetailRequest(int32_t guildID, ErrorCallback errCallBack,
                                          ReplyCallback<pb::GetGuildDetailReply> finishCallBack) {
    auto build = [=] { return proto::BuildGuildDetailRequest(kNoIdentity, guildID); };
    return ORVEL_OPERATION(GetGuildDetailRequest, GetGuildDetailReply, "GetGuildDetailRequest", build);
}

// The guild id is the only selection the caller can make: there is no page, count or starting
// message to pass.
Task<bool> Network::GetGuildMsgsRequest(int32_t guildID, ErrorCallback errCallBack,
                                        ReplyCallback<pb::GetGuildMsgsReply> finishCallBack) {
    auto build = [=] { return proto::BuildGuildMsgsRequest(kNoIdentity, guildID); };
    return ORVEL_OPERATION(GetGuildMsgsRequest, GetGuildMsgsReply, "GetGuildMsgsRequest", build);
}

Task<bool> Network::GetGuildGiftPackRequest(int32_t msgID, ErrorCallback errCallBack,
                                            ReplyCallback<pb::TakeGuildGiftPackRewardReply> finishCallBack) {
    // Identifies the gift by its message id alone, without a guild id. The method name says Get,
    // but the message is a Take request, so treat a call as claiming the reward and not as a plain
    // read.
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
    // Names both the guild and the member who is to receive the life. The member id is a string
    // and is copied into the lambda, so the caller's text need not stay alive.
    auto build = [=] {
        pb::HelpSendLifeRequest request;
        request.set_guildid(guildID);
        request.set_memberid(memberID);
        return request;
    };
    return ORVEL_OPERATION(HelpSendLifeRequest, HelpSendLifeReply, "GetHelpSendLifeRequest", build);
}

// Only the ids are passed on. Whether the player has the right to remove that member is not tested
// before the request is made.
Task<bool> Network::GetKickGuildMemberRequest(int32_t guildID, std::string memberId, ErrorCallback errCallBack,
                                              ReplyCallback<pb::KickGuildMemberReply> finishCallBack) {
    auto build = [=] { return proto::BuildKickMemberRequest(kNoIdentity, guildID, memberId); };
    return ORVEL_OPERATION(KickGuildMemberRequest, KickGuildMemberReply, "GetKickGuildMemberRequest", build);
}

Task<bool> Network::GetGuildMemberListRequest(int32_t guildID, int32_t gvgFlag, ErrorCallback errCallBack,
                                              ReplyCallback<pb::GetGuildMemberListReply> finishCallBack) {
    // gvgFlag is a number and not a bool; it is set as given, zero included.
    auto build = [=] {
        pb::GetGuildMemberListRequest request;
        request.set_guildid(guildID);
        request.set_gvgflag(gvgFlag);
        return request;
    };
    return ORVEL_OPERATION(GetGuildMemberListRequest, GetGuildMemberListReply, "GetGuildMemberListRequest", build);
}

// Takes the guild id from the caller and changes no local guild state itself, so whatever must be
// refreshed afterwards belongs in finishCallBack.
Task<bool> Network::GetQuitForGuildRequest(int32_t guildID, ErrorCallback errCallBack,
                                           ReplyCallback<pb::QuitForGuildReply> finishCallBack) {
    auto build = [=] { return proto::BuildQuitGuildRequest(kNoIdentity, guildID); };
    return ORVEL_OPERATION(QuitForGuildRequest, QuitForGuildReply, "GetQuitForGuildRequest", build);
}

Task<bool> Network::GetQuitAndApplyGuildRequest(int32_t guildID, int32_t applyGuildID, int32_t level,
                                                ErrorCallback errCallBack,
                                                ReplyCallback<pb::QuitAndApplyGuildReply> finishCallBack) {
    // Leaving and applying travel in one request. With guildID 5 and applyGuildID 9, guildid is 5
    // and joinguildid is 9; both are int32_t, so swapped arguments would still compile.
    auto build = [=] {
        pb::QuitAndApplyGuildRequest request;
        request.set_guildid(guildID);
        // This level is the caller's argument, whereas GetApplyGuildRequest reads it through
        // SaveLevel when the request is built.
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
        // The region argument travels in the message's language field, so callers must pass a
        // value that suits that field.
        request.set_language(region);
        return request;
    };
    return ORVEL_OPERATION(GetGuildRankListRequest, GetGuildRankListReply, "GetGuildRankListRequest", build);
}

Task<bool> Network::GetRecommendGuildListRequest(ErrorCallback errCallBack,
                                                 ReplyCallback<pb::GetRecommendGuildListReply> finishCallBack) {
    // Only this is captured, as the caller supplies no values. The level is read at build time, as
    // in GetApplyGuildRequest, with the same need for the Network object to be alive.
    auto build = [this] { return proto::BuildRecommendGuildRequest(kNoIdentity, SaveLevel()); };
    return ORVEL_OPERATION(GetRecommendGuildListRequest, GetRecommendGuildListReply, "GetRecommendGuildListRequest",
                           build);
}

Task<bool> Network::GetSearchGuildRequest(std::string searchStr, ErrorCallback errCallBack,
                                          ReplyCallback<pb::SearchGuildReply> finishCallBack) {
    // The text is sent as typed: it is not trimmed, and an empty search is not held back here.
    auto build = [=] {
        pb::SearchGuildRequest request;
        request.set_searchinfo(searchStr);
        return request;
    };
    return ORVEL_OPERATION(SearchGuildRequest, SearchGuildReply, "GetSearchGuildRequest", build);
}

// Carries no text or life count, only the guild id, which is what separates it from
// GetSendGuildMsgRequest.
Task<bool> Network::GetSendGuildLifeMsgRequest(int32_t guildID, ErrorCallback errCallBack,
                                               ReplyCallback<pb::SendGuildLifeMsgReply> finishCallBack) {
    auto build = [=] { return proto::BuildSendLifeMsgRequest(kNoIdentity, guildID); };
    return ORVEL_OPERATION(SendGuildLifeMsgRequest, SendGuildLifeMsgReply, "GetSendGuildLifeMsgRequest", build);
}

Task<bool> Network::GetSendGuildMsgRequest(int32_t guildID, pb::MessageType msgType, std::string Content,
                                           ErrorCallback errCallBack,
                                           ReplyCallback<pb::SendGuildMsgReply> finishCallBack) {
    // msgType is a protobuf enum, so a plain integer does not convert to it silently. Content is
    // copied into the lambda and is neither shortened nor filtered at this point.
    auto build = [=] { return proto::BuildSendGuildMsgRequest(kNoIdentity, guildID, msgType, Content); };
    return ORVEL_OPERATION(SendGuildMsgRequest, SendGuildMsgReply, "GetSendGuildMsgRequest", build);
}

Task<bool> Network::GetUpdateGuildInfoRequest(int32_t guildID, int32_t reqLv, int32_t needApply, int32_t badgeID,
                                              std::string name, std::string des, ErrorCallback errCallBack,
                                              ReplyCallback<pb::UpdateGuildInfoReply> finishCallBack) {
    // Sets the same five fields as GetCreateGuildRequest plus the guild id. Every call sets all
    // six, so a caller that changes only the name still has to pass the current level, apply
    // setting, badge and description. A field added to one of the two methods probably belongs in
    // the other as well.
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
    // The ids are moved into the lambda and only read by the build. An empty list is not filtered
    // out here, nor are repeated ids.
    auto build = [ids = std::move(ids)] { return proto::BuildConsumeSendLifeRequest(kNoIdentity, ids); };
    return ORVEL_OPERATION(ConsumeSendLifeRequest, ConsumeSendLifeReply, "GetConsumeSendLifeRequest", build);
}

#undef ORVEL_OPERATION
#undef ORVEL_EMPTY_OPERATION
#undef ORVEL_VALUE_OPERATION

} // namespace orvel::net
