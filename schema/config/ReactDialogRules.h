#pragma once
// Reaction lines of the level screen and the praise-back tips after a card like.

#include "PBLevelReactDialog.pb.h"
#include "PBLevelReactDialoguesCardlikes.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel::schema::config {

// Preference keys of the once-only sequences; empty for EnterLevel, which has none.
std::string_view ReactDialogCounterKey(Orvel::Match3::Config::ELevelReactDialogType type);

// A line is shown for 2 seconds, after 1 second for EnterLevel and at once for the others.
constexpr float kReactDialogShowSeconds = 2.0f;
float ReactDialogDelaySeconds(Orvel::Match3::Config::ELevelReactDialogType type);

struct ReactDialogChoice {
    const Orvel::Match3::Config::PBLevelReactDialog* row = nullptr; // null: nothing is shown
    std::optional<int> counter; // the new value of the event's counter, to store under its key
};

// The line for a reaction event. `playerLevel` is the player's main-level progress; `counter` is the stored
// counter of the event kind (0 when absent). EnterLevel of a gold or infinity level shows nothing; EnterLevel
// takes the first row in range; Combination and ContinueTrigger take the first row in range whose `times` is
// the counter + 1, so their rows are shown once each, in `times` order.
ReactDialogChoice ChooseReactDialog(const Orvel::Match3::Config::PBLevelReactDialogs& table,
                                    Orvel::Match3::Config::ELevelReactDialogType type, bool goldOrInfinityLevel,
                                    int playerLevel, int counter);

// The praise-back row for a like record with this many likes: the first whose from_level is at most the
// count and whose to_level is at least it (or below 1: no upper limit). Null when none: the record stays.
const Orvel::Match3::Config::PBLevelReactDialogsCardlikesInfo*
FindPraiseBackRow(const Orvel::Match3::Config::PBLevelReactDialogsCardlikes& table, int likes);

// The row fires once the likes' time plus its delay lies strictly before the current server time.
bool IsPraiseBackDue(const Orvel::Match3::Config::PBLevelReactDialogsCardlikesInfo& row, std::int64_t likedAtSeconds,
                     std::int64_t nowSeconds);

} // namespace orvel::schema::config
