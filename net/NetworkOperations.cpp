// Network: the operations of the player record and player cards, the activities and the daily theme, each a row of the
// operation table.
#include "net/NetworkOperationsShared.h"

#include "schema/protocol/ActivityRules.h"
#include "schema/protocol/UserCardRules.h"

namespace orvel::net {

// Reads the level from the local record at each call. A missing store and a store without a record
// end the same way, in NoPlayerRecord, so a caller never receives a made-up level such as 0.
int32_t Network::SaveLevel() const {
    const auto* record = m_localData != nullptr ? m_localData->GetPlayerData() : nullptr;
    if (record == nullptr)
        throw NoPlayerRecord();
    return record->level();
}

// --- the player record and player cards

ORVEL_EMPTY_OPERATION(GetUserCaculateResultRequest, GetUserCaculateResultRequest, GetUserCaculateResultReply)

Task<bool>
Network::GetUserCaculateResultRankListRequest(uint32_t RankID, uint32_t SecondRankID, ErrorCallback errCallBack,
                                              ReplyCallback<pb::GetUserCaculateResultRankListReply> finishCallBack) {
    // Captures by value because Run calls build later, from inside its coroutine; for a
    // session-first row that is after EnsureLogin has been awaited. References to the parameters
    // could dangle by then.
    auto build = [=] {
        pb::GetUserCaculateResultRankListRequest request;
        request.set_rankid(RankID);
        request.set_secondrankid(SecondRankID);
        return request;
    };
    // The macro uses errCallBack and finishCallBack by exactly these names and moves from them, so
    // a method that uses it must name its parameters so and not touch them afterwards. The request
    // type, the reply type and the name string select the table row together, and a value-form row
    // here stops the build.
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
    // Returns the task of Run unawaited. How a failure arrives depends on the row's form: plain
    // and session-first rows throw OperationFailure on an HTTP failure, the other callback forms
    // finish with false.
    return ORVEL_OPERATION(TakeUserCaculateResultRewardRequest, TakeUserCaculateResultRewardReply,
                           "TakeUserCaculateResultRewardRequest", build);
}

Task<bool> Network::GetUserPVERankRequest(int32_t rankId, ErrorCallback errCallBack,
                                          ReplyCallback<pb::GetUserPVERankReply> finishCallBack) {
    // The id is signed here but unsigned in the request, so a negative value wraps: -1 would go
    // out as 4294967295. No range check stands in between.
    auto build = [=] { return proto::BuildPveRankRequest(kNoIdentity, static_cast<uint32_t>(rankId)); };
    return ORVEL_OPERATION(GetUserPVERankRequest, GetUserPVERankReply, "GetUserPVERankRequest", build);
}

Task<bool> Network::UpdateUserDataRequest(int32_t level, int32_t unlimitLv, bool endLv, int32_t taskID,
                                          google::protobuf::Map<std::string, int32_t> playerMakeups,
                                          ErrorCallback errCallBack,
                                          ReplyCallback<pb::UpdateUserDataReply> finishCallBack) {
    // Captures this as well, because the outfits and the language are read from the hooks when Run
    // builds the request, while the level fields and makeups are those of the moment of the call.
    // The Network and its hooks must therefore outlive the operation.
    auto build = [=, this] {
        pb::UpdateUserDataRequest request;
        request.set_level(level);
        request.set_unlimitlevel(unlimitLv);
        request.set_endlevel(endLv);
        request.set_taskid(taskID);
        *request.mutable_playermakeups() = playerMakeups;
        // CustomizeSuits returns its vector by value, so moving the elements out empties only this
        // temporary and not the player's saved outfits. The loop keeps their order.
        for (pb::CustomizeSuit& suit : m_hooks->CustomizeSuits())
            *request.add_customizesuits() = std::move(suit);
        // Sent as the hook gives it, so -1 goes out while the player has chosen no language.
        request.set_settinglanguage(m_hooks->SettingLanguage());
        return request;
    };
    return ORVEL_OPERATION(UpdateUserDataRequest, UpdateUserDataReply, "UpdateUserDataRequest", build);
}

Task<bool> Network::UpdateUserPropDataRequest(google::protobuf::Map<std::string, pb::BadgeDetail> badgeData,
                                              ErrorCallback errCallBack,
                                              ReplyCallback<pb::UpdateUserBagPackDataReply> finishCallBack) {
    // The map is moved into the closure, which then owns the badges until the request is built;
    // the caller's map is not needed after the call.
    auto build = [badgeData = std::move(badgeData)] { return proto::BuildBagPackRequest(kNoIdentity, badgeData); };
    // The messages are the BagPack ones, but the row is found under the method's own name,
    // UpdateUserPropDataRequest.
    return ORVEL_OPERATION(UpdateUserBagPackDataRequest, UpdateUserBagPackDataReply, "UpdateUserPropDataRequest",
                           build);
}

Task<bool> Network::SetAvatar(std::string md5, std::string Avatar, std::string liveMakeupData,
                              ErrorCallback errCallBack, ReplyCallback<pb::SetUserHeadUrlReply> finishCallBack) {
    // The user name is looked up when the request is built, not when SetAvatar is called, so a
    // rename during a wait for the session is still picked up.
    auto build = [=, this] {
        return proto::BuildPlainHeadUrlRequest(kNoIdentity, md5, m_hooks->UserName(), Avatar, liveMakeupData);
    };
    // SetAvatar and SetPveAvatar share the request and reply types; only the name string tells
    // their rows apart.
    return ORVEL_OPERATION(SetUserHeadUrlRequest, SetUserHeadUrlReply, "SetAvatar", build);
}

Task<bool> Network::SetPveAvatar(std::string md5, std::string avatarSpecial, ErrorCallback errCallBack,
                                 ReplyCallback<pb::SetUserHeadUrlReply> finishCallBack) {
    // Differs from SetAvatar in the builder, which takes the special avatar and no live makeup
    // data.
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
    // In the value form the request is built right here, during the call, and not later inside
    // Run. There are no callbacks: the reply or the failure reaches the caller through the task.
    // Only the path is taken from the row, so its needsToken and failureToast settings have no
    // effect on this form.
    return ORVEL_VALUE_OPERATION(GetSimpleUserDataByRangeRequest, GetSimpleUserDataByRangeReply,
                                 "GetSimpleUserDataByRangeAsync",
                                 proto::BuildSimpleUserDataByRangeRequest(kNoIdentity, robotTypes));
}

Task<bool> Network::UploadPraiseData(std::string targetID, int32_t praiseCount, ErrorCallback errCallBack,
                                     ReplyCallback<pb::PraiseUserCardReply> finishCallBack) {
    // The count goes out as given; zero or a negative number is not filtered here.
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

// The awaitable counterpart of GetActivityStateRequest, with the same builder and message types.
// It needs a row of its own because a row has one form, and the compile-time checks refuse a
// callback row here and a value row there.
Task<pb::GetActivityStateReply> Network::GetActivityStateAsync(int32_t activityID) {
    return ORVEL_VALUE_OPERATION(GetActivityStateRequest, GetActivityStateReply, "GetActivityStateAsync",
                                 proto::BuildActivityStateRequest(kNoIdentity, activityID));
}

Task<bool> Network::GetActivitySignUpRequest(int32_t activityID, ErrorCallback errCallBack,
                                             ReplyCallback<pb::ActivitySignUpReply> finishCallBack) {
    // Despite the Get in the method's name, this sends the sign-up itself; reading the state is
    // GetActivityStateRequest's part.
    auto build = [=] { return proto::BuildActivitySignUpRequest(kNoIdentity, activityID); };
    return ORVEL_OPERATION(ActivitySignUpRequest, ActivitySignUpReply, "GetActivitySignUpRequest", build);
}

Task<bool> Network::TakeActivityRankRewardRequst(int32_t activityID, int32_t RewardType, ErrorCallback errCallBack,
                                                 ReplyCallback<pb::TakeActivityRankRewardReply> finishCallBack,
                                                 bool isBackEnd) {
    auto build = [=] { return proto::BuildTakeRankRewardRequest(kNoIdentity, activityID, RewardType); };
    // The row is looked up by text, so the name string must keep the same spelling as the table's
    // row, Requst included. isBackEnd is handed through Run to the row's ToOperation and so
    // applies to this one call.
    return ORVEL_OPERATION(TakeActivityRankRewardRequest, TakeActivityRankRewardReply, "TakeActivityRankRewardRequst",
                           build, isBackEnd);
}

// The macro writes the whole method. Its first argument serves both as the method's name and,
// turned into a string, as the row's name, so renaming the method means renaming the row too.
// Empty is passed as a function, which Run calls to get a blank request.
ORVEL_EMPTY_OPERATION(GetEveryDaySuitThemeRequest, GetEveryDaySuitThemeRequest, GetEveryDaySuitThemeReply)

#undef ORVEL_OPERATION
#undef ORVEL_EMPTY_OPERATION
#undef ORVEL_VALUE_OPERATION

} // namespace orvel::net
