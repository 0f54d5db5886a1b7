/*
 * Plugs the guild into the program's service registries and forwards their questions to the
 * `GuildControler` singleton, so no guild state is kept here. The constructor installs the
 * services and pointers to its own members; the destructor withdraws them, which is why the object
 * has to live as long as the registries may use them. The controller gets its config and player
 * separately, through `InitGuildController`.
 */
#include "social/guild/GuildComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "net/Network.h"
#include "platform/core/Log.h"
#include "profile/widgets/CardServices.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildMsgItems.h"
#include "social/guild/GuildRankRows.h"
#include "social/guild/UIGuildEnterPanel.h"
#include "social/guild/UIGuildInfoPanels.h"
#include "social/guild/UIGuildMainPanel.h"
#include "social/guild/UIGuildNoticePanel.h"
#include "social/guild/UIGuildRankPanel.h"
#include "social/guild/UIGuildSearchPanels.h"
#include "social/guild/UIGuildSettingsPanels.h"
#include "social/guild/UILiveGetPanel.h"

#include <fmt/format.h>

namespace orvel::social::guild {

void RegisterGuildTypes() {
    // The initialiser of a local static runs once, so building a second composition does not
    // register the types again.
    static const bool registered = [] {
        GuildBaseMsgItem::RegisterTypes();
        RegisterGuildRankTypes();
        UIGuildMainPanel::RegisterType();
        UIGuildNoticePanel::RegisterType();
        UIGuildEnterPanel::RegisterType();
        UIGuildEditInfoPanel::RegisterType();
        UIGuildChangeGuildIconPanel::RegisterType();
        UIGuildInfoPanel::RegisterType();
        UIOtherGuildInfoPanel::RegisterType();
        UIGuildDescPanel::RegisterType();
        UIGuildSearchPanel::RegisterType();
        UIGuildOpeningPanel::RegisterType();
        UILiveGetPanel::RegisterType();
        UIGuildRankPanel::RegisterType();
        return true;
    }();
    (void)registered;
}

// `m_unlocks` takes the unlocks installed so far, and must do so before the body installs it.
// Taken afterwards, it would wrap itself and `AchievementUnlockLevel` would call itself without
// end. The earlier object is held by reference, so it must outlive this one.
GuildComposition::GuildComposition(GuildServices services) : m_unlocks(meta::story::StoryServices::Unlocks()) {
    GuildServices::Install(std::move(services));
    RegisterGuildTypes();
    // The current set is copied, changed in one field and installed again, which keeps the
    // features that others have put there.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.guild = &m_feature;
    meta::main_screen::MainScreenFeatures::Install(features);
    meta::story::StoryServices::SetUnlocks(&m_unlocks);
    ui::level::LevelEventServices::SetGuild(&m_levelGuild);
    profile::widgets::CardServices::SetOpenGuild(
        [](int32_t guildId) { GuildControler::Instance().OpenGuildById(guildId); });
}

GuildComposition::~GuildComposition() {
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // The address is compared first, here and for the unlocks and the level guild below, so that
    // an object installed by someone else in the meantime stays in place.
    if (features.guild == &m_feature) {
        features.guild = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
    if (&meta::story::StoryServices::Unlocks() == &m_unlocks) {
        meta::story::StoryServices::SetUnlocks(nullptr);
    }
    if (&ui::level::LevelEventServices::Guild() == &m_levelGuild) {
        ui::level::LevelEventServices::SetGuild(nullptr);
    }
    profile::widgets::CardServices::SetOpenGuild({});
    GuildServices::Install({});
}

void GuildComposition::InitGuildController(shell::ConfigManager& configs, player::PlayerData& player) {
    GuildControler::Instance().Init(configs, player);
}

// The suit id travels as decimal text, so 1203 is sent as "1203". `done` gets false without a
// guild or a connection, on a request error and on a reply that reports failure. Both callbacks
// hold their own copy of it, as they outlive this call.
void GuildComposition::AnnounceSuit(int32_t suitId, std::function<void(bool sent)> done) {
    GuildControler& guilds = GuildControler::Instance();
    net::Network* network = GuildServices::Network();
    if (guilds.guildID() == 0 || network == nullptr) {
        if (done) {
            done(false);
        }
        return;
    }
    (void)network->GetSendGuildMsgRequest(
        guilds.guildID(), pb::SuitGet, fmt::format("{}", suitId),
        [done](const std::string& error) {
            platform::log::Warning("[Guild] the outfit announcement failed: {}", error);
            if (done) {
                done(false);
            }
        },
        [done](const pb::SendGuildMsgReply& reply) {
            if (done) {
                // An answer alone is not success: the status inside the reply decides.
                done(schema::protocol::ReplySucceeded(reply));
            }
        });
}

int32_t GuildComposition::Feature::ActivityNoticeLevel() {
    return GuildControler::Instance().NoticeLevel();
}

// The registration is a member, so it lives exactly as long as the feature it names.
GuildComposition::Feature::Feature()
    : m_registration(
          meta::main_screen::MainScreenEntryProviders::Register(meta::main_screen::main_entries::kGuild, *this)) {}

void GuildComposition::Feature::Open() {
    GuildControler::Instance().EnterGuild();
}

int64_t GuildComposition::Feature::GuildId() {
    return GuildControler::Instance().guildID();
}

std::string GuildComposition::Feature::GuildName() {
    const pb::GuildElem* guild = GuildControler::Instance().guildData();
    // No guild data gives an empty name, not an error.
    return guild != nullptr ? guild->guildbase().name() : std::string();
}

int32_t GuildComposition::Feature::GuildBadge() {
    const GuildControler& guilds = GuildControler::Instance();
    // The icon id is asked for only inside a guild; outside one the badge is 0.
    return guilds.InGuild() ? guilds.guildIconId() : 0;
}

int32_t GuildComposition::Unlocks::GuildUnlockLevel() const {
    // Answered from the guild settings that the controller read in `Init`, unlike the achievement
    // level, which is passed on to the earlier unlocks.
    return GuildControler::Instance().UnlockLevel();
}

bool GuildComposition::LevelGuild::IsJoinAnyGuild() const {
    // Id 0 stands for having no guild, the same test that `AnnounceSuit` makes.
    return GuildControler::Instance().guildID() != 0;
}

int32_t GuildComposition::LevelGuild::GuildId() const {
    return GuildControler::Instance().guildID();
}

void GuildComposition::LevelGuild::EnterGuild() {
    GuildControler::Instance().EnterGuild();
}

} // namespace orvel::social::guild
