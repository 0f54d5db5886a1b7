#pragma once
// What the development server starts with, read from a JSON seed file:
//
//   {
//     "users": [{"user_id": "QT100001", "player": {PBKxPlayer}, "version": {"device": "...", "version": 7},
//                "accounts": [{"type": 1, "account": "google-1"}]}],
//     "pay_verifications": [{"token": "GPA.1001-1", "valid": true}],
//     "google_play_verdict": true,
//     "activities": [{ActivityEntry}],
//     "world": {"activities": [{"AID": 27, "Version": 5, "State": 0, "ActivityData": "{\"Scores\": 3}"}],
//               "robots": [{"user_id": "RB000001", "name": "Lina", "look": [3001], "scores": {"27": 12},
//                           "suit": 3100}],
//               "pve_robots": [{"user_id": "RB000101", "name": "Mira", "look": [3021, 3022, 3023], "suit": 3300,
//                               "scores": {"13": 40}}]},
//     "server_config": {"PowerLimit": "5"},
//     "ab_tests": {AbTestCollection}
//   }
//
// Messages are in the protobuf JSON mapping (schema names or JSON names). A seed that does not read gives an
// error text and nothing else; every key may be left out.

#include "PBCommon.pb.h"
#include "PBHttp.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBUser.pb.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::tools::devserver {

struct SeedUser {
    std::string userId;
    ::Orvel::Match3::Config::PBKxPlayer player;
    ::Orvel::Match3::Config::PBPlayerVersion version;
    std::vector<Orvel::PBAccount> accounts;
};

// A server activity of the world: its entry runs from 3 days before the server's start to 10 days after,
// then gives its results for a day (the reward tail) and ends.
struct WorldActivity {
    int32_t aid = 0;
    int32_t version = 1;
    int32_t state = 0;     // while it runs (ActivityOpen 0 by default)
    std::string data{};    // the state reply's ActivityData while it runs
};

// A player of the rank lists and the opponents' draw.
struct WorldRobot {
    std::string userId;
    std::string name;
    std::vector<int32_t> look;
    std::map<int32_t, int32_t> scores; // rank id -> score
    // The card: level, likes and badges (activity id -> badge item).
    int32_t level = 1;
    int32_t praise = 0;
    std::map<int32_t, int32_t> badges;
    // The suit its look completes (0: none), as its card tells the make-up battles.
    int32_t suit = 0;
};

struct DevWorld {
    static constexpr int64_t kBeforeSeconds = 3 * 86400;
    static constexpr int64_t kAfterSeconds = 10 * 86400;
    static constexpr int64_t kRewardTailSeconds = 86400;
    std::vector<WorldActivity> activities;
    std::vector<WorldRobot> robots;
    // The weekly make-up battle's players besides the robots: its rank list and its opponents.
    std::vector<WorldRobot> pveRobots;
    // The votes a player's contest record counts toward the vote reward when a season starts for them
    // ("contest_start_votes"; the sample seed starts at 0, a road may start near a reward).
    int32_t contestStartVotes = 0;
    // The world's first robots that activate every share code a player confirms ("share_friends"; 0: none),
    // so that a new code's first stage is due.
    int32_t shareFriends = 0;
    // The entries the Rose Garden's chat starts with (the command line's --club-chat; 0: its four seeded
    // ones), as GuildWorldOptions::chatEntries.
    int32_t clubChatEntries = 0;

    // Lists the activity, unless the seed lists it already (its row then holds).
    void AddActivity(int32_t aid, int32_t version);
};

struct DevSeed {
    std::vector<SeedUser> users;
    // App Store receipts and Google Play purchase tokens with the server's verdict.
    std::map<std::string, bool, std::less<>> payVerdicts;
    // The verdict on a verification whose token did not arrive (the Google Play check is a GET whose body
    // the server's HTTP library does not read).
    bool googlePlayVerdict = true;
    std::vector<pb::ActivityEntry> activities;
    DevWorld world;
    std::map<std::string, std::string> serverConfig;
    pb::AbTestCollection abTests;

    static std::optional<DevSeed> Parse(std::string_view json, std::string& error);
    static std::optional<DevSeed> Load(const std::filesystem::path& file, std::string& error);
};

} // namespace orvel::tools::devserver
