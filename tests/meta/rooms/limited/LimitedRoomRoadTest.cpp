// The limited room's whole road over the game's built content: the main screen's entry plays the sample
// room, the story's task manager plays its two tasks on the room's screen, each bubble paid in the room's
// token, and the room's reward is claimed once when the last one ends. The story's other screens are the
// story fixture's recording fakes; the room manager is absent (the tasks play without a room).

#include "LimitedRoomFixture.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/rooms/limited/LimitedRoomComposition.h"
#include "meta/rooms/limited/LimitedRoomScreen.h"
#include "meta/rooms/limited/UIKxLimitedRoom.h"
#include "meta/story/tasks/StoryFixture.h"
#include "player/PlayerFixture.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel::meta::rooms::limited::test {
namespace {

namespace st = story::tasks;

constexpr int32_t kRoomToken = 90;         // content: the sample room's token
constexpr int32_t kMakeUpMoney = 56;       // content: its reward, 300 of it
constexpr int64_t kWinter = 1'797'000'000; // 2026-12-11: the sample room 2 runs (2026-12-01 to 2027-02-28)

class LimitedRoomRoadTest : public orvel::test::ContentPanelTest {
protected:
    LimitedRoomRoadTest() : m_tables(st::test::StoryTables::Content()), m_config(m_tables.Config()) {
        RegisterLimitedRoomTypes();
        UseStrings();
        m_configs = std::make_unique<shell::ConfigManager>(m_catalog);
        m_composition = std::make_unique<LimitedRoomComposition>(
            LimitedRoomCompositionOptions{.player = [this] { return m_player; },
                                          .tasks = [this] { return m_tasks.get(); },
                                          .rooms = [] { return static_cast<RoomManager*>(nullptr); },
                                          .chains = [this] { return &m_tables.chains; },
                                          .bubbleViews = [this] { return &m_views; }});
        player::FeatureFactories factories;
        m_composition->AddFactories(factories, *m_configs);
        m_players.SetUnix(kWinter);
        m_player = &m_players.Make(std::move(factories));
        m_player->Load();
        m_player->Data()->set_level(11);
        m_player->Data()->add_complete_task_ids(11100);
        m_player->Data()->add_complete_task_ids(11101);
        m_player->SetProp(kRoomToken, 100);
        ui::UIServices::SetPlayer(m_player);
        ui::GameLogic::AddFlow(std::make_unique<ui::ClaimReward>(ui::ClaimReward::Services{
            .ui = m_manager.get(), .addItem = [this](int32_t id, int32_t count, player::EItemReason reason) {
                player::Grants(*m_player).AddItem(id, count, reason);
            }}));
        st::StorySeams seams = m_seams.Seams();
        seams.limitedRoom = &m_screen;
        m_chapters = std::make_unique<st::ChapterManager>(
            st::ChapterManagerContext{.tables = m_config, .player = *m_player, .seams = seams});
        m_plots = std::make_unique<st::PlotManager>(st::PlotManagerContext{.tables = m_config, .seams = seams});
        m_tasks = std::make_unique<st::TaskManager>(st::TaskManagerContext{
            .tables = m_config, .player = *m_player, .chapters = *m_chapters, .plots = *m_plots, .seams = seams});
        m_tasks->Init();
        // After the task manager: the controller subscribes to its task ends.
        m_player->InitAfterLoadPlayerData();
    }
    ~LimitedRoomRoadTest() override {
        m_manager.reset();
        Scene().Clear();
        ui::GameLogic::Clear();
        ui::UIServices::SetPlayer(nullptr);
        // As the program ends: the player state (and its controller) goes before the managers it reached.
        m_players.player.reset();
        m_composition.reset();
    }
    // Confirms the bubble of the task once it is up, then lets its result and the task's end play.
    void ConfirmBubbleOf(int32_t taskId) {
        for (int i = 0; i < 120 && (m_views.made.empty() || m_views.made.back()->taskId != taskId); ++i) {
            m_engine.RunFrame();
        }
        ASSERT_FALSE(m_views.made.empty());
        RecordingBubble& bubble = *m_views.made.back();
        ASSERT_EQ(bubble.taskId, taskId);
        EXPECT_EQ(bubble.itemId, kRoomToken) << "the bubble is priced in the room's token";
        bubble.confirm(bubble.cost);
        m_engine.RunFrames(20);
    }

    st::test::StoryTables m_tables;
    st::StoryConfig m_config;
    std::vector<std::string> m_journal;
    st::test::RecordingSeams m_seams{m_journal};
    RecordingBubbleViews m_views;
    std::unique_ptr<shell::ConfigManager> m_configs;
    LimitedRoomScreen m_screen{{.panels = m_manager.get(), .catalog = &m_catalog}};
    player::test::PlayerFixture m_players;
    player::PlayerData* m_player = nullptr;
    std::unique_ptr<LimitedRoomComposition> m_composition;
    std::unique_ptr<st::ChapterManager> m_chapters;
    std::unique_ptr<st::PlotManager> m_plots;
    std::unique_ptr<st::TaskManager> m_tasks;
};

TEST_F(LimitedRoomRoadTest, TheEntryPlaysBothRoomTasksPaidInTokensAndTheRewardComesOnce) {
    LimitedRoom* room = m_composition->Room();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->IsActivated());
    ASSERT_NE(main_screen::MainScreenFeatures::Current().limitedRoom, nullptr);
    main_screen::IMainScreenEntryProvider* entry =
        main_screen::MainScreenEntryProviders::Find(main_screen::main_entries::kLimitedRoom);
    ASSERT_NE(entry, nullptr);
    entry->Open();

    ConfirmBubbleOf(91001);
    EXPECT_TRUE(m_player->IsCompleteTask(91001));
    EXPECT_EQ(m_player->GetProp(kRoomToken), 70);
    EXPECT_FALSE(m_player->IsCompleteTask(91002));
    const int32_t moneyBefore = m_player->GetProp(kMakeUpMoney);

    ConfirmBubbleOf(91002);
    EXPECT_TRUE(m_player->IsCompleteTask(91002));
    EXPECT_EQ(m_player->GetProp(kRoomToken), 30);
    EXPECT_EQ(m_player->GetProp(kMakeUpMoney), moneyBefore + 300) << "the room's reward, once";
    m_engine.RunFrames(30);
    EXPECT_FALSE(m_tasks->IsFlowRunning());
    auto* screen = m_manager->Get<UIKxLimitedRoom>(std::string(UIKxLimitedRoom::kPanelName));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetGameObject()->Find("Bottom/ShopButton")->IsActiveSelf())
        << "every room task is done: the shop opens";

    // Playing the room again plays nothing and grants nothing.
    entry->Open();
    m_engine.RunFrames(30);
    EXPECT_EQ(m_player->GetProp(kMakeUpMoney), moneyBefore + 300);
    EXPECT_EQ(m_player->GetProp(kRoomToken), 30);
}

TEST_F(LimitedRoomRoadTest, LeavingTheRoomStopsItsTasksUnrecordedAndUnpaid) {
    LimitedRoom* room = m_composition->Room();
    ASSERT_NE(room, nullptr);
    room->Play();
    for (int i = 0; i < 120 && m_views.made.empty(); ++i) {
        m_engine.RunFrame();
    }
    ASSERT_EQ(m_views.made.size(), 1u);
    ASSERT_TRUE(m_ui.GetTestInput().Tap(std::string("Canvas/") + std::string(UIKxLimitedRoom::kPanelName) +
                                        "/Top/CloseButton"));
    m_engine.RunFrames(30);
    EXPECT_FALSE(m_manager->IsLoaded(UIKxLimitedRoom::kPanelName));
    EXPECT_FALSE(m_tasks->IsFlowRunning());
    EXPECT_FALSE(m_tasks->HasTaskRunning());
    EXPECT_FALSE(m_player->IsCompleteTask(91001));
    EXPECT_EQ(m_player->GetProp(kRoomToken), 100);
}

} // namespace
} // namespace orvel::meta::rooms::limited::test
