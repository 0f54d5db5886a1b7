// The panels around a chapter's end: the finish card leading to the season page, the social invitation,
// and a plot's chapter-complete step.

#include "TaskMapFixture.h"
#include "meta/story/taskmap/UIChapterCompletePlot.h"
#include "meta/story/taskmap/UIKxChapterItemWidget.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::meta::story::taskmap::test {
namespace {

namespace log = platform::log;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ChapterPanels : public TaskMapFixture {};

// However the finish card closes, the task map follows on its season page.
TEST_F(ChapterPanels, TheFinishCardLeadsToTheSeasonPage) {
    Start({11100, 11101, 11102, 11103});
    for (const bool bySkip : {true, false}) {
        SCOPED_TRACE(bySkip ? "skip" : "closed from elsewhere");
        ASSERT_TRUE(m_manager->Open("UI_ChapterFinish").IsValid());
        RunFrames(20);
        ASSERT_TRUE(m_manager->IsLoaded("UI_ChapterFinish"));
        if (bySkip) {
            ASSERT_TRUE(Tap("UI_ChapterFinish/Card/skipBtn"));
        } else {
            m_manager->Close("UI_ChapterFinish");
        }
        RunFrames(30);
        EXPECT_FALSE(m_manager->IsLoaded("UI_ChapterFinish"));
        UITaskMap* map = m_manager->Get<UITaskMap>("UI_TaskMap");
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->IsSeasonPageShown());
        m_manager->CloseAll();
        RunFrames(5);
    }
}

TEST_F(ChapterPanels, TheSocialInvitationOpensThePageOnlyOnGo) {
    Start({});
    for (const bool go : {false, true}) {
        ASSERT_TRUE(m_manager->Open("UI_ChapterFinishPanel").IsValid());
        RunFrames(20);
        ASSERT_TRUE(Tap(go ? "UI_ChapterFinishPanel/Card/GoButton" : "UI_ChapterFinishPanel/Card/CloseButton"));
        RunFrames(20);
        EXPECT_FALSE(m_manager->IsLoaded("UI_ChapterFinishPanel"));
    }
    EXPECT_THAT(Take(), ElementsAre("open https://example.com/orvel"));
}

TEST_F(ChapterPanels, TheChapterCompleteStepShowsItsEffectUntilATap) {
    Start({});
    log::Capture capture;
    cfg::PBKxPlot step;
    step.set_type(cfg::EKxPlotType_chapter_complete);
    step.set_ui("Effect_Chapter1");
    const platform::Task<void> played = UIChapterCompletePlot::Play(*m_manager, step);
    RunFrames(20);
    EXPECT_NE(m_canvas->Find("UI_ChapterCompletePlot/EffectRoot/Effect_Chapter1"), nullptr);
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    EXPECT_FALSE(played.IsCompleted());
    ASSERT_TRUE(Tap("UI_ChapterCompletePlot/TapArea"));
    RunFrames(20);
    EXPECT_TRUE(played.IsCompleted());
    EXPECT_FALSE(m_manager->IsLoaded("UI_ChapterCompletePlot"));

    // A step's name reaches catalog addresses only.
    for (const char* name : {"../UI/UI_TaskMap", "NoSuchEffect"}) {
        log::Capture missing;
        m_manager->Open("UI_ChapterCompletePlot", UIChapterCompletePlot::OpenParam{.ui = name});
        RunFrames(10);
        EXPECT_TRUE(missing.Contains("no effect", log::Level::Error)) << name;
        EXPECT_EQ(m_canvas->Find("UI_ChapterCompletePlot/EffectRoot")->GetChildCount(), 0u) << name;
        m_manager->CloseAll();
        RunFrames(10);
    }
}

// A highlight is reached once the group of the last completed task is at or past the group of its task.
TEST_F(ChapterPanels, HighlightsOpenAlongTheGroupsOfTheStory) {
    struct Case {
        int32_t lastTask;
        int32_t unlockTask;
        bool reached;
    };
    const Case cases[] = {
        {11100, 11101, true},  // the same group
        {11101, 11103, false}, // a later group
        {21101, 11103, true},  // an earlier group
        {0, 11101, false},     // nothing done yet
        {11103, 777, false},   // a task in no group
    };
    Start({});
    for (const Case& c : cases) {
        m_player->Data()->set_last_task_id(c.lastTask);
        EXPECT_EQ(UIKxChapterItemWidget::IsReached(c.unlockTask), c.reached) << c.lastTask << " " << c.unlockTask;
    }
}

} // namespace
} // namespace orvel::meta::story::taskmap::test
