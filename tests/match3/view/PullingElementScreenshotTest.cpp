// Elements that pull chips in, drawn with the built art: a 3 x 2 curtain with its counter tag in the chip
// colour of its pattern, and drills pointing each way with their counters. Regenerate after an intended
// change: ORVEL_UPDATE_GOLDEN=1 ctest -R PullingElementScreenshot

#include "ElementFixture.h"
#include "ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orvel::match3::view::test {
namespace {

using namespace chips;

using PullingElementScreenshotTest = ScreenshotFixture;

TEST_F(PullingElementScreenshotTest, ACurtainAndDrillsShowTheirCounters) {
    AddBirthPattern(m_Level, config::EChipType_Curtain, 1, 3, 2, 12, 3);
    for (uint32_t direction = 0; direction < 4; ++direction) {
        AddBirthPattern(m_Level, config::EChipType_Drill, direction + 1, direction, 1,
                        static_cast<int32_t>(5 + direction), 1);
    }
    CompletePreload(m_Level);
    // The curtain covers (1, 3) to (3, 4); drills stand on two cells each.
    const std::map<std::pair<int, int>, std::pair<uint32_t, uint32_t>> elements = {{{1, 3}, {kCurtain, 1}},
                                                                                   {{0, 0}, {kDrill, 1}},
                                                                                   {{2, 0}, {kDrill, 2}},
                                                                                   {{4, 0}, {kDrill, 3}},
                                                                                   {{5, 3}, {kDrill, 4}}};
    const std::set<std::pair<int, int>> drillTops = {{0, 1}, {2, 1}, {4, 1}, {5, 4}};
    ColourBoard(6, [&](int x, int y) -> uint32_t {
        const auto it = elements.find({x, y});
        if (it != elements.end()) {
            return it->second.first;
        }
        return drillTops.count({x, y}) != 0 ? 0 : Colour(x, y);
    });
    for (const auto& [key, handle] : m_Controller->Chips()) {
        const int2 pos = handle.ViewChip()->Pos;
        if (const auto it = elements.find({pos.x, pos.y}); it != elements.end()) {
            handle.ViewChip()->SetPatternId(it->second.second);
            handle.ViewChip()->SetGrade(0);
        }
    }
    for (int i = 0; i < 10; ++i) {
        RunFrame();
        m_Controller->OnAnimationStateUpdate();
    }
    ExpectMatchesStored("board_elements_pulling");
}

} // namespace
} // namespace orvel::match3::view::test
