/*
 * Holds the numbers of one level run as plain records, which are filled elsewhere and handed by
 * const reference to the analytics and rating interfaces. The level record and the editor record
 * are separate types with no common base, and the type passed picks the overload of
 * IBIProvider::Level. The editor record repeats the goal, produce, pairing, time and snapshot
 * fields of the level record, so a counter wanted in both has to be added and filled twice.
 * Numbers start at zero, so a field nobody fills reports 0.
 */
#pragma once
// The records the level analytics hand to the game: the level record, its editor form and the small rating
// record. Field names are those of the analytics events.

#include "match3/engine/core/util/Enums.h"

#include <cstdint>
#include <string>

namespace orvel::match3 {

struct LevelEventData {
    int32_t level_pos_id = 0;
    uint32_t seed_id = 0;
    std::string level_type;
    std::string level_version;
    int32_t step_remain = 0;
    int32_t step_used = 0;
    int32_t bfgame_sparklingray_horizontal = 0;
    int32_t bfgame_sparklingray_vertical = 0;
    int32_t bfgame_energycube = 0;
    int32_t bfgame_iridescentcrystal = 0;
    int32_t bfgame_paperplane = 0;
    int32_t ingame_hammer = 0;
    int32_t ingame_dart = 0;
    int32_t ingame_bowling = 0;
    int32_t ingame_refresh = 0;
    int32_t ingame_hammer_p = 0;
    int32_t ingame_dart_p = 0;
    int32_t ingame_bowling_p = 0;
    int32_t ingame_refresh_p = 0;
    int32_t extra_move_times = 0;
    int32_t challenge_times = 0;
    int32_t trgt1_remain = 0;
    int32_t trgt2_remain = 0;
    int32_t trgt3_remain = 0;
    int32_t trgt4_remain = 0;
    int32_t coin_number = 0;
    int32_t initiative_produce_paperplane = 0;
    int32_t initiative_produce_energycube = 0;
    int32_t initiative_produce_sparklingray_horizontal = 0;
    int32_t initiative_produce_sparklingray_vertical = 0;
    int32_t initiative_produce_iridescentcrystal = 0;
    int32_t passively_produce_paperplane = 0;
    int32_t passively_produce_energycube = 0;
    // Vertical stands before horizontal here, the reverse of the initiative_ group above. Both are
    // int32_t, so filling the record by position instead of by name would swap the two counts
    // without a compile error.
    int32_t passively_produce_sparklingray_vertical = 0;
    int32_t passively_produce_sparklingray_horizontal = 0;
    int32_t passively_produce_iridescentcrystal = 0;
    // One counter per unordered pair of four kinds, 4 * 5 / 2 = 10 in all. The name puts first the
    // kind that comes first in the order paperplane, sparklingray, energycube, iridescentcrystal.
    // Unlike the produce counters, sparklingray is not split by direction.
    int32_t match_paperplane_paperplane = 0;
    int32_t match_paperplane_sparklingray = 0;
    int32_t match_paperplane_energycube = 0;
    int32_t match_paperplane_iridescentcrystal = 0;
    int32_t match_sparklingray_sparklingray = 0;
    int32_t match_sparklingray_energycube = 0;
    int32_t match_sparklingray_iridescentcrystal = 0;
    int32_t match_energycube_energycube = 0;
    int32_t match_energycube_iridescentcrystal = 0;
    int32_t match_iridescentcrystal_iridescentcrystal = 0;
    int32_t guide = 0;
    int32_t lv_tm = 0;
    int32_t lv_AIhard = 0;
    int32_t consecutiveChessNum = 0;
    int32_t winstreak = 0;
    // Snapshots k = 1..9: step_progress_k is 1 once taken, then the four goal numbers at that moment.
    int32_t step_progress[9] = {};
    // Indexed from 0: snapshot 3 is step_progress[2] with the row
    // step_progress_trgt_remain[2][0..3]. A row of zeros can mean "not taken" or "all goals at 0";
    // the flag tells them apart.
    int32_t step_progress_trgt_remain[9][4] = {};

    // Sums all four goal numbers; a goal the level does not use keeps its 0 and adds nothing, so
    // 3, 0, 2, 0 gives 5.
    int32_t fuuu() const { return trgt1_remain + trgt2_remain + trgt3_remain + trgt4_remain; }
};

// The editor form of the level record; the engine builds it but never sends it.
struct Match3EditorEventData {
    int32_t trgt1_remain = 0;
    int32_t trgt2_remain = 0;
    int32_t trgt3_remain = 0;
    int32_t trgt4_remain = 0;
    int32_t initiative_produce_paperplane = 0;
    int32_t initiative_produce_energycube = 0;
    int32_t initiative_produce_sparklingray_horizontal = 0;
    int32_t initiative_produce_sparklingray_vertical = 0;
    int32_t initiative_produce_iridescentcrystal = 0;
    int32_t passively_produce_paperplane = 0;
    int32_t passively_produce_energycube = 0;
    int32_t passively_produce_sparklingray_vertical = 0;
    int32_t passively_produce_sparklingray_horizontal = 0;
    int32_t passively_produce_iridescentcrystal = 0;
    int32_t match_paperplane_paperplane = 0;
    int32_t match_paperplane_sparklingray = 0;
    int32_t match_paperplane_energycube = 0;
    int32_t match_paperplane_iridescentcrystal = 0;
    int32_t match_sparklingray_sparklingray = 0;
    int32_t match_sparklingray_energycube = 0;
    int32_t match_sparklingray_iridescentcrystal = 0;
    int32_t match_energycube_energycube = 0;
    int32_t match_energycube_iridescentcrystal = 0;
    int32_t match_iridescentcrystal_iridescentcrystal = 0;
    int32_t lv_tm = 0;
    int32_t step_progress[9] = {};
    int32_t step_progress_trgt_remain[9][4] = {};

    int32_t fuuu() const { return trgt1_remain + trgt2_remain + trgt3_remain + trgt4_remain; }
};

struct LevelRateData {
    bool hasPurchasedStep = false;
    int32_t step_remain = 0;
    ELevelType level_type = ELevelType::Main;

    // Also true for a record whose level_type was not set, as Main is the default.
    bool IsMainLevel() const { return level_type == ELevelType::Main; }
};

} // namespace orvel::match3
