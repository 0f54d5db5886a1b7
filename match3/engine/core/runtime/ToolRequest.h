#pragma once
// A player's tap on an in-level tool's button (Hammer, Refresh, Dart, Bowling), as every button asks the
// engine for it: the level screen's booster bar and the bare board host share it.
//
//   if (match3::RequestTool(runner, EPropId::Hammer)) { /* the next tick answers */ }
//
// The engine answers on its next tick with match actions: a Hammer, Dart or Bowling becomes the selected
// tool (BeginUseProp), the same one again is cancelled (EndUseProp, not successful) and another one replaces
// it (ChangeUseProp); Refresh cancels a selected tool, reshuffles at once and reports a successful EndUseProp.

#include "match3/engine/core/util/Enums.h"

namespace orvel::match3 {

class GameRunner;

// False (nothing asked) when no level runs, while the winning-streak plate is on the board, or for an id
// that is no in-level tool; true once the request is queued for the next tick.
bool RequestTool(GameRunner& runner, EPropId propId);

// A tool arriving from elsewhere (a purchase, a flight to its button): any selected tool is cancelled and
// one tick runs at once so that the cancel takes effect, then the tool is requested. Refresh is never
// applied this way. Same answer as RequestTool.
bool SelectTool(GameRunner& runner, EPropId propId);

} // namespace orvel::match3
