#pragma once
// The random source that the draw rules of the config tables take. Features hand in their own injected
// source (tests a scripted one), so every draw stays reproducible.

#include <cstdint>
#include <random>

namespace orvel::schema::config {

class ITableRandom {
public:
    virtual ~ITableRandom() = default;

    // A whole number in [minInclusive, maxExclusive). Callers never pass an empty range.
    virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
    // A real number in [min, max].
    virtual double RangeReal(double min, double max) = 0;
};

// The source over a seeded std::mt19937, for features that keep one engine.
class Mt19937TableRandom final : public ITableRandom {
public:
    explicit Mt19937TableRandom(std::mt19937& engine) : m_engine(engine) {}

    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(m_engine);
    }
    double RangeReal(double min, double max) override {
        return std::uniform_real_distribution<double>(min, max)(m_engine);
    }

private:
    std::mt19937& m_engine;
};

} // namespace orvel::schema::config
