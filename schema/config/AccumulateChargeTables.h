#pragma once
// Accumulated-purchase event: the stages, showcase and explanation picture of one event version.

#include "PBExhaustedChargeContent.pb.h"
#include "PBExhaustedChargeInfo.pb.h"
#include "PBExhaustedChargeShow.pb.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The claimed stages of a version are kept in a 32-bit set.
inline constexpr size_t kAccumulateChargeMaxStages = 32;

struct AccumulateChargeVersion {
    std::vector<const cfg::PBExhaustedChargeContent*> stages; // ascending `Point`, ties by `id`
    std::vector<const cfg::PBExhaustedChargeShow*> showcase;  // ascending `order`, ties in table order
    const cfg::PBExhaustedChargeInfo* info = nullptr;         // the first info row of the version
    std::vector<int32_t> suitIds;                             // the non-zero `suitID`s of the showcase
};

// The rows of `version` from the three tables, taken in map order. Nothing when any table has no row of the
// version: the event does not start. Stages past 32 cannot be recorded and are left out (logged).
std::optional<AccumulateChargeVersion>
SelectAccumulateChargeVersion(const cfg::PBExhaustedChargeContentCollection& content,
                              const cfg::PBExhaustedChargeShowCollection& show,
                              const cfg::PBExhaustedChargeInfoCollection& info, int32_t version);

// A stage is reached when the event score is at least its `Point`.
bool IsAccumulateStageReached(const cfg::PBExhaustedChargeContent& stage, int32_t score);

} // namespace orvel::schema::config
