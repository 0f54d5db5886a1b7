#pragma once
// `infinite_level_rank`: the infinity-level ranking event's saved state (drawn pool levels, the period's
// points, the last rank shown, reward and opening marks). Nothing here saves.

#include "schema/config/TableRandom.h"

#include "PBInfiniteLevel.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// Creates the record when missing for the given period version with no points; an infinity progress above 1
// is taken as the level being played. True when it did (saved without upload).
bool InitDefaultInfiniteLevelRank(cfg::PBKxPlayer& player, int32_t version, int32_t infinityProgress);

// The level to play at `infinityProgress`: the last drawn level again until the progress moves (the level is
// won), otherwise a new draw from the pool (the drawn list restarts once every pool level was drawn; an empty
// pool plays the progress itself). `*drew` tells the caller to save (without upload).
int32_t GetInfinityLevel(cfg::PBKxPlayer& player, const cfg::PBInfiniteLevelConfig& pool, int32_t infinityProgress,
                         config::ITableRandom& random, bool* drew = nullptr);

// One point for a won infinity level (while the server reports the event running); returns the total.
int32_t AddInfiniteLevelScore(cfg::PBKxPlayer& player);

// A delivered period: the record is created when missing; another version starts a new period (the previous
// period's reward stays owed when it was not handled; points, marks and last rank cleared). True when a new
// period began (saved without upload).
bool BeginInfiniteLevelPeriod(cfg::PBKxPlayer& player, int32_t version);
// A period's reward handled (granted, or known settled): the owed mark of the previous period is cleared, or
// the current period's reward marked.
void MarkInfiniteLevelRewardHandled(cfg::PBKxPlayer& player, bool previousPeriod);

// The rank shown on the infinity start panel: with no rank stored a positive rank is stored silently;
// a different positive rank is stored and the previous one returned, for the rank-change panel. Nothing for
// rank 0 or less, or the same rank. `*stored` tells the caller to save.
std::optional<int32_t> UpdateInfiniteLastRank(cfg::PBKxPlayer& player, int32_t rank, bool* stored = nullptr);

} // namespace orvel::schema::player
