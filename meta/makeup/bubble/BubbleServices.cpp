/*
 * Holds one installed BubbleServices value and runs its hooks, or a built-in default where a hook
 * is empty. Each wrapper reads the slot at the time of the call, so a later Install takes effect
 * from the next call on.
 */
#include "meta/makeup/bubble/BubbleServices.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/sound/SoundSystem.h"

namespace orvel::meta::makeup::bubble {

namespace {
struct BubbleServicesSlotSeam {
    BubbleServices value;
};
BubbleServices& Slot() {
    return platform::ContextSlot<BubbleServicesSlotSeam>().value;
}
} // namespace

void BubbleServices::Install(BubbleServices services) {
    // Replaces the whole value: fields left out go back to their defaults instead of keeping what
    // was installed before.
    Slot() = std::move(services);
}

// Refers to the slot itself, not a copy, so a held reference shows the values of a later Install.
const BubbleServices& BubbleServices::Current() {
    return Slot();
}

void BubbleServices::ShowLackOfStar(int32_t token, std::shared_ptr<const platform::ui::Sprite> sprite, int32_t cost) {
    if (Slot().showLackOfStar) {
        Slot().showLackOfStar(token, std::move(sprite), cost);
    } else if (main_screen::UIKxMain* main = main_screen::UIKxMain::Instance()) {
        main->ShowLackOfPrice(token, std::move(sprite), cost);
    } else {
        platform::log::Info("[Bubble] no main screen: the lack of {} stars is not shown", cost);
    }
}

void BubbleServices::EnterTaskMap() {
    if (Slot().enterTaskMap) {
        Slot().enterTaskMap();
    } else {
        story::taskmap::UITaskMap::Enter(false);
    }
}

void BubbleServices::PostSound(std::string_view event, platform::GameObject* emitter) {
    // An empty event stops here, so neither an installed hook nor the default receives it.
    if (event.empty()) {
        return;
    }
    if (Slot().postSound) {
        Slot().postSound(event, emitter);
    } else {
        shell::SoundSystem::Post(event, platform::ObjectRef<platform::GameObject>(emitter));
    }
}

} // namespace orvel::meta::makeup::bubble
