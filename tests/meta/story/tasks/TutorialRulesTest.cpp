/*
 * Checks the rules that decide whether a tutorial starts, first one condition at a time and then
 * over a list. A moment describes the current state of the game; TutorialConditionHolds tests one
 * condition against it, and FindTutorialToFire returns the tutorial to start, or null. The rows
 * are built in memory, so no game tables are needed.
 */
#include "meta/story/tasks/TutorialRules.h"

#include "TutorialBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::meta::story::tasks {
namespace {

using test::Condition;

// One moment serves the whole table, so the results differ only through the conditions. Some kinds
// compare the number, others the text.
TEST(TutorialRules, EachConditionKindHoldsOnlyForItsMoment) {
    const std::vector<std::string> keys = {"tut_map"};
    const std::vector<int32_t> ids = {4};
    TutorialMoment moment{.level = 12,
                          .panel = "UI_TaskMap",
                          .finishedTask = 11101,
                          .finishedTaskType = 1,
                          .metaPlay = 7,
                          .abTest = 2,
                          .completedKeys = keys,
                          .completedIds = ids};
    struct Case {
        const char* name;
        cfg::PBTutorialCondition condition;
        bool holds;
    };
    // The last two kinds look in different lists: Uncompleted searches the completed keys for its
    // text, and with an empty text it holds, while Completed searches the completed ids for its
    // number, so 4 holds and 5 does not. GiftPack and MapKey stay false here even though "tut_map"
    // is among the completed keys.
    const Case cases[] = {
        {"none never starts", Condition(cfg::ETutorialCondition_None, 0), false},
        {"level equal", Condition(cfg::ETutorialCondition_Level, 12), true},
        {"level other", Condition(cfg::ETutorialCondition_Level, 11), false},
        {"panel equal", Condition(cfg::ETutorialCondition_Panel, 0, "UI_TaskMap"), true},
        {"panel other", Condition(cfg::ETutorialCondition_Panel, 0, "UI_Shop"), false},
        {"finished task", Condition(cfg::ETutorialCondition_FinishTask, 11101), true},
        {"another task", Condition(cfg::ETutorialCondition_FinishTask, 11102), false},
        {"meta play", Condition(cfg::ETutorialCondition_MetaPlay, 7), true},
        {"ab test", Condition(cfg::ETutorialCondition_AbTest, 2), true},
        {"ab test other", Condition(cfg::ETutorialCondition_AbTest, 1), false},
        {"gift pack never starts", Condition(cfg::ETutorialCondition_GiftPack, 0), false},
        {"keyed never starts", Condition(cfg::ETutorialCondition_MapKey, 0, "tut_map"), false},
        {"uncompleted, empty key", Condition(cfg::ETutorialCondition_Uncompleted, 0), true},
        {"uncompleted, new key", Condition(cfg::ETutorialCondition_Uncompleted, 0, "tut_bag"), true},
        {"uncompleted, key done", Condition(cfg::ETutorialCondition_Uncompleted, 0, "tut_map"), false},
        {"completed id", Condition(cfg::ETutorialCondition_Completed, 4), true},
        {"not completed id", Condition(cfg::ETutorialCondition_Completed, 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialConditionHolds(c.condition, moment), c.holds) << c.name;
    }
    moment.finishedTaskType = 2; // make-up tasks never fire the task-end condition
    EXPECT_FALSE(TutorialConditionHolds(Condition(cfg::ETutorialCondition_FinishTask, 11101), moment));
}

// List order decides between tutorials that fit, so 3 wins over 4. Tutorial 1 comes first but has
// no conditions, and an empty list does not count as fulfilled.
TEST(TutorialRules, TheFirstTutorialWithEveryConditionHoldingFires) {
    cfg::PBTutorialList list;
    cfg::PBTutorial& noConditions = *list.add_tutorials();
    noConditions.set_id(1);
    // One matching condition is not enough: the panel fits, but level 99 does not match the
    // moment's level 3.
    cfg::PBTutorial& partly = *list.add_tutorials();
    partly.set_id(2);
    *partly.add_conditions() = Condition(cfg::ETutorialCondition_Panel, 0, "UI_TaskMap");
    *partly.add_conditions() = Condition(cfg::ETutorialCondition_Level, 99);
    cfg::PBTutorial& fits = *list.add_tutorials();
    fits.set_id(3);
    *fits.add_conditions() = Condition(cfg::ETutorialCondition_Panel, 0, "UI_TaskMap");
    *fits.add_conditions() = Condition(cfg::ETutorialCondition_Uncompleted, 0, "tut_3");
    cfg::PBTutorial& alsoFits = *list.add_tutorials();
    alsoFits.set_id(4);
    *alsoFits.add_conditions() = Condition(cfg::ETutorialCondition_Panel, 0, "UI_TaskMap");

    // No completed keys are given, so "tut_3" still counts as new and tutorial 3 can fire.
    TutorialMoment moment{.level = 3, .panel = "UI_TaskMap"};
    const cfg::PBTutorial* fired = FindTutorialToFire(list.tutorials(), moment);
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->id(), 3);

    const std::vector<std::string> done = {"tut_3"};
    // Completing "tut_3" breaks the second condition of tutorial 3, so the search goes on to 4,
    // which asks for the panel alone.
    moment.completedKeys = done;
    fired = FindTutorialToFire(list.tutorials(), moment);
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->id(), 4);

    // Tutorial 4 still fits this moment, so the null result comes from the skip flag, which
    // overrides the conditions.
    moment.skipTutorial = true;
    EXPECT_EQ(FindTutorialToFire(list.tutorials(), moment), nullptr);
}

} // namespace
} // namespace orvel::meta::story::tasks
