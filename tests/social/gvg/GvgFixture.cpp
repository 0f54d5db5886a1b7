/*
 * Builds the guild battle's test surroundings around a level panel test: a loopback server with
 * the guild and battle routes, a client pumped by the engine's frames, a session entered as the
 * test user, and the guild, battle and reward pieces above them. The event controller picks its
 * server at each call, a scripted one or the request layer, and replies are taken in while frames
 * run, so waiting for one means running frames. Several pieces register in process-wide state,
 * which the destructor takes back while the objects behind it still exist.
 */
#include "GvgFixture.h"

#include "GuildRoutes.h"
#include "GvgRoutes.h"
#include "liveops/activity/UIActivityCountdown.h"
#include "meta/story/pages/OpeningPages.h"
#include "player/FeatureControllers.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "social/guild/GuildControler.h"
#include "social/gvg/GvgPanels.h"
#include "support/FrameRuns.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

namespace orvel::test {

namespace {

// Returns a reference to a static slot, so the same call serves for reading and for assigning. The
// slot outlives a fixture, which is why the destructor sets it to null.
social::gvg::IGvgServer*& Scripted() {
    static social::gvg::IGvgServer* scripted = nullptr;
    return scripted;
}
social::gvg::IGvgServer*& Wired() {
    static social::gvg::IGvgServer* wired = nullptr;
    return wired;
}

} // namespace

void GvgFixture::Script(social::gvg::IGvgServer* server) {
    Scripted() = server;
}

GvgFixture::GvgFixture()
    : LevelPanelContentTest(
          [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences& prefs) {
              // This lambda goes to the base constructor, at a time when the members of this class
              // do not exist yet. The server is therefore looked up in the static slots on each
              // call, with the scripted one winning over the wired one, and the club id is read on
              // each call too.
              factories.Set(player::FeatureSlot::GvgController, [&configs, &prefs](player::PlayerData& player) {
                  return std::unique_ptr<player::IFeatureController>(
                      std::make_unique<social::gvg::GVGController>(social::gvg::GvgContext{
                          .player = player,
                          .configs = configs,
                          .server = []() { return Scripted() != nullptr ? Scripted() : Wired(); },
                          .guildId = [] { return social::guild::GuildControler::Instance().guildID(); },
                          .prefs = &prefs,
                      }));
              });
          }) {
    EXPECT_TRUE(m_server.Start());
    // Sets the player's server clock from local time. The guild routes below and `RunEvent` read
    // the same clock, so both sides agree on what is now.
    Player().RefreshServerTime(Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp());
    meta::story::RegisterOpeningPages();
    profile::widgets::UIUserCardBtnTrigger::RegisterType();
    tools::devserver::AddGuildRoutes(m_server, {.now = [this] { return Player().SeverTimeNow(); },
                                                .nameOf = [](std::string_view) { return std::string("Mia"); }});
    tools::devserver::AddGvgRoutes(m_server);
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_client.Pump(); });
    // The host must be in the settings before the device is built, because the settings are moved
    // into it.
    platform::device::Settings settings;
    settings.gameHost = m_server.Host();
    m_netDevice = std::make_unique<platform::device::Device>(
        platform::device::DeviceOptions{.dataDir = m_dir / "net",
                                        .settingsPath = std::nullopt,
                                        .settings = std::move(settings),
                                        .env = platform::device::FixedEnvironment({})});
    m_netDevice->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The same id goes into the player data, the live user id and the enter-game reply; they have
    // to agree. The save comes after id, name and level, so the stored copy holds all three.
    Player().Data()->set_user_id(kUserId);
    Player().Data()->set_user_name("Mia");
    SetLevel(30);
    m_local->Local().SavePlayerData(*Player().Data());
    m_http = std::make_unique<net::Http>(
        net::HttpOptions{.client = m_client, .device = *m_netDevice, .localData = &m_local->Local(), .country = [] {
                             return std::string("FR");
                         }});
    m_network = std::make_unique<net::Network>(net::NetworkOptions{
        .http = *m_http, .localData = &m_local->Local(), .liveUserId = [] { return std::string(kUserId); }});
    // A hand-made reply gives the session its token without a login round trip.
    pb::EntergameReply entered;
    entered.set_usertoken("token");
    entered.mutable_commonreply()->set_code(0);
    entered.set_servertimenowstamp(1767000000);
    entered.mutable_user()->set_accountid(kUserId);
    m_network->Session().ApplyEntergameReply(entered, 0.0);
    // The guild controller is a singleton; resetting it first keeps an earlier test's club out of
    // this one.
    social::guild::GuildControler::ResetInstance();
    m_guilds = std::make_unique<social::guild::GuildComposition>(
        social::guild::GuildServices{.network = [this] { return m_network.get(); }, .filter = [](std::string&) {}});
    social::guild::GuildComposition::InitGuildController(*m_configs, Player());
    // The network is looked up at each call, so the server object holds no pointer of its own to
    // it.
    m_gvgServer = std::make_unique<social::gvg::NetworkGvgServer>([this] { return m_network.get(); });
    Wired() = m_gvgServer.get();
    m_gvg = std::make_unique<social::gvg::GvgComposition>(
        social::gvg::GvgCompositionOptions{.configs = m_configs.get(), .player = [this] { return &Player(); }});
    social::gvg::UIActivityGVGPanel::Self() = {};
    // The page's countdown reads the event's remaining time, as the activity framework's resolver gives it.
    liveops::activity::UIActivityCountdown::SetSourceResolver(
        [this](liveops::activity::CountdownType type) -> const player::IActivitySurplusTime* {
            return type == liveops::activity::CountdownType::GuildGVG ? social::gvg::GVGController::Of(Player())
                                                                      : nullptr;
        });
    ui::GameLogic::AddFlow(std::make_unique<ui::ClaimReward>(ui::ClaimReward::Services{
        .ui = m_manager.get(),
        .addItems = [this](std::span<const ui::ClaimReward::Reward> rewards, player::EItemReason reason) {
            player::Grants(Player()).AddItem(rewards, reason);
        }}));
}

// Panels are closed and given ten frames while the network and controllers still exist. Then the
// flow and the resolver, whose lambdas capture this fixture, are dropped. The network goes before
// the HTTP layer it was built on.
GvgFixture::~GvgFixture() {
    m_manager->CloseAll();
    Settle(10);
    ui::GameLogic::Clear();
    liveops::activity::UIActivityCountdown::SetSourceResolver({});
    Script(nullptr);
    Wired() = nullptr;
    m_gvg.reset();
    m_guilds.reset();
    social::guild::GuildControler::ResetInstance();
    social::gvg::UIActivityGVGPanel::Self() = {};
    m_network.reset();
    m_http.reset();
}

social::gvg::GVGController& GvgFixture::Gvg() {
    social::gvg::GVGController* gvg = social::gvg::GVGController::Of(Player());
    EXPECT_NE(gvg, nullptr);
    return *gvg;
}

// A failed wait ends only this function, not the test that called it.
void GvgFixture::Join(int32_t guildId) {
    bool joined = false;
    (void)m_network->GetApplyGuildRequest(guildId, {}, [&](const pb::ApplyGuildReply& reply) {
        social::guild::GuildControler& guilds = social::guild::GuildControler::Instance();
        // The reply is applied to the club state held now, and the result becomes the new held
        // state.
        guilds.Adopt(guilds.Held().ApplyApplyReply(reply));
        joined = true;
    });
    ASSERT_TRUE(WaitFor([&] { return joined; }));
}

void GvgFixture::SetLevel(int32_t level) {
    Player().Data()->set_level(level);
}

// The start lies an hour back, so the event has begun whatever state is asked for. The entry goes
// in first, then the group, then the state for the same activity id. A test may call this again to
// move the event to another state.
void GvgFixture::RunEvent(int32_t state, std::string_view activityData) {
    pb::ActivityEntry entry;
    entry.set_aid(social::gvg::GVGController::kActivityId);
    entry.set_version(1);
    entry.set_stime(Player().SeverTimeNow() - 3600);
    // Half an hour over three days: the countdown reads the same however long the test took.
    entry.set_etime(Player().SeverTimeNow() + 3 * 86400 + 1800);
    Gvg().InitData(entry);
    Gvg().UpdateGroupId(1);
    Gvg().RefreshGVGState(entry.aid(), state, activityData);
}

void GvgFixture::DrainAnswered(int frames) {
    // A request still out after eight seconds is reported, but the test goes on.
    EXPECT_TRUE(RunFramesUntilAnswered(m_engine, m_client, frames, std::chrono::seconds(8))) << "requests still out";
}

} // namespace orvel::test
