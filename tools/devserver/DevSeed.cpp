/*
 * Turns the seed's JSON text into a DevSeed, or into an error text and no seed at all. Load reads
 * the file and leaves the rest to Parse, which goes through the top-level sections in turn and
 * builds a local seed that is dropped at the first failure. Protobuf parts go through ReadMessage,
 * which rejects unknown fields, and the plain JSON parts are checked by KnownKeys before their
 * values are read, so a misspelt key stops the load in both kinds.
 */
#include "DevSeed.h"

#include "platform/core/AtomicFile.h"
#include "platform/program/ProgramOptions.h"
#include "schema/MessageCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvel::tools::devserver {

namespace {

using nlohmann::json;

// The parser takes text, so the JSON value is written out again first. The error names its place,
// as in "player of QT100001: ...", and is set only on failure.
bool ReadMessage(const json& value, google::protobuf::Message& out, std::string_view what, std::string& error) {
    std::string parseError;
    if (schema::ParseJson(value.dump(), out, schema::JsonUnknownFields::Reject, &parseError))
        return true;
    error = std::string(what) + ": " + parseError;
    return false;
}

// A key the seed does not know is refused as an unknown option is: a typo would otherwise leave a part of the
// world silently at its default.
bool KnownKeys(const json& object, const std::vector<std::string>& known, const std::string& where,
               std::string& error) {
    // This check comes first because callers go on to read the value by key, and a list or a
    // number in its place would otherwise fail with a less helpful message.
    if (!object.is_object()) {
        error = where + " is not a JSON object";
        return false;
    }
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) {
            continue;
        }
        const std::string nearest = platform::program::NearestName(key, known);
        error =
            "unknown key \"" + key + "\" in " + where + (nearest.empty() ? "" : ", did you mean \"" + nearest + "\"?");
        return false;
    }
    return true;
}

} // namespace

void DevWorld::AddActivity(int32_t aid, int32_t version) {
    const bool listed = std::any_of(activities.begin(), activities.end(),
                                    [aid](const WorldActivity& activity) { return activity.aid == aid; });
    if (!listed) {
        // The added row keeps the defaults for the rest: state 0 and no activity data.
        activities.push_back({.aid = aid, .version = version});
    }
}

std::optional<DevSeed> DevSeed::Parse(std::string_view text, std::string& error) {
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // check turns into an error text.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the seed is not a JSON object";
        return std::nullopt;
    }
    DevSeed seed;
    if (!KnownKeys(
            root,
            {"users", "pay_verifications", "google_play_verdict", "activities", "world", "server_config", "ab_tests"},
            "the seed", error))
        return std::nullopt;
    // Inside this block at() throws on a missing required key, and get() and value() throw on a
    // wrong type. The handler below turns these JSON exceptions into the error text.
    try {
        for (const json& entry : root.value("users", json::array())) {
            if (!KnownKeys(entry, {"user_id", "player", "version", "accounts"}, "a seed user", error))
                return std::nullopt;
            SeedUser user;
            user.userId = entry.at("user_id").get<std::string>();
            if (user.userId.empty()) {
                error = "a seed user has an empty user_id";
                return std::nullopt;
            }
            // The key is tested before it is read because operator[] on a constant JSON object
            // must not be given a missing key.
            if (entry.contains("player") &&
                !ReadMessage(entry["player"], user.player, "player of " + user.userId, error))
                return std::nullopt;
            if (entry.contains("version") &&
                !ReadMessage(entry["version"], user.version, "version of " + user.userId, error))
                return std::nullopt;
            for (const json& account : entry.value("accounts", json::array())) {
                // The account is parsed in place in the list. A failure leaves a half-read one
                // behind, which goes away with the local user.
                if (!ReadMessage(account, user.accounts.emplace_back(), "account of " + user.userId, error))
                    return std::nullopt;
            }
            // Set after the player message is read, so the seed's user_id wins over an id written
            // inside the player.
            user.player.set_user_id(user.userId);
            seed.users.push_back(std::move(user));
        }
        for (const json& pay : root.value("pay_verifications", json::array())) {
            if (!KnownKeys(pay, {"token", "valid"}, "pay_verifications", error))
                return std::nullopt;
            // A token listed without "valid" counts as valid, and a token listed twice keeps its
            // last verdict.
            seed.payVerdicts[pay.at("token").get<std::string>()] = pay.value("valid", true);
        }
        seed.googlePlayVerdict = root.value("google_play_verdict", true);
        for (const json& activity : root.value("activities", json::array())) {
            if (!ReadMessage(activity, seed.activities.emplace_back(), "activity", error))
                return std::nullopt;
        }
        // A seed without a world gets an empty object here, so each lookup below yields its
        // default.
        const json world = root.value("world", json::object());
        if (!KnownKeys(world, {"activities", "contest_start_votes", "share_friends", "robots", "pve_robots"}, "world",
                       error))
            return std::nullopt;
        for (const json& row : world.value("activities", json::array())) {
            if (!KnownKeys(row, {"AID", "Version", "State", "ActivityData"}, "world.activities", error))
                return std::nullopt;
            seed.world.activities.push_back({.aid = row.at("AID").get<int32_t>(),
                                             .version = row.value("Version", 1),
                                             .state = row.value("State", 0),
                                             .data = row.value("ActivityData", std::string())});
        }
        seed.world.contestStartVotes = world.value("contest_start_votes", 0);
        seed.world.shareFriends = world.value("share_friends", 0);
        // Both lists have the same row format, so one loop reads each into its own vector, in file
        // order.
        for (auto [list, into] : {std::pair{"robots", &seed.world.robots}, {"pve_robots", &seed.world.pveRobots}}) {
            for (const json& row : world.value(list, json::array())) {
                if (!KnownKeys(row, {"user_id", "name", "look", "scores", "level", "praise", "badges", "suit"},
                               std::string("world.") + list, error))
                    return std::nullopt;
                // Only user_id is required. A row with nothing else becomes a nameless level 1
                // robot with no look, which the rank lists skip for want of scores.
                WorldRobot robot{.userId = row.at("user_id").get<std::string>(),
                                 .name = row.value("name", std::string()),
                                 .look = row.value("look", std::vector<int32_t>{}),
                                 .scores = {},
                                 .level = row.value("level", 1),
                                 .praise = row.value("praise", 0),
                                 .badges = {},
                                 .suit = row.value("suit", 0)};
                // The object is held in a variable because items() only refers to it. Called on
                // the temporary itself, it would leave the loop reading a destroyed object.
                const json scores = row.value("scores", json::object());
                for (const auto& [rank, score] : scores.items()) {
                    robot.scores[std::stoi(rank)] = score.get<int32_t>();
                }
                const json badges = row.value("badges", json::object());
                for (const auto& [activity, badge] : badges.items()) {
                    robot.badges[std::stoi(activity)] = badge.get<int32_t>();
                }
                into->push_back(std::move(robot));
            }
        }
        const json config = root.value("server_config", json::object());
        for (const auto& [key, value] : config.items())
            seed.serverConfig[key] = value.is_string() ? value.get<std::string>() : value.dump();
        if (root.contains("ab_tests") && !ReadMessage(root["ab_tests"], seed.abTests, "ab_tests", error))
            return std::nullopt;
    } catch (const json::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
    return seed;
}

std::optional<DevSeed> DevSeed::Load(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = platform::ReadWholeFile(file);
    if (!text) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::optional<DevSeed> seed = Parse(*text, error);
    // The file name goes in front of the parser's message, so the reader knows which seed failed.
    if (!seed)
        error = file.string() + ": " + error;
    return seed;
}

} // namespace orvel::tools::devserver
