/*
 * Joins the activity framework, the notification centre and the event modules over one context of
 * accessors to the game services. The constructor builds them and ties them to application focus,
 * the frame loop and the glam room's access jump. After that the owner drives them through short
 * forwarding methods, in which the activities come first when factories and hooks are added and
 * last on release. The destructor takes the access jump out again, because it captures this
 * object.
 */
#include "liveops/LiveOpsComposition.h"

#include "meta/rooms/glam/GlamRoomServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/scene/UISystem.h"
#include "sdk_startup/SDKStartup.h"
#include "shell/common/GameServices.h"
#include "ui/framework/UIManager.h"

#include <string>
#include <utility>

namespace orvel::liveops {

namespace {

// Made once: every event and the framework copy these accessors, which ask the services at each use.
modules::LiveOpsContext MakeContext(shell::GameServices& services, LiveOpsOptions options,
                                    profile::notifications::GameNotificationCenter& notifications) {
    // Only a reference to notifications is captured, so the context can be made before that object
    // is constructed, but the two notification accessors must not be called until it is. The
    // services are held by reference or address as well and must outlive every copy of the
    // context.
    return {.player = [&services] { return services.player ? services.player() : nullptr; },
            .configs = &services.configs,
            .network = [&services] { return services.requests ? services.requests() : nullptr; },
            .panels = [&services] { return services.panels; },
            .prefs = &services.preferences,
            .engine = &services.engine,
            .cancelNotification = [&notifications](int32_t id) { notifications.CancelNotification(id); },
            .addNotification =
                [&notifications](int32_t id, std::string title, std::string body, platform::DateTime at) {
                    notifications.AddOneNotification(id, std::move(title), std::move(body), at);
                },
            .taskComplete = std::move(options.taskComplete),
            .taskExists = std::move(options.taskExists),
            .tasks = std::move(options.tasks),
            .plots = std::move(options.plots),
            .toolPool = std::move(options.toolPool)};
}

activity::ActivityCompositionOptions ActivityOptions(const modules::LiveOpsContext& context) {
    // The accessors are copied, not moved, because the events are given the same context
    // afterwards.
    return {.player = context.player,
            .configs = context.configs,
            .network = context.network,
            .panels = context.panels,
            .taskComplete = context.taskComplete,
            .taskExists = context.taskExists};
}

profile::notifications::GameNotificationCenterOptions NotificationOptions(shell::GameServices& services,
                                                                          const modules::LiveOpsContext& context) {
    // The analytics service is dereferenced right here, so it must be set before the composition
    // is constructed; the player and panels are looked up later, on use.
    return {.platform = &services.analytics->Notifications(),
            .dataFolder = services.device.DataFolder(),
            .player = context.player,
            .configs = context.configs,
            .prefs = context.prefs,
            .localize = [panels = context.panels](std::string_view key) {
                ui::UIManager* manager = panels();
                // While there is no UI manager the key itself serves as the text.
                return manager != nullptr ? manager->Localize(key) : std::string(key);
            }};
}

// The framework first: the events' contexts point at it.
const modules::LiveOpsContext& WithActivities(modules::LiveOpsContext& context,
                                              activity::ActivityComposition& activities) {
    context.activities = &activities;
    return context;
}

} // namespace

// Members are initialised in the order the class declares them, whatever this list says. m_context
// must be declared before m_notifications, m_activities and m_events, which all read it while they
// are being built.
LiveOpsComposition::LiveOpsComposition(shell::GameServices& services, platform::ui::UISystem& uiSystem,
                                       LiveOpsOptions options)
    : m_services(services), m_context(MakeContext(services, std::move(options), m_notifications)),
      m_notifications(NotificationOptions(services, m_context)), m_activities(ActivityOptions(m_context)),
      m_events(Modules(), WithActivities(m_context, m_activities)) {
    // The glam room's access jump, over the glam room's own services.
    meta::rooms::glam::GlamRoomServices glam = meta::rooms::glam::GlamRoomServices::Current();
    // Only this field of the current services is replaced, so the others are installed again as
    // they were.
    glam.accessJump = [this](const ::Orvel::Match3::Config::PBItem& item) { m_activities.DirectToAccess(item); };
    meta::rooms::glam::GlamRoomServices::Install(std::move(glam));
    // This callback and the frame hook below both capture this and reach m_notifications, so
    // neither may run once the object is gone; their handles are kept as members.
    m_focusListener =
        uiSystem.OnApplicationFocus().Subscribe([this](bool focused) { m_notifications.OnApplicationFocus(focused); });
    m_updateHook = services.engine.SubscribeFrameHook(platform::FramePhase::AfterUpdate, [this] {
        m_notifications.Update(m_services.engine.GetTime().RealtimeSinceStartup());
    });
}

LiveOpsComposition::~LiveOpsComposition() {
    meta::rooms::glam::GlamRoomServices glam = meta::rooms::glam::GlamRoomServices::Current();
    // With no jump installed there is nothing to undo, and the services are left alone.
    if (glam.accessJump) {
        glam.accessJump = nullptr;
        meta::rooms::glam::GlamRoomServices::Install(std::move(glam));
    }
}

void LiveOpsComposition::RegisterTypes() {
    activity::RegisterActivityTypes();
    // The constructor hands the same Modules() list to m_events, so registration and construction
    // cover the same events.
    modules::LiveOpsModuleList::RegisterTypes(Modules());
}

void LiveOpsComposition::AddFactories(player::FeatureFactories& factories) {
    m_activities.AddFactories(factories);
    m_events.AddFactories(factories);
}

player::PlayerDataServices LiveOpsComposition::WithHooks(player::PlayerDataServices inner) {
    // The activities wrap the inner services first and the events wrap that result, which makes
    // the events' hooks the outer layer.
    return m_events.WithHooks(m_activities.WithActivities(std::move(inner)));
}

void LiveOpsComposition::InitNotifications() {
    m_notifications.Init();
}

void LiveOpsComposition::InitActivities() {
    m_activities.Init();
}

// Setup schedules again what the features scheduled before it (the activity list comes first).
void LiveOpsComposition::SetUpNotifications() {
    m_notifications.Setup();
}

void LiveOpsComposition::Release() {
    // The events go first, since their contexts point at the activity framework.
    m_events.Release();
    m_activities.Release();
}

} // namespace orvel::liveops
