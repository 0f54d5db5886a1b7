// The card's badge row as a table: the level gate from the badges' activities, one badge per activity (a
// later row wins when held and rarer or the chosen one is not held), obtained from the owner's own record.

#include "profile/card/CardBadges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::profile::card {
namespace {

namespace cfg = ::Orvel::Match3::Config;

struct Row {
    int32_t item;
    int32_t activity;
    int32_t rarity;
};

cfg::PBActivityBadgeConfig Table(const std::vector<Row>& rows) {
    cfg::PBActivityBadgeConfig table;
    for (const Row& row : rows) {
        auto* entry = table.add_configs();
        entry->set_key(row.item);
        entry->mutable_value()->set_badgeid(row.item);
        entry->mutable_value()->set_activityid(row.activity);
        entry->mutable_value()->set_rarity(row.rarity);
    }
    return table;
}

google::protobuf::Map<std::string, ::pb::BadgeDetail> Held(const std::vector<int32_t>& badges) {
    google::protobuf::Map<std::string, ::pb::BadgeDetail> held;
    for (const int32_t badge : badges) {
        held[std::to_string(badge)].set_badgeid(badge);
    }
    return held;
}

TEST(CardBadges, TheGateIsTheSmallestPositiveActivityLevel) {
    cfg::PBEventOverallConfig gates;
    (*gates.mutable_configs())[13].set_level(15);
    (*gates.mutable_configs())[22].set_level(8);
    (*gates.mutable_configs())[26].set_level(0); // no gate: not counted
    const cfg::PBActivityBadgeConfig table = Table({{800, 13, 1}, {801, 22, 1}, {802, 26, 1}});
    struct Case {
        const cfg::PBEventOverallConfig* gates;
        int32_t level;
        int32_t gate;
        bool shown;
    };
    const Case cases[] = {
        {&gates, 7, 8, false}, {&gates, 8, 8, true}, {nullptr, 99, 100, false}, {nullptr, 100, 100, true}};
    for (const Case& c : cases) {
        const BadgeWall wall = ChooseBadges(table, c.gates, c.level, {});
        EXPECT_EQ(wall.levelGate, c.gate) << c.level;
        EXPECT_EQ(wall.shown, c.shown) << c.level;
        EXPECT_EQ(wall.cells.size(), c.shown ? 3u : 0u) << c.level;
    }
}

TEST(CardBadges, OneBadgePerActivityInTheOrderTheActivityWasFirstMet) {
    // Activity 13 has a common and a rare badge; 22 one badge.
    const cfg::PBActivityBadgeConfig table = Table({{800, 13, 1}, {801, 22, 1}, {810, 13, 2}});
    struct Case {
        const char* name;
        std::vector<int32_t> held;
        std::vector<int32_t> shown; // item ids, in order
        std::vector<bool> obtained;
    };
    const Case cases[] = {
        {"none held: the first row of each activity", {}, {800, 801}, {false, false}},
        {"the rare one held", {810}, {810, 801}, {true, false}},
        {"both held: the rarer", {800, 810}, {810, 801}, {true, false}},
        {"only the common one held", {800, 801}, {800, 801}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BadgeWall wall = ChooseBadges(table, nullptr, 100, Held(c.held));
        ASSERT_EQ(wall.cells.size(), c.shown.size());
        for (size_t i = 0; i < wall.cells.size(); ++i) {
            EXPECT_EQ(wall.cells[i].itemId, c.shown[i]);
            EXPECT_EQ(wall.cells[i].obtained, c.obtained[i]);
        }
    }
}

} // namespace
} // namespace orvel::profile::card
