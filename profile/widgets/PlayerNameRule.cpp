#include "profile/widgets/PlayerNameRule.h"

#include "player/PlayerData.h"
#include "profile/widgets/CardServices.h"

namespace orvel::profile::widgets {

namespace {

// The length of the UTF-8 sequence at `i`, 0 for a malformed one. This checks the lead and continuation bytes
// only, not the value: overlong forms and encoded surrogates pass here where utf8::DecodeAt refuses them, and
// names are cleaned this way today.
size_t SequenceAt(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// ASCII white space, no-break space and the ideographic space.
size_t SpaceAt(std::string_view text, size_t i) {
    const std::string_view rest = text.substr(i);
    if (!rest.empty() && (rest[0] == ' ' || (rest[0] >= '\t' && rest[0] <= '\r'))) {
        return 1;
    }
    if (rest.starts_with("\xC2\xA0")) {
        return 2;
    }
    if (rest.starts_with("\xE3\x80\x80")) {
        return 3;
    }
    return 0;
}

// Well-formed characters only, cut after `maxUnits` UTF-16 units, white space trimmed at both ends.
std::string Clean(std::string_view text, int32_t maxUnits) {
    std::string kept;
    int32_t units = 0;
    size_t keptWithoutTrailingSpace = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceAt(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        const size_t space = SpaceAt(text, i);
        if (space != 0 && kept.empty()) {
            i += length;
            continue;
        }
        const int32_t width = length == 4 ? 2 : 1;
        if (units + width > maxUnits) {
            break;
        }
        units += width;
        kept.append(text.substr(i, length));
        if (space == 0) {
            keptWithoutTrailingSpace = kept.size();
        }
        i += length;
    }
    kept.resize(keptWithoutTrailingSpace);
    return kept;
}

} // namespace

std::optional<std::string> NormalizePlayerName(std::string_view typed) {
    // Masked before the cut, so a listed word that runs over the limit is masked all the same.
    std::string name = CardServices::Filter(Clean(typed, INT32_MAX));
    name = Clean(name, kPlayerNameMaxUnits);
    if (name.empty()) {
        return std::nullopt;
    }
    return name;
}

bool SetPlayerName(player::PlayerData& player, std::string_view typed) {
    std::optional<std::string> name = NormalizePlayerName(typed);
    if (!name) {
        return false;
    }
    player.SetUserName(*name);
    return true;
}

} // namespace orvel::profile::widgets
