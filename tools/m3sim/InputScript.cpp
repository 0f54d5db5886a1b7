/*
 * Turns script text into timed inputs and plays them, and also holds a bot that plays by trying
 * swaps in turn. ParseInputScript checks the whole text before anything runs and yields steps in
 * file order; ScriptInput then applies them strictly in that order, so a step that is not due
 * holds back those behind it. ScanBot shares only the BeforeTick contract: add input to the
 * context and return true if anything was fed.
 */
#include "tools/m3sim/InputScript.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "tools/m3sim/ReplayDriver.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

namespace orvel::tools::m3sim {

using match3::PBLevelReplayDef;

namespace {

// Accepts one leading '+', which std::from_chars would refuse, and requires the whole text to be
// consumed: "+12" gives 12, while "12x", "+" and an empty text fail. Out-of-range numbers fail as
// well.
bool ToInt(std::string_view text, int32_t& value) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// One script keyword, the replay record type it becomes and the exact count of numbers it takes.
// Several keywords may share a type and differ only in how the parser fills the second cell.
struct Kind {
    const char* Name;
    PBLevelReplayDef::ERecordType Type;
    int Args;
};

constexpr Kind kKinds[] = {
    {"swap", PBLevelReplayDef::TouchCell, 4},
    {"touch", PBLevelReplayDef::TouchCell, 4},
    {"tap", PBLevelReplayDef::TouchCell, 2},
    {"press", PBLevelReplayDef::TouchCell, 2},
    {"prop", PBLevelReplayDef::UseProp, 1},
    {"release", PBLevelReplayDef::ReleaseUseProp, 0},
    {"mask", PBLevelReplayDef::ClickMaskThisFrame, 0},
    {"addstep", PBLevelReplayDef::AddStep, 1},
    {"cheat", PBLevelReplayDef::CheatState, 1},
    {"skiptutorial", PBLevelReplayDef::SkipTutorialThisFrame, 0},
    {"touchframe", PBLevelReplayDef::TouchThisFrame, 0},
    {"streak", PBLevelReplayDef::WinningStreak, 0},
    {"flygoal", PBLevelReplayDef::FlyGoal, 1},
};

} // namespace

const char* InputScriptHelp() {
    return R"(Input script: one input per line; '#' starts a comment, blank lines are skipped.
  WHEN KIND ARGS...
WHEN: a tick number (the tick that reads the input; 0 is the first), +N (N ticks after the
      previous input; +0 is the same tick), or ready (the first tick after the previous input's
      at which the board has settled and takes a move).
KIND ARGS (cells in board coordinates, x from the left, y from the bottom row):
  swap X1 Y1 X2 Y2    a swipe from a cell onto its neighbour
  tap X Y             a touch released on the cell without a swipe
  press X Y           a touch beginning on the cell
  touch X1 Y1 X2 Y2   a raw touch entry
  prop ID             choose tool ID (5 hammer, 6 shuffle, 7 dart, 8 bowling)
  release             put the chosen tool down
  mask                a click on the dark mask of a chosen tool
  addstep N           a continue with N more moves
  cheat N             a debug state (1: complete the goals, 2: one move left)
  skiptutorial | touchframe | streak | flygoal N
Example:
  ready swap 3 4 4 4
  +30 tap 2 2
)";
}

std::optional<std::vector<ScriptStep>> ParseInputScript(std::string_view text, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream stream{std::string(text)};
    std::string line;
    int32_t number = 0;
    while (std::getline(stream, line)) {
        ++number;
        // The cut happens wherever '#' stands, so a comment may follow an input on the same line.
        // Lines are still counted when skipped, which keeps error numbers equal to those in the
        // file.
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) {
            tokens.push_back(word);
        }
        if (tokens.empty()) {
            continue;
        }
        auto fail = [&](std::string_view why) {
            error = fmt::format("line {}: {}", number, why);
            return std::nullopt;
        };
        if (tokens.size() < 2) {
            return fail("expected WHEN KIND ARGS");
        }
        ScriptStep step;
        step.Line = number;
        const std::string& when = tokens[0];
        if (when == "ready") {
            // The sign check catches "-3" and also "+-3", since ToInt strips the plus and reads
            // the rest as negative.
            step.When = ScriptStep::EWhen::Ready;
        } else if (!ToInt(when, step.Value) || step.Value < 0) {
            return fail(fmt::format("'{}' is not a tick, +N or ready", when));
        } else {
            // ToInt has dropped the sign from the value, so the token decides: "+30" is 30 ticks
            // after the previous input, "30" is tick 30.
            step.When = when.front() == '+' ? ScriptStep::EWhen::After : ScriptStep::EWhen::Frame;
        }
        const Kind* kind = nullptr;
        for (const Kind& k : kKinds) {
            if (tokens[1] == k.Name) {
                kind = &k;
            }
        }
        if (kind == nullptr) {
            return fail(fmt::format("unknown input '{}'", tokens[1]));
        }
        // WHEN and KIND make up the 2: "swap" needs six tokens in all, "release" exactly two. This
        // also keeps the argument loop inside `tokens`.
        if (static_cast<int>(tokens.size()) != 2 + kind->Args) {
            return fail(fmt::format("'{}' takes {} numbers", kind->Name, kind->Args));
        }
        int32_t args[4] = {};
        for (int i = 0; i < kind->Args; ++i) {
            // Negative arguments are allowed, but a '+' is refused here because it has a meaning
            // only in WHEN.
            if (!ToInt(tokens[2 + i], args[i]) || tokens[2 + i].front() == '+') {
                return fail(fmt::format("'{}' is not a number", tokens[2 + i]));
            }
        }
        step.Input.set_type(kind->Type);
        const std::string_view name = kind->Name;
        if (name == "prop" && !match3::IsInLevelTool(static_cast<match3::EPropId>(args[0]))) {
            return fail(fmt::format("'{}' is not a tool (5 hammer, 6 shuffle, 7 dart, 8 bowling)", args[0]));
        }
        // The second cell tells the touches apart: -1 for a tap, -10000 for a press, the same pair
        // HintPlayer sends when its finger goes down. Other kinds leave unused values at 0.
        if (name == "tap") {
            args[2] = args[3] = -1;
        } else if (name == "press") {
            args[2] = args[3] = -10000;
        }
        step.Input.set_x1(args[0]);
        step.Input.set_y1(args[1]);
        step.Input.set_x2(args[2]);
        step.Input.set_y2(args[3]);
        steps.push_back(step);
    }
    return steps;
}

bool ScriptInput::BeforeTick(LevelSession& session) {
    const int32_t frame = session.Ticks();
    bool fed = false;
    // Several steps can fire in one call, as with "+0" or a tick number already passed: if "ready"
    // fired at tick 25, a following "10" is due at once in the same tick.
    while (m_Next < m_Steps.size()) {
        const ScriptStep& step = m_Steps[m_Next];
        bool due = false;
        switch (step.When) {
        case ScriptStep::EWhen::Frame:
            due = frame >= step.Value;
            break;
        case ScriptStep::EWhen::After:
            // m_LastFrame is -1 before the first input; raising it to 0 makes an opening "+5" mean
            // tick 5 and not tick 4.
            due = frame >= std::max(m_LastFrame, 0) + step.Value;
            break;
        case ScriptStep::EWhen::Ready:
            // Strictly later than the previous input, because the board may still look ready in
            // the tick where that input was just queued.
            due = frame > m_LastFrame && session.IsReadyForInput();
            break;
        }
        if (!due) {
            break;
        }
        ReplayDriver::Apply(step.Input, session.Ctx());
        m_LastFrame = frame;
        ++m_Next;
        fed = true;
    }
    return fed;
}

// Looking only right and up lists each neighbouring pair once. A missing cell gives null from
// GetCell, so edges and holes produce no pair.
void ScanBot::BuildPairs(const match3::Context& context) {
    const match3::Chessboard& board = context.GetChessboard();
    for (const match3::Cell* cell : board.Cells()) {
        const match3::int2 pos = cell->Pos();
        if (board.GetCell(match3::int2{pos.x + 1, pos.y}) != nullptr) {
            m_Pairs.push_back({pos.x, pos.y, pos.x + 1, pos.y});
        }
        if (board.GetCell(match3::int2{pos.x, pos.y + 1}) != nullptr) {
            m_Pairs.push_back({pos.x, pos.y, pos.x, pos.y + 1});
        }
    }
}

bool ScanBot::BeforeTick(LevelSession& session) {
    if (m_IsDone) {
        return false;
    }
    // Built on the first call, when the board exists, and kept for the run. A board without
    // neighbouring cells ends the bot at once, which also keeps the modulo below from dividing by
    // zero.
    if (m_Pairs.empty()) {
        BuildPairs(session.Ctx());
        if (m_Pairs.empty()) {
            m_IsDone = true;
            return false;
        }
        m_CycleStartSteps = session.Ctx().GetChessboard().UseStepCount;
    }
    if (session.IsFinished() || m_Attempts >= m_MaxAttempts) {
        m_IsDone = true;
        return false;
    }
    const match3::Chessboard& board = session.Ctx().GetChessboard();
    if (session.IsSettled() && board.IsState(match3::Chessboard::EState::Stable) && board.IsNeedIgnoreInput()) {
        m_IsDone = true; // settled, and the level takes no more moves
        return false;
    }
    const int32_t frame = session.Ticks();
    if (frame <= m_LastFrame || !session.IsReadyForInput()) {
        return false;
    }
    const uint32_t used = session.Ctx().GetChessboard().UseStepCount;
    // The count is compared before the end-of-cycle test so that a move made by the cycle's last
    // swap still counts. With 4 pairs, if pair 1 used a move, the new cycle starts at 2 and ends
    // once 2, 3, 0 and 1 have all been tried in vain.
    if (used != m_CycleStartSteps) {
        // A move went through: a new cycle starts at the current pair.
        m_CycleStartSteps = used;
        m_CycleStart = m_Next;
    } else if (m_Attempts > 0 && m_Next == m_CycleStart) {
        m_IsDone = true; // a whole cycle without a move
        return false;
    }
    const Pair& pair = m_Pairs[m_Next];
    session.Ctx().TouchCells.push_back({pair.X1, pair.Y1, pair.X2, pair.Y2});
    m_Next = (m_Next + 1) % m_Pairs.size();
    ++m_Attempts;
    m_LastFrame = frame;
    return true;
}

} // namespace orvel::tools::m3sim
