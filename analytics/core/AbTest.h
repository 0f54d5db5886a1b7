#pragma once
// The A/B report, the common property "abtest": the save's tests still running, as JSON without
// whitespace: {"tests":[{"TestID":key,"TestName":...,"GroupName":...,"Treatment":...,"ExpiredTime":
// "yyyy-MM-ddTHH:mm:ss" (UTC)}]}. Built anew at every read.

#include <cstdint>
#include <string>

namespace pb {
class AbTestCollection;
}

namespace orvel::analytics {

struct AbTest {
    // The report of the loaded save at the game clock's now; empty text without player data or tests.
    static std::string GetStr();
};

struct AbTestReportData {
    // Tests whose end is after `nowUnix` (seconds), in the collection's order, keyed by their map key.
    static std::string GenerateReport(const pb::AbTestCollection& tests, int64_t nowUnix);
};

} // namespace orvel::analytics
