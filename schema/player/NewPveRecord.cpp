/*
 * Keeps the score total and the time of the last free refresh in newpvedata; the refresh time, in
 * Unix seconds, drives both the daily reset and the cooldown.
 */
#include "schema/player/NewPveRecord.h"

#include "schema/player/RecordValues.h"

namespace orvel::schema::player {

cfg::PBKxPlayer::NewPveData& MutableNewPveData(cfg::PBKxPlayer& player) {
    return *player.mutable_newpvedata();
}

int32_t AddNewPveScore(cfg::PBKxPlayer& player, int32_t score) {
    auto& data = MutableNewPveData(player);
    data.set_newpvescore(AddSaturated(data.newpvescore(), score));
    return data.newpvescore();
}

bool ShouldResetNewPveRefreshes(const cfg::PBKxPlayer& player, DateTime now) {
    const int64_t last = player.newpvedata().pvelastrefrshtime();
    return last == 0 || !IsSameUtcDate(FromUnixSeconds(last), now);
}

void RecordNewPveFreeRefresh(cfg::PBKxPlayer& player, DateTime now) {
    MutableNewPveData(player).set_pvelastrefrshtime(ToUnixSeconds(now) - 1);
}

// With a 60-second cooldown, a refresh at 1000 is stored as 999, so 59 seconds remain at once and
// 0 from 1059.
int64_t NewPveCooldownLeft(const cfg::PBKxPlayer& player, DateTime now, int64_t cooldownSeconds) {
    const int64_t since = ToUnixSeconds(now) - player.newpvedata().pvelastrefrshtime();
    return since < cooldownSeconds ? cooldownSeconds - since : 0;
}

} // namespace orvel::schema::player
