#pragma once
// What must hold on a board after every tick: each chip lies in exactly the cells of its footprint (and its
// owner links agree), every cell's chip lists agree with its chips, no counter is negative and every block
// flag matches its counter, and the board's per-id chip counts and its count of specials equal a recount.

#include "match3/engine/board/chessboard/Chessboard.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::match3::test {

// The first broken invariant, or the empty string.
std::string CheckBoardInvariants(const Chessboard& board);

// For EXPECT_TRUE / ASSERT_TRUE: EXPECT_TRUE(BoardIsValid(board)) << "after the fill";
::testing::AssertionResult BoardIsValid(const Chessboard& board);

} // namespace orvel::match3::test
