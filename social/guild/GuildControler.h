#pragma once
// The player's guild (a "club" to players) on the client: the held guild record and own membership record,
// the recommended guilds, the guild tables, the create-form draft and the lives-request cool-down; where the
// main screen's guild entry leads.
//
//   GuildControler& guilds = GuildControler::Instance();
//   guilds.Init(configs, player);                     // each time the player state is made (after the save)
//   guilds.RefreshGuildID(reply.guildid());           // the enter-game reply
//   guilds.ReqGuildData([](bool ok) { ... });         // every queued continuation runs once, failures too
//   guilds.EnterGuild();                              // the guild button
//   guilds.Adopt(held.ApplyCreateReply(reply));       // after another flow changed the held guild
//
// Nothing is written to disk: everything is rebuilt from the server and the tables each run. The panels
// read and change the controller; the controller holds no panel. Main thread only.

#include "player/Event.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildRules.h"

#include "PBGuild.pb.h"
#include "PBKxAvatar.pb.h"
#include "PBKxGuild.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::social::guild {

namespace cfg = ::Orvel::Match3::Config;

class GuildControler {
public:
    // The join-or-create panel's tabs.
    enum class PanelType : int32_t { Join = 0, Create = 1 };

    static GuildControler& Instance();
    // A fresh controller in place of the process-wide one (tests).
    static void ResetInstance();

    // Reads the tables, clears the draft and follows the player's level for the unlock pop-up.
    void Init(shell::ConfigManager& configs, player::PlayerData& player);
    // `activity_unlock` of the settings row (0 without one).
    int32_t UnlockLevel() const;
    // `activity_notice`: the level from which the main screen shows the guild button.
    int32_t NoticeLevel() const;
    const cfg::PBGuildConfigItem& Settings() const;

    // --- the held guild ---
    int32_t guildID() const { return m_held.GuildId(); }
    bool InGuild() const { return m_held.InGuild(); }
    const pb::GuildElem* guildData() const { return m_held.Guild(); }
    const pb::UserGuild* userGuild() const { return m_held.Self(); }
    // The badge the client shows for the own guild; it follows the guild record once that carries one.
    int32_t guildIconId() const { return m_held.IconId(); }
    schema::protocol::HeldGuild& Held() { return m_held; }
    bool IsOwner() const;

    // A non-zero id that differs from the held one asks the server for the guild; 0 changes nothing. Life
    // helps the journal holds without their reply are settled against the guild's lives requests.
    void RefreshGuildID(int32_t guildId);
    // One request at a time; a call while one is out queues its continuation. When the reply (or the
    // failure) comes, every queued continuation runs once with whether the guild data arrived.
    void ReqGuildData(std::function<void(bool ok)> callback = {});
    bool IsSyncing() const { return m_isSyncWithServer; }
    // The held guild changed through another flow's reply: tell the guild-versus-guild event and fetch the
    // player's own card again as the result asks.
    void Adopt(const schema::protocol::GuildReplyResult& result);
    // The creation's price in diamonds, taken from the creator once the server made the guild.
    void PayGuildCreation(player::PlayerData& payer);
    void ClearGuildData();

    // --- recommended guilds ---
    const google::protobuf::RepeatedPtrField<pb::GuildElem>& recommendGuildList() const { return m_recommend; }
    google::protobuf::RepeatedPtrField<pb::GuildElem>& MutableRecommendGuildList() { return m_recommend; }
    void UpdateRecommendGuildData(const pb::GuildElem& data);
    // The recommend request; a code-0 reply replaces the list, then `done` runs (non-zero: the error toast).
    void RequestRecommendGuildList(std::function<void()> done = {});

    // --- lives requests ---
    bool CanReqLife() const;
    // Seconds left (may be 0 or negative once over); 0 without a record or a request time.
    int64_t GetReqLifeCd() const;
    // "hh:mm:ss", hours not capped.
    static std::string FormatCd(int64_t seconds);
    // The held membership record after a lives request.
    void SetUserGuild(const pb::UserGuild& self);

    // --- tables ---
    // The badge row of the id, else the first row, else null.
    const cfg::PBKxGuildIconItem* GetGuildIconConfig(int32_t id) const;
    // The first tier whose activePoint is at most `active`; null for none.
    const cfg::PBKxGuildActivityItem* GetActiveConfig(int32_t active) const;
    const cfg::PBKxGuildEmoji* emojiConfigs() const { return m_emoji; }
    const cfg::PBKxGuildIcon* guildIconConfig() const { return m_icons; }
    const cfg::PBKxGuildNewplayerReward* newPlayerRewards() const { return m_newPlayer; }
    // The player has not been through the first-time page (its reward id is not in the reward history).
    bool IsNewPlayer() const;
    // The first-time page's pack, once: its mark in the reward history and its items in one save (a pack whose
    // lists do not pair up is marked, nothing granted). Returns what was granted; nothing when taken before.
    std::vector<std::pair<int32_t, int32_t>> ClaimWelcomePack();
    std::string GetRandAvatar(bool isSelf);
    static std::string GetDefaultAvatar() { return "default"; }

    // --- the entry ---
    void EnterGuild();
    void TryEnterGuild();
    // The player card's guild button: the guild of that id (the own guild's card, or another guild's card
    // with its members), after the unlock gate, the network and the first-time page. One request at a time.
    void OpenGuildById(int32_t guildId);
    // The contest's vote-for-clubmates check: `action` runs once, when the player turns out to be in a guild.
    void SuitGamesTryCheckGuildAccess(std::function<void()> action);
    // Raised when the guild screen is entered by a member.
    player::Event<> OnOpenGuildChanged;

    // --- the create-form draft ---
    void ClearCacheInput();
    std::string inputGuildName;
    std::string inputGuildDes;
    int32_t requireLevel = 0;
    bool guildPremission = false;
    PanelType panelType = PanelType::Join;
    // The badge picked in the create form; sent with the new guild, held only once the server created it.
    int32_t draftIconId = 0;

private:
    void OnLevelChanged();
    void SuitGamesNextCheckGuildAccess();
    void TryEnterGuildById(int32_t guildId);

    shell::ConfigManager* m_configs = nullptr;
    player::PlayerData* m_player = nullptr;
    std::string m_userId;
    cfg::PBGuildConfigItem m_settings;
    const cfg::PBKxGuildEmoji* m_emoji = nullptr;
    const cfg::PBKxGuildIcon* m_icons = nullptr;
    const cfg::PBKxGuildActivity* m_activity = nullptr;
    const cfg::PBKxGuildNewplayerReward* m_newPlayer = nullptr;
    const cfg::PBheadIcon* m_avatars = nullptr;
    std::unique_ptr<schema::config::GuildBadges> m_badges;

    schema::protocol::HeldGuild m_held;
    google::protobuf::RepeatedPtrField<pb::GuildElem> m_recommend;
    bool m_isSyncWithServer = false;
    bool _isRequestGuild = false;
    std::vector<std::function<void(bool)>> m_pending;
    std::function<void()> TryCheckGuildAccessAction;
    std::string headResName;
    int32_t m_lastLevel = 0;
};

} // namespace orvel::social::guild
