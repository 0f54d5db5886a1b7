// Board hints and element views drawn headless with the built art and compared with stored pictures.
// Regenerate after an intended change of the art or the drawing: ORVEL_UPDATE_GOLDEN=1 ctest -R Screenshot

#include "ScreenshotFixture.h"

#include "match3/view/hints/ViewSwapTips.h"
#include "match3/view/yoga/ViewYogaMatConfig.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvel::match3::view::test {
namespace {

class BoardPropsScreenshotTest : public ScreenshotFixture {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
        }
    }
};

TEST_F(BoardPropsScreenshotTest, ASwapHintFramesTheCellsOfTheMove) {
    // Two reds in a row and a third one swap away from them.
    ColourBoard(7, [](int x, int y) {
        if ((y == 2 && (x == 2 || x == 3)) || (x == 4 && y == 3)) {
            return 2u;
        }
        return Colour(x, y);
    });
    auto* tips = dynamic_cast<ViewSwapTips*>(m_Controller->GetHandler(EActionType::SwapTips));
    ASSERT_NE(tips, nullptr);
    SwapTipsParam hint;
    hint.State = ESwapTipsState::Update;
    ListHandle<int2> cells = m_MessagePool.GetList<int2>();
    cells.List() = {{4, 2}, {2, 2}, {3, 2}};
    hint.SwapTipPosesList.push_back({{4, 3}, {4, 2}, cells.GetHandle()});
    tips->Execute(&hint);
    tips->ShowViews();
    cells.RemoveReference();
    Frames(10);
    EXPECT_EQ(tips->SwapTipViews().size(), 3u);
    ExpectMatchesStored("board_swap_hint");
    tips->HideViews();
}

TEST_F(BoardPropsScreenshotTest, AYogaMatHalfWayThroughRollingUpACell) {
    constexpr uint32_t kYogaMat = 101;
    ColourBoard(7, [](int x, int y) { return y == 3 && x >= 1 && x <= 4 ? 0u : Colour(x, y); });
    m_Controller->ViewSpawner()->Load(kYogaMat);
    while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
    }
    std::vector<ChipInfo> infos;
    for (int i = 0; i < 4; ++i) {
        ChipInfo info;
        info.Key = 100 + i;
        info.ChipId = kYogaMat;
        info.ChipType = config::EChipType_YogaMat;
        info.Pos = {1 + i, 3};
        infos.push_back(info);
    }
    std::unique_ptr<ViewChipGroup> mat =
        m_Controller->ViewSpawner()->SpawnChipGroup(config::EChipType_YogaMat, 1, infos);
    ASSERT_EQ(mat->Views().size(), 1u);
    auto* config = dynamic_cast<ViewYogaMatConfig*>(mat->Views().begin()->second.ViewChip()->GetViewConfig());
    ASSERT_NE(config, nullptr);
    Frames(2);
    EXPECT_TRUE(mat->OnDestroy(103));
    config->Step(m_Config->YogaRunTime / 2.0f);
    Frames(12); // the per-cell destroy pulse settles; the run goes on
    config->Step(0.0f);
    ExpectMatchesStored("board_yoga_mat_rolling");
    mat->RemoveReference();
}

} // namespace
} // namespace orvel::match3::view::test
