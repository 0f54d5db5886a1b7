/*
 * Keeps one set of callbacks in a context slot and forwards the static calls to it. Install
 * replaces the whole set, so a slot left out of the new set becomes empty, even if it was filled
 * before. The forwarders test their slot first, because calling an empty std::function throws.
 */
#include "meta/makeup/steps/StepsServices.h"

#include "platform/core/Context.h"

namespace orvel::meta::makeup::steps {

namespace {
struct StepsServicesSeam {
    StepsServices services{};
};
StepsServicesSeam& StepsServicesState() {
    return platform::ContextSlot<StepsServicesSeam>();
}
} // namespace

void StepsServices::Install(StepsServices services) {
    StepsServicesState().services = std::move(services);
}

// The reference is to the stored set itself, so a later Install changes what its holder sees.
const StepsServices& StepsServices::Current() {
    return StepsServicesState().services;
}

int64_t StepsServices::Held(int32_t itemId) {
    return StepsServicesState().services.held ? StepsServicesState().services.held(itemId) : 0;
}

void StepsServices::ShowLackOfStar(int32_t token, std::shared_ptr<const platform::ui::Sprite> picture, int32_t cost) {
    if (StepsServicesState().services.showLackOfStar) {
        StepsServicesState().services.showLackOfStar(token, std::move(picture), cost);
    }
}

void StepsServices::PostSound(std::string_view name) {
    if (!name.empty() && StepsServicesState().services.postSound) {
        StepsServicesState().services.postSound(name);
    }
}

void StepsServices::Haptic(std::string_view pattern) {
    if (StepsServicesState().services.haptic) {
        StepsServicesState().services.haptic(pattern);
    }
}

const cfg::PBKxTask* StepsServices::Task(int32_t taskId) {
    return StepsServicesState().services.task ? StepsServicesState().services.task(taskId) : nullptr;
}

bool StepsServices::TaskDone(int32_t taskId) {
    return StepsServicesState().services.taskDone && StepsServicesState().services.taskDone(taskId);
}

// Walks the entries from the front, so the first of two rows with the same key wins. The pointer
// leads into the events table and is good only as long as that table is.
const cfg::PBKxMakeUpEvent* StepsServices::Event(int32_t eventId) {
    const cfg::PBKxMakeUpEvents* events =
        StepsServicesState().services.events ? StepsServicesState().services.events() : nullptr;
    if (events == nullptr) {
        return nullptr;
    }
    for (const auto& entry : events->makeupevents()) {
        if (entry.key() == eventId) {
            return &entry.value();
        }
    }
    return nullptr;
}

} // namespace orvel::meta::makeup::steps
