#pragma once
// The story's tables, as the config service holds them; they outlive the managers.

#include "PBKxChapter.pb.h"
#include "PBKxPlot.pb.h"
#include "PBKxTask.pb.h"
#include "PBKxTaskGroupMap.pb.h"

namespace orvel::meta::story::tasks {

struct StoryConfig {
    const ::Orvel::Match3::Config::PBKxTasks& tasks;
    const ::Orvel::Match3::Config::PBKxTasksChains& chains;
    const ::Orvel::Match3::Config::PBKxTaskGroups& groups;
    const ::Orvel::Match3::Config::PBKxTaskGifts& gifts;
    const ::Orvel::Match3::Config::PBKxChapter& chapters;
    const ::Orvel::Match3::Config::PBKxPlots& plots;
    // Suit rows: a missed chapter gift is made good only for suits the player lacks. Null: none.
    const ::Orvel::Match3::Config::PBKxMakeUpSuits* suits = nullptr;
    // The speaking characters. Null: none.
    const ::Orvel::Match3::Config::PBKxCharacters* characters = nullptr;
};

} // namespace orvel::meta::story::tasks
