#pragma once
// The component of the object that carries the console's pages: the tabbed panel. A page whose routine should
// run only while it can be seen starts it on the nearest host among its parents; the routine then stops when
// the host's object goes inactive.

#include "platform/core/Component.h"

namespace orvel::debug {

class UICheatPageHost : public platform::Component {};

} // namespace orvel::debug
