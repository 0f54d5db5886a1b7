// A board of elements drawn across cells, with the built art, compared with a stored picture: an L-shaped
// cola tray, a bubble pot whose fire outlines a cross, bubbles over two pieces, a collection creator and
// collect points.
// Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R SpanningScreenshot

#include "ScreenshotFixture.h"

#include "match3/view/spawn/ViewSpawner.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace orvel::match3::view::test {
namespace {

class SpanningScreenshotTest : public ScreenshotFixture {};

TEST_F(SpanningScreenshotTest, TrayPotCreatorAndCollectPointOnOneBoard) {
    constexpr int kSize = 6;
    int32_t key = 1;
    const auto info = [&](uint32_t chipId, int2 pos, int32_t grade = 0) {
        m_Controller->ViewSpawner()->Load(chipId);
        return ChipInfoOf(chipId, pos, key++, 0, grade);
    };
    const std::vector<int2> tray = {{0, 4}, {1, 4}, {0, 5}, {0, 3}};
    const std::set<std::pair<int, int>> skipped = {{0, 4}, {1, 4}, {0, 5}, {0, 3}, {3, 2}, {4, 5}};
    InitChessboardParam board;
    board.Width = kSize;
    board.Height = kSize;
    board.Cells = m_MessagePool.GetList<int2>();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            board.Cells.Add({x, y});
            if (skipped.count({x, y}) == 0) {
                board.Chips.push_back(info(Colour(x, y), {x, y}));
            }
        }
    }
    const ChipInfo pot = info(137, {3, 2}, 1);
    board.Chips.push_back(pot);
    board.Chips.push_back(info(132, {4, 5}, 1));
    board.Chips.push_back(info(23, {1, 0}));
    board.Chips.push_back(info(23, {2, 0}));
    // Bubbles an earlier fire left over two pieces.
    board.Chips.push_back(info(148, {2, 1}));
    board.Chips.push_back(info(148, {4, 1}));
    for (int2 cell : tray) {
        board.ChipGroups[{config::EChipType_Continuity, 1}].push_back(info(100, cell));
    }
    m_Controller->ViewSpawner()->Load(m_Config->GetChipId(config::EChipType_Grid));
    m_Controller->PreloadEffects();
    while (!m_Controller->ViewSpawner()->IsPreloadCompleted() || !m_Controller->IsEffectPreloadCompleted()) {
    }
    m_Controller->ExecuteActions({&board});
    board.Cells.RemoveReference();
    // The pot fires over a cross around itself.
    FireIceSculptureParam fire;
    fire.Shape = 0b010111010;
    m_Controller->GetChip(pot.Key)->OnAction(EChipActionType::FireIceSculpture, &fire);
    for (int i = 0; i < 10; ++i) {
        RunFrame();
        m_Controller->OnUpdateChangeChips();
        m_Controller->OnAnimationStateUpdate();
    }
    ExpectMatchesStored("board_elements_spanning");
}

} // namespace
} // namespace orvel::match3::view::test
