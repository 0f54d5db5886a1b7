#pragma once
// Share-friend codes: the five share-code requests, what their replies change and the player's share state.
//
// A code has two forms: the server proposes it in id form (word ids joined by ":"), the client shows,
// confirms, stores and shares only the word form (the words' texts joined by single spaces), and friends
// type that. The request layer hands every share-code reply on without judging it; ShareReplySucceeded is
// the judge.

#include "schema/config/ShareFriendTables.h"
#include "schema/config/TableText.h"
#include "schema/protocol/RequestIdentity.h"

#include "PBActivitySharedToken.pb.h"
#include "PBKxActivity.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::schema::protocol {

namespace cfg = ::Orvel::Match3::Config;

enum class SharePath { Info = 0, Generate = 1, Confirm = 2, Activate = 3, TakeReward = 4 };

std::string_view SharePathName(SharePath path); // "brindle/getsharedtokendata", ...
// The "Match3" tip shown when a reply of the path fails; empty for the record poll, which shows none.
std::string_view ShareFailureTip(SharePath path);

// Tips of the checks made before sending.
inline constexpr std::string_view kShareActivateRepeatTip = "activity_friendshare_active_activeRepeat";
inline constexpr std::string_view kShareNoOwnCodeTip = "share_activity_gencode_tip";

// A share-code reply succeeded when its code is 0. A negative code is a failure too: the server reports
// errors with it, and taking it for success would apply a record or grant a gift the server refused. A reply
// that carries no CommonReply at all (an empty body) is a failure, as on every other path.
bool ShareReplySucceeded(const google::protobuf::Message& reply);

// The record poll of the share entry: every 300 seconds of frame time, the first one on the first frame.
class ShareInfoPollTimer {
public:
    static constexpr float kIntervalSeconds = 300.0f;
    // Advances by the frame's time; true when the request goes out now (the timer then restarts at 0).
    bool Tick(float deltaSeconds);

private:
    float m_elapsed = kIntervalSeconds;
};

// What one share-code reply did.
struct ShareOutcome {
    bool succeeded = false;
    std::string_view failureTip;         // shown on failure ("Match3"); empty: none
    std::vector<config::ItemCount> gift; // to grant now (stage gifts with EItemReason.ShareActivity)
};

// The player's share state, held for the whole process and never saved (the server keeps the record).
class ShareCodeState {
public:
    const pb::ActivitySharedToken& Record() const { return m_record; }
    const std::string& OwnCode() const { return m_record.token(); }
    uint32_t RewardBits() const { return m_rewardBits; }
    // The codes of other players this player has activated, in the order the server listed them.
    const std::vector<std::string>& ActivatedCodes() const { return m_activated; }
    bool IsActivated(std::string_view code) const;
    bool RedDot() const { return m_redDot; }
    // The word form of the last rolled code; empty before a roll.
    const std::string& RolledCode() const { return m_rolled; }
    bool HasRoll() const { return m_hasRoll; }

    // --- requests: nothing (and the tip, when given) where the client sends nothing ---

    // The typed code unchanged; refused when empty or already activated (kShareActivateRepeatTip).
    std::optional<pb::ActiveSharedTokenRequest> BuildActivate(const RequestIdentity& identity, std::string_view typed,
                                                              std::string_view* refusalTip = nullptr) const;
    // The last rolled word form; refused before a roll arrived or when it is empty (no tip).
    std::optional<pb::ConfirmSharedTokenRequest> BuildConfirm(const RequestIdentity& identity) const;
    // The stage's stage_id with the own code; refused without an own code (kShareNoOwnCodeTip) and for a stage
    // that is not claimable (position from 1 in table order).
    std::optional<pb::TakenShardTokenRewardRequest> BuildTakeReward(const RequestIdentity& identity,
                                                                    const cfg::PBShareFriendConfigStages& stages,
                                                                    int position,
                                                                    std::string_view* refusalTip = nullptr) const;

    // --- replies: on failure nothing changes and the outcome carries the path's tip ---

    // The record (when the reply carries one), its reward bits and activated codes; the red dot anew.
    ShareOutcome ApplyInfoReply(const pb::GetSharedTokenInfoReply& reply, const cfg::PBShareFriendConfigStages& stages,
                                std::string_view userId);
    // Keeps the word form of the proposed code as the rolled code.
    ShareOutcome ApplyGenerateReply(const pb::GenSharedTokenReply& reply, const cfg::PBShareFriendWords& words,
                                    std::string_view userId);
    // Stores the confirmed word form (the one the request sent) as the own code.
    ShareOutcome ApplyConfirmReply(const pb::ConfirmSharedTokenReply& reply, const pb::ConfirmSharedTokenRequest& sent,
                                   std::string_view userId);
    // Replaces the activated codes; the gift is the one "active_gifts" names.
    ShareOutcome ApplyActivateReply(const pb::ActiveSharedTokenReply& reply, const cfg::PBShareFriendConfigs& configs,
                                    const cfg::PBShareFriendGifts& gifts, std::string_view userId);
    // The gift of the stage keyed by the request's Index; takes the reply's reward bits, the red dot anew.
    ShareOutcome ApplyTakeRewardReply(const pb::TakenShardTokenRewardReply& reply,
                                      const pb::TakenShardTokenRewardRequest& sent,
                                      const cfg::PBShareFriendConfigStages& stages,
                                      const cfg::PBShareFriendGifts& gifts, std::string_view userId);

private:
    bool Judge(SharePath path, const google::protobuf::Message& reply, std::string_view userId,
               ShareOutcome& outcome) const;
    void SetActivated(const google::protobuf::Map<std::string, int32_t>& ids);

    pb::ActivitySharedToken m_record;
    uint32_t m_rewardBits = 0;
    std::vector<std::string> m_activated;
    bool m_redDot = false;
    std::string m_rolled;
    bool m_hasRoll = false;
};

} // namespace orvel::schema::protocol
