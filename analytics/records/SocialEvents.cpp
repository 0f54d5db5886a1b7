/*
 * Posts guild battle, player rank, living room, battle end and guild collection records. The Once
 * variants for guild battle and player rank run the plain senders through PassGate, which keeps a
 * preference key per reason and user until the matching Clear function resets it. Guild collection
 * start and end use in-memory sets of versions instead, so those marks end with the process.
 */
#include "analytics/records/SocialEvents.h"

#include "analytics/records/EventGates.h"
#include "platform/prefs/Preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

namespace orvel::analytics {
namespace {

// Indexed by the reason's numeric value, so the order must follow the enum. The names are also
// part of the stored preference keys; renaming one would leave its existing marks unread.
constexpr std::array<std::string_view, 3> kGVGNames = {"GVGStart", "GVGEnd", "GVGClaim"};
constexpr std::array<std::string_view, 3> kPRankNames = {"PRankStart", "PRankEnd", "PRankView"};

struct MemoryGates {
    // Start and end have separate sets, so sending one never blocks the other for the same
    // version.
    std::set<int32_t> collectStarted;
    std::set<int32_t> collectEnded;
};

MemoryGates& Gates() {
    static MemoryGates gates;
    return gates;
}

// Reason "GVGEnd" for user "u7" gives "EventPost_GVGEnd_u7". No activity id is included, so a mark
// from one activity also blocks the next until it is cleared.
std::string PostKey(std::string_view reason) {
    return fmt::format("EventPost_{}_{}", reason, CurrentUserId());
}

template <size_t N> std::string_view NameOf(const std::array<std::string_view, N>& names, int32_t reason) {
    // The unsigned cast lets one comparison catch both ends: -1 becomes 4294967295 and fails the
    // test, as 3 does for three names. The empty view returned then makes PassGate refuse.
    return static_cast<uint32_t>(reason) < N ? names[static_cast<size_t>(reason)] : std::string_view();
}

// The gate of a reason: allowed, and its key still "" for this user; the record goes out, then the key
// holds the reason's name.
template <class Send>
bool PassGate(platform::prefs::Preferences& prefs, std::string_view name, bool allowed, Send&& send) {
    // Refusing here leaves the key untouched, so an end event turned down too early can still be
    // sent later.
    if (name.empty() || !allowed) {
        return false;
    }
    const std::string key = PostKey(name);
    if (!IsTextGateOpen(prefs, key)) {
        return false;
    }
    // Sending comes before closing, so an exit between the two steps leaves the gate open and the
    // record may repeat rather than be lost.
    send();
    CloseTextGate(prefs, key, name);
    return true;
}

} // namespace

void SocialEvents::PostGVGEvent(EGVGReason reason, const GuildBattleInfo& info) {
    const std::string time = LocalClockText();
    // A reason outside the three cases posts nothing. Rank goes with end and claim, score with end
    // alone.
    switch (reason) {
    case EGVGReason::GVGStart:
        PostRecord(kGVGStartEvent, {time, info.guildId, info.memberCount, info.activityId});
        break;
    case EGVGReason::GVGEnd:
        PostRecord(kGVGEndEvent, {time, info.guildId, info.memberCount, info.activityId, info.rank, info.score});
        break;
    case EGVGReason::GVGClaim:
        PostRecord(kGVGClaimEvent, {time, info.guildId, info.memberCount, info.activityId, info.rank});
        break;
    }
}

void SocialEvents::PostPlayerRankEvent(EPRankReason reason, int32_t activityId, int32_t division,
                                       int32_t changeDivision, int32_t totalplayers) {
    const std::string time = LocalClockText();
    // Unlike the guild battle records, these put the activity id before the time. The total player
    // count is used by the end record alone.
    switch (reason) {
    case EPRankReason::PRankStart:
        PostRecord(kPlayerRankStartEvent, {activityId, time, division});
        break;
    case EPRankReason::PRankEnd:
        PostRecord(kPlayerRankEndEvent, {activityId, time, totalplayers, changeDivision, division});
        break;
    case EPRankReason::PRankView:
        PostRecord(kPlayerRankViewEvent, {activityId, time, changeDivision, division});
        break;
    }
}

void SocialEvents::PostLivingRoomEvent(ELivingRoomReason reason, int32_t value, int32_t value1) {
    switch (reason) {
    case ELivingRoomReason::LiveStream_Collect:
        PostRecord(kLiveStreamCollectEvent, {value, value1});
        break;
    case ELivingRoomReason::LiveStream_LootStart:
        PostRecord(kLiveStreamLootStartEvent, {value, value1});
        break;
    case ELivingRoomReason::LiveStream_LootEnd:
        PostRecord(kLiveStreamLootEndEvent, {value, value1});
        break;
    case ELivingRoomReason::LiveStream_Roam:
        // Roaming has no values to report, so both arguments are ignored.
        PostRecord(kLiveStreamRoamEvent, {});
        break;
    }
}

bool SocialEvents::PostGVGEventOnce(platform::prefs::Preferences& prefs, EGVGReason reason, bool inRewardState,
                                    const GuildBattleInfo& info) {
    // The reward state matters for the end reason alone; start and claim are always allowed. The
    // lambda may capture by reference because PassGate calls it before returning.
    return PassGate(prefs, NameOf(kGVGNames, static_cast<int32_t>(reason)),
                    reason != EGVGReason::GVGEnd || inRewardState, [&] { PostGVGEvent(reason, info); });
}

bool SocialEvents::PostPlayerRankEventOnce(platform::prefs::Preferences& prefs, EPRankReason reason, bool inRewardState,
                                           int32_t activityId, int32_t division, int32_t changeDivision,
                                           int32_t totalplayers) {
    return PassGate(prefs, NameOf(kPRankNames, static_cast<int32_t>(reason)),
                    reason != EPRankReason::PRankEnd || inRewardState,
                    [&] { PostPlayerRankEvent(reason, activityId, division, changeDivision, totalplayers); });
}

void SocialEvents::ClearGVGPostEvent(platform::prefs::Preferences& prefs) {
    // Reopens all three reasons, but for the current user only, since PostKey reads the user id at
    // the time of the call.
    for (const std::string_view name : kGVGNames) {
        prefs.SetString(PostKey(name), "");
    }
}

void SocialEvents::ClearPRankPostEvent(platform::prefs::Preferences& prefs) {
    for (const std::string_view name : kPRankNames) {
        prefs.SetString(PostKey(name), "");
    }
}

int32_t SocialEvents::CollectSeconds(int64_t previousUnix, int64_t serverNowUnix) {
    // Subtracts in 64 bits and clamps before narrowing, so 3,000,000,000 seconds becomes
    // 2,147,483,647 instead of wrapping. The result is negative when the previous time lies after
    // the server's.
    const int64_t seconds = serverNowUnix - previousUnix;
    return static_cast<int32_t>(
        std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t SocialEvents::LostLootToken(int32_t robbable, bool doubleBuff) {
    // Widened before doubling, so 2,000,000,000 doubled does not overflow; its quarter fits 32
    // bits again.
    const int64_t coins = static_cast<int64_t>(robbable) * (doubleBuff ? 2 : 1);
    // Adding 3 rounds the quarter up: 10 coins give 13 / 4 = 3, and with the buff 20 give 23 / 4 =
    // 5. Zero or negative amounts give 0, which the next line raises to the minimum of 1.
    const int64_t quarter = coins > 0 ? (coins + 3) / 4 : 0;
    return static_cast<int32_t>(std::max<int64_t>(quarter, 1));
}

void SocialEvents::SendBattleEnd(bool isSuccess, int32_t crown, int32_t levelId, int32_t movesOrigin,
                                 int32_t movesBuff) {
    // A loss reports 0 crowns whatever was passed in; the last value tells it apart from a win
    // with 0 crowns.
    PostRecord(kPVPBattleEndEvent, {isSuccess ? crown : 0, levelId, movesOrigin, movesBuff, isSuccess ? 1 : 0});
}

bool SocialEvents::SendGuildCollectStartOnce(int32_t activityId, int32_t version, int32_t guildId) {
    // Keyed by version alone, so the same version with another activity or guild id is refused
    // too.
    if (!Gates().collectStarted.insert(version).second) {
        return false;
    }
    PostRecord(kGuildCollectStartEvent, {activityId, version, guildId});
    return true;
}

bool SocialEvents::SendGuildCollectEndOnce(int32_t activityId, int32_t version, int32_t guildId, int32_t reward,
                                           int32_t guildPoint, int32_t myPoint, int32_t myRank) {
    // Does not look at the start set, so an end can go out without a start sent in this process.
    if (!Gates().collectEnded.insert(version).second) {
        return false;
    }
    PostRecord(kGuildCollectEndEvent, {activityId, version, guildId, reward, guildPoint, myPoint, myRank});
    return true;
}

void SocialEvents::SendGuildCollectClaim(int32_t activityId, int32_t version, int32_t guildId, int32_t stage,
                                         int32_t guildPoint, int32_t myPoint, int32_t oddTime) {
    // Stage 10000 leaves no record. Other stages have no once-only check, so each call posts.
    if (stage == 10000) {
        return;
    }
    PostRecord(kGuildCollectClaimEvent, {activityId, version, guildId, stage, guildPoint, myPoint, oddTime});
}

void SocialEvents::ResetForTests() {
    // Replaces both sets with empty ones; the preference keys are reset by the Clear functions
    // instead.
    Gates() = {};
}

} // namespace orvel::analytics
