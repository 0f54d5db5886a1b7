// The level flow: the board's states from the first settled board to success or failure, bought moves,
// the endless mode, the settlement's specials and diamonds, its skip, and the cheat step.

#include "match3/engine/board/chessboard/ChessboardStates.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/TouchScript.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;
using test::Swipe;
using EState = Chessboard::EState;

// States are combined as bits, so that one IsState call can ask for several at once. TickUntil
// with Success | Fail stops at whichever comes first.
constexpr EState operator|(EState a, EState b) {
    return static_cast<EState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// Ticks and keeps every match action kind and message type seen, in order.
struct FlowLog {
    // Messages shows one tick at a time, so the totals are gathered here. Ticks that a test makes
    // directly with run.Tick() are left out unless it also calls Read.
    std::vector<EMatchActionType> matchActions;
    std::map<EActionType, int> messages;
    // This adds up diamond amounts, while stepSpawns counts events, one for each special made from
    // an unused move. The two are therefore not expected to be equal.
    int32_t spawnedDiamonds = 0;
    int stepSpawns = 0;

    // It must run exactly once after a tick: a second call would count the same messages again.
    // The type is checked before each cast, and in the bonus branch the && keeps the cast from
    // happening for other types.
    void Read(BoardRun& run) {
        for (IActionParam* param : run.Messages()) {
            ++messages[param->ActionType()];
            if (param->ActionType() == EActionType::MatchAction) {
                matchActions.push_back(static_cast<MatchActionParam*>(param)->MatchActionType);
            } else if (param->ActionType() == EActionType::SpawnDiamond) {
                spawnedDiamonds += static_cast<SpawnDiamondActionParam*>(param)->Diamond;
            } else if (param->ActionType() == EActionType::BonusAction &&
                       static_cast<BonusActionParam*>(param)->BonusActionType == EBonusActionType::StepSpawnBonus) {
                ++stepSpawns;
            }
        }
    }
    // Ticks until the board is in one of the states; false after `limit` ticks.
    bool TickUntil(BoardRun& run, EState states, int limit = 3000) {
        // The state is checked before ticking, so a board that is already there costs no tick and
        // its current messages stay readable. The check after the loop covers a state reached by
        // the very last tick.
        for (int i = 0; i < limit; ++i) {
            if (run.Board().IsState(states)) {
                return true;
            }
            run.Tick();
            Read(run);
        }
        return run.Board().IsState(states);
    }
    void Tick(BoardRun& run, int count = 1) {
        for (int i = 0; i < count; ++i) {
            run.Tick();
            Read(run);
        }
    }
    // Ticks until the board first settles, then makes the swap that lines up the 1s of the levels here.
    bool SwapWhenStable(BoardRun& run) {
        // The swap is only requested here and the board is still in Stable on return. Callers have
        // to tick on to a later state, since waiting for Stable would succeed at once.
        if (!TickUntil(run, EState::Stable)) {
            return false;
        }
        Swipe(run, {1, 0}, {1, 1});
        return true;
    }
    int Count(EMatchActionType kind) const {
        return static_cast<int>(std::count(matchActions.begin(), matchActions.end(), kind));
    }
};

// Row y=1 becomes 1 1 1 when (1, 0) and (1, 1) swap; the spawns bring no 1.
LevelBuilder SwapLevel(uint32_t steps, uint32_t goalNumber) {
    LevelBuilder level(4, 4, steps);
    // The board holds exactly three 1s, at (0, 1), (2, 1) and (1, 0), and the swap clears them
    // together. As no more are born, a goal of 3 is met by this one move and a goal of 10 can't be
    // met by play, which is how the tests choose between winning and running out.
    level.Rows({"2345", "3452", "1213", "4154"});
    level.BirthRow(3).Pattern(10, 0, {{2, 100}, {3, 100}, {4, 100}, {5, 100}}).Goal(1, goalNumber);
    return level;
}

const MatchSuccessParam* LastSuccess(BoardRun& run) {
    const auto actions = run.MatchActions(EMatchActionType::GameSuccess);
    // The success message is looked for among the current tick's messages, so this has to be
    // called right after the tick that entered Success. Otherwise the result is null, which
    // callers check first.
    return actions.empty() ? nullptr : static_cast<MatchSuccessParam*>(actions.back()->Param);
}

TEST(FlowStateTest, TheBoardSettlesIntoStableAndCountsEveryEntry) {
    LevelBuilder level = SwapLevel(5, 10);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    EXPECT_TRUE(run.Board().IsState(EState::Unstable));
    FlowLog log;
    ASSERT_TRUE(log.TickUntil(run, EState::Stable));
    // The count tells a second settling from the first one, which the state alone can't do. It
    // must not rise while the board merely stays in Stable with a swap pending.
    EXPECT_EQ(run.Board().GetStableState().EnterTimes(), 1);
    EXPECT_EQ(log.messages[EActionType::SwapTips], 1) << "the hints resume";

    Swipe(run, {1, 0}, {1, 1});
    log.Tick(run);
    EXPECT_TRUE(run.Board().IsState(EState::Stable)) << "a pending swap keeps the state";
    ASSERT_TRUE(log.TickUntil(run, EState::Unstable));
    ASSERT_TRUE(log.TickUntil(run, EState::Stable));
    EXPECT_EQ(run.Board().GetStableState().EnterTimes(), 2);
}

TEST(FlowStateTest, AScriptedSwapWinsTheLevelThroughItsSettlement) {
    // Five moves and a goal of 3: the first swap finishes the level and leaves 4 moves for the
    // settlement to use up.
    LevelBuilder level = SwapLevel(5, 3);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    FlowLog log;
    ASSERT_TRUE(log.SwapWhenStable(run));
    ASSERT_TRUE(log.TickUntil(run, EState::Settlement));
    EXPECT_TRUE(run.Board().IsGoalCompleted());
    // The surplus is recorded on entering the settlement and stays at 4, as the success message
    // shows later, while LeftSteps is spent down to 0. Diamonds and stars already hold their base
    // amounts here, before a special has fired.
    EXPECT_EQ(run.Ctx().SurplusSteps, 4u);
    EXPECT_EQ(run.Ctx().Diamond, run.Config().SettlementBaseDiamond);
    EXPECT_EQ(run.Ctx().Star, run.Config().SettlementBaseStar);
    EXPECT_EQ(log.Count(EMatchActionType::GameSettlement), 1);
    EXPECT_TRUE(run.Board().IsNeedIgnoreInput());

    ASSERT_TRUE(log.TickUntil(run, EState::Success));
    EXPECT_EQ(log.stepSpawns, 4) << "every move left became a special";
    EXPECT_EQ(run.Board().LeftSteps(), 0u);
    EXPECT_EQ(run.Board().UseStepCount, 1u) << "the settlement's moves are not counted";
    EXPECT_EQ(log.Count(EMatchActionType::GameSuccess), 1);
    EXPECT_EQ(log.Count(EMatchActionType::GameFail), 0);
    const MatchSuccessParam* success = LastSuccess(run);
    ASSERT_NE(success, nullptr);
    EXPECT_FALSE(success->IsSkip);
    EXPECT_EQ(success->SurplusSteps, 4u);
    EXPECT_GT(run.Ctx().Diamond, run.Config().SettlementBaseDiamond) << "the fired specials' diamonds";
    EXPECT_EQ(success->Diamond, run.Ctx().Diamond);
    for (const Cell* cell : run.Board().Cells()) {
        for (const ChipHandle& chip : cell->Chips()) {
            EXPECT_EQ(chip.BonusType(), config::EBonusType_None) << "every special was fired";
        }
    }
    // Success is final.
    log.Tick(run, 30);
    // Thirty more ticks must neither move the board on nor send the success message a second time.
    EXPECT_TRUE(run.Board().IsState(EState::Success));
    EXPECT_EQ(log.Count(EMatchActionType::GameSuccess), 1);
}

TEST(FlowStateTest, TheSettlementsDiamondsAreTheBaseAndEveryFiredSpecial) {
    // No rainbow: every other fired special reports its diamonds in a diamond message.
    LevelBuilder level = SwapLevel(4, 3);
    BoardRun run;
    // With a weight of 0 no rainbow can be drawn, so the sum of the diamond messages can be
    // compared with the total. Like the other config changes in these tests, it is made before
    // Start.
    run.Config().SettlementRainbowProbability = 0;
    ASSERT_TRUE(run.Start(level.level));
    FlowLog log;
    ASSERT_TRUE(log.SwapWhenStable(run));
    ASSERT_TRUE(log.TickUntil(run, EState::Success));
    EXPECT_EQ(log.stepSpawns, 3);
    // Three moves are left, giving three specials. The amount depends on the kind drawn, so only a
    // lower limit is known here, while the next check ties the exact total to the messages.
    EXPECT_GE(log.spawnedDiamonds, 3);
    EXPECT_EQ(run.Ctx().Diamond, run.Config().SettlementBaseDiamond + log.spawnedDiamonds);
}

TEST(FlowStateTest, ALevelDoneOnItsLastMovePlacesNothingAndFiresTheSpecialsOnTheBoard) {
    // A bomb waits at (3, 3).
    LevelBuilder level(4, 4, 1);
    level.Rows({"234O", "3452", "1213", "4154"});
    level.BirthRow(3).Pattern(10, 0, {{2, 100}, {3, 100}, {4, 100}, {5, 100}}).Goal(1, 3);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    FlowLog log;
    ASSERT_TRUE(log.SwapWhenStable(run));
    // The same move meets the goal and uses up the last step. The finished goal counts first, so
    // the board enters the settlement and not Fail.
    ASSERT_TRUE(log.TickUntil(run, EState::Settlement));
    ASSERT_TRUE(log.TickUntil(run, EState::Success));
    EXPECT_EQ(log.stepSpawns, 0);
    // With no moves left to turn into specials, the waiting bomb is the only source, so the sum is
    // exactly one bomb's amount.
    EXPECT_EQ(log.spawnedDiamonds, run.Config().SettlementBombDiamond) << "the bomb was fired";
    EXPECT_EQ(run.Ctx().SurplusSteps, 0u);
}

TEST(FlowStateTest, WaitingSpecialsIgnoreUnforcedHitsUntilTheirTurn) {
    // Two bombs side by side: the first one's blast covers the second, which still waits for its turn.
    LevelBuilder level(5, 4, 1);
    level.Rows({"OO452", "34523", "12134", "41545"});
    level.BirthRow(3).Pattern(10, 0, {{2, 100}, {3, 100}, {4, 100}, {5, 100}}).Goal(1, 3);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // The keys are read while the positions are still known. The swap clears (0, 1) to (2, 1), so
    // both bombs drop, and looking them up by cell later would miss them.
    const int32_t first = run.At(0, 3).Chips()[0]->Key;
    const int32_t second = run.At(1, 3).Chips()[0]->Key;
    FlowLog log;
    ASSERT_TRUE(log.SwapWhenStable(run));
    ASSERT_TRUE(log.TickUntil(run, EState::Settlement));
    std::map<int32_t, int32_t> destroyedAt;
    // The test ticks the board itself because it needs the frame number of each destroy message.
    // The count check keeps the first frame seen for a key.
    for (int i = 0; i < 2000 && !run.Board().IsState(EState::Success); ++i) {
        run.Tick();
        for (IActionParam* param : run.Messages(EActionType::ChipDestroy)) {
            const int32_t key = static_cast<ChipDestroyParam*>(param)->Key;
            if ((key == first || key == second) && destroyedAt.count(key) == 0) {
                destroyedAt[key] = run.Ctx().GetTickSchedule().Frame();
            }
        }
    }
    ASSERT_TRUE(run.Board().IsState(EState::Success));
    ASSERT_EQ(destroyedAt.size(), 2u);
    // The bombs fire from left to right. The second must go strictly later than one whole fire
    // interval after the first, although it stands within the blast.
    EXPECT_GT(destroyedAt[second], destroyedAt[first] + run.Config().SettlementFireIntervalFrame)
        << "fired in its own turn, not by the first blast";
}

TEST(FlowStateTest, RunningOutOfMovesFailsAndBoughtMovesResumePlay) {
    // One move and a goal of 10: the swap brings 3 of them, so the board settles with no moves
    // left and the goal still open.
    LevelBuilder level = SwapLevel(1, 10);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    FlowLog log;
    ASSERT_TRUE(log.SwapWhenStable(run));
    ASSERT_TRUE(log.TickUntil(run, EState::Fail));
    EXPECT_EQ(log.Count(EMatchActionType::GameFail), 1);
    EXPECT_EQ(log.Count(EMatchActionType::GameSuccess), 0);
    const auto fails = run.MatchActions(EMatchActionType::GameFail);
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(static_cast<MatchFailParam*>(fails[0]->Param)->Add5StepsTimes, 0);
    // Waiting in Fail must be quiet: the state holds and the message is not sent again on later
    // ticks.
    log.Tick(run, 20);
    EXPECT_TRUE(run.Board().IsState(EState::Fail)) << "the engine waits for bought moves";
    EXPECT_EQ(log.Count(EMatchActionType::GameFail), 1);

    // AddStep is a request that the next tick consumes. That one tick adds the moves, sends the
    // UseStep message, raises Add5StepsTimes from 0 to 1, clears the request and leaves Fail. If
    // the request stayed set, the moves could be granted again.
    run.Ctx().AddStep = 5;
    run.Tick();
    EXPECT_TRUE(run.Board().IsState(EState::Unstable)) << "in the same tick";
    const auto steps = run.MatchActions(EMatchActionType::UseStep);
    ASSERT_EQ(steps.size(), 1u);
    const auto& step = *static_cast<MatchUseStepActionParam*>(steps[0]->Param);
    EXPECT_FALSE(step.NeedCostLife);
    EXPECT_EQ(step.AddSteps, 5u);
    // AddSteps is what was bought and Steps is the new total. They agree here only because no
    // moves were left: 0 + 5 = 5.
    EXPECT_EQ(step.Steps, 5u);
    EXPECT_EQ(run.Board().Add5StepsTimes, 1);
    EXPECT_EQ(run.Ctx().AddStep, 0u);

    ASSERT_TRUE(log.TickUntil(run, EState::Stable));
    EXPECT_FALSE(run.Board().IsNeedIgnoreInput());
    EXPECT_EQ(run.Board().LeftSteps(), 5u);
}

TEST(FlowStateTest, AnEndlessLevelWinsWhenItsMovesRunOut) {
    LevelBuilder level = SwapLevel(1, 10);
    BoardRun run;
    ContextInit init;
    init.levelType = ELevelType::Gold;
    // Mode 3 is what turns into Endless, as the check after Start confirms. The goal of 10 is
    // still open when the single move is spent, which would be a failure in the test above.
    init.levelMode = 3;
    ASSERT_TRUE(run.Start(level.level, init));
    ASSERT_EQ(run.Ctx().LevelMode, ELevelMode::Endless);
    FlowLog log;
    ASSERT_TRUE(log.TickUntil(run, EState::Stable));
    EXPECT_FALSE(run.Board().IsGoalCompleted());
    Swipe(run, {1, 0}, {1, 1});
    // Both endings are waited for, so a wrong failure shows up at once in the next check and not
    // as a timeout. The board goes to Success without a settlement message on the way.
    ASSERT_TRUE(log.TickUntil(run, EState::Success | EState::Fail));
    EXPECT_TRUE(run.Board().IsState(EState::Success));
    EXPECT_EQ(log.Count(EMatchActionType::GameSettlement), 0);
    EXPECT_EQ(log.Count(EMatchActionType::GameFail), 0);
    EXPECT_EQ(log.Count(EMatchActionType::GameSuccess), 1);
    const MatchSuccessParam* success = LastSuccess(run);
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->LevelType, ELevelType::Gold);
}

TEST(FlowStateTest, AVersusLevelSkipsItsSettlementAtOnce) {
    LevelBuilder level = SwapLevel(5, 3);
    BoardRun run;
    ContextInit init;
    init.battleMode = EBattleMode::Pvp;
    ASSERT_TRUE(run.Start(level.level, init));
    FlowLog log;
    ASSERT_TRUE(log.SwapWhenStable(run));
    ASSERT_TRUE(log.TickUntil(run, EState::Settlement));
    // The settlement state is still entered, but with the skip already set. It ends on the
    // following tick without announcing itself, and since no move is turned into a special, 4 of
    // the 5 remain.
    EXPECT_TRUE(run.Board().IsSkipSettlementState());
    log.Tick(run);
    EXPECT_TRUE(run.Board().IsState(EState::Success)) << "on the next tick";
    EXPECT_EQ(log.Count(EMatchActionType::GameSettlement), 0);
    const MatchSuccessParam* success = LastSuccess(run);
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(success->IsSkip);
    EXPECT_EQ(run.Board().LeftSteps(), 4u) << "the moves stay";
    EXPECT_EQ(log.stepSpawns, 0);
}

TEST(FlowStateTest, ASkippedSettlementCountsItsDiamondsAtOnceAndOnlyOnce) {
    struct Case {
        const char* name;
        bool noProbabilities;
    };
    // The two cases separate the two parts of a skipped settlement: diamonds for the moves left,
    // which depend on the draw, and diamonds for specials already on the board, which don't.
    for (const Case& c : {Case{"default probabilities", false}, Case{"all five probabilities 0", true}}) {
        SCOPED_TRACE(c.name);
        // A rocket waits at (3, 3).
        LevelBuilder level(4, 4, 5);
        level.Rows({"234H", "3452", "1213", "4154"});
        level.BirthRow(3).Pattern(10, 0, {{2, 100}, {3, 100}, {4, 100}, {5, 100}}).Goal(1, 3);
        BoardRun run;
        // One diamond value per kind, so the draws' sum is known: 2 per move.
        for (int32_t* diamond : {&run.Config().SettlementKiteDiamond, &run.Config().SettlementHRocketDiamond,
                                 &run.Config().SettlementVRocketDiamond, &run.Config().SettlementBombDiamond,
                                 &run.Config().SettlementRainbowDiamond}) {
            *diamond = 2;
        }
        if (c.noProbabilities) {
            for (int32_t* p : {&run.Config().SettlementKiteProbability, &run.Config().SettlementHRocketProbability,
                               &run.Config().SettlementVRocketProbability, &run.Config().SettlementBombProbability,
                               &run.Config().SettlementRainbowProbability}) {
                *p = 0;
            }
        }
        ASSERT_TRUE(run.Start(level.level));
        FlowLog log;
        ASSERT_TRUE(log.SwapWhenStable(run));
        ASSERT_TRUE(log.TickUntil(run, EState::Settlement));
        const int32_t base = run.Ctx().Diamond;
        run.Board().SkipSettlementState();
        // Four moves at 2 each add 8, and the rocket adds 2, so the total is base + 10. With all
        // probabilities at 0 no special can be drawn for a move, which leaves base + 2.
        const int32_t moves = c.noProbabilities ? 0 : 4 * 2;
        EXPECT_EQ(run.Ctx().Diamond, base + moves + 2) << "the moves left and the rocket on the board";
        run.Board().SkipSettlementState();
        EXPECT_EQ(run.Ctx().Diamond, base + moves + 2) << "a second request counts nothing again";
        // A skip requested during the opening delay does not have to end it early, so the limit is
        // that delay plus two ticks. A settlement that still fired its specials one by one would
        // not fit.
        ASSERT_TRUE(log.TickUntil(run, EState::Success, run.Config().SettlementStartDelayFrame + 2));
        const MatchSuccessParam* success = LastSuccess(run);
        ASSERT_NE(success, nullptr);
        EXPECT_TRUE(success->IsSkip);
        EXPECT_EQ(log.stepSpawns, 0);
        // The skip pays for the rocket without firing it. Two cells are accepted because it may
        // have dropped a row by then.
        EXPECT_TRUE(run.At(3, 3).HasChip(config::EBonusType_H_Rocket) ||
                    run.At(3, 2).HasChip(config::EBonusType_H_Rocket))
            << "the special stays on the board";
    }
}

TEST(FlowStateTest, TheSettlementsRewardsFollowTheLevelTypeAndMode) {
    struct Case {
        ELevelType type;
        int32_t mode;
        int32_t diamond;
        int32_t star;
    };
    // This board is never started. It only supplies the default config for the table, and must
    // outlive the reference taken from it. The boards in the loop have configs of their own with
    // the same defaults.
    BoardRun probe;
    const Match3Config& config = probe.Config();
    const Case cases[] = {
        {ELevelType::Main, 0, config.SettlementBaseDiamond, config.SettlementBaseStar},
        {ELevelType::Main, 1, config.SettlementHardDiamond, config.SettlementHardStar},
        {ELevelType::Main, 2, config.SettlementSuperHardDiamond, config.SettlementSuperHardStar},
        {ELevelType::Gold, 0, 7, 3},
        {ELevelType::Infinity, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.mode);
        LevelBuilder level = SwapLevel(5, 3);
        BoardRun run;
        ContextInit init;
        init.levelType = c.type;
        init.levelMode = c.mode;
        ASSERT_TRUE(run.Start(level.level, init));
        // Recognisable amounts are set first to tell three outcomes apart: main levels replace
        // them with the configured reward for their mode, Gold leaves 7 and 3 alone, and Infinity
        // in mode 4 sets both to 0.
        run.Ctx().Diamond = 7;
        run.Ctx().Star = 3;
        // The cheat completes every goal and enters the settlement.
        run.Ctx().CheatState = 1;
        run.Tick();
        ASSERT_TRUE(run.Board().IsState(EState::Settlement));
        EXPECT_EQ(run.Ctx().Diamond, c.diamond);
        EXPECT_EQ(run.Ctx().Star, c.star);
        // The cheat ends the level before a move is made, so all 5 count as surplus.
        EXPECT_EQ(run.Ctx().SurplusSteps, 5u);
        if (c.type != ELevelType::Main) {
            // No specials outside main levels: the settlement ends once the board is stable.
            FlowLog log;
            ASSERT_TRUE(log.TickUntil(run, EState::Success));
            EXPECT_EQ(log.stepSpawns, 0);
            // Unlike in a main level, the moves are not spent: no specials are made from them and
            // all 5 are still there at the end.
            EXPECT_EQ(run.Board().LeftSteps(), 5u);
        }
    }
}

TEST(FlowStateTest, TheSettlementDrawFollowsTheWeightsInOrder) {
    struct Case {
        int32_t probability;
        int32_t weight;
        bool chosen;
        int32_t weightAfter;
    };
    // A weight of exactly 0 is not below 0; a probability below 1 takes no part and leaves the weight.
    const Case cases[] = {{0, 5, false, 5}, {-3, 5, false, 5}, {5, 5, false, 0}, {5, 4, true, -1}, {2, 5, false, 3}};
    // The weight is passed by reference and carries on from kind to kind: each takes its
    // probability off, and the one that brings it below 0 is chosen. For example, 4 - 5 = -1 picks
    // the kind, while 5 - 2 = 3 goes on to the next.
    for (const Case& c : cases) {
        int32_t weight = c.weight;
        EXPECT_EQ(Chessboard::SettlementState::CalcWeight(c.probability, weight), c.chosen)
            << c.probability << " " << c.weight;
        EXPECT_EQ(weight, c.weightAfter);
    }

    LevelBuilder level = SwapLevel(5, 3);
    BoardRun run;
    // Only the bomb has a weight, so the total is 1. A draw of 0 passes the kinds with probability
    // 0 unchanged, and the bomb takes it to -1. The result must be a bomb on each of the five
    // draws, whatever the random numbers are.
    run.Config().SettlementKiteProbability = 0;
    run.Config().SettlementHRocketProbability = 0;
    run.Config().SettlementVRocketProbability = 0;
    run.Config().SettlementBombProbability = 1;
    run.Config().SettlementRainbowProbability = 0;
    ASSERT_TRUE(run.Start(level.level));
    Chessboard::SettlementState& settlement = run.Board().GetSettlementState();
    EXPECT_EQ(settlement.TotalWeight(), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(settlement.GetSpawnChipId(), run.Config().GetChipId(config::EBonusType_Bomb));
    }
    EXPECT_EQ(Chessboard::SettlementState::GetDiamond(run.Ctx(), run.Config().GetChipId(config::EBonusType_Bomb)),
              run.Config().SettlementBombDiamond);
    EXPECT_EQ(Chessboard::SettlementState::GetDiamond(run.Ctx(), 1), 0) << "a plain chip";
}

TEST(FlowStateTest, TheCheatsSetTheMovesOrFinishTheLevel) {
    LevelBuilder level = SwapLevel(5, 10);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    FlowLog log;
    ASSERT_TRUE(log.TickUntil(run, EState::Stable));
    // The cheat value is a one-time request: the tick that sets the moves from 5 to 1 also puts it
    // back to 0.
    run.Ctx().CheatState = 2;
    run.Tick();
    EXPECT_EQ(run.Board().LeftSteps(), 1u);
    EXPECT_EQ(run.Ctx().CheatState, 0);
    // The goal of 10 can't be met by play on this board, so its completion here comes from the
    // cheat alone, with one move still left.
    run.Ctx().CheatState = 1;
    run.Tick();
    EXPECT_TRUE(run.Board().IsState(EState::Settlement));
    EXPECT_TRUE(run.Board().IsGoalCompleted());
    run.Ctx().CheatState = 2;
    run.Tick();
    EXPECT_EQ(run.Board().LeftSteps(), 1u) << "no cheat acts during the settlement";
    // The ignored cheat must not block the settlement either, which still runs to its normal end.
    ASSERT_TRUE(log.TickUntil(run, EState::Success));
}

} // namespace
} // namespace orvel::match3
