/*
 * Resolves share-friend settings, code words, reward stages and gifts from their tables, without
 * keeping state. ShareStageStateOf decides one stage and ShareFriendRedDot asks it about each in
 * turn, so the dot and the stage states agree. Lookups that miss a setting or gift log an error
 * and return an empty result, whereas unknown code words are dropped silently.
 */
#include "schema/config/ShareFriendTables.h"

#include "platform/core/Log.h"

#include <charconv>

namespace orvel::schema::config {

std::optional<int32_t> ShareFriendSetting(const cfg::PBShareFriendConfigs& configs, std::string_view key) {
    const auto it = configs.shareconfigs().find(std::string(key));
    if (it == configs.shareconfigs().end()) {
        platform::log::Error("[ShareFriend] PBShareFriendConfigs has no setting \"{}\"", key);
        return std::nullopt;
    }
    return it->second.value();
}

std::vector<std::string> ShareCodeWords(const cfg::PBShareFriendWords& words, std::string_view token) {
    std::vector<std::string> texts;
    while (true) {
        const size_t colon = token.find(':');
        const std::string_view piece = token.substr(0, colon);
        int32_t id = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // The number must fill the whole piece, so "12a" is skipped although its start parses. If
        // words 3 and 5 exist, "3:x::5" yields just those two, in token order.
        if (!piece.empty() && ec == std::errc() && end == piece.data() + piece.size()) {
            const auto it = words.wordconfigs().find(id);
            if (it != words.wordconfigs().end()) {
                texts.push_back(it->second.text());
            }
        }
        // The last piece has no colon after it. The return must come before remove_prefix, because
        // npos + 1 wraps to 0 and the loop would then never end.
        if (colon == std::string_view::npos) {
            return texts;
        }
        token.remove_prefix(colon + 1);
    }
}

std::string ReadableShareCode(const cfg::PBShareFriendWords& words, std::string_view token) {
    std::string code;
    for (const std::string& word : ShareCodeWords(words, token)) {
        if (!code.empty()) {
            code += ' ';
        }
        code += word;
    }
    return code;
}

ShareStageState ShareStageStateOf(const cfg::PBShareFriendConfigStage& stage, int position, int32_t activations,
                                  uint32_t claimedBits) {
    // The position is checked before the shift below, since shifting a 32-bit value by 32 or more
    // is undefined.
    if (position < 1 || position > kMaxShareStages || activations < stage.active_times()) {
        return ShareStageState::Locked;
    }
    return (claimedBits >> position) & 1u ? ShareStageState::Claimed : ShareStageState::Claimable;
}

bool ShareFriendRedDot(const cfg::PBShareFriendConfigStages& stages, int32_t activations, uint32_t claimedBits) {
    for (int k = 1; k <= stages.stageconfigs_size(); ++k) {
        // Positions count from 1 to match the claimed bits, while the table index counts from 0.
        if (ShareStageStateOf(stages.stageconfigs(k - 1).value(), k, activations, claimedBits) ==
            ShareStageState::Claimable) {
            return true;
        }
    }
    return false;
}

float ShareFriendProgress(const cfg::PBShareFriendConfigStages& stages, int32_t activations) {
    const int n = stages.stageconfigs_size();
    if (n == 0) {
        return 0.0f;
    }
    const auto at = [&](int i) { return stages.stageconfigs(i).value().active_times(); };
    // The full test comes before the empty one, so a single stage with count 3 jumps from 0 at two
    // activations to 1 at three.
    if (activations >= at(n - 1)) {
        return 1.0f;
    }
    if (activations <= at(0)) {
        return 0.0f;
    }
    // Here n >= 2: the first stage is below the count and the last one above it.
    for (int i = 0; i + 1 < n; ++i) {
        const int32_t low = at(i);
        const int32_t high = at(i + 1);
        if (activations >= low && activations < high) {
            // The condition above guarantees high > low, so the divisor is not zero. With counts
            // 2, 5 and 10, six activations give i = 1 and within = 0.2, so the bar stands at 1.2 /
            // 2 = 0.6.
            const float within = static_cast<float>(activations - low) / static_cast<float>(high - low);
            return (static_cast<float>(i) + within) / static_cast<float>(n - 1);
        }
    }
    return 1.0f; // counts that are not ascending: the bar is full once the last stage's count is passed
}

std::vector<ItemCount> ShareFriendGiftItems(const cfg::PBShareFriendGifts& gifts, int32_t giftId) {
    const auto it = gifts.giftconfigs().find(giftId);
    if (it == gifts.giftconfigs().end()) {
        platform::log::Error("[ShareFriend] PBShareFriendGifts has no gift {}", giftId);
        return {};
    }
    return PairItems(it->second.items(), it->second.nums(), 0, "PBShareFriendGifts");
}

ShareInputPanelState ShareInputPanel(const cfg::PBShareFriendConfigs& configs, int32_t activated) {
    // A missing setting counts as an allowance of 0, so even with no code activated the info block
    // is hidden and the gift reads as finished.
    const int32_t allowed = ShareFriendSetting(configs, "active_times").value_or(0);
    return {activated, allowed, activated < allowed, activated >= allowed};
}

} // namespace orvel::schema::config
