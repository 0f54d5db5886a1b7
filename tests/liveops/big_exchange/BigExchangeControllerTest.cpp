// The big exchange on a set server clock: the three windows at their bounds, the gate, the entry, tokens
// of won levels, the season reset, the end record once per run, buying a piece or the rest of a suit (the
// exact price, a shorter second suit, the pressed suit whichever is on show) in one save, the bundles and the
// main screen entry's press.

#include "liveops/big_exchange/BigExchangeController.h"
#include "../activity/ActivityFixture.h"

#include "analytics/records/LiveOpsEvents.h"
#include "schema/player/PurchaseRecords.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

namespace orvel::liveops::big_exchange::test {
namespace {

using activity::test::RecordingScreens;
using player::test::PlayerFixture;
using player::test::Table;
namespace items = player::test::items;

// Both exchange tables are keyed by this version, and Entry announces it by default. Version
// kVersion + 1 has no event config at first, only one gift bundle, so a test that runs the next
// version for real must add its configs, while the entry press test relies on their absence.
constexpr int32_t kVersion = 3;
// The run lasts ten days, 864000 seconds. The preview covers the first two, the running window
// ends 259200 seconds (three days) before the end, and the rest is the tail. A clock at kStart + 3
// * 86400 is therefore past the preview and still running, which is why most tests use it.
constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kEnd = kStart + 10 * 86400;
// The save's level has to be above this number, not equal to it, so tests that want the gate open
// use kGateLevel + 1 and those that want it closed use kGateLevel itself.
constexpr int32_t kGateLevel = 11;
constexpr int32_t kToken = 92;
// The first suit is the catalogue's (301, 302, 303); the second a shorter one of two pieces.
constexpr int32_t kSuit1 = items::kSuit;
constexpr int32_t kSuit2 = 320;
constexpr int32_t kBlouse = 321;
constexpr int32_t kBelt = 322;

// Builds the tables the fixture loads: the shared test catalogue extended by the token and the
// second suit, then the suits, event, prices, bundles and gate. Many expected numbers below follow
// from these rows: the first suit costs 30 + 40 + 50 = 120 in all, the second 60 + 80 = 140.
std::vector<orvel::test::FixtureAsset> ExchangeTables() {
    cfg::PBItems catalogue = player::test::TestCatalogue();
    // A catalogue row carries its id twice, as the key of the row and inside the value, and the
    // two have to agree.
    const auto add = [&catalogue](int32_t id, cfg::EItemType type, int32_t subType) {
        auto* row = catalogue.add_items();
        row->set_key(id);
        row->mutable_value()->set_id(id);
        row->mutable_value()->set_type(type);
        row->mutable_value()->set_subtype(subType);
    };
    add(kToken, cfg::EItemType_Prop, 0);
    add(kSuit2, cfg::EItemType_MakeUp, 17);
    add(kBlouse, cfg::EItemType_MakeUp, 2);
    add(kBelt, cfg::EItemType_MakeUp, 5);

    cfg::PBKxMakeUpSuits suits;
    auto* first = suits.add_suits();
    first->set_id(kSuit1);
    first->set_rare(2);
    for (const int32_t piece : {items::kSuitTop, items::kSuitSkirt, items::kSuitShoes}) {
        first->add_items(piece);
    }
    auto* second = suits.add_suits();
    second->set_id(kSuit2);
    second->set_rare(3);
    second->add_items(kBlouse);
    second->add_items(kBelt);

    cfg::PBExchangeEventOverall events;
    cfg::PBExchangeEvent& event = (*events.mutable_configs())[kVersion];
    event.set_activityid(kVersion);
    event.set_previewunlocklevel(9);
    event.set_tokenid(kToken);
    // The tokens a won level pays are picked from this list by the level's mode: a normal level
    // gives 3, the first entry, and a super hard one 5, the last. A mode with no entry here pays
    // nothing.
    for (const int32_t n : {3, 4, 5}) {
        event.add_tokennum(n);
    }
    // These two names come back as the "as ..." part of the panel lines in the screens journal, so
    // changing one changes the strings that the panel tests compare.
    event.set_eventpreviewprefab("UI_BigExchange_Info1");
    event.set_eventprefab("UI_ActivityBigExchangePanel1");

    cfg::PBExchangeEventExchange exchange;
    cfg::PBExchangeSuitEvent& pair = (*exchange.mutable_configs())[kVersion];
    pair.set_suiteid1(kSuit1);
    // Prices match the suit's pieces by position, not by id: 301 costs 30, 302 costs 40 and 303
    // costs 50. Reordering either list alone reprices the pieces.
    for (const int32_t p : {30, 40, 50}) {
        pair.add_suiteprice1(p);
    }
    pair.set_suiteid2(kSuit2);
    for (const int32_t p : {60, 80}) {
        pair.add_suiteprice2(p);
    }

    cfg::BigExchangeLimitGiftBundle bundles;
    // Rows 1 and 2 belong to the running version and row 3 to the next one, so a count of 3 would
    // mean that the version is being ignored.
    for (const auto& [id, version] : {std::pair{1, kVersion}, {2, kVersion}, {3, kVersion + 1}}) {
        auto* bundle = bundles.add_gift_bundles();
        bundle->set_id(id);
        bundle->set_bundle_id(4800 + id);
        bundle->set_version_id(version);
    }

    cfg::PBEventOverallConfig gates;
    // Only the level is set. The task stays 0, which means no task is asked for, so outside the
    // gate test the level alone decides.
    auto& gate = (*gates.mutable_configs())[BigExchangeController::kActivityId];
    gate.set_activityid(BigExchangeController::kActivityId);
    gate.set_level(kGateLevel);
    return {Table("PBItems", catalogue),
            Table("PBKxMakeUpSuits", suits),
            Table("PBExchangeEventOverall", events),
            Table("PBExchangeEventExchange", exchange),
            Table("BigExchangeLimitGiftBundle", bundles),
            Table("PBEventOverallConfig", gates)};
}

::pb::ActivityEntry Entry(int64_t start = kStart, int32_t version = kVersion) {
    ::pb::ActivityEntry entry;
    entry.set_aid(BigExchangeController::kActivityId);
    entry.set_version(version);
    entry.set_stime(start);
    // The end moves with the start, so a run built from any start still lasts ten days and its
    // windows keep their lengths.
    entry.set_etime(start + (kEnd - kStart));
    return entry;
}

// Holds one loaded player whose exchange controller reports to in-memory journals: panels go to
// screens, analytics lines to records, and item changes and saves to the player fixture. The usual
// order in a test is to set the clock and the save, call Restart for a fresh controller, then Init
// with an entry. Running is the shortcut when the state before Init doesn't matter.
class BigExchangeTest : public ::testing::Test {
protected:
    BigExchangeTest() : fixture(ExchangeTables()) {
        // Loading happens in the body, not in the initialiser list, because the factory hands out
        // the address of screens and captures this. Both screens and records are declared after
        // fixture and exist only once the body starts.
        fixture.MakeLoaded(Factories());
        Player().Data()->set_level(kGateLevel + 1);
        // The run is the save's already: only the reset test starts another.
        Player().Data()->mutable_bigexchange()->set_stime(kStart);
        SetNow(kStart + 3 * 86400);
    }
    // The factory runs again whenever the slot is created, so each new controller gets the same
    // player, configs, prefs and journals. That shared state is what lets a test tell what a
    // controller remembers itself from what outlasts it.
    player::FeatureFactories Factories() {
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::BigExchangeCtrl, [this](player::PlayerData& p) {
            return std::make_unique<BigExchangeController>(BigExchangeContext{
                .activity = {.player = p, .configs = *fixture.configs, .screens = &screens},
                .prefs = fixture.prefs.get(),
                .showPanel =
                    [this](std::string_view panelClass, std::string_view uiName, bool push) {
                        // The first word keeps apart a panel pushed on the stack and one merely
                        // opened, for example "push UIBigExchangeInfo as UI_BigExchange_Info1".
                        screens.journal.push_back(
                            fmt::format("{} {} as {}", push ? "push" : "open", panelClass, uiName));
                    },
                .post =
                    [this](const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values) {
                        std::string line(spec.eventName);
                        for (const analytics::FieldValue& value : values) {
                            // Only int32_t fields reach the line; a value of another type is left
                            // out without a trace. An end record for version 3 with 7 tokens reads
                            // "ev_bigExchange_end 3 7".
                            if (const auto* number = std::get_if<int32_t>(&value)) {
                                line += fmt::format(" {}", *number);
                            }
                        }
                        records.push_back(line);
                    }});
        });
        return factories;
    }
    player::PlayerData& Player() { return *fixture.player; }
    // Looks the controller up on each call, because Restart puts another one in the slot. Don't
    // keep using a reference taken before a Restart.
    BigExchangeController& Exchange() { return *BigExchangeController::Of(Player()); }
    void SetNow(int64_t unix) { Player().RefreshServerTime(unix); }
    // A controller of a new start of the game (a fresh slot), over the same record.
    BigExchangeController& Restart() {
        // The one slot is given as both bounds, so the other features stay as they are. Init is
        // left to the caller, who has to call it with the entry wanted before asking about windows
        // or panels.
        Player().Controllers().CreateSlots(player::FeatureSlot::BigExchangeCtrl, player::FeatureSlot::BigExchangeCtrl,
                                           Player());
        return Exchange();
    }
    // Taken at the running time given, the tokens set, the journals cleared.
    BigExchangeController& Running(int32_t tokens = 0, int64_t now = kStart + 3 * 86400) {
        // The clock goes first, so that Init sees the wanted moment. The tokens are set after
        // Init, so the balance is the one asked for even if Init took some away. The journals and
        // the save count are cleared last, which leaves in them only what the test itself causes.
        SetNow(now);
        Exchange().Init(Entry());
        Player().SetProp(kToken, tokens);
        records.clear();
        screens.journal.clear();
        fixture.journal.clear();
        fixture.store.saves = 0;
        return Exchange();
    }
    // Adds to what is owned and clears nothing. Loops over cases have to set the pieces back to 0
    // themselves.
    void Own(std::initializer_list<int32_t> ids) {
        for (const int32_t id : ids) {
            Player().SetProp(id, 1);
        }
    }
    // Picks the spending lines out of the player's journal. A line starts with the item and the
    // amount, so 45 tokens taken begin "cost 92 45".
    std::vector<std::string> Costs() const {
        std::vector<std::string> costs;
        std::copy_if(fixture.journal.begin(), fixture.journal.end(), std::back_inserter(costs),
                     [](const std::string& line) { return line.starts_with("cost"); });
        return costs;
    }

    PlayerFixture fixture;
    RecordingScreens screens;
    std::vector<std::string> records;
};

// The preview excludes both its bounds, while the running window and the tail include their first
// second and exclude their last bound. The time left counts to the end of the preview during it
// (172800 - 1 = 172799) and otherwise to the start of the tail: 864000 - 259200 = 604800 at the
// start and 432000 two days in. Outside the running window it is 0.
TEST_F(BigExchangeTest, WindowsAtTheirBounds) {
    const struct {
        const char* name;
        int64_t now;
        bool preview, running, tail;
        int64_t left;
    } cases[] = {
        {"before the start", kStart - 1, false, false, false, 0},
        {"exactly the start", kStart, false, true, false, kEnd - 259200 - kStart},
        {"a second in: preview and running", kStart + 1, true, true, false, 172799},
        {"exactly two days in", kStart + 172800, false, true, false, kEnd - 259200 - kStart - 172800},
        {"exactly three days before the end", kEnd - 259200, false, false, true, 0},
        {"the last second", kEnd - 1, false, false, true, 0},
        {"exactly the end", kEnd, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SetNow(c.now);
        // The clock is set before the new controller is made, and each case gets its own, so no
        // window state carries over from the case before.
        BigExchangeController& exchange = Restart();
        exchange.Init(Entry());
        EXPECT_EQ(exchange.IsActivityPreShow(), c.preview) << c.name;
        EXPECT_EQ(exchange.IsActivityValid(), c.running) << c.name;
        EXPECT_EQ(exchange.IsInActivityRewardProtectTime(), c.tail) << c.name;
        EXPECT_EQ(exchange.GetSurplusTime().TotalSeconds(), static_cast<double>(c.left)) << c.name;
    }
}

// A gate value of 0 asks for nothing, a positive one has to be met, and a negative one keeps the
// gate shut whatever the save holds. The last case shows this for tasks: -5 is in the completed
// set and the task still counts as not done.
TEST_F(BigExchangeTest, TheGateNeedsTheLevelPassedAndTheTaskDone) {
    const struct {
        const char* name;
        int32_t gateLevel, gateTask, saveLevel;
        bool taskDone;
        bool level, task;
    } cases[] = {
        {"level equal to the save's", 11, 0, 11, false, false, true},
        {"level one below", 11, 0, 12, false, true, true},
        {"no level gate", 0, 0, 1, false, true, true},
        {"a negative level", -1, 0, 99, false, false, true},
        {"a task not done", 0, 11101, 12, false, true, false},
        {"a task done", 0, 11101, 12, true, true, true},
        {"a negative task", 0, -5, 12, true, true, false},
    };
    for (const auto& c : cases) {
        // Changes the loaded table in place, so the edit lasts until the test ends. Each case
        // writes both the level and the task, so none inherits a value from the one before.
        auto* gates = const_cast<cfg::PBEventOverallConfig*>(fixture.configs->Get<cfg::PBEventOverallConfig>());
        auto& gate = (*gates->mutable_configs())[BigExchangeController::kActivityId];
        gate.set_level(c.gateLevel);
        gate.set_task(c.gateTask);
        Player().Data()->set_level(c.saveLevel);
        screens.completeTasks.clear();
        if (c.taskDone) {
            screens.completeTasks.insert(c.gateTask);
        }
        BigExchangeController& exchange = Restart();
        exchange.Init(Entry());
        EXPECT_EQ(exchange.IsLevelUnLock(), c.level) << c.name;
        EXPECT_EQ(exchange.IsTaskUnLock(), c.task) << c.name;
        EXPECT_EQ(exchange.IsUnLockActivity(), c.level && c.task) << c.name;
    }
}

// While the event runs, the entry needs only a piece still missing, and 0 tokens are enough. In
// the tail a missing piece must also be affordable: with 301 and 302 owned, 50 tokens just reach
// 303, and with the whole first suit owned, 60 just reach the blouse. Level 8 is under the
// configured preview level of 9.
TEST_F(BigExchangeTest, TheEntryShowsFromItsLevelWhileSomethingIsLeft) {
    const struct {
        const char* name;
        int64_t now;
        int32_t saveLevel;
        int32_t tokens;
        std::vector<int32_t> owned;
        bool shown;
    } cases[] = {
        {"preview", kStart + 3600, 12, 0, {}, true},
        {"below the preview level", kStart + 3600, 8, 0, {}, false},
        {"running", kStart + 3 * 86400, 12, 0, {}, true},
        {"running with one suit owned", kStart + 3 * 86400, 12, 0, {301, 302, 303}, true},
        {"running with both owned", kStart + 3 * 86400, 12, 999, {301, 302, 303, kBlouse, kBelt}, false},
        {"tail, nothing affordable", kEnd - 3600, 12, 29, {}, false},
        {"tail, tokens exactly the cheapest price", kEnd - 3600, 12, 30, {}, true},
        {"tail, the cheap pieces owned", kEnd - 3600, 12, 50, {301, 302}, true},
        {"tail, the second suit affordable", kEnd - 3600, 12, 60, {301, 302, 303}, true},
        {"ended", kEnd, 12, 999, {}, false},
    };
    for (const auto& c : cases) {
        for (const int32_t id : {301, 302, 303, kBlouse, kBelt}) {
            Player().SetProp(id, 0);
        }
        for (const int32_t id : c.owned) {
            Player().SetProp(id, 1);
        }
        Player().Data()->set_level(c.saveLevel);
        // The balance can be set before Init here because the save already carries this run's
        // start, so Init doesn't treat the tokens as leftovers of an earlier run.
        Player().SetProp(kToken, c.tokens);
        SetNow(c.now);
        BigExchangeController& exchange = Restart();
        exchange.Init(Entry());
        EXPECT_EQ(exchange.IsShowActivityEntry(), c.shown) << c.name;
    }
}

// The running window already covers the preview, so the payout needs a check of its own for it: an
// hour in, the activity is valid and still pays 0. The call returns what was added, and the
// balance has to move by the same amount.
TEST_F(BigExchangeTest, WonLevelsPayTokensOnlyWhileRunningPastThePreview) {
    const struct {
        const char* name;
        int64_t now;
        match3::ELevelMode mode;
        int32_t added;
    } cases[] = {
        {"normal", kStart + 3 * 86400, match3::ELevelMode::Normal, 3},
        {"super hard", kStart + 3 * 86400, match3::ELevelMode::SuperHard, 5},
        {"a mode without an entry", kStart + 3 * 86400, match3::ELevelMode::Infinity, 0},
        {"preview", kStart + 3600, match3::ELevelMode::Normal, 0},
        {"tail", kEnd - 3600, match3::ELevelMode::Hard, 0},
    };
    for (const auto& c : cases) {
        SetNow(c.now);
        BigExchangeController& exchange = Restart();
        exchange.Init(Entry());
        // Sets the balance outright, so the tokens won in one case don't shift the sum expected in
        // the next.
        Player().SetProp(kToken, 100);
        EXPECT_EQ(Player().AddBigExchangeNum(c.mode), c.added) << c.name;
        EXPECT_EQ(Player().GetProp(kToken), 100 + c.added) << c.name;
    }
}

TEST_F(BigExchangeTest, ANewRunTakesTheLastRunsTokensAwayWithTheExchangesReason) {
    Running(45);
    Exchange().PickSuit(false);
    // A run is recognised by its start time. With the saved one moved 30 days back, the next Init
    // sees a different run and resets the season.
    Player().Data()->mutable_bigexchange()->set_stime(kStart - 30 * 86400);
    // Picking a suit has already saved and sent a record of its own. Without this clearing, the
    // checks on the first record and on the costs would read the setup as well.
    fixture.journal.clear();
    fixture.store.saves = 0;
    records.clear();

    BigExchangeController& exchange = Restart();
    exchange.Init(Entry());

    EXPECT_EQ(records.front(), fmt::format("ev_bigExchange_start {}", kVersion)) << "the start record goes first";
    EXPECT_EQ(Player().GetProp(kToken), 0);
    EXPECT_EQ(Costs(), std::vector<std::string>{"cost 92 45 0 BigExchange"});
    const auto& saved = fixture.store.stored->bigexchange();
    EXPECT_EQ(saved.stime(), kStart);
    EXPECT_FALSE(saved.haschoose()) << "the next visit shows the suit choice";
    EXPECT_FALSE(saved.haschoosesuit1()) << "the last choice of suit stays";

    // The same run again: nothing is taken.
    Player().SetProp(kToken, 12);
    // Init has saved the new start by now, so the same entry no longer differs from the save and
    // the 12 tokens stay.
    Restart().Init(Entry());
    EXPECT_EQ(Player().GetProp(kToken), 12);
}

// Owning all five pieces makes the end record due even while the event is running. The second Init
// is made by a new controller, so the mark that the record has gone must be kept outside the
// controller.
TEST_F(BigExchangeTest, TheEndRecordGoesOncePerRun) {
    Own({301, 302, 303, kBlouse, kBelt});
    Player().SetProp(kToken, 7);
    SetNow(kStart + 3 * 86400);
    Restart().Init(Entry());
    Restart().Init(Entry());
    const auto ends = [this] {
        return std::count_if(records.begin(), records.end(),
                             [](const std::string& r) { return r.starts_with("ev_bigExchange_end"); });
    };
    EXPECT_EQ(ends(), 1);
    EXPECT_NE(std::find(records.begin(), records.end(), fmt::format("ev_bigExchange_end {} 7", kVersion)),
              records.end());

    // A later run is a run of its own.
    SetNow(kEnd + 4 * 86400);
    records.clear();
    // The next version needs both its event and its price config. Copying version 3 keeps the same
    // suits on sale, and as they are all still owned, the end record is due again at once.
    auto* events = const_cast<cfg::PBExchangeEventOverall*>(fixture.configs->Get<cfg::PBExchangeEventOverall>());
    (*events->mutable_configs())[kVersion + 1] = events->configs().at(kVersion);
    auto* suits = const_cast<cfg::PBExchangeEventExchange*>(fixture.configs->Get<cfg::PBExchangeEventExchange>());
    (*suits->mutable_configs())[kVersion + 1] = suits->configs().at(kVersion);
    Restart().Init(Entry(kEnd + 86400, kVersion + 1));
    EXPECT_EQ(ends(), 1) << "the next version sends its own";
}

// Nothing is owned here, so the cheapest missing piece costs 30. At 30 tokens there is still
// something to buy and the record waits; at 29 nothing can be bought and it goes.
TEST_F(BigExchangeTest, TheTailSendsTheEndRecordOnlyWhenNothingIsAffordable) {
    const struct {
        const char* name;
        int32_t tokens;
        bool sent;
    } cases[] = {{"tokens reach the cheapest piece", 30, false}, {"tokens short of it", 29, true}};
    for (const auto& c : cases) {
        // The mark of a sent end record lives in the prefs. Wiping them lets each case send its
        // own, whatever the order of the cases.
        fixture.prefs->DeleteAll();
        records.clear();
        Player().SetProp(kToken, c.tokens);
        SetNow(kEnd - 3600);
        Restart().Init(Entry());
        const bool sent = std::any_of(records.begin(), records.end(),
                                      [](const std::string& r) { return r.starts_with("ev_bigExchange_end"); });
        EXPECT_EQ(sent, c.sent) << c.name;
    }
}

TEST_F(BigExchangeTest, TheOpeningPopUpIsQueuedOncePerRunOfTheGame) {
    // The constructor has left the level above the gate, so it is lowered before Init, or the
    // pop-up could be queued straight away.
    Player().Data()->set_level(kGateLevel);
    Restart().Init(Entry());
    EXPECT_TRUE(std::none_of(screens.journal.begin(), screens.journal.end(), [](const std::string& line) {
        return line.starts_with("view");
    })) << "the gate is still closed";
    Player().Data()->set_level(kGateLevel + 1);
    // Writing the level into the save's data raises no event, so the change is announced by hand.
    // The second call checks that a further level change doesn't queue the pop-up again.
    Player().OnLevelChanged.Invoke();
    Player().OnLevelChanged.Invoke();
    EXPECT_EQ(std::count(screens.journal.begin(), screens.journal.end(), "view 20 1"), 1);
    // The queue outlives the controller that filled it: the pop-up opens through the one of the moment.
    Restart().Init(Entry());
    screens.RunQueue();
    EXPECT_EQ(screens.journal.back(), "open UIBigExchangeInfo as UI_BigExchange_Info1");
}

// Ownership is checked apart from the price: 100 tokens would pay for the top, yet an owned piece
// gives SoldOut. A refused buy leaves both the balance and the save count alone. The belt takes 80
// of 100 tokens and leaves 20.
TEST_F(BigExchangeTest, ABuyTakesTheExactPriceAndGrantsThePieceInOneSave) {
    const struct {
        const char* name;
        int32_t tokens;
        int32_t piece;
        bool owned;
        ExchangeBuy result;
        int32_t after;
    } cases[] = {
        {"tokens exactly the price", 40, items::kSuitSkirt, false, ExchangeBuy::Bought, 0},
        {"more than enough", 100, kBelt, false, ExchangeBuy::Bought, 20},
        {"one short", 39, items::kSuitSkirt, false, ExchangeBuy::ShortOfTokens, 39},
        {"owned already", 100, items::kSuitTop, true, ExchangeBuy::SoldOut, 100},
        {"no piece of the exchange", 100, items::kLipstick, false, ExchangeBuy::NotOnSale, 100},
    };
    for (const auto& c : cases) {
        Running(c.tokens);
        // The first case really buys the skirt. Unless it is taken away again, the "one short"
        // case would find it owned and get SoldOut instead of ShortOfTokens.
        Player().SetProp(c.piece, c.owned ? 1 : 0);
        fixture.store.saves = 0;
        EXPECT_EQ(Exchange().BuyPiece(c.piece), c.result) << c.name;
        EXPECT_EQ(Player().GetProp(kToken), c.after) << c.name;
        const bool bought = c.result == ExchangeBuy::Bought;
        EXPECT_EQ(fixture.store.saves, bought ? 1 : 0) << c.name << ": one save";
        if (bought) {
            // Read from the stored copy, not the live player, so it fails if the save was written
            // before the piece was granted.
            EXPECT_EQ(fixture.store.stored->props().at(c.piece), 1) << c.name << ": the piece is saved";
            // The record names the suit, the piece and the tokens spent; for the belt it is
            // "ev_bigExchange_buyOne 3 320 322 80".
            EXPECT_EQ(records.back(), fmt::format("ev_bigExchange_buyOne {} {} {} {}", kVersion,
                                                  c.piece == kBelt ? kSuit2 : kSuit1, c.piece, c.tokens - c.after))
                << c.name;
        }
    }
}

// The purchase is all or nothing: with 119 tokens for a suit of 120, not even the 30-token piece
// is granted. Owned pieces are left out of the price, so with the skirt owned the first suit costs
// 30 + 50 = 80. The result lists what was granted in the suit's order, and is empty both when
// tokens are short and when nothing is missing.
TEST_F(BigExchangeTest, TheRestOfASuitGrantsThePressedSuitsMissingPieces) {
    const struct {
        const char* name;
        bool firstCurrent;
        bool pressFirst;
        std::vector<int32_t> owned;
        int32_t tokens;
        std::vector<int32_t> granted;
        int32_t after;
    } cases[] = {
        {"the shorter second suit on show", false, false, {}, 140, {kBlouse, kBelt}, 0},
        {"the second suit pressed while the first is on show", true, false, {kBlouse}, 100, {kBelt}, 20},
        {"the first suit with a piece owned", true, true, {items::kSuitSkirt}, 80, {301, 303}, 0},
        {"one token short", true, true, {}, 119, {}, 119},
        {"nothing left", false, false, {kBlouse, kBelt}, 500, {}, 500},
    };
    for (const auto& c : cases) {
        for (const int32_t id : {301, 302, 303, kBlouse, kBelt}) {
            Player().SetProp(id, 0);
        }
        Running(c.tokens);
        Own({});
        for (const int32_t id : c.owned) {
            Player().SetProp(id, 1);
        }
        Exchange().ChooseSuit(c.firstCurrent);
        // Setting props and choosing the suit may save too, so the count starts again right before
        // the purchase.
        fixture.store.saves = 0;
        // The expected cost is worked out from how many pieces are owned, and holds only for the
        // sets above: one owned piece of the first suit must be the skirt (40), one of the second
        // the blouse (60). A case with another piece needs this expression changed as well.
        EXPECT_EQ(Exchange().SuitCost(c.pressFirst),
                  c.pressFirst ? 120 - (c.owned.empty() ? 0 : 40)
                               : 140 - (c.owned.size() == 1 ? 60 : 0) - (c.owned.size() == 2 ? 140 : 0))
            << c.name;
        EXPECT_EQ(Exchange().BuyRestOfSuit(c.pressFirst), c.granted) << c.name;
        EXPECT_EQ(Player().GetProp(kToken), c.after) << c.name;
        EXPECT_EQ(fixture.store.saves, c.granted.empty() ? 0 : 1) << c.name << ": one save";
        for (const int32_t id : c.granted) {
            EXPECT_EQ(Player().GetProp(id), 1) << c.name << ": piece " << id;
        }
        const std::vector<int32_t> otherSuit =
            c.pressFirst ? std::vector<int32_t>{kBlouse, kBelt} : std::vector<int32_t>{301, 302, 303};
        for (const int32_t id : otherSuit) {
            if (std::find(c.owned.begin(), c.owned.end(), id) == c.owned.end()) {
                EXPECT_EQ(Player().GetProp(id), 0) << c.name << ": the other suit's " << id << " is not granted";
            }
        }
    }
}

// With the edits below, the suit lists 301, 302, 303, 301 against the prices 30, 40, 50, 35. The
// repeated id keeps its first place and takes the last price, so there are three pieces and the
// suit costs 35 + 40 + 50 = 125.
TEST_F(BigExchangeTest, PiecesKeepTheSuitsOrderWithOnePlacePerId) {
    auto* suits = const_cast<cfg::PBKxMakeUpSuits*>(fixture.configs->Get<cfg::PBKxMakeUpSuits>());
    suits->mutable_suits(0)->add_items(items::kSuitTop); // listed twice
    auto* prices = const_cast<cfg::PBExchangeEventExchange*>(fixture.configs->Get<cfg::PBExchangeEventExchange>());
    (*prices->mutable_configs())[kVersion].add_suiteprice1(35);
    Running();
    const std::vector<ExchangePiece> pieces = Exchange().SuitPieces(true);
    // Stops the test on a wrong size, since the lines after it index into the list.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].itemId, items::kSuitTop);
    EXPECT_EQ(pieces[0].price, 35) << "the later price";
    EXPECT_EQ(Exchange().SuitCost(true), 35 + 40 + 50);

    // A price list shorter than the suit leaves the rest out and nothing counts as obtainable.
    (*prices->mutable_configs())[kVersion].mutable_suiteprice2()->RemoveLast();
    // The table is read at the time of the call: the price removed after Init is already gone
    // here, and only the blouse is left with one.
    EXPECT_EQ(Exchange().SuitPieces(false).size(), 1u);
    Player().SetProp(kToken, 10'000);
    // All pieces that still have a price are now owned. The belt is missing but has none, so even
    // 10,000 tokens leave nothing to get.
    Own({301, 302, 303, kBlouse});
    EXPECT_FALSE(Exchange().HaveRewardGet());
}

TEST_F(BigExchangeTest, ItemsOfTheExchangeAndTheSeasonsBundles) {
    Running();
    // The ids of the suits themselves count as items of the exchange, just as their pieces do, and
    // both suits count whichever is chosen.
    for (const auto& [id, inside] : {std::pair{kSuit1, true},
                                     {kSuit2, true},
                                     {kBelt, true},
                                     {items::kSuitShoes, true},
                                     {items::kLipstick, false},
                                     {items::kBomb, false}}) {
        EXPECT_EQ(Exchange().IsInCurrentSuit(id), inside) << id;
    }
    const auto bundles = Exchange().GetCurrentSeasonGiftBundles();
    ASSERT_EQ(bundles.size(), 2u) << "bundles of other versions never count";
    EXPECT_EQ(bundles[0].id(), 1);
    EXPECT_EQ(Exchange().GetCurrentAvailableGiftBundleCount(), 2);
    // The purchase is recorded under the row's id, 2, and not under its bundle id, 4802. That is
    // enough to bring the available count down from 2 to 1.
    schema::player::RecordGiftBundle(*Player().Data(), schema::player::kBigExchangePaymentSource, 2,
                                     platform::DateTime::FromUnixSeconds(kStart));
    EXPECT_EQ(Exchange().GetCurrentAvailableGiftBundleCount(), 1);
}

TEST_F(BigExchangeTest, PickingASuitSavesTheChoiceOnceAndPanelsOpenTheirSkins) {
    Running();
    Exchange().PickSuit(false);
    EXPECT_EQ(fixture.store.saves, 1);
    EXPECT_TRUE(fixture.store.stored->bigexchange().haschoose());
    EXPECT_FALSE(fixture.store.stored->bigexchange().haschoosesuit1());
    // Compares the whole list, so a second record sent for the same choice would fail as well as a
    // wrong suit id.
    EXPECT_EQ(records, std::vector<std::string>{fmt::format("ev_bigExchange_chooseSuit {} {}", kVersion, kSuit2)});
    Exchange().PushInfoPanel();
    Exchange().PushMainPanel();
    EXPECT_EQ(screens.journal,
              (std::vector<std::string>{"push UIBigExchangeInfo as UI_BigExchange_Info1",
                                        "open UIActivityBigExchangePanel as UI_ActivityBigExchangePanel1"}))
        << "the main panel stays out of the stack";
}

// The main screen entry's press: the information panel until the event is past its preview, unlocked and a
// suit is chosen, then the main panel (opened, out of the stack); nothing without the event's config.
TEST_F(BigExchangeTest, TheEntryPressShowsTheInformationUntilASuitIsChosenPastThePreview) {
    const std::string info = "push UIBigExchangeInfo as UI_BigExchange_Info1";
    const std::string main = "open UIActivityBigExchangePanel as UI_ActivityBigExchangePanel1";
    const struct {
        const char* name;
        int64_t now;
        int32_t level;
        bool chosen;
        std::string want;
    } cases[] = {
        {"preview, unlocked and chosen", kStart + 3600, kGateLevel + 1, true, info},
        {"past the preview, unlocked and chosen", kStart + 3 * 86400, kGateLevel + 1, true, main},
        {"no suit chosen", kStart + 3 * 86400, kGateLevel + 1, false, info},
        {"the gate closed", kStart + 3 * 86400, kGateLevel, true, info},
    };
    // The level is set before Running, and the choice after it, so that Init can't change the
    // choice the case asks for. Running also empties the journal, which leaves the pressed panel
    // as its only line.
    for (const auto& c : cases) {
        Player().Data()->set_level(c.level);
        BigExchangeController& exchange = Running(0, c.now);
        Player().Data()->mutable_bigexchange()->set_haschoose(c.chosen);
        exchange.PushEntryPanel();
        EXPECT_EQ(screens.journal, std::vector<std::string>{c.want}) << c.name;
    }
    BigExchangeController& unconfigured = Restart();
    unconfigured.Init(Entry(kStart, kVersion + 1));
    // Init may write lines of its own to the journal, so it is emptied again and the check covers
    // the press alone.
    screens.journal.clear();
    unconfigured.PushEntryPanel();
    EXPECT_TRUE(screens.journal.empty()) << "a version without a config";
}

} // namespace
} // namespace orvel::liveops::big_exchange::test
