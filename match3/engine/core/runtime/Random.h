#pragma once
// The level's one source of randomness: a 32-bit xorshift whose whole state is one number, so a level is
// reproduced by its seed and inputs and resumed by its seed and the number of steps taken.
// Every board-changing choice draws from it, in tick order: reordering two draws changes the level.

#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvel::match3 {

class IHostRandom;

class Random {
public:
    // One state step: x ^= x << 13; x ^= x >> 17; x ^= x << 5 (logical shifts on 32 bits).
    static constexpr uint32_t Step(uint32_t x) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }

    // Seed s: state step(step(s)), use count 1.
    void Init(uint32_t seed);
    // A fresh start takes the seed of `GetSeed`; with resume data the generator continues from its seed and
    // use count. Resume data without seed data cannot be continued: it is logged and a fresh seed chosen.
    void Init(const PBLevelDef& level, int32_t challengeTimes, const PBLevelRecoverDef* recover, IHostRandom& host);

    // The seed for a fresh start: a matching fixed seed (the first entry whose `times` holds the attempt and
    // whose seeds are not empty), else one of the level's non-zero seeds, else 1 to 2147483646. Only the
    // host's random source draws here.
    static uint32_t GetSeed(const PBLevelDef& level, int32_t challengeTimes, IHostRandom& host);

    uint32_t Seed() const { return m_Seed; }
    int32_t UseTimes() const { return m_UseTimes; }
    uint32_t State() const { return m_Random; }

    // min + ((state * (max - min)) >> 32) on the state before the step: [min, max) for max > min, min for
    // max == min.
    int32_t NextInt(int32_t min, int32_t max);
    // The lowest bit of the state before the step.
    bool NextBool();

    // One element, each equally likely; a single element is taken without a draw.
    template <class T, class A> const T& Get(const std::vector<T, A>& list) { return list[IndexOf(static_cast<int>(list.size()))]; }
    template <class T, class A> T GetAndRemove(std::vector<T, A>& list) {
        const int index = IndexOf(static_cast<int>(list.size()));
        T item = std::move(list[index]);
        list.erase(list.begin() + index);
        return item;
    }
    // In place; every pass draws, the last one too (it swaps the last element with itself).
    template <class T, class A> void Shuffle(std::vector<T, A>& list) {
        const int count = static_cast<int>(list.size());
        if (count < 2) {
            return;
        }
        for (int i = 0; i < count; ++i) {
            const int j = NextInt(i, count);
            std::swap(list[i], list[j]);
        }
    }

    // Writes seed_data (seed and use count).
    void FillRecoverData(PBLevelRecoverDef& recover) const;

private:
    int IndexOf(int count) {
        if (count <= 0) {
            throw std::out_of_range("list.Count <= 0");
        }
        return count == 1 ? 0 : NextInt(0, count);
    }

    uint32_t m_Seed = 0;
    int32_t m_UseTimes = 0;
    uint32_t m_Random = 0;
};

} // namespace orvel::match3
