/*
 * Runs a race whose state is not stored but derived from the start time, the rival list and the
 * caller's facts. Starting a race fills the rival list, reading the ranks relies on rival points
 * being advanced first, and settling empties the list, which is what moves the state on from
 * Reward. Two flags make the start pop-up and the end processing happen once per cycle.
 */
#include "schema/player/LightningRushRecord.h"

#include "schema/config/LightningRushTables.h"
#include "schema/player/RecordValues.h"

#include <algorithm>

namespace orvel::schema::player {

namespace {

// A race day starts at 05:00 UTC: the calendar date of the time five hours earlier.
DateTime RaceDay(DateTime t) {
    // 04:59 UTC on the 10th becomes 23:59 on the 9th and belongs to race day 9, while 05:00 begins
    // race day 10.
    return (AsUtc(t) - TimeSpan(5, 0, 0)).Date();
}

} // namespace

ELightningRushState GetLightningRushState(const cfg::PBKxPlayer& player, const LightningRushFacts& facts,
                                          DateTime now) {
    if (!facts.known) {
        return ELightningRushState::Unknown;
    }
    const auto& rush = player.lightningrush();
    const bool raced = player.has_lightningrush() && rush.has_start_time();
    // The record alone does not prove a race, since EnterLightningRushUnstart creates it before
    // any start time is set.
    if (raced) {
        const DateTime start = FromTimestamp(rush.start_time());
        if (AsUtc(now) - start < TimeSpan(1, 0, 0)) {
            return ELightningRushState::Start;
        }
        // Rivals still listed mean the race is not settled. A race started without rivals skips
        // Reward.
        if (!rush.robots().empty()) {
            return ELightningRushState::Reward;
        }
    }
    // Tested after the race itself, so a running or unsettled race is still reported once the
    // entry has closed.
    if (!facts.inEntryWindow || !facts.levelReached) {
        return ELightningRushState::Closed;
    }
    if (!raced || RaceDay(now) > RaceDay(FromTimestamp(rush.start_time()))) {
        return ELightningRushState::Unstart;
    }
    return ELightningRushState::Finish;
}

bool EnterLightningRushUnstart(cfg::PBKxPlayer& player) {
    auto& rush = *player.mutable_lightningrush();
    if (rush.first_open()) {
        return false;
    }
    rush.set_first_open(true);
    return true;
}

bool EnterLightningRushReward(cfg::PBKxPlayer& player) {
    auto& rush = *player.mutable_lightningrush();
    if (rush.has_event_end()) {
        return false;
    }
    // StartLightningRush clears this mark for the next race. Clearing `first_open` lets the start
    // pop-up come again at the next Unstart.
    rush.set_has_event_end(true);
    rush.set_first_open(false);
    return true;
}

void StartLightningRush(cfg::PBKxPlayer& player, int32_t entryVersion, int32_t playerType, DateTime now,
                        std::span<const int32_t> rivalTypes, std::span<const pb::SimpleUser> cards) {
    auto& rush = *player.mutable_lightningrush();
    // Compared before the new version is stored below. A new version resets the count to 0 and
    // this race then makes it 1.
    if (rush.version() != entryVersion) {
        rush.set_start_times(0);
    }
    rush.set_player_type(playerType);
    *rush.mutable_start_time() = ToTimestamp(now);
    rush.set_start_times(AddSaturated(rush.start_times(), 1));
    rush.set_score(0);
    rush.set_version(entryVersion);
    rush.set_has_event_end(false);
    rush.clear_robots();
    // The shorter list decides: three types with two cards give two rivals.
    const size_t rivals = std::min(rivalTypes.size(), cards.size());
    for (size_t i = 0; i < rivals; ++i) {
        cfg::PBKxPlayer::LightningRush::Robot* robot = rush.add_robots();
        robot->set_type(rivalTypes[i]);
        robot->set_score(0);
        robot->set_head_url(cards[i].headurl());
        robot->set_name(cards[i].name());
        robot->set_account_id(cards[i].accountid());
        *robot->mutable_update_time() = ToTimestamp(now);
        *robot->mutable_user() = cards[i];
    }
}

void AddLightningRushScore(cfg::PBKxPlayer& player, int32_t points) {
    if (points <= 0) {
        return;
    }
    auto& rush = *player.mutable_lightningrush();
    rush.set_score(AddSaturated(rush.score(), points));
}

void UpdateLightningRushRivals(cfg::PBKxPlayer& player, const cfg::PBEVlightningRushRobot& robots, DateTime now,
                               config::ITableRandom& random) {
    if (!player.has_lightningrush()) {
        return;
    }
    auto& rush = *player.mutable_lightningrush();
    const int64_t startUnix = ToUnixSeconds(FromTimestamp(rush.start_time()));
    const int64_t nowUnix = ToUnixSeconds(now);
    for (cfg::PBKxPlayer::LightningRush::Robot& robot : *rush.mutable_robots()) {
        const int64_t lastChance = ToUnixSeconds(FromTimestamp(robot.update_time()));
        config::RivalScore rival{robot.score(), lastChance};
        config::AdvanceRival(robots, robot.type(), rival, startUnix, nowUnix, random);
        robot.set_score(rival.score);
        // Written only when the last chance moved. The comparison is in whole seconds, so an
        // unchanged time keeps its stored fraction.
        if (rival.lastChanceUnix != lastChance) {
            *robot.mutable_update_time() = ToTimestamp(FromUnixSeconds(rival.lastChanceUnix));
        }
    }
}

int LightningRushPlayerRank(const cfg::PBKxPlayer& player) {
    const auto& rush = player.lightningrush();
    int ahead = 0;
    for (const auto& robot : rush.robots()) {
        // Only strictly higher points count, so the player wins ties: with 10 points against 12,
        // 10 and 7 the place is 2.
        ahead += robot.score() > rush.score() ? 1 : 0;
    }
    return ahead + 1;
}

void SettleLightningRush(cfg::PBKxPlayer& player) {
    if (player.has_lightningrush()) {
        // The start time stays, so the rest of the race day reads as Finish while the entry is
        // open.
        player.mutable_lightningrush()->clear_robots();
    }
}

} // namespace orvel::schema::player
