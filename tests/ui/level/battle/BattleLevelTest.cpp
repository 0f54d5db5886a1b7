// Battle levels on the real level screen, engine and prefab: the battle layout and move counters, the end
// of a won battle per battle kind, robs of a live room, and leaving a lost or quit battle. The battle
// screens and the live room are a fake that records what the level screen hands them.

#include "ui/level/LevelScreenTest.h"

#include "match3/engine/core/interface/MatchActionParam.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/FeatureInterfaces.h"
#include "player/ItemEnums.h"
#include "support/GoldenImage.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIReference.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/battle/UIMatch3Battle.h"

#include "PBUser.pb.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace orvel::ui::level::test {
namespace {

// Stands in for the battle panels and the live room, and keeps what it is given in call order.
// Names and arguments of pushed panels share an index: params[i] belongs to pushed[i], so tests
// clear both lists together.
class FakeBattleScreens final : public ILevelBattleServices {
public:
    void PushPanel(std::string_view uiName, std::any param) override {
        pushed.emplace_back(uiName);
        params.push_back(std::move(param));
    }
    int32_t LiveBuffType() const override { return buff; }
    void DoRobSuccess(int32_t robCoins) override { robsReported.push_back(robCoins); }
    void PostLivingRoomEvent(int32_t eventType, int32_t coins, int32_t result) override {
        events.push_back({eventType, coins, result});
    }
    // Gives null when the argument has another type, which is why the tests assert on the pointer
    // before reading it. An index with no panel makes at() throw.
    template <class T> const T* Param(size_t i) const { return std::any_cast<T>(&params.at(i)); }

    // Returned as the live buff; in the rob cases 2 doubles the coins and 0 leaves them alone.
    int32_t buff = 0;
    // The loot of each finished rob handed to the live room.
    std::vector<int32_t> robsReported;
    std::vector<std::string> pushed;
    std::vector<std::any> params;
    // One row per event, as {eventType, coins, result}.
    std::vector<std::vector<int32_t>> events;
};

// The ranked battle's controller as the level screen reaches it: each end one claim of its record with the
// make-up money (30 after a win, 10 after a loss).
class FakeRankedBattle final : public player::IRankedBattleRewards {
public:
    explicit FakeRankedBattle(player::PlayerData& player) : m_player(player) {}
    // The record callback is handed to the claim instead of being run here, so that record and
    // money go through one claim; running it separately could split them over two saves. The
    // amount is returned because the result panel has to show what was paid.
    int32_t SettleBattle(bool won, const std::function<void()>& record) override {
        const std::pair<int32_t, int32_t> money{kMakeUpMoney, won ? 30 : 10};
        player::Grants(m_player).Claim(std::span(&money, 1), player::EItemReason::RankPvp, record);
        return money.second;
    }
    // Public so that a test can read the balance of the same item the claim pays into.
    static constexpr int32_t kMakeUpMoney = 56;

private:
    player::PlayerData& m_player;
};

// Puts the two fakes behind the real level screen: the ranked controller through the feature
// factories given to the base constructor, and the battle services through a static pointer in
// UIMatch3Battle.
class BattleLevelTest : public LevelScreenTest {
protected:
    BattleLevelTest()
        : LevelScreenTest([](player::FeatureFactories& factories) {
              factories.Set(player::FeatureSlot::RankPvpCtrl,
                            [](player::PlayerData& player) { return std::make_unique<FakeRankedBattle>(player); });
          }) {
        UIMatch3Battle::SetServices(&m_battles);
    }
    // The static pointer refers to m_battles, so it is cleared here, before the member is
    // destroyed.
    ~BattleLevelTest() override { UIMatch3Battle::SetServices(nullptr); }

    // Default battle: 15 base moves and a limit of 20, so a bonus of 5. Level 3 differs from the
    // player's level 5 set by several tests, which shows whose level is used. The opponent's
    // make-up list contains an "x" and an empty entry for the parsing check in the lost-battle
    // test.
    static UIMatch3::OpenParam Battle(uint32_t rankId, uint32_t limitSteps = 20, uint32_t baseSteps = 15) {
        return UIMatch3::OpenParam{.level = 3,
                                   .limitSteps = limitSteps,
                                   .baseSteps = baseSteps,
                                   .rankId = rankId,
                                   .PvpScore = 40,
                                   .makeUpData = "110001,150078",
                                   .opponentMakeUpData = "120004,x,130002,,140001",
                                   .selfName = "Me",
                                   .opponentName = "Rival"};
    }
    // Enters a run with `op` until its board takes touches; the engine then stops ticking, so only the
    // test's end messages act on the screen.
    bool EnterRun(std::optional<UIMatch3::OpenParam> op) {
        if (!EnterAndStart({}, std::move(op))) {
            return false;
        }
        Screen()->GameRunner()->IsUpdate = false;
        return true;
    }
    // Sends a success message that carries 25 diamonds and 2 stars. They aren't zero, so a battle
    // that wrongly paid them out would change the player's totals.
    void Win() {
        match3::MatchSuccessParam success;
        success.Diamond = 25;
        success.Star = 2;
        success.LevelType = match3::ELevelType::Main;
        Send(match3::EMatchActionType::GameSuccess, &success);
    }
    float StepAreaWidth() const {
        return Child("TopBar/stepBgAreaRect")->GetComponent<platform::ui::RectTransform>()->GetSizeDelta().x;
    }
    // Stores an opponent before the battle, under a name the battle itself doesn't use, so a test
    // can see whether the end of the battle wiped the entry.
    void RememberAnOpponent() {
        m_player->Data()->set_lastopponentname("Earlier");
        m_player->Data()->set_lastpvelevel(9);
    }

    FakeBattleScreens m_battles;
};

// Having a battle and having the battle layout are separate: a battle with limit 0 still counts as
// a battle but uses the normal frame. The bonus case shows 15 on the opponent's counter while the
// moves left are already 20.
TEST_F(BattleLevelTest, TheStepFrameShowsBothMoveCountersOnlyInABattleWithAMoveLimit) {
    struct Case {
        const char* name;
        std::optional<UIMatch3::OpenParam> op;
        bool battleLayout;
        std::string opponentSteps; // at the start: the moves before the bonus, else the moves
    };
    // The order matters: the two cases with the normal layout follow two battles, so the screen
    // has to give back the width the battle layout changed.
    const std::vector<Case> cases = {
        {"bonus", Battle(32, 20, 15), true, "15"},
        {"no bonus", Battle(32, 18, 0), true, "18"},
        {"no move limit", Battle(32, 0, 0), false, ""},
        {"no battle", std::nullopt, false, ""},
    };
    // The width "UI_Match3" gives the step area.
    constexpr float kAssetWidth = 270.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is at level 5 and the battle at level 3, so the level label tells which of
        // them the screen took.
        m_player->SetLevel(5);
        ASSERT_TRUE(EnterRun(c.op));
        EXPECT_EQ(Child("TopBar/stepBgAreaRect/battleStepRoot")->IsActiveSelf(), c.battleLayout);
        EXPECT_EQ(Child("TopBar/stepBgAreaRect/normalStepRoot")->IsActiveSelf(), !c.battleLayout);
        EXPECT_EQ(StepAreaWidth(), c.battleLayout ? UIMatch3Battle::kBattleFrameWidth : kAssetWidth)
            << "the asset's width comes back after a battle";
        EXPECT_EQ(Screen()->IsPVPBattle(), c.op.has_value());
        EXPECT_EQ(TextOf("TopBar/LevelLabel"), c.op ? "Level:3" : "Level:5") << "the level played";
        if (c.battleLayout) {
            EXPECT_EQ(TextOf("TopBar/stepBgAreaRect/battleStepRoot/opponentStepLabel"), c.opponentSteps);
            EXPECT_EQ(TextOf("TopBar/stepBgAreaRect/battleStepRoot/selfStepLabel"), "0");
            EXPECT_EQ(Screen()->leftStep(), static_cast<int32_t>(c.op->limitSteps)) << "the battle's moves";
        }
    }
}

// Base 1000 and limit 1200 make a bonus of 200, large enough to catch the count midway and to need
// the thousands separator.
TEST_F(BattleLevelTest, TheMoveBonusLandsOnTheOpponentsCounterAndCountsItUpToTheBattlesMoves) {
    constexpr std::string_view kOpponent = "TopBar/stepBgAreaRect/battleStepRoot/opponentStepLabel";
    ASSERT_TRUE(EnterRun(Battle(32, 1200, 1000)));
    auto* target = Child(kOpponent)->GetComponent<FlyTarget>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->id, UIMatch3Battle::kMoveBonusFlyId);
    EXPECT_EQ(TextOf(kOpponent), "1000");
    // Calls the landing directly, with no fly animation; the counter's jump to 1.8 must be there
    // before another frame runs.
    target->OnFlyComplete();
    auto* transform = Child(kOpponent)->GetComponent<platform::ui::Transform>();
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 1.8f) << "the counter jumps";
    // After 24 frames, 0.4 s, the label must show neither the start nor the end value. With 30
    // more, 0.9 s in all, both the count and the scale must have settled.
    m_engine.RunFrames(24);
    const std::string halfway = TextOf(kOpponent);
    EXPECT_NE(halfway, "1000");
    EXPECT_NE(halfway, "1,200");
    m_engine.RunFrames(30);
    EXPECT_EQ(TextOf(kOpponent), "1,200") << "the battle's moves, with a thousands separator";
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 1.0f);

    // A second run without a bonus on the same screen. Either no fly target at all or one with id
    // 0 and no callback is accepted; a leftover callback would start the count again in a battle
    // that has no bonus.
    ASSERT_TRUE(EnterRun(Battle(32, 18, 0)));
    const auto* none = Child(kOpponent)->GetComponent<FlyTarget>();
    EXPECT_TRUE(none == nullptr || (none->id == 0 && !none->onFlyComplete))
        << "no bonus on the reused screen: the earlier run's target is gone";
}

// The expected end value is the sum of moves used and moves added, 1200 + 5 = 1,205, not the moves
// left. Steps = 24 goes to a different label, so a mix-up of the fields would show.
TEST_F(BattleLevelTest, MovesAddedToABattleCountTheOpponentsCounterUpWithTheEffectShownMeanwhile) {
    constexpr std::string_view kOpponent = "TopBar/stepBgAreaRect/battleStepRoot/opponentStepLabel";
    constexpr std::string_view kEffect = "TopBar/stepBgAreaRect/battleStepRoot/battleAddStepEffect";
    ASSERT_TRUE(EnterRun(Battle(32, 20, 0)));
    match3::MatchUseStepActionParam step;
    step.AddSteps = 5;
    step.useSetps = 1200;
    step.Steps = 24;
    Send(match3::EMatchActionType::UseStep, &step);
    ASSERT_NE(Child(kEffect), nullptr);
    // No frame has run since the message, so the effect must still be hidden; it appears during
    // the count and is hidden again after it, at 80 frames.
    EXPECT_FALSE(Child(kEffect)->IsActiveSelf()) << "not before the count starts";
    m_engine.RunFrames(20);
    EXPECT_TRUE(Child(kEffect)->IsActiveSelf()) << "while it counts";
    EXPECT_NE(TextOf(kOpponent), "1,205");
    m_engine.RunFrames(60);
    EXPECT_EQ(TextOf(kOpponent), "1,205") << "the moves used and added";
    EXPECT_FALSE(Child(kEffect)->IsActiveSelf());
    // The normal counter is kept up to date in a battle too, although the battle layout hides its
    // root.
    EXPECT_EQ(TextOf("TopBar/stepBgAreaRect/normalStepRoot/MovesBadge/StepLabel"), "24");
}

// The panel follows from the battle's kind and its move limit: rank 27 has a panel of its own, 32
// and 13 share the other one, and without a limit no panel opens.
TEST_F(BattleLevelTest, AWonBattleRecordsTheScoreAndEndsOnTheResultPanelOfItsKind) {
    struct Case {
        uint32_t rankId;
        uint32_t limitSteps;
        const char* panel; // empty: none
    };
    const std::vector<Case> cases = {
        {32, 20, "UI_PveMatchResult"},
        {27, 20, "UI_RankPvpResultPanel"},
        {13, 20, "UI_PveMatchResult"}, // a kind of its own: still a result, not a stuck board
        {13, 0, ""},                   // no move limit: only the score
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rankId << ", limit " << c.limitSteps);
        // The recorder lives as long as the fixture, so earlier cases must be wiped or the exact
        // comparison of pushed panels would fail.
        m_battles.pushed.clear();
        m_battles.params.clear();
        m_player->SetLevel(5);
        RememberAnOpponent();
        ASSERT_TRUE(EnterRun(Battle(c.rankId, c.limitSteps, c.limitSteps == 0 ? 0 : 15)));
        // Totals are taken after entering the run, so the comparison covers the end of the battle
        // and nothing that happened on the way in.
        const int32_t diamonds = m_player->Diamond();
        const int32_t stars = m_player->Star();
        const int32_t pve = m_player->Data()->pvebattlenum();
        Win();
        EXPECT_EQ(m_player->Diamond(), diamonds) << "a battle pays no diamonds";
        EXPECT_EQ(m_player->Star(), stars);
        EXPECT_EQ(m_player->Level(), 5) << "nor advances the level";
        // The score of 40 comes from the open parameter, not from the success message; the sum is
        // checked for rank 13, with and without a move limit.
        if (c.rankId == 13) {
            EXPECT_EQ(m_player->Data()->pvebattlenum(), pve + 40) << "the score is recorded";
        }
        // A won battle with a move limit forgets the stored opponent. Without a limit the entry
        // made by RememberAnOpponent must survive.
        EXPECT_EQ(m_player->Data()->lastopponentname().empty(), c.limitSteps != 0);
        if (*c.panel == '\0') {
            EXPECT_TRUE(m_battles.pushed.empty());
            continue;
        }
        ASSERT_EQ(m_battles.pushed, std::vector<std::string>{c.panel});
        const auto* param = m_battles.Param<PvpResultOpenParam>(0);
        ASSERT_NE(param, nullptr);
        EXPECT_TRUE(param->IsSuccess);
        EXPECT_EQ(param->PveScore, 40);
        EXPECT_EQ(param->Level, 3);
        // The limit of 20 is passed on in two parts: 15 base moves and 20 - 15 = 5 from the bonus.
        EXPECT_EQ(param->MovesOrigin, 15u);
        EXPECT_EQ(param->MovesBuff, 5u);
        EXPECT_EQ(param->MakeUpData, "110001,150078");
        EXPECT_EQ(param->Match3Param.rankId, c.rankId);
    }
}

// The ranked battle's end is one save of its record (the score sent, the opponent forgotten or kept for a
// rematch) and its make-up money: a stop keeps both or neither, and the result panel only shows the money.
TEST_F(BattleLevelTest, ARankedBattlesEndSavesItsRecordAndItsMoneyInOneSave) {
    struct Case {
        const char* name;
        bool won;
        int32_t money;
    };
    const std::vector<Case> cases = {{"won", true, 30}, {"lost", false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_battles.pushed.clear();
        m_battles.params.clear();
        m_player->SetLevel(5);
        RememberAnOpponent();
        ASSERT_TRUE(EnterRun(Battle(27)));
        // Read anew in each case because the player carries over: the lost battle starts with the
        // 30 already paid for the win, so only the difference counts.
        const int32_t before = m_player->GetItem(FakeRankedBattle::kMakeUpMoney);
        const int saves = m_store->saves;
        if (c.won) {
            Win();
        } else {
            // False means the battle was lost, not quit.
            LevelPanelServices::LevelScreen().ExitFromPVP(false);
        }
        // Exactly one more save. Two would mean that a stop between them could keep the record
        // without the money, or the reverse.
        EXPECT_EQ(m_store->saves, saves + 1) << "the record and the money: one save";
        ASSERT_TRUE(m_store->stored.has_value());
        // Looks at the stored copy, not the player in memory, to prove the record is in the same
        // save as the money: the opponent is gone after a win and kept after a loss.
        EXPECT_EQ(m_store->stored->lastopponentname().empty(), c.won) << "the record is in that save";
        EXPECT_EQ(m_player->GetItem(FakeRankedBattle::kMakeUpMoney), before + c.money);
        ASSERT_EQ(m_battles.pushed, std::vector<std::string>{"UI_RankPvpResultPanel"});
        const auto* param = m_battles.Param<PvpResultOpenParam>(0);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->MakeUpMoney, c.money) << "the panel shows what was paid";
    }
}

// Every kind of battle stores the rematch data on a loss; the rank only changes which result panel
// opens.
TEST_F(BattleLevelTest, ALostBattleRemembersTheOpponentForARematchAndShowsTheDefeat) {
    for (const uint32_t rankId : {32u, 27u, 13u}) {
        SCOPED_TRACE(rankId);
        m_battles.pushed.clear();
        m_battles.params.clear();
        UIMatch3::OpenParam op = Battle(rankId);
        op.simpleUser = std::make_shared<::pb::SimpleUser>();
        op.simpleUser->set_name("Rival's card");
        ASSERT_TRUE(EnterRun(op));
        LevelPanelServices::LevelScreen().ExitFromPVP(false);
        EXPECT_EQ(m_player->Data()->lastopponentname(), "Rival");
        // The list "120004,x,130002,,140001" must come out as three ids in their order, with "x"
        // and the empty entry dropped.
        EXPECT_EQ(std::vector<int32_t>(m_player->Data()->lastopponentmakeupdatas().begin(),
                                       m_player->Data()->lastopponentmakeupdatas().end()),
                  (std::vector<int32_t>{120004, 130002, 140001}))
            << "entries that are no ids are skipped";
        EXPECT_EQ(m_player->Data()->lastpvelevel(), 3);
        // The base moves, 15, are what a rematch keeps, not the limit of 20 with the bonus.
        EXPECT_EQ(m_player->Data()->laspvelevelstep(), 15);
        ASSERT_EQ(m_battles.pushed,
                  std::vector<std::string>{rankId == 27 ? "UI_RankPvpResultPanel" : "UI_PveMatchResult"});
        const auto* param = m_battles.Param<PvpResultOpenParam>(0);
        ASSERT_NE(param, nullptr);
        EXPECT_FALSE(param->IsSuccess);
        // A loss reports 0 points although the open parameter holds 40.
        EXPECT_EQ(param->PveScore, 0);
        ASSERT_NE(param->SimpleUser, nullptr);
        EXPECT_EQ(param->SimpleUser->name(), "Rival's card");
        EXPECT_EQ(param->MovesBuff, 5u);
        EXPECT_NE(Screen(), nullptr) << "the level screen stays under the result";
    }
}

// The room's argument tells the outcome by robed: 2 for a won rob, 1 for a failed one, 0 for a
// quit. A failed rob of 10 pays 10 / 4 = 2.5, rounded up to 3. Under the doubling buff it pays 20
// / 4 = 5 and not 6, so doubling comes before rounding.
TEST_F(BattleLevelTest, ARobOfALiveRoomPaysByTheBuffAndReportsTheRob) {
    struct Case {
        const char* name;
        bool won;
        bool quit;
        int32_t canRob;
        int32_t buff;
        int32_t robed;
        int32_t coins;
    };
    const std::vector<Case> cases = {
        {"won", true, false, 10, 0, 2, 10},
        {"won, double coins", true, false, 10, 2, 2, 20},
        {"failed: a quarter, rounded up", false, false, 10, 0, 1, 3},
        {"failed, small room: at least one", false, false, 2, 0, 1, 1},
        {"failed, double coins", false, false, 10, 2, 1, 5},
        {"quit from the settings", false, true, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a new fake clears every record at once and keeps the object's address, so the
        // pointer given to UIMatch3Battle stays valid.
        m_battles = FakeBattleScreens();
        m_battles.buff = c.buff;
        UIMatch3::OpenParam op = Battle(0, 20, 0);
        // Held by a shared pointer: the copy of op passed to EnterRun refers to the same room
        // argument, so what the level screen writes there can be read through op.op afterwards.
        op.op = std::make_shared<LiveRoomOpenParam>(LiveRoomOpenParam{.canRobCoins = c.canRob});
        ASSERT_TRUE(EnterRun(op));
        ASSERT_EQ(Screen()->GetBattleMode(), match3::EBattleMode::Live);
        if (c.won) {
            Win();
        } else {
            LevelPanelServices::LevelScreen().ExitFromPVP(c.quit);
        }
        EXPECT_EQ(op.op->robed, c.robed) << "the live room's own argument";
        EXPECT_EQ(op.op->robedCoins, c.coins);
        if (c.quit) {
            // Quitting skips the finish panel and reports no loot; the room's panel opens
            // directly.
            EXPECT_EQ(m_battles.pushed, std::vector<std::string>{"UI_PlayerLivePanel"}) << "back to the live room";
            EXPECT_TRUE(m_battles.robsReported.empty());
            // The close needs some frames to finish, so the screen is looked up after five of
            // them.
            m_engine.RunFrames(5);
            EXPECT_EQ(Screen(), nullptr) << "the level screen has closed";
            continue;
        }
        ASSERT_EQ(m_battles.pushed, std::vector<std::string>{"UI_LiveRobFinishPanel"});
        const auto* finish = m_battles.Param<LiveRobFinishOpenParam>(0);
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->IsSuccess, c.won);
        EXPECT_EQ(finish->robCoins, c.coins);
        EXPECT_EQ(finish->op, op.op);
        // Exactly one event of type 2, with the coins and the result: 1 for a win, 2 for a
        // failure.
        EXPECT_EQ(m_battles.events, (std::vector<std::vector<int32_t>>{{2, c.coins, c.won ? 1 : 2}}));
        EXPECT_EQ(m_battles.robsReported, std::vector<int32_t>{c.coins}) << "the loot goes to the live room";
    }
}

TEST_F(BattleLevelTest, TheBattleBackgroundAndTheStepFrameShowBothPlayers) {
    // Fixes the pictures' native sizes, one tall and one wide, so the sizes expected below can be
    // worked out.
    m_ui.SetImageSizeProvider([](std::string_view image) {
        return image == "self.png" ? platform::ui::Vector2{400, 500} : platform::ui::Vector2{300, 200};
    });
    // A background with its reference list: two portraits, two names.
    platform::GameObject* background = Scene().CreateObject("UI_BG_PVP");
    auto* refs = background->AddComponent<UIReference>();
    // The order of the reference list is a contract, since entries are read by index: portraits at
    // 0 and 1, names at 2 and 3, with the player before the opponent in both pairs.
    for (const char* name : {"Self", "Opponent"}) {
        platform::GameObject* child = MakeRect(background, name, {10, 10});
        child->AddComponent<platform::ui::RawImage>();
        refs->uirefs.emplace_back(child);
    }
    for (const char* name : {"SelfName", "OpponentName"}) {
        platform::GameObject* child = MakeRect(background, name, {10, 10});
        child->AddComponent<platform::ui::Text>();
        refs->uirefs.emplace_back(child);
    }
    UIMatch3::OpenParam op = Battle(32);
    op.match3Bg = "UI_BG_PVP";
    op.selfTex = "self.png";
    op.opponentTex = "rival.png";
    // Called directly on a hand-made background, with no level running; the second half of the
    // test goes through the real screen with the same parameters.
    UIMatch3Battle::ShowBattleBackground(*background, op);
    const auto* self = refs->Get<platform::ui::RawImage>(0);
    EXPECT_EQ(self->GetTexture(), "self.png");
    EXPECT_EQ(self->GetRectTransform()->GetSizeDelta(), (platform::ui::Vector2{400, 500})) << "native size";
    EXPECT_EQ(refs->Get<platform::ui::RawImage>(1)->GetTexture(), "rival.png");
    EXPECT_EQ(refs->Get<platform::ui::Text>(2)->GetText(), "Me");
    EXPECT_EQ(refs->Get<platform::ui::Text>(3)->GetText(), "Rival");

    ASSERT_TRUE(EnterRun(op));
    const auto* portrait =
        Child("TopBar/stepBgAreaRect/battleStepRoot/playerimg")->GetComponent<platform::ui::RawImage>();
    EXPECT_EQ(portrait->GetTexture(), "self.png");
    // A fifth of 400 x 500 would be 80 x 100. That is higher than 80, so both sides shrink by 0.8
    // to 64 x 80 and the proportions stay.
    EXPECT_EQ(portrait->GetRectTransform()->GetSizeDelta(), (platform::ui::Vector2{64, 80}))
        << "a tall look picture is kept inside the frame's portrait slot, clear of the level's name and moves";
    const auto* rival =
        Child("TopBar/stepBgAreaRect/battleStepRoot/opponetimg")->GetComponent<platform::ui::RawImage>();
    EXPECT_EQ(rival->GetTexture(), "rival.png");
    // 300 x 200 becomes 60 x 40, low enough to need no further shrinking.
    EXPECT_EQ(rival->GetRectTransform()->GetSizeDelta(), (platform::ui::Vector2{60, 40})) << "a small one: a fifth";
}

// A live room's rob: its own background behind the board, the two look pictures in the step frame's slots
// above the move counters, clear of the level's name.
TEST_F(BattleLevelTest, ARobLevelShowsItsBackgroundAndKeepsTheMoveCountersClear) {
    m_ui.SetImageSizeProvider([](std::string_view) { return platform::ui::Vector2{400, 1000}; });
    // Created before the run so that messages logged while the level opens are caught as well.
    platform::log::Capture capture;
    UIMatch3::OpenParam op = Battle(32);
    op.match3Bg = "UI_BG_Rob";
    op.selfTex = "self.png";
    op.opponentTex = "rival.png";
    ASSERT_TRUE(EnterRun(op));
    m_engine.RunFrames(40);
    EXPECT_FALSE(capture.Contains("unknown address")) << "the rob background is in the content";
    for (const char* slot : {"playerimg", "opponetimg"}) {
        const auto* image =
            Child(std::string("TopBar/stepBgAreaRect/battleStepRoot/") + slot)->GetComponent<platform::ui::RawImage>();
        // Very tall pictures test the height cap: a fifth of 400 x 1000 is 80 x 200, and bringing
        // the height to 80 leaves a width of 32.
        EXPECT_EQ(image->GetRectTransform()->GetSizeDelta(), (platform::ui::Vector2{32, 80})) << slot;
    }
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Match3_Rob.png",
                        "UI_Match3_Rob");
}

// Midway through a battle of 26 moves with 5 used, each counter says what it counts: the moves used under
// the player's own portrait, the battle's moves under the rival's.
TEST_F(BattleLevelTest, EachBattleMoveCounterIsCaptionedWithWhatItCounts) {
    constexpr std::string_view kRoot = "TopBar/stepBgAreaRect/battleStepRoot/";
    ASSERT_TRUE(EnterRun(Battle(32, 26, 0)));
    match3::MatchUseStepActionParam step;
    // Used and left add up to 26, and the three numbers differ, so each label gives away which of
    // them it shows. The opponent's counter must stay at 26 and not follow the 21 moves left.
    step.useSetps = 5;
    step.Steps = 21;
    Send(match3::EMatchActionType::UseStep, &step);
    m_engine.RunFrames(10);
    EXPECT_EQ(TextOf(std::string(kRoot) + "selfStepLabel"), "5");
    EXPECT_EQ(TextOf(std::string(kRoot) + "opponentStepLabel"), "26");
    EXPECT_EQ(TextOf(std::string(kRoot) + "selfStepTitle"), Match3Text("UI_Match3_MovesUsed"));
    EXPECT_EQ(TextOf(std::string(kRoot) + "opponentStepTitle"), Match3Text("UI_Match3_Moves"));
    // Guards the two caption checks above: if the lookup just gave back the key, screen and
    // expectation could both hold the key and still match.
    EXPECT_NE(Match3Text("UI_Match3_MovesUsed"), "UI_Match3_MovesUsed") << "the caption is in the string table";
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Match3_BattleCounters.png",
                        "UI_Match3_BattleCounters");
}

// The counter of the player's moves warns in its colour when few moves are left, in a normal level as in a
// battle, and calms down again once moves are added.
TEST_F(BattleLevelTest, TheMovesCounterWarnsWhenFewMovesAreLeftInEveryLevel) {
    struct Case {
        const char* name;
        std::optional<UIMatch3::OpenParam> op;
        std::string counter;
    };
    const std::vector<Case> cases = {
        {"normal level", std::nullopt, "TopBar/stepBgAreaRect/normalStepRoot/MovesBadge/StepLabel"},
        {"battle", Battle(32, 26, 0), "TopBar/stepBgAreaRect/battleStepRoot/selfStepLabel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(EnterRun(c.op));
        const auto* counter = Child(c.counter)->GetComponent<platform::ui::Text>();
        // The calm colour is taken from the label at the start of the run, so the test doesn't
        // depend on the prefab's exact colour; it just has to differ from the warning colour.
        const platform::ui::Color calm = counter->GetColor();
        ASSERT_NE(calm, UIMatch3::kFewMovesColor);
        // Sends a move message with used and left adding up to 26, so 8 left means 18 used.
        const auto useMove = [&](uint32_t left, uint32_t added) {
            match3::MatchUseStepActionParam step;
            step.Steps = left;
            step.AddSteps = added;
            step.useSetps = 26 - left;
            Send(match3::EMatchActionType::UseStep, &step);
        };
        // The limit is inclusive: kFewMovesLeft + 1 must stay calm and kFewMovesLeft itself must
        // warn.
        useMove(UIMatch3::kFewMovesLeft + 1, 0);
        EXPECT_EQ(counter->GetColor(), calm) << "one move more than few";
        useMove(UIMatch3::kFewMovesLeft, 0);
        EXPECT_EQ(counter->GetColor(), UIMatch3::kFewMovesColor) << "few moves left";
        useMove(0, 0);
        EXPECT_EQ(counter->GetColor(), UIMatch3::kFewMovesColor) << "the last move";
        useMove(8, 8);
        EXPECT_EQ(counter->GetColor(), calm) << "moves added";
        useMove(3, 0);
        // The label pointer from the first run is read again after this, which relies on the
        // screen and its objects being reused and not rebuilt.
        ASSERT_TRUE(EnterRun(c.op));
        EXPECT_EQ(counter->GetColor(), calm) << "a new run on the reused screen starts calm";
    }
}

// The coin and id rules as plain functions, without a screen. A failed rob pays a quarter rounded
// up but at least 1, even from a room with 0 coins. Buff 1 doesn't double: 7 coins give 7 for a
// win and 1.75, rounded up to 2, for a failure.
TEST(BattleRules, RobCoinsAndMakeUpIds) {
    struct Coins {
        int32_t canRob;
        int32_t buff;
        int32_t won;
        int32_t lost;
    };
    for (const Coins c :
         {Coins{10, 0, 10, 3}, Coins{2, 0, 2, 1}, Coins{10, 2, 20, 5}, Coins{0, 0, 0, 1}, Coins{7, 1, 7, 2}}) {
        EXPECT_EQ(UIMatch3Battle::RobCoinsWon(c.canRob, c.buff), c.won) << c.canRob << " buff " << c.buff;
        EXPECT_EQ(UIMatch3Battle::RobCoinsLost(c.canRob, c.buff), c.lost) << c.canRob << " buff " << c.buff;
    }
    EXPECT_EQ(UIMatch3Battle::ParseMakeUpIds(""), std::vector<int32_t>{});
    // An entry must be a number from its first to its last character: " 2" with its leading space
    // and "5x" are dropped, as is the empty entry, while the negative -4 is kept.
    EXPECT_EQ(UIMatch3Battle::ParseMakeUpIds("1, 2,3,-4,5x,,6"), (std::vector<int32_t>{1, 3, -4, 6}));
}

// Covers two early ways out, in this order: first with no level screen open, then with a normal
// level running. In both, no panel may open, and at the end no opponent may have been stored for a
// rematch.
TEST_F(BattleLevelTest, LeavingABattleDoesNothingWithoutABattleOnTheScreen) {
    UIMatch3Battle::ExitFromPVP(false);
    EXPECT_TRUE(m_battles.pushed.empty()) << "no level screen";
    ASSERT_TRUE(EnterRun(std::nullopt));
    UIMatch3Battle::ExitFromPVP(false);
    EXPECT_TRUE(m_battles.pushed.empty()) << "no battle";
    EXPECT_TRUE(m_player->Data()->lastopponentname().empty());
}

} // namespace
} // namespace orvel::ui::level::test
