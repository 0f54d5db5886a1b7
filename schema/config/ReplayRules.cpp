/*
 * Builds the touch and value records of a level replay, ranks record types, and handles the
 * replay's JSON, file path and index. Touches share one record type and are told apart by their
 * second coordinate pair. An index entry's name and time determine its file path, so changing
 * either afterwards points to a different file.
 */
#include "schema/config/ReplayRules.h"

#include "schema/MessageCodec.h"

#include <array>

namespace orvel::schema::config {

using namespace Orvel::Match3::Config;

namespace {

// A type's position here is its rank, so inserting or moving an entry shifts the ranks after it.
constexpr std::array<ReplayRecordType, 11> kOrder = {
    PBLevelReplayDef::TouchCell,
    PBLevelReplayDef::CheatCell,
    PBLevelReplayDef::CheatState,
    PBLevelReplayDef::TouchThisFrame,
    PBLevelReplayDef::AddStep,
    PBLevelReplayDef::UseProp,
    PBLevelReplayDef::ClickMaskThisFrame,
    PBLevelReplayDef::ReleaseUseProp,
    PBLevelReplayDef::SkipTutorialThisFrame,
    PBLevelReplayDef::FlyGoal,
    PBLevelReplayDef::WinningStreak,
};

ReplayRecord Touch(int frame, int x1, int y1, int x2, int y2) {
    ReplayRecord record;
    record.set_type(PBLevelReplayDef::TouchCell);
    record.set_frame(frame);
    record.set_x1(x1);
    record.set_y1(y1);
    record.set_x2(x2);
    record.set_y2(y2);
    return record;
}

} // namespace

std::span<const ReplayRecordType> ReplayRecordOrder() {
    return kOrder;
}

int ReplayRecordRank(ReplayRecordType type) {
    for (size_t i = 0; i < kOrder.size(); ++i) {
        if (kOrder[i] == type) {
            return static_cast<int>(i);
        }
    }
    // A type absent from kOrder has no rank; callers must handle -1 before using it as an index.
    return -1;
}

ReplayRecord ReplayTouchBegan(int frame, int x, int y) {
    // The marker fills both x2 and y2, where a swap has its target cell.
    return Touch(frame, x, y, kReplayTouchBegan, kReplayTouchBegan);
}

ReplayRecord ReplaySwap(int frame, int fromX, int fromY, int toX, int toY) {
    return Touch(frame, fromX, fromY, toX, toY);
}

ReplayRecord ReplayTap(int frame, int x, int y) {
    return Touch(frame, x, y, kReplayTap, kReplayTap);
}

ReplayRecord ReplayValueRecord(ReplayRecordType type, int frame, int x1) {
    ReplayRecord record;
    record.set_type(type);
    record.set_frame(frame);
    record.set_x1(x1);
    return record;
}

std::string ReplayToJson(const PBLevelReplayDef& replay) {
    return ToJson(replay);
}

std::string ReplayFileNamePart(std::string_view levelName) {
    std::string name;
    name.reserve(levelName.size());
    for (char c : levelName) {
        // Separators go before the dots are handled, since dropping one can create a new pair:
        // "./." becomes "..", which the loop below then removes. The result can be empty.
        if (c != '/' && c != '\\') {
            name.push_back(c);
        }
    }
    // Removing one ".." can join two dots into a new one ("...." -> ".."), so repeat until none is left.
    for (size_t at = name.find(".."); at != std::string::npos; at = name.find("..")) {
        name.erase(at, 2);
    }
    return name;
}

std::string ReplayFilePath(const PBLevelReplay& entry) {
    // Name "L1" with 5 seconds and 7 nanos gives "replays/L1_5_7.json". The nanos keep apart
    // replays of one level saved within the same second.
    return "replays/" + ReplayFileNamePart(entry.name()) + "_" + std::to_string(entry.time().seconds()) + "_" +
           std::to_string(entry.time().nanos()) + ".json";
}

PBLevelReplay MakeReplayIndexEntry(std::string_view levelName, std::int64_t unixSeconds, std::int32_t nanos,
                                   std::string_view description) {
    PBLevelReplay entry;
    entry.set_name(std::string(levelName));
    entry.mutable_time()->set_seconds(unixSeconds);
    entry.mutable_time()->set_nanos(nanos);
    entry.set_desc(std::string(description));
    return entry;
}

bool ParseReplayIndex(std::string_view json, PBLevelReplays& out, std::string* error) {
    // A field the schema does not know makes the parse fail instead of being dropped silently.
    return ParseJson(json, out, JsonUnknownFields::Reject, error);
}

void AddReplayIndexEntry(PBLevelReplays& index, PBLevelReplay entry) {
    *index.add_list() = std::move(entry);
    // Rotate the new last element to the front, keeping the order of the older entries.
    for (int i = index.list_size() - 1; i > 0; --i) {
        // Adding N to A, B goes from A, B, N to A, N, B and then N, A, B, so the newest entry is
        // first.
        index.mutable_list()->SwapElements(i, i - 1);
    }
}

} // namespace orvel::schema::config
