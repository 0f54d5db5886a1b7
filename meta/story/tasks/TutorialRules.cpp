/*
 * Matches tutorials against a moment without keeping any state. FindTutorialToFire walks the list
 * in order and asks TutorialConditionHolds about each condition, so list order settles which of
 * several matches wins. The result points into the caller's list and is good only while that list
 * stays unchanged.
 */
#include "meta/story/tasks/TutorialRules.h"

#include "schema/config/StoryTables.h"

#include <algorithm>

namespace orvel::meta::story::tasks {

bool TutorialConditionHolds(const cfg::PBTutorialCondition& condition, const TutorialMoment& moment) {
    switch (condition.condition()) {
    case cfg::ETutorialCondition_Level:
        // An exact match, not a minimum: a condition of 12 holds at level 12 and no longer at 13.
        return condition.int_() == moment.level;
    case cfg::ETutorialCondition_Panel:
        return condition.str() == moment.panel;
    case cfg::ETutorialCondition_FinishTask:
        // Make-up tasks end in their own panel, which starts its tutorials itself.
        return moment.finishedTaskType != static_cast<int32_t>(schema::config::TaskType::MakeUp) &&
               condition.int_() == moment.finishedTask;
    case cfg::ETutorialCondition_MetaPlay:
        return condition.int_() == moment.metaPlay;
    case cfg::ETutorialCondition_AbTest:
        return condition.int_() == moment.abTest;
    case cfg::ETutorialCondition_Uncompleted:
        // An empty key names nothing to check, so the condition holds; otherwise it fails once the
        // key is among the completed ones.
        return condition.str().empty() || std::find(moment.completedKeys.begin(), moment.completedKeys.end(),
                                                    condition.str()) == moment.completedKeys.end();
    case cfg::ETutorialCondition_Completed:
        return std::find(moment.completedIds.begin(), moment.completedIds.end(), condition.int_()) !=
               moment.completedIds.end();
    default: // none, gift pack and keyed tutorials never start by themselves
        return false;
    }
}

const cfg::PBTutorial* FindTutorialToFire(const google::protobuf::RepeatedPtrField<cfg::PBTutorial>& tutorials,
                                          const TutorialMoment& moment) {
    if (moment.skipTutorial) {
        return nullptr;
    }
    for (const cfg::PBTutorial& tutorial : tutorials) {
        // all_of is true for an empty range, so without this check a tutorial with no conditions
        // would start at every moment.
        if (!tutorial.conditions().empty() &&
            std::all_of(tutorial.conditions().begin(), tutorial.conditions().end(),
                        [&](const cfg::PBTutorialCondition& c) { return TutorialConditionHolds(c, moment); })) {
            return &tutorial;
        }
    }
    return nullptr;
}

} // namespace orvel::meta::story::tasks
