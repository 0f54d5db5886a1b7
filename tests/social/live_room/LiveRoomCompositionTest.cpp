// The live room's composition over the player fixture: the main screen's live-room lock overlay follows the
// settings row's level and task, the entry's unlock and red dot reach the controller, the battle levels read
// its buff and report through it, the theme of the day is the controller's once known, the glam room's
// refresh reaches the red dot, and everything installed goes again with the composition; the make-up
// battles' theme pop-up, asked through the activity screens, is the controller's.

#include "platform/ui/UITestSupport.h"

#include "social/live_room/LiveRoomComposition.h"
#include "social/live_room/PlayerLiveCtrl.h"
#include "social/live_room/ScriptedLiveServer.h"
#include "social/live_room/UIPlayerLiveThemePanel.h"

#include "liveops/activity/ActivityComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenUnlocks.h"
#include "meta/rooms/glam/GlamRoomServices.h"
#include "player/PlayerFixture.h"
#include "schema/player/SaveTime.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/anim/UnlockViewWidget.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxActivity.pb.h"
#include "PBKxLive.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orvel::social::live_room {
namespace {

using namespace test;
namespace cfg = ::Orvel::Match3::Config;
constexpr int32_t kLiveTask = 21063;
constexpr int64_t kStart = 1'800'000'000;

// The room's gate (level 20 or task 21063) against the save's raw level and the task.
struct GateCase {
    int32_t level;
    bool taskDone;
    bool unlocked;
};
constexpr GateCase kGateCases[] = {{19, false, false}, {20, false, true}, {1, true, true}};

std::vector<orvel::test::FixtureAsset> Tables() {
    cfg::FarmingReward farming;
    cfg::FarmingRewardItem& row = *farming.add_configs();
    row.set_farmingreward(56);
    row.set_levelid(20);
    row.set_taskid(kLiveTask);
    row.set_roamlevelunlock(25);
    cfg::SuitTheme themes;
    auto& entry = *themes.add_configs();
    entry.set_key(4);
    entry.mutable_value()->set_id(4);
    return {player::test::Table("FarmingReward", farming),
            player::test::Table("SuitTheme", themes),
            player::test::Table("PBEventOverallConfig", cfg::PBEventOverallConfig()),
            // The opening page the locked entry pushes (never loaded here).
            {"UI/UI_PlayerLive_OpeningPanel",
             R"({"name": "UI_PlayerLive_OpeningPanel"})",
             {},
             "UI/UI_PlayerLive_OpeningPanel.json"}};
}

struct Tasks final : ui::ITaskProgress {
    bool IsTaskComplete(int32_t taskId) const override { return done.contains(taskId); }
    std::set<int32_t> done;
};

class LiveRoomCompositionTest : public orvel::test::UITest {
protected:
    LiveRoomCompositionTest() : UITest({1080, 1920}), players(Tables()) {
        players.SetUnix(kStart);
        player::FeatureFactories factories;
        LiveRoomComposition::AddFactories(
            factories, {.server = [this] { return &server; },
                        .configs = players.configs.get(),
                        .push = [this](std::string_view name,
                                       std::any param) { pushed.emplace_back(std::string(name), std::move(param)); },
                        .taskCompleted = [this](int32_t id) { return tasks.IsTaskComplete(id); }});
        player = &players.MakeLoaded(std::move(factories));
        ui::UIServices::SetPlayer(player);
        ui::UIServices::SetConfigs(players.configs.get());
        ui::UIServices::SetTasks(&tasks);
        composition = std::make_unique<LiveRoomComposition>(
            LiveRoomCompositionOptions{.configs = players.configs.get(), .player = [this] { return player; }});
        canvas = MakeCanvas();
    }
    ~LiveRoomCompositionTest() override {
        composition.reset();
        ui::UIServices::SetTasks(nullptr);
        ui::UIServices::SetConfigs(nullptr);
        ui::UIServices::SetPlayer(nullptr);
    }

    // The main screen's four lock overlays, set up as the main screen does when it opens.
    std::vector<ui::UnlockViewWidget*> Overlays() {
        std::vector<ui::UnlockViewWidget*> made;
        meta::main_screen::MainScreenUnlocks::Widgets widgets;
        for (const char* name : {"glamroomLock", "livestreamLock", "pageantLock", "pvpLock"}) {
            made.push_back(MakeRect(canvas, name, {100, 100})->AddComponent<ui::UnlockViewWidget>());
            widgets.emplace_back(made.back());
        }
        meta::main_screen::MainScreenUnlocks::InitUnlockWidget(widgets);
        return made;
    }

    void PlaceAt(const GateCase& c) {
        player->Data()->set_level(c.level);
        tasks.done.clear();
        if (c.taskDone) {
            tasks.done.insert(kLiveTask);
        }
    }

    PlayerLiveCtrl& Live() { return *PlayerLiveCtrl::Of(*player); }
    static meta::main_screen::IMainScreenEntryProvider* Entry() {
        return meta::main_screen::MainScreenEntryProviders::Find(meta::main_screen::main_entries::kLiveRoom);
    }
    // Whether the room's data was asked for since the last look.
    bool Fetched() {
        const bool fetched = std::find(server.sent.begin(), server.sent.end(), "room quiet") != server.sent.end();
        server.sent.clear();
        return fetched;
    }

    player::test::PlayerFixture players;
    ScriptedLiveServer server;
    Tasks tasks;
    player::PlayerData* player = nullptr;
    std::unique_ptr<LiveRoomComposition> composition;
    platform::GameObject* canvas = nullptr;
    std::vector<std::pair<std::string, std::any>> pushed;
};

TEST_F(LiveRoomCompositionTest, TheLiveRoomOverlayFollowsTheSettingsLevelAndTask) {
    for (const GateCase& c : kGateCases) {
        PlaceAt(c);
        const std::vector<ui::UnlockViewWidget*> overlays = Overlays();
        EXPECT_EQ(overlays[1]->IsUnlock(), c.unlocked) << "level " << c.level << " task " << c.taskDone;
        EXPECT_EQ(overlays[1]->Id(), 0);
        for (ui::UnlockViewWidget* overlay : overlays) {
            platform::Destroy(overlay->GetGameObject());
        }
        m_engine.RunFrame();
    }
}

TEST_F(LiveRoomCompositionTest, TheEntryTheBattlesAndTheThemesReachTheController) {
    meta::main_screen::IMainScreenEntryProvider* entry = Entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsShown());
    const std::optional<meta::main_screen::EntryGate> gate = entry->Gate();
    ASSERT_TRUE(gate.has_value());
    EXPECT_EQ(gate->level, 20);
    EXPECT_EQ(gate->task, kLiveTask);

    // The red dot: the entry forwards the controller's signal once it follows it.
    std::vector<bool> dots;
    platform::Subscription followed = entry->SubscribeChanged([&] { dots.push_back(entry->IsRed()); });
    player->Data()->set_level(30);
    EXPECT_TRUE(entry->IsUnlocked());
    server.room.reply = Accepted<pb::GetLiveStreamingDataReply>();
    pb::LiveStream& room = *server.room.reply->mutable_livestream();
    room.set_maxscore(50);
    room.set_bufftype(2);
    room.set_buffgettime(kStart - 60);
    entry->Refreshed();
    EXPECT_EQ(dots, std::vector<bool>{true});
    EXPECT_TRUE(entry->IsRed());
    meta::rooms::glam::GlamRoomServices::Current().updateLivingRoomTips();
    EXPECT_EQ(dots.size(), 2u) << "the glam room's close refreshes it";

    // A new load of the save makes a new controller: the entry follows that one from its next refresh.
    player->InitAfterLoadPlayerData();
    const std::optional<pb::GetLiveStreamingDataReply> reply = server.room.reply;
    server.room.reply.reset();
    ASSERT_TRUE(entry->IsUnlocked());
    entry->Refreshed();
    Live().UpdateLivingRoomTips();
    EXPECT_EQ(dots.size(), 3u);
    server.room.reply = reply;
    entry->Refreshed();

    // The battle levels.
    ui::level::ILevelBattleServices& battles = ui::level::UIMatch3Battle::Services();
    EXPECT_EQ(battles.LiveBuffType(), 2);
    server.rob.reply = Accepted<pb::AttackPersonReply>();
    battles.DoRobSuccess(0);
    EXPECT_EQ(server.sent.back(), "rob");
    EXPECT_EQ(player->Data()->livedata().robtimes(), 1);

    // The theme of the day: none until the server told it.
    EXPECT_EQ(ui::UIServices::LiveRoomThemes().TodayThemeId(), ui::ILiveRoomThemes::kNoTheme);
    Live().themeId = 4;
    EXPECT_EQ(ui::UIServices::LiveRoomThemes().TodayThemeId(), 4);
    ASSERT_NE(ui::UIServices::LiveRoomThemes().FindTheme(4), nullptr);
    EXPECT_EQ(ui::UIServices::LiveRoomThemes().FindTheme(5), nullptr);

    composition.reset();
    EXPECT_EQ(Entry(), nullptr);
    EXPECT_NE(&ui::level::UIMatch3Battle::Services(), &battles);
    EXPECT_FALSE(meta::rooms::glam::GlamRoomServices::Current().updateLivingRoomTips);
}

// The main screen's money button: the reward row's task or the save's raw level opens it, and only then does
// the refresh fetch the room; without a row (no controller) story task 21063 alone opens it.
TEST_F(LiveRoomCompositionTest, TheEntryOpensByItsTaskOrByTheRawLevel) {
    meta::main_screen::IMainScreenEntryProvider& entry = *Entry();
    for (const GateCase& c : kGateCases) {
        PlaceAt(c);
        EXPECT_EQ(entry.IsUnlocked(), c.unlocked) << "level " << c.level << " task " << c.taskDone;
        server.sent.clear();
        entry.Refreshed();
        EXPECT_EQ(Fetched(), c.unlocked) << "level " << c.level << " task " << c.taskDone;
    }

    LiveRoomComposition rowless({.configs = players.configs.get(), .player = [] { return nullptr; }});
    meta::main_screen::IMainScreenEntryProvider& fallback = *Entry();
    ASSERT_NE(&fallback, &entry) << "the later composition stands in front";
    EXPECT_FALSE(fallback.Gate().has_value());
    for (const bool done : {true, false}) {
        tasks.done.clear();
        if (done) {
            tasks.done.insert(LiveRoomComposition::kEntryFallbackTask);
        }
        EXPECT_EQ(fallback.IsUnlocked(), done);
        fallback.Refreshed();
        EXPECT_FALSE(Fetched()) << "nothing to fetch without the controller";
    }
}

// The press: a locked room pushes its opening page and asks nothing; an unlocked one is entered (through
// the theme of the day).
TEST_F(LiveRoomCompositionTest, ThePressOpensTheOpeningPageUntilUnlockedThenEntersTheRoom) {
    ui::UIManager panels({.catalog = players.catalog.get(), .root = canvas, .canvas = canvas});
    std::vector<std::string> opened;
    const platform::ui::ListenerId listener =
        panels.OnOpenUI().AddListener([&](const std::string& name) { opened.push_back(name); });
    composition.reset(); // this one pushes on `panels`
    composition = std::make_unique<LiveRoomComposition>(LiveRoomCompositionOptions{
        .configs = players.configs.get(), .player = [this] { return player; }, .panels = [&] { return &panels; }});
    meta::main_screen::IMainScreenEntryProvider& entry = *Entry();
    player->Data()->set_level(19);
    entry.Open();
    EXPECT_EQ(opened, std::vector<std::string>{"UI_PlayerLive_OpeningPanel"});
    EXPECT_TRUE(server.sent.empty()) << "locked: no theme asked";
    opened.clear();
    player->Data()->set_level(20);
    entry.Open();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(server.sent, std::vector<std::string>{"theme"});
    panels.OnOpenUI().RemoveListener(listener);
    composition.reset();
}

// The weekly battle's entry and its daily refresh ask the activity screens for the theme pop-up: the first
// ask of a day shows the live room's pop-up and the battle waits for its live button; later asks go on at
// once.
TEST_F(LiveRoomCompositionTest, TheBattlesThemePopUpIsTheLiveRoomsOnceADay) {
    *player->Data()->mutable_livedata()->mutable_lastpoptime() =
        schema::player::ToTimestamp(schema::player::FromUnixSeconds(kStart - 86400));
    liveops::activity::ActivityComposition activities(
        {.player = [this] { return player; }, .configs = players.configs.get()});
    server.theme.reply = Accepted<pb::GetEveryDaySuitThemeReply>();
    server.theme.reply->set_themeid(4);
    int entered = 0;
    activities.Screens().TryPopThemePanel([&entered] { ++entered; });
    EXPECT_EQ(server.sent, std::vector<std::string>{"theme"});
    EXPECT_EQ(Live().themeId, 4);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].first, "UI_PlayerLiveThemePanel");
    EXPECT_EQ(entered, 0) << "the battle waits for the pop-up";
    const auto* param = std::any_cast<UIPlayerLiveThemePanel::OpenParam>(&pushed[0].second);
    ASSERT_NE(param, nullptr);
    param->callback();
    EXPECT_EQ(entered, 1);

    activities.Screens().TryPopThemePanel([&entered] { ++entered; });
    activities.Screens().TryPopThemePanel({}); // the battle screen's daily refresh
    EXPECT_EQ(entered, 2) << "the same day goes on at once";
    EXPECT_EQ(pushed.size(), 1u);
    EXPECT_EQ(server.sent.size(), 3u);

    // Without the live room's controller the battle goes on at once.
    player::PlayerData* kept = player;
    player = nullptr;
    activities.Screens().TryPopThemePanel([&entered] { ++entered; });
    EXPECT_EQ(entered, 3);
    player = kept;
}

} // namespace
} // namespace orvel::social::live_room
