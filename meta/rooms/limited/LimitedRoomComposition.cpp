/*
 * Wires the limited room into the running program and unwires it on destruction. The constructor
 * fills the screen's services with lambdas that ask the getters at each call, so managers made
 * later are still found, and adds the main screen feature to those already installed. The player
 * state and the level screens are joined by separate calls. Many lambdas capture this, so the
 * object must stay at its address and outlive their use.
 */
#include "meta/rooms/limited/LimitedRoomComposition.h"

#include "meta/rooms/RoomManager.h"
#include "meta/rooms/limited/UIKxLimitedRoom.h"
#include "meta/story/tasks/TaskManager.h"
#include "player/PlayerData.h"

namespace orvel::meta::rooms::limited {

void RegisterLimitedRoomTypes() {
    // The static's initializer runs once per process, so repeated calls register the type a single
    // time.
    static const bool registered = [] {
        UIKxLimitedRoom::RegisterType();
        return true;
    }();
    (void)registered;
}

LimitedRoomComposition::LimitedRoomComposition(LimitedRoomCompositionOptions options)
    : m_options(std::move(options)), m_story({.tasks = m_options.tasks, .rooms = m_options.rooms}),
      m_feature([this] { return Room(); }) {
    // Copied so that the lambdas needing only a getter do not depend on this object.
    const auto tasks = m_options.tasks;
    const auto rooms = m_options.rooms;
    LimitedRoomScreenServices::Install(
        {.room = [this] { return Room(); },
         .taskComplete = [this](int32_t taskId) { return m_story.IsTaskComplete(taskId); },
         .taskData = [this](int32_t taskId) { return m_story.GetTaskData(taskId); },
         .chains = m_options.chains,
         .forceStop =
             [tasks] {
                 if (story::tasks::TaskManager* manager = tasks ? tasks() : nullptr) {
                     manager->ForceStop();
                 }
             },
         .enterDefaultRoom =
             [rooms] {
                 if (RoomManager* manager = rooms ? rooms() : nullptr) {
                     (void)manager->EnterDefaultRoom(); // runs on by itself
                 }
             },
         .updateFurniture = [this, rooms](int32_t taskId) -> platform::Task<void> {
             RoomManager* manager = rooms ? rooms() : nullptr;
             const cfg::PBKxTask* task = m_story.GetTaskData(taskId);
             // No manager or an unknown task: the caller gets a finished task to await.
             if (manager == nullptr || task == nullptr) {
                 return platform::Task<void>::CompletedTask();
             }
             return manager->UpdateFurnitureInTask(*task);
         },
         .bubbleViews = m_options.bubbleViews});
    // Install takes the whole set, so the current one is read first and the other features keep
    // their entries.
    main_screen::MainScreenFeatures features = main_screen::MainScreenFeatures::Current();
    features.limitedRoom = &m_feature;
    main_screen::MainScreenFeatures::Install(features);
}

LimitedRoomComposition::~LimitedRoomComposition() {
    main_screen::MainScreenFeatures features = main_screen::MainScreenFeatures::Current();
    // A feature installed since by someone else is left in place.
    if (features.limitedRoom == &m_feature) {
        features.limitedRoom = nullptr;
        main_screen::MainScreenFeatures::Install(features);
    }
    LimitedRoomScreenServices::Install({});
}

void LimitedRoomComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    LimitedRoom::Install(factories, configs, [this] { return &m_story; });
}

ui::level::ILevelMeta& LimitedRoomComposition::LevelMeta(ui::level::ILevelMeta& inner) {
    if (!m_levels) {
        // Only the first call's inner is used; later calls return the same link.
        m_levels.emplace(inner, LimitedRoomLevelOptions{.room = [this] { return Room(); }, .rooms = m_options.rooms});
    }
    return *m_levels;
}

LimitedRoom* LimitedRoomComposition::Room() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? LimitedRoom::Of(*player) : nullptr;
}

} // namespace orvel::meta::rooms::limited
