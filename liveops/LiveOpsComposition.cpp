#include "liveops/LiveOpsComposition.h"

#include "meta/rooms/glam/GlamRoomServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/Environment.h"
#include "platform/ui/scene/UISystem.h"
#include "sdk/SDKStartup.h"
#include "shell/common/GameServices.h"
#include "ui/framework/UIManager.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace orvel::liveops {

namespace {

activity::ActivityCompositionOptions ActivityOptions(shell::GameServices& services, const LiveOpsOptions& options) {
    return {.player = [&services] { return services.player ? services.player() : nullptr; },
            .configs = &services.configs,
            .network = [&services] { return services.requests ? services.requests() : nullptr; },
            .panels = [&services] { return services.panels; },
            .taskComplete = options.taskComplete,
            .taskExists = options.taskExists};
}

// "ORVEL_FLIP_CARD_SEED": the flip card boards' seed for a repeatable run (the window roads); unset: random.
std::optional<uint32_t> FlipCardBoardSeed() {
    const std::optional<std::string> text = platform::device::ProcessEnvironment()("ORVEL_FLIP_CARD_SEED");
    if (!text) {
        return std::nullopt;
    }
    uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
    if (error != std::errc() || end != text->data() + text->size()) {
        platform::log::Warning("[FlipCard] ORVEL_FLIP_CARD_SEED is no whole number: the boards draw at random");
        return std::nullopt;
    }
    return seed;
}

profile::notifications::GameNotificationCenterOptions NotificationOptions(shell::GameServices& services) {
    return {.platform = &services.analytics->Notifications(),
            .dataFolder = services.device.DataFolder(),
            .player = [&services] { return services.player ? services.player() : nullptr; },
            .configs = &services.configs,
            .prefs = &services.preferences,
            .localize =
                [&services](std::string_view key) {
                    return services.panels != nullptr ? services.panels->Localize(key) : std::string(key);
                }};
}

} // namespace

LiveOpsComposition::LiveOpsComposition(shell::GameServices& services, platform::ui::UISystem& uiSystem,
                                       LiveOpsOptions options)
    : m_services(services), m_uiSystem(uiSystem), m_notifications(NotificationOptions(services)),
      m_activities(ActivityOptions(services, options)),
      m_infiniteLevel({.player = [&services] { return services.player ? services.player() : nullptr; },
                       .configs = &services.configs,
                       .activities = &m_activities,
                       .network = [&services] { return services.requests ? services.requests() : nullptr; }}),
      m_lightningRush({.player = [&services] { return services.player ? services.player() : nullptr; },
                       .configs = &services.configs,
                       .activities = &m_activities,
                       .network = [&services] { return services.requests ? services.requests() : nullptr; },
                       .panels = [&services] { return services.panels; }}),
      m_shareCode({.player = [&services] { return services.player ? services.player() : nullptr; },
                   .configs = &services.configs,
                   .activities = &m_activities,
                   .network = [&services] { return services.requests ? services.requests() : nullptr; }}),
      m_gacha({.player = [&services] { return services.player ? services.player() : nullptr; },
               .configs = &services.configs,
               .taskComplete = options.taskComplete,
               .screens = &m_activities.Screens(),
               .access = &m_activities.AccessFeatures()}),
      m_luckyDraw({.player = [&services] { return services.player ? services.player() : nullptr; },
                   .configs = &services.configs,
                   .taskComplete = options.taskComplete,
                   .network = [&services] { return services.requests ? services.requests() : nullptr; },
                   .screens = &m_activities.Screens(),
                   .access = &m_activities.AccessFeatures(),
                   .cancelNotification = [this](int32_t id) { m_notifications.CancelNotification(id); },
                   .addNotification =
                       [this](int32_t id, std::string title, std::string body, platform::DateTime at) {
                           m_notifications.AddOneNotification(id, std::move(title), std::move(body), at);
                       },
                   .localize = [&services](std::string_view key) -> std::optional<std::string> {
                       if (services.panels == nullptr) {
                           return std::nullopt;
                       }
                       std::string text = services.panels->Localize(key);
                       return text != key ? std::optional<std::string>(std::move(text)) : std::nullopt;
                   }}),
      m_pinata({.player = [&services] { return services.player ? services.player() : nullptr; },
                .configs = &services.configs,
                .activities = &m_activities}),
      m_limitMakeUp({.player = [&services] { return services.player ? services.player() : nullptr; },
                     .configs = &services.configs,
                     .activities = &m_activities,
                     .prefs = &services.preferences,
                     .tasks = options.tasks,
                     .plots = options.plots,
                     .panels = [&services] { return services.panels; },
                     .addNotification =
                         [this](int32_t id, std::string title, std::string body, platform::DateTime at) {
                             m_notifications.AddOneNotification(id, std::move(title), std::move(body), at);
                         }}),
      m_flipCard({.player = [&services] { return services.player ? services.player() : nullptr; },
                  .configs = &services.configs,
                  .activities = &m_activities,
                  .panels = [&services] { return services.panels; },
                  .prefs = &services.preferences,
                  .boardSeed = FlipCardBoardSeed()}),
      m_collect({.player = [&services] { return services.player ? services.player() : nullptr; },
                 .configs = &services.configs,
                 .activities = &m_activities,
                 .panels = [&services] { return services.panels; }}),
      m_puzzle({.player = [&services] { return services.player ? services.player() : nullptr; },
                .configs = &services.configs,
                .activities = &m_activities,
                .deltaTime = [&services] { return services.engine.GetTime().DeltaTime(); }}),
      m_personalSkills({.player = [&services] { return services.player ? services.player() : nullptr; },
                        .configs = &services.configs,
                        .welldoneShown =
                            [&services] {
                                return services.panels != nullptr &&
                                       (services.panels->IsLoading("UI_WelldonePanel") ||
                                        services.panels->GetPanel("UI_WelldonePanel") != nullptr);
                            }}),
      m_bigExchange({.player = [&services] { return services.player ? services.player() : nullptr; },
                     .configs = &services.configs,
                     .activities = &m_activities,
                     .prefs = &services.preferences,
                     .panels = [&services] { return services.panels; }}),
      m_freeLives({.player = [&services] { return services.player ? services.player() : nullptr; },
                   .configs = &services.configs,
                   .prefs = &services.preferences,
                   .screens = &m_activities.Screens()}),
      m_sevenDays({.player = [&services] { return services.player ? services.player() : nullptr; },
                   .configs = &services.configs,
                   .taskComplete = options.taskComplete,
                   .screens = &m_activities.Screens(),
                   .access = &m_activities.AccessFeatures()}),
      m_makeUpBattle({.player = [&services] { return services.player ? services.player() : nullptr; },
                      .configs = &services.configs,
                      .network = [&services] { return services.requests ? services.requests() : nullptr; },
                      .screens = &m_activities.Screens(),
                      .access = &m_activities.AccessFeatures(),
                      .pve = [this] { return m_activities.Pve(); },
                      .panels = [&services] { return services.panels; },
                      .toolPool = std::move(options.toolPool)}) {
    // The glam room's access jump, over the glam room's own services.
    meta::rooms::glam::GlamRoomServices glam = meta::rooms::glam::GlamRoomServices::Current();
    glam.accessJump = [this](const ::Orvel::Match3::Config::PBItem& item) { m_activities.DirectToAccess(item); };
    meta::rooms::glam::GlamRoomServices::Install(std::move(glam));
    m_focusListener =
        uiSystem.OnApplicationFocus().Add([this](bool focused) { m_notifications.OnApplicationFocus(focused); });
    m_updateHook = services.engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] {
        m_notifications.Update(m_services.engine.GetTime().RealtimeSinceStartup());
    });
}

LiveOpsComposition::~LiveOpsComposition() {
    meta::rooms::glam::GlamRoomServices glam = meta::rooms::glam::GlamRoomServices::Current();
    if (glam.accessJump) {
        glam.accessJump = nullptr;
        meta::rooms::glam::GlamRoomServices::Install(std::move(glam));
    }
    m_uiSystem.OnApplicationFocus().Remove(m_focusListener);
    m_services.engine.RemoveFrameHook(m_updateHook);
}

void LiveOpsComposition::RegisterTypes() {
    activity::RegisterActivityTypes();
    infinite_level::RegisterInfiniteLevelTypes();
    lightning_rush::RegisterLightningRushTypes();
    share_code::RegisterShareCodeTypes();
    gacha::RegisterGachaTypes();
    pinata::RegisterPinataTypes();
    limit_makeup::RegisterLimitMakeUpTypes();
    flip_card::RegisterFlipCardTypes();
    collect::RegisterCollectTypes();
    puzzle::RegisterPuzzleTypes();
    personal_skills::RegisterPersonalSkillsTypes();
    big_exchange::RegisterBigExchangeTypes();
    makeup_battle::RegisterMakeUpBattleTypes();
    ranked_battle::RegisterRankedBattleTypes();
    lucky_draw::RegisterLuckyDrawTypes();
    free_lives::RegisterFreeLivesTypes();
    seven_days::RegisterSevenDaysTypes();
}

void LiveOpsComposition::AddFactories(player::FeatureFactories& factories) {
    m_activities.AddFactories(factories);
    m_infiniteLevel.AddFactories(factories);
    m_lightningRush.AddFactories(factories);
    m_gacha.AddFactories(factories);
    m_luckyDraw.AddFactories(factories);
    m_pinata.AddFactories(factories);
    m_limitMakeUp.AddFactories(factories);
    m_flipCard.AddFactories(factories);
    m_collect.AddFactories(factories);
    m_puzzle.AddFactories(factories);
    m_personalSkills.AddFactories(factories);
    m_bigExchange.AddFactories(factories);
    m_freeLives.AddFactories(factories);
    m_sevenDays.AddFactories(factories);
}

player::PlayerDataServices LiveOpsComposition::WithHooks(player::PlayerDataServices inner) {
    return m_freeLives.WithHooks(m_shareCode.WithHooks(m_activities.WithActivities(std::move(inner))));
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
    m_activities.Release();
}

} // namespace orvel::liveops
