/*
 * Chooses the level's seed, advances the generator and rebuilds its state on resume. Both Init
 * forms set the seed, the use count and the state together, and each draw then moves the count and
 * the state by one step. The state itself is not saved: FillRecoverData stores seed and count, and
 * Init replays the steps.
 */
#include "match3/engine/core/runtime/Random.h"

#include "match3/engine/core/interface/Providers.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace orvel::match3 {

namespace log = platform::log;

void Random::Init(uint32_t seed) {
    m_Seed = seed;
    m_UseTimes = 1;
    m_Random = Step(Step(seed));
}

void Random::Init(const PBLevelDef& level, int32_t challengeTimes, const PBLevelRecoverDef* recover,
                  IHostRandom& host) {
    if (recover != nullptr && !recover->has_seed_data()) {
        // A zero state would make every draw its minimum for the rest of the level.
        log::Warning("[Match3] resume data without seed data: the level continues with a fresh seed");
        recover = nullptr;
    }
    if (recover == nullptr) {
        Init(GetSeed(level, challengeTimes, host));
        return;
    }
    m_Seed = recover->seed_data().seed();
    m_UseTimes = recover->seed_data().use_times();
    // One step here plus one per use matches a fresh start. After three draws the use count is 4,
    // so resuming takes 1 + 4 = 5 steps, the same as the two of a fresh start plus three draws.
    m_Random = Step(m_Seed);
    for (int32_t i = 0; i < m_UseTimes; ++i) {
        m_Random = Step(m_Random);
    }
}

uint32_t Random::GetSeed(const PBLevelDef& level, int32_t challengeTimes, IHostRandom& host) {
    for (const auto& fixed : level.fixed_seeds()) {
        const auto& times = fixed.times();
        if (fixed.seeds_size() > 0 && std::find(times.begin(), times.end(), challengeTimes) != times.end()) {
            return fixed.seeds(host.Range(0, fixed.seeds_size()));
        }
    }
    std::vector<uint32_t> candidates;
    for (uint32_t seed : level.seeds()) {
        // Step maps 0 to 0, so a zero seed would never leave that state.
        if (seed != 0) {
            candidates.push_back(seed);
        }
    }
    if (candidates.empty()) {
        return static_cast<uint32_t>(host.Range(1, 2147483647));
    }
    return candidates[host.Range(0, static_cast<int32_t>(candidates.size()))];
}

int32_t Random::NextInt(int32_t min, int32_t max) {
    const uint32_t s = m_Random;
    ++m_UseTimes;
    m_Random = Step(s);
    // Unsigned throughout: the span of two far-apart ints does not fit an int.
    const uint64_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    // The product's high half scales the state into the span: state 2147483648 with min 2 and max
    // 8 gives offset 3, so 5.
    const auto offset = static_cast<uint32_t>((static_cast<uint64_t>(s) * span) >> 32);
    return static_cast<int32_t>(static_cast<uint32_t>(min) + offset);
}

bool Random::NextBool() {
    const uint32_t s = m_Random;
    ++m_UseTimes;
    m_Random = Step(s);
    return (s & 1u) != 0;
}

// Creating the seed record also makes has_seed_data true, which Init checks before resuming.
void Random::FillRecoverData(PBLevelRecoverDef& recover) const {
    auto* seed = recover.mutable_seed_data();
    seed->set_seed(m_Seed);
    seed->set_use_times(m_UseTimes);
}

} // namespace orvel::match3
