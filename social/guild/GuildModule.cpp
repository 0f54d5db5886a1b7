// The guild as a module of the social list: its composition, the guild controller's start in front of the
// player state's managers, and the enter-game reply's guild id handed to the controller.
#include "net/GameConnection.h"
#include "player/PlayerDataServices.h"
#include "social/guild/GuildComposition.h"
#include "social/guild/GuildControler.h"
#include "social/modules/SocialModule.h"

#include <memory>
#include <utility>

namespace orvel::social::guild {

namespace {

// The player state's managers with the guild controller's start in front.
class GuildManagers final : public player::ForwardingManagers {
public:
    explicit GuildManagers(const modules::SocialContext& context)
        : m_configs(*context.configs), m_player(context.player) {}

    void InitGuildController() override {
        if (player::PlayerData* player = m_player ? m_player() : nullptr) {
            GuildComposition::InitGuildController(m_configs, *player);
        }
        Inner().InitGuildController();
    }

private:
    shell::ConfigManager& m_configs;
    std::function<player::PlayerData*()> m_player;
};

class GuildModule final : public modules::SocialModule {
public:
    explicit GuildModule(const modules::SocialContext& context)
        : m_guilds({.network = context.network, .filter = context.filter}), m_managers(context),
          m_connection(context.connection) {
        if (m_connection != nullptr) {
            m_connection->SetRefreshGuildID(
                [](int32_t guildId) { GuildControler::Instance().RefreshGuildID(guildId); });
        }
    }
    ~GuildModule() override {
        if (m_connection != nullptr) {
            m_connection->SetRefreshGuildID({});
        }
    }

    player::PlayerDataServices WithHooks(player::PlayerDataServices inner) override {
        m_managers.inner = inner.managers;
        inner.managers = &m_managers;
        return inner;
    }

private:
    GuildComposition m_guilds;
    GuildManagers m_managers;
    net::GameConnection* m_connection;
};

} // namespace

modules::SocialModuleMaker Module() {
    return {.registerTypes = &RegisterGuildTypes,
            .make = [](const modules::SocialContext& context) -> std::unique_ptr<modules::SocialModule> {
                return std::make_unique<GuildModule>(context);
            }};
}

} // namespace orvel::social::guild
