/*
 * Checks which season the season page opens on, and which cards, focus and unlock flows a season
 * press gives. Both functions under test take the season table and callbacks for chapter state, so
 * the cases run on small tables built in memory, with no fixture or player data. Season indexes
 * count from zero, whereas the ids in the table start at 1.
 */
#include "meta/story/taskmap/SeasonFocus.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orvel::meta::story::taskmap::test {
namespace {

// Each inner list becomes one season holding those chapters in that order; an empty list gives a
// season without content.
cfg::PBKxChapterSeason Seasons(std::vector<std::vector<int32_t>> contents) {
    cfg::PBKxChapterSeason seasons;
    int32_t id = 1;
    for (const auto& content : contents) {
        cfg::ChapterSeasonInfo* season = seasons.add_seasons();
        season->set_id(id++);
        for (const int32_t chapter : content) {
            season->add_content(chapter);
        }
    }
    return seasons;
}

TEST(SeasonFocus, TheOpeningSeasonIsTheLastOneTheStoryReached) {
    const cfg::PBKxChapterSeason seasons = Seasons({{1, 2}, {3, 4}, {5}});
    struct Case {
        bool anyComplete;
        std::set<int32_t> open; // chapters not locked
        int season;
    };
    // With chapters 1 to 3 open, chapter 3 belongs to the second season, so the index is 1
    // although chapter 4 is still locked.
    const Case cases[] = {
        {false, {1}, 0},   {false, {1, 2, 3}, 0}, // nothing finished yet: always the first
        {true, {1, 2}, 0}, {true, {1, 2, 3}, 1},  {true, {1, 2, 3, 4, 5}, 2},
    };
    for (const Case& c : cases) {
        // The callback answers whether a chapter is locked, the inverse of the open set.
        EXPECT_EQ(InitialSeasonIndex(seasons, c.anyComplete, [&](int32_t id) { return c.open.count(id) == 0; }),
                  c.season);
    }
}

TEST(SeasonFocus, ASeasonPressChoosesItsCardsFocusAndFlow) {
    const cfg::PBKxChapterSeason seasons = Seasons({{1, 2, 3}, {4, 5, 6}});
    struct Case {
        const char* name;
        int pressed;
        SeasonRequest request;
        std::set<int32_t> done;
        // Differs from the pressed index when a new season opens: pressing 1 for chapter 4 still
        // shows season 0, whose last card leads over.
        int shown;
        std::vector<int32_t> cards;
        // An index into the cards, with two values outside them: the card count (3 here) once all
        // are finished, and -1 when the chapter asked for is not in the pressed season.
        int focus;
        // Each flow is the unlocked chapter's place in its season, then the season's index:
        // chapter 3 gives {2, 0}, chapter 4 gives {0, 1}.
        std::vector<ExtraFlowAfterOpen> flows;
        bool newSeason;
    };
    const Case cases[] = {
        {"nothing finished", 0, {}, {}, 0, {1, 2, 3}, 0, {}, false},
        {"after the last finished", 0, {}, {1}, 0, {1, 2, 3}, 1, {}, false},
        {"all finished: past the last card", 0, {}, {1, 2, 3}, 0, {1, 2, 3}, 3, {}, false},
        {"a chapter asked for", 1, {.customEpisodeId = 5}, {1, 2, 3, 4}, 1, {4, 5, 6}, 1, {}, false},
        {"a chapter of another season", 0, {.customEpisodeId = 5}, {}, 0, {1, 2, 3}, -1, {}, false},
        {"third chapter unlocked", 0, {.unlock = true, .unlockId = 3}, {1, 2}, 0, {1, 2, 3}, 2, {{2, 0}}, false},
        {"a new season opened", 1, {.unlock = true, .unlockId = 4}, {1, 2, 3}, 0, {1, 2, 3}, 3, {{0, 1}}, true},
        {"the first season's first chapter", 0, {.unlock = true, .unlockId = 1}, {}, 0, {1, 2, 3}, 0, {{0, 0}}, true},
        {"an unlock elsewhere", 0, {.unlock = true, .unlockId = 5}, {}, 0, {1, 2, 3}, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeasonView view = SelectSeason(
            seasons, c.pressed, c.request, [](int32_t) { return true; },
            [&](int32_t id) { return c.done.count(id) ? ChapterStatus::Done : ChapterStatus::Lock; });
        EXPECT_EQ(view.shown, c.shown);
        EXPECT_EQ(view.cards, c.cards);
        EXPECT_EQ(view.focus, c.focus);
        EXPECT_EQ(view.extraFlows, c.flows);
        EXPECT_EQ(view.newSeason, c.newSeason);
    }
}

TEST(SeasonFocus, ChaptersWithoutARowGetNoCardAndNoFlow) {
    const cfg::PBKxChapterSeason seasons = Seasons({{1, 9, 2}});
    // Chapter 9 is in the season's content but the row callback denies it, so unlocking it must
    // not queue a flow to a card that does not exist.
    const SeasonView view = SelectSeason(
        seasons, 0, {.unlock = true, .unlockId = 9}, [](int32_t id) { return id != 9; },
        [](int32_t) { return ChapterStatus::Lock; });
    EXPECT_EQ(view.cards, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(view.extraFlows.empty());
    // Index 3 is past the only season and must yield an empty view.
    EXPECT_TRUE(SelectSeason(
                    seasons, 3, {}, [](int32_t) { return true; }, [](int32_t) { return ChapterStatus::Lock; })
                    .cards.empty());
}

} // namespace
} // namespace orvel::meta::story::taskmap::test
