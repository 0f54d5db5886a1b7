// Boards with the generated-mesh elements drawn headless with the built art and compared with stored
// pictures: a music road part-way through shrinking behind its man.
// Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R RoadPhotoScreenshot

#include "ScreenshotFixture.h"

#include "match3/view/roads/ViewMusicBlanketConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace orvel::match3::view::test {
namespace {

constexpr uint32_t kShotRoadBegin = 107;
constexpr uint32_t kShotRoadPath = 108;
constexpr uint32_t kShotRoadEnd = 109;

class RoadPhotoScreenshotTest : public ScreenshotFixture {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
        }
    }
    void LoadAll(std::initializer_list<uint32_t> chipIds) {
        for (uint32_t id : chipIds) {
            m_Controller->ViewSpawner()->Load(id);
        }
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
    }
};

TEST_F(RoadPhotoScreenshotTest, TheRoadShrinksFromItsFarEnd) {
    // A winding road from (0, 1) to the music box on (4, 5)-(5, 6); the man has walked two cells along it,
    // and chips stand on every other road cell.
    const std::vector<int2> road = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3},
                                    {2, 3}, {1, 3}, {1, 4}, {1, 5}, {2, 5}, {3, 5}};
    ColourBoard(7, [&](int x, int y) {
        const bool onRoad = std::find(road.begin(), road.end(), int2{x, y}) != road.end();
        if ((x >= 4 && y >= 5) || (onRoad && (x + y) % 2 == 0) || (x <= 2 && y == 1)) {
            return 0u;
        }
        return Colour(x, y);
    });
    LoadAll({kShotRoadBegin, kShotRoadPath, kShotRoadEnd});
    std::vector<ChipInfo> infos;
    for (size_t i = 0; i < road.size(); ++i) {
        infos.push_back(ChipInfoOf(kShotRoadPath, road[i], 200 + static_cast<int32_t>(i)));
    }
    std::unique_ptr<ViewChipGroup> group =
        m_Controller->ViewSpawner()->SpawnChipGroup(config::EChipType_RoadPath, 1, infos);
    AddChip(kShotRoadBegin, {2, 1}, 300);
    AddChip(kShotRoadEnd, {4, 5}, 301);
    auto* blanket = dynamic_cast<ViewMusicBlanketConfig*>(group->Views().begin()->second.ViewChip()->GetViewConfig());
    ASSERT_NE(blanket, nullptr);
    // Half of the second cell's carpet is still rolling up behind him.
    EXPECT_TRUE(group->OnDestroy(200));
    EXPECT_TRUE(group->OnDestroy(201));
    blanket->Step(blanket->m_Duration * 1.5f);
    Frames(4);
    blanket->Step(0.0f);
    ExpectMatchesStored("board_music_road");
    group->RemoveReference();
}

} // namespace
} // namespace orvel::match3::view::test
