#pragma once
// The level's in-level tutorial as the board runs it. A step is waiting until the board first settles
// (FireTutorialIfNeed shows it), then running: only the touches it awaits pass CouldTouch, and the board
// reports each player action through the Finish* calls, of which only the awaited one ends the step. After
// a step ended by any touch or by choosing a tool the next one shows at once; after any other ending it
// waits for the board to settle again. A tutorial that only teaches pre-level boosters is not held (the
// level-start screen runs it), so such a level has no step on the board.
//
// Positions: the tutorial data holds level positions; the board converts them with Chessboard::GetPos.
// CouldTouch and the highlight lists use board positions.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/util/Enums.h"
#include "match3/engine/core/util/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::match3 {

class Context;

class Tutorial {
public:
    class IListener {
    public:
        // The tutorial has a step to show.
        virtual void OnStart() = 0;
        // The last step was finished or the tutorial was skipped.
        virtual void OnFinish() = 0;

    protected:
        ~IListener() = default;
    };

    using EFinishType = config::PBTutorialFinish::EType;

    // A tap is reported with this as its second cell.
    static constexpr int2 kTapPos{-1, -1};

    Tutorial(Context& context, IListener& listener);

    // Holds the tutorial unless it only teaches pre-level boosters; tells the listener when a step exists.
    // The data must outlive the tutorial (it is the level's own message).
    void Init(const config::PBTutorial* data);

    // The current step, or null when there is none left.
    const config::PBTutorial::Step* GetTutorialStep() const;
    bool HasTutorial() const { return GetTutorialStep() != nullptr; }
    bool IsTutorialLevel() const { return m_Data != nullptr && m_Data->steps_size() > 0; }
    bool IsPropTutorialLevel(EPropId propId) const;
    bool IsPropTutorialStep(EPropId propId) const { return HasTutorial() && IsPropTutorialLevel(propId); }
    // The first kite position of the current step, in level coordinates.
    std::optional<config::PBCellPos> GetTutorialStepKiteTarget() const;
    // The current step is shown.
    bool IsRunning() const { return m_IsRunning; }
    int32_t StepIndex() const { return m_TutorialStepIndex; }

    // Whether the board takes the touch (from, to), board positions; a tap has `to` = kTapPos and a finger
    // going down has (-10000, -10000).
    bool CouldTouch(int2 from, int2 to) const;

    // Shows the current step when one waits: highlights, hint gesture, text and UI elements go to the view.
    void FireTutorialIfNeed();
    // Ends the running step when it awaits this finish type (any type for a step without finish, any step
    // with skip). A skip ends the whole tutorial without the step-end events. False when nothing ended.
    bool FinishTutorial(EFinishType finishType, bool skip = false);
    bool SkipTutorial() { return FinishTutorial(config::PBTutorialFinish::EType_None, true); }
    // After an accepted swap: a two-way swap step, else a one-way one.
    bool FinshSwapTutorialIfNeed();
    // After a tap that fired a piece, and after a tool acted.
    bool FinishClickTutorialIfNeed() { return FinishTutorial(config::PBTutorialFinish::EType_Click); }
    // After the player chose a tool.
    bool FinishClickPropTutorialIfNeed() { return FinishTutorial(config::PBTutorialFinish::EType_ClickProp); }
    // A finger went down this frame; true when that ended the step (the frame's touches are then dropped).
    bool FinishAnyClickTutorialIfNeed() { return FinishTutorial(config::PBTutorialFinish::EType_None); }

    const std::vector<int32_t>& HighlightChips() const { return m_HighlightChips; }
    const std::vector<int2>& HighlightCells() const { return m_HighlightCells; }
    const std::vector<int32_t>& UITypes() const { return m_UITypes; }

private:
    void FillHighlights(const config::PBTutorial::Step& step);
    bool HasCell(int2 pos) const;

    Context& m_Context;
    IListener& m_Listener;
    const config::PBTutorial* m_Data = nullptr;
    int32_t m_TutorialStepIndex = 0;
    std::vector<int32_t> m_HighlightChips;
    std::vector<int2> m_HighlightCells;
    std::vector<int32_t> m_UITypes;
    bool m_IsRunning = false;
};

} // namespace orvel::match3
