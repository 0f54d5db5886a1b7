/*
 * Puts the chosen boosters on the board, then the winning-streak props, and leaves for the
 * Unstable state. Front props go one at a time, spaced by a frame countdown that the streak phase
 * also waits on. The streak takes two steps: cells are chosen, announced and locked, and the chips
 * are swapped in once the board's streak state reads OpenCompleted. Front props without a cell
 * stay in their list for a later visit.
 */
#include "match3/engine/board/level/FrontPropState.h"

#include "match3/engine/board/chessboard/ChessboardStates.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/util/TutorialUtility.h"

#include <algorithm>

namespace orvel::match3 {

// A tutorial that fails IsFrontPropTutorial is stored as null, so the null test in
// GetPropTutorialPos is enough to rule it out.
Chessboard::FrontPropState::FrontPropState(Chessboard& chessboard, const config::PBTutorial* tutorial,
                                           const std::vector<EPropId>& frontProps, int32_t winningStreak,
                                           const std::vector<EPropId>& winningStreakProps)
    : m_Chessboard(chessboard), m_FrontProps(frontProps),
      m_Tutorial(TutorialUtility::IsFrontPropTutorial(tutorial) ? tutorial : nullptr), m_WinningStreak(winningStreak),
      m_WinningStreakProps(winningStreakProps) {
    m_WinningStreakUseCells.reserve(m_WinningStreakProps.size());
    m_WinningStreakSpawnParams.reserve(m_WinningStreakProps.size());
}

// Enabling is ignored until the stable state has been entered again since the last Finish;
// disabling always works. If Finish ran at entry count 3, the threshold is 4 and enabling is
// refused while the count is still 3. Otherwise props that found no cell could bring this state
// back on an unchanged board.
void Chessboard::FrontPropState::SetEnableEnter(bool enable) {
    if (enable && m_Chessboard.GetStableState().EnterTimes() < m_NextStableEnterTimes) {
        return;
    }
    m_EnableEnter = enable;
}

// The index restarts at 0, so props skipped on an earlier visit are tried again; the prop lists
// themselves carry over.
void Chessboard::FrontPropState::OnEnter() {
    m_LeftFrames = 0;
    m_UseFrontPropIndex = 0;
    m_HasColorUseCell = false;
}

void Chessboard::FrontPropState::OnTick() {
    if (static_cast<size_t>(m_UseFrontPropIndex) < m_FrontProps.size()) {
        TickFrontProps();
    } else {
        TickWinningStreak();
    }
}

void Chessboard::FrontPropState::TickFrontProps() {
    if (m_LeftFrames >= 1) {
        --m_LeftFrames;
        return;
    }
    const EPropId propId = m_FrontProps[m_UseFrontPropIndex];
    Cell* cell = GetUseCell(propId, false, {});
    if (cell == nullptr) {
        // Kept for a later visit.
        ++m_UseFrontPropIndex;
        return;
    }
    Context& context = m_Chessboard.GetContext();
    const int32_t flyFrame = context.Config().PropUseFrontFlyFrame;
    ChipHandle chip;
    cell->TryGetFristDestroyableChip(chip);
    DestroyParam destroyParam;
    destroyParam.DestroyKey = context.DestroyKeyGenerator.Generate();
    // The old chip's removal and the new chip's spawn get the same delay, so the exchange falls at
    // the end of the booster's flight.
    cell->DelayDestroy(ELockSource::FrontProp, flyFrame, chip, destroyParam, 0);
    SpawnParam spawn;
    spawn.ChipId = context.Config().GetChipId(propId);
    cell->DelaySpawn(ELockSource::FrontProp, flyFrame, spawn);
    // Erasing moves the next prop to the same index, so the index advances only past props that
    // found no cell.
    m_FrontProps.erase(m_FrontProps.begin() + m_UseFrontPropIndex);

    // After the last one, wait for it to land before the winning streak opens.
    const bool more = static_cast<size_t>(m_UseFrontPropIndex) < m_FrontProps.size();
    // The tick that places a prop counts as the first frame, hence the minus one: an interval of
    // 10 stores 9, nine ticks count down and the tenth places the next prop.
    m_LeftFrames = (more ? context.Config().PropUseFrontInterval : flyFrame + 1) - 1;
}

// Runs once per tick and steps through None, Opening and OpenCompleted; the move to OpenCompleted
// is not made here. With no streak props the state finishes at once.
void Chessboard::FrontPropState::TickWinningStreak() {
    if (m_WinningStreakProps.empty()) {
        Finish();
        return;
    }
    if (m_Chessboard.m_WinningStreakState == EWinningStreakState::OpenCompleted) {
        PlaceWinningStreakProps();
        Finish();
        return;
    }
    if (m_Chessboard.m_WinningStreakState != EWinningStreakState::None || m_LeftFrames > 0) {
        // The view plays the opening (or the last pre-level booster is still flying).
        --m_LeftFrames;
        return;
    }
    if (ChooseWinningStreakCells()) {
        m_Chessboard.m_WinningStreakState = EWinningStreakState::Opening;
        --m_LeftFrames;
        return;
    }
    // No prop found a cell. The streak props are not cleared on this path, so a later visit can
    // try them again.
    Finish();
}

// Picks a cell for each streak prop and announces the chips to come, without changing the board's
// chips yet. Returns false when no prop found a cell.
bool Chessboard::FrontPropState::ChooseWinningStreakCells() {
    Context& context = m_Chessboard.GetContext();
    ListHandle<Cell*> ignoreCells = context.GetPool().GetList<Cell*>();
    WinningStreakParam* message = nullptr;
    for (EPropId propId : m_WinningStreakProps) {
        Cell* cell = GetUseCell(propId, true, ignoreCells.List());
        if (cell == nullptr) {
            continue;
        }
        // The message is created with the first cell found, so nothing is announced when there is
        // none.
        if (message == nullptr) {
            message = &WinningStreakParam::Fire(context, m_WinningStreak, m_WinningStreakProps);
        }
        // Keeps two streak props from choosing the same cell.
        ignoreCells.Add(cell);
        SpawnParam spawn;
        spawn.ChipId = context.Config().GetChipId(propId);
        // The key is made now and stored with the spawn, so PlaceWinningStreakProps later spawns
        // from the same parameters the announced chip info was built from.
        spawn.ChipKey = context.ChipKeyGenerator.Generate();
        const EChipType chipType = context.Config().GetChipType(spawn.ChipId);
        const ChipInfo info = ChipInfo::FromSpawn(spawn, chipType, config::EColor_None, cell->Pos());
        ChipHandle replaced;
        cell->TryGetFristDestroyableChip(replaced);
        message->AddSpawnChip(replaced.Key(), info);
        ChipBirthParam::Execute(context, info);
        // The lock is held through the opening and given back in PlaceWinningStreakProps. Cell and
        // spawn are pushed together because they are matched by index there.
        cell->Lock(ELockSource::WinningStreak);
        m_WinningStreakUseCells.push_back(cell);
        m_WinningStreakSpawnParams.push_back(spawn);
    }
    ignoreCells.RemoveReference();
    return message != nullptr;
}

// Carries out what ChooseWinningStreakCells prepared. Clearing the props makes the streak a
// one-time event: a later visit finds the list empty and finishes.
void Chessboard::FrontPropState::PlaceWinningStreakProps() {
    Context& context = m_Chessboard.GetContext();
    m_WinningStreakProps.clear();
    for (size_t i = 0; i < m_WinningStreakUseCells.size(); ++i) {
        Cell* cell = m_WinningStreakUseCells[i];
        cell->Unlock(ELockSource::WinningStreak);
        ChipHandle chip;
        if (cell->TryGetFristDestroyableChip(chip)) {
            DestroyParam destroyParam;
            destroyParam.Source = EDestroySource::WinningStreakDestroy;
            destroyParam.DestroyKey = context.DestroyKeyGenerator.Generate();
            cell->Destroy(destroyParam, 0);
        }
        // The spawn happens even if the cell no longer holds a destroyable chip.
        cell->Spawn(m_WinningStreakSpawnParams[i]);
    }
    m_WinningStreakUseCells.clear();
    m_WinningStreakSpawnParams.clear();
}

void Chessboard::FrontPropState::Finish() {
    m_NextStableEnterTimes = m_Chessboard.GetStableState().EnterTimes() + 1;
    m_Chessboard.EnterState(EState::Unstable);
}

// --- placement ---

Cell* Chessboard::FrontPropState::GetUseCell(EPropId propId, bool isWinningStreak, std::span<Cell* const> ignoreCells) {
    // A tutorial position takes precedence over the random choice and has no fallback to it;
    // streak props never use one.
    if (!isWinningStreak) {
        if (const std::optional<config::PBCellPos> pos = GetPropTutorialPos(propId)) {
            return m_Chessboard.GetCell(m_Chessboard.GetPos(*pos));
        }
    }
    Cell* cell = GetRandomCell(isWinningStreak, config::EChipType_Color, ignoreCells);
    if (cell == nullptr && isWinningStreak) {
        // Cells the level filled at random are taken only when no other plain chip is free.
        cell = GetRandomCell(false, config::EChipType_Color, ignoreCells);
    }
    if (cell != nullptr) {
        m_HasColorUseCell = true;
        return cell;
    }
    // A special may be replaced only if an earlier prop of this visit took a plain chip. If the
    // visit has found no plain chip at all, the prop gets no cell.
    if (!m_HasColorUseCell || !IsBoardBooster(propId)) {
        return nullptr;
    }
    // Only once the board has no plain chip left for this visit does a booster replace a weaker special.
    cell = GetRandomCell(false, config::EChipType_Kite, ignoreCells);
    // The search climbs from weak to strong: a rainbow tries kite, rocket, then bomb, a bomb stops
    // after the rocket, and other boosters try only the kite.
    if (cell == nullptr && (propId == EPropId::Bomb || propId == EPropId::Rainbow)) {
        cell = GetRandomCell(false, config::EChipType_H_Rocket, ignoreCells);
    }
    if (cell == nullptr && propId == EPropId::Rainbow) {
        cell = GetRandomCell(false, config::EChipType_Bomb, ignoreCells);
    }
    return cell;
}

Cell* Chessboard::FrontPropState::GetRandomCell(bool isWinningStreak, EChipType chipType,
                                                std::span<Cell* const> ignoreCells) {
    Context& context = m_Chessboard.GetContext();
    ListHandle<Cell*> candidates = context.GetPool().GetList<Cell*>();
    m_Chessboard.GetVaildCells(candidates, isWinningStreak, chipType);
    PoolVector<Cell*>& list = candidates.List();
    // Taken cells are removed before the draw, so the draw cannot land on one and need repeating.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](Cell* cell) {
                                  return std::find(ignoreCells.begin(), ignoreCells.end(), cell) != ignoreCells.end();
                              }),
               list.end());
    // An empty list returns null without drawing from the random source.
    Cell* cell = list.empty() ? nullptr : context.GetRandom().Get(list);
    candidates.RemoveReference();
    return cell;
}

// The first step that names the prop decides. If that step has too few poses, the result is empty
// and later steps are not consulted.
std::optional<config::PBCellPos> Chessboard::FrontPropState::GetPropTutorialPos(EPropId propId) const {
    if (m_Tutorial == nullptr || !GetUIType(propId)) {
        return std::nullopt;
    }
    for (const config::PBTutorial::Step& step : m_Tutorial->steps()) {
        const int32_t index = GetPropTutorialPosIndex(step, propId);
        if (index < 0) {
            continue;
        }
        if (index >= step.ui().poses_size()) {
            return std::nullopt;
        }
        return step.ui().poses(index);
    }
    return std::nullopt;
}

// The result is also the index into the step's poses: ui_type owns pose 0 and ui_types(j) owns
// pose j + 1, so a match at ui_types(1) reads poses(2). -1 means the step does not name this prop.
int32_t Chessboard::FrontPropState::GetPropTutorialPosIndex(const config::PBTutorial::Step& step, EPropId propId) {
    const std::optional<config::PBTutorialUI::EType> uiType = GetUIType(propId);
    if (!step.has_ui() || !uiType) {
        return -1;
    }
    const config::PBTutorialUI& ui = step.ui();
    if (ui.ui_type() == *uiType) {
        return 0;
    }
    for (int j = 0; j < ui.ui_types_size(); ++j) {
        if (ui.ui_types(j) == *uiType) {
            return j + 1;
        }
    }
    return -1;
}

// Props without a type here can have no tutorial position and go straight to the random choice.
std::optional<config::PBTutorialUI::EType> Chessboard::FrontPropState::GetUIType(EPropId propId) {
    switch (propId) {
    case EPropId::HRocket:
        return config::PBTutorialUI::EType_H_Rocket;
    case EPropId::VRocket:
        return config::PBTutorialUI::EType_V_Rocket;
    case EPropId::Bomb:
        return config::PBTutorialUI::EType_Bomb;
    case EPropId::Rainbow:
        return config::PBTutorialUI::EType_Rainbow;
    default:
        return std::nullopt;
    }
}

} // namespace orvel::match3
