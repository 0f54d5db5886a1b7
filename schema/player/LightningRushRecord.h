#pragma once
// `lightningRush`: the daily one-hour race against simulated rivals. Times are server times in UTC. The
// race settings and the rivals' scoring are the event tables' (schema/config/LightningRushTables.h).
// Nothing here saves.

#include "schema/config/TableRandom.h"
#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"
#include "PBLightningRush.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <span>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

enum class ELightningRushState { Unknown = 0, Unstart = 1, Start = 2, Finish = 3, Reward = 4, Closed = 5 };

struct LightningRushFacts {
    bool known = false;         // online state known, with the entry, the event config and the rush config
    bool inEntryWindow = false; // between the entry's start and end
    bool levelReached = false;  // the player's level is at least the event's
};
// The race state, in this order: Unknown; with a race: Start during its hour, then Reward until it is
// settled; Closed outside the entry or below the level; Unstart when no race ran yet or the last one was on
// an earlier race day (days begin at 05:00 UTC); otherwise Finish.
ELightningRushState GetLightningRushState(const cfg::PBKxPlayer& player, const LightningRushFacts& facts, DateTime now);

// Entering Unstart: creates the record when missing; the day's start pop-up is due once (true, then saved
// without upload).
bool EnterLightningRushUnstart(cfg::PBKxPlayer& player);
// Entering Reward: the race end is processed once (true, then saved without upload).
bool EnterLightningRushReward(cfg::PBKxPlayer& player);

// A race starts now with one rival per fetched card (paired with the rival types in order): a new event
// version restarts the race count; points 0, the end not yet processed. The record is created when missing.
void StartLightningRush(cfg::PBKxPlayer& player, int32_t entryVersion, int32_t playerType, DateTime now,
                        std::span<const int32_t> rivalTypes, std::span<const pb::SimpleUser> cards);
// Adds a won level's race points when positive.
void AddLightningRushScore(cfg::PBKxPlayer& player, int32_t points);
// Brings every rival's points up to now (at most to the race's end), as the rank list is built.
void UpdateLightningRushRivals(cfg::PBKxPlayer& player, const cfg::PBEVlightningRushRobot& robots, DateTime now,
                               config::ITableRandom& random);
// The player's 1-based place: the player listed first, then the rivals, sorted by points (highest first,
// ties keep that order).
int LightningRushPlayerRank(const cfg::PBKxPlayer& player);
// Settling the race: the rivals go.
void SettleLightningRush(cfg::PBKxPlayer& player);

} // namespace orvel::schema::player
