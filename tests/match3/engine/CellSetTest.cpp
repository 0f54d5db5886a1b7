// The hit-cell set: the same answers as a plain list of cells (order, duplicates, first-occurrence removal)
// whether a cell is counted or looked up in the list, and nothing left over from an earlier life.

#include "match3/engine/board/chessboard/CellSet.h"
#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;

class CellSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        LevelBuilder level(3, 2);
        level.Rows({"BBB", "BBB"}).Goal(5, 30);
        ASSERT_TRUE(m_Run.Start(level.level));
    }
    Cell* At(int32_t x, int32_t y) { return &m_Run.At(x, y); }

    BoardRun m_Run;
};

// Counts for the first `counted` cells of the board; the rest are looked up in the list.
TEST_F(CellSetTest, AnswersAsAListWhetherCellsAreCountedOrNot) {
    for (const size_t counted : {size_t{0}, size_t{2}, size_t{6}}) {
        SCOPED_TRACE(counted);
        CellSet set;
        set.ReserveCapacity(counted);
        Cell* a = At(0, 0);
        Cell* b = At(2, 1);
        Cell* c = At(1, 1);
        EXPECT_FALSE(set.Contains(a));
        set.Add(a);
        set.Add(b);
        set.Add(a);
        EXPECT_TRUE(set.Contains(a));
        EXPECT_TRUE(set.Contains(b));
        EXPECT_FALSE(set.Contains(c));
        EXPECT_EQ(set.Cells(), (std::vector<Cell*>{a, b, a}));

        EXPECT_TRUE(set.Remove(a));
        EXPECT_TRUE(set.Contains(a)) << "added twice, taken out once";
        EXPECT_EQ(set.Cells(), (std::vector<Cell*>{b, a}));
        EXPECT_TRUE(set.Remove(a));
        EXPECT_FALSE(set.Contains(a));
        EXPECT_FALSE(set.Remove(a));

        ListHandle<Cell*> more = m_Run.Ctx().GetPool().GetList<Cell*>();
        more.Add(c);
        more.Add(b);
        more.Add(c);
        set.AddMissing(more);
        EXPECT_EQ(set.Cells(), (std::vector<Cell*>{b, c})) << "only what it lacked, once, in the list's order";
        set.AddRange(*more.GetHandle().Item);
        EXPECT_EQ(set.Cells(), (std::vector<Cell*>{b, c, c, b, c}));
        more.RemoveReference();
    }
}

TEST_F(CellSetTest, ARecycledSetHoldsNothingOfItsLastLife) {
    Handle<CellSet> set = m_Run.Ctx().GetPool().Get<CellSet>();
    CellSet* item = set.Item;
    item->Add(At(1, 0));
    item->Add(At(1, 0));
    item->Add(At(2, 0));
    set.RemoveReference();

    Handle<CellSet> next = m_Run.Ctx().GetPool().Get<CellSet>();
    ASSERT_EQ(next.Item, item) << "the same object again";
    EXPECT_EQ(next.Item->Count(), 0);
    EXPECT_FALSE(next.Item->Contains(At(1, 0)));
    EXPECT_FALSE(next.Item->Contains(At(2, 0)));
    next.Item->Add(At(2, 0));
    EXPECT_TRUE(next.Item->Remove(At(2, 0)));
    EXPECT_FALSE(next.Item->Contains(At(2, 0)));
    next.RemoveReference();
}

} // namespace
} // namespace orvel::match3
