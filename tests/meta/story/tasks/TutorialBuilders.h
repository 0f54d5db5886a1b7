#pragma once
// Small builders of tutorial rows for the tutorial tests.

#include "PBTutorialDef.pb.h"

#include <cstdint>
#include <string>
#include <utility>

namespace orvel::meta::story::tasks::test {

namespace cfg = ::Orvel::Match3::Config;

inline cfg::PBTutorialCondition Condition(cfg::ETutorialCondition kind, int32_t value, std::string text = {}) {
    cfg::PBTutorialCondition condition;
    condition.set_condition(kind);
    condition.set_int_(value);
    condition.set_str(std::move(text));
    return condition;
}

} // namespace orvel::meta::story::tasks::test
