#pragma once
// The guild battle, guild collect, player rank, make-up battle and live room records, their send
// functions and the once-only gates ("EventPost_{reason}_{user id}" in the preferences store). The
// senders never throw.

#include "analytics/core/Record.h"

#include <cstdint>
#include <set>
#include <span>

namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::analytics {

inline constexpr FieldSpec kGVGStartFields[] = {
    {"time", FieldType::Text},
    {"guildID", FieldType::Int},
    {"guildPNum", FieldType::Int},
    {"actID", FieldType::Int},
};
inline constexpr RecordSpec kGVGStartEvent{"GVGStart", kGVGStartFields};
inline constexpr FieldSpec kGVGEndFields[] = {
    {"time", FieldType::Text}, {"guildID", FieldType::Int},   {"guildPNum", FieldType::Int},
    {"actID", FieldType::Int}, {"guildRank", FieldType::Int}, {"guildScore", FieldType::Int},
};
inline constexpr RecordSpec kGVGEndEvent{"GVGEnd", kGVGEndFields};
inline constexpr FieldSpec kGVGClaimFields[] = {
    {"time", FieldType::Text}, {"guildID", FieldType::Int},   {"guildPNum", FieldType::Int},
    {"actID", FieldType::Int}, {"guildRank", FieldType::Int},
};
inline constexpr RecordSpec kGVGClaimEvent{"GVGClaim", kGVGClaimFields};
inline constexpr FieldSpec kGuildCollectStartFields[] = {
    {"activityId", FieldType::Int},
    {"activityVersion", FieldType::Int},
    {"guildId", FieldType::Int},
};
inline constexpr RecordSpec kGuildCollectStartEvent{"ev_TeamCollect_start", kGuildCollectStartFields};
inline constexpr FieldSpec kGuildCollectEndFields[] = {
    {"activityId", FieldType::Int}, {"activityVersion", FieldType::Int}, {"guildId", FieldType::Int},
    {"reward", FieldType::Int},     {"guild_point", FieldType::Int},     {"my_point", FieldType::Int},
    {"my_rank", FieldType::Int},
};
inline constexpr RecordSpec kGuildCollectEndEvent{"ev_TeamCollect_end", kGuildCollectEndFields};
inline constexpr FieldSpec kGuildCollectClaimFields[] = {
    {"activityId", FieldType::Int},  {"activityVersion", FieldType::Int}, {"guildId", FieldType::Int},
    {"reward_rank", FieldType::Int}, {"guild_point", FieldType::Int},     {"my_point", FieldType::Int},
    {"odd_time", FieldType::Int},
};
inline constexpr RecordSpec kGuildCollectClaimEvent{"ev_TeamCollect_claim", kGuildCollectClaimFields};
inline constexpr FieldSpec kPlayerRankStartFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
    {"division", FieldType::Int},
};
inline constexpr RecordSpec kPlayerRankStartEvent{"LeaderBoardStart", kPlayerRankStartFields};
inline constexpr FieldSpec kPlayerRankEndFields[] = {
    {"activityId", FieldType::Int},      {"time", FieldType::Text},     {"totalplayers", FieldType::Int},
    {"change_division", FieldType::Int}, {"finalRank", FieldType::Int},
};
inline constexpr RecordSpec kPlayerRankEndEvent{"LeaderBoardEnd", kPlayerRankEndFields};
inline constexpr FieldSpec kPlayerRankViewFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
    {"curRank", FieldType::Int},
    {"curDivision", FieldType::Int},
};
inline constexpr RecordSpec kPlayerRankViewEvent{"LeaderBoardView", kPlayerRankViewFields};
inline constexpr FieldSpec kPVPBattleStartFields[] = {
    {"crown", FieldType::Int},
    {"moveBuff", FieldType::Int},
    {"isSuit", FieldType::Int},
    {"isOOTD", FieldType::Int},
};
inline constexpr RecordSpec kPVPBattleStartEvent{"PVP_BattleStart", kPVPBattleStartFields};
inline constexpr FieldSpec kPVPBattleEndFields[] = {
    {"crown", FieldType::Int},     {"leveLId", FieldType::Int}, {"movesOrigin", FieldType::Int},
    {"movesBuff", FieldType::Int}, {"result", FieldType::Int},
};
inline constexpr RecordSpec kPVPBattleEndEvent{"PVP_BattleEnd", kPVPBattleEndFields};
inline constexpr FieldSpec kPVPRankChangeFields[] = {
    {"myRank", FieldType::Int},
    {"myCrown", FieldType::Int},
};
inline constexpr RecordSpec kPVPRankChangeEvent{"PVP_rank_change", kPVPRankChangeFields};
inline constexpr FieldSpec kPVPRefreshFields[] = {
    {"cost", FieldType::Int},
};
inline constexpr RecordSpec kPVPRefreshEvent{"PVP_refresh", kPVPRefreshFields};
inline constexpr FieldSpec kLiveStreamCollectFields[] = {
    {"collectToken", FieldType::Int},
    {"accurateTime", FieldType::Int},
};
inline constexpr RecordSpec kLiveStreamCollectEvent{"LiveStream_Collect", kLiveStreamCollectFields};
inline constexpr FieldSpec kLiveStreamLootStartFields[] = {
    {"lootTimes", FieldType::Int},
    {"lootToken", FieldType::Int},
};
inline constexpr RecordSpec kLiveStreamLootStartEvent{"LiveStream_LootStart", kLiveStreamLootStartFields};
inline constexpr FieldSpec kLiveStreamLootEndFields[] = {
    {"lootToken", FieldType::Int},
    {"result", FieldType::Int},
};
inline constexpr RecordSpec kLiveStreamLootEndEvent{"LiveStream_LootEnd", kLiveStreamLootEndFields};
inline constexpr RecordSpec kLiveStreamRoamEvent{"LiveStream_Roam", std::span<const FieldSpec>()};

enum class EGVGReason : int32_t { GVGStart = 0, GVGEnd = 1, GVGClaim = 2 };
enum class EPRankReason : int32_t { PRankStart = 0, PRankEnd = 1, PRankView = 2 };
enum class ELivingRoomReason : int32_t {
    LiveStream_Collect = 0,
    LiveStream_LootStart = 1,
    LiveStream_LootEnd = 2,
    LiveStream_Roam = 3,
};

// The guild and its place in the battle's rank list (0 where unknown).
struct GuildBattleInfo {
    int32_t guildId = 0;
    int32_t memberCount = 0;
    int32_t activityId = 0;
    int32_t rank = 0;
    int32_t score = 0;
};

struct SocialEvents {
    // A reason outside its enumeration sends nothing.
    static void PostGVGEvent(EGVGReason reason, const GuildBattleInfo& info);
    static void PostPlayerRankEvent(EPRankReason reason, int32_t activityId, int32_t division, int32_t changeDivision,
                                    int32_t totalplayers);
    static void PostLivingRoomEvent(ELivingRoomReason reason, int32_t value, int32_t value1);

    // The gates: open while "EventPost_{reason}_{user id}" holds "" (and, for the end reasons, while the
    // activity is in its reward state). Passing one stores the reason's name. True when sent.
    static bool PostGVGEventOnce(platform::prefs::Preferences& prefs, EGVGReason reason, bool inRewardState,
                                 const GuildBattleInfo& info);
    static bool PostPlayerRankEventOnce(platform::prefs::Preferences& prefs, EPRankReason reason, bool inRewardState,
                                        int32_t activityId, int32_t division, int32_t changeDivision,
                                        int32_t totalplayers);
    // A new battle version or a settled ladder: all three keys back to "".
    static void ClearGVGPostEvent(platform::prefs::Preferences& prefs);
    static void ClearPRankPostEvent(platform::prefs::Preferences& prefs);

    // Whole seconds from the previous collection (Unix seconds, 64-bit) to the server time now.
    static int32_t CollectSeconds(int64_t previousUnix, int64_t serverNowUnix);
    // Coins of a lost robbery: a quarter of what it could take (doubled with the double buff), rounded up,
    // at least 1.
    static int32_t LostLootToken(int32_t robbable, bool doubleBuff);

    // The battle's end: "result" 1 after a win and 0 after a loss; "crown" 0 after a loss.
    static void SendBattleEnd(bool isSuccess, int32_t crown, int32_t levelId, int32_t movesOrigin, int32_t movesBuff);

    // Guild collect: once per edition version while the game runs.
    static bool SendGuildCollectStartOnce(int32_t activityId, int32_t version, int32_t guildId);
    static bool SendGuildCollectEndOnce(int32_t activityId, int32_t version, int32_t guildId, int32_t reward,
                                        int32_t guildPoint, int32_t myPoint, int32_t myRank);
    // Not for the rank box (stage 10000).
    static void SendGuildCollectClaim(int32_t activityId, int32_t version, int32_t guildId, int32_t stage,
                                      int32_t guildPoint, int32_t myPoint, int32_t oddTime);

    static void ResetForTests();
};

} // namespace orvel::analytics
