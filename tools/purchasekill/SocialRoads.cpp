// The social and profile takes. A fresh account finds the development world's rooms, clubs and lists; each
// ledger reads the server's view after the restart (the settle command's) to tell whether the take was spent.
// The contest's settled result is spent on the server once it is no longer listed; its vote reward once the
// server's vote count dropped. The collections claim is
// the device's alone: its ledger asks for the group's claimed mark and its reward
// together or neither. The guild's takes each found a club of their own per run; the lives mates sent are
// spent once the server no longer lists them.

#include "Roads.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

namespace orvel::tools::rewardkill {

namespace {

constexpr int64_t kLivesPerGift = 12;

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

// The vote reward: the server took a reward's worth of votes => exactly one of the season's vote rewards
// granted once; the votes still counted => nothing.
Ledger VoteRewardLedger(const Json& prepared, const Json& settled) {
    const Json before = prepared.value("vote", Json::object());
    const int64_t votes = before.value("votes", int64_t{0});
    if (votes < 20) {
        return {.fault = "too few votes for the vote reward before the take"};
    }
    const bool spent = settled.value("vote", Json::object()).value("votes", int64_t{0}) < votes;
    const std::map<int32_t, int64_t> changes = Changes(prepared, settled);
    if (!spent) {
        if (changes.empty()) {
            return {.fault = {}, .spent = false};
        }
        return {.fault = "the save gained " + ChangesText(changes) + " (the votes were not taken on the server)"};
    }
    for (const Json& reward : before.value("rewards", Json::array())) {
        if (changes == std::map<int32_t, int64_t>{{reward[0].get<int32_t>(), reward[1].get<int64_t>()}}) {
            return {.fault = {}, .spent = true};
        }
    }
    return {.fault = "the save gained " + ChangesText(changes) + " for one vote reward (the server took the votes)",
            .spent = true};
}

const RoadRegistration kContestVoteReward({
    .name = "contest-vote-reward",
    .about = "the contest's vote reward claimed with its drawn pick",
    .prepare = {{"upload"}, {"contest-vote"}},
    .take = {"contest-vote-claim"},
    .marker = "[SuitGames] claiming the vote reward",
    .killPoints = {"take.journalling>file.written localdata", "take.journalled", "claim.granted",
                   "claim.granted>file.written localdata"},
    .settle = {"contest-vote"},
    .check = VoteRewardLedger,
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

// The first entry of a list of the state that `pick` accepts, or nothing.
std::optional<Json> FirstOf(const Json& state, const char* list, const std::function<bool(const Json&)>& pick) {
    for (const Json& entry : state.value(list, Json::array())) {
        if (pick(entry)) {
            return entry;
        }
    }
    return std::nullopt;
}

// The save changed by `owed` ({"id": count}) when the server spent the take, by nothing when it did not.
Ledger OwedAll(const Json& prepared, const Json& settled, const Json& owed, bool spent, std::string_view what) {
    std::map<int32_t, int64_t> due;
    if (spent) {
        for (const auto& [id, num] : owed.items()) {
            due[std::stoi(id)] += num.get<int64_t>();
        }
    }
    const std::map<int32_t, int64_t> changes = Changes(prepared, settled);
    if (changes != due) {
        return {.fault = "the save gained " + ChangesText(changes) + " for " + ChangesText(due) +
                         (spent ? " (the server spent " : " (not spent on the server: ") + std::string(what) + ")",
                .spent = spent};
    }
    return {.fault = {}, .spent = spent};
}

// The gift pack the take picks (the first not taken); spent once the server's user record lists it taken.
Ledger GiftPackLedger(const Json& prepared, const Json& settled) {
    const auto pack = FirstOf(prepared, "gift_packs", [](const Json& p) { return !p.value("taken", true); });
    if (!pack) {
        return {.fault = "no gift pack to take before the take"};
    }
    const int64_t mid = pack->value("mid", int64_t{0});
    const auto after =
        FirstOf(settled, "gift_packs", [mid](const Json& p) { return p.value("mid", int64_t{0}) == mid; });
    if (!after) {
        return {.fault = "the gift pack left the chat"};
    }
    return OwedAll(prepared, settled, pack->value("reward", Json::object()), after->value("taken", false),
                   "the gift pack");
}

// The lives request the take picks (the first the player can help); spent once the server lists the player
// among its helpers (or the request is gone).
Ledger LifeHelpLedger(const Json& prepared, const Json& settled) {
    const auto ask = FirstOf(prepared, "lives_requests", [](const Json& r) { return r.value("can_help", false); });
    if (!ask) {
        return {.fault = "no lives request to help before the take"};
    }
    const std::string sender = ask->value("sender", "");
    const auto after =
        FirstOf(settled, "lives_requests", [&](const Json& r) { return r.value("sender", "") == sender; });
    return OwedAll(prepared, settled, prepared.value("help_reward", Json::object()),
                   !after || after->value("helped", false), "the help");
}

// A club founded for each run (a mate who asks for lives and shares a pack), so no club fills up.
const RoadRegistration kGiftPack({
    .name = "guild-gift-pack",
    .about = "a guild mate's gift pack taken",
    .prepare = {{"upload"}, {"guild-found"}},
    .take = {"guild-take-pack"},
    .marker = "[Guild] taking gift pack",
    .killPoints = kJournalledPoints,
    .settle = {"guild"},
    .check = GiftPackLedger,
});

const RoadRegistration kLifeHelp({
    .name = "guild-life-help",
    .about = "a guild mate's lives request helped",
    .prepare = {{"upload"}, {"guild-found"}},
    .take = {"guild-help-lives"},
    .marker = "[Guild] helping lives",
    .killPoints = kJournalledPoints,
    .settle = {"guild"},
    .check = LifeHelpLedger,
});

// Every gift listed before and gone after was taken: 12 lives each, once; nothing else changes.
Ledger LifeGiftsLedger(const Json& prepared, const Json& settled) {
    const Json before = prepared.value("life_gifts", Json::array());
    if (before.empty()) {
        return {.fault = "no lives sent before the take"};
    }
    const Json after = settled.value("life_gifts", Json::array());
    int64_t taken = 0;
    for (const Json& id : before) {
        taken += std::find(after.begin(), after.end(), id) == after.end() ? 1 : 0;
    }
    const int64_t gained = settled.value("lives", int64_t{0}) - prepared.value("lives", int64_t{0});
    const std::map<int32_t, int64_t> changes = Changes(prepared, settled);
    if (gained != taken * kLivesPerGift || !changes.empty()) {
        return {.fault = "the save gained " + std::to_string(gained) + " lives and " + ChangesText(changes) + " for " +
                         std::to_string(taken) + " gifts the server counted",
                .spent = taken > 0};
    }
    return {.fault = {}, .spent = taken > 0};
}

// A fresh account's lives are full: one life left, so that every gift fits below the cap.
const RoadRegistration kLifeGifts({
    .name = "life-gifts",
    .about = "the lives guild mates sent, taken at once",
    .prepare = {{"upload"}, {"set-life", "1"}, {"life-gifts"}},
    .take = {"take-life-gifts"},
    .marker = "[Lives] taking",
    .killPoints = kJournalledPoints,
    .settle = {"life-gifts"},
    .check = LifeGiftsLedger,
});

// The save's unlimited-lives units counted as items, so that the gift's timed lives show in the changes.
Json WithLifeUnits(Json state) {
    Json& items = state["items"];
    const Json lifeUnits = state["free_lives"].value("unlimited_life_units", Json::object());
    for (const auto& [id, units] : lifeUnits.items()) {
        items[id] = items.value(id, int64_t{0}) + units.get<int64_t>();
    }
    return state;
}

Ledger FreeLivesLedger(const Json& prepared, const Json& settled) {
    const Json before = prepared.value("free_lives", Json::object());
    if (before.value("meal", "").empty() || before.value("claimed", true)) {
        return {.fault = "no open window with its gift unclaimed before the take"};
    }
    return LocalClaim(WithLifeUnits(prepared), WithLifeUnits(settled),
                      settled.value("free_lives", Json::object()).value("claimed", false),
                      before.value("reward", Json::object()), "the window's gift");
}

// A time zone in which the device's clock reads 12:30, inside the lunch window of the sample content
// (11:30-13:30), taken once so that every command of a sweep sees the same day.
std::vector<std::pair<std::string, std::string>> LunchTime() {
    static const std::string zone = [] {
        constexpr int64_t kDay = 86400;
        const int64_t now = platform::RunClockUnixSeconds();
        int64_t east = (12 * 3600 + 30 * 60) - now % kDay; // local = UTC + east
        if (east > 12 * 3600 + 30 * 60) {
            east -= kDay;
        }
        // POSIX zones name the offset west of Greenwich.
        const int64_t west = -east;
        const int64_t size = west < 0 ? -west : west;
        char text[32];
        std::snprintf(text, sizeof text, "RKT%c%02lld:%02lld:%02lld", west < 0 ? '-' : '+',
                      static_cast<long long>(size / 3600), static_cast<long long>(size / 60 % 60),
                      static_cast<long long>(size % 60));
        return std::string(text);
    }();
    return {{"TZ", zone}};
}

const RoadRegistration kFreeLives({
    .name = "free-lives",
    .about = "the lunch window's lives gift claimed",
    .prepare = {{"upload"}, {"free-lives"}},
    .take = {"free-lives-claim"},
    .marker = "[PowerGift] claiming",
    .killPoints = {"claim.granted", "claim.granted>file.written localdata"},
    .settle = {"free-lives"},
    .check = FreeLivesLedger,
    .env = LunchTime,
});

} // namespace

} // namespace orvel::tools::rewardkill
