#pragma once
// The board state FrontProp: places the pre-level boosters and the winning-streak boosters once the board
// has settled. Pre-level boosters go one at a time, each flown in by the view over `PropUseFrontFlyFrame`
// frames; then the winning-streak boosters are chosen all at once, the view plays their opening, and they
// land when the view reports it finished (Chessboard::WinningStreakState becomes OpenCompleted).
//
// A visit ends by entering Unstable. The state is entered at most once per stable entry of the board: after
// a visit, the first stable entry leaves EnableEnter false and the second allows it again, so boosters that
// found no cell are tried once the next move has settled.

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/util/Enums.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvel::match3 {

class Chessboard::FrontPropState final : public IState {
public:
    // The tutorial is kept only when it places pre-level boosters; its UI records give their cells.
    FrontPropState(Chessboard& chessboard, const config::PBTutorial* tutorial, const std::vector<EPropId>& frontProps,
                   int32_t winningStreak, const std::vector<EPropId>& winningStreakProps);

    // --- entry ---

    bool EnableEnter() const { return m_EnableEnter; }
    // Turning it on takes effect only once the stable state's entry count has reached the count the last
    // visit left; turning it off always does.
    void SetEnableEnter(bool enable);
    // Pre-level or winning-streak boosters remain.
    bool NeedUseFrontProps() const { return !m_FrontProps.empty() || !m_WinningStreakProps.empty(); }
    // No pre-level booster remains.
    bool FrontPropsUsed() const { return m_FrontProps.empty(); }

    // --- state ---

    void OnEnter() override;
    void OnExit() override {}
    void OnTick();

    // --- placement ---

    // The cell a booster lands in, or null: the tutorial's cell for a pre-level booster it places, else a
    // random plain chip (for the winning streak, off initial-random cells while others are free), else, once
    // this visit has taken a plain chip, a weaker special (kite, then rocket, then bomb).
    Cell* GetUseCell(EPropId propId, bool isWinningStreak, std::span<Cell* const> ignoreCells);
    // The level position the booster tutorial gives for the booster, if any.
    std::optional<config::PBCellPos> GetPropTutorialPos(EPropId propId) const;
    // -1 without a UI record; 0 when its ui_type is the booster's; j + 1 for the first entry j of ui_types
    // that is; else -1.
    static int32_t GetPropTutorialPosIndex(const config::PBTutorial::Step& step, EPropId propId);
    // HRocket, VRocket, Bomb and Rainbow have a UI type; other boosters none.
    static std::optional<config::PBTutorialUI::EType> GetUIType(EPropId propId);

    // --- inspection ---

    const std::vector<EPropId>& FrontProps() const { return m_FrontProps; }
    const std::vector<EPropId>& WinningStreakProps() const { return m_WinningStreakProps; }
    const std::vector<Cell*>& WinningStreakUseCells() const { return m_WinningStreakUseCells; }
    int32_t NextStableEnterTimes() const { return m_NextStableEnterTimes; }

private:
    void TickFrontProps();
    void TickWinningStreak();
    void PlaceWinningStreakProps();
    // Chooses the winning-streak cells; false when none was found.
    bool ChooseWinningStreakCells();
    void Finish();
    // A random member of the candidates of this type that is not ignored, or null.
    Cell* GetRandomCell(bool isWinningStreak, EChipType chipType, std::span<Cell* const> ignoreCells);

    Chessboard& m_Chessboard;
    std::vector<EPropId> m_FrontProps;
    const config::PBTutorial* m_Tutorial = nullptr;
    int32_t m_WinningStreak = 0;
    std::vector<EPropId> m_WinningStreakProps;
    std::vector<Cell*> m_WinningStreakUseCells;
    std::vector<SpawnParam> m_WinningStreakSpawnParams;
    bool m_EnableEnter = false;
    bool m_HasColorUseCell = false;
    int32_t m_LeftFrames = 0;
    int32_t m_NextStableEnterTimes = 0;
    int32_t m_UseFrontPropIndex = 0;
};

} // namespace orvel::match3
