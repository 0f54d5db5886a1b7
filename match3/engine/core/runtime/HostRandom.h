#pragma once
// The host random source the engine falls back on when the game installed none: a Mersenne twister seeded
// once from the device's entropy.

#include "match3/engine/core/interface/Providers.h"

#include <random>

namespace orvel::match3 {

class DefaultHostRandom final : public IHostRandom {
public:
    DefaultHostRandom() : m_Engine(std::random_device{}()) {}
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(m_Engine);
    }

    // The slot's source, or this fallback.
    static IHostRandom& Current();

private:
    std::mt19937 m_Engine;
};

} // namespace orvel::match3
