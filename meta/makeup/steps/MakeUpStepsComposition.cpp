/*
 * Connects the make-up steps to the running game. Building the object installs one set of
 * callbacks in StepsServices, and destroying it installs an empty set. The player and task
 * callbacks ask their source function anew on each call, so a player or story that appears later
 * is picked up, and a null answer becomes zero, false or null.
 */
#include "meta/makeup/steps/MakeUpStepsComposition.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/makeup/steps/StepsServices.h"
#include "meta/story/tasks/TaskManager.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/HapticManager.h"
#include "shell/sound/SoundSystem.h"

namespace orvel::meta::makeup::steps {

namespace cfg = ::Orvel::Match3::Config;

MakeUpStepsComposition::MakeUpStepsComposition(Sources sources) {
    // Copied out so that the lambdas own their functions; `configs` is held as a bare pointer and
    // must stay alive while the services are installed.
    auto player = sources.player;
    auto tasks = sources.tasks;
    shell::ConfigManager* configs = sources.configs;
    steps::StepsServices::Install({
        .held = [player](int32_t itemId) -> int64_t {
            const player::PlayerData* state = player ? player() : nullptr;
            if (state == nullptr) {
                return 0;
            }
            // Item 0 stands for stars; other ids are looked up as props.
            return itemId == 0 ? state->Star() : state->GetProp(itemId);
        },
        .showLackOfStar =
            [](int32_t token, std::shared_ptr<const platform::ui::Sprite> picture, int32_t cost) {
                if (meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance()) {
                    main->ShowLackOfPrice(token, std::move(picture), cost);
                }
            },
        .postSound = [](std::string_view name) { shell::SoundSystem::Post(name); },
        .haptic = [](std::string_view pattern) { shell::HapticManager::Instance().Play(pattern); },
        .task = [tasks](int32_t taskId) -> const cfg::PBKxTask* {
            const meta::story::tasks::TaskManager* manager = tasks ? tasks() : nullptr;
            return manager != nullptr ? manager->GetTaskData(taskId) : nullptr;
        },
        .taskDone =
            [tasks](int32_t taskId) {
                const meta::story::tasks::TaskManager* manager = tasks ? tasks() : nullptr;
                bool running = false;
                // `running` is filled by the call on its left, so the order of the conditions
                // matters.
                return manager != nullptr && manager->IsTaskComplete(taskId, running) && !running;
            },
        .events = [configs]() -> const cfg::PBKxMakeUpEvents* {
            return configs != nullptr ? configs->Get<cfg::PBKxMakeUpEvents>() : nullptr;
        },
    });
}

MakeUpStepsComposition::~MakeUpStepsComposition() {
    steps::StepsServices::Install({});
}

} // namespace orvel::meta::makeup::steps
