#pragma once
// The big exchange's part of the development server: its entry (activity 24, version 1, the sample content's
// suits and bundles) in the world's activity list, so the client's windows follow the world's clock:
//
//   AddBigExchangeWorld(seed.world);   // before the routes answer the activity list
//
// The world's entry starts 3 days before the server's start and ends 10 days after it, so with
// `--clock-shift` the exchange walks its phases: -2 days its preview, 0 running, +8 days the reward-only
// tail, +11 days over. A seed that lists activity 24 itself keeps its own row.

#include "DevSeed.h"

namespace orvel::tools::devserver {

inline constexpr int32_t kBigExchangeActivity = 24;
inline constexpr int32_t kBigExchangeVersion = 1;

void AddBigExchangeWorld(DevWorld& world);

} // namespace orvel::tools::devserver
