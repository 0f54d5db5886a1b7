// The achievement controller over the game's content: suit group 2 (outfits 3300 and 3400, ordered first)
// and suit group 1 (3100 of rare 2 and 3200 of rare 3), room group 1 (rooms 16 and 17), unlocked at
// level 8. Progress and its notice, claims through the claim flow, the share reward once, rare suits
// announced to the guild once, new groups, and the scroll formula of the collections panel.

#include "AchievementFixture.h"

#include "platform/prefs/Preferences.h"
#include "player/PlayerData.h"
#include "profile/achievement/UIAchievement.h"
#include "profile/achievement/UIAchievementComplete.h"
#include "profile/achievement/UIAchievementProgress.h"
#include "support/SavesOf.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace profile::achievement;

// The pieces of the two outfits of group 1. Granting a whole list completes that outfit, and
// granting a single item again makes a change without new progress.
constexpr std::initializer_list<int32_t> kSuit3100 = {3001, 3002, 3003};
constexpr std::initializer_list<int32_t> kSuit3200 = {3011, 3012};
// The first three are the pieces of 3300 and the last two those of 3400, so the whole list
// completes group 2, while its first three items advance it to 1 of 2.
constexpr std::initializer_list<int32_t> kGroup2 = {3021, 3022, 3023, 3031, 3032};

class AchievementControllerTest : public AchievementFixture {
protected:
    // Null means that no notice is on screen: the panel was never loaded, or it is loaded but
    // inactive. The result points into the panel's own parameter, so read it again after each
    // close instead of keeping it.
    const UIAchievementProgress::OpenParam* Notice() {
        auto* notice = m_manager->Get<UIAchievementProgress>(UIAchievementProgress::kUIName);
        return notice != nullptr && notice->GetGameObject()->IsActiveInHierarchy()
                   ? std::any_cast<UIAchievementProgress::OpenParam>(&notice->Param())
                   : nullptr;
    }
    // Settles even when there is nothing to close. The settling also gives a queued notice time to
    // open, which the test of two advances relies on.
    void CloseNotice() {
        if (auto* notice = m_manager->Get<UIAchievementProgress>(UIAchievementProgress::kUIName)) {
            notice->Close();
        }
        Settle(30);
    }
};

TEST_F(AchievementControllerTest, AnOutfitCompletedAdvancesItsGroupOnceAndTheNoticeShowsOldAndNew) {
    // Two of the three pieces of 3100: progress counts finished outfits, not pieces, so it stays
    // at 0.
    Own({3001, 3002});
    Settle(2);
    EXPECT_EQ(Notice(), nullptr) << "an incomplete outfit announces nothing";
    EXPECT_EQ(Achievements().GetNewAchievementProgress(EAchievementType::Suit, 1), 0);

    int changes = 0;
    Achievements().OnRewardNumChanged.Add([&] { ++changes; });
    // The third piece finishes 3100, which takes group 1 from 0 to 1 of its 2 outfits.
    Own({3003});
    Settle(2);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->Achievement.Id, 1);
    EXPECT_EQ(Notice()->FromProgress, 0);
    EXPECT_EQ(Notice()->ToProgress, 1);
    EXPECT_EQ(changes, 0) << "the group is not complete yet";
    CloseNotice();

    // The player already has 3001, so this grant changes an item count but finishes no outfit.
    Own({3001});
    Settle(2);
    EXPECT_EQ(Notice(), nullptr) << "more pieces of a complete outfit announce nothing";

    // With 3200 the group stands at 2 of 2. The event fires although this test never raises the
    // level to the one that opens claims.
    Own(kSuit3200);
    Settle(2);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->FromProgress, 1);
    EXPECT_EQ(Notice()->ToProgress, 2);
    EXPECT_EQ(changes, 1) << "completing the group's last outfit changes the claimable count once";
}

// Two groups advanced while the first notice shows: the second notice waits for the first, none is lost.
TEST_F(AchievementControllerTest, AnAdvanceWhileANoticeShowsIsAnnouncedAfterIt) {
    // Opens the notice of group 1 and leaves it open, so that the next advance has to queue behind
    // it.
    Own(kSuit3100);
    Settle(2);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->Achievement.Id, 1);
    // These pieces finish 3300, which moves group 2 from 0 to 1 while the notice of group 1 still
    // holds the screen.
    Own({3021, 3022, 3023});
    Settle(2);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->Achievement.Id, 1) << "the first notice finishes with its own values";
    CloseNotice();
    ASSERT_NE(Notice(), nullptr) << "the second advance is shown, not lost";
    EXPECT_EQ(Notice()->Achievement.Id, 2);
    EXPECT_EQ(Notice()->FromProgress, 0);
    EXPECT_EQ(Notice()->ToProgress, 1);
    CloseNotice();
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(AchievementControllerTest, ClaimsWaitForTheUnlockLevelAndPayOnceThenCelebrate) {
    // The group is completed before the unlock level is reached, to show that early progress is
    // kept and only the claim has to wait.
    Own(kGroup2);
    Settle(2);
    EXPECT_FALSE(Achievements().IsUnlock());
    EXPECT_EQ(Achievements().GetRewardNum(), 0) << "locked below level 8";
    // The 0 is a place in the display order, not an id: group 2 stands before group 1. The place
    // is given even while claims are locked.
    EXPECT_EQ(Achievements().GetFirstCouldReward(EAchievementType::Suit), 0) << "the ordered-first group";

    // The level alone opens the claim; no further item has to arrive for the group to be counted.
    Player().SetLevel(8);
    EXPECT_TRUE(Achievements().IsUnlock());
    EXPECT_EQ(Achievements().GetRewardNum(EAchievementType::Suit), 1);
    EXPECT_EQ(Achievements().GetRewardNum(EAchievementType::Room), 0);

    // Item 12 is what group 2 pays, 20 of it. The balance is taken first so that the later check
    // sees exactly one payment.
    const int32_t before = Player().GetProp(12);
    // The claimed mark and the items are one save, written before the pop-up: a stop at any moment keeps
    // both or neither.
    EXPECT_EQ(SavesOf([&] { return m_local->Local().SaveCount(); },
                      [&] { Achievements().OnGetCompletedReward(EAchievementType::Suit, 2); }),
              1);
    // Looks at the local store before anything settles, so the mark has to be there as soon as the
    // claim call returns.
    EXPECT_EQ(m_local->Local().GetPlayerData()->achievement().suit().rewards_size(), 1);
    // A second claim of the same group, made before the first has settled. It must leave one entry
    // in claims and add 20 items, not 40.
    Achievements().OnGetCompletedReward(EAchievementType::Suit, 2);
    Settle(5);
    EXPECT_EQ(claims, (std::vector<std::string>{"12 x 20"}));
    EXPECT_EQ(Player().GetProp(12), before + 20);
    EXPECT_TRUE(Achievements().HasGetCompleteReward(EAchievementType::Suit, 2));
    EXPECT_EQ(Player().Data()->achievement().suit().rewards_size(), 1) << "recorded in the save";
    EXPECT_EQ(Achievements().GetRewardNum(), 0);
    EXPECT_TRUE(m_manager->IsLoaded(UIAchievementComplete::kUIName)) << "the celebration follows the claim";

    // A group that is not complete pays nothing.
    Achievements().OnGetCompletedReward(EAchievementType::Suit, 1);
    // No task is done in this test, so neither room of the group counts as completed.
    Achievements().OnGetCompletedReward(EAchievementType::Room, 1);
    Settle(5);
    EXPECT_EQ(claims.size(), 1u);
}

TEST_F(AchievementControllerTest, TheShareRewardIsPaidOnceForACompleteGroup) {
    int shares = 0;
    Achievements().OnGetShareRewardEvent.Add([&](EAchievementType, int32_t) { ++shares; });
    // Group 2 has no finished outfit yet, so this request pays nothing and must not raise the
    // share event either.
    Achievements().OnGetShareReward(EAchievementType::Suit, 2);
    Settle(2);
    EXPECT_TRUE(claims.empty()) << "an incomplete group is not shared for diamonds";

    Own(kGroup2);
    // Taken after the pieces are granted, so the difference of 50 below comes from the share
    // alone.
    const int32_t diamonds = Player().Diamond();
    Achievements().OnGetShareReward(EAchievementType::Suit, 2);
    Settle(2);
    // The repeat finds the share already recorded: shares stays at 1 and the balance rises by 50,
    // not 100.
    Achievements().OnGetShareReward(EAchievementType::Suit, 2);
    Settle(2);
    // Item 11 is the diamonds, as the balance below shows. The level is never raised here, so
    // sharing does not need the unlock that a claim does.
    EXPECT_EQ(claims, (std::vector<std::string>{"11 x 50"}));
    EXPECT_EQ(Player().Diamond(), diamonds + 50);
    EXPECT_EQ(shares, 1);
    EXPECT_TRUE(Achievements().HasGetShareReward(EAchievementType::Suit, 2));
    EXPECT_FALSE(Achievements().HasGetCompleteReward(EAchievementType::Suit, 2)) << "sharing is not claiming";
    EXPECT_FALSE(m_manager->IsLoaded(UIAchievementComplete::kUIName)) << "a share opens no celebration";
}

TEST_F(AchievementControllerTest, RareOutfitsAreAnnouncedToTheGuildOnceTheServerAccepts) {
    // The services read this member at each call, so a plain assignment is enough to join or leave
    // a guild; 0 stands for no guild.
    guild = 7;
    Own(kSuit3100);
    EXPECT_TRUE(suitMessages.empty()) << "rare 2 is not announced";

    guild = 0;
    // Completes the rare 3 outfit with no guild to tell. The chance is not lost, because a later
    // change of one of its pieces checks again.
    Own(kSuit3200);
    EXPECT_TRUE(suitMessages.empty()) << "outside a guild nothing is sent";
    guild = 7;
    EXPECT_TRUE(suitMessages.empty()) << "joining later announces nothing by itself";

    Own({3011});
    ASSERT_EQ(suitMessages, (std::vector<int32_t>{3200})) << "the next change of one of its pieces does";
    // The first message has no answer yet, so this change must not send a second one for the same
    // outfit.
    Own({3012});
    EXPECT_EQ(suitMessages.size(), 1u) << "one message on its way at a time";
    // The test plays the server by calling the stored answer. A refusal ends the wait but leaves
    // the outfit unrecorded, so it may be sent again.
    guildAnswers.back()(false);
    EXPECT_TRUE(Player().Data()->getedsuitidlist().empty()) << "a refusal records nothing";

    Own({3011});
    ASSERT_EQ(suitMessages.size(), 2u) << "tried again at the next change";
    // Only acceptance writes 3200 to the saved list, and that entry is what keeps the next change
    // of 3012 silent.
    guildAnswers.back()(true);
    ASSERT_EQ(Player().Data()->getedsuitidlist_size(), 1);
    EXPECT_EQ(Player().Data()->getedsuitidlist(0), 3200);
    Own({3012});
    EXPECT_EQ(suitMessages.size(), 2u) << "announced once";

    // A rare outfit outside every group is announced as well.
    Own({3021, 3022, 3023});
    EXPECT_EQ(suitMessages.back(), 3300);
}

TEST_F(AchievementControllerTest, RoomsCompleteWhenEveryTaskOfTheRoomIsDone) {
    EXPECT_FALSE(Achievements().IsContentItemCompleted(EAchievementType::Room, 16));
    // Four of the five tasks of room 16; 11103 is left out, so a check of only the first or the
    // last task would not be enough.
    doneTasks = {11100, 11101, 11102, 11104};
    EXPECT_FALSE(Achievements().IsContentItemCompleted(EAchievementType::Room, 16));
    doneTasks.insert(11103);
    EXPECT_TRUE(Achievements().IsContentItemCompleted(EAchievementType::Room, 16));
    // A check that all tasks are done holds trivially for an empty list, so a room without tasks
    // has to be refused explicitly.
    EXPECT_FALSE(Achievements().IsContentItemCompleted(EAchievementType::Room, 99)) << "a room without tasks";

    // Filling doneTasks raises no event by itself. This call makes the controller look at room 16
    // and announce the group at 1.
    Achievements().OnEndTask(16);
    Settle(2);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->Achievement.GroupName, "Achievement_Room_1");
    EXPECT_EQ(Notice()->ToProgress, 1);
}

TEST_F(AchievementControllerTest, NewGroupsShowUntilTheCollectionsPanelHasBeenCreated) {
    EXPECT_FALSE(Achievements().HasNewAchievementConfig()) << "nothing stored: no new groups";
    // The stored number is how many groups were last seen. The content has 3, two of suits and one
    // of rooms, so 2 leaves one new.
    m_prefs->SetInt(AchievementController::kLastConfigKey, 2);
    EXPECT_TRUE(Achievements().HasNewAchievementConfig()) << "3 groups, 2 seen";
    Achievements().SaveNewAchievementConfigIfNeed();
    EXPECT_EQ(m_prefs->GetInt(AchievementController::kLastConfigKey, 0), 3);
    EXPECT_FALSE(Achievements().HasNewAchievementConfig());
}

// A position of 1 is the top of the list and 0 its end. Groups stand 40 apart, so five of height
// 500 take 5 * 500 + 4 * 40 = 2660. Index 3 starts at 3 * 540 = 1620 of the 1660 that can scroll;
// index 4 would need 2160 and is held at the end.
TEST(AchievementScroll, TheClaimableGroupComesToTheTopOrTheListEnds) {
    struct Case {
        int count;
        float height, view;
        int index;
        float position;
    };
    const Case cases[] = {
        {0, 500, 1000, 0, 1.0f},   {1, 500, 1000, 0, 1.0f},                      // nothing to scroll
        {2, 400, 1000, 1, 1.0f},                                                 // fits: 840 <= 1000
        {5, 500, 1000, 0, 1.0f},   {5, 500, 1000, 1, 1.0f - 540.0f / 1660.0f},   // overflow 2660 - 1000
        {5, 500, 1000, 3, 1.0f - 1620.0f / 1660.0f}, {5, 500, 1000, 4, 0.0f},    // capped at the end
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AchievementScrollPosition(c.count, c.height, c.view, c.index), c.position)
            << c.count << " groups, index " << c.index;
    }
}

} // namespace
} // namespace orvel::test
