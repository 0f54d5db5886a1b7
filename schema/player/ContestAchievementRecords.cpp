/*
 * Keeps two unrelated parts of the player record. For the contest, the season check creates or
 * restarts the record that submissions, the edit cooldown and the like count then work on, so it
 * should run before them. For achievements, each pair of kind and reward type has its own list of
 * group ids, and saving looks the id up first so that it is stored once.
 */
#include "schema/player/ContestAchievementRecords.h"

#include <algorithm>

namespace orvel::schema::player {

namespace {

bool IsKnownType(int32_t type) {
    return type == static_cast<int32_t>(EAchievementType::Suit) || type == static_cast<int32_t>(EAchievementType::Room);
}
bool IsKnownRewardType(int32_t rewardType) {
    return rewardType == static_cast<int32_t>(EAchievementRewardType::Completed) ||
           rewardType == static_cast<int32_t>(EAchievementRewardType::Share);
}

// Treats whatever is not Completed as Share, so callers must have passed the value through
// IsKnownRewardType.
const google::protobuf::RepeatedField<int32_t>& List(const cfg::PBKxPlayer::Achievement::Data& part,
                                                     int32_t rewardType) {
    return rewardType == static_cast<int32_t>(EAchievementRewardType::Completed) ? part.rewards() : part.shares();
}

} // namespace

bool CheckSuitGamesSeason(cfg::PBKxPlayer& player, int32_t seasonId) {
    // Has to be read before mutable_suitgamesdata, which creates the record and would make the
    // test always find one.
    const bool created = !player.has_suitgamesdata();
    auto& contest = *player.mutable_suitgamesdata();
    if (created) {
        contest.set_cantipsopening(true);
        contest.set_cantipsnewtheme(true);
        contest.set_redshow(true);
        contest.set_cantipsmakeupclear(false);
        contest.set_version(-1); // no season yet
    }
    // A new record is reported as changed even if the season id equals its initial -1. The test is
    // for equality, so a lower season id starts the record over just as a higher one does.
    if (contest.version() == seasonId) {
        return created;
    }
    contest.set_cantipsopening(true);
    contest.set_cantipsnewtheme(true);
    contest.set_redshow(true);
    contest.set_remakeup(false);
    // Without a submission time CanEditContestOutfit returns true, so a new season also lifts a
    // cooldown still running from the old one.
    contest.clear_remakeuptime();
    contest.set_selflikes(0);
    contest.set_cantipsmakeupclear(!created);
    contest.set_version(seasonId);
    return true;
}

void RecordContestSubmission(cfg::PBKxPlayer& player, DateTime now) {
    auto& contest = *player.mutable_suitgamesdata();
    contest.set_remakeup(true);
    *contest.mutable_remakeuptime() = ToTimestamp(now);
}

bool CanEditContestOutfit(const cfg::PBKxPlayer& player, DateTime now) {
    if (!player.suitgamesdata().has_remakeuptime()) {
        return true;
    }
    // Exactly ten minutes is enough: after a submission at 12:00:00, editing is refused at
    // 12:09:59 and allowed at 12:10:00. A clock behind the stored time gives a negative difference
    // and is refused as well.
    return AsUtc(now) - FromTimestamp(player.suitgamesdata().remakeuptime()) >=
           TimeSpan(0, kContestEditCooldownMinutes, 0);
}

int32_t TakeContestLikeIncrease(cfg::PBKxPlayer& player, int32_t likes) {
    auto& contest = *player.mutable_suitgamesdata();
    // A lower count leaves the stored one alone, so likes are not announced twice: with 12 stored,
    // 9 returns 0 and a later 15 returns 3.
    if (likes <= contest.selflikes()) {
        return 0;
    }
    // Taken before the stored count is overwritten, and in 64 bits because a negative stored value
    // could push the difference past the int32 range; the return clamps it.
    const int64_t increase = int64_t{likes} - contest.selflikes();
    contest.set_selflikes(likes);
    return static_cast<int32_t>(std::min<int64_t>(increase, INT32_MAX));
}

bool HasGetReward(const cfg::PBKxPlayer& player, int32_t type, int32_t groupId, int32_t rewardType) {
    if (!player.has_achievement() || !IsKnownType(type) || !IsKnownRewardType(rewardType)) {
        return false;
    }
    const auto& achievement = player.achievement();
    const bool suit = type == static_cast<int32_t>(EAchievementType::Suit);
    if (suit ? !achievement.has_suit() : !achievement.has_room()) {
        return false;
    }
    const auto& list = List(suit ? achievement.suit() : achievement.room(), rewardType);
    return std::find(list.begin(), list.end(), groupId) != list.end();
}

bool SaveGetReward(cfg::PBKxPlayer& player, int32_t type, int32_t groupId, int32_t rewardType) {
    // The kind tests are needed besides HasGetReward, which returns false both for a reward not
    // yet taken and for an unknown value. Without them an unknown kind would be written to the
    // room part and an unknown reward type to the shares.
    if (!IsKnownType(type) || !IsKnownRewardType(rewardType) || HasGetReward(player, type, groupId, rewardType)) {
        return false;
    }
    auto& achievement = *player.mutable_achievement();
    auto& part = type == static_cast<int32_t>(EAchievementType::Suit) ? *achievement.mutable_suit()
                                                                      : *achievement.mutable_room();
    if (rewardType == static_cast<int32_t>(EAchievementRewardType::Completed)) {
        part.add_rewards(groupId);
    } else {
        part.add_shares(groupId);
    }
    return true;
}

} // namespace orvel::schema::player
