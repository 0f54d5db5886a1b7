/*
 * Looks up result codes in the server error table and turns them into display instructions;
 * showing them is left to the caller. ErrorToastKey and ServerErrorResponseFor share
 * FindServerError and both treat a null table like a missing row, but the first ignores the row's
 * level while the second chooses by it.
 */
#include "schema/config/ServerErrorTable.h"

#include <fmt/format.h>

namespace orvel::schema::config {

const cfg::ErrorCodeItem* FindServerError(const cfg::ServerError& table, int32_t code) {
    const auto it = table.items().find(code);
    return it == table.items().end() ? nullptr : &it->second;
}

std::optional<std::string> ErrorToastKey(const cfg::ServerError* table, int32_t code) {
    const cfg::ErrorCodeItem* row = table == nullptr ? nullptr : FindServerError(*table, code);
    if (row == nullptr) {
        return std::nullopt;
    }
    return row->text();
}

ServerErrorResponse ServerErrorResponseFor(const cfg::ServerError* table, int32_t code, std::string_view msg) {
    using Kind = ServerErrorResponse::Kind;
    using Button = ServerErrorResponse::Button;
    ServerErrorResponse response;
    const cfg::ErrorCodeItem* row = table == nullptr ? nullptr : FindServerError(*table, code);
    if (row == nullptr) {
        response.kind = Kind::Prompt;
        response.titleKey = "UI_network_failed";
        // The message is passed as an argument, so braces inside it are not read as format fields.
        // Code 500 with "busy" gives "Server Error: 500", a line break and "busy".
        response.content = fmt::format("Server Error: {0}\n{1}", code, msg);
        return response;
    }
    switch (row->error_level()) {
    case 1:
        response.kind = Kind::Toast;
        response.textKey = row->text();
        break;
    case 2:
        response.kind = Kind::Prompt;
        response.textKey = row->text();
        if (row->id() == kGuildPromptErrorId) {
            response.titleKey = "UI_GuildMainPanel_button3";
        } else {
            response.titleKey = "UI_network_failed";
            response.button = Button::CloseAllPanels;
        }
        break;
    case 3:
        response.kind = Kind::Prompt;
        response.textKey = row->text();
        response.titleKey = "UI_network_failed";
        response.button = Button::RestartGame;
        break;
    // Unlisted levels keep the defaults, so the kind stays Nothing.
    default:
        break;
    }
    return response;
}

} // namespace orvel::schema::config
