#pragma once
// Guilds: the player's own guild as the client holds it and what each guild reply does to it, the owner's
// administration, the request builders of the guild paths, and the small rules of the guild lists.

#include "schema/protocol/RequestIdentity.h"

#include "PBGuild.pb.h"
#include "PBKxGuild.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::schema::protocol {

namespace cfg = ::Orvel::Match3::Config;

// What a guild reply did to the held guild.
struct GuildReplyResult {
    bool succeeded = false;
    bool adopted = false;        // a guild record became the player's guild
    bool leftGuild = false;      // the player is now in no guild
    int32_t gvgGroupId = 0;      // the adopted guild's GVGGroupID, for the guild-versus-guild controller
    bool gvgChanged = false;     // raise the guild-versus-guild change event
    bool refetchOwnCard = false; // ask for the player's own card again
};

// The player's guild: one GuildElem, the player's UserGuild, and the guild icon in use. The guild id is the
// GuildID of the held record's GuildBase, 0 without one.
class HeldGuild {
public:
    explicit HeldGuild(int32_t defaultIcon = 0) : m_iconId(defaultIcon) {}

    const pb::GuildElem* Guild() const { return m_guild ? &*m_guild : nullptr; }
    const pb::UserGuild* Self() const { return m_self ? &*m_self : nullptr; }
    int32_t GuildId() const { return m_guild ? m_guild->guildbase().guildid() : 0; }
    bool InGuild() const { return GuildId() != 0; }
    int32_t IconId() const { return m_iconId; }

    // Create: the new guild becomes the player's (a success without it is taken as a failure, logged).
    GuildReplyResult ApplyCreateReply(const pb::CreateGuildReply& reply);
    // Guild data: with a guild, guild and UserGuild are replaced; without one the player has no guild.
    GuildReplyResult ApplyGuildDataReply(const pb::GetGuildDataReply& reply);
    // Apply: with a guild the player is now its member; without one the application is pending.
    GuildReplyResult ApplyApplyReply(const pb::ApplyGuildReply& reply);
    GuildReplyResult ApplyQuitReply(const pb::QuitForGuildReply& reply);
    // Quit and apply: with a guild the player joined it; without one the player is in no guild.
    GuildReplyResult ApplyQuitAndApplyReply(const pb::QuitAndApplyGuildReply& reply);
    // Kick: the guild after the removal replaces the held one (a success without it keeps the held one).
    GuildReplyResult ApplyKickReply(const pb::KickGuildMemberReply& reply);
    // Update: the five sent settings are written into the held guild.
    GuildReplyResult ApplyUpdateGuildInfoReply(const pb::UpdateGuildInfoReply& reply,
                                               const pb::UpdateGuildInfoRequest& sent);
    // Asking for lives: the UserGuild of the reply replaces the held one (absent: none, ask again at once).
    GuildReplyResult ApplySendLifeMsgReply(const pb::SendGuildLifeMsgReply& reply);

private:
    GuildReplyResult Adopt(const pb::GuildElem& guild);
    void Forget();

    std::optional<pb::GuildElem> m_guild;
    std::optional<pb::UserGuild> m_self;
    int32_t m_iconId = 0;
};

// ---- owner and administration ----

bool IsGuildOwner(const pb::GuildElem* guild, std::string_view userId);
// The owner removes any member but themself; nobody else removes anyone.
bool CanKickMember(const pb::GuildElem* ownGuild, std::string_view userId, std::string_view memberId);

// Length in UTF-16 units, as the name and search limits count.
int32_t Utf16Length(std::string_view utf8);
inline constexpr int32_t kGuildMinNameLength = 3;
inline constexpr std::string_view kGuildNameTip = "Name_Is_Null";
inline constexpr std::string_view kGuildSearchTip = "text_Is_too_short";

enum class GuildCreateCheck { Ok = 0, NotEnoughDiamonds = 1, NameTooShort = 2 };
// Diamonds first (the shop opens), then the filtered name (kGuildNameTip).
GuildCreateCheck CheckGuildCreate(const cfg::PBGuildConfigItem& settings, int64_t diamonds,
                                  std::string_view filteredName);

struct GuildSettingsArgs {
    int32_t requiredLevel = 0; // clamped to 0 .. mainLevelCount
    int32_t mainLevelCount = 0;
    bool closed = false; // NeedApply 1
    int32_t badgeId = 0;
    std::string name; // create: after the word filter; update: as edited
    std::string desc;
};
// City is never set. Nothing for a name shorter than three units.
std::optional<pb::CreateGuildRequest> BuildCreateGuildRequest(const RequestIdentity& identity,
                                                              const GuildSettingsArgs& args);
std::optional<pb::UpdateGuildInfoRequest> BuildUpdateGuildInfoRequest(const RequestIdentity& identity, int32_t guildId,
                                                                      const GuildSettingsArgs& args);

pb::ApplyGuildRequest BuildApplyGuildRequest(const RequestIdentity& identity, int32_t guildId, int32_t saveLevel);
pb::QuitForGuildRequest BuildQuitGuildRequest(const RequestIdentity& identity, int32_t guildId);
// Accept (OPType 0, not written) or refuse (1).
pb::DealGuildApplyRequest BuildDealApplyRequest(const RequestIdentity& identity, int32_t guildId,
                                                std::string_view memberId, bool accept);
pb::KickGuildMemberRequest BuildKickMemberRequest(const RequestIdentity& identity, int32_t guildId,
                                                  std::string_view memberId);

// Removes the decided applicant or the kicked member from a held list; true when one was there.
bool RemoveGuildMember(google::protobuf::RepeatedPtrField<pb::GuildMember>& list, std::string_view accountId);

// The owner's leave confirmation: alone ("..Confirm1", switching "..Confirm3") or naming a member
// ("..Confirm2", switching "..Confirm4") whose name replaces "{name}": MemberData entry 0, or entry 1 when
// entry 0 is the player. Nothing for a player who is not the owner.
struct GuildLeaveConfirmation {
    std::string_view key;
    std::string name; // empty for the alone-owner texts
};
std::optional<GuildLeaveConfirmation> OwnerLeaveConfirmation(const pb::GuildElem& guild, std::string_view userId,
                                                             bool switchingGuild);

// ---- lists ----

// Not blank and at least three units, sent as typed; nothing otherwise (kGuildSearchTip).
std::optional<pb::SearchGuildRequest> BuildSearchGuildRequest(const RequestIdentity& identity, std::string_view text);
pb::GetRecommendGuildListRequest BuildRecommendGuildRequest(const RequestIdentity& identity, int32_t saveLevel);
pb::GetGuildApplyListRequest BuildApplyListRequest(const RequestIdentity& identity, int32_t guildId);
pb::GetGuildMemberListRequest BuildMemberListRequest(const RequestIdentity& identity, int32_t guildId, bool gvgScores);
pb::GetGuildDetailRequest BuildGuildDetailRequest(const RequestIdentity& identity, int32_t guildId);
pb::GetGuildRankListRequest BuildGuildRankListRequest(const RequestIdentity& identity, bool regional);

// After an application that brought a guild: it replaces the held recommended row of the same guild id.
bool ReplaceRecommendedGuild(google::protobuf::RepeatedPtrField<pb::GuildElem>& recommended,
                             const pb::GuildElem& guild);

// The place a rank row shows: Rank in the overall ranking, the 1-based list position in the regional one.
int32_t GuildRankPlace(const pb::GuildElem& row, int position, bool regional);
// The top mark follows Rank in both rankings: 1, 2 or 3; 0 for none.
int32_t GuildTopMark(const pb::GuildElem& row);
// The guild's standing: "guild_GuildRank_Num" with Rank when ranked, else "guild_GuildRank_Percent" with Percent.
struct GuildStandingText {
    std::string_view key;
    int32_t num = 0;
};
GuildStandingText GuildStanding(const pb::GuildElem& guild);

// Closed (applications wait for the owner) only for NeedApply 1.
bool GuildIsClosed(const pb::Guild& guild);
std::string_view GuildJoinModeKey(const pb::Guild& guild);
// "{0}/{1}": members against peopleNum.
std::string GuildMemberCountText(const pb::Guild& guild, const cfg::PBGuildConfigItem& settings);
// An applicant without a name is listed under the user id.
const std::string& MemberDisplayName(const pb::GuildMember& member);

// Guild versus guild member list (GVGFlag 1): one member reward is due when the player stands at place 1 to
// 3 with a score above 0; none when the two lists differ in length.
int32_t GvgMemberRewardsDue(const pb::GetGuildMemberListReply& reply, std::string_view userId);
// The event panel's copy: each score written into its member's Praise, members sorted by it, highest first
// (ties keep the list's order); `contributors` is the count of members scoring 1 or more, shown before the
// divider. Nothing when the lists differ in length.
struct GvgMemberRows {
    std::vector<pb::GuildMember> members;
    size_t contributors = 0;
};
std::optional<GvgMemberRows> GvgMemberPanelRows(const pb::GetGuildMemberListReply& reply);

} // namespace orvel::schema::protocol
