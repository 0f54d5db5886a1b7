#pragma once
// A text trace of the action messages of a level run, one line per message: the tick, the message type and
// the fields that say what happened on the board (keys, chip ids, cells, the fall's progress by its bit
// pattern) and what the level screen settles from (moves, results, the level events' rating fields). Two
// runs that trace equal lines sent the view the same story.

#include <string>
#include <vector>

namespace orvel::match3 {
class Context;
class IActionParam;
} // namespace orvel::match3

namespace orvel::tools::m3sim {

// One line for a message emitted during tick `frame` (the tick count before it ran).
std::string TraceLine(int32_t frame, const match3::IActionParam& param);
// Appends a line for every message of the context's current list.
void AppendTrace(const match3::Context& context, int32_t frame, std::vector<std::string>& out);

} // namespace orvel::tools::m3sim
