#include "meta/makeup/steps/StepsServices.h"

namespace orvel::meta::makeup::steps {

namespace {
StepsServices g_services;
}

void StepsServices::Install(StepsServices services) {
    g_services = std::move(services);
}

const StepsServices& StepsServices::Current() {
    return g_services;
}

int64_t StepsServices::Held(int32_t itemId) {
    return g_services.held ? g_services.held(itemId) : 0;
}

void StepsServices::ShowLackOfStar(int32_t token, std::shared_ptr<const platform::ui::Sprite> picture, int32_t cost) {
    if (g_services.showLackOfStar) {
        g_services.showLackOfStar(token, std::move(picture), cost);
    }
}

void StepsServices::PostSound(std::string_view name) {
    if (!name.empty() && g_services.postSound) {
        g_services.postSound(name);
    }
}

void StepsServices::Haptic(std::string_view pattern) {
    if (g_services.haptic) {
        g_services.haptic(pattern);
    }
}

const cfg::PBKxTask* StepsServices::Task(int32_t taskId) {
    return g_services.task ? g_services.task(taskId) : nullptr;
}

bool StepsServices::TaskDone(int32_t taskId) {
    return g_services.taskDone && g_services.taskDone(taskId);
}

const cfg::PBKxMakeUpEvent* StepsServices::Event(int32_t eventId) {
    const cfg::PBKxMakeUpEvents* events = g_services.events ? g_services.events() : nullptr;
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
