// The pop-up queue: which queued pop-up each page pulls, the first-open list and the save's first-time marks.

#include "ui/framework/popups/ViewManager.h"
#include "PBKxPopView.pb.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::PopViewSourceType;
using ui::ViewManager;
using ui::ViewSourceType;
using ui::ViewType;
using Src = ViewSourceType;

// Drives a ViewManager through callbacks that read this fixture's own fields, so a test sets the
// level, the marks or the running flags and then looks at which names were pulled.
class ViewManagerTest : public ::testing::Test {
protected:
    // The priorities are out of step with the order of the rows, and FlipCard is left without a
    // row on purpose: RequestsThatQueueNothing needs a source the table does not know.
    ViewManagerTest() {
        for (auto [id, priority] : std::vector<std::pair<Src, int>>{{Src::SevenDaysSign, 20},
                                                                    {Src::PhysicalStrength, 30},
                                                                    {Src::PersonRank, 5},
                                                                    {Src::GuildCollect, 3},
                                                                    {Src::EndlessGift, 40},
                                                                    {Src::Guild, 10},
                                                                    {Src::PveShopOpen, 8}}) {
            auto* row = m_table.add_popviews();
            row->set_id(static_cast<int32_t>(id));
            row->set_priority(priority);
        }
        // The callbacks capture the fixture and not its values, so a change to m_level, m_tutorial
        // or m_limitMakeUp takes effect on the next pull without building a new manager.
        m_views = std::make_unique<ViewManager>(
            ui::ViewManagerServices{.popViews = [this] { return &m_table; },
                                    .hasFirstTime = [this](int32_t source) { return m_firstTimeMap.contains(source); },
                                    .markFirstTime = [this](int32_t source) { m_firstTimeMap[source] = 1; },
                                    .mainLevel = [this] { return m_level; },
                                    .isTutorialRunning = [this] { return m_tutorial; },
                                    .isLimitMakeUpRunning = [this] { return m_limitMakeUp; }});
    }

    // Queues a pop-up whose action records its name.
    void Queue(Src source, ViewType type, std::string name) {
        // The name is captured by copy because the action runs later, from PopView, when the
        // argument of Queue is long gone.
        m_views->RegisterView(source, type, [this, name] { m_ran.push_back(name); });
    }
    // Pulls until the page gets nothing; the names in the order they ran.
    std::vector<std::string> Drain(PopViewSourceType page) {
        // Without the clearing, a second Drain in the same test would return the names of the
        // first one again.
        m_ran.clear();
        // PopView returns false once the page has nothing to pull, which ends the loop. Entries
        // the page may not pull stay queued for a later Drain.
        while (m_views->PopView(page)) {
        }
        return m_ran;
    }

    // Declared before m_views, and so destroyed after it: the manager reaches the table through a
    // bare pointer.
    Orvel::Match3::Config::PBPopViews m_table;
    // Stands in for the save. The key is the source's number; hasFirstTime asks for the key alone,
    // so a test can preset a mark to make a source count as opened before.
    std::map<int32_t, int32_t> m_firstTimeMap;
    int m_level = 0;
    bool m_tutorial = false;
    bool m_limitMakeUp = false;
    std::unique_ptr<ViewManager> m_views;
    std::vector<std::string> m_ran;
};

// The lists come in a fixed order per page, and priority sorts within a list. The main page's
// expected order is the exact reverse of the order of queueing, so it cannot come about by plain
// first in, first out.
TEST_F(ViewManagerTest, EachPagePullsInItsOwnOrder) {
    struct Case {
        PopViewSourceType page;
        std::vector<std::string> order;
        std::vector<std::string> left; // still queued, pulled by the main page afterwards
    };
    const Case cases[] = {
        {PopViewSourceType::MainPage,
         {"first guild", "result guild", "result rank", "unlock guild", "open rank", "gift pve", "common sign",
          "common lives"},
         {}},
        {PopViewSourceType::CaculatePage,
         {"first guild", "result guild", "result rank", "unlock guild", "open rank"},
         {"gift pve", "common sign", "common lives"}},
        {PopViewSourceType::CaculateFailPage,
         {"result guild", "result rank", "reward endless"},
         {"first guild", "unlock guild", "open rank", "gift pve", "common sign", "common lives"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        // Reset for each case, because queueing "first guild" marks GuildCollect. With that mark
        // left over, the next case would find it in the ordinary open list, behind the unlock.
        m_firstTimeMap = {{static_cast<int32_t>(Src::PersonRank), 1}};
        // 12 is above the PopLevel 0 of a fresh manager, so the fail page may hand out its reward.
        m_level = 12;
        // A new manager also drops the reward that the main and result pages leave behind, and
        // starts again from PopLevel 0. The tutorial and make-up callbacks stay unset here, so the
        // pulls have to work without them.
        m_views = std::make_unique<ViewManager>(
            ui::ViewManagerServices{.popViews = [this] { return &m_table; },
                                    .hasFirstTime = [this](int32_t source) { return m_firstTimeMap.contains(source); },
                                    .markFirstTime = [this](int32_t source) { m_firstTimeMap[source] = 1; },
                                    .mainLevel = [this] { return m_level; }}); // a fresh queue
        Queue(Src::PhysicalStrength, ViewType::SystemCommon, "common lives");
        Queue(Src::SevenDaysSign, ViewType::SystemCommon, "common sign");
        Queue(Src::PveShopOpen, ViewType::GiftPackOpen, "gift pve");
        Queue(Src::PersonRank, ViewType::ActivityOpen, "open rank"); // marked before: the ordinary list
        Queue(Src::Guild, ViewType::SystemUnlock, "unlock guild");
        Queue(Src::PersonRank, ViewType::ActivityCaculate, "result rank");
        Queue(Src::GuildCollect, ViewType::ActivityCaculate, "result guild");
        // GuildCollect is already queued with a result. That is another kind, so it neither blocks
        // this request nor uses up the first opening.
        Queue(Src::GuildCollect, ViewType::ActivityOpen, "first guild");
        Queue(Src::EndlessGift, ViewType::Reward, "reward endless");
        EXPECT_EQ(Drain(c.page), c.order);
        // The main page pulls every kind used here except Reward. A reward still queued therefore
        // does not show up in the leftovers, which is why the first two cases do not list it.
        std::vector<std::string> left = Drain(PopViewSourceType::MainPage);
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(ViewManagerTest, LowerPriorityFirstInsideOneList) {
    // Both sources are marked beforehand so that they share the ordinary open list; unmarked, they
    // would land in the first-open list instead.
    m_firstTimeMap = {{static_cast<int32_t>(Src::PersonRank), 1}, {static_cast<int32_t>(Src::GuildCollect), 1}};
    Queue(Src::PersonRank, ViewType::ActivityOpen, "rank (5)");
    Queue(Src::GuildCollect, ViewType::ActivityOpen, "guild (3)");
    EXPECT_THAT(Drain(PopViewSourceType::MainPage), ElementsAre("guild (3)", "rank (5)"));
}

TEST_F(ViewManagerTest, AFeaturesFirstOpeningGoesToTheFirstOpenListOncePerSave) {
    Queue(Src::PersonRank, ViewType::ActivityCaculate, "result rank");
    Queue(Src::GuildCollect, ViewType::ActivityOpen, "guild open 1");
    // The 8 is GuildCollect's number. The mark is there before anything is pulled, and PersonRank
    // has none, since queueing a result is not an opening.
    EXPECT_EQ(m_firstTimeMap, (std::map<int32_t, int32_t>{{8, 1}})) << "marked in the save";
    ASSERT_EQ(m_views->ActivityFirstOpenList.size(), 1u);
    EXPECT_THAT(Drain(PopViewSourceType::MainPage), ElementsAre("guild open 1", "result rank"));

    Queue(Src::Guild, ViewType::SystemUnlock, "unlock guild");
    // GuildCollect is marked by now, so this goes to the ordinary list. Its priority 3 beats
    // Guild's 10, yet the unlock is pulled first: the order of the lists comes before priority.
    Queue(Src::GuildCollect, ViewType::ActivityOpen, "guild open 2");
    EXPECT_TRUE(m_views->ActivityFirstOpenList.empty());
    EXPECT_THAT(Drain(PopViewSourceType::MainPage), ElementsAre("unlock guild", "guild open 2"))
        << "later openings come after system unlocks";
}

TEST_F(ViewManagerTest, ASecondRequestOfTheSameKindIsDropped) {
    Queue(Src::PersonRank, ViewType::ActivityCaculate, "queued");
    // Dropped because the first request is still waiting. Once that has been pulled, the same
    // source and kind can be queued again, as "reward 2" is in the reward test.
    Queue(Src::PersonRank, ViewType::ActivityCaculate, "dropped");
    EXPECT_THAT(Drain(PopViewSourceType::MainPage), ElementsAre("queued"));
}

TEST_F(ViewManagerTest, RewardsOnlyOnTheFailPageOncePerMainLevel) {
    Queue(Src::EndlessGift, ViewType::Reward, "reward 1");
    // A refused pull does not use up the entry: the same "reward 1" comes out further down, once
    // the level allows it.
    EXPECT_THAT(Drain(PopViewSourceType::MainPage), IsEmpty());
    EXPECT_THAT(Drain(PopViewSourceType::CaculatePage), IsEmpty());
    EXPECT_THAT(Drain(PopViewSourceType::CaculateFailPage), IsEmpty()) << "level 0 is not above PopLevel 0";
    m_level = 4;
    EXPECT_THAT(Drain(PopViewSourceType::CaculateFailPage), ElementsAre("reward 1"));
    // Pulling a reward records the main level. The next one needs a higher level: 4 is not above
    // 4, so "reward 2" waits until level 5.
    EXPECT_EQ(m_views->PopLevel, 4);
    Queue(Src::EndlessGift, ViewType::Reward, "reward 2");
    EXPECT_THAT(Drain(PopViewSourceType::CaculateFailPage), IsEmpty()) << "same level";
    m_level = 5;
    EXPECT_THAT(Drain(PopViewSourceType::CaculateFailPage), ElementsAre("reward 2"));
}

TEST_F(ViewManagerTest, NothingIsPulledWhileATutorialOrTheLimitedMakeUpRuns) {
    // A result is the kind that all three pages pull, so a false from PopView below can come from
    // the running flag alone and not from a page that skips the list.
    Queue(Src::PersonRank, ViewType::ActivityCaculate, "result");
    // One flag at a time, to show that either of them blocks by itself.
    for (auto [tutorial, makeUp] : {std::pair{true, false}, std::pair{false, true}}) {
        m_tutorial = tutorial;
        m_limitMakeUp = makeUp;
        for (auto page :
             {PopViewSourceType::MainPage, PopViewSourceType::CaculatePage, PopViewSourceType::CaculateFailPage}) {
            EXPECT_FALSE(m_views->PopView(page));
        }
    }
    // The six refused pulls have left the entry in its list, ready for when the tutorial or
    // make-up ends.
    EXPECT_EQ(m_views->ActivityCaculateList.size(), 1u);
}

TEST_F(ViewManagerTest, Unregistering) {
    // With PersonRank marked and GuildCollect not, the two openings land in different lists, and
    // the same kind ActivityOpen has to clear both.
    m_firstTimeMap = {{static_cast<int32_t>(Src::PersonRank), 1}};
    Queue(Src::PersonRank, ViewType::ActivityOpen, "rank open");
    Queue(Src::GuildCollect, ViewType::ActivityOpen, "guild first open");
    Queue(Src::Guild, ViewType::SystemUnlock, "unlock");
    m_views->UnregisterFromView(Src::PersonRank, ViewType::ActivityOpen);
    m_views->UnregisterFromView(Src::GuildCollect, ViewType::ActivityOpen);
    m_views->UnregisterFromView(Src::Guild, ViewType::Default);
    EXPECT_TRUE(m_views->ActivityOpenList.empty());
    EXPECT_TRUE(m_views->ActivityFirstOpenList.empty()) << "a first opening goes as well";
    // The call with the kind Default has left the unlock queued, so there is still something to
    // remove here; the second call finds nothing and returns false.
    EXPECT_TRUE(m_views->UnregisterView(Src::Guild));
    EXPECT_FALSE(m_views->UnregisterView(Src::Guild));
    EXPECT_THAT(Drain(PopViewSourceType::MainPage), IsEmpty());
}

TEST_F(ViewManagerTest, RequestsThatQueueNothing) {
    platform::log::Capture capture;
    // PersonRank has a row in the table, so it is the kind alone that keeps this one out.
    Queue(Src::PersonRank, ViewType::Default, "default kind");
    EXPECT_TRUE(m_firstTimeMap.empty()) << "the kind 0 marks nothing";
    Queue(Src::FlipCard, ViewType::ActivityOpen, "no row");
    EXPECT_TRUE(capture.Contains("RegisterView PopViewsMap.TryGetValue failed26", platform::log::Level::Error));
    // ActivityOpen would normally mark the source. A source without a row must not lose its first
    // opening to a request that was never queued.
    EXPECT_TRUE(m_firstTimeMap.empty());
    EXPECT_THAT(Drain(PopViewSourceType::MainPage), IsEmpty());
}

} // namespace
} // namespace orvel::test
