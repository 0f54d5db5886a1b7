#pragma once
// Plays a recording back into a level: before each tick, every record whose frame is that tick (the number
// of ticks the level has run) is written into the engine input it was taken from, in recording order.
//
// A level started from the recording (ContextInit::replay) appends its own records to it, so the driver
// keeps its own copy of the records it feeds. Boosters queued for the board with bought moves leave no
// record: the driver replays faithfully only runs that bought no boosters on the board.
//
//   ReplayDriver driver(replay);
//   while (...) { driver.Feed(context); context.Update(); ... }

#include "match3/engine/core/config/ConfigTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvel::match3 {
class Context;
}

namespace orvel::tools::m3sim {

class ReplayDriver {
public:
    using Record = match3::PBLevelReplayDef::Record;

    ReplayDriver() = default;
    // Records whose frame is lower than the one before them cannot be played in order: they are dropped
    // with one warning each.
    explicit ReplayDriver(const match3::PBLevelReplayDef& replay);

    // Writes the records of the context's next tick into its inputs; true when there were any. Records of
    // ticks already run (a recording fed into a level that is further on) are skipped with one warning each.
    bool Feed(match3::Context& context);
    // Writes one record into the input it was taken from.
    static void Apply(const Record& record, match3::Context& context);

    bool IsDone() const { return m_Next >= m_Records.size(); }
    // The frame of the last record; -1 without records.
    int32_t LastFrame() const { return m_Records.empty() ? -1 : m_Records.back().frame(); }
    size_t Fed() const { return m_Next; }
    const std::vector<Record>& Records() const { return m_Records; }

private:
    std::vector<Record> m_Records;
    size_t m_Next = 0;
};

} // namespace orvel::tools::m3sim
