/*
 * Runs guild tests over the real network classes against a local development server. Requests pass
 * through `m_network` and `m_http` to the server, and their replies come in as the frame hook
 * pumps `m_client`, so a test has to run frames to see an answer. The helpers that join, tap, type
 * and open panels therefore end by running frames or waiting. The controller is a single shared
 * instance, reset on the way in and on the way out so that no guild state passes between tests.
 */
#include "GuildFixture.h"

#include "GuildRoutes.h"
#include "meta/story/pages/OpeningPages.h"
#include "platform/device/Environment.h"
#include "platform/ui/input/EventData.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/widgets/InputField.h"
#include "player/PlayerData.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "shell/time/TimeManager.h"
#include "social/guild/GuildControler.h"
#include "support/FrameRuns.h"
#include "ui/framework/popups/ViewManagerInstall.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

namespace orvel::test {

GuildFixture::GuildFixture() {
    EXPECT_TRUE(m_server.Start());
    // The server's clock is the client's, so every entry of the world reads "now".
    Player().RefreshServerTime(Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp());
    meta::story::RegisterOpeningPages();
    profile::widgets::UIUserCardBtnTrigger::RegisterType();
    tools::devserver::AddGuildRoutes(m_server, {.now = [this] { return Player().SeverTimeNow(); },
                                                .nameOf = [](std::string_view) { return std::string("Mia"); }});
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_client.Pump(); });
    platform::device::Settings settings;
    settings.gameHost = m_server.Host();
    m_netDevice = std::make_unique<platform::device::Device>(
        platform::device::DeviceOptions{.dataDir = m_dir / "net",
                                        .settingsPath = std::nullopt,
                                        .settings = std::move(settings),
                                        .env = platform::device::FixedEnvironment({})});
    m_netDevice->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
    Player().Data()->set_user_id(kUserId);
    Player().Data()->set_user_name("Mia");
    SetLevel(30);
    // Saved only after the id, name and level are set, so the stored copy agrees with the one in
    // memory.
    m_local->Local().SavePlayerData(*Player().Data());
    m_http = std::make_unique<net::Http>(
        net::HttpOptions{.client = m_client, .device = *m_netDevice, .localData = &m_local->Local(), .country = [] {
                             return std::string("FR");
                         }});
    m_network = std::make_unique<net::Network>(net::NetworkOptions{
        .http = *m_http, .localData = &m_local->Local(), .liveUserId = [] { return std::string(kUserId); }});
    // A hand-made entry reply gives the session its token and account without a login request.
    pb::EntergameReply entered;
    entered.set_usertoken("token");
    entered.mutable_commonreply()->set_code(0);
    entered.set_servertimenowstamp(1767000000);
    entered.mutable_user()->set_accountid(kUserId);
    m_network->Session().ApplyEntergameReply(entered, 0.0);
    // Drops whatever instance is left from before, so that the composition below sets up a fresh
    // controller.
    social::guild::GuildControler::ResetInstance();
    m_guilds = std::make_unique<social::guild::GuildComposition>(social::guild::GuildServices{
        .network = [this] { return m_network.get(); },
        .filter =
            [](std::string& text) {
                // The search resumes at the place just masked, and the mask does not contain the
                // word, so the loop ends. "darn darn" is masked at 0, then at 5.
                for (size_t at = text.find("darn"); at != std::string::npos; at = text.find("darn", at)) {
                    text.replace(at, 4, "****");
                }
            }});
    social::guild::GuildComposition::InitGuildController(*m_configs, Player());
}

GuildFixture::~GuildFixture() {
    // The panels close and get their frames while the controller and network still exist. After
    // that the parts go in reverse order of construction, with `m_network` before the `m_http` it
    // was built on.
    m_manager->CloseAll();
    Settle(10);
    m_guilds.reset();
    social::guild::GuildControler::ResetInstance();
    m_network.reset();
    m_http.reset();
}

void GuildFixture::Join(int32_t guildId) {
    bool joined = false;
    (void)m_network->GetApplyGuildRequest(guildId, {}, [&](const pb::ApplyGuildReply& reply) {
        social::guild::GuildControler& guilds = social::guild::GuildControler::Instance();
        // The reply is applied to the state already held and the result adopted, so the controller
        // knows its guild without a separate guild-data request.
        guilds.Adopt(guilds.Held().ApplyApplyReply(reply));
        joined = true;
    });
    // Keeps `joined` alive until the reply has written to it. A failed assertion here leaves only
    // this helper, not the test that called it.
    ASSERT_TRUE(WaitFor([&] { return joined; }));
}

void GuildFixture::Type(std::string_view panel, std::string_view field, const std::string& text) {
    // The tap comes first to give the field the focus, as the key presses below name no target.
    Tap(panel, field, 2);
    // What the field held before goes first.
    if (auto* input = Find(panel, field)->GetComponent<platform::ui::InputField>()) {
        // The number of presses is fixed from the text before the first one, so the loop does not
        // depend on how quickly the field shrinks.
        for (size_t i = input->GetText().size(); i > 0; --i) {
            m_ui.GetTestInput().PressKey(platform::ui::KeyCode::Backspace);
        }
    }
    m_ui.GetTestInput().TypeText(text);
    m_ui.GetTestInput().PressKey(platform::ui::KeyCode::Return);
    DrainAnswered(20);
}

void GuildFixture::OpenAndWait(std::string_view panel, std::any param) {
    m_manager->Push(panel, std::move(param));
    DrainAnswered(60);
}

void GuildFixture::Tap(std::string_view panel, std::string_view child, int frames) {
    // The base tap runs no frames of its own; they are left to the drain, which also waits for
    // requests the tap sent.
    LevelPanelContentTest::Tap(panel, child, 0);
    DrainAnswered(frames);
}

void GuildFixture::DrainAnswered(int frames) {
    // Gives up after eight seconds. That marks the test as failed but lets it go on.
    EXPECT_TRUE(RunFramesUntilAnswered(m_engine, m_client, frames, std::chrono::seconds(8))) << "requests still out";
}

void GuildFixture::SetLevel(int32_t level) {
    // Raises no event, so a test that needs listeners to notice must invoke `OnLevelChanged`
    // itself.
    Player().Data()->set_level(level);
}

} // namespace orvel::test
