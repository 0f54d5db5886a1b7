#pragma once
// When a tutorial starts by itself: the first tutorial of the list whose conditions all hold for the
// moment at hand (a panel opened, a task finished, a meta play begun). The tutorial controller asks this
// after each such moment; keyed, gift-pack and condition-less tutorials start only when asked by name.
//
//   TutorialMoment moment{.level = 12, .panel = "UI_TaskMap", .completedKeys = keys};
//   const cfg::PBTutorial* tutorial = FindTutorialToFire(list.tutorials(), moment);

#include "PBTutorialDef.pb.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvel::meta::story::tasks {

namespace cfg = ::Orvel::Match3::Config;

struct TutorialMoment {
    int32_t level = 0;
    std::string_view panel;
    int32_t finishedTask = 0;
    int32_t finishedTaskType = 0;
    int32_t metaPlay = 0;
    int32_t abTest = 0;
    // tutorial_completed: the text keys of finished tutorials.
    std::span<const std::string> completedKeys{};
    // all_completed_tutorial: the ids of finished tutorials.
    std::span<const int32_t> completedIds{};
    // The cheat that turns every tutorial off.
    bool skipTutorial = false;
};

bool TutorialConditionHolds(const cfg::PBTutorialCondition& condition, const TutorialMoment& moment);
// Null while tutorials are skipped, or when none has all its conditions (at least one) holding.
const cfg::PBTutorial* FindTutorialToFire(const google::protobuf::RepeatedPtrField<cfg::PBTutorial>& tutorials,
                                          const TutorialMoment& moment);

} // namespace orvel::meta::story::tasks
