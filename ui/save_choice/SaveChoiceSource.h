#pragma once
// The save-choice panel over the game: where UIDataSelect reads the two saves from (the account channel and
// the local store), and the request layer's save-choice question answered by opening the panel.
//
//   SaveChoiceSource source({.http = &network.GetHttp(), .player = &player, .localData = &localData});
//   UIDataSelect::SetSource(&source);
//   SaveChoicePanel choice(uiManager);                    // net::ISaveChoice
//   PlayerNetworkHooks hooks({..., .saveChoice = &choice});
//
// SaveChoicePanel opens "UI_DataSelect" with the user id and answers with the player's choice; nothing when
// the panel cannot be opened. Both must outlive what they are installed in.

#include "net/SaveChoice.h"
#include "ui/save_choice/UIDataSelect.h"

namespace orvel::shell {
class LocalData;
}
namespace orvel::net {
class Http;
}
namespace orvel::player {
class PlayerData;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::ui::save_choice {

struct SaveChoiceSourceOptions {
    net::Http* http = nullptr;            // none: every lookup fails
    player::PlayerData* player = nullptr; // the live save, when loaded
    shell::LocalData* localData = nullptr; // the stored save
};

class SaveChoiceSource final : public IDataSelectSource {
public:
    explicit SaveChoiceSource(SaveChoiceSourceOptions options) : m_options(options) {}

    platform::Task<Orvel::PBRRespUserId> GetUserId(int32_t account, std::string userAccount) override;
    platform::Task<::Orvel::Match3::Config::PBKxPlayer> GetCloudPlayer(std::string userId) override;
    std::optional<::Orvel::Match3::Config::PBKxPlayer> GetLocalPlayer() override;

private:
    SaveChoiceSourceOptions m_options;
};

class SaveChoicePanel final : public net::ISaveChoice {
public:
    explicit SaveChoicePanel(ui::UIManager& manager) : m_manager(manager) {}

    platform::Task<std::optional<bool>> AskUseClientCopy(std::string userId) override;
    // Opens the panel for a signed-in platform account (the login screen's question).
    platform::Task<std::optional<bool>> AskForAccount(int32_t account, std::string userAccount);

private:
    platform::Task<std::optional<bool>> Ask(UIDataSelect::OpenParam param);

    ui::UIManager& m_manager;
};

} // namespace orvel::ui::save_choice
