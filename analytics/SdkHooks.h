#pragma once
// What the SDK facade asks of the analytics records: the mirror of a tracked attribution event, the user
// properties (only with player data) and the cumulative-spend tokens of the loaded save. It joins the
// attribution table and the common records, so it sits above both.

#include "sdk/core/SDK.h"

namespace orvel::analytics {

sdk::SDK::Hooks MakeSdkHooks();

} // namespace orvel::analytics
