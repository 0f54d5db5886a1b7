#pragma once
// The social features in the running program, each its own composition: the mailbox over the game
// connection's mail operations, with its main-screen entry; the guild over the word filter and
// the game connection, with the guild controller started with the player state and the enter-game reply's
// guild id handed to it; the live room (its controller in the player state, the login road's theme
// request, the look pictures its panels open with decoded ahead); the player rank ladder; guild versus guild;
// guild collect; the outfit contest.
//
//   social::SocialComposition social(services, {.filter = ...});   // before the player state is made
//   player.AddFeatures({.addFactories = [&](auto& f) { social.AddFactories(f); },
//                       .wrapServices = [&](auto s) { return social.WithHooks(std::move(s)); }});
//
// The features are the modules of the list ORVEL_SOCIAL_FEATURES (social/CMakeLists.txt), made in list order
// over one context of the shared inputs and gone in reverse; a new social feature is its folder and its line
// in that list. Main thread only.

#include "player/PlayerDataServices.h"
#include "social/modules/SocialModuleList.h"

#include <functional>
#include <string>

namespace orvel::shell {
struct GameServices;
}

namespace orvel::social {

struct SocialOptions {
    // The word filter over what other players wrote.
    std::function<void(std::string& text)> filter;
};

class SocialComposition {
public:
    SocialComposition(shell::GameServices& services, SocialOptions options);
    ~SocialComposition();
    SocialComposition(const SocialComposition&) = delete;
    SocialComposition& operator=(const SocialComposition&) = delete;

    // Every social feature's prefab types.
    static void RegisterTypes();

    // The player state's controllers of the features, and its managers with the guild controller's start in
    // front of `inner`'s.
    void AddFactories(player::FeatureFactories& factories);
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner);

    // The enter-game road's request of the live room's theme of the day.
    void RequestThemeData() { m_features.EnterGame(); }

private:
    // What every feature draws from, made once; before the features that copy from it.
    modules::SocialContext m_context;
    modules::SocialModuleList m_features;
};

} // namespace orvel::social
