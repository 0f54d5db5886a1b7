/*
 * Edits three separate parts of the player record in place: the pet list, the share counter and
 * the attempt counter. Asking for the share count leaves an expired window in the record and just
 * reports 0; the next counted share drops it and opens a new one.
 */
#include "schema/player/PetShareAttemptRecords.h"

#include "schema/player/RecordValues.h"

#include <string>

namespace orvel::schema::player {

namespace {

constexpr int kShareWindowHours = 12;

// The end is exclusive: a window started at 00:00 UTC is over at exactly 12:00:00, when the next
// half-day begins.
bool IsShareWindowOver(const cfg::PBKxPlayer::Share& share, DateTime now) {
    return AsUtc(now) - FromTimestamp(share.start_time()) >= TimeSpan(kShareWindowHours, 0, 0);
}

} // namespace

bool InitDefaultPetData(cfg::PBKxPlayer& player, std::string_view skinName, std::span<const int32_t> skinSkills,
                        DateTime now) {
    if (!player.petdatas().empty()) {
        return false;
    }
    cfg::PBKxPlayer::PetData& pet = *player.add_petdatas();
    pet.set_id(kDefaultPetSkin);
    pet.set_level(0);
    pet.set_name(std::string(skinName));
    pet.set_moodvalue(kNewPetMood);
    for (int32_t skill : skinSkills) {
        // The shift is done on uint32_t so that no signed value is shifted. Skill 3 is stored as 3
        // << 16 = 196608, with the low 16 bits at 0.
        pet.add_skillvalue(static_cast<int32_t>(static_cast<uint32_t>(skill) << 16));
    }
    const google::protobuf::Timestamp stamp = ToTimestamp(now);
    *pet.mutable_lastpooptime() = stamp;
    *pet.mutable_lasteattime() = stamp;
    *pet.mutable_lastmoodtime() = stamp;
    pet.set_ishungry(false);
    pet.set_ispoop(false);
    return true;
}

int32_t GetHasShareTimes(const cfg::PBKxPlayer& player, DateTime now) {
    if (!player.has_share() || IsShareWindowOver(player.share(), now)) {
        return 0;
    }
    return player.share().has_times();
}

int32_t AddShareTimes(cfg::PBKxPlayer& player, DateTime now) {
    if (player.has_share() && IsShareWindowOver(player.share(), now)) {
        player.clear_share();
    }
    if (!player.has_share()) {
        const DateTime utc = AsUtc(now);
        // The start is the beginning of the half-day, not the time of the share: a first share at
        // 15:20 UTC gives 12:00, so that window ends at midnight.
        const DateTime start = utc.Date() + TimeSpan(utc.Hour() < kShareWindowHours ? 0 : kShareWindowHours, 0, 0);
        *player.mutable_share()->mutable_start_time() = ToTimestamp(start);
    }
    auto& share = *player.mutable_share();
    share.set_has_times(AddSaturated(share.has_times(), 1));
    return share.has_times();
}

int32_t AddChallengeTimes(cfg::PBKxPlayer& player, int32_t levelType) {
    if (player.has_challengetimes() && player.challengetimes().level_type() == levelType) {
        auto& attempts = *player.mutable_challengetimes();
        attempts.set_times(AddSaturated(attempts.times(), 1));
        return attempts.times();
    }
    auto& attempts = *player.mutable_challengetimes();
    attempts.set_times(1);
    attempts.set_level_type(levelType);
    return 1;
}

void ClearChallengeTimes(cfg::PBKxPlayer& player) {
    player.clear_challengetimes();
}

} // namespace orvel::schema::player
