/*
 * Fetches the two saves for the save-choice panel and wraps opening that panel in an awaitable
 * answer. The two server lookups throw when there is no http channel, while a missing local save
 * is reported as an empty optional. Both public questions fill different OpenParam fields and then
 * share Ask, which opens the panel, finds it by name and waits for the player.
 */
#include "ui/save_choice/SaveChoiceSource.h"

#include "net/Http.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "shell/storage/LocalData.h"
#include "ui/framework/UIManager.h"

#include <stdexcept>

namespace orvel::ui::save_choice {

using ::Orvel::Match3::Config::PBKxPlayer;

platform::Task<Orvel::PBRRespUserId> SaveChoiceSource::GetUserId(int32_t account, std::string userAccount) {
    if (m_options.http == nullptr) {
        throw std::runtime_error("no account channel");
    }
    Orvel::PBAccount request;
    request.set_type(account);
    request.set_account(std::move(userAccount));
    // Awaiting here keeps the coroutine frame, and with it the request whose address is passed,
    // alive until the reply arrives.
    co_return co_await m_options.http->Get<Orvel::PBRRespUserId>(Orvel::PBReq::GetUserId, "", &request);
}

platform::Task<PBKxPlayer> SaveChoiceSource::GetCloudPlayer(std::string userId) {
    if (m_options.http == nullptr) {
        throw std::runtime_error("no account channel");
    }
    co_return co_await m_options.http->Get<PBKxPlayer>(Orvel::PBReq::GetPlayer, std::move(userId), nullptr);
}

std::optional<PBKxPlayer> SaveChoiceSource::GetLocalPlayer() {
    if (m_options.player != nullptr && m_options.player->Data() != nullptr) {
        // The save is returned by value, so the panel works on a snapshot and cannot alter the
        // live one.
        return *m_options.player->Data();
    }
    if (m_options.localData != nullptr) {
        if (const PBKxPlayer* stored = m_options.localData->GetPlayerData()) {
            return *stored;
        }
    }
    return std::nullopt;
}

platform::Task<std::optional<bool>> SaveChoicePanel::AskUseClientCopy(std::string userId) {
    // With UserID set, the panel goes straight to the cloud save.
    return Ask(UIDataSelect::OpenParam{.UserID = std::move(userId)});
}

platform::Task<std::optional<bool>> SaveChoicePanel::AskForAccount(int32_t account, std::string userAccount) {
    // UserID stays empty, which makes the panel look it up from the account first.
    return Ask(UIDataSelect::OpenParam{.Account = account, .UserAccount = std::move(userAccount)});
}

platform::Task<std::optional<bool>> SaveChoicePanel::Ask(UIDataSelect::OpenParam param) {
    ui::UIManager::Handle handle = m_manager.Open(UIDataSelect::kPanelName, std::move(param));
    co_await handle;
    // The lookup comes after the open has finished; a null panel then means that it failed.
    UIDataSelect* panel = m_manager.Get<UIDataSelect>(UIDataSelect::kPanelName);
    if (panel == nullptr) {
        platform::log::Error("[UIDataSelect] the save-choice panel did not open: {}", handle.Error());
        co_return std::nullopt;
    }
    const bool useClient = co_await panel->UseClientTask();
    co_return useClient;
}

} // namespace orvel::ui::save_choice
