#pragma once
// The prefab components of the contest's vote panels, rules page, guild-mate rows and shop.
//
//   social::contest::RegisterContestPlayTypes();   // once, with the other prefab types of the program

namespace orvel::social::contest {

void RegisterContestPlayTypes();

} // namespace orvel::social::contest
