#pragma once
// One social feature as the composition sees it: its prefab types, its controllers' factories in the player
// state, its hooks in front of the player state's services and its requests on entering the game. Every step
// does nothing unless the feature has one; what a feature installs when made it takes off when it goes. The
// feature's folder gives its maker by name, `<folder namespace>::Module()`, and the composition walks the
// listed folders in list order:
//
//   namespace orvel::social::gvg {
//   modules::SocialModuleMaker Module() {
//       return {.registerTypes = &RegisterGvgTypes,
//               .make = [](const modules::SocialContext& context) -> std::unique_ptr<modules::SocialModule> {
//                   return std::make_unique<GvgModule>(context);   // a SocialModule over GvgComposition
//               }};
//   }
//   }
//
// The context is made once by the composition and outlives every module; what a module copies out of it
// (the accessors) asks the live services at each use. Main thread only.

#include "platform/core/ModuleList.h"
#include "player/PlayerDataServices.h"

#include <functional>
#include <memory>
#include <string>

namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::net {
class GameConnection;
class Network;
} // namespace orvel::net
namespace orvel::ui {
class UIManager;
}
namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::social::modules {

// The inputs every social feature draws from; an accessor returns null while what it asks for does not exist.
struct SocialContext {
    // The game connection's request layer.
    std::function<net::Network*()> network = {};
    shell::ConfigManager* configs = nullptr;
    std::function<player::PlayerData*()> player = {};
    std::function<ui::UIManager*()> panels = {};
    platform::prefs::Preferences* prefs = nullptr;
    // Seconds of the last frame.
    std::function<float()> frameSeconds = {};
    // The game connection as the program made it (null: none), for what its replies hand on.
    net::GameConnection* connection = nullptr;
    // The word filter over what other players wrote.
    std::function<void(std::string& text)> filter = {};
};

class SocialModule {
public:
    SocialModule() = default;
    virtual ~SocialModule();
    SocialModule(const SocialModule&) = delete;
    SocialModule& operator=(const SocialModule&) = delete;

    // The feature's controllers in the player state.
    virtual void AddFactories(player::FeatureFactories& factories) {}
    // The player state's services with the feature's hooks in front of `inner`.
    virtual player::PlayerDataServices WithHooks(player::PlayerDataServices inner) { return inner; }
    // The enter-game road: what the feature asks the server for as the game is entered.
    virtual void EnterGame() {}
};

// What a listed folder gives: its prefab types and its module over the context.
using SocialModuleMaker = platform::ModuleMaker<SocialModule, SocialContext>;

} // namespace orvel::social::modules
