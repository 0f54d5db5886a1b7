// Boards of element views drawn with the built art and compared with stored pictures: bow groups whose
// ribbon runs on around their neighbours, and chains whose arms pass over the chips where chains link.
// Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R ElementScreenshot

#include "ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace orvel::match3::view::test {
namespace {

// Lays out a small board of element views, lets it settle for ten frames and compares the drawn
// picture with a stored one. Each test makes its elements with Info(), which requests their views
// and hands out keys, and passes them to Show(). That fills the other cells with plain chips,
// waits for the requested views and executes the board, so the comparison has to come after it.
constexpr int kBoardSize = 6;
constexpr uint32_t kBowChipId = 103;
constexpr uint32_t kChainChipId = 32;

class ElementScreenshotTest : public ScreenshotFixture {
protected:
    // Requests the view without waiting; Show() waits for all requests together. The running key
    // keeps chips apart: the bow test's eleven bows take 1 to 11 and its plain chips go on from
    // 12.
    ChipInfo Info(uint32_t chipId, int2 pos, int32_t grade = 0) {
        m_Controller->ViewSpawner()->Load(chipId);
        return ChipInfoOf(chipId, pos, m_NextKey++, 0, grade);
    }
    // A board of plain colours except on the `skipped` cells, with the extra chips and groups.
    void Show(const std::set<std::pair<int, int>>& skipped, const std::vector<ChipInfo>& extra,
              const std::map<std::pair<EChipType, int32_t>, std::vector<ChipInfo>>& groups) {
        InitChessboardParam board;
        board.Width = kBoardSize;
        board.Height = kBoardSize;
        board.Cells = m_MessagePool.GetList<int2>();
        for (int y = 0; y < kBoardSize; ++y) {
            for (int x = 0; x < kBoardSize; ++x) {
                // A skipped cell still belongs to the board; only its plain chip is left out.
                board.Cells.Add({x, y});
                if (skipped.count({x, y}) == 0) {
                    // Steps of 2 along x and 3 along y, modulo 5, keep side neighbours different:
                    // (0,0) gets chip 1, (1,0) chip 3 and (0,1) chip 4.
                    board.Chips.push_back(Info(1 + static_cast<uint32_t>((x * 2 + y * 3) % 5), {x, y}));
                }
            }
        }
        board.Chips.insert(board.Chips.end(), extra.begin(), extra.end());
        board.ChipGroups = groups;
        m_Controller->ViewSpawner()->Load(m_Config->GetChipId(config::EChipType_Grid));
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
        m_Controller->ExecuteActions({&board});
        board.Cells.RemoveReference();
        for (int i = 0; i < 10; ++i) {
            RunFrame();
            m_Controller->OnUpdateChangeChips();
            m_Controller->OnAnimationStateUpdate();
        }
    }

    int32_t m_NextKey = 1;
};

TEST_F(ElementScreenshotTest, BowGroupsDrawOneRibbonAroundTheirCells) {
    // Wraps three sides of (2,2), which keeps its plain chip, and ends at (2,3) right beside the
    // square's (3,3), so two groups with different numbers touch there.
    const std::vector<int2> bent = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}, {2, 3}};
    const std::vector<int2> square = {{3, 3}, {4, 3}, {3, 4}, {4, 4}};
    std::set<std::pair<int, int>> skipped = {{0, 5}};
    std::map<std::pair<EChipType, int32_t>, std::vector<ChipInfo>> groups;
    for (int2 cell : bent) {
        skipped.insert({cell.x, cell.y});
        groups[{config::EChipType_Bow, 1}].push_back(Info(kBowChipId, cell));
    }
    for (int2 cell : square) {
        skipped.insert({cell.x, cell.y});
        groups[{config::EChipType_Bow, 2}].push_back(Info(kBowChipId, cell));
    }
    groups[{config::EChipType_Bow, 3}].push_back(Info(kBowChipId, {0, 5}));
    Show(skipped, {}, groups);
    ExpectMatchesStored("board_elements_bow_groups");
}

TEST_F(ElementScreenshotTest, LinkedChainsPassOverTheChipsWhereTheyMeet) {
    // No cell is skipped, so each chain lies over a plain chip. Four grade-1 chains form a block,
    // (3,3) at grade 0 touches grade-1 chains diagonally at (2,2) and (4,4), and (4,1) has no
    // chain around it.
    const std::vector<ChipInfo> chains = {Info(kChainChipId, {1, 1}, 1), Info(kChainChipId, {2, 1}, 1),
                                          Info(kChainChipId, {1, 2}, 1), Info(kChainChipId, {2, 2}, 1),
                                          Info(kChainChipId, {4, 4}, 1), Info(kChainChipId, {3, 3}, 0),
                                          Info(kChainChipId, {4, 1}, 0)};
    Show({}, chains, {});
    ExpectMatchesStored("board_elements_chains");
}

} // namespace
} // namespace orvel::match3::view::test
