// The ranked battle's panels from the game's built content: the home panel with its tier, battles and an
// opponent, the star that a won battle waits for, the packs, the result of a won and of a lost battle with
// its one payment, the rank list with and without a place, and the pages, with their stored pictures.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R RankPvpScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/RankPVPCtrl.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/rank/PVERankItem.h"
#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "liveops/ranked_battle/RankPvpPages.h"
#include "liveops/ranked_battle/RankedBattleComposition.h"
#include "liveops/ranked_battle/UIRankPvpPanel.h"
#include "liveops/ranked_battle/UIRankPvpRankPanel.h"
#include "liveops/ranked_battle/UIRankPvpResultPanel.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "schema/player/VersionedActivityRecords.h"
#include "support/GoldenImage.h"
#include "support/SavesOf.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/fly/FlyTarget.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <deque>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace rb = liveops::ranked_battle;
using liveops::makeup_battle::PveMatchServices;

constexpr std::string_view kHome = "UI_ActivityRankPVP";
constexpr std::string_view kResult = "UI_RankPvpResultPanel";
constexpr std::string_view kRank = "UI_ActivityRankPvpRank";
// Item id whose count Money() reads from the player, so a test can compare the balance before and
// after a step.
constexpr int32_t kMakeUpMoney = 56;

// An opponent lookup that stays pending: GetOpponent stores the reply callback and Answer runs it
// later, so a test can look at the panel between request and reply. It holds one callback at a
// time, and a second request replaces the first. The error callback is dropped, so a lookup here
// can end only in a reply.
class HeldOpponents final : public liveops::makeup_battle::IPveOpponentServer {
public:
    bool IsOffline() const override { return offline; }
    bool GetOpponent(int32_t rankId, liveops::activity::OnReply<::pb::GetUserPVERankReply> onReply,
                     liveops::activity::OnError) override {
        asked.push_back(rankId);
        held = std::move(onReply);
        return true;
    }
    // Completes the pending lookup with code 0. Call it only after `asked` shows a request,
    // because it runs whatever callback is held. The look is a comma-separated list of item ids,
    // such as "3021,3022,3023".
    void Answer(std::string name, std::string look) {
        ::pb::GetUserPVERankReply reply;
        reply.mutable_commonreply()->set_code(0);
        reply.mutable_rankdata()->mutable_base()->set_name(std::move(name));
        reply.mutable_rankdata()->set_otherdata(std::move(look));
        // Moved to a local first, so a callback that asks for another opponent can fill `held`
        // again without overwriting the function that is running.
        auto answer = std::move(held);
        answer(reply);
    }
    // Read by IsOffline and also by the `.offline` hook that the fixture installs in
    // PveMatchServices, so both give the same answer.
    bool offline = false;
    std::vector<int32_t> asked;
    liveops::activity::OnReply<::pb::GetUserPVERankReply> held;
};

// Rank list requests held until the test answers them.
class HeldRanks final : public liveops::activity::IActivityServer {
public:
    bool IsOffline() const override { return false; }
    // Each request adds one entry to both queues, so the fronts of `replies` and `errors` belong
    // to the same request. The two unnamed integers are ignored: the rows a test passes to Answer
    // are what the caller gets.
    void GetRank(uint32_t rankId, int32_t, int32_t, liveops::activity::OnReply<::pb::GetUserRankDataReply> reply,
                 liveops::activity::OnError error) override {
        asked.push_back(rankId);
        replies.push_back(std::move(reply));
        errors.push_back(std::move(error));
    }
    // Answers the oldest request first. The ASSERT leaves only this helper, so with nothing
    // pending the failure is recorded and the calling test still runs on.
    void Answer(const ::pb::GetUserRankDataReply& reply) {
        ASSERT_FALSE(replies.empty());
        auto answer = std::move(replies.front());
        replies.pop_front();
        // The matching error callback is discarded unused, which keeps the two queues aligned for
        // the next answer.
        errors.pop_front();
        answer(reply);
    }
    std::vector<uint32_t> asked;
    std::deque<liveops::activity::OnReply<::pb::GetUserRankDataReply>> replies;
    std::deque<liveops::activity::OnError> errors;
};

::pb::GetUserRankDataReply Board(int32_t ownRank, int rows) {
    ::pb::GetUserRankDataReply reply;
    // An own rank of 0 stands for a player who is not on the list; the tests pair it with zero
    // rows.
    reply.set_rank(ownRank);
    const char* names[] = {"Mila", "Noor", "Ava", "Zoe", "Lina", "Iris"};
    for (int i = 0; i < rows; ++i) {
        auto* row = reply.add_rankdata();
        row->mutable_base()->set_userid(fmt::format("u_{}", i + 1));
        row->mutable_base()->set_name(names[i % 6]);
        // Scores fall by 4 a row, so the list is already in order: the first row has 60, the third
        // 52 and the sixth 40.
        row->mutable_base()->set_score(60 - 4 * i);
    }
    return reply;
}

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

// Wires the real panels to held servers and a prepared save. The service hooks are process-wide
// and capture this fixture, so the constructor installs them and the destructor has to take them
// out again. By default the player has 6 wins and 2 battles left, with the refill an hour away;
// tests change the save before they open a panel.
class RankPvpScreen : public LevelPanelContentTest {
protected:
    RankPvpScreen()
        : LevelPanelContentTest(
              [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences&) {
                  // Gives the player a real RankPVPCtrl, the one that Ctrl() returns. The factory
                  // captures the configs by reference, so they have to outlive it.
                  factories.Set(player::FeatureSlot::RankPvpCtrl, [&configs](player::PlayerData& player) {
                      return std::make_unique<liveops::activity::RankPVPCtrl>(
                          liveops::activity::ActivityContext{.player = player, .configs = configs});
                  });
              }) {
        liveops::makeup_battle::RegisterMakeUpBattleTypes();
        rb::RegisterRankedBattleTypes();
        meta::makeup::looks::RegisterLooksTypes();
        // The hooks look the configs up at each call instead of keeping a copy.
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
        m_pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
            meta::makeup::looks::MakeUpToolManagerServices{.catalog = &m_catalog, .panels = m_manager.get()});
        // Hands out a raw pointer to a pool that the fixture owns, which is why the destructor
        // clears this hook before it resets m_pool.
        liveops::makeup_battle::SetFigurePool([this] { return m_pool.get(); });
        // Entering a battle only records its parameters in m_entered, so no level starts and the
        // test can check what the home panel passed on.
        PveMatchServices::Install({.enter = [this](ui::level::UIMatch3::OpenParam op) { m_entered.push_back(op); },
                                   .opponents = &m_opponents,
                                   .offline = [this] { return m_opponents.offline; }});
        liveops::makeup_battle::PveBattleServices::Install({.server = [this] { return &m_ranks; }});
        cfg::PBKxPlayer& save = *Player().Data();
        save.clear_playermakeupitems();
        for (int32_t item : {3001, 3002, 3003}) {
            save.add_playermakeupitems(item);
        }
        // The initialisation comes first because the lines after it replace single fields of the
        // record it sets up.
        schema::player::InitRankPvpData(save, 5);
        save.mutable_rankpvpdata()->set_winnums(6);
        save.mutable_rankpvpdata()->set_refreshcount(2);
        save.mutable_rankpvpdata()->set_nextrefreshtime(Player().SeverTimeNow() + 3600);
        Player().SetUserName("Ava");
        Player().RefreshServerTime(Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp());
        // Set again because the server time has just been refreshed from the local clock. The hour
        // has to count from the new time, or the refill could already be due when a panel opens
        // and 2 battles would become 5.
        save.mutable_rankpvpdata()->set_nextrefreshtime(Player().SeverTimeNow() + 3600);
    }
    // The order matters: the panels close and get five frames to go while their services still
    // exist, then the hooks are cleared, and the pool is destroyed only once nothing hands it out.
    // A hook left behind would point into a destroyed fixture during the next test.
    ~RankPvpScreen() override {
        m_manager->CloseAll();
        Settle(5);
        liveops::makeup_battle::PveBattleServices::Install({});
        PveMatchServices::Install({});
        liveops::makeup_battle::SetFigurePool({});
        m_pool.reset();
        meta::makeup::looks::LooksServices::Install({});
    }

    // The money figures, 30 for a win and 10 for a loss, are the ones the controller pays in the
    // settlement test. Here they are only numbers for the panel to show.
    ui::level::PvpResultOpenParam Result(bool won) {
        ui::level::PvpResultOpenParam result;
        result.IsSuccess = won;
        result.MakeUpMoney = won ? 30 : 10;
        result.Level = 40;
        result.MakeUpData = "3001,3002,3003";
        // The "x" is deliberately not a number: the panel has to skip it and keep the other three
        // ids in their order.
        result.OpponentMakeUpData = "3021,x,3022,3023";
        return result;
    }
    // The shown row of the rank list at a place (the template stays hidden).
    liveops::makeup_battle::PVERankItem* Row(int32_t place) {
        platform::GameObject* content = Find(kRank, "Root/Leaderboard/ScrollRect/Content");
        // With the panel closed there is no content, so the loop does not run and the caller gets
        // null.
        for (size_t i = 0; content != nullptr && i < content->GetChildCount(); ++i) {
            platform::GameObject* row = content->GetChild(i);
            auto* item = row->GetComponent<liveops::makeup_battle::PVERankItem>();
            if (row->IsActiveSelf() && item != nullptr && item->Index() == place) {
                return item;
            }
        }
        return nullptr;
    }
    // Returns a readable text instead of failing on a null row, so a missing row shows up in the
    // comparison's message.
    std::string FirstRowName() {
        liveops::makeup_battle::PVERankItem* row = Row(1);
        platform::GameObject* name = row != nullptr ? row->GetGameObject()->Find("nameClip/playerName") : nullptr;
        return name != nullptr ? name->GetComponent<platform::ui::Text>()->GetText() : "(no row)";
    }
    int32_t Money() { return Player().GetItem(kMakeUpMoney); }
    liveops::activity::RankPVPCtrl* Ctrl() { return liveops::activity::RankPVPCtrl::Of(Player()); }

    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_pool;
    std::vector<ui::level::UIMatch3::OpenParam> m_entered;
    HeldOpponents m_opponents;
    HeldRanks m_ranks;
};

// Follows one battle from the home panel to its start. Opening asks for the rank list, the match
// button asks for an opponent, and the battle button enters with that opponent and spends one
// battle, from 2 to 1.
TEST_F(RankPvpScreen, TheHomePanelShowsTheTierTheBattlesAndTheFoundOpponent) {
    m_manager->Push(kHome);
    Settle(30);
    auto* home = m_manager->Get<rb::UIRankPvpPanel>(kHome);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->ShownStars().row, 1) << "6 stars: Silver";
    EXPECT_EQ(home->ShownStars().lit, 3);
    EXPECT_EQ(TextAt(kHome, "Root/Tier/LevelBanner/LevelName"), "Silver");
    EXPECT_FALSE(ActiveAt(kHome, "Root/Tier/StarNum"));
    EXPECT_EQ(TextAt(kHome, "Root/CountRow/BattleCount"), "Battles: 2/5");
    EXPECT_EQ(TextAt(kHome, "Root/SelfName"), "Ava");
    // Fatal on purpose, since the answer on the next line needs a pending request. The same id 27
    // returns in the opponent lookup and in the entered battle.
    ASSERT_EQ(m_ranks.asked, std::vector<uint32_t>{27});
    m_ranks.Answer(Board(4, 6));
    Settle(2);
    EXPECT_EQ(TextAt(kHome, "Root/RankBtn/MyRank"), "4");
    EXPECT_FALSE(ActiveAt(kHome, "Root/RankBtn/MyRnakTextBeforeMaster"));
    ASSERT_TRUE(Ctrl()->RankPvpData);
    EXPECT_EQ(Ctrl()->RankPvpData->rank(), 4) << "kept for the rank list";
    EXPECT_FALSE(ActiveAt(kHome, "Root/Opponent"));

    Tap(kHome, "Root/FirstMatchBtn", 10);
    ASSERT_EQ(m_opponents.asked, std::vector<int32_t>{27});
    // The reply is still held here, so this checks the waiting state: the match button is already
    // gone.
    EXPECT_FALSE(ActiveAt(kHome, "Root/FirstMatchBtn"));
    m_opponents.Answer("Lina", "3021,3022,3023");
    // Leaves about a second for the opponent to appear before the picture is compared.
    Settle(60);
    EXPECT_EQ(TextAt(kHome, "Root/Opponent/nameClip/OpponentName"), "Lina");
    EXPECT_TRUE(ActiveAt(kHome, "Root/BattleBtn"));
    ExpectMatchesGolden(Shoot(), Golden(kHome), std::string(kHome));

    Tap(kHome, "Root/BattleBtn", 10);
    ASSERT_EQ(m_entered.size(), 1u);
    EXPECT_EQ(m_entered[0].rankId, 27u);
    EXPECT_EQ(m_entered[0].opponentName, "Lina");
    EXPECT_EQ(Player().Data()->rankpvpdata().refreshcount(), 1);
}

TEST_F(RankPvpScreen, UnlistedTheHomePanelSaysSoAndAnOldSaveRefillsOnOpening) {
    // The fixture left 2 battles and a refill an hour ahead. Without that time the refill counts
    // as due, and opening the panel lifts the count to 5.
    Player().Data()->mutable_rankpvpdata()->clear_nextrefreshtime();
    m_manager->Push(kHome);
    Settle(10);
    EXPECT_EQ(Player().Data()->rankpvpdata().refreshcount(), 5) << "a record without its refill time refills";
    EXPECT_EQ(TextAt(kHome, "Root/CountRow/BattleCount"), "Battles: 5/5");
    m_ranks.Answer(Board(0, 0));
    Settle(2);
    EXPECT_FALSE(ActiveAt(kHome, "Root/RankBtn/MyRank"));
    EXPECT_TRUE(ActiveAt(kHome, "Root/RankBtn/MyRnakTextBeforeMaster"));
}

TEST_F(RankPvpScreen, AfterAWinTheNextSlotWaitsForTheFlyingStar) {
    // The save already counts the win, so its 6 wins are shown as 5 at first: two stars lit, and
    // the slot with index 2, the third, kept waiting.
    m_manager->Open(kHome, rb::UIRankPvpPanel::OpenParam{.IsSuccess = true});
    Settle(10);
    auto* home = m_manager->Get<rb::UIRankPvpPanel>(kHome);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->ShownStars().lit, 2) << "the count before the win";
    EXPECT_EQ(home->ShownStars().nextSlot, 2);
    EXPECT_TRUE(home->AwaitingStar());
    ui::FlyTarget* target = ui::FlyManager::Instance()->FetchTarget(rb::kStarFlyId);
    ASSERT_NE(target, nullptr);
    // Stands in for the star's arrival. No flight is played; the panel's target is told directly
    // that it is complete.
    target->OnFlyComplete();
    EXPECT_FALSE(home->AwaitingStar());
    EXPECT_TRUE(target->GetGameObject()->GetChild(0)->IsActiveSelf()) << "the slot lit";
}

// Covers a flight that never reports its end. The panel must stop waiting by itself, or its close
// button would stay inert.
TEST_F(RankPvpScreen, AStarThatNeverArrivesIsLitAndTheCloseButtonComesBack) {
    m_manager->Open(kHome, rb::UIRankPvpPanel::OpenParam{.IsSuccess = true});
    Settle(10);
    auto* home = m_manager->Get<rb::UIRankPvpPanel>(kHome);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->AwaitingStar());
    auto* close = Find(kHome, "Root/BlackBtn")->GetComponent<platform::ui::Button>();
    EXPECT_FALSE(close->IsInteractable()) << "inert while the star flies";
    // Settle runs at 60 frames a second, so with the first 10 frames this is 130 in all. The next
    // wait brings it to 210, which places the timeout between roughly 2.2 and 3.5 seconds.
    Settle(120);
    EXPECT_TRUE(home->AwaitingStar()) << "still waiting after 2 s";
    Settle(80);
    EXPECT_FALSE(home->AwaitingStar());
    EXPECT_TRUE(close->IsInteractable());
}

TEST_F(RankPvpScreen, TheWinThatReachesATierOpensTheRankRisePage) {
    // Eight wins is the first count in Gold. The panel starts from the seven before the win, still
    // Silver, so this star crosses the border and the rise page opens.
    Player().Data()->mutable_rankpvpdata()->set_winnums(8);
    m_manager->Open(kHome, rb::UIRankPvpPanel::OpenParam{.IsSuccess = true});
    // Short enough to catch the page before its banner changes; the longer wait further down lets
    // the change finish.
    Settle(20);
    auto* rise = m_manager->Get<rb::UIRankPvpRankRise>("UI_ActivityRankPVP_RankRise");
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(TextAt("UI_ActivityRankPVP_RankRise", "Root/LevelBanner/LevelName"), "Silver") << "starts on the old";
    Settle(90);
    EXPECT_EQ(TextAt("UI_ActivityRankPVP_RankRise", "Root/LevelBanner/LevelName"), "Gold");
    EXPECT_TRUE(ActiveAt("UI_ActivityRankPVP_RankRise", "Root/NormalStar")) << "Gold is not the top tier";
    ExpectMatchesGolden(Shoot(), Golden("UI_ActivityRankPVP_RankRise"), "UI_ActivityRankPVP_RankRise");
    Tap("UI_ActivityRankPVP_RankRise", "Root/CloseBtn", 30);
    EXPECT_EQ(m_manager->GetPanel("UI_ActivityRankPVP_RankRise"), nullptr);
}

TEST_F(RankPvpScreen, APackIsBoughtFromThePurchasePopUp) {
    // Enough for exactly one pack: the first purchase costs 50 and leaves 10, so the second has to
    // be refused.
    SetDiamonds(60);
    m_manager->Push(kHome);
    Settle(10);
    Tap(kHome, "Root/CountRow/AddBtn", 10);
    EXPECT_TRUE(ActiveAt(kHome, "AddStepPanel"));
    EXPECT_EQ(TextAt(kHome, "AddStepPanel/Frame/AddPanelConfirmBtn/AddStepCost"), "50");
    Tap(kHome, "AddStepPanel/Frame/AddPanelConfirmBtn", 10);
    // A pack adds 25 to the 2 battles left. Bought battles may go past the daily figure, hence the
    // "27/5" in the count row.
    EXPECT_EQ(Player().Data()->rankpvpdata().refreshcount(), 27);
    EXPECT_EQ(Player().Diamond(), 10);
    EXPECT_FALSE(ActiveAt(kHome, "AddStepPanel"));
    EXPECT_EQ(TextAt(kHome, "Root/CountRow/BattleCount"), "Battles: 27/5");
    Tap(kHome, "Root/CountRow/AddBtn", 10);
    Tap(kHome, "AddStepPanel/Frame/AddPanelConfirmBtn", 30);
    EXPECT_EQ(Player().Data()->rankpvpdata().refreshcount(), 27) << "too few diamonds: the shop instead";
    // Accepts either outcome of the refusal, the pop-up still open or the shop in the panel stack.
    // What matters is that no battles were added.
    EXPECT_TRUE(ActiveAt(kHome, "AddStepPanel") || m_manager->UIStackContains("UI_Bank_Mall"));
}

// The panel only displays the money in its parameters. It can be opened more than once for one
// battle, so paying here would pay the same battle again.
TEST_F(RankPvpScreen, AWonBattlesResultShowsTheMoneyItsEndPaidAndPaysNothing) {
    const int32_t before = Money();
    m_manager->Push(kResult, Result(true));
    Settle(60);
    auto* result = m_manager->Get<rb::UIRankPvpResultPanel>(kResult);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->PlayerLook(), (std::vector<int32_t>{3001, 3002, 3003}));
    EXPECT_EQ(result->OpponentLook(), (std::vector<int32_t>{3021, 3022, 3023}));
    EXPECT_EQ(TextAt(kResult, "Root/Banner/Tips"), "Victory!");
    EXPECT_EQ(TextAt(kResult, "Root/Money/MakeUpMoneyCount"), "30");
    EXPECT_TRUE(ActiveAt(kResult, "Root/RewardStar"));
    EXPECT_TRUE(ActiveAt(kResult, "Root/MockEgg"));
    EXPECT_EQ(Money(), before) << "the battle's end paid it";
    ExpectMatchesGolden(Shoot(), Golden("UI_RankPvpResultPanel_victory"), "UI_RankPvpResultPanel_victory");

    // A panel pushed over the result closes it; closing that one brings the result back from the stack.
    m_manager->Push(kRank);
    Settle(20);
    EXPECT_EQ(m_manager->GetPanel(kResult), nullptr);
    m_manager->Close(kRank);
    Settle(40);
    ASSERT_NE(m_manager->GetPanel(kResult), nullptr) << "reopened from the stack";
    EXPECT_EQ(Money(), before) << "nor when it comes back";
}

TEST_F(RankPvpScreen, ALostBattlesResultAndTheWayBackHome) {
    const int32_t before = Money();
    m_manager->Push(kResult, Result(false));
    Settle(60);
    EXPECT_EQ(TextAt(kResult, "Root/Banner/Tips"), "Defeated");
    EXPECT_TRUE(ActiveAt(kResult, "Root/MockHaha"));
    EXPECT_FALSE(ActiveAt(kResult, "Root/RewardStar"));
    EXPECT_EQ(TextAt(kResult, "Root/Money/MakeUpMoneyCount"), "10");
    EXPECT_EQ(Money(), before);
    ExpectMatchesGolden(Shoot(), Golden("UI_RankPvpResultPanel_defeat"), "UI_RankPvpResultPanel_defeat");
    Tap(kResult, "Root/TapButton", 60);
    // The tap has to ask the screen to go back as well as open the home panel; the fake screen
    // keeps its calls by name.
    EXPECT_NE(std::find(m_screen.calls.begin(), m_screen.calls.end(), "BackMeta"), m_screen.calls.end());
    EXPECT_EQ(m_manager->GetPanel(kResult), nullptr) << "closed as the home panel opened";
    EXPECT_NE(m_manager->GetPanel(kHome), nullptr);
    EXPECT_EQ(Money(), before);
}

// The controller's claim of a battle's end: the record the level screen hands it and the table's money of a
// win or a loss in one save.
TEST_F(RankPvpScreen, TheControllerSettlesABattlesRecordAndMoneyInOneSave) {
    struct Case {
        const char* name;
        bool won;
        int32_t money;
    };
    // Both cases run on the same player, so the balance and the level are read anew in each pass:
    // the loss starts from the money the win has left.
    for (const Case& c : {Case{"won", true, 30}, Case{"lost", false, 10}}) {
        SCOPED_TRACE(c.name);
        const int32_t before = Money();
        const int32_t level = Player().Data()->lastpvelevel();
        int32_t paid = 0;
        // SavesOf returns how far the save count rose during the action, so the paid sum comes out
        // through a captured variable. SettleBattle runs the callback that writes the record and
        // adds the money; with two saves, an interruption between them could keep one without the
        // other.
        const int64_t saves =
            SavesOf([&] { return m_local->Local().SaveCount(); },
                    [&] { paid = Ctrl()->SettleBattle(c.won, [&] { Player().SetPveNum(level + 1, 27, ""); }); });
        EXPECT_EQ(saves, 1) << "the record and the money";
        EXPECT_EQ(paid, c.money);
        EXPECT_EQ(Money(), before + c.money);
        EXPECT_EQ(Player().Data()->pvebattlenum(), level + 1);
    }
}

TEST_F(RankPvpScreen, TheRankListWithAndWithoutAPlace) {
    Player().Data()->mutable_rankpvpdata()->set_winnums(31);
    m_manager->Push(kRank);
    Settle(10);
    ASSERT_EQ(m_ranks.asked, std::vector<uint32_t>{27});
    // The third of these rows is named Ava, like the fixture's player, in line with the own rank
    // of 3.
    m_ranks.Answer(Board(3, 6));
    Settle(30);
    EXPECT_EQ(TextAt(kRank, "Root/OwnRankData/selfRank"), "3");
    // The own score comes from the save and not from the list, where the third row has 60 - 8 =
    // 52.
    EXPECT_EQ(TextAt(kRank, "Root/OwnRankData/selfScore"), "6") << "31 stars - 25";
    EXPECT_EQ(TextAt(kRank, "Root/OwnRankData/MyMakeUpMoney/selfRewardText"), "Reward");
    EXPECT_TRUE(ActiveAt(kRank, "Root/OwnRankData/MyMakeUpMoney/selfRewardIcon"));
    EXPECT_FALSE(ActiveAt(kRank, "Root/NoRankText"));
    EXPECT_EQ(FirstRowName(), "Mila");
    // The rows read the ranked battle's place and reward table.
    ASSERT_NE(Row(3), nullptr);
    EXPECT_TRUE(Row(3)->IsOwnRow());
    EXPECT_EQ(Row(1)->Reward(), 3041);
    EXPECT_EQ(Row(4)->Reward(), 3031) << "the band [4, 10]";
    ExpectMatchesGolden(Shoot(), Golden(kRank), std::string(kRank));

    // The panel has to be opened afresh to send a second request. The first has been answered and
    // removed, so the next Answer reaches the new one.
    m_manager->CloseAll();
    Settle(5);
    m_manager->Push(kRank);
    Settle(10);
    m_ranks.Answer(Board(0, 0));
    Settle(10);
    EXPECT_EQ(TextAt(kRank, "Root/OwnRankData/selfRank"), "--");
    // The save still holds 31 wins, yet an unlisted player is shown 0 and not 6.
    EXPECT_EQ(TextAt(kRank, "Root/OwnRankData/selfScore"), "0");
    EXPECT_EQ(TextAt(kRank, "Root/OwnRankData/MyMakeUpMoney/selfRewardText"), "--");
    EXPECT_FALSE(ActiveAt(kRank, "Root/OwnRankData/MyMakeUpMoney/selfRewardIcon"));
    EXPECT_TRUE(ActiveAt(kRank, "Root/NoRankText"));
    Tap(kRank, "Root/CloseBtn", 20);
    EXPECT_EQ(m_manager->GetPanel(kRank), nullptr);
    EXPECT_NE(m_manager->GetPanel(kHome), nullptr) << "back to a fresh home panel";
}

TEST_F(RankPvpScreen, TheOpeningPopUpLeadsHomeAndThePagesClose) {
    m_manager->Push("UI_RankPVP_OpeningPanel");
    Settle(60);
    ExpectMatchesGolden(Shoot(), Golden("UI_RankPVP_OpeningPanel"), "UI_RankPVP_OpeningPanel");
    Tap("UI_RankPVP_OpeningPanel", "Root/OpenButton", 30);
    EXPECT_EQ(m_manager->GetPanel("UI_RankPVP_OpeningPanel"), nullptr);
    EXPECT_NE(m_manager->GetPanel(kHome), nullptr);
    // The page name also names its stored picture, and the trace tells which page failed.
    for (std::string_view page : {"UI_RankPVP_PreviewPanel", "UI_ActivityRankPVP_info"}) {
        SCOPED_TRACE(page);
        m_manager->Open(page);
        Settle(60);
        ASSERT_NE(m_manager->GetPanel(page), nullptr);
        ExpectMatchesGolden(Shoot(), Golden(page), std::string(page));
        Tap(page, "Root/CloseButton", 30);
        EXPECT_EQ(m_manager->GetPanel(page), nullptr);
    }
}

} // namespace
} // namespace orvel::test
