// A look as text: written as the server and the level screen read it, read back keeping what parses.

#include "liveops/makeup_battle/looks/BattleLooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::liveops::makeup_battle {
namespace {

TEST(LookText, JoinsIdsWithCommasOnly) {
    EXPECT_EQ(LookText(std::vector<int32_t>{}), "");
    EXPECT_EQ(LookText(std::vector<int32_t>{3001}), "3001");
    EXPECT_EQ(LookText(std::vector<int32_t>{3001, -2, 3032}), "3001,-2,3032");
}

TEST(LookText, ReadingKeepsTheIntegerPartsInOrder) {
    const struct {
        const char* text;
        std::vector<int32_t> items;
    } cases[] = {
        {"", {}},      {"101,abc,,205", {101, 205}}, {"101,205,", {101, 205}}, {",7", {7}},
        {"1 ,2", {2}}, {"99999999999,5", {5}},       {"12x,-3", {-3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseLookText(c.text), c.items) << c.text;
    }
    const std::vector<int32_t> look{3001, 3002, 3032};
    EXPECT_EQ(ParseLookText(LookText(look)), look);
}

} // namespace
} // namespace orvel::liveops::makeup_battle
