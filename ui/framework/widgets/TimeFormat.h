#pragma once
// The duration text of time-limited items ("05:30", "45m", "02h15m"), with the hour and minute units of
// the string table "Match3" ("UI_TimeUnit_Hour", "UI_TimeUnit_Minute1").
//
//   ConvertTimeFormat(61, true)     -> "01:01"
//   ConvertTimeFormat(120, false)   -> "2" + M         (with withzero: "02" + M)
//   ConvertTimeFormat(3660, true)   -> "01" + H + "01" + M
//   ConvertTimeFormat(360000, true) -> "99h"
//
// Up to 60 s the text is "00:ss" (60 reads "00:60"); to 3600 s minutes and seconds (a whole minute: the
// minutes and M); to 359999 s hours and minutes (less than a minute past the hour: the hours and H).
// A negative time (a holding that has run out) reads as 0. Without a running localization the units are
// their keys. Main thread only.

#include <cstdint>
#include <string>

namespace Orvel::Match3::Config {
class PBItem;
}
namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::ui {

std::string ConvertTimeFormat(int64_t seconds, bool withzero);

// Seconds left of the running time-limited holding of the item's kind: the period's start (the save's
// `limititem_record` of the item) plus the validity of every held pass of the kind, minus now. 0 without
// a running period; 0 or negative once it has run out.
int64_t GetCurPropLastTime(const ::Orvel::Match3::Config::PBItem& item, const player::PlayerData& player,
                           shell::ConfigManager& configs);
// ConvertTimeFormat(GetCurPropLastTime(item), true), with the seconds through `time`.
std::string GetCurPropTimeStr(const ::Orvel::Match3::Config::PBItem& item, const player::PlayerData& player,
                              shell::ConfigManager& configs, int64_t& time);

} // namespace orvel::ui
