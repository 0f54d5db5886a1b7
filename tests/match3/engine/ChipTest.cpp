// Chips: the factory and its class table, the values a chip takes from its tables, grades and what they
// count for, owner cells, handles, and the booster-match chip.

#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/chips/base/ChipFactory.h"
#include "match3/engine/chips/blockers/ChipBoosterMatch.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/support/BoardFixture.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;
namespace TestChip = test::TestChip;

// The tests need a started board, because goals, messages and the chip factory are reached through
// it. The default level puts four different colours on 2 x 2 cells, so nothing matches by itself.
struct ChipFixture {
    BoardRun run;
    explicit ChipFixture(LevelBuilder level = [] {
        LevelBuilder plain(2, 2);
        plain.Rows({"12", "34"});
        return plain;
    }()) {
        EXPECT_TRUE(run.Start(level.level));
    }
    // Makes a chip that sits in no cell. The pattern id is fixed at 0, and key 0 lets the factory
    // draw the next key.
    ChipHandle Make(uint32_t chipId, int32_t grade = 0, const PBGroupInfo* group = nullptr, int32_t key = 0) {
        return run.Ctx().GetChipFactory().Get(chipId, grade, 0, group, key);
    }
    // Reads the messages gathered since the last ReturnMessages, so a test that counts goals calls
    // that first to drop earlier ones.
    std::vector<GoalActionParam*> Goals() const {
        std::vector<GoalActionParam*> goals;
        for (IActionParam* param : run.Messages(EActionType::GoalAction)) {
            goals.push_back(static_cast<GoalActionParam*>(param));
        }
        return goals;
    }
};

TEST(ChipTest, TheFactoryPicksTheClassOfTheTypeAndAPlainChipForTheRest) {
    EXPECT_EQ(ChipFactory::GetCreator(config::EChipType_GroundIce), ChipFactory::GetCreator(config::EChipType_Carpet))
        << "types without a class of their own share the plain chip";
    EXPECT_NE(ChipFactory::GetCreator(config::EChipType_BoosterMatch),
              ChipFactory::GetCreator(config::EChipType_Carpet));

    ChipFixture f;
    ChipHandle ice = f.Make(31);
    ChipHandle booster = f.Make(TestChip::BoosterMatch);
    // typeid on the dereferenced pointer gives the dynamic type, so equality means exactly Chip
    // and no subclass; a dynamic_cast would accept subclasses too.
    EXPECT_EQ(typeid(*ice.GetChip()), typeid(Chip));
    EXPECT_NE(dynamic_cast<ChipBoosterMatch*>(booster.GetChip()), nullptr);
    ice.RemoveReference();
    booster.RemoveReference();

    // The capture has to be alive before the call that logs. An unknown id yields an invalid
    // handle plus an error line, so the result of the factory needs an IsVaild check.
    platform::log::Capture capture;
    ChipHandle unknown = f.Make(999);
    EXPECT_FALSE(unknown.IsVaild());
    EXPECT_TRUE(capture.Contains("chip 999 is not in the chip table", platform::log::Level::Error));
}

TEST(ChipTest, ValuesComeFromTheChipAndPropertyTables) {
    ChipFixture f;
    ChipHandle rocket = f.Make(11);
    EXPECT_EQ(rocket->BonusType(), config::EBonusType_V_Rocket);
    EXPECT_EQ(rocket->GoalChipId(), 10u) << "goal_chip_id when set";
    EXPECT_TRUE(rocket->CouldDestroyable);
    EXPECT_FALSE(rocket->CouldMatchable());
    ChipHandle color = f.Make(3);
    EXPECT_EQ(color->GoalChipId(), 3u) << "its own id otherwise";
    EXPECT_EQ(color->BonusType(), config::EBonusType_None);
    ChipHandle grid = f.Make(20);
    EXPECT_FALSE(grid->CouldDestroyable) << "no property record: every flag false";
    EXPECT_FALSE(grid->CouldFalling());
    EXPECT_EQ(f.Make(32)->DestroyPriority(), 800);
    EXPECT_EQ(f.Make(31)->DestroyPriority(), -1000);
    EXPECT_EQ(f.Make(31)->ChipLayerPriority(), -1);

    // A key below 1 takes the next one; a given key is kept.
    const int32_t next = f.run.Ctx().ChipKeyGenerator.Peek();
    // Peek does not use up the key, so the chip made here receives the very number that was read.
    EXPECT_EQ(f.Make(1, 0, nullptr, 0)->Key, next);
    EXPECT_EQ(f.Make(1, 0, nullptr, 77)->Key, 77);
}

TEST(ChipTest, KitePriorityFollowsTheGrade) {
    ChipFixture f;
    // The box's list is [10, 12, 14].
    struct Case {
        int32_t grade;
        int32_t priority;
    };
    // The grade is the index into the list. Grade 5 lies past the end and takes the last entry,
    // 14; a chip made at grade -1 takes the last entry too.
    for (const Case c : {Case{0, 10}, Case{1, 12}, Case{2, 14}, Case{5, 14}, Case{-1, 14}}) {
        EXPECT_EQ(f.Make(30, c.grade)->FlyKitePriority(), c.priority) << "grade " << c.grade;
    }
    ChipHandle box = f.Make(30, 2);
    DestroyParam param;
    // The box goes from grade 2 to 1, 0 and -1. The hit that breaks it leaves the priority at 10,
    // whereas a box made at -1 reads 14.
    for (const int32_t expected : {12, 10, 10}) {
        box->Destroy(param, 0, false);
        EXPECT_EQ(box->FlyKitePriority(), expected) << "grade " << box->Grade;
    }
    EXPECT_EQ(f.Make(1)->FlyKitePriority(), 1) << "one entry at every grade";
    EXPECT_EQ(f.Make(20)->FlyKitePriority(), 0) << "no entry";
}

TEST(ChipTest, OneHitTakesAGradeAndAForcedHitCountsEveryGradeOfAGradeGoal) {
    LevelBuilder level(2, 2);
    level.Rows({"12", "34"}).Goal(TestChip::Lipstick, 10);
    ChipFixture f(level);
    ChipHandle plain = f.Make(1);
    DestroyParam param;
    EXPECT_TRUE(plain->Destroy(param, 0, false));
    EXPECT_EQ(plain->Grade, -1);
    EXPECT_TRUE(plain->IsDestroyed());

    f.run.ReturnMessages();
    ChipHandle lipstick = f.Make(TestChip::Lipstick, 3);
    // A forced hit strips grades 3, 2, 1 and 0 in one call and sends a goal message for each, so
    // the goal drops from 10 to 10 - 4 = 6.
    EXPECT_TRUE(lipstick->Destroy(param, 0, true));
    EXPECT_EQ(lipstick->Grade, -1);
    const auto goals = f.Goals();
    ASSERT_EQ(goals.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(goals[i]->PrevGrade, 3 - i);
        EXPECT_EQ(goals[i]->GoalType, config::EGoalType_MinusGrade);
    }
    EXPECT_EQ(f.run.Board().LevelGoals()[0].Number, 6u);

    f.run.ReturnMessages();
    ChipHandle graded = f.Make(TestChip::Lipstick, 2);
    // Destroy returns true when the chip is used up. Here grade 2 becomes 1, so it returns false,
    // and two more hits (1 to 0, 0 to -1) are needed.
    EXPECT_FALSE(graded->Destroy(param, 0, false));
    EXPECT_EQ(graded->GetNeedDestroyTimes(), 2);
    const auto actions = f.run.Messages(EActionType::ChipAction);
    ASSERT_EQ(actions.size(), 1u);
    const auto& grade = *static_cast<ChipGradeParam*>(static_cast<ChipActionParam*>(actions[0])->ChipParam);
    EXPECT_EQ(grade.PrevGrade, 2);
    EXPECT_EQ(grade.CurrGrade, 1);
}

TEST(ChipTest, AGroupHeadCountsForAGroupHeadGoalAndOtherMembersDoNot) {
    LevelBuilder level(2, 2);
    level.Rows({"12", "34"}).Goal(TestChip::Mat, 5);
    ChipFixture f(level);
    DestroyParam param;
    // Index 0 is the head. Both members are destroyed alike, but only the head's removal yields a
    // goal message, so a mat counts once however many pieces it has.
    for (const int32_t index : {0, 1}) {
        f.run.ReturnMessages();
        PBGroupInfo group;
        group.set_group(4);
        group.set_index(index);
        ChipHandle member = f.Make(TestChip::Mat, 0, &group);
        EXPECT_TRUE(member->Destroy(param, 0, false));
        EXPECT_EQ(f.Goals().size(), index == 0 ? 1u : 0u) << "index " << index;
        ChipInfo info = ChipInfo::FromChip(*member, {1, 1});
        EXPECT_EQ(info.GroupId, 4);
        EXPECT_EQ(info.GroupIndex, index);
    }
}

TEST(ChipTest, TheFirstGoalThatTakesAChipDecidesEvenWhenItsTypeDoesNotMatch) {
    LevelBuilder level(2, 2);
    level.Rows({"12", "34"}).Goal(1, 5).Goal(1, 5);
    ChipFixture f(level);
    auto& goals = f.run.Board().LevelGoals();
    // Both goals want chip 1, and their types are set by hand. The search stops at the first goal
    // that takes the chip, so asking for Destroy fails at goals[0] although goals[1] has that
    // type, and the out parameter stays null.
    goals[0].Type = config::EGoalType_MinusGrade;
    goals[1].Type = config::EGoalType_Destroy;
    ChipHandle chip = f.Make(1);
    LevelGoal* goal = nullptr;
    EXPECT_FALSE(f.run.Board().TryGetLevelGoal(*chip, config::EGoalType_Destroy, goal));
    EXPECT_EQ(goal, nullptr);
    EXPECT_TRUE(f.run.Board().TryGetLevelGoal(*chip, config::EGoalType_MinusGrade, goal));
    EXPECT_EQ(goal, &goals[0]);
}

TEST(ChipTest, ABigChipKnowsItsCellsAndLosesOnlyTheOneTakenAway) {
    LevelBuilder level(2, 2);
    level.Rows({"..", ".."});
    ChipFixture f(level);
    Chip* big = f.run.Put(0, 0, TestChip::FixedBig);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Owner, &f.run.At(0, 0));
    ASSERT_EQ(big->GridOwners.Item->Count(), 4);
    // Takes the chip from its anchor cell alone: Owner is cleared, while the other three of the
    // four covered cells remain in GridOwners.
    EXPECT_TRUE(f.run.At(0, 0).RemoveChip(ChipHandle(*big)));
    EXPECT_EQ(big->Owner, nullptr);
    EXPECT_EQ(big->GridOwners.Item->Count(), 3);
    EXPECT_FALSE(big->GridOwners.Item->Contains(&f.run.At(0, 0)));
}

TEST(ChipTest, RecyclingInvalidatesEveryHandleAndClearsTheChip) {
    ChipFixture f;
    ChipHandle chip = f.Make(TestChip::FixedBig);
    f.run.At(0, 0).AddChip(chip);
    chip->CascadeIgnoreDestroyKey = 5;
    chip->DestroyProtectFrame = 9;
    f.run.At(0, 0).RemoveChip(chip);
    // Copying a handle adds no reference: the single RemoveReference below recycles the chip and
    // makes the copy invalid as well.
    const ChipHandle copy = chip;
    // The raw pointer is needed because the handles give null after recycling; through it the
    // checks see that the recycled object was cleared for its next use.
    Chip* object = chip.GetChip();
    chip.RemoveReference();
    EXPECT_FALSE(copy.IsVaild());
    EXPECT_EQ(copy.GetChip(), nullptr);
    EXPECT_EQ(copy.ChipId(), 0u);
    copy.RemoveReference(); // ignored: it would belong to the next life
    EXPECT_EQ(object->CascadeIgnoreDestroyKey, 0);
    EXPECT_EQ(object->DestroyProtectFrame, 0);
    EXPECT_FALSE(object->GridOwners.IsVaild());
}

TEST(ChipTest, AChipWritesItselfAsOneLayer) {
    ChipFixture f;
    PBGroupInfo group;
    group.set_group(2);
    group.set_index(1);
    // Calls the factory directly, since Make passes pattern id 0 and a non-zero one has to show up
    // in the layer.
    ChipHandle chip = f.run.Ctx().GetChipFactory().Get(30, 2, 7, &group, 0);
    PBCellLayer layer;
    PBLevelRecoverDef recover;
    chip->FillRecoverData(layer, recover);
    EXPECT_EQ(layer.chip_id(), 30u);
    EXPECT_EQ(layer.grade(), 2);
    EXPECT_EQ(layer.pattern_id(), 7u);
    EXPECT_EQ(layer.group_info().group(), 2);
    EXPECT_EQ(layer.group_info().index(), 1);
}

TEST(ChipTest, ABoosterMatchChipIsMatchableAtGradeZeroAndStaysSo) {
    ChipFixture f;
    EXPECT_TRUE(f.Make(TestChip::BoosterMatch, 0)->CouldDestroyByMatch) << "placed at grade 0";
    ChipHandle chip = f.Make(TestChip::BoosterMatch, 2);
    EXPECT_FALSE(chip->CouldDestroyByMatch);
    DestroyParam param;
    // Going from grade 2 to 1 changes nothing; reaching 0 makes the chip matchable. The flag then
    // stays set even when UpdateGrade raises the grade to 3.
    chip->Destroy(param, 0, false);
    EXPECT_FALSE(chip->CouldDestroyByMatch);
    chip->Destroy(param, 0, false);
    EXPECT_EQ(chip->Grade, 0);
    EXPECT_TRUE(chip->CouldDestroyByMatch);
    chip->UpdateGrade(3);
    EXPECT_TRUE(chip->CouldDestroyByMatch) << "never set back";
}

} // namespace
} // namespace orvel::match3
