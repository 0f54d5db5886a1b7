// The live events' takes. The lucky draw: a fresh account's free single on the deluxe machine; the server
// shows the draw spent by the machine's last free time, and the prize is one of the development server's
// pool, so the ledger asks that the save gained exactly one prize of the pool, once. The pinata: the first
// stage broken, a claim of the device alone, so its ledger is the claim bit and the bundle's contents
// together or neither.

#include "LotteryRoutes.h"
#include "Roads.h"

#include <map>
#include <set>

namespace orvel::tools::rewardkill {

namespace {

constexpr int kDeluxe = 1;

bool FreeDrawSpent(const Json& state) {
    const Json machines = state.value("lottery", Json::array());
    for (const Json& machine : machines) {
        if (machine.value("type", -1) == kDeluxe) {
            return machine.value("last_free_time", int64_t{0}) > 0;
        }
    }
    return false;
}

// Every item (diamonds as 11) whose count differs between the two states, with the change.
std::map<int32_t, int64_t> Changes(const Json& before, const Json& after) {
    std::set<int32_t> ids = {11};
    for (const Json* state : {&before, &after}) {
        const Json items = state->value("items", Json::object());
        for (const auto& [id, num] : items.items()) {
            ids.insert(std::stoi(id));
        }
    }
    std::map<int32_t, int64_t> changes;
    for (const int32_t id : ids) {
        if (const int64_t change = Held(after, id) - Held(before, id); change != 0) {
            changes[id] = change;
        }
    }
    return changes;
}

std::string ChangesText(const std::map<int32_t, int64_t>& changes) {
    std::string text;
    for (const auto& [id, change] : changes) {
        text += (text.empty() ? "" : ", ") + std::to_string(id) + (change > 0 ? " +" : " ") + std::to_string(change);
    }
    return text.empty() ? "nothing" : text;
}

Ledger FreeDrawLedger(const Json& prepared, const Json& settled) {
    if (FreeDrawSpent(prepared)) {
        return {.fault = "the free draw was spent before the take"};
    }
    const bool spent = FreeDrawSpent(settled);
    const std::map<int32_t, int64_t> changes = Changes(prepared, settled);
    if (!spent) {
        return {.fault = changes.empty() ? "" : "the draw is not spent, yet the save changed: " + ChangesText(changes)};
    }
    if (changes.size() == 1) {
        const auto [id, change] = *changes.begin();
        for (const devserver::LotteryPrize& prize : devserver::LotteryPool(kDeluxe)) {
            if (prize.id == id && prize.num == change) {
                return {.fault = "", .spent = true};
            }
        }
    }
    return {.fault = "the draw is spent; the save gained " + ChangesText(changes) + ", not one prize", .spent = true};
}

// The first stage of a `pinata` state (an empty object without one).
Json FirstStage(const Json& state) {
    const Json stages = state.value("pinata", Json::object()).value("stages", Json::array());
    return stages.empty() ? Json::object() : stages[0];
}

Ledger PinataLedger(const Json& prepared, const Json& settled) {
    const Json before = FirstStage(prepared);
    const Json after = FirstStage(settled);
    if (!before.value("reached", false) || before.value("taken", false)) {
        return {.fault = "the first stage was not reached and untaken before the take"};
    }
    const bool taken = after.value("taken", false);
    const std::map<int32_t, int64_t> changes = Changes(prepared, settled);
    std::map<int32_t, int64_t> contents;
    const Json owed = taken ? after.value("contents", Json::object()) : Json::object();
    for (const auto& [id, num] : owed.items()) {
        contents[std::stoi(id)] = num.get<int64_t>();
    }
    if (changes != contents) {
        return {.fault = std::string(taken ? "the stage is taken" : "the stage is not taken") + "; the save gained " +
                         ChangesText(changes) + " for " + ChangesText(contents),
                .spent = taken};
    }
    return {.fault = "", .spent = taken};
}

// The server draws the prize and sends it only in its reply: a stop after the server drew and before the
// reply's claim is in place ("claim.granted", "claim.granted>file.written localdata") loses it, and nothing
// the client holds can bring it back (the random sweep counts those runs as lost). The suite's point is the
// one the client answers for: stopped before the request, nothing is spent or charged.
const RoadRegistration kFreeDraw({
    .name = "lucky-draw",
    .about = "the lucky draw's free single prize",
    .prepare = {{"upload"}, {"lucky-draw-state"}},
    .take = {"lucky-draw"},
    .marker = "[LuckyDraw] drawing",
    .killPoints = {"lottery.drawing"},
    .settle = {"lucky-draw-state"},
    .check = FreeDrawLedger,
});

const RoadRegistration kPinataStage({
    .name = "pinata-stage",
    .about = "the pinata's first stage broken",
    .prepare = {{"upload"}, {"set-level", "9"}, {"pinata-win"}},
    .take = {"pinata-break"},
    .marker = "[Pinata] breaking stage",
    .killPoints = {"claim.granted", "claim.granted>file.written localdata"},
    .settle = {"pinata"},
    .check = PinataLedger,
});

} // namespace

} // namespace orvel::tools::rewardkill
