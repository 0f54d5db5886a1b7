/*
 * Keeps the player's share-code state in step with the server: the Build methods check that state
 * before producing a request, and the Apply methods change it from the replies. Each Apply method
 * passes its reply through Judge first and returns early on failure, so state moves only on
 * success. A code travels from the generate reply into m_rolled, from there into the confirm
 * request, and becomes the own code once that request is confirmed. Taking a stage reward needs
 * that own code.
 */
#include "schema/protocol/ShareCodeRules.h"

#include "platform/core/Log.h"
#include "schema/OrderedMap.h"
#include "schema/protocol/ReplyStatus.h"
#include "schema/protocol/UnpackReply.h"

#include <algorithm>

namespace orvel::schema::protocol {

namespace log = platform::log;

std::string_view SharePathName(SharePath path) {
    switch (path) {
    case SharePath::Info:
        return "brindle/getsharedtokendata";
    case SharePath::Generate:
        return "brindle/gensharedtoken";
    case SharePath::Confirm:
        return "brindle/confirmsharedtoken";
    case SharePath::Activate:
        return "brindle/activitysharedtoken";
    case SharePath::TakeReward:
        return "brindle/takesharedtoken";
    }
    return "";
}

std::string_view ShareFailureTip(SharePath path) {
    switch (path) {
    case SharePath::Info:
        return "";
    case SharePath::Generate:
        return "shared_token_infoerr";
    case SharePath::Confirm:
        return "confirm_token_infoerr";
    case SharePath::Activate:
        return "activity_friendshare_active_invalidCode";
    case SharePath::TakeReward:
        return "takereward_err_tip";
    }
    return "";
}

bool ShareReplySucceeded(const google::protobuf::Message& reply) {
    return ReplySucceeded(reply);
}

bool ShareInfoPollTimer::Tick(float deltaSeconds) {
    m_elapsed += deltaSeconds;
    if (m_elapsed < kIntervalSeconds) {
        return false;
    }
    // The overshoot is dropped, not carried over: 299.9 plus a frame of 0.2 returns true and
    // restarts at 0 instead of 0.1, and one very long frame yields a single poll.
    m_elapsed = 0.0f;
    return true;
}

bool ShareCodeState::IsActivated(std::string_view code) const {
    // The match is exact, so a code typed with different case or spacing counts as a new one.
    return std::find(m_activated.begin(), m_activated.end(), code) != m_activated.end();
}

std::optional<pb::ActiveSharedTokenRequest> ShareCodeState::BuildActivate(const RequestIdentity& identity,
                                                                          std::string_view typed,
                                                                          std::string_view* refusalTip) const {
    // Both refusals share one tip. The caller's tip variable is written only on refusal, so it
    // keeps its earlier content when a request is returned.
    if (typed.empty() || IsActivated(typed)) {
        if (refusalTip != nullptr) {
            *refusalTip = kShareActivateRepeatTip;
        }
        return std::nullopt;
    }
    auto request = MakeRequest<pb::ActiveSharedTokenRequest>(identity);
    request.set_token(std::string(typed));
    return request;
}

std::optional<pb::ConfirmSharedTokenRequest> ShareCodeState::BuildConfirm(const RequestIdentity& identity) const {
    // The flag alone is not enough, as a roll can have arrived and still left an empty word form.
    if (!m_hasRoll || m_rolled.empty()) {
        return std::nullopt;
    }
    auto request = MakeRequest<pb::ConfirmSharedTokenRequest>(identity);
    request.set_token(m_rolled);
    return request;
}

std::optional<pb::TakenShardTokenRewardRequest>
ShareCodeState::BuildTakeReward(const RequestIdentity& identity, const cfg::PBShareFriendConfigStages& stages,
                                int position, std::string_view* refusalTip) const {
    if (OwnCode().empty()) {
        if (refusalTip != nullptr) {
            *refusalTip = kShareNoOwnCodeTip;
        }
        return std::nullopt;
    }
    // An impossible position is logged but sets no tip, and neither does a stage that is not
    // claimable, so an empty result does not imply that refusalTip was written.
    if (position < 1 || position > stages.stageconfigs_size()) {
        log::Error("[ShareFriend] no stage at position {}", position);
        return std::nullopt;
    }
    // Positions count from 1 and the repeated field from 0, so position 3 reads entry 2.
    const cfg::PBShareFriendConfigStage& stage = stages.stageconfigs(position - 1).value();
    if (config::ShareStageStateOf(stage, position, m_record.activetimes(), m_rewardBits) !=
        config::ShareStageState::Claimable) {
        return std::nullopt;
    }
    auto request = MakeRequest<pb::TakenShardTokenRewardRequest>(identity);
    // The request carries the stage_id, not the position, and ApplyTakeRewardReply later uses this
    // same value as the key to find the stage's gift.
    request.set_index(stage.stage_id());
    request.set_token(OwnCode());
    return request;
}

bool ShareCodeState::Judge(SharePath path, const google::protobuf::Message& reply, std::string_view userId,
                           ShareOutcome& outcome) const {
    outcome.succeeded = ShareReplySucceeded(reply);
    if (!outcome.succeeded) {
        const pb::CommonReply* status = FindCommonReply(reply);
        // A reply without a CommonReply is logged as code 0, so a 0 in this warning does not mean
        // the server reported success.
        log::Warning("[ShareFriend] {} failed for user {}: code {}", SharePathName(path), userId,
                     status != nullptr ? status->code() : 0);
        outcome.failureTip = ShareFailureTip(path);
    }
    return outcome.succeeded;
}

void ShareCodeState::SetActivated(const google::protobuf::Map<std::string, int32_t>& ids) {
    m_activated.clear();
    // Only the keys are kept; the map's values play no part in IsActivated.
    for (const auto& [code, value] : ids) {
        m_activated.push_back(code);
    }
    // The server's map has no order; a sorted list keeps every reading of it the same.
    std::sort(m_activated.begin(), m_activated.end());
}

ShareOutcome ShareCodeState::ApplyInfoReply(const pb::GetSharedTokenInfoReply& reply,
                                            const cfg::PBShareFriendConfigStages& stages, std::string_view userId) {
    ShareOutcome outcome;
    if (!Judge(SharePath::Info, reply, userId, outcome)) {
        return outcome;
    }
    if (reply.has_token()) {
        m_record = reply.token();
        m_rewardBits = m_record.rewards();
        SetActivated(m_record.activeids());
    }
    // Recomputed even when the reply carried no record, from the record and bits already held. It
    // has to follow the block above so that new values count at once.
    m_redDot = config::ShareFriendRedDot(stages, m_record.activetimes(), m_rewardBits);
    return outcome;
}

ShareOutcome ShareCodeState::ApplyGenerateReply(const pb::GenSharedTokenReply& reply,
                                                const cfg::PBShareFriendWords& words, std::string_view userId) {
    ShareOutcome outcome;
    if (!Judge(SharePath::Generate, reply, userId, outcome)) {
        return outcome;
    }
    // Only the rolled code changes here. The own code in m_record stays until the player confirms,
    // so rolling again does not lose it.
    m_rolled = config::ReadableShareCode(words, reply.token());
    m_hasRoll = true;
    return outcome;
}

ShareOutcome ShareCodeState::ApplyConfirmReply(const pb::ConfirmSharedTokenReply& reply,
                                               const pb::ConfirmSharedTokenRequest& sent, std::string_view userId) {
    ShareOutcome outcome;
    if (!Judge(SharePath::Confirm, reply, userId, outcome)) {
        return outcome;
    }
    // The code is taken from the request rather than from m_rolled, because another generate reply
    // may have replaced m_rolled while the confirmation was under way.
    m_record.set_token(sent.token());
    return outcome;
}

ShareOutcome ShareCodeState::ApplyActivateReply(const pb::ActiveSharedTokenReply& reply,
                                                const cfg::PBShareFriendConfigs& configs,
                                                const cfg::PBShareFriendGifts& gifts, std::string_view userId) {
    ShareOutcome outcome;
    if (!Judge(SharePath::Activate, reply, userId, outcome)) {
        return outcome;
    }
    SetActivated(reply.activeids());
    // Without the setting the outcome still counts as succeeded and its gift list stays empty.
    if (const std::optional<int32_t> giftId = config::ShareFriendSetting(configs, "active_gifts")) {
        outcome.gift = config::ShareFriendGiftItems(gifts, *giftId);
    }
    return outcome;
}

ShareOutcome ShareCodeState::ApplyTakeRewardReply(const pb::TakenShardTokenRewardReply& reply,
                                                  const pb::TakenShardTokenRewardRequest& sent,
                                                  const cfg::PBShareFriendConfigStages& stages,
                                                  const cfg::PBShareFriendGifts& gifts, std::string_view userId) {
    ShareOutcome outcome;
    if (!Judge(SharePath::TakeReward, reply, userId, outcome)) {
        return outcome;
    }
    const auto* stage = OrderedMapView(stages.stageconfigs()).Find(sent.index());
    if (stage == nullptr) {
        // An unknown stage costs only the gift: the outcome stays succeeded and the reward bits
        // below are still taken over, so the local state follows the server's.
        log::Error("[ShareFriend] no stage {} for the taken reward", sent.index());
    } else {
        outcome.gift = config::ShareFriendGiftItems(gifts, stage->gifts());
    }
    m_rewardBits = reply.rewards();
    // The bits are held twice, and writing both copies keeps RewardBits() and Record() in
    // agreement. The red dot comes last because it is worked out from the new bits.
    m_record.set_rewards(m_rewardBits);
    m_redDot = config::ShareFriendRedDot(stages, m_record.activetimes(), m_rewardBits);
    return outcome;
}

} // namespace orvel::schema::protocol
