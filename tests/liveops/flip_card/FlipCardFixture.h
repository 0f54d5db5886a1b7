#pragma once
// A loaded player with the flip card's tables on a set server clock: version 3 running from kStart to kEnd,
// gate level 10, five normal and three rare treasures, three exchange offers, the token item kBomb.

#include "../activity/ActivityFixture.h"
#include "liveops/flip_card/FlipCardBoard.h"
#include "liveops/flip_card/FlipCardController.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace orvel::liveops::flip_card::test {

namespace items = player::test::items;

inline constexpr int32_t kVersion = 3;
inline constexpr int64_t kStart = 1'800'000'000;
inline constexpr int64_t kEnd = kStart + 10 * 86400;
inline constexpr int64_t kRunning = kStart + 3 * 86400;
inline constexpr int32_t kGateLevel = 10;
inline constexpr int32_t kToken = items::kBomb;

// The settings row the tests start from.
cfg::FlipCardOverallItem FlipSettings();
std::vector<orvel::test::FixtureAsset> FlipTables(const cfg::FlipCardOverallItem& settings = FlipSettings(),
                                                  int32_t gateLevel = kGateLevel);
::pb::ActivityEntry FlipEntry(int64_t start = kStart, int64_t end = kEnd, int32_t version = kVersion);

// Draws in a given order; past the list, the low end of the range.
class ScriptedRandom final : public schema::config::ITableRandom {
public:
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    double RangeReal(double min, double) override { return min; }
    std::deque<int32_t> next;
    int calls = 0;
};

class FlipCardTest : public ::testing::Test {
protected:
    explicit FlipCardTest(const cfg::FlipCardOverallItem& settings = FlipSettings(), int32_t gateLevel = kGateLevel);

    player::PlayerData& Player() { return *fixture.player; }
    cfg::PBKxPlayer::FlipCardData& Data() { return *Player().Data()->mutable_flipdata(); }
    void SetNow(int64_t unix) { Player().RefreshServerTime(unix); }
    // A new controller in the slot, as each entry into the game makes it.
    FlipCardController& Enter();
    // Entered and initialised with the run's entry at `now`.
    FlipCardController& Run(int64_t now = kRunning, int32_t level = kGateLevel + 1);

    player::test::PlayerFixture fixture;
    activity::test::RecordingScreens screens;
    std::vector<std::string> records;
    std::vector<std::string> shown;
    bool doubled = false;
    FlipCardController* flip = nullptr;
};

} // namespace orvel::liveops::flip_card::test
