// Elements that pull chips in, drawn with the built art: a 3 x 2 curtain with its counter tag in the chip
// colour of its pattern, and drills pointing each way with their counters, each on the two cells the engine
// gives it (one above the other when it points up or down, side by side when it points right or left).
// Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R PullingElementScreenshot

#include "ElementFixture.h"
#include "ScreenshotFixture.h"

#include "platform/core/GameObject.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>

#include <map>

namespace orvel::match3::view::test {
namespace {

using namespace chips;

class PullingElementScreenshotTest : public ScreenshotFixture {
protected:
    struct Element {
        uint32_t chip;
        uint32_t pattern;
        int2 second; // the other cell it covers; (-1, -1) for none
    };
    // The curtain covers (1, 3) to (3, 4); the drills point up, right, down and left (patterns 1 to 4).
    const std::map<std::pair<int, int>, Element> m_Elements = {{{1, 3}, {kCurtain, 1, {-1, -1}}},
                                                               {{0, 0}, {kDrill, 1, {0, 1}}},
                                                               {{2, 0}, {kDrill, 2, {3, 0}}},
                                                               {{4, 0}, {kDrill, 3, {4, 1}}},
                                                               {{4, 3}, {kDrill, 4, {5, 3}}}};

    void SetUpBoard() {
        AddBirthPattern(m_Level, config::EChipType_Curtain, 1, 3, 2, 12, 3);
        for (uint32_t direction = 0; direction < 4; ++direction) {
            AddBirthPattern(m_Level, config::EChipType_Drill, direction + 1, direction, 1,
                            static_cast<int32_t>(5 + direction), 1);
        }
        CompletePreload(m_Level);
        const auto covered = [this](int x, int y) {
            for (const auto& [anchor, element] : m_Elements) {
                if (element.second == int2{x, y}) {
                    return true;
                }
            }
            return false;
        };
        ColourBoard(
            6,
            [&](int x, int y) -> uint32_t {
                if (const auto it = m_Elements.find({x, y}); it != m_Elements.end()) {
                    return it->second.chip;
                }
                return covered(x, y) ? 0 : Colour(x, y);
            },
            [&](int x, int y) -> uint32_t {
                const auto it = m_Elements.find({x, y});
                return it != m_Elements.end() ? it->second.pattern : 0;
            });
        for (const auto& [key, handle] : m_Controller->Chips()) {
            if (m_Elements.count({handle.ViewChip()->Pos.x, handle.ViewChip()->Pos.y}) != 0) {
                handle.ViewChip()->SetGrade(0);
            }
        }
        for (int i = 0; i < 10; ++i) {
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
        }
    }
    // The drill's view standing at `anchor`.
    ViewChip* DrillAt(int2 anchor) const {
        for (const auto& [key, handle] : m_Controller->Chips()) {
            if (handle.ViewChip()->ChipId == kDrill && handle.ViewChip()->Pos == anchor) {
                return handle.ViewChip();
            }
        }
        return nullptr;
    }
};

TEST_F(PullingElementScreenshotTest, EachDrillStandsOverItsTwoCellsAndLiesDownWhenItPointsSideways) {
    SetUpBoard();
    for (const auto& [anchor, element] : m_Elements) {
        if (element.chip != kDrill) {
            continue;
        }
        const int2 cell{anchor.first, anchor.second};
        SCOPED_TRACE(::testing::Message() << "drill of pattern " << element.pattern);
        ViewChip* drill = DrillAt(cell);
        ASSERT_NE(drill, nullptr);
        const platform::ui::Vector3 at = platform::ui::Transform::Of(drill->GetGameObject())->GetPosition();
        const platform::ui::Vector3 first = m_Controller->GetPos(cell);
        const platform::ui::Vector3 second = m_Controller->GetPos(element.second);
        EXPECT_NEAR(at.x, (first.x + second.x) / 2.0f, 1e-4f) << "between its two cells";
        EXPECT_NEAR(at.y, (first.y + second.y) / 2.0f, 1e-4f) << "between its two cells";
        const bool sideways = element.second.y == cell.y;
        EXPECT_EQ(drill->GetGameObject()->Find("SideBody")->IsActiveSelf(), sideways);
        EXPECT_EQ(drill->GetGameObject()->Find("Body")->IsActiveSelf(), !sideways);
    }
}

TEST_F(PullingElementScreenshotTest, ACurtainAndDrillsShowTheirCounters) {
    SetUpBoard();
    ExpectMatchesStored("board_elements_pulling");
}

} // namespace
} // namespace orvel::match3::view::test
