// The main screen's pop-up release over several queued pop-ups, the forced update, the version events'
// handlers (one run per event, none once removed, nothing on a bad file), the contest-result timer, the
// next ranked PVP season and the release of pending unlock effects.

#include "meta/main_screen/entries/MainScreenPopups.h"
#include "meta/main_screen/entries/MainScreenUnlocks.h"
#include "platform/core/GameObject.h"
#include "shell/version/VersionUpdateMgr.h"
#include "ui/framework/SharedWidgetTest.h"
#include "ui/framework/anim/UnlockViewWidget.h"
#include "ui/framework/popups/ViewManagerInstall.h"

#include "PBKxActivityRankPVP.pb.h"
#include "PBKxMakeupContest.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using meta::main_screen::MainScreenPopupHost;
using meta::main_screen::MainScreenPopups;
using meta::main_screen::MainScreenUnlocks;
using ui::ViewSourceType;
using ui::ViewType;

class MainScreenPopupsTest : public SharedWidgetTest {
protected:
    MainScreenPopupsTest() {
        m_host = Scene().CreateObject("MainHost")->AddComponent<ui::UnlockViewWidget>();
        m_popupHost.openPanel = [this](std::string_view name) { opened.emplace_back(name); };
        m_popupHost.showNewVersion = [this] { ++newVersionMarks; };
        m_popupHost.randomSeconds = [](int low, int) { return low; };
    }
    ~MainScreenPopupsTest() override { shell::VersionUpdateMgr::Instance().Configure({}); }

    // Queues `count` pop-ups that record their release; with `alone`, those not in `noPanel` open a panel over
    // the main screen (it is no longer alone).
    void Queue(ui::ViewManager& views, int count, bool* alone = nullptr, std::vector<int> noPanel = {}) {
        const ViewSourceType sources[] = {ViewSourceType::GVG, ViewSourceType::PersonRank, ViewSourceType::Pinata};
        for (int i = 0; i < count; ++i) {
            views.PopViewsMap[static_cast<int32_t>(sources[i])] = i;
            const bool opens = alone != nullptr && std::find(noPanel.begin(), noPanel.end(), i) == noPanel.end();
            views.RegisterView(sources[i], ViewType::ActivityCaculate, [this, i, opens, alone] {
                released.push_back(i);
                if (opens) {
                    *alone = false;
                }
            });
        }
    }

    platform::Component* m_host = nullptr;
    MainScreenPopupHost m_popupHost;
    std::vector<std::string> opened;
    std::vector<int> released;
    int newVersionMarks = 0;
};

TEST_F(MainScreenPopupsTest, AtMostTwoQueuedPopUpsFollowEachOther) {
    const ui::ViewManagerInstall install;
    ui::ViewManager& views = *ui::ViewManagerInstall::Current();
    Queue(views, 3);
    // Each return to the main screen: what it releases, and the count after it.
    struct Return {
        bool released;
        int popTimes;
    };
    const Return returns[] = {{true, 1}, {true, 2}, {false, 0}, {true, 1}, {false, 1}};
    for (const Return& r : returns) {
        EXPECT_EQ(MainScreenPopups::PopUI(views), r.released);
        EXPECT_EQ(views.PopTimes, r.popTimes);
    }
    EXPECT_EQ(released, (std::vector<int>{0, 1, 2})) << "in queue order; an empty queue does not count";
}

// Over the returns of a session: the close of a second pop-up in a row brings none and keeps the count, so the
// player's own next return passes without one; a return the main screen is not alone at, or one that only made
// way for a feature being entered, releases nothing and leaves the queue as it was.
TEST_F(MainScreenPopupsTest, AfterTwoInARowThePlayersNextReturnPassesWithoutOne) {
    const ui::ViewManagerInstall install;
    ui::ViewManager& views = *ui::ViewManagerInstall::Current();
    bool alone = true;
    Queue(views, 3, &alone);
    m_popupHost.isMainAlone = [&alone] { return alone; };
    MainScreenPopups popups(m_popupHost);
    enum class Return { PlayersOwn, PopupClosed, NotAlone, MadeWayForAFeature };
    struct Step {
        Return why;
        bool released;
        int popTimes;
    };
    const Step steps[] = {
        {Return::PlayersOwn, true, 1}, {Return::PopupClosed, true, 2},         {Return::PopupClosed, false, 2},
        {Return::NotAlone, false, 2},  {Return::MadeWayForAFeature, false, 2}, {Return::PlayersOwn, false, 0},
        {Return::NotAlone, false, 0},  {Return::PlayersOwn, true, 1},          {Return::PopupClosed, false, 1},
    };
    size_t before = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(i);
        alone = step.why != Return::NotAlone;
        if (step.why == Return::MadeWayForAFeature) {
            views.HoldNextMainPop();
        }
        m_host->StartRoutine(popups.PopWindow());
        m_engine.RunFrames(31);
        EXPECT_EQ(released.size() > before, step.released);
        EXPECT_EQ(views.PopTimes, step.popTimes);
        before = released.size();
    }
    EXPECT_EQ(released, (std::vector<int>{0, 1, 2})) << "every item stays queued until run";
    EXPECT_FALSE(views.TakeHeldMainPop()) << "a hold is taken by one return";
}

// A queued item that opens no panel counts as shown and closed at once: when it is the second in a row, the
// player's next return is their own (it shows none and starts the count again), not taken for its close.
TEST_F(MainScreenPopupsTest, AnItemThatOpensNoPanelLeavesThePlayersNextReturnTheirOwn) {
    const ui::ViewManagerInstall install;
    ui::ViewManager& views = *ui::ViewManagerInstall::Current();
    bool alone = true;
    Queue(views, 3, &alone, {1});
    m_popupHost.isMainAlone = [&alone] { return alone; };
    MainScreenPopups popups(m_popupHost);
    struct Step {
        bool released;
        int popTimes;
    };
    const Step steps[] = {
        {true, 1},  // the player's return: item 0 opens its panel
        {true, 2},  // its close: item 1 opens none
        {false, 0}, // the player's own return after two in a row
        {true, 1},  // and the next: item 2
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        alone = true;
        const size_t before = released.size();
        m_host->StartRoutine(popups.PopWindow());
        m_engine.RunFrames(31);
        EXPECT_EQ(released.size() > before, steps[i].released);
        EXPECT_EQ(views.PopTimes, steps[i].popTimes);
    }
    EXPECT_EQ(released, (std::vector<int>{0, 1, 2}));
}

TEST_F(MainScreenPopupsTest, TheForcedUpdateReplacesTheQueuedPopUpsHalfASecondAfterEachReturn) {
    const ui::ViewManagerInstall install;
    ui::ViewManager& views = *ui::ViewManagerInstall::Current();
    Queue(views, 1);
    MainScreenPopups popups(m_popupHost);
    popups.OnForceUpdateVersion();
    for (int i = 0; i < 2; ++i) {
        m_host->StartRoutine(popups.PopWindow());
        m_engine.RunFrames(29);
        EXPECT_EQ(opened.size(), static_cast<size_t>(i));
        m_engine.RunFrames(2);
        ASSERT_EQ(opened.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(opened.back(), MainScreenPopups::kVersionUpdatePanel);
    }
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(views.PopTimes, 0);

    // Without it the queued pop-up is released after the same wait.
    MainScreenPopups plain(m_popupHost);
    m_host->StartRoutine(plain.PopWindow());
    m_engine.RunFrames(31);
    EXPECT_EQ(released, std::vector<int>{0});
}

TEST_F(MainScreenPopupsTest, VersionEventsRunEachHandlerOnceUntilRemoved) {
    shell::VersionUpdateMgr& versions = shell::VersionUpdateMgr::Instance();
    versions.Configure({.appVersionText = "1.2.0"});
    versions.Init();
    auto popups = std::make_unique<MainScreenPopups>(m_popupHost);
    popups->SubscribeVersion(versions);

    // A bad or failed file changes nothing.
    versions.OnPeriodicCheck(std::string("not a version file"), std::nullopt);
    versions.OnPeriodicCheck(std::nullopt, std::string("timeout"));
    EXPECT_FALSE(popups->ForceUpdateVersion());
    EXPECT_EQ(newVersionMarks, 0);

    // A newer version only shows the mark, once per event.
    versions.OnPeriodicCheck(std::string(R"({"minAppVersion": "1.0.0", "LatestAppVersion": "1.3.0"})"), std::nullopt);
    EXPECT_EQ(newVersionMarks, 1);
    EXPECT_FALSE(popups->ForceUpdateVersion());
    versions.OnPeriodicCheck(std::string(R"({"minAppVersion": "1.3.0", "LatestAppVersion": "1.3.0"})"), std::nullopt);
    EXPECT_TRUE(popups->ForceUpdateVersion());
    EXPECT_EQ(newVersionMarks, 2);

    // A second subscription replaces the first instead of doubling it.
    popups->SubscribeVersion(versions);
    versions.OnNewVersionAvailable.Invoke();
    EXPECT_EQ(newVersionMarks, 3);

    // The screen goes; the version service outlives it.
    popups.reset();
    versions.OnNewVersionAvailable.Invoke();
    versions.OnVersionInvalid.Invoke();
    EXPECT_EQ(newVersionMarks, 3);
}

TEST_F(MainScreenPopupsTest, ThePollWaitsItsDrawnSecondsBetweenFetches) {
    std::vector<std::pair<int, int>> draws;
    m_popupHost.randomSeconds = [&](int low, int high) {
        draws.emplace_back(low, high);
        return 45;
    };
    MainScreenPopups popups(m_popupHost);
    m_host->StartRoutine(popups.PullVersionProcess(shell::VersionUpdateMgr::Instance()));
    m_engine.RunFrames(45 * 60 + 1);
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{30, 59}, {30, 59}})) << "one fetch, then the next wait";
}

TEST_F(MainScreenPopupsTest, ContestResultsAreRequestedAtMostOncePerFiveMinutes) {
    struct Case {
        float timer;
        float after;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{300.0f, 300.0f}, Case{300.5f, 0.0f}}) {
        float timer = c.timer;
        MainScreenPopups::TryCalculateSuitGame(timer);
        EXPECT_EQ(timer, c.after) << c.timer;
    }
}

TEST_F(MainScreenPopupsTest, NoFutureRankedPvpSeasonMeansNoPrompt) {
    EXPECT_EQ(MainScreenPopups::NextRankPvpSeasonForPrompt(), nullptr);
    EXPECT_EQ(MainScreenPopups::GetNextMakeupContestConfig(), nullptr);
}

TEST(NextContestSeason, IsTheFirstRowInTableOrderThatStartsAfterTheServerTime) {
    namespace cfg = ::Orvel::Match3::Config;
    cfg::PBRankPVPOpenTime pvp;
    cfg::MakeupContestConfig contest;
    // Table order 1, 3, 2: the first later row wins, not the earliest one.
    for (auto [id, start] : {std::pair{1, 100}, std::pair{3, 500}, std::pair{2, 300}}) {
        auto* season = pvp.add_configs();
        season->set_key(id);
        season->mutable_value()->set_id(id);
        season->mutable_value()->set_begintime(start);
        auto* item = contest.add_items();
        item->set_key(id);
        item->mutable_value()->set_id(id);
        item->mutable_value()->set_timelowerlimit(start);
    }
    player::test::PlayerFixture fixture(
        {player::test::Table("PBRankPVPOpenTime", pvp), player::test::Table("MakeupContestConfig", contest)});
    player::PlayerData& player = fixture.MakeLoaded();
    ui::UIServices::SetPlayer(&player);
    ui::UIServices::SetConfigs(fixture.configs.get());
    struct Case {
        int64_t now;
        int32_t next; // 0: none
    };
    for (const Case& c : {Case{50, 1}, Case{200, 3}, Case{500, 0}}) {
        player.RefreshServerTime(c.now);
        const auto* season = MainScreenPopups::NextRankPvpSeasonForPrompt();
        const auto* makeup = MainScreenPopups::GetNextMakeupContestConfig();
        EXPECT_EQ(season != nullptr ? season->id() : 0, c.next) << c.now;
        EXPECT_EQ(makeup != nullptr ? makeup->id() : 0, c.next) << c.now;
    }
    ui::UIServices::SetPlayer(nullptr);
    ui::UIServices::SetConfigs(nullptr);
}

TEST_F(MainScreenPopupsTest, PendingUnlockEffectsPlayOnlyWhileTheMainScreenStaysOnTop) {
    platform::GameObject* lock = MakeRect(m_canvas, "Lock", {100, 100});
    auto* widget = lock->AddComponent<ui::UnlockViewWidget>();
    const MainScreenUnlocks::Widgets widgets{platform::ObjectRef<ui::UnlockViewWidget>(widget)};
    bool onTop = true;
    struct Case {
        bool onTopAtEnd;
        bool played;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        widget->PlayUnlock = true;
        onTop = true;
        m_host->StartRoutine(MainScreenUnlocks::PlayUnlockSystem(1.0f, widgets, [&onTop] { return onTop; }));
        m_engine.RunFrames(30);
        onTop = c.onTopAtEnd;
        m_engine.RunFrames(31);
        EXPECT_EQ(!widget->PlayUnlock, c.played) << c.onTopAtEnd;
    }
}

TEST_F(MainScreenPopupsTest, AContestWithoutConfigKeepsItsOverlay) {
    MainScreenUnlocks::Widgets widgets;
    for (const char* name : {"glam", "live", "contest", "pvp"}) {
        widgets.emplace_back(MakeRect(m_canvas, name, {100, 100})->AddComponent<ui::UnlockViewWidget>());
    }
    MainScreenUnlocks::InitUnlockWidget(widgets);
    EXPECT_FALSE(widgets[2]->IsUnlock());
    m_player->Data()->set_level(MainScreenUnlocks::kNeverLevel - 1);
    m_player->OnLevelChanged.Invoke();
    EXPECT_FALSE(widgets[2]->IsUnlock());
}

} // namespace
} // namespace orvel::test
