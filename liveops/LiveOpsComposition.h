#pragma once
// The live-ops events in the running program: the activity framework (the activity list, the battles'
// controllers, the registry, the board) and every event over it, each its own composition, with their
// controllers in the player state; and the local notification centre the events schedule through, following
// the window's focus and swept each frame.
//
//   liveops::LiveOpsComposition liveOps(services, uiSystem, {.taskComplete = ..., .toolPool = ...});
//   player.AddFeatures({.addFactories = [&](auto& f) { liveOps.AddFactories(f); },
//                       .wrapServices = [&](auto s) { return liveOps.WithHooks(std::move(s)); }});
//   ... the start-up road: InitNotifications; the enter-game road: InitActivities, SetUpNotifications ...
//   liveOps.Release();                                       // before the player state goes
//
// The events are the modules of the list ORVEL_LIVEOPS_EVENTS (liveops/CMakeLists.txt), made over the
// framework in list order and gone in reverse; a new event is its folder and its line in that list. The
// framework itself (made first, released last, its screens and dispatcher in every event's context) and the
// notification centre stay members here. Main thread only.

#include "liveops/activity/ActivityComposition.h"
#include "liveops/modules/LiveOpsModuleList.h"
#include "platform/core/Subscription.h"
#include "profile/notifications/GameNotificationCenter.h"

#include <cstdint>
#include <functional>
#include <span>

namespace orvel::platform::ui {
class UISystem;
}
namespace orvel::shell {
struct GameServices;
}

namespace orvel::liveops {

// What the events need of the story and the make-up tools; each returns false or null while its manager does
// not exist.
struct LiveOpsOptions {
    std::function<bool(int32_t taskId)> taskComplete;
    std::function<bool(int32_t taskId)> taskExists;
    std::function<meta::story::tasks::TaskManager*()> tasks;
    std::function<meta::story::tasks::PlotManager*()> plots;
    std::function<meta::makeup::looks::MakeUpToolManager*()> toolPool;
};

class LiveOpsComposition {
public:
    LiveOpsComposition(shell::GameServices& services, platform::ui::UISystem& uiSystem, LiveOpsOptions options);
    ~LiveOpsComposition();
    LiveOpsComposition(const LiveOpsComposition&) = delete;
    LiveOpsComposition& operator=(const LiveOpsComposition&) = delete;

    // Every event's prefab types (the activity board and the countdown widget first).
    static void RegisterTypes();
    // The listed events' makers, in list order.
    static std::span<const modules::LiveOpsModuleEntry> Modules();

    // The player state's controllers of the events, and its services with the activity list, the share codes
    // and the free-lives gift in front of `inner`.
    void AddFactories(player::FeatureFactories& factories);
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner);

    // The start-up road's notification init.
    void InitNotifications();
    // The enter-game road's steps: the activity list's init, then the notifications' set-up.
    void InitActivities();
    void SetUpNotifications();
    // The settings' switch mutes and unmutes it; the login road schedules and cancels through it.
    profile::notifications::GameNotificationCenter& Notifications() { return m_notifications; }

    // The events' and the activities' timers and listeners go (the events in reverse list order, then the
    // framework): before the player state.
    void Release();

private:
    shell::GameServices& m_services;
    // What every event draws from, made once; before the centre and the framework that it points at.
    modules::LiveOpsContext m_context;
    profile::notifications::GameNotificationCenter m_notifications;
    activity::ActivityComposition m_activities;
    modules::LiveOpsModuleList m_events;
    // Last: they go first, before the centre their handlers call.
    platform::Subscription m_updateHook;
    platform::Subscription m_focusListener;
};

} // namespace orvel::liveops
