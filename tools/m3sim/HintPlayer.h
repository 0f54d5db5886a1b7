#pragma once
// A player that plays the engine's own move hints, as the board view's finger would: whenever the board is
// stable and takes a move it asks the hint finder for the best swap, puts a finger down on its first cell
// and swipes onto the second in the next tick. Tutorial steps are served first (the awaited swap or tap, a
// touch for a step that waits for any, a skip for the rest); without a hint it taps a special. It stops
// when the level ends, when it has no move left to try, or after `maxMoves` moves.
//
// The hints draw only from the host's random source, never from the level's generator, and their answer
// goes straight to the player (no message): a run it plays records and replays like any other.

#include "match3/engine/core/util/Math.h"
#include "tools/m3sim/LevelSession.h"

#include <optional>
#include <utility>
#include <vector>

namespace orvel::match3 {
class Chessboard;
class IActionParam;
} // namespace orvel::match3

namespace orvel::tools::m3sim {

// What the running tutorial step awaits of a player: its swipe or tap, any touch, or a skip for a step a player
// cannot serve. None when no step runs.
struct TutorialMove {
    enum class EKind { None, Swipe, Tap, AnyTouch, Skip };
    EKind Kind = EKind::None;
    match3::int2 From{};
    match3::int2 To{}; // the swipe's second cell
};
TutorialMove GetTutorialMove(match3::Chessboard& board);

// The first cell, in scan order, whose special a tap fires.
std::optional<match3::int2> FindTappableSpecial(const match3::Chessboard& board);

// The first swap (its two cells) of the hint a frame's messages show, if one of them shows a hint.
std::optional<std::pair<match3::int2, match3::int2>> FirstHintSwap(const std::vector<match3::IActionParam*>& actions);

class HintPlayer final : public IInputSource {
public:
    explicit HintPlayer(int32_t maxMoves = 500) : m_MaxMoves(maxMoves) {}
    bool BeforeTick(LevelSession& session) override;
    bool IsDone() const override { return m_IsDone; }
    int32_t Moves() const { return m_Moves; }

private:
    struct Touch {
        match3::int2 From;
        match3::int2 To; // (-1, -1) for a tap
    };
    // The move for the board as it stands, if any.
    std::optional<Touch> ChooseMove(LevelSession& session);

    int32_t m_MaxMoves;
    int32_t m_Moves = 0;
    int32_t m_LastFrame = -1;
    // The second half of a touch, for the tick after the finger went down.
    std::optional<Touch> m_Pending;
    // Moves in a row that used no move of the level.
    int32_t m_Idle = 0;
    uint32_t m_UsedBefore = 0;
    bool m_IsDone = false;
};

} // namespace orvel::tools::m3sim
