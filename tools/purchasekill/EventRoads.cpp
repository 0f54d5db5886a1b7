// The live events' takes. The lucky draws (the rare machine's free single, paid single and ten-draw, the
// video's draw; an account's first draw): the development server tallies what it drew for each player, so
// the ledger asks that the save gained the tally's new prizes less the price, once, or nothing when the
// server drew nothing. The pinata's stages and the lightning rush's start and result are claims of the
// device alone: their ledgers ask for the mark (the stage's claim bit, the race started, the result cleared)
// and its items together or neither; so does the flip card's turn that finds a treasure (the turn, its cost
// and the treasure). The ladder's period reward of a fresh account in the group's first place: spent when
// the server shows the period taken, then the place's bracket granted exactly once. The infinite level's
// previous edition, claimed by a fresh save in the board's first place: spent when the server reads the
// edition handled, then the tier granted once. The live room's rob: its loot is the finished level's
// whatever the server counts, so the save gains the loot once or (stopped before the loot reached the save)
// nothing, and the loot whenever the server counted the rob.

#include "Roads.h"

#include <map>
#include <string>

namespace orvel::tools::rewardkill {

namespace {

// The machines' tally of the player on the development server (rewardkill adds it to each state).
Json Tally(const Json& state) {
    return state.value("server", Json::object()).value("lottery", Json::object());
}

// A lucky draw of `cost` in `costItem`: drawn on the server (its tally counts one draw more), the save gained
// the tally's new prizes less the price, once; not drawn, nothing. Drawn twice is a fault of its own.
std::function<Ledger(const Json&, const Json&)> DrawLedger(int64_t cost, int32_t costItem) {
    return [cost, costItem](const Json& prepared, const Json& settled) -> Ledger {
        const int64_t drawn = Tally(settled).value("draws", int64_t{0}) - Tally(prepared).value("draws", int64_t{0});
        if (drawn > 1) {
            return {.fault = "drawn " + std::to_string(drawn) + " times on the server", .spent = true};
        }
        std::map<std::string, int64_t> owed;
        if (drawn == 1) {
            const Json before = Tally(prepared).value("prizes", Json::object());
            const Json after = Tally(settled).value("prizes", Json::object());
            for (const auto& [id, num] : after.items()) {
                owed[id] += num.get<int64_t>() - before.value(id, int64_t{0});
            }
            owed[std::to_string(costItem)] -= cost;
        }
        Json table = Json::object();
        for (const auto& [id, num] : owed) {
            if (num != 0) {
                table[id] = num;
            }
        }
        Ledger ledger = LocalClaim(prepared, settled, drawn == 1, table, "the draw");
        if (Tally(settled).value("repeats", int64_t{0}) > Tally(prepared).value("repeats", int64_t{0})) {
            ledger.note = "id repeated";
        }
        return ledger;
    };
}

// Stage `index` of a `pinata` state (an empty object without one).
Json Stage(const Json& state, size_t index) {
    const Json stages = state.value("pinata", Json::object()).value("stages", Json::array());
    return index < stages.size() ? stages[index] : Json::object();
}

std::function<Ledger(const Json&, const Json&)> PinataLedger(size_t index) {
    return [index](const Json& prepared, const Json& settled) -> Ledger {
        const Json before = Stage(prepared, index);
        if (!before.value("reached", false) || before.value("taken", false)) {
            return {.fault = "the stage was not reached and untaken before the take"};
        }
        const Json after = Stage(settled, index);
        return LocalClaim(prepared, settled, after.value("taken", false), after.value("contents", Json::object()),
                          "the stage");
    };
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

// The sample content's prices (LotteryOverall): the rare machine's single is 100 diamonds, its ten-draw nine
// times that; the free singles and the video's draw cost nothing.
constexpr int32_t kDiamonds = 11;
constexpr int64_t kRareSingle = 100;

// A draw is journalled with its id before its request and granted with the entry's clearing: a stop after
// the server drew is sent again with that id at the restart's record fetch and granted from the server's
// first reply, once. The client sends a draw again only to a server that has echoed an id before, so each
// draw road's account first draws the classic machine's free single (the echo is then in its save).
const std::vector<std::string> kDrawPoints = {
    "take.journalling>file.written localdata", // the draw's journal save written, not in place
    "lottery.drawing",                         // journalled, the request not sent
    "claim.granted",                           // the server drew, the reply granted in memory only
    "claim.granted>file.written localdata",    // the grant's save written, not in place
    "claim.granted>file.renamed localdata",    // the grant's save in place
};
// The other draws share the road, so the suite stops them at the points that differ most.
const std::vector<std::string> kDrawPointsShort = {"lottery.drawing", "claim.granted>file.written localdata"};

const std::vector<std::vector<std::string>> kDrewBefore = {{"upload"}, {"lucky-draw-normal"}, {"lucky-draw-state"}};

const RoadRegistration kFreeDraw({
    .name = "lucky-draw",
    .about = "the lucky draw's free single prize",
    .prepare = kDrewBefore,
    .take = {"lucky-draw"},
    .marker = "[LuckyDraw] drawing",
    .killPoints = kDrawPoints,
    .settle = {"lucky-draw-state"},
    .check = DrawLedger(0, kDiamonds),
});

// A fresh account's first draw: its server has never echoed an id, so a draw stopped after its request is
// dropped at the restart (sending it again could draw a paid one twice) and its prize is lost if the
// server drew it; the suite stops it before the request only.
const RoadRegistration kFirstDraw({
    .name = "lucky-draw-first",
    .about = "a fresh account's first lucky draw, the free single",
    .prepare = {{"upload"}, {"lucky-draw-state"}},
    .take = {"lucky-draw"},
    .marker = "[LuckyDraw] drawing",
    .killPoints = {"lottery.drawing"},
    .settle = {"lucky-draw-state"},
    .check = DrawLedger(0, kDiamonds),
});

const std::vector<std::vector<std::string>> kDrewBeforeRich = {
    {"upload"}, {"add-item", "11", "2000"}, {"lucky-draw-normal"}, {"lucky-draw-state"}};

const RoadRegistration kPaidDraw({
    .name = "lucky-draw-paid",
    .about = "a paid single on the rare machine, its prize and price",
    .prepare = kDrewBeforeRich,
    .take = {"lucky-draw-paid"},
    .marker = "[LuckyDraw] drawing",
    .killPoints = kDrawPointsShort,
    .settle = {"lucky-draw-state"},
    .check = DrawLedger(kRareSingle, kDiamonds),
});

const RoadRegistration kTenDraw({
    .name = "lucky-draw-ten",
    .about = "a paid ten-draw on the rare machine, its ten prizes and price",
    .prepare = kDrewBeforeRich,
    .take = {"lucky-draw-ten"},
    .marker = "[LuckyDraw] drawing",
    .killPoints = kDrawPointsShort,
    .settle = {"lucky-draw-state"},
    .check = DrawLedger(9 * kRareSingle, kDiamonds),
});

const RoadRegistration kVideoDraw({
    .name = "lucky-draw-video",
    .about = "the rewarded video's draw of three on the classic machine",
    .prepare = kDrewBefore,
    .take = {"lucky-draw-video"},
    .marker = "[LuckyDraw] drawing",
    .killPoints = kDrawPointsShort,
    .settle = {"lucky-draw-state"},
    .check = DrawLedger(0, kDiamonds),
});

const RoadRegistration kPinataStage({
    .name = "pinata-stage",
    .about = "the pinata's first stage broken",
    .prepare = {{"upload"}, {"set-level", "9"}, {"pinata-win"}},
    .take = {"pinata-break"},
    .marker = "[Pinata] breaking stage",
    .killPoints = kClaimPoints,
    .settle = {"pinata"},
    .check = PinataLedger(0),
});

// The later stages, each broken after the ones before it; the suite stops each once, at the claim.
const RoadRegistration kPinataStage2({
    .name = "pinata-stage-2",
    .about = "the pinata's second stage broken",
    .prepare = {{"upload"}, {"set-level", "9"}, {"pinata-win-all"}, {"pinata-break"}},
    .take = {"pinata-break"},
    .marker = "[Pinata] breaking stage",
    .killPoints = {"claim.granted"},
    .settle = {"pinata"},
    .check = PinataLedger(1),
});

const RoadRegistration kPinataStage3({
    .name = "pinata-stage-3",
    .about = "the pinata's third stage broken",
    .prepare = {{"upload"}, {"set-level", "9"}, {"pinata-win-all"}, {"pinata-break"}, {"pinata-break"}},
    .take = {"pinata-break"},
    .marker = "[Pinata] breaking stage",
    .killPoints = {"claim.granted"},
    .settle = {"pinata"},
    .check = PinataLedger(2),
});

const RoadRegistration kPinataStage4({
    .name = "pinata-stage-4",
    .about = "the pinata's last stage broken",
    .prepare =
        {{"upload"}, {"set-level", "9"}, {"pinata-win-all"}, {"pinata-break"}, {"pinata-break"}, {"pinata-break"}},
    .take = {"pinata-break"},
    .marker = "[Pinata] breaking stage",
    .killPoints = {"claim.granted"},
    .settle = {"pinata"},
    .check = PinataLedger(3),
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
    .check = MarkedTakeLedger("ladder", "taken", "the period's take"),
});

const RoadRegistration kLadderNewcomer({
    .name = "ladder-newcomer",
    .about = "the ladder's newcomer reward of the period",
    .prepare = {{"upload"}, {"ladder-newcomer"}},
    .take = {"ladder-newcomer-claim"},
    .marker = "[PlayerRank] claiming the newcomer reward",
    .killPoints = kClaimPoints,
    .settle = {"ladder-newcomer"},
    .check = MarkedTakeLedger("newcomer", "claimed", "the newcomer reward"),
});

const RoadRegistration kPvePhase({
    .name = "pve-phase-reward",
    .about = "the weekly make-up battle's first phase reward",
    .prepare = {{"upload"}, {"pve-phase-ready"}},
    .take = {"pve-phase-claim"},
    .marker = "[PveBattle] claiming phase reward",
    .killPoints = kClaimPoints,
    .settle = {"pve-phase"},
    .check = MarkedTakeLedger("phase", "claimed", "the phase reward"),
});

// The limited make-up event's first stage, its story task done first.
const RoadRegistration kLimitMakeUpStage({
    .name = "limit-makeup-stage",
    .about = "the limited make-up event's first stage claimed",
    .prepare = {{"upload"}, {"complete-task", "81001"}, {"limit-makeup"}},
    .take = {"limit-makeup-claim"},
    .marker = "[LimitMakeUp] claiming stage",
    .killPoints = kClaimPoints,
    .settle = {"limit-makeup"},
    .check = MarkedTakeLedger("limit_makeup", "claimed", "the stage"),
});

// The share codes' gifts, spent when the server's share record lists the friend's code activated or the
// stage taken. The stage wants the player's own code, confirmed first.
const RoadRegistration kShareActivation({
    .name = "share-code-activation",
    .about = "the share code's activation gift of a friend's code",
    .prepare = {{"upload"}, {"share-code"}},
    .take = {"share-code-activate"},
    .marker = "[ShareCode] activating a friend's code",
    .killPoints = kJournalledPoints,
    .settle = {"share-code"},
    .check = MarkedTakeLedger("share_activation", "taken", "the activation gift"),
});

const RoadRegistration kShareStage({
    .name = "share-code-stage",
    .about = "the share code's first stage gift",
    .prepare = {{"upload"}, {"share-code-own"}},
    .take = {"share-code-stage"},
    .marker = "[ShareCode] taking stage",
    .killPoints = kJournalledPoints,
    .settle = {"share-code"},
    .check = MarkedTakeLedger("share_stage", "taken", "the stage's gift"),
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
    .check = MarkedTakeLedger("infinite", "handled", "the edition's reward"),
});

} // namespace

} // namespace orvel::tools::rewardkill
