#pragma once
// What the guild controller and the guild panels ask of the program, installed by the guild composition.
//
//   GuildServices::Install({.network = [&] { return connection.Network(); },
//                           .filter = [&](std::string& text) { words.Filter(text); }});
//   if (net::Network* network = GuildServices::Network()) { (void)network->GetGuildMsgsRequest(...); }
//   label = GuildServices::Filter(message.content());
//
// Empty slots: no request layer (every guild request is skipped, logged once per call site by the caller)
// and no word filter (texts are shown as they came). The player state, the config tables and the panel
// manager come from the shared UI seams. Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}
namespace orvel::net {
class Network;
}
namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::social::guild {

struct GuildServices {
    // The game connection's request layer; null while there is none.
    std::function<net::Network*()> network{};
    // `DirtyWord.Filter`: masks the listed words in place.
    std::function<void(std::string& text)> filter{};

    static void Install(GuildServices services);
    static const GuildServices& Current();

    static net::Network* Network();
    // No request layer, or the layer is offline.
    static bool IsOffline();
    // The text after the word filter.
    static std::string Filter(std::string text);
    static player::PlayerData* Player();
    static shell::ConfigManager* Configs();
    static ui::UIManager* Panels();
    // A reply whose code is not 0: its server error toast is shown. False for a reply with code 0.
    static bool Refused(const google::protobuf::Message& reply);
    // Shows the server error toast of a code (nothing without a panel manager).
    static void ShowErrCode(int32_t code);
    static void ShowTip(const std::string& text);
    // The "Match3" text of a key; `fallback` when the table lacks it.
    static std::string Localize(std::string_view key, std::string_view fallback);
};

} // namespace orvel::social::guild
