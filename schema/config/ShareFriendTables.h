#pragma once
// Share-friend codes: settings, code words, the owner's reward stages and the gifts they name.

#include "PBKxActivity.pb.h"
#include "schema/config/ActivityCommon.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Setting values by name ("active_times": codes one player may activate; "active_gifts": the gift per
// activated code). Nothing when the setting is missing (logged).
std::optional<int32_t> ShareFriendSetting(const cfg::PBShareFriendConfigs& configs, std::string_view key);

// The words of a server token ("<word id>:<word id>:..."): pieces that are not decimal numbers or name no word
// are skipped.
std::vector<std::string> ShareCodeWords(const cfg::PBShareFriendWords& words, std::string_view token);
// The readable code: the words joined by single spaces.
std::string ReadableShareCode(const cfg::PBShareFriendWords& words, std::string_view token);

// The claimed-stage set holds bit k (k from 1) for the k-th stage in table order, in a 32-bit value.
inline constexpr int kMaxShareStages = 31;

enum class ShareStageState { Locked, Claimed, Claimable };

// The k-th stage (k from 1) for `activations` friends who activated the owner's code. A stage past bit 31 has
// no claimed bit and stays locked.
ShareStageState ShareStageStateOf(const cfg::PBShareFriendConfigStage& stage, int position, int32_t activations,
                                  uint32_t claimedBits);

// The red dot: some stage, in table order, is unclaimed and reached.
bool ShareFriendRedDot(const cfg::PBShareFriendConfigStages& stages, int32_t activations, uint32_t claimedBits);

// The progress bar: stages at equal spacing (the first at 0, the last at 1); 0 up to the first stage's
// count, 1 from the last stage's, linear between the two stages around the count. A single stage, or two
// stages with one count, step without dividing by zero; no stages give 0.
float ShareFriendProgress(const cfg::PBShareFriendConfigStages& stages, int32_t activations);

// A gift's items with their counts (a count missing from `nums` is 0 and logged); empty when the gift id is
// not in the table (logged).
std::vector<ItemCount> ShareFriendGiftItems(const cfg::PBShareFriendGifts& gifts, int32_t giftId);

// The code input panel: its info block shows while fewer codes than allowed are activated; the listed gift
// is finished once the allowance is used.
struct ShareInputPanelState {
    int32_t activated = 0;
    int32_t allowed = 0;
    bool showInfo = false;
    bool finished = false;
};
ShareInputPanelState ShareInputPanel(const cfg::PBShareFriendConfigs& configs, int32_t activated);

} // namespace orvel::schema::config
