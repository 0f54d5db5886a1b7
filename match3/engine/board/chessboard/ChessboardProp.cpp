// The board's boosters: the in-level tools (hammer, dart, bowling, refresh) chosen on the level screen and
// applied on the next tap, the bought pieces placed at once, and the candidate cells the placements share.

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/chessboard/ChessboardStates.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/chips/specials/ChipRocket.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"
#include "platform/core/Log.h"

namespace orvel::match3 {

namespace {

// The second cell of a touch entry for a finger going down.
constexpr int32_t kFingerDown = -10000;

// Lets several states go into a single IsState call, as OnUseRefreshProp does; a scoped enum has
// no | of its own.
constexpr Chessboard::EState operator|(Chessboard::EState a, Chessboard::EState b) {
    return static_cast<Chessboard::EState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// Refresh is left out because it acts on the press itself and never waits in m_UseProp for a cell.
bool IsTapTool(EPropId propId) {
    return propId == EPropId::Hammer || propId == EPropId::Dart || propId == EPropId::Bowling;
}

} // namespace

// Runs in two steps: first the tool already selected meets this tick's touch or cancel, then a
// newly pressed tool is handled. In that order, a tool selected in this tick cannot be applied by
// a touch from the same tick.
void Chessboard::OnPropTick() {
    Context& context = m_Context;
    if (IsNeedIgnoreInput()) {
        // A tool still selected when input becomes ignored is ended as unused, so it does not wait
        // for a tap after the block lifts.
        if (m_UseProp != EPropId::None) {
            MatchActionParam::EndUseProp(context, m_UseProp, false);
            m_UseProp = EPropId::None;
        }
    } else {
        if (m_UseProp != EPropId::None) {
            // A tool press must not also count as a cancel. With Hammer selected and pressed
            // again, a mask click left set would end it here, and the code below would then find
            // None and select Hammer anew instead of deselecting it.
            if (context.UseProp != EPropId::None) {
                context.IsClickMaskThisFrame = false;
            }
            // Only the front entry is looked at, and a finger going down does not count. The tool
            // waits for an entry whose z holds something other than kFingerDown.
            const bool hasTouch = !context.TouchCells.empty() && context.TouchCells.front().z != kFingerDown;
            const int4 touch = hasTouch ? context.TouchCells.front() : int4{};
            // Everything but Hammer takes the dart and bowling path, so both callers test
            // IsTapTool before calling this.
            auto apply = [this](EPropId tool, int4 clickPos) {
                return tool == EPropId::Hammer ? OnUseHammerProp(clickPos) : OnUseDartOrBowlingProp(clickPos, tool);
            };
            // This branch shuts out the two below it, so during a lesson neither ReleaseUseProp
            // nor a mask click ends the selected tool.
            if (HasTutorial() && m_Tutorial->IsPropTutorialStep(m_UseProp)) {
                // In a tool lesson only the taught tap counts, and a tap where the tool cannot act keeps it.
                if (hasTouch && IsTapTool(m_UseProp) &&
                    m_Tutorial->CouldTouch(int2{touch.x, touch.y}, int2{touch.z, touch.w}) && apply(m_UseProp, touch)) {
                    MatchActionParam::EndUseProp(context, m_UseProp, true);
                    // Cleared first: finishing the lesson deselects a tool still selected, which would end
                    // this one a second time as unused.
                    m_UseProp = EPropId::None;
                    m_Tutorial->FinishClickTutorialIfNeed();
                }
            } else if (context.ReleaseUseProp || (IsTapTool(m_UseProp) && context.IsClickMaskThisFrame)) {
                // Cancelling is tested before the tap, so when both come in one tick the tool is
                // dropped without acting.
                MatchActionParam::EndUseProp(context, m_UseProp, false);
                m_UseProp = EPropId::None;
            } else if (IsTapTool(m_UseProp) && hasTouch) {
                const EPropId tool = m_UseProp;
                // Outside a lesson one tap ends the selection even if the tool could not act, for
                // example a hammer on a cell with nothing destroyable; used is then false in
                // EndUseProp.
                const bool used = apply(tool, touch);
                MatchActionParam::EndUseProp(context, tool, used);
                m_UseProp = EPropId::None;
            }
            // While a tool is selected, touches never become swaps or taps.
            context.TouchCells.clear();
        }

        const EPropId pressed = context.UseProp;
        // Only the four tools are selected here; any other id (a booster, a stray number) is dropped.
        if (IsInLevelTool(pressed) && (!HasTutorial() || m_Tutorial->IsPropTutorialStep(pressed))) {
            if (IsTapTool(pressed)) {
                if (m_UseProp == EPropId::None) {
                    m_UseProp = pressed;
                    MatchActionParam::BeginUseProp(context, pressed);
                } else if (!HasTutorial()) {
                    if (m_UseProp == pressed) {
                        // A second press deselects.
                        MatchActionParam::EndUseProp(context, pressed, false);
                        m_UseProp = EPropId::None;
                    } else {
                        // Switching from Hammer to Dart sends one change and no EndUseProp for
                        // Hammer.
                        MatchActionParam::ChangeUseProp(context, pressed);
                        m_UseProp = pressed;
                    }
                }
                m_Tutorial->FinishClickPropTutorialIfNeed();
            } else if (pressed == EPropId::Refresh && !IsState(EState::Reshuffle)) {
                // Refresh takes over from a waiting tap tool, which is ended as unused before the
                // reshuffle starts.
                if (m_UseProp != EPropId::None) {
                    MatchActionParam::EndUseProp(context, m_UseProp, false);
                    m_UseProp = EPropId::None;
                }
                if (OnUseRefreshProp()) {
                    MatchActionParam::EndUseProp(context, EPropId::Refresh, true);
                }
                m_Tutorial->FinishClickPropTutorialIfNeed();
            }
        }
    }
    // Requests last one tick. They are cleared on the ignored-input path too, so a press made then
    // is not acted on later.
    context.ReleaseUseProp = false;
    context.UseProp = EPropId::None;
    context.IsClickMaskThisFrame = false;
}

// Both failure checks come before any effect, so a refused tap sends no action, raises no level
// event and leaves HasUseProp alone.
bool Chessboard::OnUseHammerProp(int4 clickPos) {
    Cell* cell = GetCell(int2{clickPos.x, clickPos.y});
    ChipHandle chip;
    if (cell == nullptr || !cell->TryGetFristDestroyableChip(chip)) {
        return false;
    }
    UsePropParam::Execute(m_Context, EPropId::Hammer, cell->Pos());
    DestroyParam param;
    param.Source = EDestroySource::HammerDestroy;
    param.DestroyKey = m_Context.DestroyKeyGenerator.Generate();
    param.NeedSpawnCarpet = IsCarpetLevel;
    cell->DelayDestroy(ELockSource::Hammer, m_Context.Config().PropHammerDelayFrame, chip, param,
                       DestroyDirection::All);
    if (LevelEvent* levelEvent = m_Context.GetLevelEvent()) {
        levelEvent->OnUseProp(EPropId::Hammer);
    }
    m_Context.HasUseProp = true;
    return true;
}

// Needs only an existing cell under the tap, not a destroyable chip as the hammer does, since the
// whole line is hit.
bool Chessboard::OnUseDartOrBowlingProp(int4 clickPos, EPropId propId) {
    if (GetCell(int2{clickPos.x, clickPos.y}) == nullptr) {
        return false;
    }
    const Match3Config& config = m_Context.Config();
    const bool isDart = propId == EPropId::Dart;
    // A dart crosses the whole row from its left end, a bowling ball the whole column from its bottom.
    const int2 origin = isDart ? int2{0, clickPos.y} : int2{clickPos.x, 0};
    // On a board 9 wide and 10 high, a tap at (4, 6) sends a dart from (0, 6) to (8, 6) and a
    // bowling ball from (4, 0) to (4, 9).
    const int2 end = isDart ? int2{m_Width - 1, clickPos.y} : int2{clickPos.x, m_Height - 1};
    const int32_t delay = isDart ? config.PropDartDelayFrame : config.PropBowlingDelayFrame;
    const int32_t interval = isDart ? config.PropDartIntervalFrame : config.PropBowlingIntervalFrame;

    DestroyParam param;
    param.Source = isDart ? EDestroySource::DartDestroy : EDestroySource::BowlingDestroy;
    param.DestroyKey = m_Context.DestroyKeyGenerator.Generate();
    param.NeedSpawnCarpet = IsCarpetLevel;
    // The action and the rocket get the same delay and interval, which keeps what is announced in
    // step with the destruction; change them together.
    UsePropParam::Execute(m_Context, propId, origin, end, delay, interval);
    ChipRocket::DelayExecuteRocket(delay, param, *this, origin, isDart ? ERocketType::Dart : ERocketType::Bowling,
                                   interval);
    if (LevelEvent* levelEvent = m_Context.GetLevelEvent()) {
        levelEvent->OnUseProp(propId);
    }
    m_Context.HasUseProp = true;
    return true;
}

bool Chessboard::OnUseRefreshProp() {
    if (IsState(EState::Fail | EState::Success | EState::Reshuffle)) {
        return false;
    }
    UsePropParam::Execute(m_Context, EPropId::Refresh, int2{0, 0});
    // Delay and Mode are filled in before EnterState, so the state never starts with values from
    // an earlier reshuffle.
    ReshuffleState& reshuffle = GetReshuffleState();
    reshuffle.Delay = m_Context.Config().PropReshuffleDelayFrame;
    reshuffle.Mode = EReshuffleMode::Prop;
    EnterState(EState::Reshuffle);
    m_Tutorial->FinishClickTutorialIfNeed();
    if (LevelEvent* levelEvent = m_Context.GetLevelEvent()) {
        levelEvent->OnUseProp(EPropId::Refresh);
    }
    m_Context.HasUseProp = true;
    return true;
}

// Puts each bought piece on a random unlocked cell whose first destroyable chip is a color chip.
// When the candidates run out, the remaining pieces are not placed: five pieces and three cells
// give three placements.
void Chessboard::UseProps(const std::vector<int32_t>& props) {
    ListHandle<Cell*> candidates = m_Context.GetPool().GetList<Cell*>();
    GetVaildCells(candidates, false, config::EChipType_Color);
    for (int32_t prop : props) {
        if (candidates.Count() == 0) {
            break;
        }
        if (!IsBoardBooster(static_cast<EPropId>(prop))) {
            // Checked before a chip makes way: a tool id has no piece to put there.
            platform::log::Error("[Match3] bought piece {} is no board booster; skipped", prop);
            continue;
        }
        // The cell is drawn and removed from the list, so two pieces never land on the same one.
        // Skipped ids continue before this and use up no cell.
        Cell* cell = m_Context.GetRandom().GetAndRemove(candidates.List());
        DestroyParam param;
        param.DestroyKey = m_Context.DestroyKeyGenerator.Generate();
        cell->Destroy(param, 0);
        SpawnParam spawn;
        spawn.ChipId = m_Context.Config().GetChipId(static_cast<EPropId>(prop));
        cell->Spawn(spawn);
    }
    // The early break also ends up here, so the pooled list's reference is dropped on every path.
    // A return added inside the loop would miss it.
    candidates.RemoveReference();
}

// Appends to the list without clearing it. With isWinningStreak set, cells marked IsInitBaseChip
// are passed over as well.
void Chessboard::GetVaildCells(const ListHandle<Cell*>& vaildCells, bool isWinningStreak,
                               EChipType vaildChipType) const {
    for (Cell* cell : m_CellList) {
        ChipHandle chip;
        if (cell->IsLock() || !cell->TryGetFristDestroyableChip(chip) || (isWinningStreak && cell->IsInitBaseChip)) {
            continue;
        }
        // Vertical rockets count as horizontal ones, so asking for H_Rocket finds both directions,
        // while asking for V_Rocket would match nothing.
        const EChipType chipType =
            chip.ChipType() == config::EChipType_V_Rocket ? config::EChipType_H_Rocket : chip.ChipType();
        if (chipType == vaildChipType) {
            vaildCells.Add(cell);
        }
    }
}

} // namespace orvel::match3
