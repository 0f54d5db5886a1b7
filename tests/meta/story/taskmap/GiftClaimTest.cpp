// The group gift as a task map card claims it, over the managers' small story.

#include "meta/story/tasks/StoryFixture.h"
#include "player/PlayerData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::meta::story::taskmap::test {
namespace {

using tasks::test::StoryFixture;
using ::testing::ElementsAre;
using ::testing::Pair;

// A finished chapter's untaken gift had its missing suit made good at load: the card's claim then grants
// the rest of the gift, not the suit again; a second claim grants nothing.
TEST(GiftClaim, ACardClaimAfterTheRepairGrantsOnlyWhatTheRepairDidNot) {
    StoryFixture story;
    for (int32_t id : {100, 101, 102, 103, 200}) {
        story.player->Data()->add_complete_task_ids(id);
    }
    story.Start();
    ASSERT_TRUE(story.player->IsSuitHave(player::test::items::kSuit));
    const int32_t diamonds = story.player->Diamond();
    const cfg::PBKxTaskGroup* group = story.chapters->GetTaskGroup(2);
    ASSERT_NE(group, nullptr);
    EXPECT_THAT(story.chapters->GetGiftIfNeed(*group), ElementsAre(Pair(player::test::items::kDiamond, 5)));
    EXPECT_EQ(story.player->Diamond(), diamonds + 5);
    EXPECT_TRUE(story.chapters->GetGiftIfNeed(*group).empty());
    EXPECT_EQ(story.player->Diamond(), diamonds + 5);
}

} // namespace
} // namespace orvel::meta::story::taskmap::test
