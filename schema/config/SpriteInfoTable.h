#pragma once
// The sprite info table: which asset holds the sprite of a key ("Folder/name").

#include "PBSpriteInfos.pb.h"

#include <string>
#include <string_view>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

struct SpriteSource {
    enum class Kind { None, Single, Atlas };
    Kind kind = Kind::None;
    std::string address;    // the sprite asset (Single) or the atlas asset "Folder/Folder" (Atlas)
    std::string spriteName; // the sprite inside the atlas (Atlas only)
};

// Looks the key up exactly (letter case included). No row: nothing to load. A row in an atlas: the key must
// be one folder word, "/" and a name; any other number of "/" parts loads nothing.
SpriteSource ResolveSprite(const cfg::PBSpriteInfos& table, std::string_view key);

} // namespace orvel::schema::config
