// The road of the login screen: the guest start, the platform sign-in with the save reconciliation, the
// common enter sequence, the server notices and the login analytics.

#include "analytics/attribution/AdjustEventToken.h"
#include "analytics/records/OnboardingEvents.h"
#include "app/startup/UIKxLogin.h"
#include "meta/registry/OrvelGame.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/widgets/Slider.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "shell/storage/LocalData.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/CommonPromptPanel.h"

#include "PBHttp.pb.h"
#include "PBNotice.pb.h"

#include <chrono>
#include <exception>

namespace orvel::app {

using meta::registry::OrvelGame;

namespace log = platform::log;
namespace cfg = ::Orvel::Match3::Config;
using platform::Task;

namespace {

// Supplies both ends of an attempt's reported duration as well as the moment used for the
// second-login check. A supplied clock takes precedence, and the run clock stands in only when
// that seam is empty.
platform::DateTime UtcNow() {
    const LoginServices& s = UIKxLogin::Services();
    if (s.utcNow) {
        return s.utcNow();
    }
    return platform::DateTime::FromUnixSeconds(platform::RunClockUnixSeconds());
}

// Null when no game has been supplied or the game returns no local player. Steps that cannot go on
// without one call RequireLocal, which throws instead.
player::LocalPlayer* Local() {
    OrvelGame* game = UIKxLogin::Services().game;
    return game != nullptr ? game->GetLocalPlayer() : nullptr;
}

ui::UIManager* Panels() {
    OrvelGame* game = UIKxLogin::Services().game;
    return game != nullptr ? game->GetUIManager() : nullptr;
}

// The request layer; a road without one cannot reach any server.
net::Network& RequireNetwork() {
    // An empty seam and a seam that returns null are treated alike. Throwing lets the callers' try
    // blocks handle a missing connection the same way as a failed request.
    const LoginServices& s = UIKxLogin::Services();
    net::Network* network = s.network ? s.network() : nullptr;
    if (network == nullptr) {
        throw std::runtime_error("no game server connection");
    }
    return *network;
}

player::LocalPlayer& RequireLocal() {
    player::LocalPlayer* local = Local();
    if (local == nullptr) {
        throw std::runtime_error("no player state");
    }
    return *local;
}

} // namespace

// For "a:b:c" the colons are at 1 and 3, so the piece starts at 2 with length 3 - 1 - 1 = 1,
// giving "b". "a:b" has no second colon and yields everything after the first, "b"; "a:" yields an
// empty string. Spaces around a piece are kept.
std::string UIKxLogin::SignInErrorArgument(std::string_view error) {
    const size_t first = error.find(':');
    if (first == std::string_view::npos) {
        return std::string(error);
    }
    const size_t second = error.find(':', first + 1);
    return std::string(
        error.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

// ----- guest start

void UIKxLogin::OnStartButtonClick() {
    StartRoutine(StartGameProcess());
}

// Resets the bar, lets one frame pass with it up, and only then starts the loading and network
// work.
platform::Routine UIKxLogin::StartGameProcess() {
    const LoginServices& s = Services();
    _timestamp = s.realtime ? s.realtime() : 0.0;
    HideButtons();
    ShowLoadingBar(true);
    if (platform::ui::Slider* slider = m_PercentSlider.Get()) {
        slider->SetValue(0.0f);
    }
    StartTips();
    log::Debug("启动耗时统计 PlayGameTip {}", SinceTimestamp());
    SetLoadingProgress(0.2f);
    co_await platform::NextFrame{};
    SetLoadingProgress(0.4f);
    log::Debug("启动耗时统计 OrvelGame.ConfigManager.Preload {}", SinceTimestamp());
    // The task is not awaited, so this routine ends here while the task carries on. StartGameAsync
    // therefore has to catch its own exceptions and watch for the screen going away.
    StartGameAsync();
}

Task<void> UIKxLogin::QueryServer() {
    player::LocalPlayer* local = Local();
    const LoginServices& s = Services();
    net::Network* network = s.network ? s.network() : nullptr;
    // A player without a bound Google account, or a start without player state or network, skips
    // the lookup quietly. Errors of the request itself are left to the caller.
    if (local == nullptr || network == nullptr) {
        co_return;
    }
    // The Android build: the locally bound Google account.
    const Orvel::PBAccount* account = local->Local().GetAccountData(static_cast<int32_t>(net::EAccount::Google));
    if (account == nullptr) {
        co_return;
    }
    co_await network->QueryServerEntry(account->type(), account->account());
}

Task<void> UIKxLogin::StartGameAsync() {
    // Each await can outlast the screen. The weak pointer expires with m_lifetime, so it is tested
    // after the awaits and before members are touched again; a new await in this method needs the
    // same test.
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    const platform::DateTime begin = UtcNow();
    try {
        // A failed server lookup is only logged, and the start goes on to the upload.
        co_await QueryServer();
    } catch (const std::exception& e) {
        log::Error("[Fetch Server Failed] {}", e.what());
    }
    if (alive.expired()) {
        co_return;
    }
    bool success = false;
    try {
        // InitData runs ahead of the upload, which sends the local data. Both Require calls sit
        // inside the try, so a missing subsystem counts as a failed upload.
        RequireLocal().Local().InitData();
        co_await RequireNetwork().UploadPlayerData();
        success = true;
    } catch (const std::exception& e) {
        // Offline, the documented default, the save simply stays on the device: no failure to report.
        if (const LoginServices& s = Services(); s.reachable && s.reachable()) {
            log::Error("[UIKxLogin] the guest start's save upload failed: {}", e.what());
        } else {
            log::Info("[UIKxLogin] offline: the guest start's save stays on the device ({})", e.what());
        }
    }
    if (alive.expired()) {
        co_return;
    }
    log::Debug("启动耗时统计 Network.UploadPlayerData {}", SinceTimestamp());
    SetLoadingProgress(0.4f);
    // Entered whether or not the upload succeeded, which is what allows an offline start. The
    // entry is not awaited, so the result reported next reflects the upload and not whether the
    // game was entered.
    EnterGame();
    SDKSyncrResult(sdk::ESDKType::Default, success, begin);
}

// ----- platform sign-in

void UIKxLogin::SignInIfReachable(net::EAccount accountType, sdk::ESDKType sdkType) {
    // An empty reachability seam counts as offline: the notice is shown and no sign-in starts.
    const LoginServices& s = Services();
    if (s.reachable && s.reachable()) {
        OnLoginClick(accountType, sdkType);
    } else if (ui::UIManager* ui = Panels()) {
        ui->PromptOffline(true, true);
    }
}

void UIKxLogin::OnGoogleLoginButtonClick() {
    SignInIfReachable(net::EAccount::Google, sdk::ESDKType::Google);
}

void UIKxLogin::OnFacebookLoginButtonClick() {
    SignInIfReachable(net::EAccount::Facebook, sdk::ESDKType::Facebook);
}

void UIKxLogin::OnLoginClick(net::EAccount accountType, sdk::ESDKType sdkType) {
    StartRoutine(SDKLoginProcess(accountType, sdkType));
}

// The same opening as the guest start, but it hands over to LoginAsync, again without awaiting it.
platform::Routine UIKxLogin::SDKLoginProcess(net::EAccount accountType, sdk::ESDKType sdkType) {
    HideButtons();
    ShowLoadingBar(true);
    if (platform::ui::Slider* slider = m_PercentSlider.Get()) {
        slider->SetValue(0.0f);
    }
    StartTips();
    co_await platform::NextFrame{};
    SetLoadingProgress(0.4f);
    LoginAsync(accountType, sdkType);
}

Task<void> UIKxLogin::UploadAndBind(net::EAccount accountType, std::string account) {
    // The upload must finish first because the id it returns is the one the account is bound to.
    // The response handler is static and so does not depend on this screen still existing.
    const std::string userId = co_await RequireNetwork().UploadPlayerData();
    co_await RequireNetwork().BindAccount(accountType, account, userId, &UIKxLogin::OnBindAccountResponse);
}

// Decides which save wins. With cloud id "42": no earlier local file means the cloud save is
// fetched; a local user id "42" means nothing is done; a local id "17" means the player is asked.
// The strings are taken by value because the coroutine keeps using them across its awaits.
Task<void> UIKxLogin::Reconcile(net::EAccount accountType, std::string account, std::string cloudId,
                                bool localFileExisted) {
    net::Network& network = RequireNetwork();
    const cfg::PBKxPlayer* record = RequireLocal().Local().GetPlayerData();
    if (cloudId.empty()) {
        // No cloud save is bound to the account: whatever the local file holds is uploaded (the cloud user
        // is created when the save has none) and the account bound to its id. Binding or syncing an empty
        // id would reach no save.
        co_await UploadAndBind(accountType, account);
        co_return;
    }
    if (!localFileExisted) {
        co_await network.SyncServerData(cloudId);
        co_return;
    }
    // Matching ids mean both saves belong to the same user, so there is nothing to choose between.
    // The null test comes first because the id is read through the record.
    if (record == nullptr || record->user_id() == cloudId) {
        co_return;
    }
    const LoginServices& s = Services();
    // Without a chooser the local save is kept. Keeping it sends nothing from here; only an
    // explicit choice of the cloud copy triggers a sync.
    bool keepLocal = true;
    if (s.chooseSave) {
        keepLocal = co_await s.chooseSave(accountType, account);
    }
    if (!keepLocal) {
        co_await RequireNetwork().SyncServerData(cloudId);
    }
}

// A sign-in can fail in two ways. The SDK may return a result with an error text, which is shown
// inside the try, or a step may throw, in which case the message is carried in `failure` and shown
// after the catch. Both leave `success` false and so meet again at the step that brings the
// buttons back.
Task<void> UIKxLogin::LoginAsync(net::EAccount accountType, sdk::ESDKType sdkType) {
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    const platform::DateTime begin = UtcNow();
    bool success = false;
    std::string failure;
    try {
        const LoginServices& s = Services();
        Task<LoginResult> signingIn = s.signIn ? s.signIn(sdkType) : sdk::SDK::LoginAsync(sdkType);
        const LoginResult result = co_await signingIn;
        log::Debug("登录 user id: {}", result.UserId);
        if (alive.expired()) {
            co_return;
        }
        if (!result.Error.empty()) {
            OnShowErrTips(platform::l10n::Format(Localize("SDK_Login_Fail"), SignInErrorArgument(result.Error)));
            EnableButtons();
            ShowLoadingBar(false);
        } else {
            std::exception_ptr entryFailure;
            try {
                co_await RequireNetwork().QueryServerEntry(static_cast<int32_t>(accountType), result.UserId);
            } catch (const std::exception& e) {
                log::Error("[Fetch Server Failed] {}", e.what());
            }
            player::LocalPlayer& local = RequireLocal();
            // Read before InitData, so that Reconcile learns whether a save was on the device
            // before this sign-in prepared the local data.
            const bool existed = local.Local().HasLocalData();
            Orvel::PBAccount account;
            account.set_type(static_cast<int32_t>(accountType));
            account.set_account(result.UserId);
            // Asks which user the account is bound to. Reconcile takes an empty id in the reply to
            // mean that no cloud save exists for it.
            const Orvel::PBRRespUserId reply =
                co_await RequireNetwork().GetHttp().Get<Orvel::PBRRespUserId>(Orvel::PBReq::GetUserId, "", &account);
            // Has to precede Reconcile, which reads the local player record and may upload it.
            local.Local().InitData();
            co_await Reconcile(accountType, result.UserId, reply.user_id(), existed);
            if (alive.expired()) {
                co_return;
            }
            // Not awaited: `success` stands for a completed sign-in and reconciliation.
            // RunEnterGame catches and shows its own failures, so they do not arrive in the catch
            // below.
            EnterGame();
            success = true;
        }
    } catch (const std::exception& e) {
        failure = e.what();
        // An empty `failure` means that nothing was thrown, so an exception without a message
        // needs a substitute text to be noticed below.
        if (failure.empty()) {
            failure = "sign-in failed";
        }
    }
    if (alive.expired()) {
        co_return;
    }
    if (!failure.empty()) {
        log::Error("[UIKxLogin] sign-in failed: {}", failure);
        OnShowErrTips(platform::l10n::Format(Localize("SDK_Login_Fail"), failure));
        EnableButtons();
        ShowLoadingBar(false);
    }
    if (!success) {
        ShowButtons();
        EnableButtons();
    }
    SDKSyncrResult(sdkType, success, begin);
}

void UIKxLogin::OnBindAccountResponse(net::EAccount, const std::string&, const Orvel::PBResp& response) {
    // Only the conflict code, 128, is shown to the player; other codes pass without a prompt.
    if (response.code() != kAccountConflictCode) {
        return;
    }
    if (ui::UIManager* ui = Panels()) {
        ui->Push<ui::CommonPromptPanel>(ui::CommonPromptPanel::OpenParam{
            .Title = ui->Localize("UI_network_failed"), .Content = ui->Localize("System_ErrorCode_AccountConflict")});
    }
}

// ----- entering the game

Task<void> UIKxLogin::EnterGame() {
    // Cleared at the start of each attempt, so the flag describes the latest entry only.
    m_enterGameFailed = false;
    return RunEnterGame(m_lifetime.Watch());
}

// Runs the entry in a fixed order: save and player state, start assets, main screen preload,
// server entry, activity list, notices, room, and finally the close. An exception from any step
// skips the rest and is shown once at the end, while an expired `alive` ends the run without a
// message.
Task<void> UIKxLogin::RunEnterGame(std::weak_ptr<const void> alive) {
    const LoginServices& s = Services();
    std::string failure;
    try {
        player::LocalPlayer& local = RequireLocal();
        player::PlayerData& player = local.Player();
        LoadPlayer(player);
        SetLoadingProgress(0.5f);
        if (NeedPlayStartPlot() && s.preloadStartTask) {
            _preloadList = s.preloadStartTask();
        }
        for (platform::assets::AssetHandle& handle : _preloadList) {
            co_await handle;
        }
        if (alive.expired()) {
            co_return;
        }
        if (ui::UIManager* ui = Panels()) {
            // Preloaded while the login screen still covers the view, so the main screen's assets
            // are awaited before the close hands over to it.
            platform::assets::InstantiateHandle main = ui->Preload(kMainScreen);
            co_await main;
        }
        if (alive.expired()) {
            co_return;
        }
        log::Debug("启动耗时统计 OrvelGame.UIManager.Open<UIKxMain>() {}", SinceTimestamp());
        SetLoadingProgress(0.6f);
        net::Network* network = s.network ? s.network() : nullptr;
        if (network != nullptr) {
            co_await network->GetEntergameRequest({}, {}, false);
        }
        if (network != nullptr && !network->IsOffline()) {
            platform::TaskCompletionSource<bool> pulled;
            // The task must be taken before the source is moved into the callback. Awaiting it
            // turns the callback into an ordinary step: the road resumes once the pull reports
            // back.
            platform::Task<bool> pulledTask = pulled.GetTask();
            player.ForcePullActivityData([source = std::move(pulled)]() mutable { source.SetResult(true); });
            co_await pulledTask;
        } else {
            // No session: the server did not answer the entry. The pull would first try to enter again and
            // then wait out its own time-out; it goes on behind the main screen instead.
            log::Info("[UIKxLogin] no session: the activity list is pulled behind the main screen");
            player.ForcePullActivityData({});
        }
        if (alive.expired()) {
            co_return;
        }
        StartNotices(network);
        SetLoadingProgress(0.7f);
        log::Debug("启动耗时统计 OrvelGame.PlayerData.ForcePullActivityData() {}", SinceTimestamp());
        SetLoadingProgress(0.8f);
        if (s.enterDefaultRoom) {
            co_await s.enterDefaultRoom();
        }
        SetLoadingProgress(1.0f);
        if (s.setRoomVisible) {
            s.setRoomVisible(false);
        }
        log::Debug("启动耗时统计 OrvelGame.RoomManager.EnterDefaultRoom() {}", SinceTimestamp());
        co_await platform::Delay(500);
        if (alive.expired()) {
            co_return;
        }
        EnterMainScreen(player);
    } catch (const std::exception& e) {
        failure = e.what();
        if (failure.empty()) {
            failure = "entering the game failed";
        }
    }
    if (failure.empty() || alive.expired()) {
        co_return;
    }
    // Nothing of the road is undone; the player stays out of the game, and the prompt's button brings the
    // buttons back for another attempt.
    log::Error("[UIKxLogin] entering the game failed: {}", failure);
    m_enterGameFailed = true;
    ShowLoadingBar(false);
    OnShowErrTips(platform::l10n::Format(Localize("SDK_Login_Fail"), failure));
}

// The save loaded and the player state made, with the activities and the story's tasks over it.
void UIKxLogin::LoadPlayer(player::PlayerData& player) {
    const LoginServices& s = Services();
    // The order matters: the save is loaded first, activities are set up on it, then the remaining
    // player state is built, and the loaded hook and story tasks come last. An exception here ends
    // up in RunEnterGame's catch.
    player.Load();
    log::Debug("启动耗时统计 OrvelGame.PlayerData.Load();{}", SinceTimestamp());
    if (s.activityInit) {
        s.activityInit();
    }
    log::Debug("启动耗时统计 OrvelGame.ActivityManager.Init();{}", SinceTimestamp());
    player.InitAfterLoadPlayerData();
    log::Debug("启动耗时统计 OrvelGame.PlayerData.InitAfterLoadPlayerData() {}", SinceTimestamp());
    if (s.onPlayerLoaded) {
        s.onPlayerLoaded();
    }
    if (s.taskInit) {
        s.taskInit();
    }
}

// The notifications set up once the activity list is known, and the server's notices followed.
void UIKxLogin::StartNotices(net::Network* network) {
    const LoginServices& s = Services();
    if (s.notificationsSetup) {
        s.notificationsSetup();
    }
    if (network != nullptr) {
        // The callback captures nothing and calls a static method, so notices that arrive after
        // the login screen has closed are still handled.
        network->NotifyRequest([](const pb::GetNoticesReply& reply) { TryNotifyHandle(reply); });
    }
}

// The login screen goes and the main screen's game starts.
void UIKxLogin::EnterMainScreen(player::PlayerData& player) {
    const LoginServices& s = Services();
    ShowLoadingBar(false);
    // `player` belongs to the local player state and not to this screen, so it can still be used
    // after the close.
    Close();
    if (s.requestThemeData) {
        s.requestThemeData();
    }
    player.EnterGame();
    log::Info("[UIKxLogin] in the game");
}

void UIKxLogin::TryNotifyHandle(const pb::GetNoticesReply& reply) {
    const LoginServices& s = Services();
    try {
        OrvelGame* game = s.game;
        const cfg::PBNoticeConfigs* configs =
            game != nullptr ? game->GetConfigManager().Get<cfg::PBNoticeConfigs>() : nullptr;
        player::PlayerData* player = game != nullptr ? game->GetPlayerData() : nullptr;
        for (const pb::NoticeDetail& notice : reply.notices()) {
            // Cancelling comes before the config lookup. A notice delivered twice therefore
            // replaces its pending notification instead of adding another, and one without a
            // config row ends up with none.
            if (s.cancelNotification) {
                s.cancelNotification(notice.noticeid());
            }
            // Unix seconds, so a moment in UTC.
            const platform::DateTime at = platform::DateTime::FromUnixSeconds(notice.stime());
            const cfg::NoticeConfig* config = nullptr;
            if (configs != nullptr) {
                for (const cfg::NoticeConfig& row : configs->notices()) {
                    if (row.id() == notice.noticeid()) {
                        config = &row;
                        break;
                    }
                }
            }
            if (config == nullptr) {
                continue;
            }
            log::Debug("NoticeID:{} {}", notice.noticeid(), at.ToString());
            // Without player data the config's own strings are used unlocalized.
            std::string title =
                player != nullptr ? player->GetLocalize(config->title(), config->title()) : config->title();
            std::string body = player != nullptr ? player->GetLocalize(config->text(), config->text()) : config->text();
            if (s.addNotification) {
                s.addNotification(notice.noticeid(), std::move(title), std::move(body), at);
            }
        }
    } catch (const std::exception& e) {
        // Caught here so that one bad reply does not throw into the network callback that
        // delivered it.
        log::Error("TryNotifyHandle failed: {}", e.what());
    }
}

void UIKxLogin::SDKSyncrResult(sdk::ESDKType, bool success, platform::DateTime beginTime) {
    const platform::DateTime now = UtcNow();
    // A start at 12:00:00.000 and an end at 12:00:02.350 give 2350.
    const auto milliseconds = static_cast<int32_t>((now - beginTime).TotalMilliseconds());
    analytics::OnboardingEvents::SendLogin(success, milliseconds);
    // Sent for failed attempts too; only the login record above carries the outcome.
    sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetToken("Login"), false);
    player::PlayerData* player = Services().game != nullptr ? Services().game->GetPlayerData() : nullptr;
    const cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
    // The second-login events depend on when the user was created, so they are skipped when no
    // player data is loaded or the creation time is absent or zero.
    if (data != nullptr && data->has_create_user_id_time() && data->create_user_id_time().seconds() != 0) {
        for (const std::string& token :
             analytics::AdjustEventToken::GetSecondLoginToken(data->create_user_id_time().seconds(), now)) {
            sdk::SDK::SendAdjustEvent(token, true);
        }
    }
    if (!success) {
        EnableButtons();
    }
}

} // namespace orvel::app
