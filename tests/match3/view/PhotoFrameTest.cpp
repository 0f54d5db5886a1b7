// The photo frame: the photo cells cut out of the 11 x 9 atlas and their place classes (border pieces,
// marks, camera aims), the grain window, and cameras that land on hidden cells only, each revealing one,
// until the frame completes and every reference taken is given back.

#include "ViewFixture.h"

#include "match3/view/photo/ViewPhotoConfig.h"
#include "match3/view/photo/ViewPhotoFrameConfig.h"
#include "match3/view/photo/ViewPhotoGrainMesh.h"
#include "match3/view/views/View.h"
#include "platform/core/GameObject.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace orvel::match3::view::test {
namespace {

using platform::ui::Sprite;
using platform::ui::SpritePtr;

// Sprites named by their place in a list.
std::vector<SpritePtr> Named(const std::string& prefix, int count) {
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < count; ++i) {
        sprites.push_back(Sprite::Create(prefix + std::to_string(i)));
    }
    return sprites;
}

std::string NameOf(const SpritePtr& sprite) {
    return sprite != nullptr ? sprite->texture : "-";
}

TEST(PhotoCellTest, CellsAreCutFromTheAtlasRowsCountedFromTheBottom) {
    ViewPhotoConfig photo;
    photo.m_Photos = Named("p", 99); // listed from the atlas's top row down
    struct Case {
        int row, col;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "p88"}, {0, 10, "p98"}, {8, 0, "p0"}, {8, 10, "p10"},
        {4, 5, "p49"}, {9, 0, "-"},    {-1, 0, "-"}, {0, 11, "-"}, // past the list
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOf(photo.GetPhotoSprite(c.row, c.col)), c.expected) << c.row << "," << c.col;
    }
    // A frame's cell takes the atlas cell at the frame's start plus its own place.
    photo.Init(2, 3, 1, 1, 3, 2);
    EXPECT_EQ(NameOf(photo.GetPhotoSprite(3, 4)), "p59");
}

TEST(PhotoCellTest, PlaceClassesOfBorderPiecesAndCameraAims) {
    struct Case {
        int row, col, width, height;
        int frame, fly;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 5, 0},                                          // one cell: bottom row, first column
        {0, 0, 3, 1, 5, 0},  {0, 1, 3, 1, 6, 1}, {0, 2, 3, 1, 7, 2}, // one row: the bottom classes
        {0, 0, 1, 3, 5, 0},  {1, 0, 1, 3, 3, 3}, {2, 0, 1, 3, 0, 6}, // one column: the first classes
        {1, 1, 3, 3, -1, 4}, {1, 2, 3, 3, 4, 5}, {2, 1, 3, 3, 1, 7}, {2, 2, 3, 3, 2, 8},
    };
    ViewPhotoConfig photo;
    photo.m_Frames = Named("f", 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " of " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        EXPECT_EQ(ViewPhotoConfig::FrameIndex(c.row, c.col, c.width, c.height), c.frame);
        EXPECT_EQ(ViewPhotoConfig::FlyValueIndex(c.row, c.col, c.width, c.height), c.fly);
        EXPECT_EQ(NameOf(photo.GetFrameSprite(c.row, c.col, c.width, c.height)),
                  c.frame < 0 ? "-" : "f" + std::to_string(c.frame));
    }
    photo.m_Frames = Named("f", 7);
    EXPECT_EQ(photo.GetFrameSprite(0, 0, 1, 1), nullptr) << "border pieces only from a full set of 8";
    const std::vector<float2> values = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
    EXPECT_EQ(ViewPhotoConfig::GetCameraFlyValue(values, 2, 2, 3, 3).x, 8.0f);
    EXPECT_EQ(ViewPhotoConfig::GetCameraFlyValue({{1, 1}}, 2, 2, 3, 3).x, 0.0f) << "a short list: zero";
}

TEST(PhotoCellTest, MarksOfTheTopAndBottomRows) {
    ViewPhotoConfig photo;
    photo.m_LT2Marks = Named("lt2_", 2);
    photo.m_LT3Marks = Named("lt3_", 2);
    photo.m_RT5Marks = Named("rt5_", 2);
    photo.m_RT6Marks = Named("rt6_", 3);
    photo.m_RBMarks = Named("rb", 2);
    // A row of the marks of each column: LT, RT and RB.
    const auto row = [&](int localRow, int width, int height) {
        std::string marks;
        for (int col = 0; col < width; ++col) {
            marks += NameOf(photo.GetLTSprite(localRow, col, width, height)) + "/" +
                     NameOf(photo.GetRTSprite(localRow, col, width, height)) + "/" +
                     NameOf(photo.GetRBSprite(localRow, col, width, height)) + " ";
        }
        return marks;
    };
    EXPECT_EQ(row(1, 2, 2), "lt2_0/-/- lt2_1/-/- ");
    EXPECT_EQ(row(2, 3, 3), "lt3_0/-/- lt3_1/-/- -/-/- ");
    EXPECT_EQ(row(1, 4, 2), "lt3_0/-/- lt3_1/-/- -/-/- -/-/- ") << "no RT marks for 4 cells without a list";
    photo.m_RT4Marks = Named("rt4_", 2);
    EXPECT_EQ(row(1, 4, 2), "lt3_0/-/- lt3_1/-/- -/rt4_0/- -/rt4_1/- ");
    EXPECT_EQ(row(2, 6, 3), "lt3_0/-/- lt3_1/-/- -/-/- -/rt6_0/- -/rt6_1/- -/rt6_2/- ");
    EXPECT_EQ(row(0, 5, 3), "-/-/- -/-/- -/-/rb0 -/-/rb1 -/-/- ") << "the bottom row of a frame 5 x 3";
    EXPECT_EQ(row(0, 5, 2), "-/-/- -/-/- -/-/- -/-/- -/-/- ") << "no RB marks below 3 rows";
    EXPECT_EQ(row(0, 2, 1), "-/-/- -/-/- ") << "a one-row frame takes the bottom classes";
    photo.m_LT3Marks = Named("lt3_", 3);
    EXPECT_EQ(row(2, 3, 3), "-/-/- -/-/- -/-/- ") << "LT marks only from a set of 2";
}

TEST(PhotoCellTest, GrainShowsTheFramesWindowOfTheTexture) {
    ViewPhotoGrainMesh grain;
    grain.m_Border = 0.116f; // a tenth of a cell
    grain.Init(2, 3, 3, 2);
    const float w = 3 * 0.58f, h = 2 * 0.58f, b = 0.116f;
    const platform::ui::Vector3 vertices[] = {{-w + b, -h + b}, {-w + b, h - b}, {w - b, h - b}, {w - b, -h + b}};
    const platform::ui::Vector2 uvs[] = {{(3 + 0.1f) / 11, (2 + 0.1f) / 9},
                                         {(3 + 0.1f) / 11, (4 - 0.1f) / 9},
                                         {(6 - 0.1f) / 11, (4 - 0.1f) / 9},
                                         {(6 - 0.1f) / 11, (2 + 0.1f) / 9}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(ViewPhotoGrainMesh::s_Vertices[i].x, vertices[i].x, 1e-5f) << i;
        EXPECT_NEAR(ViewPhotoGrainMesh::s_Vertices[i].y, vertices[i].y, 1e-5f) << i;
        EXPECT_NEAR(ViewPhotoGrainMesh::s_UVs[i].x, uvs[i].x, 1e-5f) << i;
        EXPECT_NEAR(ViewPhotoGrainMesh::s_UVs[i].y, uvs[i].y, 1e-5f) << i;
    }
    EXPECT_EQ(ViewPhotoGrainMesh::s_Triangles, (std::array<int, 6>{0, 1, 2, 2, 3, 0}));
}

constexpr uint32_t kPhotoFrame = 161;
constexpr uint32_t kCamera = 162;

class PhotoFrameTest : public ViewFixture {
protected:
    PhotoFrameTest() {
        InitBoard(8, 8);
        PBBirthPatternGroup* group = m_Level.add_pattern_group();
        group->set_pattern_type(config::EChipType_PhotoFrame);
        PBBirthPattern* pattern = group->add_patterns();
        pattern->set_pattern_id(1);
        pattern->set_pattern_type(config::EChipType_PhotoFrame);
        pattern->set_width(3);
        pattern->set_height(2);
        pattern->set_link(2 * 11 + 4); // atlas row 2, column 4
        m_Controller->ViewSpawner()->Load(kPhotoFrame);
        m_Controller->ViewSpawner()->Load(kCamera);
        CompletePreload(m_Level);
        m_FrameView = AddChip(kPhotoFrame, {2, 2}, 50, 1);
        m_Frame = dynamic_cast<ViewPhotoFrameConfig*>(m_FrameView.ViewChip()->GetViewConfig());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
        }
    }
    // Sends a camera (a chip view registered under `key`) to the frame, landing on the r-th hidden cell.
    void SendCamera(int32_t key, int r) {
        m_Draws.push_back(r);
        m_Cameras.push_back(AddChip(kCamera, {6, 6}, key));
        CollectChipParam param;
        param.Info = ChipInfoOf(kCamera, {6, 6}, key);
        param.FlyFrame = 30;
        m_FrameView.ViewChip()->OnAction(EChipActionType::Curtain_CollectChip, &param);
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const ViewPhotoConfig* photo : m_Frame->PhotoConfigs()) {
            shown.push_back(photo->GetGameObject()->IsActiveSelf());
        }
        return shown;
    }

    ViewChipHandle m_FrameView;
    ViewPhotoFrameConfig* m_Frame = nullptr;
    std::deque<int> m_Draws;
    std::vector<ViewChipHandle> m_Cameras;
};

TEST_F(PhotoFrameTest, OneHiddenCellPerBoardCellFromTheLinkedWindow) {
    ASSERT_NE(m_Frame, nullptr);
    ASSERT_EQ(m_Frame->PhotoConfigs().size(), 6u);
    EXPECT_EQ(Shown(), std::vector<bool>(6, false));
    // Row-major from the bottom row: cell (i, j) shows atlas cell (2 + i, 4 + j).
    const ViewPhotoConfig& topRight = *m_Frame->PhotoConfigs()[5];
    ASSERT_NE(topRight.m_PhotoRenderer, nullptr);
    EXPECT_EQ(topRight.m_PhotoRenderer->GetSprite(), topRight.GetPhotoSprite(3, 6));
    EXPECT_EQ(topRight.m_PhotoRenderer->GetMaskInteraction(), platform::ui::SpriteMaskInteraction::VisibleInsideMask);
    // Cells stand on the board cells the frame covers.
    for (int i = 0; i < 6; ++i) {
        const auto* transform = platform::ui::Transform::Of(m_Frame->PhotoConfigs()[i]->GetGameObject());
        const platform::ui::Vector3 cell = m_Controller->GetPos(int2{2 + i % 3, 2 + i / 3});
        EXPECT_NEAR(transform->GetPosition().x, cell.x, 1e-4f) << i;
        EXPECT_NEAR(transform->GetPosition().y, cell.y, 1e-4f) << i;
    }
}

TEST_F(PhotoFrameTest, CamerasLandOnHiddenCellsUntilTheFrameCompletes) {
    ASSERT_NE(m_Frame, nullptr);
    m_Frame->RandomIndex = [this](int count) {
        const int r = m_Draws.front();
        m_Draws.pop_front();
        EXPECT_LT(r, count);
        return r;
    };
    // r counts hidden cells only: the 2nd hidden, then the 1st, then the 2nd of what is left.
    struct Step {
        int r;
        std::vector<bool> shown;
    };
    const Step steps[] = {
        {1, {false, true, false, false, false, false}}, {0, {true, true, false, false, false, false}},
        {1, {true, true, false, true, false, false}},   {2, {true, true, false, true, false, true}},
        {0, {true, true, true, true, false, true}},     {0, {true, true, true, true, true, true}},
    };
    int32_t key = 100;
    for (const Step& step : steps) {
        SendCamera(key, step.r);
        EXPECT_EQ(m_Controller->GetChip(key), nullptr) << "the camera left the chip table for its flight";
        EXPECT_EQ(Shown(), step.shown);
        ++key;
    }
    EXPECT_EQ(m_Frame->CompleteCount(), 0) << "nothing landed yet";
    EXPECT_GT(m_FrameView.ViewChip()->ReferenceCount(), 1) << "the flights hold the frame";
    Frames(40);
    EXPECT_EQ(m_Frame->CompleteCount(), 6);
    for (const ViewPhotoConfig* photo : m_Frame->PhotoConfigs()) {
        EXPECT_EQ(platform::ui::Transform::Of(photo->GetGameObject())->GetLocalScale().x, 1.0f);
    }
    // A camera with no hidden cell left is ignored: it stays where it is.
    AddChip(kCamera, {6, 6}, 200);
    CollectChipParam late;
    late.Info = ChipInfoOf(kCamera, {6, 6}, 200);
    late.FlyFrame = 30;
    m_FrameView.ViewChip()->OnAction(EChipActionType::Curtain_CollectChip, &late);
    EXPECT_NE(m_Controller->GetChip(200), nullptr);
    // The completion plays (the destroy state, without a recorded goal flight); then only the chip table
    // holds the frame, and the cameras are back in their pool.
    Frames(120);
    ASSERT_TRUE(m_FrameView.IsVaild());
    EXPECT_EQ(m_FrameView.ViewChip()->ReferenceCount(), 1);
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
    for (const ViewChipHandle& camera : m_Cameras) {
        EXPECT_FALSE(camera.IsVaild()) << "a camera's view went back to its pool after its flash";
    }
}

} // namespace
} // namespace orvel::match3::view::test
