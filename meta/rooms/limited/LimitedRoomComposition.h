#pragma once
// The limited room in the running program: the controller's slot factory, the screen's services, the main
// screen's entry and the level screens' return, over getters of the player state, the story's task manager
// and the room manager (each may be null until it is made).
//
//   LimitedRoomComposition limited({.player = ..., .tasks = ..., .rooms = ..., .chains = ...});
//   limited.AddFactories(factories, configs);                  // the player state's factories
//   LevelServices::SetMeta(&limited.LevelMeta(mainScreenLink));
//
// What it installs it removes again when it goes. Main thread only.

#include "meta/rooms/limited/LimitedRoomLinks.h"

#include <functional>
#include <optional>

namespace orvel::meta::story::runner {
class IBubbleViews;
}

namespace orvel::meta::rooms::limited {

// The prefab components of the limited room's panels.
void RegisterLimitedRoomTypes();

struct LimitedRoomCompositionOptions {
    std::function<player::PlayerData*()> player{};
    std::function<story::tasks::TaskManager*()> tasks{};
    std::function<RoomManager*()> rooms{};
    std::function<const cfg::PBKxTasksChains*()> chains{};
    // The bubble views of the room's task bubbles; empty or null: every bubble is skipped (logged).
    std::function<story::runner::IBubbleViews*()> bubbleViews{};
};

class LimitedRoomComposition {
public:
    explicit LimitedRoomComposition(LimitedRoomCompositionOptions options);
    ~LimitedRoomComposition();
    LimitedRoomComposition(const LimitedRoomComposition&) = delete;
    LimitedRoomComposition& operator=(const LimitedRoomComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);
    // The level screens' meta seam: `inner` with the limited room's return (made once).
    ui::level::ILevelMeta& LevelMeta(ui::level::ILevelMeta& inner);
    // The player state's controller; null before the player data is initialised.
    LimitedRoom* Room() const;

private:
    LimitedRoomCompositionOptions m_options;
    LimitedRoomStory m_story;
    LimitedRoomFeature m_feature;
    std::optional<LimitedRoomLevelLink> m_levels;
};

} // namespace orvel::meta::rooms::limited
