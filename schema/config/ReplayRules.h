#pragma once
// Replay records: the records one tick appends, their values, and the files of the replay upload tool.

#include "PBLevelReplay.pb.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvel::schema::config {

using ReplayRecord = Orvel::Match3::Config::PBLevelReplayDef::Record;
using ReplayRecordType = Orvel::Match3::Config::PBLevelReplayDef::ERecordType;

// The order in which one tick appends its records (all TouchCell records first, in touch order; all
// CheatCell records next). ReleaseUseProp comes before SkipTutorialThisFrame, against the numbering, and
// RefreshOkThisFrame is never written.
std::span<const ReplayRecordType> ReplayRecordOrder();

// Position of a record type in that order, or -1 for a type that is never written.
int ReplayRecordRank(ReplayRecordType type);

// TouchCell values: a touch that begins on a cell has x2 = y2 = -10000; a tap (a touch that ends without a
// swap request) has x2 = y2 = -1; a swap request carries the starting cell and its neighbour.
constexpr int kReplayTouchBegan = -10000;
constexpr int kReplayTap = -1;
ReplayRecord ReplayTouchBegan(int frame, int x, int y);
ReplayRecord ReplaySwap(int frame, int fromX, int fromY, int toX, int toY);
ReplayRecord ReplayTap(int frame, int x, int y);
// A record of any other kind with its first value (AddStep moves, UseProp prop id, CheatState, FlyGoal change).
ReplayRecord ReplayValueRecord(ReplayRecordType type, int frame, int x1 = 0);

// The upload text of a replay: the library's default JSON form.
std::string ReplayToJson(const Orvel::Match3::Config::PBLevelReplayDef& replay);

// Files of the upload tool, relative to its repository.
constexpr std::string_view kReplayIndexPath = "replays.json";

// The level name as it may appear in a file name: "/", "\" and ".." removed, so the name can never leave
// the replay folder. (Level names come from the level list, which is downloadable content.)
std::string ReplayFileNamePart(std::string_view levelName);

// "replays/{name}_{seconds}_{nanos}.json" for an index entry, from its name and its time since the epoch.
std::string ReplayFilePath(const Orvel::Match3::Config::PBLevelReplay& entry);

// A new index entry; `unixSeconds` and `nanos` are the UTC time of the upload.
Orvel::Match3::Config::PBLevelReplay MakeReplayIndexEntry(std::string_view levelName, std::int64_t unixSeconds,
                                                          std::int32_t nanos, std::string_view description);

// Reads "replays.json" with the library's default JSON settings, which reject unknown field names. On
// failure `error` holds the parser's message, for the upload page.
bool ParseReplayIndex(std::string_view json, Orvel::Match3::Config::PBLevelReplays& out, std::string* error);

// Puts the entry in front: the index lists the newest upload first.
void AddReplayIndexEntry(Orvel::Match3::Config::PBLevelReplays& index, Orvel::Match3::Config::PBLevelReplay entry);

} // namespace orvel::schema::config
