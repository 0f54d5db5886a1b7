/*
 * Keeps the guild collect and battle records in step with the server's runs and the daily 05:00
 * UTC refresh. Guild collect cycles between -1 (opening due) and the run's version:
 * CheckGuildCollectVersion creates the record, OpenGuildCollectRun stores the version and
 * CloseGuildCollectRun returns it to -1. Ranked battles compare the stored version with the
 * reply's and start over when the reply is newer.
 */
#include "schema/player/VersionedActivityRecords.h"

#include "schema/player/RecordValues.h"

#include <algorithm>

namespace orvel::schema::player {

void CheckGuildCollectVersion(cfg::PBKxPlayer& player, int32_t runVersion) {
    if (!player.has_guild_collect()) {
        player.mutable_guild_collect()->set_version(kGuildCollectOpeningDue);
        return;
    }
    auto& collect = *player.mutable_guild_collect();
    // A record at -1 also passes for a run version of 0 or more, so boxes left by a closed run are
    // cleared here; CloseGuildCollectRun keeps them.
    if (collect.version() < runVersion) {
        collect.set_version(kGuildCollectOpeningDue);
        collect.clear_get_giftboxs();
    }
}

bool CloseGuildCollectRun(cfg::PBKxPlayer& player) {
    if (!player.has_guild_collect() || player.guild_collect().version() < 0) {
        return false;
    }
    player.mutable_guild_collect()->set_version(kGuildCollectOpeningDue);
    return true;
}

bool OpenGuildCollectRun(cfg::PBKxPlayer& player, int32_t runVersion) {
    if (!player.has_guild_collect() || player.guild_collect().version() >= 0) {
        return false;
    }
    player.mutable_guild_collect()->set_version(runVersion);
    return true;
}

bool IsGetGiftBox(const cfg::PBKxPlayer& player, int32_t stage) {
    const auto& boxes = player.guild_collect().get_giftboxs();
    return std::find(boxes.begin(), boxes.end(), stage) != boxes.end();
}

// Appends without looking for the stage, so callers ask IsGetGiftBox first to keep the list free
// of duplicates.
void SetGetGiftBox(cfg::PBKxPlayer& player, int32_t stage) {
    player.mutable_guild_collect()->add_get_giftboxs(stage);
}

bool ResetPveRefreshesIfDue(cfg::PBKxPlayer& player, DateTime serverNow) {
    // A time never stored reads as 0 and is therefore due. In the very second of the stored time
    // nothing is reset yet.
    if (!(player.pvenextrefreshtime() < ToUnixSeconds(serverNow))) {
        return false;
    }
    player.set_pveuserefreshnum(0);
    player.set_pvenextrefreshtime(ToUnixSeconds(Next0500UtcAfterToday(serverNow)));
    return true;
}

bool InitRankPvpData(cfg::PBKxPlayer& player, int32_t freeTimes) {
    if (player.has_rankpvpdata()) {
        return false;
    }
    auto& data = *player.mutable_rankpvpdata();
    data.set_winnums(1);
    data.set_refreshcount(freeTimes);
    return true;
}

bool ApplyRankPvpState(cfg::PBKxPlayer& player, bool heldRun, std::optional<int32_t> serverStars, int32_t runVersion,
                       int32_t freeTimes) {
    auto& data = *player.mutable_rankpvpdata();
    // Stars can change here although the function then returns false, so false does not mean the
    // record is untouched.
    if (heldRun && serverStars) {
        data.set_winnums(*serverStars);
    }
    if (!serverStars || data.version() >= runVersion) {
        return false;
    }
    // The version has to be stored with the reset, or the next reply for the same run would wipe
    // the stars and attempts again. nextrefreshtime is left as it was.
    data.set_version(runVersion);
    data.set_winnums(*serverStars);
    data.set_isopeningpanel(false);
    data.set_refreshcount(freeTimes);
    return true;
}

bool TopUpRankPvpAttempts(cfg::PBKxPlayer& player, DateTime serverNow, int32_t freeTimes) {
    auto& data = *player.mutable_rankpvpdata();
    if (!(data.nextrefreshtime() < ToUnixSeconds(serverNow))) {
        return false;
    }
    // With 5 free attempts, a count of 2 becomes 5 while bought attempts that make 7 stay 7.
    data.set_refreshcount(std::max(data.refreshcount(), freeTimes));
    data.set_nextrefreshtime(ToUnixSeconds(Next0500UtcAfterToday(serverNow)));
    return true;
}

bool SpendRankPvpAttempt(cfg::PBKxPlayer& player) {
    auto& data = *player.mutable_rankpvpdata();
    if (data.refreshcount() < 1) {
        return false;
    }
    data.set_refreshcount(data.refreshcount() - 1);
    return true;
}

void AddRankPvpAttempts(cfg::PBKxPlayer& player, int32_t attempts) {
    auto& data = *player.mutable_rankpvpdata();
    data.set_refreshcount(AddSaturated(data.refreshcount(), attempts));
}

void AddRankPvpStar(cfg::PBKxPlayer& player) {
    auto& data = *player.mutable_rankpvpdata();
    data.set_winnums(AddSaturated(data.winnums(), 1));
}

} // namespace orvel::schema::player
