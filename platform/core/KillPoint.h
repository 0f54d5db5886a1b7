#pragma once
// Named points on the roads that must survive a sudden stop (a purchase's verify, grant, save and consume; a
// file's atomic replace), where a test run can stop the process dead, as a kill -9 or a flat battery would.
//
//   ORVEL_KILL_AT=purchase.verified playerctl buy 1001     // killed (SIGKILL) at the first pass
//   ORVEL_KILL_AT=purchase.granting:2 ...                  // at the second pass through that point
//   ORVEL_KILL_AT='purchase.granted>file.written localdata'   // at the first pass after the other point
//
//   KillPoint("purchase.saved");                           // on the road: nothing happens unless named
//
// The variable is read once, at the first pass through any point; without it every point costs one branch.
// Nothing is flushed or logged at the stop: what the process wrote before is all there is. Any thread.

#include <string_view>

namespace orvel::platform {

void KillPoint(std::string_view name);

} // namespace orvel::platform
