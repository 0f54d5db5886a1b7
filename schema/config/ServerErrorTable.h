#pragma once
// The server error table: what a non-zero result code of a game API reply shows.
//
// Two readers: the toast a feature shows for the code of its own reply (`ErrorToastKey`, whatever the level),
// and the handling of the request layer's server-error event (`ServerErrorResponseFor`, by the row's level).

#include "common_error_code.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Raised by the client itself when a guild request fails in transport.
inline constexpr int32_t kTransportErrorCode = 107;
// A level-2 row whose `id` (not its key) is this gets the guild-titled prompt that closes only itself.
inline constexpr int32_t kGuildPromptErrorId = 147;

// The row of a result code (rows are addressed by the map key only), or null.
const cfg::ErrorCodeItem* FindServerError(const cfg::ServerError& table, int32_t code);

// The localization key ("Match3") of the toast for a code; nothing for a code without a row. A missing table
// (null) shows nothing either.
std::optional<std::string> ErrorToastKey(const cfg::ServerError* table, int32_t code);

struct ServerErrorResponse {
    enum class Kind { Nothing, Toast, Prompt };
    enum class Button { CloseOnly, CloseAllPanels, RestartGame };

    Kind kind = Kind::Nothing;
    // Localization keys ("Match3"): the toast's or the prompt's text, and the prompt's title. Empty for the
    // generic prompt of a code without a row, whose text is `content` as it stands.
    std::string textKey;
    std::string titleKey;
    std::string content;
    Button button = Button::CloseOnly;
};

// The handling of a non-zero code raised by the request layer, `msg` being the reply's message text:
//   no row: prompt "UI_network_failed" / "Server Error: <code>\n<msg>", closing only itself;
//   level 1: toast; level 2: prompt "UI_network_failed" closing all panels, or "UI_GuildMainPanel_button3"
//   closing only itself when the row's id is 147; level 3: prompt "UI_network_failed" restarting the game;
//   any other level: nothing.
// A missing table (null) is handled as a code without a row. Whether a prompt is already open (then nothing
// is shown) is the caller's test.
ServerErrorResponse ServerErrorResponseFor(const cfg::ServerError* table, int32_t code, std::string_view msg);

} // namespace orvel::schema::config
