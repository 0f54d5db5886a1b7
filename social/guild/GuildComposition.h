#pragma once
// The guild in the running program: the guild services over what the program hands in, the main screen's
// guild entry, the guild unlock level of the opening pages, the level panels' guild answers, and the prefab
// types of the guild panels and rows.
//
//   GuildComposition guilds({.network = [&] { return connection.Network(); },
//                            .filter = [&](std::string& text) { words.Filter(text); }});
//   GuildComposition::InitGuildController(configs, player);      // IPlayerManagers::InitGuildController
//   connection.SetRefreshGuildID([](int32_t id) { GuildControler::Instance().RefreshGuildID(id); });
//
// What it installs it removes again when it goes; the unlock levels it answers stand in front of the ones
// installed before it, which keep answering the rest. Main thread only.

#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/story/seams/StoryServices.h"
#include "social/guild/GuildServices.h"
#include "ui/level/events/LevelEventServices.h"

#include <cstdint>
#include <functional>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::social::guild {

// The prefab components of the guild panels and rows.
void RegisterGuildTypes();

class GuildComposition {
public:
    explicit GuildComposition(GuildServices services);
    ~GuildComposition();
    GuildComposition(const GuildComposition&) = delete;
    GuildComposition& operator=(const GuildComposition&) = delete;

    static void InitGuildController(shell::ConfigManager& configs, player::PlayerData& player);
    // Tells the guild chat that the player completed a rare outfit (a `SuitGet` entry with the suit id);
    // `done` gets whether the server took it. Nothing is sent outside a guild (done(false)).
    static void AnnounceSuit(int32_t suitId, std::function<void(bool sent)> done = {});

private:
    class Feature final : public meta::main_screen::IGuildFeature, public meta::main_screen::IMainScreenEntryProvider {
    public:
        Feature();
        int32_t ActivityNoticeLevel() override;
        // `EnterGuild`.
        void Open() override;
        int64_t GuildId() override;
        std::string GuildName() override;
        int32_t GuildBadge() override;

    private:
        meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    };
    class Unlocks final : public meta::story::IFeatureUnlocks {
    public:
        explicit Unlocks(const meta::story::IFeatureUnlocks& before) : m_before(before) {}
        int32_t AchievementUnlockLevel() const override { return m_before.AchievementUnlockLevel(); }
        int32_t GuildUnlockLevel() const override;

    private:
        const meta::story::IFeatureUnlocks& m_before;
    };
    class LevelGuild final : public ui::level::ILevelGuild {
    public:
        bool IsJoinAnyGuild() const override;
        int32_t GuildId() const override;
        void EnterGuild() override;
    };

    Feature m_feature;
    Unlocks m_unlocks;
    LevelGuild m_levelGuild;
};

} // namespace orvel::social::guild
