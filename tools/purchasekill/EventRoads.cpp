// The live events' takes. The lucky draw: a fresh account's free single on the deluxe machine; the server
// shows the draw spent by the machine's last free time, and the prize is one of the development server's
// pool, so the ledger asks that the save gained exactly one prize of the pool, once. The pinata's first stage
// and the lightning rush's start and result are claims of the device alone: their ledgers ask for the mark
// (the stage's claim bit, the race started, the result cleared) and its items together or neither; so does
// the flip card's turn that finds a treasure (the turn, its cost and the treasure). The ladder's period reward
// of a fresh account in the group's first place: spent when the server shows the period taken, then the
// place's bracket granted exactly once. The infinite level's previous edition, claimed by a fresh save in
// the board's first place: spent when the server reads the edition handled, then the tier granted once. The
// live room's rob: its loot is the finished level's whatever the server counts, so the save gains the loot
// once or (stopped before the loot reached the save) nothing, and the loot whenever the server counted the rob.

#include "LotteryRoutes.h"
#include "Roads.h"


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
    if (!before.value("reached", false) || before.value("taken", false)) {
        return {.fault = "the first stage was not reached and untaken before the take"};
    }
    const Json after = FirstStage(settled);
    return LocalClaim(prepared, settled, after.value("taken", false), after.value("contents", Json::object()),
                      "the stage");
}

Json Rush(const Json& state) {
    return state.value("rush", Json::object());
}

Ledger RushStartLedger(const Json& prepared, const Json& settled) {
    if (Rush(prepared).value("started", true)) {
        return {.fault = "a race was started before the take"};
    }
    return LocalClaim(prepared, settled, Rush(settled).value("started", false),
                      Rush(settled).value("start_reward", Json::object()), "the race's start");
}

Ledger RushResultLedger(const Json& prepared, const Json& settled) {
    const Json before = Rush(prepared);
    if (!before.value("result_waits", false) || before.value("score", 0) <= before.value("rivals_best", 0)) {
        return {.fault = "no won race's result waited before the take"};
    }
    return LocalClaim(prepared, settled, !Rush(settled).value("result_waits", true),
                      Rush(settled).value("reward", Json::object()), "the race's result");
}

Json Flip(const Json& state) {
    return state.value("flip", Json::object());
}

// A turn that found the treasure due: the turn recorded with the treasure's items and the turn's cost, or
// neither.
Ledger FlipTreasureLedger(const Json& prepared, const Json& settled) {
    const Json before = Flip(prepared);
    const Json after = Flip(settled);
    const size_t foundBefore = before.value("found", Json::array()).size();
    const Json found = after.value("found", Json::array());
    const bool turned = after.value("flipped", 0) > before.value("flipped", 0);
    if (turned && found.size() != foundBefore + 1) {
        return {.fault = "the card was turned without the treasure due", .spent = true};
    }
    Json owed = turned ? found.back() : Json::object();
    if (turned) {
        owed[std::to_string(after.value("token", 0))] = -after.value("cost", 0);
    }
    return LocalClaim(prepared, settled, turned, owed, "the turn");
}

// The ledger of a take the server spends, of a reward the prepared state names: its block `key` holds the
// server's spent flag `flag` and the owed `reward`; spent, the reward granted exactly once, else nothing.
std::function<Ledger(const Json&, const Json&)> ServerTakeLedger(std::string key, std::string flag, std::string what) {
    return [key, flag, what](const Json& prepared, const Json& settled) -> Ledger {
        const Json before = prepared.value(key, Json::object());
        if (before.value(flag, true) || before.value("reward", Json::object()).empty()) {
            return {.fault = "nothing untaken with a reward before the take"};
        }
        return LocalClaim(prepared, settled, settled.value(key, Json::object()).value(flag, false),
                          before.value("reward", Json::object()), what);
    };
}

Json Rob(const Json& state) {
    return state.value("rob", Json::object());
}

Ledger RobLedger(const Json& prepared, const Json& settled) {
    const bool counted = Rob(settled).value("attacks", 0) > Rob(prepared).value("attacks", 0);
    const std::map<int32_t, int64_t> changes = Changes(prepared, settled);
    const std::map<int32_t, int64_t> loot = {{Rob(prepared).value("coin_item", 0), Rob(prepared).value("loot", 0)}};
    if (changes == loot || (changes.empty() && !counted)) {
        return {.fault = "", .spent = counted};
    }
    return {.fault = "the save gained " + ChangesText(changes) + " for the loot " + ChangesText(loot) +
                     (counted ? " (the server counted the rob)" : ""),
            .spent = counted};
}

const std::vector<std::string> kClaimPoints = {"claim.granted", "claim.granted>file.written localdata"};
// A take the server spends, journalled first.
const std::vector<std::string> kJournalledPoints = {"take.journalling>file.written localdata", "take.journalled",
                                                    "claim.granted", "claim.granted>file.written localdata"};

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
    .killPoints = kClaimPoints,
    .settle = {"pinata"},
    .check = PinataLedger,
});

const RoadRegistration kRushStart({
    .name = "rush-start",
    .about = "the lightning rush's race started with its start reward",
    .prepare = {{"upload"}, {"set-level", "10"}, {"rush"}},
    .take = {"rush-start"},
    .marker = "[LightningRush] starting the race",
    .killPoints = kClaimPoints,
    .settle = {"rush"},
    .check = RushStartLedger,
});

const RoadRegistration kRushResult({
    .name = "rush-result",
    .about = "the lightning rush's won race's result taken",
    .prepare = {{"upload"}, {"set-level", "10"}, {"rush-start"}, {"rush-win"}},
    .take = {"rush-result"},
    .marker = "[LightningRush] taking the result",
    .killPoints = kClaimPoints,
    .settle = {"rush"},
    .check = RushResultLedger,
});

const RoadRegistration kFlipTreasure({
    .name = "flip-treasure",
    .about = "the flip card's card that finds a treasure",
    .prepare = {{"upload"}, {"set-level", "11"}, {"flip-ready"}},
    .take = {"flip"},
    .marker = "[FlipCard] turning card",
    .killPoints = kClaimPoints,
    .settle = {"flip-state"},
    .check = FlipTreasureLedger,
});

const RoadRegistration kLadderClaim({
    .name = "ladder-claim",
    .about = "the ladder period's reward of the group's first place",
    .prepare = {{"upload"}, {"ladder-enter"}},
    .take = {"ladder-claim"},
    .marker = "[PlayerRank] claiming the period reward",
    .killPoints = kJournalledPoints,
    .settle = {"ladder"},
    .check = ServerTakeLedger("ladder", "taken", "the period's take"),
});

const RoadRegistration kRobLoot({
    .name = "live-rob",
    .about = "the live room's loot of a finished rob",
    .prepare = {{"upload"}, {"live-rob-state"}},
    .take = {"live-rob"},
    .marker = "[LiveRoom] finishing the rob",
    .killPoints = kJournalledPoints,
    .settle = {"live-rob-state"},
    .check = RobLedger,
});

const RoadRegistration kInfiniteReward({
    .name = "infinite-reward",
    .about = "the infinite level's previous edition reward of the board's first place",
    .prepare = {{"upload"}, {"infinite-enter"}},
    .take = {"infinite-claim"},
    .marker = "[InfiniteLevel] claiming edition",
    .killPoints = kJournalledPoints,
    .settle = {"infinite"},
    .check = ServerTakeLedger("infinite", "handled", "the edition's reward"),
});

} // namespace

} // namespace orvel::tools::rewardkill
