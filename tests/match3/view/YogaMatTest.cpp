// Yoga mats and metal tubes: one view for the row of member chips that rolls up by a cell for each member
// lost, over the group's move time, and goes when the last one has gone.

#include "ViewFixture.h"

#include "match3/view/yoga/ViewYogaMatConfig.h"
#include "match3/view/yoga/ViewYogaMatGroup.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel::match3::view::test {
namespace {

constexpr uint32_t kYogaMat = 101;

class YogaMatTest : public ViewFixture {
protected:
    YogaMatTest() {
        InitBoard(9, 9);
        m_Controller->ViewSpawner()->Load(kYogaMat);
        m_Config->YogaRunTime = 0.5f;
        m_Config->YogaMetalTubeRunTime = 0.8f;
    }
    // A mat of `length` members from `first`, one cell apart along `step`.
    std::unique_ptr<ViewChipGroup> Mat(int2 first, int2 step, int length, EChipType type = config::EChipType_YogaMat) {
        std::vector<ChipInfo> infos;
        for (int i = 0; i < length; ++i) {
            ChipInfo info;
            info.Key = 100 + i;
            info.ChipId = kYogaMat;
            info.Pos = {first.x + step.x * i, first.y + step.y * i};
            infos.push_back(info);
        }
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
        return m_Controller->ViewSpawner()->SpawnChipGroup(type, 1, infos);
    }
    static ViewYogaMatConfig& Config(const ViewChipGroup& group) {
        return *dynamic_cast<ViewYogaMatConfig*>(group.Views().begin()->second.ViewChip()->GetViewConfig());
    }
    static float MiddleWidth(const ViewChipGroup& group) { return Config(group).MiddleRender()->GetSize().x; }
    static float MiddleX(const ViewChipGroup& group) {
        return platform::ui::Transform::Of(Config(group).MiddleRender()->GetGameObject())->GetLocalPosition().x;
    }
};

TEST_F(YogaMatTest, DirectionFromTheFirstTwoMembers) {
    struct Case {
        int2 step;
        int length;
        EDirection expected;
    };
    const Case cases[] = {
        {{1, 0}, 3, EDirection::Right}, {{-1, 0}, 3, EDirection::Left}, {{0, 1}, 3, EDirection::Up},
        {{0, -1}, 3, EDirection::Down}, {{0, 1}, 1, EDirection::Right}, // one member: Right
    };
    for (const Case& test : cases) {
        std::vector<ChipInfo> infos(static_cast<size_t>(test.length));
        for (int i = 0; i < test.length; ++i) {
            infos[static_cast<size_t>(i)].Pos = {4 + test.step.x * i, 4 + test.step.y * i};
        }
        EXPECT_EQ(ViewYogaMatGroup::GetDirection(infos), test.expected) << test.step.x << "," << test.step.y;
    }
}

TEST_F(YogaMatTest, OneViewUnderTheFirstKeySizedToTheLength) {
    struct Case {
        int length;
        float width, x; // the middle piece, far-end anchored
    };
    const Case cases[] = {{3, 3.48f, 2.9f}, {4, 4.64f, 4.06f}, {2, 2.32f, 1.74f}};
    for (const Case& test : cases) {
        std::unique_ptr<ViewChipGroup> group = Mat({1, 1}, {1, 0}, test.length);
        ASSERT_EQ(group->Views().size(), 1u);
        EXPECT_EQ(group->Views().begin()->first, 100);
        EXPECT_NEAR(MiddleWidth(*group), test.width, 1e-4f);
        EXPECT_NEAR(MiddleX(*group), test.x, 1e-4f);
        group->RemoveReference();
    }
}

// Members lost before given frames of 0.1 s; the middle piece's width after each frame.
TEST_F(YogaMatTest, RollUpTiming) {
    struct Case {
        const char* name;
        EChipType type;
        int length;
        std::vector<int> destroyFrames; // frame index before which a member goes
        int frames;
        std::vector<float> widths; // after each frame
    };
    const Case cases[] = {
        {"one cell over the mat's 0.5 s",
         config::EChipType_YogaMat,
         3,
         {0},
         6,
         {3.248f, 3.016f, 2.784f, 2.552f, 2.32f, 2.32f}},
        {"two in quick succession: one run of 1 s towards length 1",
         config::EChipType_YogaMat,
         3,
         {0, 1},
         11,
         {3.248f, 3.016f, 2.784f, 2.552f, 2.32f, 2.088f, 1.856f, 1.624f, 1.392f, 1.16f, 1.16f}},
        {"a metal tube takes 0.8 s",
         config::EChipType_MetalTube,
         3,
         {0},
         9,
         {3.335f, 3.19f, 3.045f, 2.9f, 2.755f, 2.61f, 2.465f, 2.32f, 2.32f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<ViewChipGroup> group = Mat({1, 1}, {1, 0}, test.length, test.type);
        const ViewChipHandle view = group->Views().begin()->second;
        ViewYogaMatConfig& mat = Config(*group);
        std::vector<float> widths;
        size_t next = 0;
        int32_t key = 100 + test.length - 1;
        for (int frame = 0; frame < test.frames; ++frame) {
            while (next < test.destroyFrames.size() && test.destroyFrames[next] == frame) {
                EXPECT_TRUE(group->OnDestroy(key--));
                ++next;
            }
            mat.Step(0.1f);
            widths.push_back(mat.MiddleRender()->GetSize().x);
        }
        ASSERT_EQ(widths.size(), test.widths.size());
        for (size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], test.widths[i], 1e-3f) << "after frame " << i;
        }
        EXPECT_TRUE(mat.Run().IsCompleted());
        EXPECT_EQ(view.GetHandle().Item->ReferenceCount(), 1) << "the run gave its reference back";
        group->RemoveReference();
    }
}

TEST_F(YogaMatTest, TheLastCellEndsTheMatAndItsReferences) {
    // With a run going on: the final roll-up plays when the run ends, then the view goes.
    {
        std::unique_ptr<ViewChipGroup> group = Mat({1, 1}, {0, 1}, 2);
        const ViewChipHandle view = group->Views().begin()->second;
        ViewYogaMatConfig& mat = Config(*group);
        EXPECT_TRUE(group->OnDestroy(101));
        EXPECT_TRUE(group->OnDestroy(100));
        EXPECT_TRUE(group->Views().empty()) << "the group let its view go";
        EXPECT_TRUE(view.IsVaild()) << "the run still holds it";
        for (int i = 0; i < 6 && view.IsVaild(); ++i) {
            mat.Step(0.1f);
        }
        EXPECT_FALSE(view.IsVaild());
    }
    // The last cell going with no run under way finishes at once.
    {
        std::unique_ptr<ViewChipGroup> group = Mat({1, 1}, {1, 0}, 1);
        const ViewChipHandle view = group->Views().begin()->second;
        EXPECT_TRUE(group->OnDestroy(100));
        EXPECT_FALSE(view.IsVaild()) << "no reference left behind";
        // Nothing left: a later loss does nothing, a collect hands the goal flight on.
        EXPECT_FALSE(group->OnDestroy(100));
        EXPECT_FALSE(group->OnCollect(100, 0, -1, FlyGoalParam{}, nullptr));
    }
}

TEST_F(YogaMatTest, ACollectRollsUpAndLeavesTheFlightToTheChip) {
    std::unique_ptr<ViewChipGroup> group = Mat({1, 1}, {1, 0}, 3);
    auto& yoga = static_cast<ViewYogaMatGroup&>(*group);
    EXPECT_FALSE(group->OnCollect(102, 0, -1, FlyGoalParam{}, nullptr));
    EXPECT_EQ(yoga.Length(), 2);
    EXPECT_FALSE(Config(*group).Run().IsCompleted());
    group->RemoveReference();
}

} // namespace
} // namespace orvel::match3::view::test
