/*
 * Keeps the player's guild state and decides which guild panel a tap leads to. `Init` ties it to
 * the config tables and a player; `ReqGuildData` then brings the server's answer into `m_held`,
 * which the queries and entry paths read. The entry paths first check the player's level, then run
 * their own further checks before they show a panel or send a request. Request callbacks capture
 * `this`, so the instance must not be replaced while a request is out.
 */
#include "social/guild/GuildControler.h"

#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "net/Network.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/protocol/ReplyStatus.h"
#include "shell/config/ConfigManager.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildTakes.h"
#include "social/guild/UIGuildSearchPanels.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"

#include <fmt/format.h>

#include <memory>
#include <random>

namespace orvel::social::guild {

namespace {

constexpr std::string_view kClubOpeningPage = "UI_Club_OpeningPanel";
constexpr std::string_view kOpeningPanel = "UI_GuildOpeningPanel";
constexpr std::string_view kEnterPanel = "UI_guild_entry";
constexpr std::string_view kMainPanel = "UI_GuildMainPanel";

std::unique_ptr<GuildControler>& Slot() {
    static std::unique_ptr<GuildControler> instance;
    return instance;
}

// `Settings` returns a reference, so the row it hands out before `Init` needs static storage.
const cfg::PBGuildConfigItem& EmptySettings() {
    static const cfg::PBGuildConfigItem empty;
    return empty;
}

void Push(std::string_view panel) {
    if (ui::UIManager* panels = GuildServices::Panels()) {
        panels->Push(panel);
    } else {
        platform::log::Warning("[Guild] no panel manager: {} is not shown", panel);
    }
}

} // namespace

GuildControler& GuildControler::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<GuildControler>();
    }
    return *Slot();
}

// Destroys the old controller, so a reference obtained from `Instance` earlier must not be used
// afterwards.
void GuildControler::ResetInstance() {
    Slot() = std::make_unique<GuildControler>();
}

// May run again for the same user: the tables are read anew, while the held guild, the recommended
// list and the chosen avatar survive. They are dropped only when the user id differs or no player
// was set before.
void GuildControler::Init(shell::ConfigManager& configs, player::PlayerData& player) {
    m_configs = &configs;
    // The previous player state may be gone by now: only its user id is compared.
    const bool otherPlayer = m_player == nullptr || m_userId != player.UserId();
    m_player = &player;
    m_userId = player.UserId();
    const cfg::PBGuildConfig* table = configs.Get<cfg::PBGuildConfig>();
    const cfg::PBGuildConfigItem* settings = table != nullptr ? schema::config::GuildSettings(*table) : nullptr;
    // Copied by value, with an empty row when the table is missing, so the level and cost getters
    // need no null check.
    m_settings = settings != nullptr ? *settings : cfg::PBGuildConfigItem();
    m_emoji = configs.Get<cfg::PBKxGuildEmoji>();
    m_icons = configs.Get<cfg::PBKxGuildIcon>();
    m_activity = configs.Get<cfg::PBKxGuildActivity>();
    m_newPlayer = configs.Get<cfg::PBKxGuildNewplayerReward>();
    m_avatars = configs.Get<cfg::PBheadIcon>();
    m_badges = m_icons != nullptr ? std::make_unique<schema::config::GuildBadges>(*m_icons) : nullptr;
    if (otherPlayer) {
        // Another account (or the first one): nothing of a previous player's guild stays.
        m_held = schema::protocol::HeldGuild(m_settings.defaulticon());
        m_recommend.Clear();
        headResName.clear();
    }
    // This and `ClearCacheInput` read the settings, so they have to follow the loading above.
    draftIconId = m_settings.defaulticon();
    ClearCacheInput();
    // Taken before the handler is added, so that the first level event is compared with the real
    // starting level.
    m_lastLevel = player.Level();
    player.OnLevelChanged.Add([this] { OnLevelChanged(); });
}

int32_t GuildControler::UnlockLevel() const {
    return m_settings.activity_unlock();
}

int32_t GuildControler::NoticeLevel() const {
    return m_settings.activity_notice();
}

const cfg::PBGuildConfigItem& GuildControler::Settings() const {
    return m_configs != nullptr ? m_settings : EmptySettings();
}

bool GuildControler::IsOwner() const {
    return m_player != nullptr && schema::protocol::IsGuildOwner(guildData(), m_player->UserId());
}

// A fetch starts only for a non-zero id that differs from the held one: holding 0 and getting 57
// fetches, getting 57 again once it is held does not. The id is not stored here; the held guild
// changes with the reply. The life helps are settled with the given id at once, without waiting
// for that reply.
void GuildControler::RefreshGuildID(int32_t guildId) {
    if (guildId != 0 && guildId != guildID()) {
        ReqGuildData();
    }
    if (m_player != nullptr) {
        SettleGuildLifeHelpsAtStart(*m_player, guildId);
    }
}

void GuildControler::ReqGuildData(std::function<void(bool ok)> callback) {
    if (callback) {
        // Queued before the check for a running request, so a caller who comes in during a fetch
        // shares its outcome instead of sending a second one.
        m_pending.push_back(std::move(callback));
    }
    if (m_isSyncWithServer) {
        return;
    }
    net::Network* network = GuildServices::Network();
    if (network == nullptr) {
        platform::log::Warning("[Guild] no game connection: the guild data is not fetched");
        // The queue is moved out before the callbacks run, because a callback may call
        // `ReqGuildData` and append to `m_pending`, which would upset a loop over it.
        std::vector<std::function<void(bool)>> waiting = std::move(m_pending);
        m_pending.clear();
        for (auto& next : waiting) {
            next(false);
        }
        return;
    }
    m_isSyncWithServer = true;
    // Every continuation queued until the answer runs once, with the outcome; an exchange that ends with
    // neither callback (the request layer sent nothing: no session token) is a failure.
    const auto finished = std::make_shared<bool>(false);
    const auto finish = [this, finished](bool ok) {
        if (*finished) {
            return;
        }
        *finished = true;
        // Released before the continuations run, so that one of them can start a fresh fetch. The
        // `finished` flag is shared through a pointer because each callback below holds its own
        // copy of `finish`, and all copies must see the same flag.
        m_isSyncWithServer = false;
        std::vector<std::function<void(bool)>> waiting = std::move(m_pending);
        m_pending.clear();
        for (auto& next : waiting) {
            next(ok);
        }
    };
    const platform::Task<bool> exchange = network->GetUserGuildRequest(
        [finish](const std::string& error) {
            platform::log::Warning("[Guild] the guild data request failed: {}", error);
            finish(false);
        },
        [this, finish](const pb::GetGuildDataReply& reply) {
            if (GuildServices::Refused(reply)) {
                finish(false);
                return;
            }
            // Applied before `finish`, so the waiting callbacks already see the new guild id.
            const schema::protocol::GuildReplyResult result = m_held.ApplyGuildDataReply(reply);
            if (result.leftGuild && m_player != nullptr) {
                m_player->PreGetSimpleUser();
            }
            finish(true);
        });
    // After a normal answer this finds `finished` set and does nothing; it matters only when
    // neither callback ran.
    exchange.ContinueWith([finish] { finish(false); });
}

void GuildControler::PayGuildCreation(player::PlayerData& payer) {
    // The cost comes from the settings, but the diamonds come from `payer`, which need not be the
    // player given to `Init`.
    player::Grants(payer).MinusDiamond(Settings().guildcost(), player::EItemReason::CreateGuild);
}

// Leaves `m_held` alone and only passes on the consequences of a result: the event of the gvg
// feature, if one is installed, and the refetch of the player's own card. A failed result has no
// consequences.
void GuildControler::Adopt(const schema::protocol::GuildReplyResult& result) {
    if (!result.succeeded) {
        return;
    }
    if (result.gvgChanged) {
        if (meta::main_screen::IGvgFeature* gvg = meta::main_screen::MainScreenFeatures::Current().gvg) {
            gvg->OnOpen.Invoke();
        }
    }
    if ((result.adopted || result.refetchOwnCard) && m_player != nullptr) {
        m_player->PreGetSimpleUser();
    }
}

void GuildControler::ClearGuildData() {
    // An empty reply takes the same path as a server answer, so leaving a guild locally follows
    // the same rules as being told of it.
    pb::GetGuildDataReply none;
    m_held.ApplyGuildDataReply(none);
    if (m_player != nullptr) {
        m_player->PreGetSimpleUser();
    }
}

void GuildControler::UpdateRecommendGuildData(const pb::GuildElem& data) {
    schema::protocol::ReplaceRecommendedGuild(m_recommend, data);
}

// `done` runs only after an accepted reply, once the new list is in place. Without a connection,
// on an error or on a refusal it is not called and the old list stays, so a caller must not rely
// on it for cleanup.
void GuildControler::RequestRecommendGuildList(std::function<void()> done) {
    net::Network* network = GuildServices::Network();
    if (network == nullptr) {
        platform::log::Warning("[Guild] no game connection: no recommended guilds");
        return;
    }
    (void)network->GetRecommendGuildListRequest(
        [](const std::string& error) { platform::log::Warning("[Guild] recommend failed: {}", error); },
        [this, done = std::move(done)](const pb::GetRecommendGuildListReply& reply) {
            if (GuildServices::Refused(reply)) {
                return;
            }
            m_recommend = reply.guildlist();
            if (done) {
                done();
            }
        });
}

bool GuildControler::CanReqLife() const {
    const pb::UserGuild* self = userGuild();
    const int64_t now = m_player != nullptr ? m_player->SeverTimeNow() : 0;
    // Without guild data for the player the last request time is passed as absent, not as 0, so
    // the rule can tell the two apart.
    return schema::config::CanRequestLives(
        Settings(), self != nullptr ? std::optional<int64_t>(self->lastrefreshtime()) : std::nullopt, now);
}

int64_t GuildControler::GetReqLifeCd() const {
    const pb::UserGuild* self = userGuild();
    // A last request time of 0 or less means there is nothing to wait for.
    if (self == nullptr || self->lastrefreshtime() <= 0) {
        return 0;
    }
    const int64_t now = m_player != nullptr ? m_player->SeverTimeNow() : 0;
    return schema::config::LivesRequestWait(Settings(), self->lastrefreshtime(), now);
}

std::string GuildControler::FormatCd(int64_t seconds) {
    return schema::config::FormatLivesRequestWait(seconds);
}

void GuildControler::SetUserGuild(const pb::UserGuild& self) {
    // The data is wrapped as a reply with code 0 so that it enters `m_held` through the handling
    // used for real replies.
    pb::SendGuildLifeMsgReply reply;
    reply.mutable_commonreply()->set_code(0);
    *reply.mutable_guildself() = self;
    m_held.ApplySendLifeMsgReply(reply);
}

const cfg::PBKxGuildIconItem* GuildControler::GetGuildIconConfig(int32_t id) const {
    return m_badges != nullptr ? m_badges->Find(id) : nullptr;
}

const cfg::PBKxGuildActivityItem* GuildControler::GetActiveConfig(int32_t active) const {
    return m_activity != nullptr ? schema::config::GuildActivityTier(*m_activity, active) : nullptr;
}

// Tells whether the welcome pack is still missing from the reward history, not how old the account
// is. When the pack or the player data is unavailable the answer is false, and the entry paths go
// on without the opening panel.
bool GuildControler::IsNewPlayer() const {
    const cfg::RewardPack* pack = m_newPlayer != nullptr ? schema::config::GuildWelcomePack(*m_newPlayer) : nullptr;
    if (pack == nullptr || m_player == nullptr || m_player->Data() == nullptr) {
        return false;
    }
    return !m_player->Data()->rewardhistory().contains(pack->reward());
}

std::vector<std::pair<int32_t, int32_t>> GuildControler::ClaimWelcomePack() {
    std::vector<std::pair<int32_t, int32_t>> granted;
    // This check also guarantees that `m_newPlayer`, its pack and `m_player` exist, which the
    // lines below dereference without testing.
    if (!IsNewPlayer()) {
        return granted;
    }
    const cfg::RewardPack& pack = *schema::config::GuildWelcomePack(*m_newPlayer);
    if (const auto items = schema::config::RewardPackItems(pack)) {
        for (const schema::config::ItemCount& item : *items) {
            granted.emplace_back(item.itemId, item.count);
        }
    }
    // The history entry set in this callback turns `IsNewPlayer` false, so a later call returns an
    // empty list and grants nothing twice.
    player::Grants(*m_player).Claim(granted, player::EItemReason::GuildNewPlayerReward,
                                    [this, &pack] { m_player->SetRewardHistory(pack.reward(), true); });
    return granted;
}

// The player's own pick is remembered in `headResName`, so it stays the same until `Init` meets
// another user; for others each call draws again.
std::string GuildControler::GetRandAvatar(bool isSelf) {
    if (isSelf && !headResName.empty()) {
        return headResName;
    }
    if (m_avatars == nullptr || m_avatars->avatars().empty()) {
        return GetDefaultAvatar();
    }
    static std::mt19937 engine{std::random_device{}()};
    // Both bounds are inclusive: 8 avatars give indices 0 to 7. The empty table has to be turned
    // away above, since a range from 0 to -1 is not valid.
    std::uniform_int_distribution<int> pick(0, m_avatars->avatars_size() - 1);
    std::string res = m_avatars->avatars(pick(engine)).headres();
    if (isSelf) {
        headResName = res;
    }
    return res;
}

// The order of the checks decides what the player sees: level first, then connection, then welcome
// pack. With an unlock level of 20, level 19 gets the opening page even when offline, and level 20
// goes on.
void GuildControler::EnterGuild() {
    if (m_player == nullptr) {
        platform::log::Warning("[Guild] no player state: the guild entry does nothing");
        return;
    }
    if (m_player->Level() < UnlockLevel()) {
        Push(kClubOpeningPage);
        return;
    }
    if (GuildServices::IsOffline()) {
        if (ui::UIManager* panels = GuildServices::Panels()) {
            panels->PromptOffline(true, true);
        }
        return;
    }
    if (!IsNewPlayer()) {
        TryEnterGuild();
        return;
    }
    // The panel does not wait for these requests; the recommended list is asked for after the
    // guild data has ended, whether that succeeded or not.
    ReqGuildData([this](bool) { RequestRecommendGuildList(); });
    Push(kOpeningPanel);
}

void GuildControler::TryEnterGuild() {
    if (guildID() != 0) {
        // Listeners are told before the main panel is pushed. Which panel appears depends on the
        // held id; nothing is fetched here.
        OnOpenGuildChanged.Invoke();
        Push(kMainPanel);
    } else {
        Push(kEnterPanel);
    }
}

void GuildControler::OpenGuildById(int32_t guildId) {
    if (guildId == 0 || m_player == nullptr) {
        return;
    }
    if (m_player->Level() < UnlockLevel()) {
        Push(kClubOpeningPage);
        return;
    }
    ui::UIManager* panels = GuildServices::Panels();
    if (GuildServices::IsOffline()) {
        if (panels != nullptr) {
            panels->PromptOffline(true, true);
        }
        return;
    }
    // A further tap during a detail request is dropped. `TryEnterGuildById` tests the flag again
    // because the opening panel can call it much later.
    if (_isRequestGuild) {
        return;
    }
    if (IsNewPlayer()) {
        if (panels != nullptr) {
            // The wanted guild id travels in the callback, so the lookup can go on from the
            // opening panel.
            panels->Push(kOpeningPanel,
                         std::any(UIGuildOpeningPanel::OpenParam{
                             .usercard = true, .callback = [this, guildId] { TryEnterGuildById(guildId); }}));
        }
        return;
    }
    TryEnterGuildById(guildId);
}

void GuildControler::TryEnterGuildById(int32_t guildId) {
    net::Network* network = GuildServices::Network();
    if (network == nullptr || _isRequestGuild) {
        return;
    }
    _isRequestGuild = true;
    (void)network->GetGuildDetailRequest(
        guildId,
        [this](const std::string&) {
            _isRequestGuild = false;
            if (ui::UIManager* panels = GuildServices::Panels()) {
                panels->PromptOffline(true, true);
            }
        },
        [this, guildId](const pb::GetGuildDetailReply& reply) {
            // Cleared ahead of the early returns below, so that a refused reply does not block the
            // next lookup.
            _isRequestGuild = false;
            if (GuildServices::Refused(reply)) {
                return;
            }
            ui::UIManager* panels = GuildServices::Panels();
            if (panels == nullptr) {
                return;
            }
            // The player's own guild opens its info panel without a parameter; another guild's
            // panel is handed the guild from this reply.
            if (guildId == guildID()) {
                panels->Open("UI_GuildInfoPanel");
                return;
            }
            if (panels->IsLoaded("UI_OtherGuildInfoPanel")) {
                // That guild's card is already up under the player card: the player card goes instead.
                panels->Close("UI_UserCard");
                return;
            }
            panels->Open("UI_OtherGuildInfoPanel", std::any(reply.guild()));
        });
}

void GuildControler::SuitGamesTryCheckGuildAccess(std::function<void()> action) {
    if (m_player == nullptr) {
        return;
    }
    if (m_player->Level() < UnlockLevel()) {
        Push(kClubOpeningPage);
        return;
    }
    if (IsNewPlayer()) {
        ReqGuildData([this](bool) { RequestRecommendGuildList(); });
        Push(kOpeningPanel);
        return;
    }
    // Kept in a member, so a second call during the fetch replaces the first action. Both
    // continuations still run, but the first takes the action and the second finds none, so it
    // runs once.
    TryCheckGuildAccessAction = std::move(action);
    // The outcome is ignored: after a failed fetch the check goes on with the guild id already
    // held.
    ReqGuildData([this](bool) { SuitGamesNextCheckGuildAccess(); });
}

void GuildControler::SuitGamesNextCheckGuildAccess() {
    if (guildID() != 0) {
        // Moved out and reset before the call, so the action may itself start another check
        // without its new action being wiped. The explicit null is needed because a moved-from
        // std::function has an unspecified state.
        std::function<void()> action = std::move(TryCheckGuildAccessAction);
        TryCheckGuildAccessAction = nullptr;
        if (action) {
            action();
        }
        return;
    }
    // The entry panel appears only once the list has arrived. The action stays stored, so a later
    // call of this method with a guild joined still runs it.
    RequestRecommendGuildList([] { Push(kEnterPanel); });
}

void GuildControler::ClearCacheInput() {
    inputGuildName.clear();
    inputGuildDes.clear();
    requireLevel = 0;
    panelType = PanelType::Join;
    // The flag is the inverse of the setting: guilds that are open by default start with false.
    guildPremission = !schema::config::NewGuildOpenByDefault(Settings());
}

void GuildControler::OnLevelChanged() {
    if (m_player == nullptr) {
        return;
    }
    const int32_t level = m_player->Level();
    const int32_t before = m_lastLevel;
    m_lastLevel = level;
    // With an unlock level of 20, going from 19 to 20 passes and going from 20 to 21 stops here.
    // An event without a change stops too, such as a second handler run for the same level-up,
    // because `m_lastLevel` was updated by the first.
    if (level != UnlockLevel() || before == level) {
        return;
    }
    if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
        // The entry is handed to the view manager instead of being opened here; when it runs,
        // `EnterGuild` makes all its checks afresh.
        views->RegisterView(ui::ViewSourceType::Guild, ui::ViewType::SystemUnlock, [this] { EnterGuild(); });
    }
}

} // namespace orvel::social::guild
