/*
 * Picks the record that applies to a level and reads values out of its flat `rule` list. Nothing
 * is kept between calls; the pointer from Select points into the caller's table, which must
 * outlive it and stay unmodified.
 */
#include "match3/engine/core/config/DynamicDifficulty.h"

#include <algorithm>

namespace orvel::match3 {

const PBDynamicDifficulty*
DynamicDifficulty::Select(const google::protobuf::RepeatedPtrField<PBDynamicDifficulty>& records,
                          std::string_view abTest, int32_t levelPosId) {
    for (const PBDynamicDifficulty& record : records) {
        const auto& tags = record.abtest();
        const bool tagged =
            std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return tag == abTest; });
        if (tagged && record.start() <= levelPosId && levelPosId <= record.end()) {
            return &record;
        }
    }
    return nullptr;
}

std::optional<DifficultyTriple> DynamicDifficulty::FindTriple(const PBDynamicDifficulty& record, int32_t times) {
    const auto& rule = record.rule();
    // With the rule 3, 5, 2, 6, 4, 1 and `times` 4, index 3 fails (6 > 4) and index 0 decides,
    // giving {3, 5, 2}.
    for (int start = rule.size() - 3; start >= 0; start -= 3) {
        if (rule.Get(start) <= times) {
            return DifficultyTriple{rule.Get(start), rule.Get(start + 1), rule.Get(start + 2)};
        }
    }
    return std::nullopt;
}

int32_t DynamicDifficulty::FallingMaxSequence(const PBDynamicDifficulty& record) {
    if (record.rule_size() == 0) {
        return 0;
    }
    return std::max(record.rule(0), 0);
}

} // namespace orvel::match3
