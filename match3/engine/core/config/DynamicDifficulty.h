#pragma once
// Dynamic difficulty: at level start one record of each of the three tables is chosen (winning streak,
// consecutive failure, falling), and the spawning rules read their `rule` lists for the whole run.

#include "match3/engine/core/config/ConfigTypes.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel::match3 {

// A triple of a streak rule, read from the end of the list.
struct DifficultyTriple {
    int32_t Minimum = 0; // wins, or failures beyond the level's allowance
    int32_t First = 0;   // winning streak: first spawn it acts on; consecutive failure: window start
    int32_t Second = 0;  // winning streak: longest colour run; consecutive failure: window end

    friend bool operator==(const DifficultyTriple&, const DifficultyTriple&) = default;
};

class DynamicDifficulty {
public:
    // The first record in table order whose `abtest` holds the tag (exact match) and whose start <= level <=
    // end; none when no record qualifies.
    static const PBDynamicDifficulty* Select(const google::protobuf::RepeatedPtrField<PBDynamicDifficulty>& records,
                                             std::string_view abTest, int32_t levelPosId);

    // The deciding triple of a streak rule: triples are taken from the end (count - 3, count - 6, ...), and
    // the first whose minimum is at most `times` decides. Leading values that make no whole triple are
    // never read.
    static std::optional<DifficultyTriple> FindTriple(const PBDynamicDifficulty& record, int32_t times);

    // The falling rule's longest run of one plain colour from one spawn point; 0 for no cap.
    static int32_t FallingMaxSequence(const PBDynamicDifficulty& record);
};

} // namespace orvel::match3
