// Boards with the generated-mesh elements drawn headless with the built art and compared with stored
// pictures: a music road part-way through shrinking behind its man, and a photo frame half revealed with a
// camera on its way in.
// Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R RoadPhotoScreenshot

#include "ScreenshotFixture.h"

#include "match3/view/photo/ViewPhotoFrameConfig.h"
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

TEST_F(RoadPhotoScreenshotTest, ThePhotoFrameShowsTheCellsItsCamerasReached) {
    constexpr uint32_t kFrame = 161;
    constexpr uint32_t kCamera = 162;
    // A 4 x 3 frame on (1, 2) .. (4, 4) showing the model's face, hat and bag from the photo.
    PBBirthPatternGroup* group = m_Level.add_pattern_group();
    group->set_pattern_type(config::EChipType_PhotoFrame);
    PBBirthPattern* pattern = group->add_patterns();
    pattern->set_pattern_id(1);
    pattern->set_pattern_type(config::EChipType_PhotoFrame);
    pattern->set_width(4);
    pattern->set_height(3);
    pattern->set_link(4 * 11 + 3);
    ColourBoard(7, [](int x, int y) { return x >= 1 && x <= 4 && y >= 2 && y <= 4 ? 0u : Colour(x, y); });
    LoadAll({kFrame, kCamera});
    CompletePreload(m_Level);
    const ViewChipHandle frameView = AddChip(kFrame, {1, 2}, 500, 1);
    auto* frame = dynamic_cast<ViewPhotoFrameConfig*>(frameView.ViewChip()->GetViewConfig());
    ASSERT_NE(frame, nullptr);
    int draw = 0;
    const int draws[] = {4, 9, 0, 5, 6, 0, 3, 1, 0};
    frame->RandomIndex = [&](int count) { return std::min(draws[draw++], count - 1); };
    const auto send = [&](int32_t key, int2 from, int flyFrames) {
        AddChip(kCamera, from, key);
        CollectChipParam param;
        param.Info = ChipInfoOf(kCamera, from, key);
        param.FlyFrame = flyFrames;
        frameView.ViewChip()->OnAction(EChipActionType::Curtain_CollectChip, &param);
    };
    for (int32_t i = 0; i < 8; ++i) {
        send(600 + i, {i % 7, 0}, 12);
    }
    Frames(40);
    EXPECT_EQ(frame->CompleteCount(), 8);
    // One more on its way in from the top right corner.
    send(700, {6, 6}, 60);
    Frames(30);
    ExpectMatchesStored("board_photo_frame");
}

} // namespace
} // namespace orvel::match3::view::test
