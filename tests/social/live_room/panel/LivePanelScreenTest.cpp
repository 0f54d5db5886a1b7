// The live room screen from the game's built content, tapped through its prefab over a live room server whose
// replies the test hands back: the own room with its bubbles (stored picture), bubbles gathering into the
// counter, collecting with the extra gift, buying rob attempts, visiting with the visit gap, robbing, the way
// back from a rob level, the robbery records, and a room without capacity.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R LivePanelScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/ui/widgets/Slider.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "social/live_room/LiveRoomComposition.h"
#include "social/live_room/PlayerLiveCtrl.h"
#include "social/live_room/panel/LivePanelServices.h"
#include "social/live_room/panel/UIPlayerLivePanel.h"
#include "support/GoldenImage.h"
#include "support/SavesOf.h"
#include "support/TableFixtures.h"

#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"
#include "PBLive.pb.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <random>

namespace orvel::test {
namespace {

namespace cfg = Orvel::Match3::Config;
namespace lr = social::live_room;
using lr::UIPlayerLivePanel;

constexpr std::string_view kPanel = "UI_PlayerLivePanel";
// The constructor writes this id into the save, so the player of these tests is "u_self", apart
// from the visited "u_lina" and "u_bob".
constexpr std::string_view kSelf = "u_self";
// The make-up money item: the live room's coins.
constexpr int32_t kCoin = 56;

// Completes at once with true, which says only that the request went out. The reply itself travels
// separately, through the held callbacks.
platform::Task<bool> Sent() {
    co_return true;
}

// Every request is held until the test answers it, oldest first per kind.
class HeldLiveServer final : public lr::ILiveRoomServer {
public:
    // Both callbacks of one request, moved in together. A test uses one of them: Answer calls
    // reply, the failure case calls error.
    template <class Reply> struct Held {
        net::ErrorCallback error;
        lr::LiveReply<Reply> reply;
    };
    bool IsOffline() const override { return false; }
    // The callbacks are dropped, so the theme request never gets an answer here. The fixture sets
    // themeId directly instead.
    platform::Task<bool> GetTheme(net::ErrorCallback, lr::LiveReply<pb::GetEveryDaySuitThemeReply>) override {
        return Sent();
    }
    platform::Task<bool> GetRoomData(bool quiet, net::ErrorCallback e,
                                     lr::LiveReply<pb::GetLiveStreamingDataReply> r) override {
        // quietData keeps a flag for every request, while Answer takes entries out of data. After
        // the first answer the two no longer match index by index.
        quietData.push_back(quiet);
        data.push_back({std::move(e), std::move(r)});
        return Sent();
    }
    platform::Task<bool> ReportRobbed(net::ErrorCallback, lr::LiveReply<pb::BeAttackedReply>) override {
        return Sent();
    }
    platform::Task<bool> ReportRob(net::ErrorCallback, lr::LiveReply<pb::AttackPersonReply>) override { return Sent(); }
    platform::Task<bool> VisitRoom(std::string targetId, net::ErrorCallback e,
                                   lr::LiveReply<pb::GetLiveStreamingRoomReply> r) override {
        // The target stays in this list after the visit is answered, so a test can compare the
        // whole history of targets.
        targets.push_back(targetId);
        visits.push_back({std::move(e), std::move(r)});
        return Sent();
    }
    platform::Task<bool> TakeCoins(net::ErrorCallback e, lr::LiveReply<pb::TakeLiveStreamScoreReply> r) override {
        takes.push_back({std::move(e), std::move(r)});
        return Sent();
    }
    platform::Task<bool> BuyAttempts(net::ErrorCallback e, lr::LiveReply<pb::BuyAttackTimesReply> r) override {
        buys.push_back({std::move(e), std::move(r)});
        return Sent();
    }

    // Hands the reply to the oldest waiting request of its kind. With an empty queue the ASSERT
    // leaves only this function: the failure is recorded and the calling test runs on.
    template <class Reply> static void Answer(std::deque<Held<Reply>>& queue, const Reply& reply) {
        ASSERT_FALSE(queue.empty()) << "no request of " << reply.GetTypeName() << " waits";
        // The entry is moved out and popped before its callback runs, so a callback that sends a
        // new request of the same kind finds the answered one already gone.
        Held<Reply> held = std::move(queue.front());
        queue.pop_front();
        held.reply(reply);
    }

    std::deque<Held<pb::GetLiveStreamingDataReply>> data;
    std::vector<bool> quietData;
    std::deque<Held<pb::GetLiveStreamingRoomReply>> visits;
    std::vector<std::string> targets;
    std::deque<Held<pb::TakeLiveStreamScoreReply>> takes;
    std::deque<Held<pb::BuyAttackTimesReply>> buys;
};

// A seeded source, or the scripted draws of a test once it sets some.
class TestRandom final : public schema::config::ITableRandom {
public:
    // The pointer is looked at on each draw, so a test can switch between scripted and seeded
    // draws at any moment, even with the screen open.
    int32_t Range(int32_t low, int32_t high) override {
        return scripted ? scripted->Range(low, high) : seeded.Range(low, high);
    }
    double RangeReal(double low, double high) override {
        return scripted ? scripted->RangeReal(low, high) : seeded.RangeReal(low, high);
    }
    // The fixed seed repeats the same draws in each run, which the stored pictures with their
    // scattered bubbles depend on. The engine must stay declared before `seeded`, which is built
    // from it.
    std::mt19937 engine{62};
    schema::config::Mt19937TableRandom seeded{engine};
    ScriptedRandom* scripted = nullptr;
};

// Builds the panel over real tables and content with the held server behind it. The player starts
// at level 30 with a themed suit and 300 gathered coins, and tests change that before they open
// the screen.
class LivePanelScreen : public LevelPanelContentTest {
protected:
    // The base class is constructed before this class's members, so the lambda hands over
    // functions that look up the server and the manager when called, rather than anything read
    // from them now.
    LivePanelScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              lr::LiveRoomComposition::AddFactories(
                  factories,
                  {.server = [this]() -> lr::ILiveRoomServer* { return &server; },
                   .configs = &configs,
                   .push = [this](std::string_view name, std::any param) { m_manager->Push(name, std::move(param)); },
                   .taskCompleted = [](int32_t) { return false; }});
          }) {
        lr::RegisterLiveRoomTypes();
        liveops::makeup_battle::RegisterMakeUpBattleTypes();
        meta::makeup::looks::RegisterLooksTypes();
        // The lookups go through m_configs on each call, so no table row is copied here.
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
        // The pool takes the panel manager's pointer, so it is created after the base has built
        // the manager and is destroyed in the destructor while the manager still exists.
        m_pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
            meta::makeup::looks::MakeUpToolManagerServices{.catalog = &m_catalog, .panels = m_manager.get()});
        liveops::makeup_battle::SetFigurePool([this] { return m_pool.get(); });
        lr::LivePanelServices::Install({.server = [this]() -> lr::ILiveRoomServer* { return &server; },
                                        .enter = [this](ui::level::UIMatch3::OpenParam p) { entered.push_back(p); },
                                        .random = &random});
        // Scripted draws are the default. Tests that need bubbles spread over the screen set this
        // pointer to null and get the seeded source.
        random.scripted = &scripted;
        cfg::PBKxPlayer& save = *Player().Data();
        save.set_user_id(std::string(kSelf));
        Player().SetUserName("Ava");
        save.set_level(30); // visiting opens at level 20
        // Sets the server time from the local clock, so that the times computed from SeverTimeNow,
        // such as a buff that began an hour ago, lie in the past by just that much.
        Player().RefreshServerTime(Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp());
        Live().HandleVersionData();
        Live().themeId = 2;
        // The B suit 3100 (rarity 2, themes 1 and 2): today's theme, buff level 6.
        save.mutable_livedata()->clear_livemakeupitems();
        for (int32_t item : {3001, 3002, 3003}) {
            save.mutable_livedata()->add_livemakeupitems(item);
            Player().SetProp(item, 1); // she holds what she dressed in
        }
        // These are coins already gathered from the bubbles but not yet collected. They live in
        // the save, while the room's total comes from the server's record.
        SetSavedCoins(300);
    }
    // Order matters: the panels are closed and given a few frames to finish while their services
    // are still installed. The figure pool's accessor is cleared before the pool goes, since it
    // would otherwise return a pointer to a destroyed object.
    ~LivePanelScreen() override {
        m_manager->CloseAll();
        Settle(5);
        lr::LivePanelServices::Install({});
        liveops::makeup_battle::SetFigurePool({});
        m_pool.reset();
        meta::makeup::looks::LooksServices::Install({});
    }

    lr::PlayerLiveCtrl& Live() { return *lr::PlayerLiveCtrl::Of(Player()); }
    // Writes straight into the save without telling an open panel, so the tests call it before
    // they open the room.
    void SetSavedCoins(int32_t coins) { Player().Data()->mutable_livedata()->set_livecoins(coins); }
    int32_t SavedCoins() { return Player().Data()->livedata().livecoins(); }

    // The score is the room's whole amount, gathered coins included. What floats as bubbles is the
    // score less the saved coins: 560 with 300 gathered leaves 260. The last collection is set two
    // hours back.
    pb::LiveStream Room(int32_t score, int32_t maxScore, int32_t attacks = 0) {
        pb::LiveStream room;
        room.set_score(score);
        room.set_maxscore(maxScore);
        room.set_attacktimes(attacks);
        room.set_lasttakentime(Player().SeverTimeNow() - 7200);
        return room;
    }
    pb::GetLiveStreamingDataReply Data(const pb::LiveStream& room) {
        pb::GetLiveStreamingDataReply reply;
        // Creates the common reply without setting a code, which is how the accepted replies in
        // these tests look. A refusal sets a code other than 0.
        reply.mutable_commonreply();
        *reply.mutable_livestream() = room;
        return reply;
    }
    // Another player's room with a fixed capacity of 600; `take` is what a robber gets from it.
    // The avatar list holds an "x" on purpose, to show that an entry that is no number is skipped.
    pb::GetLiveStreamingRoomReply Visited(std::string id, std::string name, int32_t score, int32_t take) {
        pb::GetLiveStreamingRoomReply reply;
        reply.mutable_commonreply();
        reply.set_score(score);
        reply.set_maxscore(600);
        reply.set_attackscores(take);
        reply.mutable_user()->set_accountid(std::move(id));
        reply.mutable_user()->set_name(std::move(name));
        reply.mutable_user()->set_suitid(3300);
        reply.mutable_user()->set_avatar("3021,3022,x,3023");
        return reply;
    }

    // Opens the screen the usual way: push, a few frames for the request to go out, then the
    // record. The answer goes to the oldest waiting request, so an earlier unanswered one would
    // receive it instead. Returns what the manager finds, hence the null checks in the tests.
    UIPlayerLivePanel* Open(const pb::LiveStream& room) {
        m_manager->Push(kPanel);
        Settle(5);
        HeldLiveServer::Answer(server.data, Data(room));
        Settle();
        return m_manager->Get<UIPlayerLivePanel>(kPanel);
    }
    UIPlayerLivePanel* Panel() { return m_manager->Get<UIPlayerLivePanel>(kPanel); }
    // Counts the children that are switched on themselves, so bubble objects that remain under the
    // root but are hidden do not count.
    int ActiveBubbles() {
        platform::GameObject* root = Find(kPanel, "Root/bubbleRoot");
        int shown = 0;
        for (size_t i = 0; i < root->GetChildCount(); ++i) {
            shown += root->GetChild(i)->IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }
    float Bar() { return Find(kPanel, "Root/collectRoot/slider")->GetComponent<platform::ui::Slider>()->GetValue(); }

    HeldLiveServer server;
    // Tests assign a new script to this object rather than repointing `random`. The address stays
    // the same, so the pointer set in the constructor goes on working, and the ranges recorded so
    // far are replaced too.
    ScriptedRandom scripted;
    TestRandom random;
    // Filled by the `enter` service in place of opening a level, so a test can inspect the
    // parameter the level would have received.
    std::vector<ui::level::UIMatch3::OpenParam> entered;
    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_pool;
};

TEST_F(LivePanelScreen, TheOwnRoomShowsItsBubblesCoinsAndSpeed) {
    // This must come before the push, because the bubbles take their positions when the record
    // arrives.
    random.scripted = nullptr; // bubbles spread over their areas
    // This is the player's own stock of the item. It is separate from the 300 coins in the room,
    // so the counter below must not show 1250.
    player::Grants(Player()).AddItem(kCoin, 1250, player::EItemReason::LivingRoom);
    pb::LiveStream room = Room(560, 800);
    room.set_bufftype(1); // the speed buff, an hour old
    room.set_buffgettime(Player().SeverTimeNow() - 3600);
    m_manager->Push(kPanel);
    Settle(5);
    ASSERT_EQ(server.data.size(), 1u) << "opening asks for the own room";
    EXPECT_FALSE(server.quietData.front()) << "with the server's error prompt";
    HeldLiveServer::Answer(server.data, Data(room));
    Settle(90);
    UIPlayerLivePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Room(), nullptr);
    EXPECT_TRUE(panel->IsSelfRoom());
    EXPECT_EQ(TextAt(kPanel, "Root/Header/title"), "Live Room: Ava");
    // 560 in the room, 300 gathered: 260 in bubbles of 40 coins (buff level 6) is 7 bubbles.
    EXPECT_EQ(panel->Room()->bubbleCoins, 260);
    // 260 / 40 is 6.5, rounded up to 7, so the last bubble stands for only 20 coins.
    EXPECT_EQ(panel->ShownBubbles(), 7);
    EXPECT_EQ(ActiveBubbles(), 7);
    EXPECT_EQ(TextAt(kPanel, "Root/collectRoot/rewardNum"), "300");
    EXPECT_EQ(TextAt(kPanel, "Root/collectRoot/allRewardNum"), "/800");
    // The bar follows the gathered coins alone. With the bubbles it would stand at 560 / 800.
    EXPECT_FLOAT_EQ(Bar(), 300.0f / 800.0f);
    // 100 for the speed buff, 20 for today's theme, 10 for rarity 2.
    EXPECT_EQ(panel->ScoreSpeed(), 130);
    EXPECT_EQ(TextAt(kPanel, "Root/matchStyle/buff"), "+130%");
    EXPECT_TRUE(ActiveAt(kPanel, "Root/matchStyle/styleActive"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/matchStyle/increaseFx6")) << "a themed suit shows the theme effect only";
    EXPECT_FALSE(ActiveAt(kPanel, "Root/matchStyle/increaseFx3"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/buffRoot/speedBuff"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/selfBack"));
    // The claim controls belong to another player's room; the visit test expects the reverse of
    // these checks.
    EXPECT_FALSE(ActiveAt(kPanel, "Root/claimRoot"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/viewBtn"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/recordBtn"));
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_PlayerLivePanel.png",
                        "UI_PlayerLivePanel");
}

TEST_F(LivePanelScreen, AFullRowOfBubblesGathersIntoTheCounter) {
    // No suit: buff level 0, bubbles of 10 coins, at most 5.
    Player().Data()->mutable_livedata()->clear_livemakeupitems();
    // An item outside any suit replaces the fixture's themed one. At level 6 a bubble holds 40
    // coins, and the small numbers below would not fill the row.
    Player().Data()->mutable_livedata()->add_livemakeupitems(110001);
    Player().SetProp(110001, 1);
    SetSavedCoins(100);
    // 130 less the 100 gathered is 30 coins, so 3 bubbles of 10. That is below the limit of 5, so
    // nothing gathers and the save stays at 100.
    UIPlayerLivePanel* panel = Open(Room(130, 400));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ShownBubbles(), 3);
    EXPECT_EQ(SavedCoins(), 100);
    EXPECT_FALSE(panel->IsLocked());

    panel->Close();
    Settle();
    // Now 150 less 100 is 50 coins, which makes exactly 5 bubbles and reaches the limit.
    panel = Open(Room(150, 400));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ShownBubbles(), 5);
    // The save is credited as soon as the record arrives, before the animation. The panel still
    // shows its 5 bubbles while bubbleCoins is already 0, so coins in flight are not counted
    // twice.
    EXPECT_EQ(SavedCoins(), 150) << "five bubbles fly in at once";
    EXPECT_EQ(panel->Room()->bubbleCoins, 0);
    EXPECT_TRUE(panel->IsLocked()) << "while they fly";
    // Frames run at 60 to the second in these tests, so this waits ten seconds, enough for the
    // flight and the counting to end.
    Settle(600);
    EXPECT_FALSE(panel->IsLocked());
    EXPECT_EQ(TextAt(kPanel, "Root/collectRoot/rewardNum"), "150");
    EXPECT_EQ(ActiveBubbles(), 0);
}

TEST_F(LivePanelScreen, CollectingNeedsCoinsThenGrantsThemWithTheExtraGift) {
    SetSavedCoins(0);
    // Neither gathered coins nor bubbles: the only state in which the tap must be turned down
    // without a request.
    UIPlayerLivePanel* panel = Open(Room(0, 400));
    ASSERT_NE(panel, nullptr);
    Tap(kPanel, "Root/collectRoot/getRewardBtn");
    EXPECT_TRUE(server.takes.empty()) << "nothing to collect";
    EXPECT_EQ(Toasts(), std::vector<std::string>{"No coins to collect yet."});

    // Bubbles only: collectable.
    panel->Close();
    Settle();
    panel = Open(Room(60, 400));
    ASSERT_NE(panel, nullptr);
    // Both amounts are read before the tap, so the checks below compare differences and do not
    // depend on what the player starts with.
    const int32_t coinsBefore = Player().GetProp(kCoin);
    const int32_t gemsBefore = Player().GetProp(12);
    Tap(kPanel, "Root/collectRoot/getRewardBtn");
    Tap(kPanel, "Root/collectRoot/getRewardBtn");
    ASSERT_EQ(server.takes.size(), 1u) << "a second tap while the first waits sends nothing";
    pb::TakeLiveStreamScoreReply reply;
    reply.mutable_commonreply();
    *reply.mutable_livestream() = Room(0, 400);
    reply.set_score(60);
    reply.set_hasextragift(1);
    // The gift list (11 x5, 12 x20, 5 x1): every entry can be drawn; the draw picks entry 1.
    scripted = ScriptedRandom({1});
    HeldLiveServer::Answer(server.takes, reply);
    Settle(5);
    // Five frames after the reply everything is already granted. The animation that follows only
    // shows it, so closing the screen early would lose nothing.
    EXPECT_EQ(Player().GetProp(kCoin), coinsBefore + 60);
    EXPECT_EQ(Player().GetProp(12), gemsBefore + 20);
    EXPECT_EQ(SavedCoins(), 0);
    ASSERT_FALSE(scripted.Ranges().empty());
    EXPECT_EQ(scripted.Ranges().front(), std::make_pair(0, 3));
    Settle(600);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/uiRewardRoot")) << "the extra gift is revealed";
    EXPECT_TRUE(ActiveAt(kPanel, "Root/uiRewardRoot/Panel/itemObj"));
    Tap(kPanel, "Root/uiRewardRoot/tapContinue", 80);
    EXPECT_FALSE(ActiveAt(kPanel, "Root/uiRewardRoot"));
    EXPECT_FALSE(panel->IsLocked());
}

// The collection belongs to the controller: a reply that comes after the room was closed is granted all
// the same, and the cleared coins, the coins and the extra gift are one save.
TEST_F(LivePanelScreen, ACollectionAnsweredAfterTheRoomClosedIsGrantedInOneSave) {
    UIPlayerLivePanel* panel = Open(Room(60, 400));
    ASSERT_NE(panel, nullptr);
    Tap(kPanel, "Root/collectRoot/getRewardBtn");
    ASSERT_EQ(server.takes.size(), 1u);
    // Closing with the request still held leaves the reply without a panel to arrive at.
    panel->Close();
    Settle();
    const int32_t coinsBefore = Player().GetProp(kCoin);
    const int32_t gemsBefore = Player().GetProp(12);
    pb::TakeLiveStreamScoreReply reply;
    reply.mutable_commonreply();
    *reply.mutable_livestream() = Room(0, 400);
    reply.set_score(60);
    reply.set_hasextragift(1);
    scripted = ScriptedRandom({1});
    // SavesOf compares the save count before and after the answer. Separate saves for clearing the
    // room, the coins and the gift would count more than 1, and a stop between them could keep
    // only part of the collection.
    EXPECT_EQ(SavesOf([&] { return m_local->Local().SaveCount(); },
                      [&] { HeldLiveServer::Answer(server.takes, reply); }),
              1);
    Settle(5);
    EXPECT_EQ(Player().GetProp(kCoin), coinsBefore + 60);
    EXPECT_EQ(Player().GetProp(12), gemsBefore + 20);
    EXPECT_EQ(SavedCoins(), 0);
    // Reads the stored copy instead of the player in memory, to show that the one save was made
    // after the coins were cleared.
    const cfg::PBKxPlayer& stored = *m_local->Local().GetPlayerData();
    EXPECT_EQ(stored.livedata().livecoins(), 0) << "the stored save holds the whole collection";
}

TEST_F(LivePanelScreen, RobAttemptsAreBoughtWithDiamondsAtTheListedPrice) {
    pb::LiveStream room = Room(100, 400, 5);
    // The number of purchases already made is the index into the list: 0 costs 20, 1 costs 40, 2
    // costs 80.
    room.set_buytimes(1); // the list is 20, 40, 80: the second purchase costs 40
    UIPlayerLivePanel* panel = Open(room);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetBuyLootTimesPrice(), 40);
    room.set_buytimes(7);
    // Feeds a record straight into the controller without a request, and the open panel's price
    // follows it.
    Live().Room().ApplyRoomData(Data(room));
    EXPECT_EQ(panel->GetBuyLootTimesPrice(), 80) << "past the list: its last price";
    room.set_buytimes(1);
    Live().Room().ApplyRoomData(Data(room));

    SetDiamonds(100);
    // Calls the confirmation itself, so the dialog before it plays no part in the test.
    panel->OnSureBuyLootTimes();
    ASSERT_EQ(server.buys.size(), 1u);
    pb::BuyAttackTimesReply refused;
    refused.mutable_commonreply()->set_code(5);
    HeldLiveServer::Answer(server.buys, refused);
    EXPECT_EQ(Player().Diamond(), 100) << "a refused purchase takes nothing";
    // A refusal must also release the purchase, or this second attempt would send nothing and the
    // answer below would find no waiting request.
    panel->OnSureBuyLootTimes();
    pb::BuyAttackTimesReply bought;
    bought.mutable_commonreply();
    *bought.mutable_livestream() = Room(100, 400, 0);
    bought.mutable_livestream()->set_buytimes(2);
    // The reply names the cost: 100 - 40 leaves 60 diamonds. Its record raises the purchases to 2,
    // which moves the next price to 80.
    bought.set_cost(40);
    HeldLiveServer::Answer(server.buys, bought);
    Settle(5);
    EXPECT_EQ(Player().Diamond(), 60);
    EXPECT_EQ(panel->GetBuyLootTimesPrice(), 80);

    // Short of diamonds: no request, the tip and the mall.
    SetDiamonds(10);
    // 10 diamonds against a price of 80. The check comes before the request, so the server is not
    // asked at all.
    panel->OnSureBuyLootTimes();
    Settle();
    EXPECT_TRUE(server.buys.empty());
    EXPECT_EQ(Toasts().back(), "Not enough diamonds");
    EXPECT_EQ(Stack().back(), "UI_Bank_Mall");
}

TEST_F(LivePanelScreen, VisitingShowsAnotherRoomAndRefusesASecondVisitWithinTwoSeconds) {
    random.scripted = nullptr; // bubbles spread over their areas
    UIPlayerLivePanel* panel = Open(Room(100, 400));
    ASSERT_NE(panel, nullptr);
    const int32_t views = Player().Data()->livedata().viewtimes();
    Tap(kPanel, "Root/viewBtn", 5);
    ASSERT_EQ(server.targets, std::vector<std::string>{""}) << "the server chooses the room";
    // Only a few frames after the first tap, well inside the two seconds of the visit gap. The
    // refused tap leaves the held first visit untouched.
    Tap(kPanel, "Root/viewBtn", 5);
    EXPECT_EQ(server.targets.size(), 1u);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not so fast! Try again in a moment."});
    HeldLiveServer::Answer(server.visits, Visited("u_lina", "Lina <b>", 240, 30));
    Settle(90);
    EXPECT_FALSE(panel->IsSelfRoom());
    EXPECT_EQ(panel->Room()->liveOwnerName, "Lina <b>");
    EXPECT_EQ(TextAt(kPanel, "Root/Header/title"), "Live Room: Lina <b>") << "other players' names as written";
    // The "x" in the avatar list is left out and the entries after it are still read, so one bad
    // entry does not cost the rest of the outfit.
    EXPECT_EQ(panel->Room()->ownerMakeups, (std::vector<int32_t>{3021, 3022, 3023}));
    EXPECT_EQ(panel->Room()->buffLv, 4) << "rarity 4, not today's theme";
    // Two taps but one room shown: the count rises once.
    EXPECT_EQ(Player().Data()->livedata().viewtimes(), views + 1);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/claimRoot"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/collectRoot"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/claimBtn"));
    EXPECT_EQ(TextAt(kPanel, "Root/claimRoot/canClaimNums"), "30");
    // The attempts are the player's own, from the own room's record with 0 attacks, not the
    // visited room's.
    EXPECT_EQ(TextAt(kPanel, "Root/claimRoot/canClaimTimes"), "Robs left 5/5");
    // The three flags add up as 0 or 1 each, so the test accepts whichever backdrop is shown as
    // long as there is exactly one.
    const int backs =
        ActiveAt(kPanel, "Root/otherBack") + ActiveAt(kPanel, "Root/otherBack1") + ActiveAt(kPanel, "Root/otherBack2");
    EXPECT_EQ(backs, 1);
    Settle(240); // the refusal's toast goes
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_PlayerLivePanel_visited.png",
        "UI_PlayerLivePanel_visited");

    // Back to the own room, which is asked for again at once.
    const size_t asked = server.data.size();
    // The own room is asked for again because its record may have changed during the visit. The
    // request stays unanswered here; the panel switches back without waiting for it.
    Tap(kPanel, "Root/closeBtn", 90);
    EXPECT_TRUE(panel->IsSelfRoom());
    EXPECT_EQ(m_manager->Get<UIPlayerLivePanel>(kPanel), panel) << "the close button leaves another room only";
    EXPECT_EQ(server.data.size(), asked + 1);
}

// With the own room's double-coin buff running, another room's take reads doubled beside the rob button.
TEST_F(LivePanelScreen, TheDoubleCoinBuffMarksAVisitedRoomsTake) {
    random.scripted = nullptr; // bubbles spread over their areas
    pb::LiveStream own = Room(100, 400);
    own.set_bufftype(static_cast<int32_t>(lr::LiveBuffType::DoubleRoamCoin));
    // Ten minutes old, so the buff still runs when the other room is shown.
    own.set_buffgettime(Player().SeverTimeNow() - 600);
    ASSERT_NE(Open(own), nullptr);
    Tap(kPanel, "Root/viewBtn", 5);
    HeldLiveServer::Answer(server.visits, Visited("u_lina", "Lina", 240, 30));
    Settle(240);
    EXPECT_FALSE(Panel()->IsSelfRoom());
    // The wording differs between languages, so the text is compared in English only. The picture
    // is compared in each case.
    if (ScreenLocale() == "en") {
        EXPECT_EQ(TextAt(kPanel, "Root/claimRoot/canClaimNums"), "30 (+100%)");
    }
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_PlayerLivePanel_doubled.png",
                        "UI_PlayerLivePanel_doubled");
}

TEST_F(LivePanelScreen, RobbingEntersTheDaysLevelWithTheRoomAsItsArgument) {
    struct Case {
        int32_t attacks;
        bool enters;
        const char* counter;
    };
    // Five attempts a day less the attacks used: 4 leaves 1. Seven would give -2, and the counter
    // must stop at 0.
    const Case cases[] = {{0, true, "Robs left 5/5"},
                          {4, true, "Robs left 1/5"},
                          {5, false, "Robs left 0/5"},
                          {7, false, "Robs left 0/5"}};
    for (const Case& c : cases) {
        entered.clear();
        UIPlayerLivePanel* panel = Open(Room(100, 400, c.attacks));
        ASSERT_NE(panel, nullptr);
        panel->OnViewPlayerLiveByID("");
        HeldLiveServer::Answer(server.visits, Visited("u_lina", "Lina", 240, 30));
        Settle(90);
        EXPECT_EQ(TextAt(kPanel, "Root/claimRoot/canClaimTimes"), c.counter) << c.attacks;
        EXPECT_EQ(ActiveAt(kPanel, "Root/lootBuyBtn"), !c.enters) << c.attacks;
        // Kept only to compare addresses later. By then the panel is closed, and the level's
        // parameter holds the room.
        const void* shown = panel->Room();
        panel->OnclaimBtnClick();
        Settle(5);
        ASSERT_EQ(entered.size(), c.enters ? 1u : 0u) << c.attacks;
        if (!c.enters) {
            EXPECT_EQ(Toasts().back(), "No robs left today.");
            // Without a level the screen stays open, so it is closed by hand before the next case
            // opens it anew.
            m_manager->CloseAll();
            Settle();
            continue;
        }
        const ui::level::UIMatch3::OpenParam& level = entered.front();
        EXPECT_EQ(level.match3Bg, "UI_BG_Rob");
        EXPECT_EQ(level.opponentName, "Lina");
        EXPECT_EQ(level.selfName, "Ava");
        ASSERT_NE(level.op, nullptr);
        // The pointer is cast to the panel's own parameter type before it becomes void, because a
        // base and a derived pointer to the same object need not have the same address.
        EXPECT_EQ(static_cast<const void*>(static_cast<const UIPlayerLivePanel::OpenParam*>(level.op.get())), shown)
            << "the room itself, so that the level's result reaches it";
        EXPECT_EQ(level.op->canRobCoins, 30);
        EXPECT_GT(level.limitSteps, 0u);
        EXPECT_LE(level.level, 30) << "a level of the day not above the player's";
        Settle(10);
        EXPECT_EQ(m_manager->Get<UIPlayerLivePanel>(kPanel), nullptr) << "the screen closes behind the level";
        Settle();
    }
}

TEST_F(LivePanelScreen, BackFromARobLevelTheRobbedRoomComesBack) {
    UIPlayerLivePanel* panel = Open(Room(100, 400));
    ASSERT_NE(panel, nullptr);
    panel->OnViewPlayerLiveByID("");
    HeldLiveServer::Answer(server.visits, Visited("u_lina", "Lina", 240, 30));
    Settle(90);
    panel->OnclaimBtnClick();
    Settle(10);
    ASSERT_EQ(entered.size(), 1u);
    // Takes a share of the room before the list is cleared, since the entry in `entered` may be
    // its last owner.
    std::shared_ptr<ui::level::LiveRoomOpenParam> robbed = entered.front().op;
    entered.clear();
    // The level won: its result written into the room, then the room pushed again.
    robbed->robed = 2;
    robbed->robedCoins = 30;
    m_manager->Push(kPanel, robbed);
    Settle(5);
    panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsSelfRoom()) << "the robbed room, not the own one";
    EXPECT_EQ(panel->Room()->liveOwnerName, "Lina");
    // The own room's record arrives while the robbed room is on screen. It is needed for the
    // attempts left, but must not take over the display.
    HeldLiveServer::Answer(server.data, Data(Room(100, 400, 1)));
    Settle(200);
    EXPECT_FALSE(panel->IsSelfRoom()) << "the own room's record does not replace it";
    // 240 in the visited room less the 30 robbed.
    EXPECT_EQ(panel->Room()->increaseCoins, 210) << "the robbed coins leave the room";
    EXPECT_TRUE(ActiveAt(kPanel, "Root/claimBtn/looted"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/claimBtn/grayBtn"));
    panel->OnclaimBtnClick();
    Settle(5);
    EXPECT_TRUE(entered.empty()) << "a room is robbed once";

    // Any other parameter is not a room of this screen: the own room shows.
    m_manager->CloseAll();
    Settle();
    m_manager->Push(kPanel, std::make_shared<ui::level::LiveRoomOpenParam>());
    Settle(5);
    HeldLiveServer::Answer(server.data, Data(Room(100, 400)));
    Settle();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->IsSelfRoom());
}

TEST_F(LivePanelScreen, TheRecordsNameNewRobbersOnceAndVisitThem) {
    pb::LiveStream room = Room(100, 400);
    (*room.mutable_beattackers())["u_bob"].set_scores(12);
    (*room.mutable_beattackers())["u_nameless"].set_scores(5);
    // Only u_bob gets a name. u_nameless has a robbery but no entry in the names, so it is neither
    // shown nor marked as seen.
    pb::GetLiveStreamingDataReply reply = Data(room);
    (*reply.mutable_names())["u_bob"] = "Bob";
    m_manager->Push(kPanel);
    Settle(5);
    HeldLiveServer::Answer(server.data, reply);
    Settle(100);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/viewRoot/viewItem"));
    EXPECT_EQ(TextAt(kPanel, "Root/viewRoot/viewItem/content").find("Bob") != std::string::npos, true);
    const auto& seen = Player().Data()->livedata().recordrobed();
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.end()), std::vector<std::string>{"u_bob"})
        << "a robber without a name comes up again later";
    // Together with the 100 frames above this makes 300, or five seconds, so the three seconds of
    // the records are over.
    Settle(200);
    EXPECT_FALSE(ActiveAt(kPanel, "Root/viewRoot")) << "the records go after 3 s";
    // The new robbery mocks the player for 120 s with one of the settings' emoji.
    const std::string emoji = Live().showedEmoji;
    EXPECT_TRUE(emoji == "emoji_angry" || emoji == "emoji_laugh" || emoji == "emoji_cry") << emoji;
    platform::GameObject* fx = Find(kPanel, "Root/fxRoot/" + emoji);
    ASSERT_NE(fx, nullptr) << "the effect UIFX/" << emoji << " is loaded under the effect root";
    EXPECT_TRUE(fx->IsActiveSelf());
    Settle(120 * 60);
    EXPECT_TRUE(Live().showedEmoji.empty());
    EXPECT_FALSE(fx->IsActiveSelf());

    // The record item visits that robber.
    Tap(kPanel, "Root/recordBtn");
    EXPECT_TRUE(ActiveAt(kPanel, "Root/viewRoot/viewItem"));
    Tap(kPanel, "Root/viewRoot/viewItem/viewBtn", 5);
    EXPECT_EQ(server.targets, std::vector<std::string>{"u_bob"});
    HeldLiveServer::Answer(server.visits, Visited("u_bob", "Bob", 80, 10));
    Settle(5);
    // Visiting a robber settles the record: both the robbery and the name go, so the same item
    // cannot be offered again.
    EXPECT_EQ(Live().playerLiveRoomData()->beattackers().count("u_bob"), 0u);
    EXPECT_EQ(Live().robNames().count("u_bob"), 0u);
}

TEST_F(LivePanelScreen, ARoomWithoutCapacityShowsAnEmptyBarAndNoEffects) {
    SetSavedCoins(50);
    // 80 coins against a capacity of 0, the case where a plain division would fail. The bar must
    // read 0, not full, and neither effect may show.
    UIPlayerLivePanel* panel = Open(Room(80, 0));
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    EXPECT_FALSE(ActiveAt(kPanel, "Root/collectRoot/canRobFx"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/collectRoot/fullCoinFx"));
    EXPECT_EQ(TextAt(kPanel, "Root/liveBox/rewardTime/Text"), "Full");
}

// The counter never reads more than the room holds: gathered coins past the server's capacity (a save from a
// larger capacity, a record over its own cap) show as the capacity; a room without capacity shows them as they are.
TEST_F(LivePanelScreen, TheCounterShowsAtMostTheRoomsCapacity) {
    struct Case {
        int32_t gathered, score, maxScore;
        const char* shown;
    };
    // The cap is the capacity, not the score: 496 gathered with a score of 100 still reads 120.
    // Below the cap the number is untouched, and a capacity of 0 sets no cap, so 50 stays 50.
    const Case cases[] = {
        {496, 496, 120, "120"},
        {496, 100, 120, "120"},
        {80, 100, 120, "80"},
        {50, 80, 0, "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gathered);
        SetSavedCoins(c.gathered);
        ASSERT_NE(Open(Room(c.score, c.maxScore)), nullptr);
        EXPECT_EQ(TextAt(kPanel, "Root/collectRoot/rewardNum"), c.shown);
        EXPECT_EQ(TextAt(kPanel, "Root/collectRoot/allRewardNum"), "/" + std::to_string(c.maxScore));
        m_manager->CloseAll();
        Settle(5);
    }
}

TEST_F(LivePanelScreen, WithoutARecordTheOwnRoomShowsAsTheSaveKnowsIt) {
    // The request fails on the way: the error callback runs and no reply comes. The entry is
    // popped after the call, so the callback is not destroyed while it runs.
    const auto failures = [](HeldLiveServer& s) {
        s.data.front().error("No Network");
        s.data.pop_front();
    };
    // Here the server does answer, but with a code and without a room. Both ways must lead to the
    // same screen.
    const auto refusal = [](HeldLiveServer& s) {
        pb::GetLiveStreamingDataReply refused;
        refused.mutable_commonreply()->set_code(3);
        HeldLiveServer::Answer(s.data, refused);
    };
    // The two lambdas have different types, so they are wrapped in std::function to share one
    // list.
    for (const auto& fail :
         {std::function<void(HeldLiveServer&)>(failures), std::function<void(HeldLiveServer&)>(refusal)}) {
        SetSavedCoins(120);
        m_manager->Push(kPanel);
        Settle(5);
        ASSERT_EQ(server.data.size(), 1u);
        fail(server);
        Settle();
        ASSERT_NE(Panel(), nullptr) << "the screen opens instead of staying half-open";
        EXPECT_TRUE(Panel()->IsSelfRoom());
        EXPECT_EQ(TextAt(kPanel, "Root/collectRoot/rewardNum"), "120");
        // The capacity comes only with a record. The save knows the 120 coins but not their limit,
        // so the bar stays empty.
        EXPECT_FLOAT_EQ(Bar(), 0.0f);
        m_manager->CloseAll();
        Settle();
    }
}

TEST_F(LivePanelScreen, TheOwnRoomIsAskedForAgainEveryMinute) {
    SetSavedCoins(100);
    UIPlayerLivePanel* panel = Open(Room(100, 400));
    ASSERT_NE(panel, nullptr);
    // Open has already answered its request, so the size counts only those still waiting; a new
    // one shows as asked + 1.
    const size_t asked = server.data.size();
    // 59 seconds after the opening nothing may have been sent. The three seconds that follow carry
    // the screen past the minute, with room for the frames Open used.
    Settle(59 * 60);
    EXPECT_EQ(server.data.size(), asked);
    Settle(3 * 60);
    ASSERT_EQ(server.data.size(), asked + 1);
    // 180 less the 100 gathered is 80. The panel takes the new record in without being reopened.
    HeldLiveServer::Answer(server.data, Data(Room(180, 400)));
    Settle(90);
    EXPECT_EQ(panel->Room()->bubbleCoins, 80) << "the new record's coins float as bubbles";
}

// The collect's counter counts up to what the room held and back to 0, never above the room's capacity: a
// reply that counts past a full room, or gathered coins the save holds beyond it, read as the full room.
TEST_F(LivePanelScreen, TheCollectCounterNeverReadsAboveTheRoomsCapacity) {
    struct Case {
        int32_t gathered, score;
    };
    // A reply of 121 for a room that holds 120, a save of 496 beyond that capacity, and the plain
    // case where 100 gathered and 20 in bubbles make exactly 120.
    const Case cases[] = {{100, 121}, {496, 120}, {100, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gathered);
        SetSavedCoins(c.gathered);
        ASSERT_NE(Open(Room(120, 120)), nullptr);
        const int32_t coinsBefore = Player().GetProp(kCoin);
        Tap(kPanel, "Root/collectRoot/getRewardBtn");
        pb::TakeLiveStreamScoreReply reply;
        reply.mutable_commonreply();
        *reply.mutable_livestream() = Room(0, 120);
        reply.set_score(c.score);
        HeldLiveServer::Answer(server.takes, reply);
        // Read before the animation moves on, so a wrong first value counts towards the highest as
        // well.
        int32_t highest = std::stoi(TextAt(kPanel, "Root/collectRoot/rewardNum"));
        // Samples the counter every 5 frames for 400 frames, long enough for it to count up and
        // return to 0. Checking the end alone would miss a reading that was too high on the way.
        for (int frame = 0; frame < 80; ++frame) {
            Settle(5);
            highest = std::max(highest, std::stoi(TextAt(kPanel, "Root/collectRoot/rewardNum")));
        }
        EXPECT_EQ(highest, 120);
        EXPECT_EQ(TextAt(kPanel, "Root/collectRoot/rewardNum"), "0");
        // The limit is for display only: in the first case the counter stops at 120 while the
        // player receives 121.
        EXPECT_EQ(Player().GetProp(kCoin), coinsBefore + c.score) << "the grant is the server's count";
        m_manager->CloseAll();
        Settle(5);
    }
}

} // namespace
} // namespace orvel::test
