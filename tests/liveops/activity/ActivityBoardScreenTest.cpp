// The activity board and its description pop-up from the game's built content, tapped through their
// prefabs: the two pages and their reused posters, the join button's gates, and their stored pictures.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R ActivityBoardScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/board/UIActivityEntryDescribe.h"
#include "liveops/activity/board/UIActivityEntryEnter.h"
#include "platform/ui/scene/Transform.h"
#include "support/GoldenImage.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"

#include <gtest/gtest.h>

#include <any>

namespace orvel::test {
namespace {

using liveops::activity::UIActivityEntryDescribe;
using liveops::activity::UIActivityEntryEnter;
namespace cfg = ::Orvel::Match3::Config;

constexpr std::string_view kBoard = "UI_activity_entry";
constexpr std::string_view kDescribe = "UI_activity_entry_describe";

class ActivityBoardScreen : public LevelPanelContentTest {
protected:
    ActivityBoardScreen()
        : composition({.player = [this] { return &Player(); },
                       .configs = m_configs.get(),
                       .panels = [this] { return m_manager.get(); },
                       .taskExists = [](int32_t taskId) { return taskId > 0; }}) {
        liveops::activity::RegisterActivityTypes();
    }

    UIActivityEntryEnter* OpenBoard() {
        m_manager->Open(kBoard);
        Settle();
        return m_manager->Get<UIActivityEntryEnter>(kBoard);
    }
    size_t ShownPosters(const UIActivityEntryEnter& board) const {
        size_t shown = 0;
        for (const auto& poster : board.Posters()) {
            shown += poster.Get() != nullptr && poster.Get()->GetGameObject()->IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    liveops::activity::ActivityComposition composition;
};

TEST_F(ActivityBoardScreen, ThePagesShowTheirRowsInTableOrderAndReuseThePosters) {
    UIActivityEntryEnter* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->LastPage(), 1);
    EXPECT_EQ(ShownPosters(*board), 3u);
    EXPECT_EQ(TextAt(kBoard, "Root/premanentItems/poster_0/nameBar/activityName"), "Picture Puzzle");
    EXPECT_TRUE(ActiveAt(kBoard, "Root/premanentActivityBtn/open"));
    EXPECT_FALSE(ActiveAt(kBoard, "Root/premanentItems/poster_0/countDown"));
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_activity_entry.png",
                        "UI_activity_entry");

    Tap(kBoard, "Root/specialActivityBtn");
    EXPECT_EQ(board->LastPage(), 2);
    EXPECT_EQ(board->Posters().size(), 6u) << "the six special rows reuse the permanent page's three posters";
    EXPECT_EQ(ShownPosters(*board), 6u);
    EXPECT_EQ(TextAt(kBoard, "Root/premanentItems/poster_5/nameBar/activityName"), "Glam Duel");
    EXPECT_EQ(TextAt(kBoard, "Root/premanentItems/poster_4/nameBar/activityName"), "Make-up Battle");
    EXPECT_EQ(TextAt(kBoard, "Root/premanentItems/poster_3/nameBar/activityName"), "Event Room");
    EXPECT_EQ(TextAt(kBoard, "Root/premanentItems/poster_0/nameBar/activityName"), "Lucky Spin");
    EXPECT_TRUE(ActiveAt(kBoard, "Root/premanentItems/poster_0/countDown"));
    EXPECT_TRUE(ActiveAt(kBoard, "Root/specialActivityBtn/open"));
    EXPECT_FALSE(ActiveAt(kBoard, "Root/premanentActivityBtn/open"));

    Tap(kBoard, "Root/specialActivityBtn"); // the page shown: nothing refills
    EXPECT_EQ(TextAt(kBoard, "Root/premanentItems/poster_0/nameBar/activityName"), "Lucky Spin");
    Tap(kBoard, "Root/premanentActivityBtn");
    EXPECT_EQ(ShownPosters(*board), 3u) << "back on the permanent page the fourth poster hides";
    Tap(kBoard, "Root/closeBtn");
    EXPECT_EQ(m_manager->Get<UIActivityEntryEnter>(kBoard), nullptr);
}

TEST_F(ActivityBoardScreen, AReusedPosterIsShownUnscaledAndUnturned) {
    ASSERT_NE(OpenBoard(), nullptr);
    // Left scaled and turned, as an animation stopped half-way leaves it.
    auto* poster = platform::ui::Transform::Of(Find(kBoard, "Root/premanentItems/poster_0"));
    ASSERT_NE(poster, nullptr);
    poster->SetLocalScale({0.4f, 0.4f, 1.0f});
    poster->SetLocalEulerAngles({0.0f, 30.0f, 15.0f});
    Tap(kBoard, "Root/specialActivityBtn");
    EXPECT_EQ(poster->GetLocalScale(), (platform::ui::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(poster->GetLocalEulerAngles(), platform::ui::Vector3{});
}

TEST_F(ActivityBoardScreen, APosterOpensItsDescriptionAndJoiningChecksTheActivitysLevel) {
    Player().SetLevel(5); // the puzzle row of the activity table wants level 8
    OpenBoard();
    Tap(kBoard, "Root/premanentItems/poster_0");
    auto* describe = m_manager->Get<UIActivityEntryDescribe>(kDescribe);
    ASSERT_NE(describe, nullptr);
    EXPECT_TRUE(describe->JoinShown());
    EXPECT_EQ(TextAt(kDescribe, "Root/Header/title"), "Picture Puzzle");
    EXPECT_FALSE(ActiveAt(kDescribe, "Root/time")) << "no time text";
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_activity_entry_describe.png",
                        "UI_activity_entry_describe");
    Tap(kDescribe, "Root/joinBtn");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Reach level 8 to join this event."});
    EXPECT_NE(m_manager->Get<UIActivityEntryDescribe>(kDescribe), nullptr) << "a failed gate keeps it open";

    Player().SetLevel(8); // exactly the level passes
    Tap(kDescribe, "Root/joinBtn", 60);
    EXPECT_EQ(m_manager->Get<UIActivityEntryDescribe>(kDescribe), nullptr) << "closed 0.5 s after joining";
}

TEST_F(ActivityBoardScreen, TheNewsJoinsTheMailAnInformationOnlyRowHasNoJoinAndATimedOneShowsItsTime) {
    OpenBoard();
    Tap(kBoard, "Root/specialActivityBtn");
    Tap(kBoard, "Root/premanentItems/poster_2"); // the news
    auto* describe = m_manager->Get<UIActivityEntryDescribe>(kDescribe);
    ASSERT_NE(describe, nullptr);
    EXPECT_TRUE(describe->JoinShown());
    EXPECT_EQ(TextAt(kDescribe, "Root/describe"), "The latest news and updates arrive in your mailbox.");
    const auto* param = std::any_cast<UIActivityEntryDescribe::OpenParam>(&describe->Param());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->boardConfig.function(), "UI_Mail") << "joining opens the mailbox";
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_activity_entry_describe_news.png",
        "UI_activity_entry_describe_news");
    Tap(kDescribe, "Root/close");
    Settle();

    // A row for information only (click type 2) shows no join button.
    ::Orvel::Match3::Config::ActivityBoardConfig info;
    info.set_click_type(2);
    info.set_function("UI_Mail");
    info.set_name("Board_News_Name");
    m_manager->Open(kDescribe, UIActivityEntryDescribe::OpenParam{.boardConfig = info});
    Settle();
    describe = m_manager->Get<UIActivityEntryDescribe>(kDescribe);
    ASSERT_NE(describe, nullptr);
    EXPECT_FALSE(describe->JoinShown());
    Tap(kDescribe, "Root/close");
    Settle();

    Tap(kBoard, "Root/premanentItems/poster_0"); // the lucky draw, with its dates
    EXPECT_TRUE(ActiveAt(kDescribe, "Root/time"));
    EXPECT_EQ(TextAt(kDescribe, "Root/time"), "12/1 - 12/31");
}

// A feature that opens its own scene (the event room) would come up under the board: joining closes it first.
TEST_F(ActivityBoardScreen, JoiningClosesTheBoardFirst) {
    Player().SetLevel(30);
    OpenBoard();
    Tap(kBoard, "Root/specialActivityBtn");
    Tap(kBoard, "Root/premanentItems/poster_3"); // the event room
    ASSERT_NE(m_manager->Get<UIActivityEntryDescribe>(kDescribe), nullptr);
    Tap(kDescribe, "Root/joinBtn", 60);
    EXPECT_FALSE(m_manager->IsLoaded(kBoard));
    EXPECT_FALSE(m_manager->IsLoaded(kDescribe));
}

// Joining closes the board and then its page: when the feature has opened nothing yet (it waits for its
// server), that is no return to the main screen and the pop-up queue holds its next release; a feature that
// opened at once covers the main screen itself.
TEST_F(ActivityBoardScreen, JoiningAFeatureThatOpensLaterHoldsTheMainScreensNextPopUp) {
    const ui::ViewManagerInstall install;
    Player().SetLevel(30);
    struct Case {
        const char* poster;
        bool held;
    };
    for (const Case c : {Case{"poster_2", false} /* the news: the mailbox opens */,
                         Case{"poster_3", true} /* the event room: nothing opens at once here */}) {
        SCOPED_TRACE(c.poster);
        OpenBoard();
        Tap(kBoard, "Root/specialActivityBtn");
        Tap(kBoard, std::string("Root/premanentItems/") + c.poster);
        ASSERT_NE(m_manager->Get<UIActivityEntryDescribe>(kDescribe), nullptr);
        Tap(kDescribe, "Root/joinBtn", 60);
        EXPECT_EQ(ui::ViewManagerInstall::Current()->TakeHeldMainPop(), c.held);
        m_manager->CloseAll();
        Settle();
    }
}

TEST_F(ActivityBoardScreen, ADownloadedRowOpensOnlyANameTheBoardAllows) {
    // Both are panels of the game, but not the board's to open: account deletion and the debug console.
    for (std::string_view refused : {"ui_Account", "UICheatPanel"}) {
        platform::log::Capture capture;
        cfg::ActivityBoardConfig row;
        row.set_id(41);
        row.set_click_type(1);
        row.set_function(std::string(refused));
        m_manager->Open(kDescribe, UIActivityEntryDescribe::OpenParam{.boardConfig = row});
        Settle();
        ASSERT_NE(m_manager->Get<UIActivityEntryDescribe>(kDescribe), nullptr) << refused;
        Tap(kDescribe, "Root/joinBtn", 60);
        EXPECT_EQ(m_manager->GetPanel(refused), nullptr) << refused;
        EXPECT_FALSE(m_manager->UIStackContains(refused)) << refused;
        EXPECT_EQ(capture.Count("may not open"), 1u) << refused;
        EXPECT_NE(m_manager->Get<UIActivityEntryDescribe>(kDescribe), nullptr) << "nothing opened: " << refused;
        m_manager->Close(kDescribe);
        Settle();
    }
}

TEST_F(ActivityBoardScreen, TheTaskGateReadsTheSavesLastTaskId) {
    // The lucky draw's activity row wants level 10 and task 11101. Event-room tasks go to the end of the done
    // list, so its last entry says nothing about the story.
    struct Case {
        int32_t lastTaskId;
        std::vector<int32_t> done;
        bool joins;
    };
    const std::vector<Case> cases = {
        {11101, {11100, 11101, 801}, true},
        {11100, {11100, 90001}, false},
    };
    const std::string taskTip = "Finish more story tasks to join this event.";
    for (const Case& c : cases) {
        Player().SetLevel(10);
        Player().Data()->set_last_task_id(c.lastTaskId);
        Player().Data()->clear_complete_task_ids();
        for (int32_t task : c.done) {
            Player().Data()->add_complete_task_ids(task);
        }
        cfg::ActivityBoardConfig row;
        row.set_id(4);
        row.set_click_type(1);
        row.set_function("UI_LuckyDrawPanel");
        m_manager->Open(kDescribe, UIActivityEntryDescribe::OpenParam{.boardConfig = row});
        Settle();
        const size_t toastsBefore = Toasts().size();
        Tap(kDescribe, "Root/joinBtn", 60);
        const std::vector<std::string> toasts = Toasts();
        const bool tipped = toasts.size() > toastsBefore && toasts.back() == taskTip;
        EXPECT_EQ(tipped, !c.joins) << c.lastTaskId;
        EXPECT_EQ(m_manager->Get<UIActivityEntryDescribe>(kDescribe) == nullptr, c.joins) << c.lastTaskId;
        m_manager->CloseAll();
        Settle(120);
    }
}

TEST(ActivityBoard, PostersResolveOnlyAsPlainNamesOfTheActivityAtlas) {
    EXPECT_EQ(liveops::activity::PosterKey("Poster_Puzzle"), "Activity/Poster_Puzzle");
    EXPECT_EQ(liveops::activity::PosterKey("../secrets"), "");
    EXPECT_EQ(liveops::activity::PosterKey("UI/Poster"), "");
    EXPECT_EQ(liveops::activity::PosterKey(""), "");
}

} // namespace
} // namespace orvel::test
