/*
 * Builds the network stack once a player exists and leads that player into the game. Services
 * hands out m_server early; Attach later creates the transport, hooks and request layer and binds
 * m_server to them. EnterGame attaches, refreshes the save when a server is reachable, enters the
 * player and then opens the session. ReturnToLogin, called from a hook, repeats the last steps
 * without the refresh.
 */
#include "net/GameConnection.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "player/LocalPlayer.h"
#include "shell/storage/LocalData.h"

namespace orvel::net {

namespace {

namespace log = platform::log;
using platform::Task;

// A byte copy of the stored record, which RefreshSave compares before and after a run; a missing
// record gives the empty string.
std::string StoredRecord(shell::LocalData& local) {
    const auto* record = local.GetPlayerData();
    return record != nullptr ? record->SerializeAsString() : std::string();
}

} // namespace

GameConnection::GameConnection(GameConnectionOptions options) : m_options(std::move(options)) {}

// Unbinds first because m_server is declared ahead of m_network and outlives it, so it would
// otherwise stay bound to a destroyed request layer.
GameConnection::~GameConnection() {
    m_server.Unbind();
}

player::PlayerDataServices GameConnection::Services(player::PlayerDataServices services) {
    // Both seams point at the member m_server, so they exist before Attach but must not be used
    // after this connection is gone.
    services.network = &m_server;
    services.server = &m_server;
    return services;
}

void GameConnection::Attach(player::LocalPlayer& local) {
    // m_network is assigned last, so non-null means the whole stack stands. The connection stays
    // with the first player attached.
    if (m_network != nullptr)
        return;
    m_local = &local;
    player::PlayerData& player = local.Player();
    m_http = std::make_unique<Http>(HttpOptions{
        .client = m_options.client, .device = m_options.device, .localData = &local.Local(), .country = [&player] {
            return player.GetCountry();
        }});
    m_hooks =
        std::make_unique<PlayerNetworkHooks>(PlayerNetworkHooksOptions{.player = player,
                                                                       .configs = m_options.configs,
                                                                       .localData = local.Local(),
                                                                       .prefs = m_options.prefs,
                                                                       .returnToLogin = [this] { ReturnToLogin(); },
                                                                       .quit = m_options.quit,
                                                                       .saveChoice = m_options.saveChoice,
                                                                       .purchase = m_options.purchase,
                                                                       .refreshGuildID = [this](int32_t guildId) {
                                                                           // Checked when the hook runs, so SetRefreshGuildID
                                                                           // may come after Attach.
                                                                           if (m_refreshGuildID) {
                                                                               m_refreshGuildID(guildId);
                                                                           }
                                                                       }});
    // Built after m_http and m_hooks because it is handed both; the declaration order also
    // destroys it before them.
    m_network = std::make_unique<Network>(NetworkOptions{.http = *m_http,
                                                         .localData = &local.Local(),
                                                         .liveUserId = [&player] { return player.UserId(); },
                                                         .hooks = m_hooks.get()});
    m_server.Bind(*m_network, &local.Local());
    if (m_http->IsReachable())
        log::Info("[Network] game server {}", m_http->HttpUrl());
    else
        log::Info("[Network] no game server: the game plays on the local save");
}

bool GameConnection::HasServer() const {
    return m_http != nullptr && m_http->IsReachable();
}

Task<void> GameConnection::EnterGame(player::LocalPlayer& local) {
    Attach(local);
    if (HasServer()) {
        try {
            co_await RefreshSave(local);
        } catch (const std::exception& failure) {
            log::Warning("[Network] the cloud save failed ({}); the game plays the local copy", failure.what());
        }
    }
    local.Player().EnterGame();
    co_await OpenSession();
}

Task<void> GameConnection::RefreshSave(player::LocalPlayer& local, std::optional<std::string> syncUserId) {
    Attach(local);
    // Taken as bytes because the record can change in place during the run. Example: a live record
    // with an empty user id gets "42" from the upload; the bytes now differ, but `created` was
    // true, so no reload follows. A sync reloads even when the bytes are equal.
    const std::string before = StoredRecord(local.Local());
    const auto* record = local.Local().GetPlayerData();
    // Creating the user writes the new id into the live record itself: nothing to load then.
    const bool created = record != nullptr && record->user_id().empty() && local.Player().Data() == record;
    if (syncUserId) {
        co_await m_network->SyncServerData(*syncUserId);
    } else {
        const std::string userId = co_await m_network->UploadPlayerData();
        log::Info("[Network] cloud save done for {}", userId);
    }
    // A sync replaced the stored record under the loaded state: the player state loads it anew.
    if (syncUserId || (!created && StoredRecord(local.Local()) != before))
        local.Load();
}

Task<void> GameConnection::OpenSession() {
    // Never fails: without a server it assigns the A/B tests locally.
    co_await m_network->GetEntergameRequest({}, {}, true);
}

void GameConnection::ReturnToLogin() {
    // A configured callback takes over completely; the reload below runs only without one.
    if (m_options.returnToLogin) {
        m_options.returnToLogin();
        return;
    }
    if (m_local == nullptr)
        return;
    player::PlayerData& player = m_local->Player();
    player.RestartGame();
    m_local->Load();
    player.EnterGame();
    OpenSession();
}

} // namespace orvel::net
