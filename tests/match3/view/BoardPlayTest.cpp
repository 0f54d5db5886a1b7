// Sample levels played to an end through the whole board view and the real input path (BoardPlayFixture):
// every frame the view's chip table must hold the engine's chips (keys, and their cells once the board
// rests), and at the end every chip view the view let go is back in its pool.

#include "BoardPlayFixture.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/view/hints/ViewSwapTips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::match3::view::test {
namespace {

class BoardPlayTest : public BoardPlayFixture, public ::testing::WithParamInterface<std::string> {};

// Chip views alive that the view does not hold: leaked references.
size_t LiveChipViews(Pool& pool) {
    size_t owned = 0;
    pool.ForEachKind([&](const char* name, size_t count) {
        if (std::string_view(name).find("T = orvel::match3::view::ViewChip;") != std::string_view::npos) {
            owned = count;
        }
    });
    return owned - pool.FreeCount<ViewChip>();
}

TEST_P(BoardPlayTest, PlaysToAnEndThroughTheBoardView) {
    platform::log::Capture capture;
    ASSERT_TRUE(Start(GetParam()));
    constexpr int kFrameCap = 60000;
    while (m_Screen.End.empty() && m_Frames < kFrameCap) {
        Play();
    }
    EXPECT_FALSE(m_Screen.End.empty()) << "no end after " << m_Frames << " frames";
    EXPECT_GT(m_Screen.UseSteps, 1) << "the player's drags made moves";
    // The settlement and the last animations play out.
    for (int i = 0; i < 600; ++i) {
        Frame();
    }
    EXPECT_EQ(m_TableError, "");
    size_t held = 0;
    // Views that took a reference on their owner to animate have given it back: only the holder's is left.
    const auto countHeld = [&](int32_t key, const ViewChipHandle& handle) {
        if (handle.IsVaild()) {
            ++held;
            EXPECT_EQ(handle.ViewChip()->ReferenceCount(), 1) << "chip view " << key;
        }
    };
    for (const auto& [key, handle] : m_View->Chips()) {
        countHeld(key, handle);
    }
    for (const auto& [id, group] : m_View->ChipGroups) {
        for (const auto& [key, handle] : group->Views()) {
            countHeld(key, handle);
        }
    }
    // The hint views on display are held by the hint machine.
    if (const auto* tips = dynamic_cast<const ViewSwapTips*>(m_View->GetHandler(EActionType::SwapTips))) {
        held += tips->SwapTipViews().size() + (tips->PropTipView().IsVaild() ? 1 : 0);
    }
    EXPECT_EQ(LiveChipViews(m_View->GetPool()), held) << "every chip view let go is back in the view's pool";
    EXPECT_EQ(m_View->AnimationStateCount(), 0u);
    // Every sprite the level's views ask for has art (and none asks for an empty name).
    for (const auto& line : capture.Lines()) {
        EXPECT_EQ(line.text.find("no art for the sprite"), std::string::npos) << line.text;
    }
}

// Multi-cell pieces stand in the middle of the cells the engine gives them: level 38's drills, one pointing up
// (two cells one above the other) and one pointing left (two cells side by side).
using MultiCellPieceTest = BoardPlayFixture;

TEST_F(MultiCellPieceTest, EveryMultiCellPieceOfADrillLevelStandsOverTheCellsTheEngineGivesIt) {
    ASSERT_TRUE(Start("PBLevelDef_main_38"));
    for (int frame = 0; frame < 600 && !IsReady(); ++frame) {
        Frame();
    }
    ASSERT_TRUE(IsReady());
    int sideways = 0;
    int upright = 0;
    for (const Cell* cell : Board().Cells()) {
        for (const ChipHandle& chip : cell->Chips()) {
            if (chip->Owner != cell || !chip->IsMultiGrid() || chip->Group() != nullptr) {
                continue;
            }
            ViewChip* view = m_View->GetChip(chip->Key);
            ASSERT_NE(view, nullptr) << "chip " << chip->Key;
            const platform::ui::Vector3 from = m_View->GetPos(cell->Pos());
            const platform::ui::Vector3 to = m_View->GetPos(
                cell->Pos() + int2{static_cast<int32_t>(chip->Width()) - 1, static_cast<int32_t>(chip->Height()) - 1});
            const platform::ui::Vector3 at = platform::ui::Transform::Of(view->GetGameObject())->GetPosition();
            EXPECT_NEAR(at.x, (from.x + to.x) / 2.0f, 1e-4f) << "chip " << chip->Key << " at " << cell->Pos().x;
            EXPECT_NEAR(at.y, (from.y + to.y) / 2.0f, 1e-4f) << "chip " << chip->Key << " at " << cell->Pos().y;
            if (chip->ChipType() == config::EChipType_Drill) {
                (chip->Width() > 1 ? sideways : upright) += 1;
            }
        }
    }
    EXPECT_EQ(sideways, 1);
    EXPECT_EQ(upright, 1);
}

std::vector<std::string> PlainLevels() {
    // The sample levels: plain pieces, blockers, ice, chains, collections, carpets and the yoga mat.
    std::vector<std::string> names;
    for (int level = 1; level <= 30; ++level) {
        names.push_back("PBLevelDef_main_" + std::to_string(level));
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Content, BoardPlayTest, ::testing::ValuesIn(PlainLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Levels with element views of their own: bow groups and cola trays.
INSTANTIATE_TEST_SUITE_P(Elements, BoardPlayTest, ::testing::Values("PBLevelDef_main_31"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Levels with generated meshes and masks: the music road (the photo frame is level 37, above).
INSTANTIATE_TEST_SUITE_P(RoadAndPhoto, BoardPlayTest, ::testing::Values("PBLevelDef_main_40"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Jelly, cherries, bowling box, duck and tin.
INSTANTIATE_TEST_SUITE_P(Blockers, BoardPlayTest, ::testing::Values("PBLevelDef_main_33"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Levels with chip-flying and skeletal elements (receipt printer and cookie jar, magic hat and seed box,
// curtain, drill), and the bow tie and coloured case levels.
INSTANTIATE_TEST_SUITE_P(FlyingElements, BoardPlayTest,
                         ::testing::Values("PBLevelDef_main_32", "PBLevelDef_main_34", "PBLevelDef_main_35",
                                           "PBLevelDef_main_36", "PBLevelDef_main_37", "PBLevelDef_main_38"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The gold levels (main3) and the infinity levels (main4).
INSTANTIATE_TEST_SUITE_P(GoldAndInfinity, BoardPlayTest,
                         ::testing::Values("PBLevelDef_main3_1", "PBLevelDef_main3_2", "PBLevelDef_main3_3",
                                           "PBLevelDef_main4_1", "PBLevelDef_main4_2", "PBLevelDef_main4_3"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Bubble pots whose fire fills their ring with bubbles.
INSTANTIATE_TEST_SUITE_P(SpanningElements, BoardPlayTest, ::testing::Values("PBLevelDef_main_39"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace orvel::match3::view::test
