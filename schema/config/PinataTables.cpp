/*
 * Derives the state of a reward track from its rows, the points and the set of taken stages, all
 * passed in by the caller. The last row is treated as the top of the track, so its collectNum caps
 * the points.
 */
#include "schema/config/PinataTables.h"

#include <algorithm>

namespace orvel::schema::config {

bool IsPinataStageTaken(uint32_t takenBits, int32_t stage) {
    // The range test must come before the shift, since shifting a 32-bit value by a negative count
    // or by 32 and more is undefined. A set of 6 (binary 110) means stages 1 and 2 are taken.
    return stage >= 1 && stage <= kPinataMaxStages && ((takenBits >> stage) & 1u) != 0;
}

bool IsPinataComplete(const cfg::PBEVPinataConfig& track, uint32_t takenBits) {
    return !track.stages().empty() && IsPinataStageTaken(takenBits, track.stages_size());
}

int32_t PinataPointsAdded(const cfg::PBEVPinataConfig& track, int32_t points, int32_t gain) {
    if (gain <= 0 || track.stages().empty()) {
        return 0;
    }
    const int64_t cap = track.stages(track.stages_size() - 1).collectnum();
    // Computed in 64 bits so the subtraction cannot overflow. With a cap of 100 and 90 points, a
    // gain of 25 adds 10.
    const int64_t room = cap - points;
    return room <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(gain, room));
}

const cfg::ActivityPinataConfig* NextPinataStage(const cfg::PBEVPinataConfig& track, int32_t points,
                                                 uint32_t takenBits) {
    for (const cfg::ActivityPinataConfig& stage : track.stages()) {
        if (stage.collectnum() >= points && !IsPinataStageTaken(takenBits, stage.stage())) {
            return &stage;
        }
    }
    return track.stages().empty() ? nullptr : &track.stages(track.stages_size() - 1);
}

int32_t CurrentPinataTrack(const cfg::PBEVPinataConfig& track, int32_t points, uint32_t takenBits) {
    // Reached but untaken stages go first. With stages at 10, 20 and 30, 20 points and only stage
    // 1 taken, this pass returns the step of stage 2.
    for (const cfg::ActivityPinataConfig& stage : track.stages()) {
        if (points >= stage.collectnum() && !IsPinataStageTaken(takenBits, stage.stage())) {
            return stage.step();
        }
    }
    for (const cfg::ActivityPinataConfig& stage : track.stages()) {
        if (stage.collectnum() >= points && !IsPinataStageTaken(takenBits, stage.stage())) {
            return stage.step();
        }
    }
    return 2;
}

int32_t HighestReachedPinataStage(const cfg::PBEVPinataConfig& track, int32_t points) {
    int32_t highest = 0;
    for (const cfg::ActivityPinataConfig& stage : track.stages()) {
        if (points >= stage.collectnum()) {
            highest = std::max(highest, stage.stage());
        }
    }
    return highest;
}

const cfg::PBEVPinataPointItem* PinataPointsRow(const cfg::PBEVPinataPoint& table) {
    return table.items().empty() ? nullptr : &table.items(0);
}

} // namespace orvel::schema::config
