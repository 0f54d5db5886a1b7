// The claim-reward flow over the panel manager, with a plain stand-in for the reward pop-up ("UI_Reward").

#include "PanelTestSupport.h"

#include "platform/core/Log.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/AnimateRewardProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using ui::ClaimReward;
using ui::UIManager;
using EItemReason = player::EItemReason;
using Rewards = std::vector<ClaimReward::Reward>;
using ::testing::ElementsAre;

// One recorded addItem call. The defaulted equality lets a whole vector of grants be compared at
// once, so ids, counts, reasons and the order of calls are all checked.
struct Grant {
    int32_t id;
    int32_t count;
    EItemReason reason;
    bool operator==(const Grant&) const = default;
};

// Runs the flow against a real panel manager, while its other services only write to the vectors
// below. The tests read those vectors to see what was granted, frozen and shown, and in what
// order.
class ClaimRewardTest : public PanelTest {
protected:
    ClaimRewardTest()
        : m_manager(ui::UIManagerServices{.catalog = m_catalog.get(), .root = m_root, .canvas = m_canvas}),
          m_flow(ClaimReward::Services{.ui = &m_manager,
                                       .addItem =
                                           [this](int32_t id, int32_t count, EItemReason reason) {
                                               m_grants.push_back({id, count, reason});
                                           },
                                       .setRewardAutoSync = [this](bool on) { m_autoSync.push_back(on); },
                                       .makeRewardParam =
                                           [this](const ClaimReward::OpenParam& param) {
                                               // Each entry marks one pop-up parameter being built.
                                               // The overlapping-calls test relies on this
                                               // happening when a pop-up gets its turn, not when
                                               // Execute is called.
                                               m_shown.push_back(param);
                                               return std::any(param.Rewards);
                                           }}) {}

    // Closes the open pop-up the way its tap would.
    void CollectPopup() {
        // A fatal assertion leaves only this helper, so after a failure here the calling test
        // still runs on.
        ASSERT_TRUE(m_manager.IsLoaded("UI_Reward"));
        m_manager.Close("UI_Reward");
    }

    // Must stay declared before m_flow: members are built in declaration order and destroyed in
    // reverse, and the flow holds this manager's address.
    UIManager m_manager;
    ClaimReward m_flow;
    std::vector<Grant> m_grants;
    std::vector<bool> m_autoSync;
    std::vector<ClaimReward::OpenParam> m_shown;
};

TEST_F(ClaimRewardTest, CountsForIdLists) {
    struct Case {
        std::vector<int32_t> ids;
        std::vector<int32_t> counts;
        std::vector<int32_t> built;
        bool mismatch;
    };
    // The mismatch flag follows the list lengths: two ids with no counts log the error, while two
    // empty lists agree and log nothing.
    const Case cases[] = {
        {{5, 6, 7}, {2, 0}, {2, 1, 1}, true},                           // short list: the rest 1; 0 is 1
        {{5, 6}, {3, 4}, {3, 4}, false},      {{5}, {-2}, {-2}, false}, // negative counts pass through
        {{5, 6}, {}, {1, 1}, true},           {{}, {}, {}, false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so an error logged by one case cannot satisfy the check of the
        // next.
        platform::log::Capture capture;
        EXPECT_EQ(ClaimReward::BuildCounts(c.ids, c.counts), c.built);
        EXPECT_EQ(capture.Contains("奖励道具的id和数量配置有误，请检查配置", platform::log::Level::Error), c.mismatch);
    }
    const std::vector<int32_t> ids{5};
    const std::vector<int32_t> counts{1, 2};
    // A short count list is filled up and logged, but a surplus count has no id to belong to, so
    // {5} with {1, 2} throws.
    EXPECT_THROW(ClaimReward::BuildCounts(ids, counts), std::invalid_argument);
}

TEST_F(ClaimRewardTest, OverloadsGrantAndShow) {
    struct Case {
        const char* name;
        std::function<platform::Task<void>(ClaimReward&)> call;
        std::vector<Grant> grants;
        Rewards shown;
        std::optional<std::string> title;
        bool pushed;
        // True when the counters must be stopped for the flying animation: one
        // setRewardAutoSync(false) call is expected and IgnoreFlyAnim stays false. When false, no
        // call at all is expected.
        bool frozen;
    };
    const Case cases[] = {
        {"id list",
         [](ClaimReward& f) {
             return f.Execute(std::vector<int32_t>{5, 6, 7}, {2, 0}, EItemReason::Mail);
         },
         {{5, 2, EItemReason::Mail}, {6, 1, EItemReason::Mail}, {7, 1, EItemReason::Mail}},
         {{5, 2}, {6, 1}, {7, 1}},
         std::nullopt,
         false,
         true},
        {"reward list pushed with a title",
         [](ClaimReward& f) {
             // The trailing true means push in this overload. In the single-item overload further
             // down, the same position turns the flying off instead, and its empty title arrives
             // as no title.
             return f.Execute(Rewards{{11, 30}}, EItemReason::Payment, "UI_Title", true);
         },
         {{11, 30, EItemReason::Payment}},
         {{11, 30}},
         "UI_Title",
         true,
         true},
        {"single item without flying",
         [](ClaimReward& f) { return f.Execute(31, 4, EItemReason::Mail, "", true); },
         {{31, 4, EItemReason::Mail}},
         {{31, 4}},
         std::nullopt,
         false,
         false},
        {"ready parameter: the same item twice is two grants",
         [](ClaimReward& f) {
             // Equal ids are not merged: 31 with counts 1 and 2 gives two grants and two shown
             // rewards, not one of 3.
             return f.Execute(ClaimReward::OpenParam{.Rewards = {{31, 1}, {31, 2}}, .TitleKey = "UI_Own"},
                              EItemReason::Payment);
         },
         {{31, 1, EItemReason::Payment}, {31, 2, EItemReason::Payment}},
         {{31, 1}, {31, 2}},
         "UI_Own",
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the recorders are emptied to keep the exact comparisons
        // below about this case alone.
        m_grants.clear();
        m_autoSync.clear();
        m_shown.clear();
        // Gives the pop-up a panel to open over; whether this one is still loaded afterwards tells
        // a push from a plain open.
        m_manager.Push("UI_Plain");
        Settle();
        platform::Task<void> task = c.call(m_flow);
        // Checked before any frame runs, which proves the grants happen inside Execute and do not
        // wait for the pop-up.
        EXPECT_EQ(m_grants, c.grants) << "granted at once";
        EXPECT_EQ(m_autoSync, c.frozen ? std::vector<bool>{false} : std::vector<bool>{});
        Settle();
        ASSERT_EQ(m_shown.size(), 1u);
        EXPECT_EQ(m_shown[0].Rewards, c.shown);
        EXPECT_EQ(m_shown[0].TitleKey, c.title);
        EXPECT_EQ(m_shown[0].IgnoreFlyAnim, !c.frozen);
        EXPECT_EQ(m_manager.IsLoaded("UI_Plain"), !c.pushed) << "a push covers the panel below";
        EXPECT_FALSE(task.IsCompleted());
        CollectPopup();
        Settle(30);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
        // Removes the plain panel too, so the next case starts with no panels left over.
        m_manager.CloseAll();
        Settle();
    }
}

TEST_F(ClaimRewardTest, CompletesAHundredMillisecondsAfterThePopupClosed) {
    platform::Task<void> task = m_flow.Execute(31, 1, EItemReason::Mail);
    Settle();
    // About one second of frames, ten times the closing delay, so only the open pop-up can be
    // holding the task back.
    Settle(60);
    EXPECT_FALSE(task.IsCompleted()) << "waits while the pop-up is open";
    CollectPopup();
    Settle(4); // about 67 ms
    EXPECT_FALSE(task.IsCompleted());
    // Eight frames since the close make about 133 ms, which is past the 100 ms delay.
    Settle(4);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(ClaimRewardTest, OverlappingCallsEachWaitForTheirOwnPopup) {
    platform::Task<void> first = m_flow.Execute(31, 1, EItemReason::Mail);
    platform::Task<void> second = m_flow.Execute(40, 2, EItemReason::Mail);
    EXPECT_EQ(m_grants.size(), 2u) << "both granted at once";
    Settle();
    ASSERT_EQ(m_shown.size(), 1u) << "one pop-up at a time";
    EXPECT_EQ(m_shown[0].Rewards, (Rewards{{31, 1}}));
    CollectPopup();
    Settle(30);
    EXPECT_TRUE(first.IsCompleted());
    // Both calls open a panel of the same name, so the wait has to be tied to the particular
    // pop-up; waiting for any close of that name would finish this task too early.
    EXPECT_FALSE(second.IsCompleted()) << "its own pop-up is still to come";
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[1].Rewards, (Rewards{{40, 2}}));
    CollectPopup();
    Settle(30);
    EXPECT_TRUE(second.IsCompleted());
}

// A pop-up that goes without closing (the program ends under it) takes the waiting flow with it: nothing of
// the flow stays behind, its continuations included.
TEST_F(ClaimRewardTest, AFlowWhosePopupGoesUnclosedIsDropped) {
    platform::Task<void> task = m_flow.Execute(31, 1, EItemReason::Mail);
    auto marker = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = marker;
    task.ContinueWith([marker] {});
    // From here the continuation holds the only strong reference, so the weak pointer expires
    // exactly when that continuation is destroyed.
    marker.reset();
    Settle();
    ui::UIBase* popup = m_manager.GetPanel("UI_Reward");
    ASSERT_NE(popup, nullptr);
    // Destroys the object directly instead of going through the manager's Close, so the flow gets
    // no ordinary close to wake it.
    platform::Destroy(popup->GetGameObject());
    Settle(2);
    // Being dropped is not completing: the task must not report success for a pop-up that was
    // never closed.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(watched.expired()) << "the flow was dropped with its pop-up";
}

TEST_F(ClaimRewardTest, APopupThatClosesWhileItOpensEndsTheWait) {
    // The close comes during the opening itself, so a wait that began only after the opening had
    // finished would miss it and never end.
    TestPanel::closeOnOpen = true;
    platform::Task<void> task = m_flow.Execute(std::vector<int32_t>{}, {}, EItemReason::Mail);
    Settle(30);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
}

TEST_F(ClaimRewardTest, MoreCountsThanIdsFailBeforeAnythingIsGranted) {
    platform::Task<void> task = m_flow.Execute(std::vector<int32_t>{5}, {1, 2}, EItemReason::Mail);
    // The error is stored in the task, not thrown out of Execute, and is there before any frame
    // has run.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(m_grants.empty());
    // The failure also comes before the counters are frozen, so there is nothing to unfreeze.
    EXPECT_TRUE(m_autoSync.empty());
    (void)task.Exception();
}

// With a list grant the whole reward goes in one call (the player's one save), and the item grant is unused.
TEST_F(ClaimRewardTest, AListGrantTakesTheWholeRewardAtOnce) {
    std::vector<Rewards> lists;
    // Both grant services are supplied to show which one wins. The span owns nothing, so its
    // rewards are copied into a vector to be compared after the call.
    ClaimReward flow(ClaimReward::Services{
        .ui = &m_manager,
        .addItems = [&](std::span<const ClaimReward::Reward> rewards,
                        EItemReason) { lists.emplace_back(rewards.begin(), rewards.end()); },
        .addItem = [this](int32_t id, int32_t count, EItemReason reason) { m_grants.push_back({id, count, reason}); }});
    platform::Task<void> task = flow.Execute(std::vector<int32_t>{5, 6, 7}, {2, 3, 4}, EItemReason::Mail);
    // A single outer element means a single call, already made when Execute returns.
    EXPECT_THAT(lists, ElementsAre(Rewards{{5, 2}, {6, 3}, {7, 4}}));
    EXPECT_TRUE(m_grants.empty());
    Settle(30);
    CollectPopup();
    Settle(30);
    EXPECT_TRUE(task.IsCompleted());
}

// The counters are frozen before the grants; when no pop-up will come to unfreeze them, the flow does.
TEST_F(ClaimRewardTest, AGrantOrAnOpenThatFailsUnfreezesTheCounters) {
    struct Case {
        const char* what;
        bool grantThrows;
        bool withManager;
    };
    const Case cases[] = {{"a grant throws", true, true}, {"no panel manager", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_autoSync.clear();
        ClaimReward flow(ClaimReward::Services{.ui = c.withManager ? &m_manager : nullptr,
                                               .addItem =
                                                   [&](int32_t, int32_t, EItemReason) {
                                                       // Only the first case throws. In the second the
                                                       // grant returns normally and the failure comes from
                                                       // the null manager, so both places after the freeze
                                                       // are covered.
                                                       if (c.grantThrows) {
                                                           throw std::runtime_error("save failed");
                                                       }
                                                   },
                                               .setRewardAutoSync = [this](bool on) { m_autoSync.push_back(on); }});
        platform::Task<void> task = flow.Execute(11, 5, EItemReason::Mail);
        Settle(30);
        EXPECT_TRUE(task.IsFaulted());
        // Exactly one freeze followed by one unfreeze; a lone false would leave the counters
        // stopped for good.
        EXPECT_EQ(m_autoSync, (std::vector<bool>{false, true}));
        (void)task.Exception();
    }
    // Without a switch of its own, the flow drives the counters' one.
    ui::AnimateRewardProcess::SetAutoSync(true);
    ClaimReward plain(ClaimReward::Services{.ui = &m_manager});
    platform::Task<void> task = plain.Execute(11, 5, EItemReason::Mail);
    EXPECT_FALSE(ui::AnimateRewardProcess::AutoSync()) << "frozen until the pop-up closes";
    Settle(30);
    CollectPopup();
    Settle(30);
    EXPECT_TRUE(task.IsCompleted());
    // The switch is static and outlives the fixture, so it is turned back on for the tests that
    // follow.
    ui::AnimateRewardProcess::SetAutoSync(true);
}

TEST_F(ClaimRewardTest, TheRegistryHoldsOneInstance) {
    // The registry is static as well: clearing it before and after keeps flows from leaking
    // between tests.
    ui::GameLogic::Clear();
    // Empty services are enough here because the flow is only looked up and never executed.
    ui::GameLogic::AddFlow(std::make_unique<ClaimReward>(ClaimReward::Services{}));
    ClaimReward* first = &ui::GameLogic::GetFlow<ClaimReward>();
    EXPECT_EQ(&ui::GameLogic::GetFlow<ClaimReward>(), first);
    ui::GameLogic::Clear();
}

} // namespace
} // namespace orvel::test
