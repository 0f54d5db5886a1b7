#pragma once
// One live-ops event as the composition sees it: its prefab types, its controllers' factories in the player
// state, its hooks in front of the player state's services and its release. Every step does nothing unless
// the event has one. The event's folder gives its maker by name, `<folder namespace>::Module()`, and the
// composition walks the listed folders in list order:
//
//   namespace orvel::liveops::pinata {
//   modules::LiveOpsModuleMaker Module() {
//       return {.registerTypes = &RegisterPinataTypes,
//               .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
//                   return modules::MakeCompositionModule<PinataComposition>(PinataCompositionOptions{
//                       .player = context.player, .configs = context.configs, .activities = context.activities});
//               }};
//   }
//   }
//
// The context is made once by the composition and outlives every module; what a module copies out of it
// (the accessors) asks the live services at each use. Main thread only.

#include "platform/core/DateTime.h"
#include "platform/core/ModuleList.h"
#include "player/PlayerDataServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::net {
class Network;
}
namespace orvel::ui {
class UIManager;
}
namespace orvel::platform {
class Engine;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::liveops::activity {
class ActivityComposition;
}
namespace orvel::meta::story::tasks {
class TaskManager;
class PlotManager;
} // namespace orvel::meta::story::tasks
namespace orvel::meta::makeup::looks {
class MakeUpToolManager;
}

namespace orvel::liveops::modules {

// The inputs every event draws from; an accessor returns null (or false) while what it asks for does not
// exist.
struct LiveOpsContext {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    std::function<net::Network*()> network = {};
    std::function<ui::UIManager*()> panels = {};
    platform::prefs::Preferences* prefs = nullptr;
    platform::Engine* engine = nullptr;
    // The activity framework the events sit on (its screens, access jump and dispatcher).
    activity::ActivityComposition* activities = nullptr;
    // The local notification centre.
    std::function<void(int32_t id)> cancelNotification = {};
    std::function<void(int32_t id, std::string title, std::string body, platform::DateTime at)> addNotification = {};
    // The story's task gates and managers, and the make-up tool pool.
    std::function<bool(int32_t taskId)> taskComplete = {};
    std::function<bool(int32_t taskId)> taskExists = {};
    std::function<meta::story::tasks::TaskManager*()> tasks = {};
    std::function<meta::story::tasks::PlotManager*()> plots = {};
    std::function<meta::makeup::looks::MakeUpToolManager*()> toolPool = {};
};

class LiveOpsModule {
public:
    LiveOpsModule() = default;
    virtual ~LiveOpsModule();
    LiveOpsModule(const LiveOpsModule&) = delete;
    LiveOpsModule& operator=(const LiveOpsModule&) = delete;

    // The event's controllers in the player state.
    virtual void AddFactories(player::FeatureFactories& factories) {}
    // The player state's services with the event's hooks in front of `inner`.
    virtual player::PlayerDataServices WithHooks(player::PlayerDataServices inner) { return inner; }
    // Timers and listeners go: before the player state.
    virtual void Release() {}
};

// What a listed folder gives: its prefab types and its module over the context.
using LiveOpsModuleMaker = platform::ModuleMaker<LiveOpsModule, LiveOpsContext>;

// A module over an event's existing composition: each step is the composition's own where it has one.
template <class Composition> class CompositionModule final : public LiveOpsModule {
public:
    template <class... Args> explicit CompositionModule(Args&&... args) : m_composition(std::forward<Args>(args)...) {}

    void AddFactories(player::FeatureFactories& factories) override {
        if constexpr (requires { m_composition.AddFactories(factories); }) {
            m_composition.AddFactories(factories);
        }
    }
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner) override {
        if constexpr (requires { m_composition.WithHooks(std::move(inner)); }) {
            return m_composition.WithHooks(std::move(inner));
        } else {
            return inner;
        }
    }
    void Release() override {
        if constexpr (requires { m_composition.Release(); }) {
            m_composition.Release();
        }
    }

    Composition& Get() { return m_composition; }

private:
    Composition m_composition;
};

template <class Composition, class... Args> std::unique_ptr<LiveOpsModule> MakeCompositionModule(Args&&... args) {
    return std::make_unique<CompositionModule<Composition>>(std::forward<Args>(args)...);
}

} // namespace orvel::liveops::modules
