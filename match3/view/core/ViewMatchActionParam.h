#pragma once
// The one shared record in which the view's own match actions travel to the level screen
// (ViewController::ExecuteMatchAction fills it, hands it over and clears its payload). It is not pooled and
// belongs to no level: a receiver reads it during the call and never keeps or returns it.

#include "match3/engine/core/interface/MatchActionParam.h"

namespace orvel::match3::view {

struct ViewMatchActionParam {
    static MatchActionParam& Instance();
};

} // namespace orvel::match3::view
