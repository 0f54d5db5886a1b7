#pragma once
// One number for the state a resumed level restores: the board with every layer and piece, the goals, the
// moves, the generator and the spawn state. Two levels with the same hash continue identically under the
// same inputs. Chip keys and view-only state are not part of it: a resumed level numbers its chips anew.
//
// The hash is FNV-1a (64 bit) over the deterministic bytes of the level's resume snapshot, taken through the
// context's own Recover, and the generator's state.

#include <cstdint>
#include <string>

namespace orvel::match3 {
class Context;
}

namespace orvel::tools::m3sim {

uint64_t StateHash(const match3::Context& context);
// Sixteen lower-case hex digits.
std::string HashText(uint64_t hash);

} // namespace orvel::tools::m3sim
