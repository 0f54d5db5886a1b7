/*
 * Gives the guild code one place to reach the network, word filter, player data and panels. The
 * installed hooks live in a slot of the platform context and are read on each call, so a new
 * Install takes effect at once. Until then the calls report no network, count as offline and leave
 * texts unfiltered.
 */
#include "social/guild/GuildServices.h"

#include "net/Network.h"
#include "platform/core/Context.h"
#include "schema/protocol/ReplyStatus.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

namespace orvel::social::guild {

namespace {

struct GuildServicesInstalledSeam {
    GuildServices value;
};
GuildServices& Installed() {
    return platform::ContextSlot<GuildServicesInstalledSeam>().value;
}

} // namespace

void GuildServices::Install(GuildServices services) {
    // Replaces the whole set: a hook left empty in `services` clears the one installed before.
    Installed() = std::move(services);
}

const GuildServices& GuildServices::Current() {
    return Installed();
}

net::Network* GuildServices::Network() {
    // The hook is asked each time, so two calls may return different layers.
    return Installed().network ? Installed().network() : nullptr;
}

bool GuildServices::IsOffline() {
    net::Network* network = Network();
    return network == nullptr || network->IsOffline();
}

std::string GuildServices::Filter(std::string text) {
    if (Installed().filter) {
        Installed().filter(text);
    }
    return text;
}

player::PlayerData* GuildServices::Player() {
    return ui::UIServices::Player();
}

shell::ConfigManager* GuildServices::Configs() {
    return ui::UIServices::Configs();
}

ui::UIManager* GuildServices::Panels() {
    return ui::level::LevelPanelServices::Manager();
}

bool GuildServices::Refused(const google::protobuf::Message& reply) {
    if (schema::protocol::ReplySucceeded(reply)) {
        return false;
    }
    // A reply without a code is shown as -1.
    ShowErrCode(schema::protocol::ReplyCode(reply).value_or(-1));
    return true;
}

void GuildServices::ShowErrCode(int32_t code) {
    if (ui::UIManager* panels = Panels()) {
        panels->ShowErrCode(code);
    }
}

std::string GuildServices::Localize(std::string_view key, std::string_view fallback) {
    std::string text = ui::Match3Text(key);
    // A missing text is recognised by getting the key itself back, so a text identical to its key
    // also yields the fallback.
    return text == key ? std::string(fallback) : text;
}

void GuildServices::ShowTip(const std::string& text) {
    if (ui::UIManager* panels = Panels()) {
        panels->ShowTip(text);
    }
}

} // namespace orvel::social::guild
