#pragma once
// The make-up steps in the running program: amounts held from the player state, the main screen's
// lack-of-star hint, sounds, haptics, and the story's task and make-up event tables for the face rig.
//
//   const MakeUpStepsComposition steps({.configs = &configs, .player = [&] { return player; },
//                                       .tasks = [&] { return story->Tasks(); }});
//   ...                                   // its services go with it, before their sources
//
// A source that answers null leaves its services empty (nothing held, no task). Main thread only.

#include <functional>

namespace orvel::player {
class PlayerData;
}
namespace orvel::meta::story::tasks {
class TaskManager;
}

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::makeup::steps {

class MakeUpStepsComposition {
public:
    struct Sources {
        shell::ConfigManager* configs = nullptr;
        std::function<player::PlayerData*()> player{};
        std::function<meta::story::tasks::TaskManager*()> tasks{};
    };

    explicit MakeUpStepsComposition(Sources sources);
    ~MakeUpStepsComposition();
    MakeUpStepsComposition(const MakeUpStepsComposition&) = delete;
    MakeUpStepsComposition& operator=(const MakeUpStepsComposition&) = delete;
};

} // namespace orvel::meta::makeup::steps
