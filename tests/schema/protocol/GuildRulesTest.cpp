/*
 * Exercises the guild rules around HeldGuild, which keeps the player's current guild, icon and own
 * member data between server replies. Replies are applied one after another to the same object, so
 * the later checks in a test rest on the state the earlier ones left. Request builders are checked
 * by the set of field numbers they would send, which also catches a field that should have stayed
 * out. The last tests cover ranks, the owner's leave dialog and guild-versus-guild scores on plain
 * messages, without a held guild.
 */
#include "schema/protocol/GuildRules.h"

#include "ProtocolTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::test {
namespace {

using namespace schema::protocol;
namespace cfg = ::Orvel::Match3::Config;
namespace gp = google::protobuf;

// Badge and group default to 0, which isn't written to the wire, so a guild made with an id alone
// looks like one that carries neither.
pb::GuildElem Elem(int32_t id, int32_t badge = 0, int32_t gvgGroup = 0) {
    pb::GuildElem elem;
    elem.mutable_guildbase()->set_guildid(id);
    elem.mutable_guildbase()->set_badgeid(badge);
    elem.mutable_guildbase()->set_gvggroupid(gvgGroup);
    return elem;
}

// The field numbers a message puts on the wire.
std::set<int> WireFields(const gp::Message& message) {
    std::vector<const gp::FieldDescriptor*> fields;
    // ListFields skips fields that aren't present, including plain numbers at 0 and empty strings,
    // and so matches what serialization writes.
    message.GetReflection()->ListFields(message, &fields);
    std::set<int> numbers;
    for (const auto* field : fields) {
        numbers.insert(field->number());
    }
    return numbers;
}

TEST(GuildRules, GuildDataReplacesOrClearsTheHeldGuild) {
    // 5 is the icon held before any guild data arrives; the first reply has badge 0 and must not
    // wipe it.
    HeldGuild held(5);
    pb::GetGuildDataReply reply;
    reply.mutable_commonreply();
    *reply.mutable_guild() = Elem(12, 0);
    reply.mutable_guildself()->set_lastrefreshtime(77);
    GuildReplyResult result = held.ApplyGuildDataReply(reply);
    ASSERT_TRUE(result.succeeded);
    EXPECT_EQ(held.GuildId(), 12);
    EXPECT_EQ(held.IconId(), 5) << "badge 0 keeps the icon held before";
    ASSERT_NE(held.Self(), nullptr);
    EXPECT_EQ(held.Self()->lastrefreshtime(), 77);

    reply.mutable_guild()->mutable_guildbase()->set_badgeid(9);
    // The reply replaces the held state rather than merging into it: without GuildSelf, Self()
    // becomes null and the earlier 77 is gone.
    reply.clear_guildself();
    held.ApplyGuildDataReply(reply);
    EXPECT_EQ(held.IconId(), 9);
    EXPECT_EQ(held.Self(), nullptr);

    // Both an error code and a missing guild. The code has to be looked at first, or a failed
    // request would throw the player out of guild 12.
    pb::GetGuildDataReply failed = reply;
    failed.mutable_commonreply()->set_code(2);
    failed.clear_guild();
    EXPECT_FALSE(held.ApplyGuildDataReply(failed).succeeded);
    EXPECT_EQ(held.GuildId(), 12);

    // With code 0, the missing guild does mean the player is in none. The result then also asks
    // for the player's own card to be fetched again.
    pb::GetGuildDataReply none;
    none.mutable_commonreply();
    result = held.ApplyGuildDataReply(none);
    EXPECT_TRUE(result.leftGuild);
    EXPECT_TRUE(result.refetchOwnCard);
    EXPECT_EQ(held.GuildId(), 0);
    EXPECT_EQ(held.Guild(), nullptr);
}

TEST(GuildRules, MembershipRepliesAdoptLeaveOrWait) {
    HeldGuild held;
    // Code 0 without a guild is a success here but adopts nothing, so succeeded and adopted must
    // be read separately.
    pb::ApplyGuildReply pending;
    pending.mutable_commonreply();
    GuildReplyResult result = held.ApplyApplyReply(pending);
    EXPECT_TRUE(result.succeeded);
    EXPECT_FALSE(result.adopted);
    EXPECT_FALSE(held.InGuild()) << "an application waiting for the owner";

    // The same reply with a guild in it is a direct entry. The new group id 44 is passed on in the
    // result, with gvgChanged set.
    pb::ApplyGuildReply joined = pending;
    *joined.mutable_guild() = Elem(3, 2, 44);
    result = held.ApplyApplyReply(joined);
    EXPECT_TRUE(result.adopted);
    EXPECT_EQ(result.gvgGroupId, 44);
    EXPECT_TRUE(result.gvgChanged);
    EXPECT_EQ(held.GuildId(), 3);

    pb::QuitAndApplyGuildReply switched;
    // Error code 8 comes together with guild 4, to show that a guild inside a failed reply is
    // ignored.
    switched.mutable_commonreply()->set_code(8);
    *switched.mutable_guild() = Elem(4);
    EXPECT_FALSE(held.ApplyQuitAndApplyReply(switched).succeeded);
    EXPECT_EQ(held.GuildId(), 3) << "a failure keeps the old guild";
    switched.mutable_commonreply()->set_code(0);
    EXPECT_TRUE(held.ApplyQuitAndApplyReply(switched).adopted);
    EXPECT_EQ(held.GuildId(), 4);
    // Unlike in an application reply, a missing guild with code 0 here means the old guild has
    // been left, so the held one is cleared.
    switched.clear_guild();
    result = held.ApplyQuitAndApplyReply(switched);
    EXPECT_TRUE(result.leftGuild);
    EXPECT_TRUE(result.gvgChanged);
    EXPECT_FALSE(held.InGuild());

    platform::log::Capture capture;
    pb::CreateGuildReply created;
    created.mutable_commonreply();
    // Creating a guild has no waiting state, so the reply must bring the guild to count as a
    // success.
    EXPECT_FALSE(held.ApplyCreateReply(created).succeeded) << "code 0 without the guild";
    *created.mutable_guild() = Elem(8);
    EXPECT_TRUE(held.ApplyCreateReply(created).adopted);

    // The quit reply has no guild to compare; success alone empties the held one, here guild 8.
    pb::QuitForGuildReply quit;
    quit.mutable_commonreply();
    result = held.ApplyQuitReply(quit);
    EXPECT_TRUE(result.leftGuild && result.refetchOwnCard && result.gvgChanged);
    EXPECT_FALSE(held.InGuild());
}

TEST(GuildRules, OwnerActionsAndTheirRequests) {
    HeldGuild held;
    pb::GetGuildDataReply data;
    data.mutable_commonreply();
    *data.mutable_guild() = Elem(12, 3);
    // Ownership is decided by comparing OwnerId with the player's account id.
    data.mutable_guild()->mutable_guildbase()->set_ownerid("u1");
    held.ApplyGuildDataReply(data);
    EXPECT_TRUE(IsGuildOwner(held.Guild(), "u1"));
    EXPECT_FALSE(IsGuildOwner(held.Guild(), "u2"));
    EXPECT_TRUE(CanKickMember(held.Guild(), "u1", "u2"));
    EXPECT_FALSE(CanKickMember(held.Guild(), "u1", "u1")) << "never the own row";
    EXPECT_FALSE(CanKickMember(held.Guild(), "u2", "u3")) << "not the owner";

    // Accepting leaves out field 5, OPType, as it stays 0; refusing sends 1.
    EXPECT_EQ(WireFields(BuildDealApplyRequest(kIdentity, 12, "a9", true)), (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(BuildDealApplyRequest(kIdentity, 12, "a9", false).optype(), 1);

    GuildSettingsArgs args;
    // Above the 200 main levels on purpose: the request holds 200, so a guild can't ask for a
    // level beyond the last one.
    args.requiredLevel = 250;
    args.mainLevelCount = 200;
    args.name = "Roses";
    const auto update = BuildUpdateGuildInfoRequest(kIdentity, 12, args);
    ASSERT_TRUE(update.has_value());
    EXPECT_EQ(update->requarelevel(), 200);
    EXPECT_EQ(WireFields(*update), (std::set<int>{1, 2, 3, 4, 8})) << "open, no City, no badge, no desc";
    // A required level of 0 is a default value, so field 4 vanishes from the set.
    args.requiredLevel = 0;
    EXPECT_EQ(WireFields(*BuildUpdateGuildInfoRequest(kIdentity, 12, args)), (std::set<int>{1, 2, 3, 8}));
    // Two characters are below the minimum of three, and the builder returns no request at all.
    args.name = "Ro";
    EXPECT_FALSE(BuildUpdateGuildInfoRequest(kIdentity, 12, args).has_value());

    GuildSettingsArgs edit;
    edit.requiredLevel = 10;
    edit.mainLevelCount = 200;
    edit.closed = true;
    edit.badgeId = 4;
    edit.name = "Lilies";
    edit.desc = "hi";
    // Kept after sending, because the server's reply carries no guild data. The held guild is
    // updated from this request once the reply reports success.
    const auto sent = BuildUpdateGuildInfoRequest(kIdentity, 12, edit);
    pb::UpdateGuildInfoReply stored;
    stored.mutable_commonreply();
    ASSERT_TRUE(held.ApplyUpdateGuildInfoReply(stored, *sent).succeeded);
    // A reference into the held guild, so it must not be used after a later reply replaces that
    // guild.
    const pb::Guild& guild = held.Guild()->guildbase();
    EXPECT_EQ(guild.requarelevel(), 10);
    // closed is stored as NeedApply 1.
    EXPECT_EQ(guild.needapply(), 1);
    EXPECT_EQ(guild.name(), "Lilies");
    EXPECT_EQ(guild.desc(), "hi");
    EXPECT_EQ(guild.badgeid(), 4);
    EXPECT_EQ(held.IconId(), 4);

    // This reply does bring the guild, and it is adopted as a whole, member count included.
    pb::KickGuildMemberReply kicked;
    kicked.mutable_commonreply();
    *kicked.mutable_guild() = Elem(12, 4);
    kicked.mutable_guild()->mutable_guildbase()->set_membercnt(3);
    EXPECT_TRUE(held.ApplyKickReply(kicked).adopted);
    EXPECT_EQ(held.Guild()->guildbase().membercnt(), 3);

    gp::RepeatedPtrField<pb::GuildMember> members;
    members.Add()->mutable_basedata()->set_accountid("a1");
    members.Add()->mutable_basedata()->set_accountid("a2");
    EXPECT_TRUE(RemoveGuildMember(members, "a1"));
    // The first matching row was removed, so a second try finds none and answers false without
    // touching a2.
    EXPECT_FALSE(RemoveGuildMember(members, "a1"));
    EXPECT_EQ(members.size(), 1);
}

TEST(GuildRules, CreatingNeedsDiamondsAndANameOfThreeUnits) {
    cfg::PBGuildConfigItem settings;
    settings.set_guildcost(500);
    // One diamond short of the cost fails although the name is fine. At exactly 500 the name
    // decides, and three units are enough.
    EXPECT_EQ(CheckGuildCreate(settings, 499, "Roses"), GuildCreateCheck::NotEnoughDiamonds);
    EXPECT_EQ(CheckGuildCreate(settings, 500, "Ro"), GuildCreateCheck::NameTooShort);
    EXPECT_EQ(CheckGuildCreate(settings, 500, "Ros"), GuildCreateCheck::Ok);
    EXPECT_EQ(Utf16Length("abc"), 3);
    // Four bytes of UTF-8 but two characters, so counting bytes would let names through that are
    // too short.
    EXPECT_EQ(Utf16Length("\xC3\xA9\xC3\xA9"), 2);
    EXPECT_EQ(Utf16Length("\xF0\x9F\x8C\xB9"), 2) << "one rose emoji is a surrogate pair";

    GuildSettingsArgs args;
    // A negative level is lifted to 0, the lower end of the range; the upper end is the main level
    // count.
    args.requiredLevel = -4;
    args.mainLevelCount = 50;
    args.name = "Roses";
    const auto request = BuildCreateGuildRequest(kIdentity, args);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->requarelevel(), 0);
    EXPECT_EQ(WireFields(*request).count(5), 0u) << "City never on the wire";
}

TEST(GuildRules, ListRequestsCarryOnlyTheirFields) {
    EXPECT_FALSE(BuildSearchGuildRequest(kIdentity, "ab").has_value());
    // Five units long but only spaces, so length alone isn't enough for a search.
    EXPECT_FALSE(BuildSearchGuildRequest(kIdentity, "     ").has_value());
    // The leading space counts towards the three units, and the text isn't trimmed.
    const auto search = BuildSearchGuildRequest(kIdentity, " ab");
    ASSERT_TRUE(search.has_value());
    EXPECT_EQ(search->searchinfo(), " ab") << "as typed";
    EXPECT_EQ(WireFields(*search), (std::set<int>{1, 2, 5}));
    EXPECT_EQ(WireFields(BuildRecommendGuildRequest(kIdentity, 30)), (std::set<int>{2, 4, 5}));
    // A false flag is simply absent from the wire; true sends GvgFlag 1. The rank list treats its
    // Language field the same way.
    EXPECT_EQ(WireFields(BuildMemberListRequest(kIdentity, 12, false)).count(5), 0u);
    EXPECT_EQ(BuildMemberListRequest(kIdentity, 12, true).gvgflag(), 1);
    EXPECT_EQ(WireFields(BuildGuildRankListRequest(kIdentity, false)).count(5), 0u);
    EXPECT_EQ(BuildGuildRankListRequest(kIdentity, true).language(), 1);
}

TEST(GuildRules, RankPlacesMarksAndStanding) {
    pb::GuildElem row = Elem(1);
    row.set_rank(7);
    // The regional list ignores the stored rank 7 and gives the index plus one; the other list
    // uses the stored rank.
    EXPECT_EQ(GuildRankPlace(row, 0, true), 1) << "regional: the list position";
    EXPECT_EQ(GuildRankPlace(row, 0, false), 7);
    // Rank 7 earns no mark, while rank 3 gives mark 3.
    EXPECT_EQ(GuildTopMark(row), 0);
    row.set_rank(3);
    EXPECT_EQ(GuildTopMark(row), 3);
    EXPECT_EQ(GuildStanding(row).key, "guild_GuildRank_Num");
    EXPECT_EQ(GuildStanding(row).num, 3);
    // Rank 0 means the guild has no place, so the standing falls back to the percentage, 15.
    row.set_rank(0);
    row.set_percent(15);
    EXPECT_EQ(GuildStanding(row).key, "guild_GuildRank_Percent");
    EXPECT_EQ(GuildStanding(row).num, 15);

    pb::Guild guild;
    guild.set_needapply(2);
    EXPECT_EQ(GuildJoinModeKey(guild), "UI_guild_clubType_open") << "only 1 is closed";
    guild.set_needapply(1);
    EXPECT_TRUE(GuildIsClosed(guild));
    guild.set_membercnt(4);
    cfg::PBGuildConfigItem settings;
    settings.set_peoplenum(30);
    EXPECT_EQ(GuildMemberCountText(guild, settings), "4/30");

    pb::GuildMember applicant;
    applicant.mutable_basedata()->set_accountid("a7");
    // Without a name the account id is shown, so a row is never blank while the id is set.
    EXPECT_EQ(MemberDisplayName(applicant), "a7");
    applicant.mutable_basedata()->set_name("Ann");
    EXPECT_EQ(MemberDisplayName(applicant), "Ann");

    gp::RepeatedPtrField<pb::GuildElem> recommended;
    *recommended.Add() = Elem(3);
    *recommended.Add() = Elem(4);
    pb::GuildElem applied = Elem(4);
    applied.set_isapplying(true);
    // The row is matched by guild id, not by position: guild 4 is the second entry and is replaced
    // there. An id that isn't listed adds nothing.
    EXPECT_TRUE(ReplaceRecommendedGuild(recommended, applied));
    EXPECT_TRUE(recommended.Get(1).isapplying());
    EXPECT_FALSE(ReplaceRecommendedGuild(recommended, Elem(5)));
}

TEST(GuildRules, TheOwnerLeaveConfirmationNamesAnotherMember) {
    pb::GuildElem guild = Elem(1);
    guild.mutable_guildbase()->set_ownerid("u1");
    guild.mutable_guildbase()->set_membercnt(1);
    auto alone = OwnerLeaveConfirmation(guild, "u1", false);
    // The flag picks between two texts for an owner who is the sole member: Confirm1 without it,
    // Confirm3 with it. No name is given, as nobody is left to name.
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(alone->key, "guild_GuildNotice_PresidentQuitConfirm1");
    EXPECT_TRUE(alone->name.empty());
    EXPECT_EQ(OwnerLeaveConfirmation(guild, "u1", true)->key, "guild_GuildNotice_PresidentQuitConfirm3");

    guild.mutable_guildbase()->set_membercnt(4);
    // The owner comes first in the member data, so taking the first entry blindly would name the
    // owner. After the swap below, m2 must still be found.
    guild.add_memberdata("u1");
    guild.add_memberdata("m2");
    auto named = OwnerLeaveConfirmation(guild, "u1", true);
    EXPECT_EQ(named->key, "guild_GuildNotice_PresidentQuitConfirm4");
    EXPECT_EQ(named->name, "m2");
    guild.mutable_memberdata()->SwapElements(0, 1);
    EXPECT_EQ(OwnerLeaveConfirmation(guild, "u1", false)->name, "m2");
    // m2 isn't the owner, so there is no owner's confirmation to show.
    EXPECT_FALSE(OwnerLeaveConfirmation(guild, "m2", false).has_value());
}

TEST(GuildRules, GuildVersusGuildMemberList) {
    pb::GetGuildMemberListReply reply;
    const char* ids[] = {"m1", "u1", "m3", "m4"};
    // Runs parallel to ids: the score at an index belongs to the member at that index.
    const int32_t scores[] = {9, 4, 0, 6};
    for (int i = 0; i < 4; ++i) {
        reply.add_memberlist()->mutable_basedata()->set_accountid(ids[i]);
        reply.add_gvgscores(scores[i]);
    }
    // The place is the position in the reply, not the order by score: u1 stands second with 4 and
    // is due a reward, while m4 with 6 stands fourth and isn't.
    EXPECT_EQ(GvgMemberRewardsDue(reply, "u1"), 1);
    EXPECT_EQ(GvgMemberRewardsDue(reply, "m4"), 0) << "fourth place";
    EXPECT_EQ(GvgMemberRewardsDue(reply, "m3"), 0) << "no score";
    const auto rows = GvgMemberPanelRows(reply);
    ASSERT_TRUE(rows.has_value());
    // The panel rows are sorted by score, giving m1 (9), m4 (6), u1 (4), m3 (0), so m4 moves up to
    // index 1. The score is put into Praise of the copied row.
    EXPECT_EQ(rows->members[1].basedata().accountid(), "m4");
    EXPECT_EQ(rows->members[1].basedata().praise(), 6);
    // m3 has score 0 and doesn't count as a contributor.
    EXPECT_EQ(rows->contributors, 3u);
    EXPECT_EQ(reply.memberlist(3).basedata().praise(), 0) << "the reply itself is not changed";

    // Five scores for four members: the pairing can't be relied on any more, so no reward is due
    // and no rows are built.
    reply.add_gvgscores(1);
    EXPECT_EQ(GvgMemberRewardsDue(reply, "u1"), 0) << "lists of different lengths";
    EXPECT_FALSE(GvgMemberPanelRows(reply).has_value());
}

} // namespace
} // namespace orvel::test
