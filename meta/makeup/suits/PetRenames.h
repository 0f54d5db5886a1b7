#pragma once
// The price of a paid pet rename. The rename dialog asks here; the price and what the new name does to the
// pet are one player action in one save with upload. Main thread only.
//
//   if (!PetRenames::PayAndRename(player, 50, [&] { pet.Rename(name); })) { ...open the mall... }

#include <cstdint>
#include <functional>

namespace orvel::player {
class PlayerData;
}

namespace orvel::meta::makeup::suits {

class PetRenames {
public:
    // Pays `cost` diamonds and runs `rename`, whose saves wait for this one. False (nothing paid, `rename`
    // not run) when the diamonds do not cover the cost.
    static bool PayAndRename(player::PlayerData& player, int32_t cost, const std::function<void()>& rename);
};

} // namespace orvel::meta::makeup::suits
