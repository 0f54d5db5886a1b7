#pragma once
// Pinata: the stages of the reward track (a bit each in the save's taken set) and the points of a won level.

#include "PBKxActivityPinata.pb.h"

#include <cstdint>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Bit n of the 32-bit taken set is stage n; bit 0 is never used, so a track has at most 31 stages.
inline constexpr int kPinataMaxStages = 31;

bool IsPinataStageTaken(uint32_t takenBits, int32_t stage);
// Complete once the bit of the last stage (N, the number of rows) is set; a track of more than 31 rows never is.
bool IsPinataComplete(const cfg::PBEVPinataConfig& track, uint32_t takenBits);
// The points a level really adds: the gain, cut so that the total stays at or below the last stage's
// `collectNum`; a gain of 0 or less adds nothing.
int32_t PinataPointsAdded(const cfg::PBEVPinataConfig& track, int32_t points, int32_t gain);
// The next stage to reach: the first row whose `collectNum` is not below the points and whose bit is not set;
// else the last row; null for an empty track.
const cfg::ActivityPinataConfig* NextPinataStage(const cfg::PBEVPinataConfig& track, int32_t points,
                                                 uint32_t takenBits);
// The track laid out: that of the first reached, unclaimed stage, else that of the next stage, else 2.
int32_t CurrentPinataTrack(const cfg::PBEVPinataConfig& track, int32_t points, uint32_t takenBits);
// The highest stage number the points have reached (0 for none).
int32_t HighestReachedPinataStage(const cfg::PBEVPinataConfig& track, int32_t points);
// The points row (the first), or null.
const cfg::PBEVPinataPointItem* PinataPointsRow(const cfg::PBEVPinataPoint& table);

} // namespace orvel::schema::config
