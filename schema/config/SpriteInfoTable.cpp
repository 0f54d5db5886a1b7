/*
 * Maps a sprite key to the asset to load, starting from an empty result that is returned unchanged
 * for a key it cannot place.
 */
#include "schema/config/SpriteInfoTable.h"

namespace orvel::schema::config {

SpriteSource ResolveSprite(const cfg::PBSpriteInfos& table, std::string_view key) {
    SpriteSource source;
    const auto it = table.infos().find(std::string(key));
    if (it == table.infos().end()) {
        return source;
    }
    if (!it->second.atlas()) {
        source.kind = SpriteSource::Kind::Single;
        source.address = std::string(key);
        return source;
    }
    const size_t slash = key.find('/');
    if (slash == std::string_view::npos || key.find('/', slash + 1) != std::string_view::npos) {
        return source;
    }
    // An atlas is named after its folder: "Faces/smile" gives address "Faces/Faces" and sprite
    // "smile", while "Faces/a/b" has already been turned away.
    const std::string_view folder = key.substr(0, slash);
    source.kind = SpriteSource::Kind::Atlas;
    source.address = std::string(folder) + "/" + std::string(folder);
    source.spriteName = std::string(key.substr(slash + 1));
    return source;
}

} // namespace orvel::schema::config
