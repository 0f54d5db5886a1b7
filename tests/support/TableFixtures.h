#pragma once
// Fixtures of the config table rule tests: tables written in protobuf text form, and random sources that
// play back chosen draws.

#include "schema/config/ActivityCommon.h"
#include "schema/config/TableRandom.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::test {

// A table from its text form; a fixture that does not parse fails the test.
template <class T> T Table(std::string_view text) {
    T table;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(std::string(text), &table)) << text;
    return table;
}

// A task check that holds for the given task ids.
inline schema::config::TaskCompleted Completed(std::set<int32_t> tasks) {
    return [tasks](int32_t id) { return tasks.count(id) > 0; };
}

// Plays back queued draws. An integer draw takes the next queued integer (which must lie in the asked
// range), or the lower bound once the queue is empty; a real draw likewise. Every asked range is kept.
class ScriptedRandom final : public schema::config::ITableRandom {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<int32_t> ints) : m_ints(ints.begin(), ints.end()) {}

    void QueueReal(double value) { m_reals.push_back(value); }

    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        EXPECT_LT(minInclusive, maxExclusive) << "empty range asked";
        m_ranges.emplace_back(minInclusive, maxExclusive);
        if (m_ints.empty()) {
            return minInclusive;
        }
        const int32_t value = m_ints.front();
        m_ints.pop_front();
        EXPECT_GE(value, minInclusive);
        EXPECT_LT(value, maxExclusive);
        return value;
    }
    double RangeReal(double min, double max) override {
        m_realRanges.emplace_back(min, max);
        if (m_reals.empty()) {
            return min;
        }
        const double value = m_reals.front();
        m_reals.pop_front();
        return value;
    }

    // The [min, max) ranges of the integer draws asked so far.
    const std::vector<std::pair<int32_t, int32_t>>& Ranges() const { return m_ranges; }
    const std::vector<std::pair<double, double>>& RealRanges() const { return m_realRanges; }
    size_t Left() const { return m_ints.size(); }

private:
    std::deque<int32_t> m_ints;
    std::deque<double> m_reals;
    std::vector<std::pair<int32_t, int32_t>> m_ranges;
    std::vector<std::pair<double, double>> m_realRanges;
};

// A random source that always draws the highest value of the asked range.
class HighestRandom final : public schema::config::ITableRandom {
public:
    int32_t Range(int32_t, int32_t maxExclusive) override { return maxExclusive - 1; }
    double RangeReal(double, double max) override { return max; }
};

} // namespace orvel::test
