// The task map's season page over the sample story: its picture, the tabs, the card buttons and the unlock
// flows. The stored picture is regenerated after an intended change with
//   ORVEL_UPDATE_GOLDEN=1 ctest -R SeasonPage

#include "TaskMapFixture.h"
#include "meta/story/taskmap/UIKxChapter.h"
#include "meta/story/taskmap/UIKxChapterCard.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/Transform.h"
#include "schema/player/LocalDataRecord.h"

#include "platform/ui/animation/Animator.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

namespace orvel::meta::story::taskmap::test {
namespace {

namespace log = platform::log;
using ::testing::Contains;
using ::testing::ElementsAreArray;

constexpr int32_t kSeasonBit = schema::player::kUnlockEffectChapterScreen;

class SeasonPage : public TaskMapFixture {
protected:
    UIKxChapter* OpenSeasonPage() {
        m_manager->Push("UI_TaskMap", UITaskMap::OpenParam{.openUI = TaskMapPage::Season});
        RunFrames(3);
        UITaskMap* map = m_manager->Get<UITaskMap>("UI_TaskMap");
        return map != nullptr ? map->SeasonPage() : nullptr;
    }
    std::vector<int32_t> Cards(const UIKxChapter& page) {
        std::vector<int32_t> ids;
        for (const ItemData& item : page.Items()) {
            ids.push_back(item.chapter->id());
        }
        return ids;
    }
    static cfg::ChapterSeasonInfo Season(int32_t id, std::vector<int32_t> chapters) {
        cfg::ChapterSeasonInfo season;
        season.set_id(id);
        season.set_name("Season_Name_1");
        season.set_title("Season_Title_1");
        season.set_summary("Season_Summary_1");
        season.set_place("Season_Place_1");
        for (const int32_t chapter : chapters) {
            season.add_content(chapter);
        }
        return season;
    }
};

TEST_F(SeasonPage, TheSeasonButtonShowsTheSeasonOfTheStorysChapterWithItsCards) {
    Start({11100, 11101, 11102, 11103}); // chapter 1 done, chapter 2 in play
    m_manager->Push("UI_TaskMap");
    RunFrames(20);
    log::Capture capture;
    ASSERT_TRUE(Tap("UI_TaskMap/TopBar/SeasonButton"));
    RunFrames(40);
    UITaskMap* map = m_manager->Get<UITaskMap>("UI_TaskMap");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsSeasonPageShown());
    EXPECT_FALSE(IsActive("UI_TaskMap/TaskPage"));
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    UIKxChapter& page = *map->SeasonPage();
    EXPECT_EQ(Cards(page), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(page.Carousel()->CurrentIndex(), 1) << "the card after the last finished chapter";
    EXPECT_EQ(TextOf("UI_TaskMap/SeasonPage/Header/title"), "Home Sweet Home");
    struct Case {
        int card;
        ChapterStatus status;
        bool go, review, locked, social;
    };
    const Case cases[] = {
        {0, ChapterStatus::Done, false, true, false, false},
        {1, ChapterStatus::Running, true, false, false, false},
        {2, ChapterStatus::Lock, false, false, false, true}, // coming soon: only its text and the link
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        UIKxChapterCard* card = page.Carousel()->Cell(c.card);
        EXPECT_EQ(card->Status(), c.status);
        platform::GameObject* object = card->GetGameObject();
        EXPECT_EQ(object->Find("GoButton")->IsActiveSelf(), c.go);
        EXPECT_EQ(object->Find("ReviewButton")->IsActiveSelf(), c.review);
        EXPECT_EQ(object->Find("LockButton")->IsActiveSelf(), c.locked);
        EXPECT_EQ(object->Find("SocialButton")->IsActiveSelf(), c.social);
    }
    // The second-to-last chapter is the last playable one: its review button says so.
    EXPECT_EQ(UIKxChapterCard::ReviewKey(m_story.chapters, 2), UIKxChapterCard::kLastChapterKey);
    EXPECT_EQ(UIKxChapterCard::ReviewKey(m_story.chapters, 1), UIKxChapterCard::kReviewKey);
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_TaskMap_Season"), "UI_TaskMap_Season");

    // The finished chapter's review shows its groups again; the tasks button goes back to the story's chapter.
    page.Carousel()->JumpTo(0);
    RunFrames(2);
    ASSERT_TRUE(Tap("UI_TaskMap/SeasonPage/CardsScrollView/Content/CardPrefab/ReviewButton"));
    RunFrames(5);
    EXPECT_FALSE(map->IsSeasonPageShown());
    EXPECT_EQ(map->Chapter(), 1);
    EXPECT_TRUE(map->IsReview());
    ASSERT_TRUE(Tap("UI_TaskMap/TopBar/SeasonButton"));
    RunFrames(5);
    EXPECT_EQ(Cards(page), (std::vector<int32_t>{1, 2, 3})) << "the page is kept as it was";
}

// A chapter unlock waiting in the records plays once when the page opens: within a season the finished
// chapter's card plays its completion, then the carousel moves on; a chapter opening a new season is reached
// from the last card of the season before.
TEST_F(SeasonPage, AnUnlockedChapterPlaysItsFlowOnce) {
    struct Case {
        const char* name;
        std::vector<std::vector<int32_t>> seasons;
        std::vector<int32_t> cardsAtOpen;
        int currentAtOpen;
        std::vector<int32_t> cardsAfter;
        int currentAfter;
        int seasonAfter;
    };
    const Case cases[] = {
        {"second chapter of its season", {{1, 2, 3}}, {1, 2, 3}, 0, {1, 2, 3}, 1, 0},
        {"first chapter of the second season", {{1}, {2, 3}}, {1}, 0, {2, 3}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_seasons.clear_seasons();
        for (size_t i = 0; i < c.seasons.size(); ++i) {
            *m_seasons.add_seasons() = Season(static_cast<int32_t>(i + 1), c.seasons[i]);
        }
        m_player->Data()->clear_complete_task_ids();
        Start({11100, 11101, 11102, 11103});
        m_effects[kSeasonBit] = 2;
        UIKxChapter* page = OpenSeasonPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Cards(*page), c.cardsAtOpen);
        EXPECT_EQ(page->Carousel()->CurrentIndex(), c.currentAtOpen);
        EXPECT_TRUE(page->Carousel()->Cell(c.currentAtOpen)->GetGameObject()->Find("CompleteMark")->IsActiveSelf())
            << "the finished chapter's card plays its completion";
        EXPECT_THAT(Take(), Contains("clear effect 4 of chapter 2")) << "shown once";
        RunSeconds(2.0f);
        EXPECT_EQ(Cards(*page), c.cardsAfter);
        EXPECT_EQ(page->Carousel()->CurrentIndex(), c.currentAfter);
        EXPECT_EQ(page->CurrSeasonIndex, c.seasonAfter);
        EXPECT_NEAR(platform::ui::Transform::Of(m_canvas->Find("UI_TaskMap/SeasonPage/SelectorRow/seasonSelect"))
                        ->GetLocalPosition()
                        .x,
                    page->SelectorX(c.seasonAfter), 1e-3f);
        EXPECT_TRUE(page->ExtraFlows.empty());
        m_manager->CloseAll();
        RunFrames(5);
    }
}

TEST_F(SeasonPage, TabsFollowTheSeasonTable) {
    m_seasons.clear_seasons();
    for (int32_t id = 1; id <= 6; ++id) {
        *m_seasons.add_seasons() = Season(id, id == 1 ? std::vector<int32_t>{1, 2, 3} : std::vector<int32_t>{});
    }
    Start({});
    UIKxChapter* page = OpenSeasonPage();
    ASSERT_NE(page, nullptr);
    RunFrames(5);
    for (int tab = 1; tab <= UIKxChapter::kSeasonTabs; ++tab) {
        EXPECT_TRUE(IsActive("UI_TaskMap/SeasonPage/Tabs/SeasonBtn" + std::to_string(tab))) << tab;
    }
    EXPECT_EQ(page->CurrSeasonIndex, 0);
    EXPECT_EQ(page->Carousel()->CurrentIndex(), 0) << "no chapter finished: the first card";
    // The tab of the season shown does nothing; another tab slides there.
    ASSERT_TRUE(Tap("UI_TaskMap/SeasonPage/Tabs/SeasonBtn1"));
    RunSeconds(1.0f);
    EXPECT_EQ(Cards(*page), (std::vector<int32_t>{1, 2, 3}));
    ASSERT_TRUE(Tap("UI_TaskMap/SeasonPage/Tabs/SeasonBtn3"));
    RunSeconds(1.0f);
    EXPECT_EQ(page->CurrSeasonIndex, 2);
    EXPECT_TRUE(page->Items().empty());

    // A card's lock only tells why.
    ASSERT_TRUE(Tap("UI_TaskMap/SeasonPage/Tabs/SeasonBtn1"));
    RunSeconds(1.0f);
    page->Carousel()->JumpTo(1);
    RunFrames(2);
    Take();
    ASSERT_TRUE(Tap(*page->Carousel()->Cell(1)->GetGameObject()->Find("LockButton")));
    RunFrames(2);
    EXPECT_THAT(Take(), ElementsAreArray({"tip UI_chapter_locked_tips"}));
}

// A swipe moves the carousel and snaps to the nearest card; it never runs past the last one.
TEST_F(SeasonPage, ASwipeSnapsToTheNearestCard) {
    Start({});
    UIKxChapter* page = OpenSeasonPage();
    ASSERT_NE(page, nullptr);
    RunFrames(5);
    ChapterScrollView& carousel = *page->Carousel();
    ASSERT_EQ(carousel.Count(), 3);
    const auto centre = platform::ui::TestInput::ScreenCenterOf(*carousel.GetGameObject());
    ASSERT_TRUE(centre.has_value());
    struct Case {
        float dx; // screen pixels
        int current;
    };
    const Case cases[] = {{-300, 1}, {-60, 1}, {-900, 2}, {250, 1}, {900, 0}};
    for (const Case& c : cases) {
        m_ui.GetTestInput().Drag(*centre, {centre->x + c.dx, centre->y}, 8);
        RunSeconds(0.6f);
        EXPECT_EQ(carousel.CurrentIndex(), c.current) << c.dx;
        EXPECT_NEAR(carousel.Position(), static_cast<float>(c.current), 1e-3f) << c.dx;
    }
}

// Opened for a given chapter the page focuses its card; an unlock waiting then is dropped unseen.
TEST_F(SeasonPage, OpenedForAChapterItFocusesItsCard) {
    Start({11100, 11101, 11102, 11103});
    m_effects[kSeasonBit] = 2;
    m_manager->Push("UI_TaskMap", UITaskMap::OpenParam{.openUI = TaskMapPage::Season, .episodeId = 3});
    RunSeconds(1.5f);
    UITaskMap* map = m_manager->Get<UITaskMap>("UI_TaskMap");
    ASSERT_NE(map, nullptr);
    UIKxChapter& page = *map->SeasonPage();
    EXPECT_EQ(Cards(page), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(page.Carousel()->CurrentIndex(), 2);
    for (int i = 0; i < page.Carousel()->Count(); ++i) {
        EXPECT_FALSE(page.Carousel()->Cell(i)->GetGameObject()->Find("CompleteMark")->IsActiveSelf()) << i;
    }
    EXPECT_THAT(Take(), Contains("clear effect 4 of chapter 2"));
    // Asked again for another chapter of the same season: only the focus moves.
    page.OpenSelectEpisode(1);
    RunSeconds(0.5f);
    EXPECT_EQ(page.Carousel()->CurrentIndex(), 0);
}

// A highlight whose task is complete replays its chapter story over the faded screen with the task map
// hidden meanwhile; one still ahead shakes its lock (its animator's "click_lock") with a sound.
TEST_F(SeasonPage, AHighlightReplaysItsPlotOnlyOnceItsTaskIsComplete) {
    Start({11100, 11101, 11102, 11103});
    m_manager->Slots().fadeTransition = [this] { m_journal.push_back("fade"); };
    UIKxChapter* page = OpenSeasonPage();
    ASSERT_NE(page, nullptr);
    RunFrames(5);
    struct Case {
        int card;
        std::vector<std::string> expected; // the journal's lines
        bool locked;
    };
    const Case cases[] = {
        // chapter 1's highlight: task 11101 done
        {0, {"fade", "hide task map", "step 1003.1", "show task map"}, false},
        // chapter 2's: task 21102 still ahead
        {1, {"sound SE_UI_Unlock"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        page->Carousel()->JumpTo(c.card);
        RunFrames(2);
        platform::GameObject* highlight = nullptr;
        platform::GameObject* highlights = page->Carousel()->Cell(c.card)->GetGameObject()->Find("Highlights");
        for (size_t i = 0; i < highlights->GetChildCount(); ++i) {
            if (highlights->GetChild(i)->IsActiveSelf()) {
                highlight = highlights->GetChild(i);
            }
        }
        ASSERT_NE(highlight, nullptr);
        EXPECT_EQ(highlight->Find("Lock")->IsActiveSelf(), c.locked);
        Take();
        ASSERT_TRUE(Tap(*highlight->Find("Hit")));
        RunFrames(10);
        std::vector<std::string> lines;
        for (std::string& line : Take()) {
            if (line == "fade" || line.ends_with("task map") || line.starts_with("step ") ||
                line.starts_with("sound ")) {
                lines.push_back(std::move(line));
            }
        }
        EXPECT_EQ(lines, c.expected);
        auto* animator = highlight->GetComponent<platform::ui::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().IsName("LockShake"), c.locked);
    }
}

} // namespace
} // namespace orvel::meta::story::taskmap::test
