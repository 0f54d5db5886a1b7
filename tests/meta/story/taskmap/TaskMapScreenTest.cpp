// The task map's task page over the sample story: what its cards and icons show, entering it from the main
// screen, and the cards' buttons. The stored picture is regenerated after an intended change with
//   ORVEL_UPDATE_GOLDEN=1 ctest -R TaskMapScreen

#include "TaskMapFixture.h"
#include "meta/story/pages/UITaskMapIcon.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "meta/story/taskmap/UITaskMapCard.h"
#include "meta/story/tutorial/UITutorialButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerData.h"
#include "schema/player/LocalDataRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::meta::story::taskmap::test {
namespace {

namespace log = platform::log;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kCard0 = "UI_TaskMap/TaskPage/CardScroll/Content/CardPrefab";

class TaskMapScreen : public TaskMapFixture {
protected:
    UITaskMap* OpenMap() {
        m_manager->Push("UI_TaskMap");
        RunFrames(30);
        return m_manager->Get<UITaskMap>("UI_TaskMap");
    }
};

TEST_F(TaskMapScreen, TheTaskPageShowsTheCurrentChaptersGroupsByStatus) {
    Start({11100});
    log::Capture capture;
    UITaskMap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(capture.Contains("", log::Level::Error)) << "every child, sprite and map background resolves";
    EXPECT_EQ(TextOf("UI_TaskMap/TopBar/HeaderPill/EpisodeNum"), "Episode 1");
    ASSERT_EQ(map->Cards().size(), 3u);
    ASSERT_EQ(map->Icons().size(), 3u);
    struct Case {
        int index;
        const char* title;
        bool go, locked, done, gift;
    };
    const Case cases[] = {
        {0, "Moving In", true, false, false, true},         // half way, its gift box shows
        {1, "Ready for Guests", false, true, false, false}, // no gift row
        {2, "A Brighter Room", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        platform::GameObject* card = map->Cards()[c.index]->GetGameObject();
        EXPECT_EQ(card->Find("Title")->GetComponent<platform::ui::Text>()->GetText(), c.title);
        EXPECT_EQ(card->Find("GoButton")->IsActiveSelf(), c.go);
        EXPECT_EQ(card->Find("LockMark")->IsActiveSelf(), c.locked);
        EXPECT_EQ(card->Find("DoneMark")->IsActiveSelf(), c.done);
        EXPECT_EQ(card->Find("Gift")->IsActiveSelf(), c.gift);
        // Tutorials find a card by its place.
        EXPECT_EQ(card->Find("GoButton")->GetComponent<tutorial::UITutorialButton>()->m_Key,
                  "task_card_" + std::to_string(c.index));
    }
    EXPECT_FLOAT_EQ(map->Cards()[0]
                        ->GetGameObject()
                        ->Find("Gift/BarFrame/GiftBar")
                        ->GetComponent<platform::ui::Image>()
                        ->GetFillAmount(),
                    0.5f);
    // The card list starts on the group in play: its icon is the big one.
    EXPECT_NEAR(platform::ui::Transform::Of(map->Icons()[0]->Bg.Get()->GetGameObject())->GetLocalScale().x, 1.2f,
                1e-3f);
    EXPECT_NEAR(platform::ui::Transform::Of(map->Icons()[2]->Bg.Get()->GetGameObject())->GetLocalScale().x, 1.0f,
                1e-3f);
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_TaskMap"), "UI_TaskMap");
}

// From the main screen a group already begun plays on at once; a group not begun opens the map.
TEST_F(TaskMapScreen, EnteringFromTheMainScreen) {
    struct Case {
        const char* name;
        std::vector<int32_t> complete;
        bool fromMain;
        bool mapOpens;
        bool groupRuns;
    };
    const Case cases[] = {
        {"new save", {}, true, true, false},
        {"group begun", {11100}, true, false, true},
        {"group begun, not from the main screen", {11100}, false, true, false},
        {"first group done", {11100, 11101}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_player->Data()->clear_complete_task_ids();
        for (const int32_t id : c.complete) {
            m_player->Data()->add_complete_task_ids(id);
        }
        Start({});
        UITaskMap::Enter(c.fromMain);
        RunFrames(20);
        EXPECT_EQ(m_manager->IsLoaded("UI_TaskMap"), c.mapOpens);
        EXPECT_EQ(m_tasks->CurrentFlow().IsValid(), c.groupRuns);
        m_tasks->ForceStop();
        m_manager->CloseAll();
        RunFrames(5);
    }
}

TEST_F(TaskMapScreen, TheGoButtonPlaysTheGroupAndTheGiftIsClaimedOnce) {
    Start({11100});
    OpenMap();
    ASSERT_TRUE(Tap(std::string(kCard0) + "/GoButton"));
    RunFrames(5);
    EXPECT_THAT(Take(), Contains("begin 11101")) << "the group goes on at its first open task";
    m_tasks->ForceStop();
    m_manager->CloseAll();
    RunFrames(5);

    m_player->Data()->add_complete_task_ids(11101); // the group is done, its gift not taken
    Start({});
    UITaskMap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->OnIconClick(0); // the card list starts on the group in play: back to the first
    RunFrames(2);
    const int64_t diamonds = m_player->GetItem(11);
    const std::string gift = std::string(kCard0) + "/Gift/GiftButton";
    ASSERT_TRUE(Tap(gift));
    RunFrames(3);
    ASSERT_TRUE(Tap(gift));
    RunFrames(3);
    EXPECT_THAT(Take(), ElementsAre("reward 11x50 12x3", "preview 11x50 12x3"));
    EXPECT_EQ(m_player->GetItem(11), diamonds + 50);
    EXPECT_TRUE(m_player->IsTaskGroupRewardGetted(101));
    EXPECT_EQ(map->Cards()[0]
                  ->GetGameObject()
                  ->Find("Gift/GiftButton/GiftBox")
                  ->GetComponent<platform::ui::Image>()
                  ->GetSprite()
                  ->name,
              "Open_task_gift_1");
}

TEST_F(TaskMapScreen, AReviewedChapterShowsItsGroupsWithoutPlayAndTheBuildReviewRestoresTheRoom) {
    Start({11100, 11101, 11102, 11103, 21101, 21102}); // both chapters done, the next one is coming soon
    UITaskMap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Chapter(), 2);
    UITaskMap::ShowTaskPage(1, true);
    RunFrames(5);
    EXPECT_EQ(map->Chapter(), 1);
    ASSERT_EQ(map->Cards().size(), 3u);
    for (UITaskMapCard* card : map->Cards()) {
        EXPECT_FALSE(card->GetGameObject()->Find("GoButton")->IsActiveSelf());
        EXPECT_TRUE(card->GetGameObject()->Find("DoneMark")->IsActiveSelf());
    }
    // Group 201 can be reviewed and its first task builds: the room shows as the group left it.
    UITaskMap::ShowTaskPage(2, true);
    RunFrames(5);
    ASSERT_EQ(map->Cards().size(), 1u);
    ASSERT_TRUE(Tap(std::string(kCard0) + "/ReviewButton"));
    RunFrames(20);
    ASSERT_TRUE(m_manager->IsLoaded("UIReviewBuildResults"));
    ASSERT_TRUE(Tap("UIReviewBuildResults/CloseButton"));
    RunFrames(20);
    EXPECT_FALSE(m_manager->IsLoaded("UIReviewBuildResults"));
    EXPECT_THAT(Take(), ElementsAre("review room from 21101", "room restored"));
}

// A chapter just opened shows its cartoon on the task map once; the player's tap takes it away.
TEST_F(TaskMapScreen, TheChapterCartoonShowsOnce) {
    Start({11100});
    m_effects[schema::player::kUnlockEffectTaskMap] = 1;
    OpenMap();
    platform::GameObject* root = m_canvas->Find("UI_TaskMap/CartoonRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetChildCount(), 1u);
    EXPECT_THAT(Take(), ElementsAre("clear effect 8 of chapter 1"));
    ASSERT_TRUE(Tap("UI_TaskMap/CartoonRoot/Cartoon_Chapter1"));
    RunFrames(20);
    EXPECT_EQ(root->GetChildCount(), 0u);
    m_manager->CloseAll();
    RunFrames(5);
    OpenMap();
    EXPECT_EQ(m_canvas->Find("UI_TaskMap/CartoonRoot")->GetChildCount(), 0u);
}

// A replay hides the map and shows it again: the task page then follows the story.
TEST_F(TaskMapScreen, ShownAgainTheTaskPageFollowsTheStory) {
    Start({11100});
    UITaskMap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->Cards()[0]->GetGameObject()->Find("DoneMark")->IsActiveSelf());
    map->GetGameObject()->SetActive(false);
    m_player->Data()->add_complete_task_ids(11101);
    map->GetGameObject()->SetActive(true);
    RunFrames(2);
    ASSERT_EQ(map->Cards().size(), 3u);
    EXPECT_TRUE(map->Cards()[0]->GetGameObject()->Find("DoneMark")->IsActiveSelf());
}

} // namespace
} // namespace orvel::meta::story::taskmap::test
