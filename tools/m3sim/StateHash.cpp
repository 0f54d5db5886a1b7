/*
 * Reduces a level's resumable state to one 64-bit number and prints such numbers at a fixed width.
 */
#include "tools/m3sim/StateHash.h"

#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Recover.h"
#include "platform/core/Fnv1a.h"
#include "schema/MessageCodec.h"

#include <fmt/format.h>

namespace orvel::tools::m3sim {

uint64_t StateHash(const match3::Context& context) {
    const match3::PBLevelRecoverDef& snapshot = context.GetRecover().GetRecoverData(context);
    const uint64_t hash = platform::Fnv1a(schema::SerializeDeterministic(snapshot));
    const uint32_t state = context.GetRandom().State();
    // The bytes are taken lowest first by shifting, so the result doesn't depend on the machine's
    // byte order: 0x11223344 is hashed as 44 33 22 11.
    const char bytes[4] = {static_cast<char>(state), static_cast<char>(state >> 8), static_cast<char>(state >> 16),
                           static_cast<char>(state >> 24)};
    return platform::Fnv1a(std::string_view(bytes, 4), hash);
}

std::string HashText(uint64_t hash) {
    return fmt::format("{:016x}", hash);
}

} // namespace orvel::tools::m3sim
