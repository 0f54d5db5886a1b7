#pragma once
// The one rule for the player's display name, whatever panel sets it (the rename panel, the settings
// panel's name field, the events' renaming):
//
//   if (!profile::widgets::SetPlayerName(player, typed)) manager.ShowTip(Match3Text("Name_Is_Null"));
//
// The typed text is trimmed of white space at both ends, its listed words are masked (CardServices::Filter),
// it is cut to at most 16 UTF-16 units (never inside a character, nor inside a malformed byte sequence,
// which is dropped) and trimmed again; nothing left refuses the name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::player {
class PlayerData;
}

namespace orvel::profile::widgets {

inline constexpr int32_t kPlayerNameMaxUnits = 16;

// The name as it would be stored; none for a name the rule refuses.
std::optional<std::string> NormalizePlayerName(std::string_view typed);
// Stores the normalized name through PlayerData::SetUserName (save, upload, profile event); false, and
// nothing stored, when the rule refuses it.
bool SetPlayerName(player::PlayerData& player, std::string_view typed);

} // namespace orvel::profile::widgets
