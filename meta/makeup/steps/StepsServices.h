#pragma once
// What the make-up steps and the face rig read outside their library: amounts held, the lack-of-currency
// hint, sounds and haptics, and the story task tables. The composition root installs them:
//
//   StepsServices::Install({.held = [&](int32_t item) { return item == 0 ? player.Star() : player.GetProp(item); },
//                           .showLackOfStar = [&](int32_t token, auto sprite, int32_t cost) { ... },
//                           .postSound = [&](std::string_view name) { sound.Post(name); }});
//   ...
//   StepsServices::Install({});   // before those services go
//
// Each empty slot answers "nothing": no amount held, no hint, no sound, no task. Main thread only.

#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace orvel::platform::ui {
struct Sprite;
}

namespace orvel::meta::makeup::steps {

namespace cfg = ::Orvel::Match3::Config;

struct StepsServices {
    // The amount held of an item (0: stars).
    std::function<int64_t(int32_t itemId)> held{};
    // The lack-of-currency hint: the currency (0: stars, else its item id), its picture and the cost.
    std::function<void(int32_t token, std::shared_ptr<const platform::ui::Sprite> picture, int32_t cost)>
        showLackOfStar{};
    std::function<void(std::string_view name)> postSound{};
    std::function<void(std::string_view pattern)> haptic{};
    // Story tables for the face rig.
    std::function<const cfg::PBKxTask*(int32_t taskId)> task{};
    // Complete and not running.
    std::function<bool(int32_t taskId)> taskDone{};
    std::function<const cfg::PBKxMakeUpEvents*()> events{};

    static void Install(StepsServices services);
    static const StepsServices& Current();

    static int64_t Held(int32_t itemId);
    static void ShowLackOfStar(int32_t token, std::shared_ptr<const platform::ui::Sprite> picture, int32_t cost);
    // Posts a sound; an empty name posts nothing.
    static void PostSound(std::string_view name);
    static void Haptic(std::string_view pattern);
    static const cfg::PBKxTask* Task(int32_t taskId);
    static bool TaskDone(int32_t taskId);
    static const cfg::PBKxMakeUpEvent* Event(int32_t eventId);
};

} // namespace orvel::meta::makeup::steps
