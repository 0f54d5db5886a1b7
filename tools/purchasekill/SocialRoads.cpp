// The social and profile takes. A fresh account finds the development world's rooms, clubs and lists; each
// ledger reads the server's view after the restart (the settle command's) to tell whether the take was spent.
// The contest's settled result is spent on the server once it is no longer listed. The collections claim is
// the device's alone: its ledger asks for the group's claimed mark and its reward
// together or neither.

#include "Roads.h"

#include <map>

namespace orvel::tools::rewardkill {

namespace {

// Granted exactly `owed` of `item` when the server spent the take, nothing when it did not.
Ledger Owed(const Json& prepared, const Json& settled, int32_t item, int64_t owed, bool spent) {
    const int64_t gained = Held(settled, item) - Held(prepared, item);
    const int64_t due = spent ? owed : 0;
    if (gained != due) {
        return {.fault = "item " + std::to_string(item) + ": gained " + std::to_string(gained) + " for " +
                         std::to_string(due) + (spent ? " the server spent" : " (not spent on the server)"),
                .spent = spent};
    }
    return {.fault = {}, .spent = spent};
}

// The live room's collect: the server emptied the room (its last take moved) => its coins granted once.
Ledger LiveCollectLedger(const Json& prepared, const Json& settled) {
    const Json before = prepared.value("room_before", Json::object());
    const Json after = settled.value("room_before", Json::object());
    const bool spent = after.value("last_taken", int64_t{0}) != before.value("last_taken", int64_t{0});
    return Owed(prepared, settled, prepared.value("coin_item", 0), before.value("score", int64_t{0}), spent);
}

const RoadRegistration kLiveCollect({
    .name = "live-collect",
    .about = "the live room's coins collected",
    .prepare = {{"upload"}, {"live-room"}},
    .take = {"live-collect"},
    .marker = "[LiveRoom] collecting",
    .killPoints = {"take.journalling>file.written localdata", "take.journalled", "claim.granted",
                   "claim.granted>file.written localdata"},
    .settle = {"live-room"},
    .check = LiveCollectLedger,
});

Json Collections(const Json& state) {
    return state.value("collections", Json::object());
}

Ledger CollectionsLedger(const Json& prepared, const Json& settled) {
    if (!Collections(prepared).value("complete", false) || Collections(prepared).value("claimed", true)) {
        return {.fault = "the group was not complete and unclaimed before the take"};
    }
    const Json after = Collections(settled);
    return LocalClaim(prepared, settled, after.value("claimed", false), after.value("reward", Json::object()),
                      "the group");
}

// Granted the listed result's reward exactly once when the server no longer lists it, nothing while it does.
Ledger ContestLedger(const Json& prepared, const Json& settled) {
    const Json before = prepared.value("results", Json::array());
    if (before.empty()) {
        return {.fault = "no result to claim before the take"};
    }
    const bool spent = settled.value("results", Json::array()).empty();
    const std::map<int32_t, int64_t> changes = Changes(prepared, settled);
    std::map<int32_t, int64_t> due;
    if (spent) {
        const Json reward = before[0].value("reward", Json::object());
        for (const auto& [id, num] : reward.items()) {
            due[std::stoi(id)] = num.get<int64_t>();
        }
    }
    if (changes != due) {
        return {.fault = "the save gained " + ChangesText(changes) + " for " + ChangesText(due) +
                         (spent ? " (the server spent the result)" : " (not spent on the server)"),
                .spent = spent};
    }
    return {.fault = {}, .spent = spent};
}

const RoadRegistration kContestClaim({
    .name = "contest-claim",
    .about = "the contest's settled result claimed",
    .prepare = {{"upload"}, {"contest-enter"}},
    .take = {"contest-claim"},
    .marker = "[Contest] claiming result",
    .killPoints = {"take.journalling>file.written localdata", "take.journalled", "claim.granted",
                   "claim.granted>file.written localdata"},
    .settle = {"contest-results"},
    .check = ContestLedger,
});

const RoadRegistration kCollectionsClaim({
    .name = "collections-claim",
    .about = "a complete suit group's reward claimed",
    .prepare = {{"upload"}, {"collections-ready"}},
    .take = {"collections-claim"},
    .marker = "[Achievement] claiming group",
    .killPoints = {"claim.granted", "claim.granted>file.written localdata"},
    .settle = {"collections"},
    .check = CollectionsLedger,
});

} // namespace

} // namespace orvel::tools::rewardkill
