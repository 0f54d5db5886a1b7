/*
 * Runs the board's flow one tick at a time and holds what the flow states do on entry and while
 * they wait. OnStateTick first takes in bought moves and props, then picks the next state itself
 * or passes the tick to the reshuffle, front-prop or settlement object. State changes go through
 * EnterState, so whatever the new state reads at its start has to be set before that call. The
 * states share the board's move count, its counters of pending swaps and flying goals, and the
 * Context, in which settlement gathers diamonds and stars before Success is entered.
 */
#include "match3/engine/board/chessboard/ChessboardStates.h"

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/birth/BirthRule.h"
#include "match3/engine/board/level/FrontPropState.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/chips/blockers/ChipColoredCase.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"

#include <limits>

namespace orvel::match3 {

namespace {

using EState = Chessboard::EState;

// The settlement's draw order.
constexpr EBonusType kSettlementBonuses[] = {config::EBonusType_Kite, config::EBonusType_H_Rocket,
                                             config::EBonusType_V_Rocket, config::EBonusType_Bomb,
                                             config::EBonusType_Rainbow};

// A type outside the five weighs 0, which CalcWeight turns down, so it cannot be drawn.
int32_t GetProbability(const Match3Config& config, EBonusType bonusType) {
    switch (bonusType) {
    case config::EBonusType_Kite:
        return config.SettlementKiteProbability;
    case config::EBonusType_H_Rocket:
        return config.SettlementHRocketProbability;
    case config::EBonusType_V_Rocket:
        return config.SettlementVRocketProbability;
    case config::EBonusType_Bomb:
        return config.SettlementBombProbability;
    case config::EBonusType_Rainbow:
        return config.SettlementRainbowProbability;
    default:
        return 0;
    }
}

// The top destroyable chip of an unlocked cell when it is a special.
Chip* GetUnlockedSpecial(const Cell& cell) {
    ChipHandle chip;
    // Only the first destroyable chip counts: a special lying under another destroyable chip gives
    // null until that chip is gone.
    if (cell.IsLock() || !cell.TryGetFristDestroyableChip(chip) || chip->BonusType() == config::EBonusType_None) {
        return nullptr;
    }
    return chip.GetChip();
}

} // namespace

// --- the state step ---

void Chessboard::OnStateTick() {
    // Lives for this tick only. The Fail case below needs to know that moves arrived just now,
    // when AddStep is already back at 0.
    bool stepsAdded = false;
    if (m_Context.AddStep > 0) {
        // Moves bought after running out.
        m_LeftSteps += m_Context.AddStep;
        MatchActionParam::UseStep(m_Context, m_Context.AddStep, false, m_LeftSteps, UseStepCount);
        // Cleared so that the next tick does not add the same moves again.
        m_Context.AddStep = 0;
        ++Add5StepsTimes;
        stepsAdded = true;
    }
    if (!m_Context.AddStepUseProps.empty()) {
        UseProps(m_Context.AddStepUseProps);
        m_Context.AddStepUseProps.clear();
    }

    switch (GetBoardState()) {
    case EState::Unstable:
        // OnWillStable fires waiting chips, so it is asked only when the board is already stable.
        // If something fired, the board stays Unstable and both questions are put again on the
        // next tick.
        if (!IsStable() || !OnWillStable()) {
            break;
        }
        if (IsGoalCompleted()) {
            // Goals are tested before moves, so a level completed with its last move goes to
            // Settlement and not to Fail. Goals still flying hold the board in Unstable until
            // their count is down to 0.
            if (m_FlyGoalCount <= 0) {
                EnterState(EState::Settlement);
            }
        } else if (m_LeftSteps > 0) {
            // Allows one round of front props for this settling; the Stable case takes the
            // permission back when it uses it.
            m_FrontPropState->SetEnableEnter(true);
            EnterState(EState::Stable);
        } else {
            EnterState(m_Context.LevelMode == ELevelMode::Endless ? EState::Success : EState::Fail);
        }
        break;
    case EState::Stable:
        // An accepted swap has not exchanged its chips yet, so a check for stability or for
        // possible moves would judge a board that is about to change.
        if (m_SwapingCount > 0) {
            break;
        }
        if (!IsStable()) {
            EnterState(EState::Unstable);
        } else if (!m_SwapMatchData->HasFillMatchable()) {
            // Both are set before EnterState because ReshuffleState::OnEnter resets only the
            // stage; values left by an earlier entry would otherwise still apply.
            m_ReshuffleState->Delay = 0;
            m_ReshuffleState->Mode = EReshuffleMode::Default;
            EnterState(EState::Reshuffle);
            if (LevelEvent* levelEvent = m_Context.GetLevelEvent()) {
                levelEvent->Send(ELevelEventType::Reshuffle);
            }
        } else if (m_FrontPropState->EnableEnter() && !HasTutorial() && m_FrontPropState->NeedUseFrontProps()) {
            // Switched off before entering, so that a return to Stable does not start the props
            // again until the board has settled from Unstable once more.
            m_FrontPropState->SetEnableEnter(false);
            EnterState(EState::FrontProp);
        }
        break;
    case EState::Fail:
        // The board returns to Unstable and not straight to Stable, so the next tick repeats the
        // full settling test, now with moves left.
        if (stepsAdded) {
            EnterState(EState::Unstable);
        }
        break;
    case EState::Reshuffle:
        m_ReshuffleState->OnTick();
        break;
    case EState::FrontProp:
        m_FrontPropState->OnTick();
        break;
    case EState::Settlement:
        m_SettlementState->OnTick();
        break;
    default:
        break;
    }
}

bool Chessboard::OnWillStable() {
    // Eight-colour cases, last to first; one that fired leaves the registry (as does one already gone).
    bool isNoneFired = true;
    if (auto& cases = m_Registries[static_cast<size_t>(config::EChipType_ColoredCase8)]) {
        // Walking backwards keeps the index right after an erase. With three cases, erasing index
        // 1 moves the old index 2 down to 1, but that one was already visited and the loop goes on
        // at 0.
        for (size_t i = cases->size(); i-- > 0;) {
            const ChipHandle chip = (*cases)[i];
            if (!chip.IsVaild() || chip->IsDestroyed()) {
                cases->erase(cases->begin() + static_cast<std::ptrdiff_t>(i));
            } else if (static_cast<ChipColoredCase&>(*chip).FireIfNeed()) {
                cases->erase(cases->begin() + static_cast<std::ptrdiff_t>(i));
                isNoneFired = false;
            }
        }
    }
    // The call stands left of && so that the road begins get their turn even when a case has
    // fired; the other way round, a false isNoneFired would skip it.
    isNoneFired = FireRoadBeginsIfNeed() && isNoneFired;
    return isNoneFired;
}

void Chessboard::SkipSettlementState() {
    m_SettlementState->SkipSettlement();
}

bool Chessboard::IsSkipSettlementState() const {
    return m_SettlementState->IsSkip;
}

// --- Stable, Fail, Success ---

void Chessboard::StableState::OnEnter() {
    Chessboard& board = m_Chessboard;
    Context& context = board.m_Context;
    if (board.m_Tutorial) {
        board.m_Tutorial->FireTutorialIfNeed();
    }
    // Counts every entry, including returns from a reshuffle or from bought moves, so it is not a
    // count of player moves.
    ++m_EnterTimes;
    context.GetBirthRuleGroup().Reset();
    if (board.m_LeftSteps == 0) {
        if (BirthPattern* pattern = context.GetBirthPatternGroup().GetBirthPattern(config::EChipType_BirthPoint, 0)) {
            pattern->DisableFuuuRule();
        }
    }
    SwapTipsParam::GetResume(context);
}

void Chessboard::StableState::OnExit() {
    SwapTipsParam::PauseSwapTips(m_Chessboard.m_Context);
}

void Chessboard::FailState::OnEnter() {
    MatchActionParam::GameFail(m_Chessboard.m_Context, m_Chessboard.Add5StepsTimes);
}

void Chessboard::SuccessState::OnEnter() {
    Context& context = m_Chessboard.m_Context;
    // The level event goes out before the success message. The endless mode gets here without a
    // settlement, so IsSkip then still has whatever value it had before.
    if (LevelEvent* levelEvent = context.GetLevelEvent()) {
        levelEvent->Send(ELevelEventType::PassEnd);
    }
    MatchActionParam::GameSuccess(context, m_Chessboard.m_SettlementState->IsSkip, context.GetProgress().GoldNumber);
}

// --- Reshuffle ---

void Chessboard::ReshuffleState::OnTick() {
    Chessboard& board = m_Chessboard;
    if (m_Stage == 0) {
        // Delay 2 means two ticks of waiting and the shuffle on the third; Delay 0 shuffles on the
        // first tick, since stage 0 falls through into stage 1. The public field itself is counted
        // down and ends at 0, so each entry needs its own value.
        if (Delay > 0) {
            --Delay;
            return;
        }
        m_Stage = 1;
    }
    if (m_Stage == 1) {
        if (board.m_ReshuffleData->Reshuffle(Mode)) {
            m_LeftFrames = board.m_Context.Config().PropReshuffleFrame;
            m_Stage = 2;
        } else {
            // Stage 3 has no way out in OnTick: the board stays in Reshuffle until something else
            // changes its state.
            MatchActionParam::ReshuffleFail(board.m_Context, board.m_HasUseStep);
            m_Stage = 3;
        }
        return;
    }
    if (m_Stage == 2) {
        // The tick that finds the count already below 0 leaves: PropReshuffleFrame + 2 ticks after the shuffle.
        if (m_LeftFrames < 0) {
            // Goes through Unstable so that the shuffled board is settled and its goals and moves
            // are tested before Stable takes over.
            board.EnterState(EState::Unstable);
            return;
        }
        --m_LeftFrames;
    }
    // Stage 3: the level screen decides what follows a failed reshuffle.
}

// --- Settlement ---

Chessboard::SettlementState::SettlementState(Chessboard& chessboard) : m_Chessboard(chessboard) {
    const Match3Config& config = chessboard.m_Context.Config();
    for (EBonusType bonusType : kSettlementBonuses) {
        // Summed once here, while each draw reads the probabilities from the config again. The
        // config must therefore not change after construction, or the total no longer fits the
        // weights.
        m_TotalWeight += GetProbability(config, bonusType);
    }
}

void Chessboard::SettlementState::OnEnter() {
    Chessboard& board = m_Chessboard;
    Context& context = board.m_Context;
    const Match3Config& config = context.Config();
    if (context.LevelType == ELevelType::Infinity) {
        // The rewards are assigned, not added, so this has to come before any firing or skipping,
        // both of which add diamonds on top. Level types other than Infinity and Main keep what
        // the Context already holds.
        context.Diamond = 0;
        context.Star = 0;
    } else if (context.LevelType == ELevelType::Main) {
        switch (context.LevelMode) {
        case ELevelMode::Normal:
            context.Diamond = config.SettlementBaseDiamond;
            context.Star = config.SettlementBaseStar;
            break;
        case ELevelMode::Hard:
            context.Diamond = config.SettlementHardDiamond;
            context.Star = config.SettlementHardStar;
            break;
        case ELevelMode::SuperHard:
            context.Diamond = config.SettlementSuperHardDiamond;
            context.Star = config.SettlementSuperHardStar;
            break;
        default:
            break;
        }
    }
    // Recorded before SpawnBonus starts to spend the moves; later the number left at the end of
    // the goals could not be read from m_LeftSteps.
    context.SurplusSteps = board.m_LeftSteps;
    if (context.BattleMode != EBattleMode::None) {
        // The early return sends no settlement message and sets no start delay.
        SkipSettlement();
        return;
    }
    MatchActionParam::GameSettlement(context);
    m_LeftFrames = config.SettlementStartDelayFrame;
}

void Chessboard::SettlementState::OnTick() {
    // The countdown is looked at before IsSkip, so a skip asked for during a wait takes effect
    // when the wait is over. An interval of 3 gives three idle ticks and acts on the fourth.
    if (m_LeftFrames >= 1) {
        --m_LeftFrames;
        return;
    }
    if (IsSkip) {
        m_Chessboard.EnterState(EState::Success);
        return;
    }
    const Match3Config& config = m_Chessboard.m_Context.Config();
    // No move is converted during a firing round. When SpawnBonus finds no plain cell, control
    // passes on to FireBonus with the moves still unspent, and a later round can use them.
    if (!m_IsLastFire && SpawnBonus()) {
        m_LeftFrames = config.SettlementStepIntervalFrame;
        return;
    }
    if (FireBonus()) {
        m_IsLastFire = true;
        m_LeftFrames = config.SettlementFireIntervalFrame;
        return;
    }
    if (m_IsLastFire) {
        // Cascades of the last fire may still place specials: try again from the start next tick.
        m_IsLastFire = false;
        return;
    }
    // Reached only when nothing was placed or fired and no firing round is open. Falling chips or
    // flying goals keep the state waiting here, tick after tick.
    if (m_Chessboard.IsStable() && m_Chessboard.m_FlyGoalCount == 0) {
        m_Chessboard.EnterState(EState::Success);
    }
}

bool Chessboard::SettlementState::SpawnBonus() {
    Chessboard& board = m_Chessboard;
    Context& context = board.m_Context;
    if (context.LevelType != ELevelType::Main || board.m_LeftSteps == 0) {
        return false;
    }
    Cell* cell = GetUseCell();
    if (cell == nullptr) {
        return false;
    }
    const uint32_t chipId = GetSpawnChipId();
    if (chipId == 0) {
        return false;
    }
    // The move is spent only after both a cell and a chip id are found, so a failed attempt costs
    // none.
    board.UseSteps();
    BonusActionParam::Get(context, cell->Pos(), EBonusActionType::StepSpawnBonus);
    const int32_t flyFrame = context.Config().SettlementStepFlyFrame;
    // Removal and spawn wait the same flyFrame, so the plain chip stays visible until the bonus
    // has flown to its cell.
    cell->DelayDestroy(ELockSource::Settlement, flyFrame, DestroyParam{}, 0);
    SpawnParam spawn;
    spawn.ChipId = chipId;
    cell->DelaySpawn(ELockSource::Settlement, flyFrame, spawn);
    return true;
}

bool Chessboard::SettlementState::FireBonus() {
    Chessboard& board = m_Chessboard;
    Context& context = board.m_Context;
    // No cell holds a special: none to fire (the scan below would find none).
    if (context.LevelType != ELevelType::Main || board.m_CellStates.Specials == 0) {
        return false;
    }
    Cell* first = nullptr;
    Chip* firstChip = nullptr;
    for (Cell* cell : board.m_CellList) {
        Chip* special = GetUnlockedSpecial(*cell);
        if (special == nullptr) {
            continue;
        }
        // Waiting specials ignore every unforced hit, so the fired one's effect cannot set them off early.
        special->DestroyProtectFrame = std::numeric_limits<int32_t>::max();
        if (first == nullptr) {
            first = cell;
            firstChip = special;
        }
    }
    if (first == nullptr) {
        return false;
    }
    // The loop above protected this one too; without the reset its own Destroy below would be
    // ignored like any other unforced hit.
    firstChip->DestroyProtectFrame = 0;
    const int32_t diamonds = GetDiamond(context, firstChip->ChipId());
    context.Diamond += diamonds;
    DestroyParam param;
    if (firstChip->BonusType() == config::EBonusType_Rainbow) {
        // The rainbow's own effect shows its diamonds.
        param.SpawnDiamond = diamonds;
    } else {
        SpawnDiamondActionParam::Spawn(context, first->Pos(), diamonds);
    }
    first->Destroy(param, 0);
    return true;
}

Cell* Chessboard::SettlementState::GetUseCell() {
    m_UseCells.clear();
    for (Cell* cell : m_Chessboard.m_CellList) {
        ChipHandle chip;
        if (!cell->IsLock() && cell->TryGetFristDestroyableChip(chip) && chip->ChipType() == config::EChipType_Color) {
            m_UseCells.push_back(cell);
        }
    }
    // An empty list returns before the generator is asked, so it uses up no random number.
    return m_UseCells.empty() ? nullptr : m_Chessboard.m_Context.GetRandom().Get(m_UseCells);
}

uint32_t Chessboard::SettlementState::GetSpawnChipId() {
    if (m_TotalWeight == 0) {
        return 0;
    }
    Context& context = m_Chessboard.m_Context;
    const Match3Config& config = context.Config();
    // Each weight is taken off the drawn number until it falls below 0. With weights 40, 20, 20,
    // 10, 10 a draw of 45 becomes 5 after the kite and -15 after the horizontal rocket, which is
    // chosen. A draw of 40 becomes exactly 0 at the kite and also passes on to the rocket.
    int32_t weight = context.GetRandom().NextInt(0, m_TotalWeight);
    for (EBonusType bonusType : kSettlementBonuses) {
        if (CalcWeight(GetProbability(config, bonusType), weight)) {
            return config.GetChipId(bonusType);
        }
    }
    return 0;
}

bool Chessboard::SettlementState::CalcWeight(int32_t configProbability, int32_t& weight) {
    if (configProbability < 1) {
        return false;
    }
    // The weight is changed in the caller's variable, so the next call carries on from the
    // remainder.
    weight -= configProbability;
    return weight < 0;
}

int32_t Chessboard::SettlementState::GetDiamond(Context& context, uint32_t chipId) {
    if (context.LevelType != ELevelType::Main) {
        return 0;
    }
    const Match3Config& config = context.Config();
    const PBChip* chip = config.GetChip(chipId);
    if (chip == nullptr) {
        return 0;
    }
    // Chosen by the chip's own type from the config, not by its bonus type; any other chip is
    // worth 0.
    switch (chip->chip_type()) {
    case config::EChipType_Kite:
        return config.SettlementKiteDiamond;
    case config::EChipType_H_Rocket:
        return config.SettlementHRocketDiamond;
    case config::EChipType_V_Rocket:
        return config.SettlementVRocketDiamond;
    case config::EChipType_Bomb:
        return config.SettlementBombDiamond;
    case config::EChipType_Rainbow:
        return config.SettlementRainbowDiamond;
    default:
        return 0;
    }
}

void Chessboard::SettlementState::SkipSettlement() {
    if (IsSkip) {
        return;
    }
    Chessboard& board = m_Chessboard;
    Context& context = board.m_Context;
    if (context.BattleMode == EBattleMode::None && context.LevelType == ELevelType::Main) {
        // Each remaining move draws a special as SpawnBonus would, but only its diamonds are
        // counted: no chip is placed and m_LeftSteps stays as it is. The draws still advance the
        // shared random generator.
        for (uint32_t i = 0; i < board.m_LeftSteps; ++i) {
            if (const uint32_t chipId = GetSpawnChipId(); chipId != 0) {
                context.Diamond += GetDiamond(context, chipId);
            }
        }
        for (const Cell* cell : board.m_CellList) {
            if (const Chip* special = GetUnlockedSpecial(*cell)) {
                context.Diamond += GetDiamond(context, special->ChipId());
            }
        }
    }
    // Set in every mode, also when no diamonds were counted, because OnTick needs it to go to
    // Success.
    IsSkip = true;
}

} // namespace orvel::match3
