/*
 * Turns successful guild replies into changes of the held guild and builds the requests that lead
 * to those replies. Each Apply method checks ReplySucceeded first, so a failed reply leaves the
 * held state alone, then changes the guild record, the UserGuild and the icon and returns flags
 * telling the caller what to do next. Adopt and Forget are the shared steps for gaining and losing
 * a guild. The request builders hold no state: they copy their arguments onto a request made from
 * the identity, and those with a minimum text length return nothing when it is not met. The
 * remaining functions derive rights, texts and guild-versus-guild rows from records passed in.
 */
#include "schema/protocol/GuildRules.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/ReplyStatus.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace orvel::schema::protocol {

namespace log = platform::log;

// Shared by the create, apply, quit-and-apply and kick replies. The old UserGuild is dropped
// because these paths carry no new one, so Self() is null until a guild data or lives reply brings
// it. The group id is handed out in the result, so the caller need not read the record again.
GuildReplyResult HeldGuild::Adopt(const pb::GuildElem& guild) {
    m_guild = guild;
    m_self.reset();
    // The icon is worked out from the icon in use and the record's badge, so the old m_iconId is
    // an input here and must not be reset first.
    m_iconId = config::FollowGuildRecordBadge(m_iconId, guild.guildbase().badgeid());
    GuildReplyResult result;
    result.succeeded = true;
    result.adopted = true;
    result.gvgGroupId = guild.guildbase().gvggroupid();
    result.gvgChanged = true;
    return result;
}

// Both records go together, so no UserGuild outlives its guild; GuildId() then gives 0 and
// InGuild() false. The icon in use stays as it was.
void HeldGuild::Forget() {
    m_guild.reset();
    m_self.reset();
}

GuildReplyResult HeldGuild::ApplyCreateReply(const pb::CreateGuildReply& reply) {
    if (!ReplySucceeded(reply)) {
        return {};
    }
    // The default result has succeeded false, so the caller sees the same outcome as for a refused
    // creation.
    if (!reply.has_guild()) {
        log::Error("[Guild] a successful create reply without the guild; nothing changes");
        return {};
    }
    return Adopt(reply.guild());
}

// This is a refresh, not a join: adopted and gvgChanged stay false and gvgGroupId stays 0 even
// when the record is replaced. A missing guild in a successful reply is a real answer here and
// clears the held one, unlike in the create and kick replies.
GuildReplyResult HeldGuild::ApplyGuildDataReply(const pb::GetGuildDataReply& reply) {
    GuildReplyResult result;
    if (!ReplySucceeded(reply)) {
        return result;
    }
    result.succeeded = true;
    if (!reply.has_guild()) {
        Forget();
        result.leftGuild = true;
        result.refetchOwnCard = true;
        return result;
    }
    m_guild = reply.guild();
    if (reply.has_guildself()) {
        m_self = reply.guildself();
    } else {
        // The UserGuild is cleared rather than kept, so the held pair always comes from the same
        // reply.
        m_self.reset();
    }
    m_iconId = config::FollowGuildRecordBadge(m_iconId, reply.guild().guildbase().badgeid());
    return result;
}

GuildReplyResult HeldGuild::ApplyApplyReply(const pb::ApplyGuildReply& reply) {
    if (!ReplySucceeded(reply)) {
        return {};
    }
    // A pending application sets succeeded alone and leaves any held guild in place; callers tell
    // it from a join by adopted being false.
    if (!reply.has_guild()) {
        GuildReplyResult pending;
        pending.succeeded = true;
        return pending;
    }
    return Adopt(reply.guild());
}

GuildReplyResult HeldGuild::ApplyQuitReply(const pb::QuitForGuildReply& reply) {
    GuildReplyResult result;
    if (!ReplySucceeded(reply)) {
        return result;
    }
    Forget();
    result.succeeded = true;
    result.leftGuild = true;
    result.refetchOwnCard = true;
    // gvgGroupId keeps its default 0 here, so the change event goes out with no group.
    result.gvgChanged = true;
    return result;
}

GuildReplyResult HeldGuild::ApplyQuitAndApplyReply(const pb::QuitAndApplyGuildReply& reply) {
    if (!ReplySucceeded(reply)) {
        return {};
    }
    // When the new guild comes with the reply, Adopt overwrites the old one directly and leftGuild
    // stays false, since the player ends up in a guild.
    if (reply.has_guild()) {
        return Adopt(reply.guild());
    }
    // The application may still be open, but the old guild is already gone, so the held records
    // must be cleared now.
    Forget();
    GuildReplyResult result;
    result.succeeded = true;
    result.leftGuild = true;
    result.gvgChanged = true;
    return result;
}

GuildReplyResult HeldGuild::ApplyKickReply(const pb::KickGuildMemberReply& reply) {
    if (!ReplySucceeded(reply)) {
        return {};
    }
    if (!reply.has_guild()) {
        log::Warning("[Guild] a successful kick reply without the guild; the held guild stays");
        GuildReplyResult kept;
        kept.succeeded = true;
        return kept;
    }
    // Going through Adopt means a kick also clears the UserGuild and reports adopted and
    // gvgChanged, although the player stays in the same guild.
    return Adopt(reply.guild());
}

// The new values are read from the request, not the reply, so `sent` must be the very request this
// reply answers. All five are written, including those the owner did not edit.
GuildReplyResult HeldGuild::ApplyUpdateGuildInfoReply(const pb::UpdateGuildInfoReply& reply,
                                                      const pb::UpdateGuildInfoRequest& sent) {
    GuildReplyResult result;
    if (!ReplySucceeded(reply)) {
        return result;
    }
    result.succeeded = true;
    // The guild may have been lost while the request was under way; the update still counts as
    // succeeded, but there is no record to write to.
    if (!m_guild) {
        return result;
    }
    pb::Guild& guild = *m_guild->mutable_guildbase();
    guild.set_requarelevel(sent.requarelevel());
    guild.set_needapply(sent.needapply());
    guild.set_name(sent.name());
    guild.set_desc(sent.desc());
    guild.set_badgeid(sent.badgeid());
    m_iconId = config::FollowGuildRecordBadge(m_iconId, sent.badgeid());
    return result;
}

GuildReplyResult HeldGuild::ApplySendLifeMsgReply(const pb::SendGuildLifeMsgReply& reply) {
    GuildReplyResult result;
    if (!ReplySucceeded(reply)) {
        return result;
    }
    result.succeeded = true;
    if (reply.has_guildself()) {
        m_self = reply.guildself();
    } else {
        m_self.reset();
    }
    return result;
}

// The empty check matters because an unset ownerid reads as an empty string, which would otherwise
// match a player without an id.
bool IsGuildOwner(const pb::GuildElem* guild, std::string_view userId) {
    return guild != nullptr && !userId.empty() && guild->guildbase().ownerid() == userId;
}

// Whether memberId is really in the guild is not checked here.
bool CanKickMember(const pb::GuildElem* ownGuild, std::string_view userId, std::string_view memberId) {
    return IsGuildOwner(ownGuild, userId) && !memberId.empty() && memberId != userId;
}

int32_t Utf16Length(std::string_view utf8) {
    return platform::utf8::Utf16Length(utf8);
}

GuildCreateCheck CheckGuildCreate(const cfg::PBGuildConfigItem& settings, int64_t diamonds,
                                  std::string_view filteredName) {
    // The order decides the answer when both fail: too few diamonds and a two-unit name give
    // NotEnoughDiamonds.
    if (!config::CanAffordGuild(settings, diamonds)) {
        return GuildCreateCheck::NotEnoughDiamonds;
    }
    if (Utf16Length(filteredName) < kGuildMinNameLength) {
        return GuildCreateCheck::NameTooShort;
    }
    return GuildCreateCheck::Ok;
}

namespace {

int32_t ClampLevel(const GuildSettingsArgs& args) {
    // The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when the
    // upper bound is below the lower. With 300 levels a required level of 500 becomes 300; with a
    // count of 0 or less the result is 0.
    return std::clamp(args.requiredLevel, 0, std::max(0, args.mainLevelCount));
}

bool IsBlank(std::string_view text) {
    // The cast is needed because bytes of non-ASCII UTF-8 text can be negative as char, which
    // std::isspace does not accept. Empty text counts as blank.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

std::optional<pb::CreateGuildRequest> BuildCreateGuildRequest(const RequestIdentity& identity,
                                                              const GuildSettingsArgs& args) {
    // The length is in UTF-16 units, not bytes or visible characters: "ab" is refused, while one
    // letter and an emoji outside the basic plane make three units and pass.
    if (Utf16Length(args.name) < kGuildMinNameLength) {
        return std::nullopt;
    }
    auto request = MakeRequest<pb::CreateGuildRequest>(identity);
    request.set_requarelevel(ClampLevel(args));
    request.set_needapply(args.closed ? 1 : 0);
    request.set_badgeid(args.badgeId);
    request.set_name(args.name);
    request.set_desc(args.desc);
    return request;
}

std::optional<pb::UpdateGuildInfoRequest> BuildUpdateGuildInfoRequest(const RequestIdentity& identity, int32_t guildId,
                                                                      const GuildSettingsArgs& args) {
    if (Utf16Length(args.name) < kGuildMinNameLength) {
        return std::nullopt;
    }
    auto request = MakeRequest<pb::UpdateGuildInfoRequest>(identity);
    request.set_guildid(guildId);
    request.set_requarelevel(ClampLevel(args));
    request.set_needapply(args.closed ? 1 : 0);
    request.set_badgeid(args.badgeId);
    request.set_name(args.name);
    request.set_desc(args.desc);
    return request;
}

pb::ApplyGuildRequest BuildApplyGuildRequest(const RequestIdentity& identity, int32_t guildId, int32_t saveLevel) {
    auto request = MakeRequest<pb::ApplyGuildRequest>(identity);
    request.set_guildid(guildId);
    request.set_level(saveLevel);
    return request;
}

pb::QuitForGuildRequest BuildQuitGuildRequest(const RequestIdentity& identity, int32_t guildId) {
    auto request = MakeRequest<pb::QuitForGuildRequest>(identity);
    request.set_guildid(guildId);
    return request;
}

pb::DealGuildApplyRequest BuildDealApplyRequest(const RequestIdentity& identity, int32_t guildId,
                                                std::string_view memberId, bool accept) {
    auto request = MakeRequest<pb::DealGuildApplyRequest>(identity);
    request.set_guildid(guildId);
    request.set_memberid(std::string(memberId));
    request.set_optype(accept ? 0 : 1);
    return request;
}

pb::KickGuildMemberRequest BuildKickMemberRequest(const RequestIdentity& identity, int32_t guildId,
                                                  std::string_view memberId) {
    auto request = MakeRequest<pb::KickGuildMemberRequest>(identity);
    request.set_guildid(guildId);
    request.set_memberid(std::string(memberId));
    return request;
}

// Removes the first match alone and returns at once, as the indexes shift after the deletion. The
// other entries keep their order, and a guild record's member count is not touched.
bool RemoveGuildMember(google::protobuf::RepeatedPtrField<pb::GuildMember>& list, std::string_view accountId) {
    for (int i = 0; i < list.size(); ++i) {
        if (list.Get(i).basedata().accountid() == accountId) {
            list.DeleteSubrange(i, 1);
            return true;
        }
    }
    return false;
}

std::optional<GuildLeaveConfirmation> OwnerLeaveConfirmation(const pb::GuildElem& guild, std::string_view userId,
                                                             bool switchingGuild) {
    if (!IsGuildOwner(&guild, userId)) {
        return std::nullopt;
    }
    // The count comes from the guild base, while the name below comes from the separate MemberData
    // list, so the two need not agree in size.
    if (guild.guildbase().membercnt() <= 1) {
        return GuildLeaveConfirmation{
            switchingGuild ? "guild_GuildNotice_PresidentQuitConfirm3" : "guild_GuildNotice_PresidentQuitConfirm1", {}};
    }
    GuildLeaveConfirmation confirmation{
        switchingGuild ? "guild_GuildNotice_PresidentQuitConfirm4" : "guild_GuildNotice_PresidentQuitConfirm2", {}};
    const auto& members = guild.memberdata();
    if (!members.empty()) {
        // The size test keeps index 1 within the list. For owner "a", the list {a, b} gives b and
        // {b, a} gives b as well; an empty list leaves the name empty.
        const int index = members.Get(0) == userId && members.size() > 1 ? 1 : 0;
        confirmation.name = members.Get(index);
    }
    return confirmation;
}

std::optional<pb::SearchGuildRequest> BuildSearchGuildRequest(const RequestIdentity& identity, std::string_view text) {
    // Three spaces would pass the length test, so blank text is refused separately.
    if (IsBlank(text) || Utf16Length(text) < kGuildMinNameLength) {
        return std::nullopt;
    }
    auto request = MakeRequest<pb::SearchGuildRequest>(identity);
    request.set_searchinfo(std::string(text));
    return request;
}

pb::GetRecommendGuildListRequest BuildRecommendGuildRequest(const RequestIdentity& identity, int32_t saveLevel) {
    auto request = MakeRequest<pb::GetRecommendGuildListRequest>(identity);
    request.set_level(saveLevel);
    return request;
}

pb::GetGuildApplyListRequest BuildApplyListRequest(const RequestIdentity& identity, int32_t guildId) {
    auto request = MakeRequest<pb::GetGuildApplyListRequest>(identity);
    request.set_guildid(guildId);
    return request;
}

pb::GetGuildMemberListRequest BuildMemberListRequest(const RequestIdentity& identity, int32_t guildId, bool gvgScores) {
    auto request = MakeRequest<pb::GetGuildMemberListRequest>(identity);
    request.set_guildid(guildId);
    request.set_gvgflag(gvgScores ? 1 : 0);
    return request;
}

pb::GetGuildDetailRequest BuildGuildDetailRequest(const RequestIdentity& identity, int32_t guildId) {
    auto request = MakeRequest<pb::GetGuildDetailRequest>(identity);
    request.set_guildid(guildId);
    return request;
}

pb::GetGuildRankListRequest BuildGuildRankListRequest(const RequestIdentity& identity, bool regional) {
    auto request = MakeRequest<pb::GetGuildRankListRequest>(identity);
    request.set_language(regional ? 1 : 0);
    return request;
}

// False means no row had that id; the list is then unchanged and the guild is not added.
bool ReplaceRecommendedGuild(google::protobuf::RepeatedPtrField<pb::GuildElem>& recommended,
                             const pb::GuildElem& guild) {
    for (pb::GuildElem& row : recommended) {
        if (row.guildbase().guildid() == guild.guildbase().guildid()) {
            row = guild;
            return true;
        }
    }
    return false;
}

int32_t GuildRankPlace(const pb::GuildElem& row, int position, bool regional) {
    // `position` counts from 0: the regional row at position 4 shows 5 whatever its Rank is.
    return regional ? position + 1 : row.rank();
}

int32_t GuildTopMark(const pb::GuildElem& row) {
    return row.rank() >= 1 && row.rank() <= 3 ? row.rank() : 0;
}

GuildStandingText GuildStanding(const pb::GuildElem& guild) {
    // A rank of 0 or below counts as unranked.
    if (guild.rank() >= 1) {
        return {"guild_GuildRank_Num", guild.rank()};
    }
    return {"guild_GuildRank_Percent", guild.percent()};
}

bool GuildIsClosed(const pb::Guild& guild) {
    return guild.needapply() == 1;
}

std::string_view GuildJoinModeKey(const pb::Guild& guild) {
    return GuildIsClosed(guild) ? "UI_guild_clubType_closed" : "UI_guild_clubType_open";
}

std::string GuildMemberCountText(const pb::Guild& guild, const cfg::PBGuildConfigItem& settings) {
    return fmt::format("{}/{}", guild.membercnt(), settings.peoplenum());
}

// Returns a reference into `member`, so the text must not be used after the member is gone; do not
// pass a temporary and keep the result.
const std::string& MemberDisplayName(const pb::GuildMember& member) {
    return member.basedata().name().empty() ? member.basedata().accountid() : member.basedata().name();
}

// Members and scores are matched by index, hence the length check. Places are the reply's own
// order, with no sorting: a player at index 2 is judged as place 3 with the score at index 2. A
// player further down, or not listed, gets 0.
int32_t GvgMemberRewardsDue(const pb::GetGuildMemberListReply& reply, std::string_view userId) {
    if (reply.memberlist_size() != reply.gvgscores_size()) {
        return 0;
    }
    for (int i = 0; i < reply.memberlist_size() && i < 3; ++i) {
        if (reply.memberlist(i).basedata().accountid() == userId) {
            return config::GvgMemberReminderDue(i + 1, reply.gvgscores(i)) ? 1 : 0;
        }
    }
    return 0;
}

std::optional<GvgMemberRows> GvgMemberPanelRows(const pb::GetGuildMemberListReply& reply) {
    if (reply.memberlist_size() != reply.gvgscores_size()) {
        log::Warning("[GVG] {} members but {} scores; the member list is not shown", reply.memberlist_size(),
                     reply.gvgscores_size());
        return std::nullopt;
    }
    GvgMemberRows rows;
    // Works on copies, so the reply keeps its own Praise values and order.
    rows.members.assign(reply.memberlist().begin(), reply.memberlist().end());
    for (size_t i = 0; i < rows.members.size(); ++i) {
        // The scores must be written into the members before sorting; afterwards the indexes no
        // longer match the score list.
        rows.members[i].mutable_basedata()->set_praise(reply.gvgscores(static_cast<int>(i)));
    }
    std::stable_sort(rows.members.begin(), rows.members.end(), [](const pb::GuildMember& a, const pb::GuildMember& b) {
        return a.basedata().praise() > b.basedata().praise();
    });
    // As the rows are sorted highest first, this count is also the index of the first member below
    // the divider: scores 5, 0, 9 become 9, 5, 0 with 2 contributors.
    rows.contributors = static_cast<size_t>(std::count_if(
        rows.members.begin(), rows.members.end(), [](const pb::GuildMember& m) { return m.basedata().praise() >= 1; }));
    return rows;
}

} // namespace orvel::schema::protocol
