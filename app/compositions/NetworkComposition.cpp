/*
 * Owns the game connection and publishes it as services.network for as long as this object lives.
 * The connection is built with a save-choice relay whose target can be set later, so it needs no
 * panel at that time. InstallPanels then feeds the UI from the connection, and a frame hook waits
 * for the request layer before subscribing to its errors. Uninstall undoes the hook, the
 * subscription, the loading notice and the choice.
 */
#include "app/compositions/NetworkComposition.h"

#include "app/startup/Launch.h"
#include "common_error_code.pb.h"
#include "meta/registry/OrvelGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "sdk/core/SDK.h"
#include "shell/common/GameServices.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loading/NetworkLoading.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"

namespace orvel::app {

using meta::registry::OrvelGame;

namespace {

// The request layer's purchases go through the SDK facade's store flow.
platform::Task<net::PurchaseResult> StorePurchase(int32_t payId, float price, std::string productId, int32_t source) {
    // The request layer passes the source as a plain integer; the cast gives it the facade's enum
    // type, without a range check.
    const sdk::SDK::PurchaseResult result =
        co_await sdk::SDK::Purchase(payId, price, std::move(productId), static_cast<sdk::EPaymentSource>(source));
    co_return net::PurchaseResult{.success = result.success, .failKey = result.failKey};
}

} // namespace

// With no panel set, the caller gets a finished task holding an empty answer, so it never waits
// for a choice nobody can make.
platform::Task<std::optional<bool>> NetworkComposition::LateSaveChoice::AskUseClientCopy(std::string userId) {
    if (m_choice == nullptr) {
        return platform::Task<std::optional<bool>>::FromResult(std::nullopt);
    }
    return m_choice->AskUseClientCopy(std::move(userId));
}

// Unattached gives true; attached gives false only while the network reports no internet. The
// attachment test comes first because GetNetwork is used only on an attached connection.
bool NetworkComposition::Requests::IsReachable() const {
    return !m_connection.IsAttached() || !m_connection.GetNetwork().IsNoInternet();
}

bool NetworkComposition::Requests::HasUserToken() const {
    return m_connection.IsAttached() && !m_connection.GetNetwork().UserToken().empty();
}

// returnToLogin stays an empty function without a login screen, which tells the connection there
// is nowhere to return to.
NetworkComposition::NetworkComposition(shell::GameServices& services, bool withLogin) : m_services(services) {
    std::function<void()> returnToLogin;
    if (withLogin) {
        returnToLogin = [] {
            // Both are looked up when the callback runs, as neither need exist when the connection
            // is built.
            if (OrvelGame* game = OrvelGame::Get(); game != nullptr && Launch::Instance() != nullptr) {
                game->RestartGame();
            }
        };
    }
    platform::Engine& engine = services.engine;
    // The connection keeps a pointer to m_saveChoice, which is declared before it and therefore
    // destroyed after it.
    m_connection =
        std::make_unique<net::GameConnection>(net::GameConnectionOptions{.client = services.http,
                                                                         .device = services.device,
                                                                         .configs = services.configs,
                                                                         .prefs = services.preferences,
                                                                         .quit = [&engine] { engine.Quit(); },
                                                                         .returnToLogin = std::move(returnToLogin),
                                                                         .saveChoice = &m_saveChoice,
                                                                         .purchase = StorePurchase});
    services.network = m_connection.get();
}

NetworkComposition::~NetworkComposition() {
    Uninstall();
    m_services.network = nullptr;
}

player::PlayerDataServices NetworkComposition::Services(player::PlayerDataServices services) {
    return m_connection->Services(std::move(services));
}

// services.panels must be set by now, as it is dereferenced at once.
void NetworkComposition::InstallPanels(OrvelGame& game) {
    ui::UIManager& panels = *m_services.panels;
    shell::ConfigManager& configs = m_services.configs;
    // The panel manager and the loading notice both receive this object's address, so it is built
    // before either of them.
    m_requests.emplace(*m_connection);
    // Server errors, the offline notice and toasts; a restart goes back to the login screen (the development
    // entries have none: a log line).
    panels.Init({.requests = &*m_requests,
                 .serverErrors = [&configs] { return configs.Get<::Orvel::Match3::Config::ServerError>(); },
                 .restartGame =
                     [&game] {
                         if (Launch::Instance() != nullptr) {
                             game.RestartGame();
                         } else {
                             platform::log::Info("orvel: the server error asks for a game restart");
                         }
                     },
                 .makeRewardParam =
                     [](std::vector<std::pair<int32_t, int32_t>> rewards) {
                         return std::any(ui::CommonRewardPopPanel::OpenParam{.Rewards = std::move(rewards)});
                     }});
    ui::NetworkLoading::Install({.requests = &*m_requests, .openOffline = [&panels] { panels.OpenOffline(true); }});
    // The request layer's server errors, once the connection has its request layer.
    m_errorHook = m_services.engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this, &panels] {
        // Checked every frame until the subscription is active; after that the hook does nothing.
        if (!m_errorListener.Active() && m_connection->IsAttached()) {
            m_errorListener = m_connection->GetNetwork().OnGameResponseError.Subscribe(
                [&panels](int32_t code, const std::string& msg) { panels.OnGameResponseError(code, msg); });
        }
    });
}

// Also called by the destructor, so it must bear a second run: the hook id is zeroed once removed.
void NetworkComposition::Uninstall() {
    if (m_requests) {
        ui::NetworkLoading::Install({});
    }
    m_saveChoice.Set(nullptr);
    if (m_errorHook != 0) {
        m_services.engine.RemoveFrameHook(m_errorHook);
        m_errorHook = 0;
    }
    // Reset after the hook is gone; in the other order a frame in between could subscribe again.
    m_errorListener.Reset();
}

} // namespace orvel::app
