// The lucky draw: what the controller answers from its record and tables (gates, free draws, the showcase
// and the access jump), the result layout and machine clips, and its draws over the real request layer
// against the scripted game server: a draw pays and grants once in one save, refusals and failures change
// nothing, one draw at a time, and the deluxe free spin's reminder.

#include "../activity/RecordedEvents.h"
#include "liveops/activity/DrawRowLayout.h"
#include "liveops/lucky_draw/LuckyDrawController.h"
#include "liveops/lucky_draw/LuckyDrawNetwork.h"
#include "liveops/lucky_draw/UILuckyDrawPanel.h"
#include "net/NetFixture.h"
#include "platform/core/DateTime.h"
#include "player/PlayerFixture.h"
#include "player/TakeJournal.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace orvel::liveops::lucky_draw {
namespace {

using orvel::test::GameServerFake;
using player::test::PlayerFixture;
using player::test::Table;
namespace items = player::test::items;

// The one clock reading the tests share: the fixtures set the device clock and the server time to
// it, and every record is written relative to it. Waits therefore come out to the exact second,
// with no dependence on the real time.
constexpr int64_t kNow = 1'800'000'000;
// Both prices are for a single draw. The ten-draw button is expected to cost nine of them, so the
// deluxe ten costs 9 * 50 = 450.
constexpr int32_t kNormalPrice = 10;
constexpr int32_t kRarePrice = 50;
// Seconds between two free single draws, one day for the classic machine and two for the deluxe.
// Tables() writes them into the machine rows, so the countdown tests compare against what the
// controller read from its tables.
constexpr int64_t kNormalWait = 86400;
constexpr int64_t kRareWait = 172800;

// What a test may vary in the base activity table. `rows` sets the table's length, while `level`
// and `task` go into the single row at kGateRow and are lost if the table is too short to have
// that row.
struct Gate {
    int rows = 6;
    int32_t level = 3;
    int32_t task = 0;
};

// Builds the four config tables the controller reads. The defaults give a working lucky draw; a
// test that needs a broken setup shortens one table and leaves the rest whole. `machines` may be
// at most 2, because it indexes the two rows listed below.
std::vector<test::FixtureAsset> Tables(Gate gate = {}, int machines = 2) {
    cfg::PBActivityBaseConfig base;
    for (int i = 0; i < gate.rows; ++i) {
        auto* row = base.add_activity();
        row->set_id(i + 1);
        // The other rows keep level 0 and task 0, so a gate read from the wrong row would be open
        // at level 3 and fail the gate test.
        if (i == LuckyDrawController::kGateRow) {
            row->set_level(gate.level);
            row->set_task(gate.task);
        }
    }
    cfg::LotteryOverall overall;
    // The two machines differ in how they are paid. The first names a token item and is charged in
    // make-up money; the second has token 0 and is charged in diamonds.
    const struct {
        int32_t id, price, token;
        int64_t wait;
    } rows[] = {{1, kNormalPrice, items::kMakeUpMoney, kNormalWait}, {2, kRarePrice, 0, kRareWait}};
    for (int i = 0; i < machines; ++i) {
        auto* row = overall.add_configs();
        row->set_lotteryid(rows[i].id);
        row->set_price(rows[i].price);
        row->set_tokenitemid(rows[i].token);
        row->set_onepickfree(static_cast<int32_t>(rows[i].wait));
    }
    cfg::LotteryShow show;
    // The sort values are out of table order on purpose, and machine 2 has two prizes of rarity 5
    // that are not neighbours. This lets the showcase test tell grouping by rarity from plain
    // sorting. Machine 2 also holds one piece of a suit, which the access jump test needs.
    const struct {
        int32_t lottery, sort, rarity, item, num;
    } prizes[] = {{1, 3, 3, items::kBomb, 2}, {1, 9, 2, items::kDiamond, 20}, {1, 5, 3, items::kStar, 5},
                  {2, 1, 5, items::kBomb, 4}, {2, 8, 2, items::kSuitTop, 1},  {2, 4, 4, items::kDiamond, 50},
                  {2, 6, 5, items::kStar, 9}};
    for (const auto& p : prizes) {
        auto* row = show.add_configs();
        row->set_lotteryid(p.lottery);
        row->set_sort(p.sort);
        row->set_rarity(p.rarity);
        row->set_itemid(p.item);
        row->set_num(p.num);
    }
    cfg::LotteryRarity rarities;
    for (const int32_t rarity : {2, 3, 4, 5}) {
        // This table is a map keyed by rarity, unlike the lists above, so the key and the row's
        // own rarity field are written with the same value.
        auto& row = (*rarities.mutable_configs())[rarity];
        row.set_rarity(rarity);
        row.set_description(fmt::format("LuckyDraw_Rarity_{}", rarity));
        row.set_dropboxnormal(fmt::format("BoxN{}", rarity));
        row.set_dropboxrare(fmt::format("BoxR{}", rarity));
    }
    return {Table("PBActivityBaseConfig", base), Table("LotteryOverall", overall), Table("LotteryShow", show),
            Table("LotteryRarity", rarities)};
}

::pb::Lottery Record(int32_t freeTimes, int64_t normalLast, int64_t rareLast) {
    ::pb::Lottery lottery;
    // The position in the list is what identifies the machine: the classic entry must be added
    // first and the deluxe one second. Only the classic entry carries a count of free draws.
    auto* normal = lottery.add_lotterybytype();
    normal->set_freetimes(freeTimes);
    normal->set_lastfreetime(normalLast);
    lottery.add_lotterybytype()->set_lastfreetime(rareLast);
    return lottery;
}

// Stands in for the real screens and writes each call down as text, in call order. A test can then
// compare the whole journal and also catch a panel that should not have opened.
class RecordingScreens final : public activity::IActivityScreens {
public:
    void Push(std::string_view panelClass, std::any) override { journal.push_back("push " + std::string(panelClass)); }
    void PromptOffline() override { journal.push_back("offline"); }
    std::vector<std::string> journal;
};

// ===== what the controller answers =====

class LuckyDraw : public ::testing::Test {
protected:
    // Takes the tables as a parameter so that a derived fixture can start the same player on a
    // shortened set.
    explicit LuckyDraw(std::vector<test::FixtureAsset> tables = Tables()) : fixture(std::move(tables)) {}

    // The order matters: the clock is set before the player loads, and the controller's factory is
    // installed before MakeLoaded takes the factories away. Level 10 lies well above the gate's 3,
    // so the feature is open unless a test lowers the level.
    void SetUp() override {
        fixture.SetUnix(kNow);
        player::FeatureFactories factories;
        // No game server is handed over here, so the controller counts as offline. The offline
        // notice and the Offline refusal tested below both rest on that.
        LuckyDrawController::Install(factories, {.configs = *fixture.configs, .screens = &screens});
        player::PlayerData& made = fixture.MakeLoaded(std::move(factories));
        made.RefreshServerTime(kNow);
        made.Data()->set_level(10);
        draw = LuckyDrawController::Of(made);
        ASSERT_NE(draw, nullptr);
    }

    PlayerFixture fixture;
    RecordingScreens screens;
    // Points at the controller that belongs to the player; the fixture must not delete it.
    LuckyDrawController* draw = nullptr;
};

TEST_F(LuckyDraw, TheGateNeedsALevelAboveItsOwnAndTheTask) {
    draw->Init(nullptr);
    const struct {
        int32_t level;
        bool open;
    } cases[] = {{3, false}, {4, true}};
    for (const auto& c : cases) {
        // The level changes after Init, so the gate has to look at the player each time it is
        // asked. The comparison is strict: with a gate level of 3, level 3 stays shut and level 4
        // opens.
        fixture.player->Data()->set_level(c.level);
        EXPECT_EQ(draw->IsLevelUnLock(), c.open) << c.level;
        EXPECT_EQ(draw->IsShow(), c.open) << c.level;
    }
}

TEST_F(LuckyDraw, FreeDrawsFollowTheRecordAndTheServerClock) {
    // The rows sit on the edges. Nine free draws are not enough and ten are. A last free draw
    // exactly 86400 seconds ago already counts as over and leaves a countdown of 0, while one made
    // at kNow leaves the full 86400.
    const struct {
        const char* name;
        int32_t freeTimes;
        int64_t normalLast, rareLast;
        bool tenFree, normalFree, rareFree;
        int64_t normalLeft;
    } cases[] = {{"nine free draws", 9, kNow, kNow, false, false, false, kNormalWait},
                 {"ten free draws", 10, kNow, kNow, true, false, false, kNormalWait},
                 {"classic wait over exactly", 0, kNow - kNormalWait, kNow, false, true, false, 0},
                 {"deluxe wait over", 0, kNow, kNow - kRareWait - 5, false, false, true, kNormalWait}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ::pb::Lottery record = Record(c.freeTimes, c.normalLast, c.rareLast);
        // Init runs again on the same controller for each row, so a record must fully replace the
        // one before it. A free flag left over from an earlier row would show up in the next.
        draw->Init(&record);
        EXPECT_EQ(draw->IsNormalTenFree(), c.tenFree);
        EXPECT_EQ(draw->IsFreeTimes(), c.tenFree);
        EXPECT_EQ(draw->IsNormalOnceFree(), c.normalFree);
        EXPECT_EQ(draw->IsRareOnceFree(), c.rareFree);
        EXPECT_EQ(draw->GetNormalOnceCountDown(), c.normalLeft);
        // The dot is expected whenever at least one of the three free draws is available, and to
        // stay dark in the first row, where none is.
        EXPECT_EQ(draw->IsRed(), c.tenFree || c.normalFree || c.rareFree);
    }
}

TEST_F(LuckyDraw, AFreeDeluxeDrawLightsTheDotEvenWhileLocked) {
    fixture.player->Data()->set_level(1);
    // Level 1 is under the gate, and the deluxe wait has run out to the second. The dot therefore
    // does not depend on IsShow, and a caller that must hide it while locked has to ask for both.
    const ::pb::Lottery record = Record(10, kNow, kNow - kRareWait);
    draw->Init(&record);
    EXPECT_FALSE(draw->IsShow());
    EXPECT_TRUE(draw->IsRed()) << "the deluxe free draw";
}

TEST_F(LuckyDraw, EveryEntryIntoTheGameRebuildsTheShowcase) {
    draw->Init(nullptr);
    // The second Init is the point of the test: if the showcase were added to and not rebuilt,
    // each prize of machine 2 would be listed twice.
    draw->Init(nullptr);
    // In table order the rarities of machine 2 first appear as 5, 2, 4, which fixes the group
    // order. Inside rarity 5 the star has sort 6 and the bomb sort 1, so the star leads although
    // its row comes last. Sorting the whole list first would have put the suit top, with sort 8,
    // in front.
    const auto& groups = draw->Tables()->Showcase(2);
    ASSERT_EQ(groups.size(), 3u);
    std::vector<std::vector<int32_t>> shown;
    for (const auto& group : groups) {
        std::vector<int32_t> ids;
        for (const auto* prize : group.prizes) {
            ids.push_back(prize->itemid());
        }
        shown.push_back(ids);
    }
    // Rarity groups in the order they first appear, each by `sort` highest first, nothing listed twice.
    EXPECT_EQ(shown,
              (std::vector<std::vector<int32_t>>{{items::kStar, items::kBomb}, {items::kSuitTop}, {items::kDiamond}}));
}

TEST_F(LuckyDraw, TheAccessJumpFindsPrizesAndSuitsWithOnePieceInThePool) {
    draw->Init(nullptr);
    EXPECT_TRUE(draw->IsInCurrentSuit(items::kBomb));
    // The suit itself is in no prize row; it is found through its top, which machine 2 lists. The
    // skirt below is not a prize, and a listed sibling piece does not make it one.
    EXPECT_TRUE(draw->IsInCurrentSuit(items::kSuit));
    EXPECT_FALSE(draw->IsInCurrentSuit(items::kSuitSkirt));
}

TEST_F(LuckyDraw, OpeningOfflineShowsTheOfflineNotice) {
    draw->Init(nullptr);
    draw->OnOpenLuckyDraw();
    // Comparing the whole journal also proves that no panel was pushed along with the notice.
    EXPECT_EQ(screens.journal, std::vector<std::string>{"offline"});
}

class LuckyDrawWithoutItsGate : public LuckyDraw {
protected:
    // One base row fewer than the default and the normal gate values otherwise, so the missing row
    // is the sole reason for the feature to stay hidden.
    LuckyDrawWithoutItsGate() : LuckyDraw(Tables({.rows = 5})) {}
};

TEST_F(LuckyDrawWithoutItsGate, FiveBaseRowsNeverShowIt) {
    draw->Init(nullptr);
    EXPECT_FALSE(draw->IsShow());
}

class LuckyDrawWithOneMachine : public LuckyDraw {
protected:
    // Keeps the classic machine's row and drops the deluxe one.
    LuckyDrawWithOneMachine() : LuckyDraw(Tables({}, 1)) {}
};

TEST_F(LuckyDrawWithOneMachine, OneMachineRowNeverShowsIt) {
    draw->Init(nullptr);
    EXPECT_FALSE(draw->IsShow());
    // A draw on the machine without a row must come back as a plain refusal. This fixture has no
    // server, so the expected reason is Offline.
    EXPECT_EQ(draw->Draw(LotteryButton::RareSingle, {}), LuckyDrawRefusal::Offline);
}

// ===== the result layer =====

TEST(LuckyDrawResult, PrizesSitInOneRowUpToFiveThenInTwo) {
    // Cells are 300 apart and each row is centred on x = 0. Up to five prizes share one row at y =
    // 0. Above that the first row sits at y = 150 and takes the larger half: seven prizes split
    // into four, from -450 to 450, and three, from -300 to 300.
    const struct {
        int n;
        std::vector<std::pair<float, float>> at;
    } cases[] = {{3, {{-300, 0}, {0, 0}, {300, 0}}},
                 {7, {{-450, 150}, {-150, 150}, {150, 150}, {450, 150}, {-300, -150}, {0, -150}, {300, -150}}},
                 {10,
                  {{-600, 150},
                   {-300, 150},
                   {0, 150},
                   {300, 150},
                   {600, 150},
                   {-600, -150},
                   {-300, -150},
                   {0, -150},
                   {300, -150},
                   {600, -150}}}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.n; ++i) {
            const platform::ui::Vector2 at = activity::DrawCellPosition(c.n, i);
            EXPECT_FLOAT_EQ(at.x, c.at[i].first) << c.n << " " << i;
            EXPECT_FLOAT_EQ(at.y, c.at[i].second) << c.n << " " << i;
        }
    }
}

TEST(LuckyDrawResult, TheMachinePlaysTheClipOfTheRarestPrize) {
    // The clip depends on the machine as well as the rarity. Rarities 1 and 9999 lie outside the 2
    // to 5 of the rarity table and must still give a clip name, so the layer has something to
    // play.
    const struct {
        LuckyDrawPanelMenu menu;
        int32_t rarity;
        std::string_view clip;
    } cases[] = {{LuckyDrawPanelMenu::Expensive, 2, "expensive_Machine_Purple"},
                 {LuckyDrawPanelMenu::Expensive, 4, "expensive_Machine_blue"},
                 {LuckyDrawPanelMenu::Expensive, 1, "expensive_Machine_gold"},
                 {LuckyDrawPanelMenu::Cheap, 3, "expensive_Machine_glow02"},
                 {LuckyDrawPanelMenu::Cheap, 9999, "expensive_Machine_glow01"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MachineClip(c.menu, c.rarity), c.clip) << c.rarity;
    }
    EXPECT_EQ(CountdownText(0), "00:00:00");
    // 3 * 86400 + 61 is 259261 seconds: 72 full hours take 259200, and the remaining 61 are one
    // minute and one second.
    EXPECT_EQ(CountdownText(3 * 86400 + 61), "72:01:01") << "hours are not capped";
}

// ===== draws against the game server =====

class LuckyDrawRoad : public net::test::NetFixture {
protected:
    LuckyDrawRoad() : players(Tables()) {
        players.SetUnix(kNow);
        player::FeatureFactories factories;
        LuckyDrawController::Install(
            factories, {.configs = *players.configs,
                        .server = &server,
                        .screens = &screens,
                        .cancelNotification = [this](int32_t id) { notes.push_back(fmt::format("cancel {}", id)); },
                        .addNotification =
                            [this](int32_t id, std::string title, std::string, platform::DateTime at) {
                                // Cancels and additions go into one list, so a test can check
                                // their order as well as their content. The notification's body
                                // text is left out.
                                notes.push_back(fmt::format("add {} {} at {}", id, title, at.ToUnixSeconds()));
                            }});
        players.MakeLoaded(std::move(factories));
        players.player->RefreshServerTime(kNow);
        players.player->Data()->set_level(10);
        players.player->SetDiamond(500);
        players.player->SetMakeUpMoney(100);
        draw = LuckyDrawController::Of(*players.player);
        // The classic free draw has just been used and the deluxe one is due to the second. Tests
        // can thus take a free deluxe spin at once, and can see whether a reply's record replaced
        // this one.
        const ::pb::Lottery record = Record(0, kNow, kNow - kRareWait);
        draw->InitLuckyDraw(record);
        EnterGame();
        // Loading and entering the game may save too. Starting from 0 here lets each test count
        // the saves of its own draws.
        players.store.saves = 0;
    }

    // Logs in through the real request, which gives the network its session token and takes the
    // server wrapper out of its offline state. It is a separate function because the ASSERT macros
    // return from a void function and cannot be used in a constructor.
    void EnterGame() {
        pb::EntergameReply reply;
        reply.mutable_commonreply()->set_code(0);
        reply.mutable_user()->set_accountid(net::test::kUserId);
        reply.set_usertoken("session-1");
        reply.set_servertimenowstamp(kNow);
        m_server.Respond("brindle/entergame", GameServerFake::Reply(reply));
        bool done = false;
        // The coroutine receives its pointers as parameters and captures nothing. Parameters are
        // copied into the coroutine's frame, while the lambda object is a temporary that is gone
        // after this statement, so a captured variable would dangle once the coroutine had
        // suspended.
        [](net::Network* network, bool* done) -> platform::Task<void> {
            co_await network->GetEntergameRequest([](const std::string&) {}, [](const pb::EntergameReply&) {}, false);
            *done = true;
        }(m_network.get(), &done);
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_FALSE(server.IsOffline());
    }

    static ::pb::DrawLotteryReply DrawReply(std::vector<std::pair<int32_t, int32_t>> prizes, int32_t code = 0) {
        ::pb::DrawLotteryReply reply;
        // A code other than 0 makes the reply a refusal, and the record and prizes are filled in
        // all the same, so a test can check that they are ignored. The record has both waits
        // starting at kNow, so a controller that took it has no free draw left. No draw id is set,
        // as from a server that does not echo it.
        reply.mutable_commonreply()->set_code(code);
        *reply.mutable_lottery() = Record(0, kNow, kNow);
        for (const auto& [id, num] : prizes) {
            auto* reward = reply.add_rewards();
            reward->set_id(id);
            reward->set_num(num);
        }
        return reply;
    }
    // Draws and runs frames until the outcome is in.
    std::optional<LuckyDrawOutcome> DrawAndWait(LotteryButton button) {
        std::optional<LuckyDrawOutcome> seen;
        // EXPECT is used because the function returns a value, which rules out ASSERT. If no
        // outcome arrives the result is empty, so a caller should check it before reading it.
        EXPECT_EQ(draw->Draw(button, [&](const LuckyDrawOutcome& outcome) { seen = outcome; }), LuckyDrawRefusal::None);
        EXPECT_TRUE(RunUntil([&] { return seen.has_value(); }));
        return seen;
    }
    player::PlayerData& Player() { return *players.player; }

    PlayerFixture players;
    // The wrapper gets a function that fetches the network on each use, not a fixed pointer.
    LuckyDrawNetwork server{[this] { return m_network.get(); }};
    RecordingScreens screens;
    std::vector<std::string> notes;
    LuckyDrawController* draw = nullptr;
};

TEST_F(LuckyDrawRoad, ADrawIsPaidAndGrantedOnceInOneSaveWhenItsReplyArrives) {
    activity::test::RecordedEvents events;
    m_server.Respond("brindle/lottery/draw",
                     GameServerFake::Reply(DrawReply({{items::kBomb, 2}, {items::kDiamond, 5}})));
    // The new player's stock is not assumed to be zero, so the prizes are checked as a difference
    // from this count.
    const int32_t bombs = Player().GetProp(items::kBomb);
    std::optional<LuckyDrawOutcome> outcome = DrawAndWait(LotteryButton::RareTen);
    ASSERT_TRUE(outcome && outcome->ok);
    EXPECT_EQ(outcome->prizes.size(), 2u);
    const ::pb::DrawLotteryRequest sent = m_server.Last<::pb::DrawLotteryRequest>("brindle/lottery/draw");
    // The deluxe machine is sent as type 1 although its table row has id 2: the request counts the
    // machines from 0, in the order of the record's list.
    EXPECT_EQ(sent.lotterytype(), 1);
    EXPECT_EQ(sent.lotterytimes(), 10);
    EXPECT_EQ(sent.usertoken(), "session-1");
    // Ten draws cost nine prices: 500 - 450 = 50, and the 5 diamonds won make 55. The prize is
    // diamonds on purpose, so that a lost charge and a lost grant both show in the one balance.
    EXPECT_EQ(Player().Diamond(), 500 - 9 * kRarePrice + 5);
    EXPECT_EQ(Player().GetProp(items::kBomb), bombs + 2);
    EXPECT_EQ(players.store.saves, 2) << "the draw journalled, then its grant";
    EXPECT_EQ(players.store.stored->diamond(), 500 - 9 * kRarePrice + 5) << "the prizes are in the stored save";
    EXPECT_EQ(players.store.stored->pending_takes_size(), 0) << "cleared with the grant";
    EXPECT_FALSE(sent.drawid().empty()) << "the draw carries its id";
    EXPECT_FALSE(draw->IsRareOnceFree()) << "the reply's record is taken";
    // The condition is never true, so this just runs frames for 100 ms. A second charge or a
    // repeated event from a late step would show in the checks that follow.
    RunUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Player().Diamond(), 500 - 9 * kRarePrice + 5) << "paid once";
    EXPECT_EQ(events.Count("lottery_rare_pickten"), 1u) << "recorded once";
    EXPECT_EQ(events.Fields("lottery_rare_pickten", {"cost", "goodsidgroup"}),
              fmt::format("{} {},{}", 9 * kRarePrice, items::kBomb, items::kDiamond));
    EXPECT_TRUE(notes.empty()) << "a paid draw schedules no reminder";
}

// The free spin's reply is the only record of a draw the server has spent: it is paid in one save by the
// lucky draw of the moment, even when the game made the controller anew (another load of the save) while
// the request was out.
TEST_F(LuckyDrawRoad, AFreeSpinAnsweredAfterTheControllerWasMadeAnewIsPaidOnceInOneSave) {
    // The delay keeps the request out long enough for the controller to be replaced below; an
    // immediate answer would not reach the case under test.
    m_server.Respond("brindle/lottery/draw",
                     GameServerFake::Reply(DrawReply({{items::kBomb, 3}})).After(std::chrono::milliseconds(100)));
    const int32_t bombs = Player().GetProp(items::kBomb);
    std::optional<LuckyDrawOutcome> seen;
    ASSERT_EQ(draw->Draw(LotteryButton::RareSingleFree, [&](const LuckyDrawOutcome& o) { seen = o; }),
              LuckyDrawRefusal::None);
    // Loading again replaces the controller, so the old pointer must not be used after this call
    // and is fetched anew. The callback given to the old controller is still expected to fire.
    Player().InitAfterLoadPlayerData();
    draw = LuckyDrawController::Of(Player());
    ASSERT_NE(draw, nullptr);
    // Reset after the reload, so the single save counted below is the one that stores the prize.
    players.store.saves = 0;
    ASSERT_TRUE(RunUntil([&] { return seen.has_value(); }));
    ASSERT_TRUE(seen->ok);
    EXPECT_EQ(Player().GetProp(items::kBomb), bombs + 3);
    EXPECT_EQ(Player().Diamond(), 500) << "a free spin costs nothing";
    EXPECT_EQ(players.store.saves, 1);
    EXPECT_EQ(players.store.stored->props().at(items::kBomb), bombs + 3) << "the prize is in the stored save";
    EXPECT_FALSE(draw->IsDrawing());
    EXPECT_FALSE(draw->IsRareOnceFree()) << "the new controller holds the reply's record";
}

TEST_F(LuckyDrawRoad, TheClassicMachineIsPaidInItsTokenItem) {
    activity::test::RecordedEvents events;
    m_server.Respond("brindle/lottery/draw", GameServerFake::Reply(DrawReply({{items::kStar, 1}})));
    ASSERT_TRUE(DrawAndWait(LotteryButton::NormalSingle)->ok);
    // 100 - 10 = 90 make-up money, and the diamonds checked below stay at 500. Charging the wrong
    // currency would fail one of the two.
    EXPECT_EQ(Player().MakeUpMoney(), 100 - kNormalPrice);
    EXPECT_EQ(events.Fields("lottery_normal_pickone", {"cost", "goodsidgroup"}),
              fmt::format("{} {}", kNormalPrice, items::kStar));
    EXPECT_EQ(Player().Diamond(), 500);
    EXPECT_EQ(players.store.saves, 2);
}

TEST_F(LuckyDrawRoad, RefusedRejectedAndFailedDrawsChangeNothing) {
    // The code is not 0 just in the case where the server itself refused. A prize with item id 0,
    // a dead server and an empty reply all report 0, so a caller has to read `ok` to learn of a
    // failure.
    const struct {
        const char* name;
        GameServerFake::Answer answer;
        int32_t code;
    } cases[] = {{"refused", GameServerFake::Reply(DrawReply({{items::kBomb, 1}}, 7)), 7},
                 {"impossible prize", GameServerFake::Reply(DrawReply({{0, 1}})), 0},
                 {"server down", GameServerFake::Status(503), 0},
                 {"reply without its status", GameServerFake::Reply(::pb::DrawLotteryReply()), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer serves one request, so each case meets its own. The balance can be compared
        // with 500 in every round because no earlier round may have changed it.
        m_server.RespondOnce("brindle/lottery/draw", c.answer);
        players.store.saves = 0;
        std::optional<LuckyDrawOutcome> outcome = DrawAndWait(LotteryButton::RareSingle);
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->ok);
        EXPECT_EQ(outcome->code, c.code);
        EXPECT_EQ(Player().Diamond(), 500);
        EXPECT_EQ(players.store.saves, 2) << "journalled, then dropped (this server never echoed a draw id)";
        EXPECT_EQ(players.store.stored->pending_takes_size(), 0);
        EXPECT_FALSE(draw->IsDrawing());
        // The first two replies carry a record whose deluxe wait has just begun. Had the
        // controller taken it, the free deluxe draw would be gone here.
        EXPECT_TRUE(draw->IsRareOnceFree()) << "the record held before stays";
    }
}

TEST_F(LuckyDrawRoad, OneDrawAtATimeAndNoneThePlayerCannotPay) {
    m_server.Respond("brindle/lottery/draw",
                     GameServerFake::Reply(DrawReply({{items::kBomb, 1}})).After(std::chrono::milliseconds(200)));
    std::optional<LuckyDrawOutcome> first;
    ASSERT_EQ(draw->Draw(LotteryButton::NormalSingle, [&](const LuckyDrawOutcome& o) { first = o; }),
              LuckyDrawRefusal::None);
    // Asked for through Draw, even the rewarded video is turned away while a draw is out.
    // DrawForVideo is the call that waits its turn.
    EXPECT_EQ(draw->Draw(LotteryButton::RewardedVideo, {}), LuckyDrawRefusal::Busy);
    EXPECT_EQ(draw->Draw(LotteryButton::RareSingle, {}), LuckyDrawRefusal::Busy);
    ASSERT_TRUE(RunUntil([&] { return first.has_value(); }));
    EXPECT_EQ(m_server.Count("brindle/lottery/draw"), 1u);

    // One diamond short of the 450 that ten deluxe draws cost, and below one token short of a
    // classic draw. The request count stays at 1, so the balance is checked before anything is
    // sent.
    Player().SetDiamond(9 * kRarePrice - 1);
    EXPECT_EQ(draw->Draw(LotteryButton::RareTen, {}), LuckyDrawRefusal::LackDiamond);
    Player().SetMakeUpMoney(kNormalPrice - 1);
    EXPECT_EQ(draw->Draw(LotteryButton::NormalSingle, {}), LuckyDrawRefusal::LackToken);
    EXPECT_EQ(m_server.Count("brindle/lottery/draw"), 1u);
}

TEST_F(LuckyDrawRoad, TheFreeDeluxeSpinSchedulesItsReminderThreeDaysAhead) {
    m_server.Respond("brindle/lottery/draw", GameServerFake::Reply(DrawReply({{items::kStar, 1}})));
    ASSERT_TRUE(DrawAndWait(LotteryButton::RareSingleFree)->ok);
    EXPECT_EQ(Player().Diamond(), 500) << "free";
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], "cancel 111");
    // The old reminder is cancelled before the new one is added under the same id, so repeated
    // spins do not pile up. The time is three days after the draw, 259200 seconds, and is not
    // taken from the machine's two-day wait.
    EXPECT_EQ(notes[1], fmt::format("add 111 LuckyDraw at {}", kNow + 3 * 86400));
}

TEST_F(LuckyDrawRoad, TheRecordAndTheLuckyPlayersComeFromTheirReplies) {
    ::pb::GetLotteryDataReply data;
    data.mutable_commonreply()->set_code(0);
    *data.mutable_lottery() = Record(12, kNow, kNow);
    m_server.Respond("brindle/lottery/data", GameServerFake::Reply(data));
    std::optional<int32_t> code;
    draw->RequestData([&](int32_t c) { code = c; });
    ASSERT_TRUE(RunUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(draw->IsNormalTenFree());

    ::pb::LotteryLuckyGuysReply guys;
    guys.mutable_commonreply()->set_code(0);
    guys.add_rankdata()->mutable_base()->set_name("<color=red>Mia</color>");
    m_server.Respond("brindle/lottery/luckyguys", GameServerFake::Reply(guys));
    std::optional<std::vector<::pb::PackRankData>> rows;
    draw->RequestLuckyGuys(1, [&](std::optional<std::vector<::pb::PackRankData>> r) { rows = std::move(r); });
    ASSERT_TRUE(RunUntil([&] { return rows.has_value(); }));
    EXPECT_EQ(m_server.Last<::pb::GetLotteryLuckyGuysRequest>("brindle/lottery/luckyguys").lotterytype(), 1);
    ASSERT_EQ(rows->size(), 1u);

    m_server.RespondOnce("brindle/lottery/luckyguys", GameServerFake::Reply([] {
                             ::pb::LotteryLuckyGuysReply refused;
                             refused.mutable_commonreply()->set_code(3);
                             return refused;
                         }()));
    // A refusal delivers an empty optional, which looks the same as no answer yet. A separate flag
    // is needed to know that the callback ran.
    bool answered = false;
    draw->RequestLuckyGuys(0, [&](std::optional<std::vector<::pb::PackRankData>> r) {
        answered = true;
        EXPECT_FALSE(r.has_value()) << "a refusal brings no list";
    });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
}

// ===== draws by their id =====

// A game server that keeps its draws by their id (one that ignores the id: `echo` false) and can lose the
// reply of a draw it made: the server spent the draw, the client never saw its prizes.
class LuckyDrawById : public LuckyDrawRoad {
protected:
    // Shared between the server's handler and the test body, which may run on different threads,
    // so both take the mutex before they touch the counters, the map or the queue.
    struct Draws {
        std::mutex mutex;
        std::map<std::string, ::pb::DrawLotteryReply> first;
        int made = 0;
        bool echo = true;
        // What the next draws' replies become, in order; empty: sent whole.
        std::deque<std::function<GameServerFake::Answer(const ::pb::DrawLotteryReply&)>> spoil;
    };

    LuckyDrawById() {
        m_server.Handle("brindle/lottery/draw", [this](const GameServerFake::Received& received) {
            ::pb::DrawLotteryRequest request;
            request.ParseFromString(received.body);
            std::lock_guard lock(draws.mutex);
            // A known id gets its first reply again, whole: the draw count does not move and no
            // spoiler is used up. This is what makes sending a draw again harmless.
            if (draws.echo && draws.first.contains(request.drawid())) {
                return GameServerFake::Reply(draws.first.at(request.drawid()));
            }
            ++draws.made;
            ::pb::DrawLotteryReply reply = DrawReply({{items::kBomb, draws.made}});
            if (draws.echo) {
                reply.set_drawid(request.drawid());
                draws.first[request.drawid()] = reply;
            }
            // Spoiling comes after the draw was counted and stored under its id. The server has
            // spent the draw while the client sees a failure, and a later request with the same id
            // still finds the prizes.
            if (!draws.spoil.empty()) {
                const auto spoil = std::move(draws.spoil.front());
                draws.spoil.pop_front();
                return spoil(reply);
            }
            return GameServerFake::Reply(reply);
        });
    }

    // Made again as at a start after a stop: nothing in flight, a new controller, the enter-game record.
    void Restart() {
        // The set of takes in flight lives in memory and would be empty after a real stop. Left
        // filled, it would make the journalled draw look as if its request were still out. The
        // record is handed over last, to the new controller, as at a real start.
        Player().TakesInFlight().clear();
        Player().InitAfterLoadPlayerData();
        draw = LuckyDrawController::Of(Player());
        ASSERT_NE(draw, nullptr);
        draw->InitLuckyDraw(Record(0, kNow, kNow - kRareWait));
    }
    int Made() {
        std::lock_guard lock(draws.mutex);
        return draws.made;
    }
    // Counts the entries in the player's live data. What reached the stored save is checked
    // separately, through the store.
    int Journalled() { return Player().Data()->pending_takes_size(); }
    // Both conditions are needed: a draw that lost its reply is no longer drawing yet keeps its
    // entry. The result is false if the time runs out first.
    bool Settled() {
        return RunUntil([&] { return Journalled() == 0 && !draw->IsDrawing(); });
    }

    Draws draws;
};

// The reply of a paid draw the server made is lost (the connection closed, the reply cut, a server error
// after the draw): the draw stays journalled with its id, the next start sends it again with that id, and
// the server's first reply grants its prizes and charges its price, once. A second start sends nothing.
TEST_F(LuckyDrawById, ADrawWhoseReplyWasLostIsSentAgainWithItsIdAndGrantedOnce) {
    const struct {
        const char* name;
        std::function<GameServerFake::Answer(const ::pb::DrawLotteryReply&)> spoil;
    } cases[] = {
        {"closed", [](const ::pb::DrawLotteryReply&) { return GameServerFake::Closed(); }},
        {"cut", [](const ::pb::DrawLotteryReply& r) { return GameServerFake::Truncated(r); }},
        {"server error", [](const ::pb::DrawLotteryReply&) { return GameServerFake::Status(500); }},
    };
    // This draw has to come first. Until a reply has echoed an id, a draw without its reply is
    // dropped and not kept, and the cases below would find an empty journal.
    ASSERT_TRUE(DrawAndWait(LotteryButton::NormalSingle)->ok) << "the server echoes the id: remembered";
    ASSERT_TRUE(Player().Data()->lottery_draw_id_echoed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(draws.mutex);
            draws.spoil.push_back(c.spoil);
        }
        // Taken anew in each round because the rounds build on each other. In the first, the lost
        // draw is the server's second: diamonds go from 500 to 450 and two bombs arrive. The next
        // round starts at 450 and brings three.
        const int diamonds = Player().Diamond();
        const int32_t bombs = Player().GetProp(items::kBomb);
        std::optional<LuckyDrawOutcome> lost = DrawAndWait(LotteryButton::RareSingle);
        ASSERT_TRUE(lost);
        EXPECT_FALSE(lost->ok);
        EXPECT_EQ(Player().Diamond(), diamonds) << "nothing charged without the reply";
        ASSERT_EQ(Journalled(), 1) << "kept for a re-send";
        const std::string sentId = m_server.Last<::pb::DrawLotteryRequest>("brindle/lottery/draw").drawid();
        const int made = Made();

        Restart();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(m_server.Last<::pb::DrawLotteryRequest>("brindle/lottery/draw").drawid(), sentId) << "its own id";
        EXPECT_EQ(Made(), made) << "the server drew nothing again";
        EXPECT_EQ(Player().GetProp(items::kBomb), bombs + made) << "the first reply's prize";
        EXPECT_EQ(Player().Diamond(), diamonds - kRarePrice) << "charged once";
        EXPECT_EQ(players.store.stored->pending_takes_size(), 0) << "cleared in the stored save";

        const size_t requests = m_server.Count("brindle/lottery/draw");
        Restart();
        // Gives a wrongly repeated request time to reach the server before the count is compared.
        RunUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(m_server.Count("brindle/lottery/draw"), requests) << "nothing left to send";
        EXPECT_EQ(Player().GetProp(items::kBomb), bombs + made);
    }
}

// Replies the server sends late, twice, or for a draw sent again all find the draw's journal entry gone once
// one of them granted it: the draw is granted and charged once. (The server holds each request here; the
// test answers them in any order, as often as it likes.)
class HeldDraws final : public ILuckyDrawServer {
public:
    bool IsOffline() const override { return false; }
    void DrawLottery(int32_t, int32_t, const std::string& drawId, activity::OnReply<::pb::DrawLotteryReply> onReply,
                     activity::OnError onError) override {
        // The callbacks are kept, not called, so the test decides when each request is answered
        // and may answer the same one several times.
        sent.push_back({drawId, std::move(onReply), std::move(onError)});
    }
    struct Sent {
        std::string drawId;
        activity::OnReply<::pb::DrawLotteryReply> reply;
        activity::OnError error;
    };
    std::vector<Sent> sent;
};

TEST(LuckyDrawReplies, LateDoubledAndRepeatedRepliesGrantADrawOnce) {
    PlayerFixture fixture(Tables());
    fixture.SetUnix(kNow);
    HeldDraws server;
    player::FeatureFactories factories;
    // Without screens or notifications: the test looks just at the journal, the balance and the
    // items, and drives each reply by hand, with no network or frames to run.
    LuckyDrawController::Install(factories, {.configs = *fixture.configs, .server = &server});
    player::PlayerData& player = fixture.MakeLoaded(std::move(factories));
    player.RefreshServerTime(kNow);
    player.Data()->set_level(10);
    player.SetDiamond(500);
    LuckyDrawController* draw = LuckyDrawController::Of(player);
    const auto reply = [](const std::string& drawId, int32_t bombs) {
        ::pb::DrawLotteryReply r;
        r.mutable_commonreply()->set_code(0);
        r.set_drawid(drawId);
        auto* prize = r.add_rewards();
        prize->set_id(items::kBomb);
        prize->set_num(bombs);
        return r;
    };
    ASSERT_EQ(draw->Draw(LotteryButton::RareSingle, {}), LuckyDrawRefusal::None);
    server.sent[0].reply(reply(server.sent[0].drawId, 1)); // the echo: draws may be sent again
    ASSERT_TRUE(player.Data()->lottery_draw_id_echoed());
    const int32_t bombs = player.GetProp(items::kBomb);
    const int diamonds = player.Diamond();

    ASSERT_EQ(draw->Draw(LotteryButton::RareSingle, {}), LuckyDrawRefusal::None);
    // A time-out does not tell whether the server drew, so the entry must stay in the journal.
    // SendJournalled may then send it again because its request no longer counts as out.
    server.sent[1].error("time-out"); // the request may still arrive
    draw->SendJournalled();
    ASSERT_EQ(server.sent.size(), 3u);
    EXPECT_EQ(server.sent[2].drawId, server.sent[1].drawId) << "sent again with its id";
    // Three replies arrive for one draw. The first grants 4 bombs, charges 50 diamonds and removes
    // the entry; the other two find no entry and do nothing. Without that check the player would
    // have 12 bombs and be charged 150.
    const ::pb::DrawLotteryReply first = reply(server.sent[1].drawId, 4);
    server.sent[1].reply(first); // late: after the time-out
    server.sent[2].reply(first); // the server's first reply to the id sent again
    server.sent[2].reply(first); // doubled
    EXPECT_EQ(player.GetProp(items::kBomb), bombs + 4);
    EXPECT_EQ(player.Diamond(), diamonds - kRarePrice);
    EXPECT_EQ(player.Data()->pending_takes_size(), 0);
    draw->SendJournalled();
    EXPECT_EQ(server.sent.size(), 3u) << "nothing left to send";

    // A reply that names another draw is not this draw's: it grants nothing and the draw waits to go again.
    ASSERT_EQ(draw->Draw(LotteryButton::RareSingle, {}), LuckyDrawRefusal::None);
    // The reply is a success with valid prizes and differs just in its draw id, so the id alone
    // must stop it. The entry stays, since the draw's own answer is still unknown.
    server.sent[3].reply(reply("another", 9));
    EXPECT_EQ(player.GetProp(items::kBomb), bombs + 4);
    EXPECT_EQ(player.Data()->pending_takes_size(), 1);
}

// A server that has never echoed a draw id may ignore it: a draw sent again would be a new one, charged
// twice. A draw without its reply is then dropped, with one line, as at a start.
TEST_F(LuckyDrawById, AServerThatNeverEchoedAnIdHasADrawWithoutItsReplyDroppedWithOneLine) {
    draws.echo = false;
    ASSERT_TRUE(DrawAndWait(LotteryButton::NormalSingle)->ok);
    EXPECT_FALSE(Player().Data()->lottery_draw_id_echoed());
    {
        std::lock_guard lock(draws.mutex);
        draws.spoil.push_back([](const ::pb::DrawLotteryReply&) { return GameServerFake::Closed(); });
    }
    // Capture starts after the successful draw, so the count below covers the dropped draw alone.
    platform::log::Capture capture;
    const int diamonds = Player().Diamond();
    EXPECT_FALSE(DrawAndWait(LotteryButton::RareSingle)->ok);
    EXPECT_EQ(Journalled(), 0);
    EXPECT_EQ(capture.Count("never echoed"), 1u);

    // A draw journalled by a run that stopped after its send: dropped at the start, nothing sent.
    const player::TakeCopy entry{.key = 0x1234500 | static_cast<int64_t>(LotteryButton::RareSingle), .rewards = {}};
    ASSERT_TRUE(player::TakeJournal(Player(), player::TakeRoad::LuckyDraw, player::EItemReason::LuckyDraw)
                    .Write(std::span(&entry, 1)));
    capture.Clear();
    const size_t requests = m_server.Count("brindle/lottery/draw");
    Restart();
    // Checked before any frame runs: the entry is dropped during the restart itself, without
    // waiting for an answer from the server.
    EXPECT_EQ(Journalled(), 0);
    EXPECT_EQ(capture.Count("never echoed"), 1u);
    RunUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(m_server.Count("brindle/lottery/draw"), requests);
    EXPECT_EQ(Player().Diamond(), diamonds);
}

// The rewarded video's draw is owed while another draw is out, and sent when it ends: a watched video
// always draws.
TEST_F(LuckyDrawById, AVideoWatchedWhileADrawIsOutDrawsWhenThatOneEnds) {
    std::optional<LuckyDrawOutcome> first;
    ASSERT_EQ(draw->Draw(LotteryButton::RareSingle, [&](const LuckyDrawOutcome& o) { first = o; }),
              LuckyDrawRefusal::None);
    std::optional<LuckyDrawOutcome> video;
    // The same situation in which Draw answers Busy. Here None means the draw was accepted and
    // will be sent later, so the callback has to stay valid until the draw before it has ended.
    EXPECT_EQ(draw->DrawForVideo([&](const LuckyDrawOutcome& o) { video = o; }), LuckyDrawRefusal::None);
    ASSERT_TRUE(RunUntil([&] { return video.has_value(); }));
    EXPECT_TRUE(first->ok);
    EXPECT_TRUE(video->ok);
    EXPECT_EQ(video->draw.times, 3);
    // Two draws made on the server: the video's was neither merged into the first nor sent twice.
    // Its three draws in one request count as one here.
    EXPECT_EQ(Made(), 2);
}

} // namespace
} // namespace orvel::liveops::lucky_draw
