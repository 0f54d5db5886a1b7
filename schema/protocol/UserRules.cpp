/*
 * Works out what the client shows or stores for a player from the server record and the public
 * card. Look texts are written and parsed as comma lists, and their MD5 digest also names the
 * avatar cache folder when a user id is not plain. No state is kept between calls;
 * RebuildPlayerMakeUps alone writes into an argument.
 */
#include "schema/protocol/UserRules.h"

#include "platform/core/Log.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/TableText.h"

#include <openssl/evp.h>

#include <charconv>

namespace orvel::schema::protocol {

namespace log = platform::log;

std::string LookText(std::span<const int32_t> itemIds) {
    std::string text;
    for (size_t i = 0; i < itemIds.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(itemIds[i]);
    }
    return text;
}

std::vector<int32_t> ParseLookText(std::string_view look) {
    std::vector<int32_t> ids;
    if (look.empty()) {
        return ids;
    }
    // Dropped parts leave no gap: "110000,x,160002" gives two ids, so positions in the result need
    // not match those in the text.
    for (std::string_view part : config::SplitKeepEmpty(look, ',')) {
        if (const std::optional<int32_t> id = config::ParseInt32(part)) {
            ids.push_back(*id);
        }
    }
    return ids;
}

std::string_view LookOrFallback(std::string_view look, std::string_view fallback) {
    return look.empty() ? fallback : look;
}

std::string HeadDigest(std::string_view look) {
    // Sized for the largest digest OpenSSL can produce. MD5 fills 16 bytes, which become 32 digits
    // below.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(look.data(), look.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        log::Error("[User] MD5 digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so the byte 0x4f becomes "4f".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

void RebuildPlayerMakeUps(const config::ItemCatalog& catalog, const cfg::PBKxMakeUpSuits& suits,
                          const std::function<int64_t(int32_t itemId)>& heldCount,
                          google::protobuf::Map<std::string, int32_t>& makeUps) {
    // The loop only increments, so without this a second rebuild would add to the old counts.
    makeUps.clear();
    for (const auto& entry : catalog.Table().items()) {
        const cfg::PBItem& item = entry.value();
        if (item.type() != cfg::EItemType_MakeUp) {
            continue;
        }
        // Counts different items, not copies: holding three of one item still adds one. Subtypes
        // with nothing to count get no key.
        if (heldCount(item.id()) > 0) {
            ++makeUps[std::to_string(item.subtype())];
        }
        // Separate from the check above, so a suit item that is held and whose pieces are all held
        // adds two under "17".
        if (item.subtype() == config::kSuitSubType && config::IsSuitHave(suits, item.id(), heldCount)) {
            ++makeUps[std::to_string(config::kSuitSubType)];
        }
    }
}

bool BattlePassOwned(const pb::UserDB* user, bool online, int32_t localPassLevel) {
    // A record that says 1 settles it even while offline, before the local level is looked at.
    if (user != nullptr && user->has_base() && user->base().hasbuybattlepass() == 1) {
        return true;
    }
    if (online) {
        return false;
    }
    return localPassLevel == 2 || localPassLevel == 3;
}

bool BattlePassOffered(const pb::UserDB* user, bool passRunning) {
    return passRunning && user != nullptr && user->has_base() && user->base().hasbuybattlepass() == 0;
}

std::string PraiseText(int32_t praise) {
    // 99999 is shown as "99999" and 100000 as "99999+".
    if (praise >= 100000) {
        return "99999+";
    }
    return std::to_string(praise);
}

bool IsOwnCard(const pb::SimpleUser& card, std::string_view ownUserId) {
    // Without the empty check, a missing own id would match a card whose account id is empty.
    return !ownUserId.empty() && card.accountid() == ownUserId;
}

bool CardShowsGuild(const pb::SimpleUser& card) {
    return card.guildbadgeid() != 0;
}

bool CardGuildButtonActive(const pb::SimpleUser& card) {
    return card.guildid() != 0;
}

bool IsPlainUserId(std::string_view userId) {
    if (userId.empty() || userId.size() > 64) {
        return false;
    }
    for (char c : userId) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

std::string AvatarCacheName(std::string_view userId) {
    // "p_1" is kept as it is, while "../x" and the empty id get a digest name.
    if (IsPlainUserId(userId)) {
        return std::string(userId);
    }
    return "h." + HeadDigest(userId);
}

} // namespace orvel::schema::protocol
