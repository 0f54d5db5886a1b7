// Neighbour-dependent pictures: nine-grid corner patterns and chain links, over a small scripted container.
#include "match3/view/elements/View9GridConfig.h"
#include "match3/view/elements/ViewChainConfig.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace orvel::match3::view::test {
namespace {

// Chips of one id by cell, with their grades.
class ScriptedContainer final : public IView9GridContainer {
public:
    explicit ScriptedContainer(std::map<std::pair<int, int>, int32_t> grades) : m_Grades(std::move(grades)) {}
    static ScriptedContainer Cells(const std::vector<int2>& cells) {
        std::map<std::pair<int, int>, int32_t> grades;
        for (int2 cell : cells) {
            grades[{cell.x, cell.y}] = 0;
        }
        return ScriptedContainer(std::move(grades));
    }
    void AddListener(uint32_t, IView9GridListener*) override {}
    void RemoveListener(uint32_t, IView9GridListener*) override {}
    bool TryGetChipInfo(uint32_t chipId, int2 pos, ChipInfo& chipInfo) const override {
        const auto it = m_Grades.find({pos.x, pos.y});
        chipInfo = ChipInfo();
        if (chipId != kChipId || it == m_Grades.end()) {
            return false;
        }
        chipInfo.Pos = pos;
        chipInfo.ChipId = chipId;
        chipInfo.Grade = it->second;
        return true;
    }
    bool HasChip(uint32_t chipId, int2 pos) const override {
        ChipInfo ignored;
        return TryGetChipInfo(chipId, pos, ignored);
    }
    static constexpr uint32_t kChipId = 7;

private:
    std::map<std::pair<int, int>, int32_t> m_Grades;
};

using Patterns = std::array<int, 4>; // LT, RT, LB, RB

TEST(NineGridTest, CornerPatternsOfNeighbourSets) {
    struct Case {
        const char* name;
        std::vector<int2> cells;
        int2 cell;
        Patterns expected;
    };
    const Case cases[] = {
        {"a lone cell draws its whole outline", {{0, 0}}, {0, 0}, {4, 8, 2, 1}},
        // Side by side: the lower shared point is the left cell's, the upper one the right cell's.
        {"left of a pair", {{0, 0}, {1, 0}}, {0, 0}, {4, 0, 2, 3}},
        {"right of a pair", {{0, 0}, {1, 0}}, {1, 0}, {12, 8, 0, 1}},
        // Stacked: the upper cell draws the shared points on its bottom edge.
        {"top of a column", {{0, 0}, {0, -1}}, {0, 0}, {4, 8, 6, 9}},
        {"bottom of a column", {{0, 0}, {0, -1}}, {0, -1}, {0, 0, 2, 1}},
        // A 2 x 2 square: the centre point once, from the top-left cell.
        {"square, top left", {{0, 0}, {1, 0}, {0, -1}, {1, -1}}, {0, 0}, {4, 0, 6, 15}},
        {"square, top right", {{0, 0}, {1, 0}, {0, -1}, {1, -1}}, {1, 0}, {12, 8, 0, 9}},
        {"square, bottom left", {{0, 0}, {1, 0}, {0, -1}, {1, -1}}, {0, -1}, {0, 0, 2, 3}},
        {"square, bottom right", {{0, 0}, {1, 0}, {0, -1}, {1, -1}}, {1, -1}, {0, 0, 0, 1}},
        // Diagonal neighbours share one point; the upper-left cell draws it.
        {"diagonal, upper", {{0, 0}, {1, -1}}, {0, 0}, {4, 8, 2, 5}},
        {"diagonal, lower", {{0, 0}, {1, -1}}, {1, -1}, {0, 8, 2, 1}},
    };
    for (const Case& c : cases) {
        const ScriptedContainer container = ScriptedContainer::Cells(c.cells);
        EXPECT_EQ(View9GridConfig::CornerPatterns(container, ScriptedContainer::kChipId, c.cell), c.expected) << c.name;
    }
}

// Every corner point with a chip around it is drawn by exactly one cell, with that point's pattern.
TEST(NineGridTest, EveryCornerPointOfAShapeIsDrawnOnce) {
    const std::vector<int2> shape = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {1, 2}, {3, 3}, {2, -1}, {0, -1}};
    const ScriptedContainer container = ScriptedContainer::Cells(shape);
    // Block top-left cell of each corner: LT (x-1, y+1), RT (x, y+1), LB (x-1, y), RB (x, y).
    const int2 offsets[4] = {{-1, 1}, {0, 1}, {-1, 0}, {0, 0}};
    std::map<std::pair<int, int>, int> drawn;
    for (int2 cell : shape) {
        const Patterns patterns = View9GridConfig::CornerPatterns(container, ScriptedContainer::kChipId, cell);
        for (int corner = 0; corner < 4; ++corner) {
            const int2 block{cell.x + offsets[corner].x, cell.y + offsets[corner].y};
            if (patterns[corner] != 0) {
                EXPECT_EQ(patterns[corner],
                          View9GridConfig::BlockPattern(container, ScriptedContainer::kChipId, block));
                ++drawn[{block.x, block.y}];
            }
        }
    }
    for (int x = -2; x <= 4; ++x) {
        for (int y = -2; y <= 4; ++y) {
            const int pattern = View9GridConfig::BlockPattern(container, ScriptedContainer::kChipId, {x, y});
            const auto it = drawn.find({x, y});
            EXPECT_EQ(it == drawn.end() ? 0 : it->second, pattern != 0 ? 1 : 0) << fmt::format("point ({}, {})", x, y);
        }
    }
    // Another chip id has no neighbours at all.
    EXPECT_EQ(View9GridConfig::CornerPatterns(container, 8, {0, 0}), (Patterns{0, 0, 0, 0}));
}

TEST(NineGridTest, ChainCornersPassOverWhereNeighboursReach) {
    using Links = std::array<bool, 4>; // LT, RT, LB, RB
    struct Case {
        const char* name;
        std::map<std::pair<int, int>, int32_t> chains; // cell -> grade; the chain under test at (0, 0)
        Links expected;
    };
    const Case cases[] = {
        {"alone: every corner under", {{{0, 0}, 1}}, {false, false, false, false}},
        {"a diagonal neighbour of grade 1 reaches the right-top corner",
         {{{0, 0}, 1}, {{1, 1}, 1}},
         {false, true, false, false}},
        {"a diagonal neighbour of grade 0 reaches only its left-top and right-bottom corners",
         {{{0, 0}, 1}, {{1, 1}, 0}, {{-1, -1}, 0}},
         {false, false, false, false}},
        {"grade 0 at the lower right reaches with its left-top corner",
         {{{0, 0}, 1}, {{1, -1}, 0}},
         {false, false, false, true}},
        {"grade 0 at the upper left reaches with its right-bottom corner",
         {{{0, 0}, 1}, {{-1, 1}, 0}},
         {true, false, false, false}},
        {"grade 2 reaches nothing",
         {{{0, 0}, 1}, {{1, 1}, 2}, {{-1, 1}, 2}, {{1, 0}, 2}, {{0, 1}, 2}},
         {false, false, false, false}},
        // Two side neighbours together close a corner; one alone does not.
        {"left and top of grade 1", {{{0, 0}, 1}, {{-1, 0}, 1}, {{0, 1}, 1}}, {true, false, false, false}},
        {"left alone", {{{0, 0}, 1}, {{-1, 0}, 1}}, {false, false, false, false}},
        {"right and bottom of grade 1", {{{0, 0}, 1}, {{1, 0}, 1}, {{0, -1}, 1}}, {false, false, false, true}},
        // Grade 0 side neighbours: the right one reaches with LT only, so its LB side never closes RB.
        {"right and bottom of grade 0", {{{0, 0}, 1}, {{1, 0}, 0}, {{0, -1}, 0}}, {false, false, false, false}},
        {"a full ring of grade 1",
         {{{0, 0}, 1}, {{-1, 0}, 1}, {{1, 0}, 1}, {{0, 1}, 1}, {{0, -1}, 1}},
         {true, true, true, true}},
    };
    for (const Case& c : cases) {
        const ScriptedContainer container(c.chains);
        EXPECT_EQ(ViewChainConfig::Links(container, ScriptedContainer::kChipId, {0, 0}), c.expected) << c.name;
    }
}

} // namespace
} // namespace orvel::match3::view::test
