#pragma once
// Records of server activities whose runs are told apart by the activity entry's version: guild collect and
// the ranked make-up battle (with the daily refresh time it shares with the classic battle). Nothing here
// saves.

#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// --- guild collect (`guild_collect`) ---

// The claimed-box value that stands for the run's rank reward.
inline constexpr int32_t kGuildCollectRankRewardStage = 10000;
// The version of a record whose run opening is still to be shown (and of a closed run).
inline constexpr int32_t kGuildCollectOpeningDue = -1;

// After the server's state and rank replies: a missing record is created with the opening due; a newer run
// version makes the opening due again and clears the claimed boxes.
void CheckGuildCollectVersion(cfg::PBKxPlayer& player, int32_t runVersion);
// The tick while the event is not open and the server reports it closed: a shown run becomes due again.
// True when it changed (the caller saves with upload and sends the end event).
bool CloseGuildCollectRun(cfg::PBKxPlayer& player);
// The tick while the event is open: an opening still due is shown now and the run's version stored. True
// when it was (the caller sets the reminder, queues the info panel, sends the start event).
bool OpenGuildCollectRun(cfg::PBKxPlayer& player, int32_t runVersion);
bool IsGetGiftBox(const cfg::PBKxPlayer& player, int32_t stage);
void SetGetGiftBox(cfg::PBKxPlayer& player, int32_t stage);

// --- classic and ranked battle refreshes (`PveNextRefreshTime`, Unix s, 05:00 UTC daily) ---

// The classic match panel: once the stored time has passed, the used refreshes return to 0 and the time
// moves to 05:00 UTC of the day after now. True when it reset.
bool ResetPveRefreshesIfDue(cfg::PBKxPlayer& player, DateTime serverNow);

// --- ranked battle (`rankPvpData`) ---

// Creates the record when absent: one star, `freeTimes` attempts. True when it did.
bool InitRankPvpData(cfg::PBKxPlayer& player, int32_t freeTimes);
// The run's state reply: `heldRun` (the reply is for the run the controller holds) takes the server's stars;
// a reply with activity data for a newer run version starts the record over (version, stars, attempts =
// freeTimes, opening panel due again). True when it reset (saved without upload).
bool ApplyRankPvpState(cfg::PBKxPlayer& player, bool heldRun, std::optional<int32_t> serverStars, int32_t runVersion,
                       int32_t freeTimes);
// The ranked panel opening: once the record's own `nextRefreshTime` is in the past (a record without one is
// due), the attempts are raised to the free count (never lowered) and that time moves to 05:00 UTC of the day
// after now. The weekly battle's `PveNextRefreshTime` is not touched. True when it did.
bool TopUpRankPvpAttempts(cfg::PBKxPlayer& player, DateTime serverNow, int32_t freeTimes);
// A battle takes one attempt; false with none left.
bool SpendRankPvpAttempt(cfg::PBKxPlayer& player);
// Bought attempts are added on top, also above the free count.
void AddRankPvpAttempts(cfg::PBKxPlayer& player, int32_t attempts);
// A won battle the server accepted: one star more.
void AddRankPvpStar(cfg::PBKxPlayer& player);

} // namespace orvel::schema::player
