/*
 * Wires an asset folder and a seeded random source into the engine's global slots, then steps the
 * configuration's loading to its end before the constructor returns.
 */
#include "tools/m3sim/Environment.h"

#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/runtime/Random.h"

namespace orvel::tools::m3sim {

using match3::Match3;

int32_t SeededHostRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    m_State = match3::Random::Step(m_State);
    // Scales the 32-bit state onto the range: for [2, 5) the span is 3, and a state of 0x80000000
    // gives 2 + 1 = 3. Unsigned arithmetic avoids signed overflow on wide ranges.
    const uint64_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive);
    return static_cast<int32_t>(static_cast<uint32_t>(minInclusive) +
                                static_cast<uint32_t>((static_cast<uint64_t>(m_State) * span) >> 32));
}

Environment::Environment(std::filesystem::path assets, uint32_t hostSeed)
    : m_Assets(std::move(assets)), m_HostRandom(hostSeed) {
    Match3::ConfigProvider = &m_Assets;
    Match3::AssetSource = &m_Assets;
    Match3::HostRandom = &m_HostRandom;
    m_Config = std::make_unique<match3::Match3Config>(m_Assets);
    if (!m_Config->IsValid()) {
        return;
    }
    match3::StepTask load = m_Config->InitAsync(&m_Assets);
    while (!load.Step()) {
    }
}

Environment::~Environment() {
    // The configuration goes first, while the slots it was loaded through are still filled.
    m_Config.reset();
    Match3::Reset();
}

std::string Environment::Error() const {
    return m_Config ? m_Config->Error() : std::string("no configuration");
}

} // namespace orvel::tools::m3sim
