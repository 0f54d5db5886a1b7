// How a side column of the main screen fits its shown entries into its band.

#include "meta/main_screen/main/EntryColumn.h"

#include <gtest/gtest.h>

namespace orvel::meta::main_screen::test {
namespace {

// Five full-size rows of 200 in a band of 1160, two columns at most: full size until both columns are full,
// then shrunk so that every row fits, and never a third column, at any count.
TEST(EntryColumnFit, KeepsFullSizeUntilBothColumnsAreFullThenShrinksToTheBand) {
    constexpr float kCell = 200, kRoom = 1160;
    for (int shown = 0; shown <= 40; ++shown) {
        SCOPED_TRACE(shown);
        const EntryColumn::Fit fit = EntryColumn::FitFor(shown, 5, 2, kCell, kRoom);
        EXPECT_GE(fit.rows * 2, shown) << "two columns at most";
        EXPECT_LE(static_cast<float>(fit.rows) * kCell * fit.scale, kRoom + 0.01f) << "inside the band";
        if (shown <= 10) {
            EXPECT_EQ(fit, (EntryColumn::Fit{5, 1.0f})) << "the full-size layout";
        } else {
            EXPECT_EQ(fit.rows, (shown + 1) / 2) << "no row more than needed";
        }
    }
    EXPECT_EQ(EntryColumn::FitFor(11, 5, 2, kCell, kRoom).rows, 6);
    EXPECT_FLOAT_EQ(EntryColumn::FitFor(11, 5, 2, kCell, kRoom).scale, 1160.0f / 1200.0f);
    EXPECT_FLOAT_EQ(EntryColumn::FitFor(14, 5, 2, kCell, kRoom).scale, 1160.0f / 1400.0f);
}

TEST(EntryColumnFit, ABandWithNoRoomDrawsNothingRatherThanOverPlay) {
    EXPECT_EQ(EntryColumn::FitFor(3, 5, 2, 200, -50), (EntryColumn::Fit{5, 0.0f}));
    EXPECT_EQ(EntryColumn::FitFor(3, 5, 0, 200, 1160), (EntryColumn::Fit{5, 1.0f}))
        << "a zero column count reads as one";
}

} // namespace
} // namespace orvel::meta::main_screen::test
