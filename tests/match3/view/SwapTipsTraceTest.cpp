// The board's hint state machine against a scripted engine: each request flag the view raises is answered
// on the next frame with the script's reply, the way the engine answers on its next tick. A trace lists,
// frame by frame, the state changes, the requests, the frames and targets put on the board and the hint
// match actions the level screen receives.

#include "ViewFixture.h"

#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/view/hints/ViewSwapTips.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <vector>

namespace orvel::match3::view::test {
namespace {

using match3::test::FakePlayerProvider;
using State = ViewSwapTips::EState;

// Drives the hint state machine with scripted answers and compares what it does, frame by frame,
// with expected text. Send hands the view a state or an answer, Run answers the requests of the
// frame before and steps the view, and Observe turns the differences into one trace line.
// HintRecorder feeds booster hints into the same event list, so they stand in the line of the
// frame that caused them. State before a frame must be read ahead of any Send, or changes made by
// the answer would be missed.
const char* StateName(State state) {
    static const char* const names[] = {
        "Pause",     "Start",    "Delay", "PrepareSwapTips", "SwapTipsIn", "PreparePropTips", "PrepareRefresh",
        "NoPropTip", "WillShow", "Show",  "ShowProp",        "Interval"};
    // The enum value is the index, so the names must follow the order of EState without gaps; a
    // state added there needs its name at the same place here.
    return names[static_cast<int>(state)];
}

const char* PropName(EPropId propId) {
    switch (propId) {
    case EPropId::Hammer:
        return "Hammer";
    case EPropId::Refresh:
        return "Refresh";
    case EPropId::Dart:
        return "Dart";
    case EPropId::Bowling:
        return "Bowling";
    default:
        // An unlisted booster shows as a question mark in the trace, which then fails the
        // comparison with a readable text.
        return "?";
    }
}

struct Hint {
    int2 Pos1, Pos2;
    std::vector<int2> Poses; // empty: no cell list
};

// One engine answer: swap hints, or a booster hint, or neither.
struct Reply {
    // A default Reply has no swaps and no booster, which is the empty answer.
    std::vector<Hint> Swaps;
    EPropId PropId = EPropId::None;
    std::vector<int2> PropPoses;
    bool IsForceRefresh = false;
};
Reply Swaps(std::vector<Hint> swaps) {
    Reply reply;
    reply.Swaps = std::move(swaps);
    return reply;
}
Reply Prop(EPropId propId, std::vector<int2> poses, bool isForceRefresh = false) {
    Reply reply;
    reply.PropId = propId;
    reply.PropPoses = std::move(poses);
    reply.IsForceRefresh = isForceRefresh;
    return reply;
}

// The level screen's end of the match actions: records the booster hint each one carries.
class HintRecorder final : public IViewAction {
public:
    explicit HintRecorder(std::vector<std::string>& events) : m_Events(events) {}
    void Execute(IActionParam& param) override {
        // The cast is unchecked, so this handler may be registered for MatchAction alone.
        auto& action = static_cast<MatchActionParam&>(param);
        // Gives null when the action carries no booster hint; the event is then the bare kind
        // without a booster name.
        const auto* hint = dynamic_cast<const MatchPropHintParam*>(action.Param);
        const char* kind = action.MatchActionType == EMatchActionType::ShowPropHint   ? "ShowPropHint"
                           : action.MatchActionType == EMatchActionType::HidePropHint ? "HidePropHint"
                                                                                      : "other";
        m_Events.push_back(hint == nullptr ? std::string(kind)
                                           : fmt::format("{} {}{}", kind, PropName(hint->PropId),
                                                         hint->IsForceRefresh ? " forced" : ""));
    }

private:
    // Refers to the fixture's own event list, which Observe empties in place, so the reference
    // holds from frame to frame.
    std::vector<std::string>& m_Events;
};

class SwapTipsTraceTest : public ViewFixture {
protected:
    SwapTipsTraceTest() {
        InitBoard(9, 9);
        m_Controller->ViewSpawner()->Preload(m_Config->PreloadViews);
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
        auto recorder = std::make_unique<HintRecorder>(m_FrameEvents);
        m_Controller->SetHandler(EActionType::MatchAction, std::move(recorder));
        m_Tips = dynamic_cast<ViewSwapTips*>(m_Controller->GetHandler(EActionType::SwapTips));
        // Timed states in frames: the delay ends on its 3rd frame, a showing on its 2nd, an interval on its 1st.
        const float dt = m_Controller->DeltaTime();
        // The half frames keep the limits away from a whole number of steps, where float rounding
        // could move a change by one frame: 2 steps are below 2.5 and 3 are above it.
        m_Config->SwapTipsDelayTime = 2.5f * dt;
        m_Config->SwapTipsShowTime = 1.5f * dt;
        m_Config->SwapTipsIntervalTime = 0.5f * dt;
        // Four different counts, so a mix-up of two boosters shows in the "ask props" line.
        m_Player.PropCounts = {{EPropId::Hammer, 1}, {EPropId::Dart, 2}, {EPropId::Bowling, 3}, {EPropId::Refresh, 4}};
        Match3::PlayerProvider = &m_Player;
    }
    // Gives back the lists that Send took from the pool. They are held until here because a test
    // compares the view's list with the one it was sent.
    ~SwapTipsTraceTest() override {
        for (const Handle<RecycleList<int2>>& list : m_Lists) {
            list.RemoveReference();
        }
    }

    void Send(ESwapTipsState state, const Reply& reply = {}) {
        SwapTipsParam param;
        param.State = state;
        for (const Hint& hint : reply.Swaps) {
            SwapTipPoses tip{hint.Pos1, hint.Pos2, {}};
            // Without cells the handle stays unset, which is how a hint says that it has no cell
            // list.
            if (!hint.Poses.empty()) {
                ListHandle<int2> poses = m_MessagePool.GetList<int2>();
                poses.List().assign(hint.Poses.begin(), hint.Poses.end());
                tip.Poses = poses.GetHandle();
                m_Lists.push_back(tip.Poses);
            }
            param.SwapTipPosesList.push_back(tip);
        }
        param.PropTips.PropId = reply.PropId;
        param.PropTips.Poses = reply.PropPoses;
        param.PropTips.IsForceRefresh = reply.IsForceRefresh;
        m_Controller->ExecuteActions({&param});
    }

    // Turns a view's position into board coordinates, rounded to half a cell. The origin is the
    // middle of cell (4,4) on the 9 by 9 board: an x of -3 cell sizes gives -6 half cells, then
    // -3, then 1. A view between two cells would print as 4.5.
    static std::string Cell(const Handle<ViewChip>& view) {
        const platform::ui::Vector3 p = platform::ui::Transform::Of(view.Item->GetGameObject())->GetPosition();
        return fmt::format("({:g},{:g})", std::round(p.x / ViewController::CellSize * 2.0f) / 2.0f + 4.0f,
                           std::round(p.y / ViewController::CellSize * 2.0f) / 2.0f + 4.0f);
    }

    // Runs `frames` frames: answers of the last frame's requests, then one step of the view; one trace line
    // per frame with something to say.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++m_Frame;
            // The snapshot comes before the answers, so a change made by an answer and one made by
            // the step end up in the same line.
            const State before = m_Tips->State();
            const size_t framesBefore = m_Tips->SwapTipViews().size();
            const bool targetBefore = m_Tips->PropTipView().IsVaild();
            // The flag was set at the end of an earlier frame, which gives the one-frame lag:
            // props asked for in f4 are answered in f5, ahead of that frame's step. It is cleared
            // first, so one request takes one reply from the script.
            if (m_PendingProp) {
                m_PendingProp = false;
                Send(ESwapTipsState::Update, NextReply());
            }
            if (m_PendingSwap) {
                m_PendingSwap = false;
                Send(ESwapTipsState::Update, NextReply());
            }
            m_Controller->OnUpdate(false);
            BoardViewInputs& inputs = m_Controller->Inputs();
            if (inputs.NeedPropTipsDataThisFrame) {
                const NeedPropTipsDataParam& p = inputs.NeedPropTipsDataParam;
                m_FrameEvents.push_back(
                    fmt::format("ask props {} {} {} {}", p.HammerCount, p.DartCount, p.BowlingCount, p.RefreshCount));
                // The test plays the engine here and must lower the flag itself; left up, it would
                // be read as a new request on the next frame.
                inputs.NeedPropTipsDataThisFrame = false;
                m_PendingProp = true;
            }
            if (inputs.NeedSwapTipsDataThisFrame) {
                m_FrameEvents.push_back("ask swaps");
                inputs.NeedSwapTipsDataThisFrame = false;
                m_PendingSwap = true;
            }
            Observe(before, framesBefore, targetBefore);
        }
    }

    // Counts as a frame of its own but does not step the view, so what the trace shows for it
    // comes from the pause action alone. After 19 frames it is f20.
    void Pause() {
        ++m_Frame;
        const State before = m_Tips->State();
        const size_t framesBefore = m_Tips->SwapTipViews().size();
        const bool targetBefore = m_Tips->PropTipView().IsVaild();
        Send(ESwapTipsState::Pause);
        Observe(before, framesBefore, targetBefore);
    }

    // Compares the view with the snapshot and writes the parts in a fixed order: state, events,
    // frames, target. Just the state at the end of the frame is named; states passed through
    // within it leave no mark.
    void Observe(State before, size_t framesBefore, bool targetBefore) {
        std::string line;
        const auto add = [&line](const std::string& what) { line += (line.empty() ? "" : ", ") + what; };
        if (m_Tips->State() != before) {
            add(StateName(m_Tips->State()));
        }
        for (const std::string& event : m_FrameEvents) {
            add(event);
        }
        // Emptied even when the line matches nothing else, so an event belongs to one frame only.
        // Events raised by a Send outside Run wait here for the next Observe.
        m_FrameEvents.clear();
        const auto& views = m_Tips->SwapTipViews();
        // Only the step from some views to none counts, and below from none to some; one set
        // replaced by another within a frame would not show.
        if (framesBefore > 0 && views.empty()) {
            add("unframe");
        }
        if (framesBefore == 0 && !views.empty()) {
            std::string cells;
            for (const Handle<ViewChip>& view : views) {
                cells += Cell(view);
            }
            add("frame " + cells);
        }
        if (!targetBefore && m_Tips->PropTipView().IsVaild()) {
            add("target " + Cell(m_Tips->PropTipView()));
        }
        if (targetBefore && !m_Tips->PropTipView().IsVaild()) {
            add("untarget");
        }
        // A quiet frame writes no line but still counts, which is why the delay shows as a jump
        // from f1 to f4.
        if (!line.empty()) {
            m_Trace.push_back(fmt::format("f{} {}", m_Frame, line));
        }
    }

    // An exhausted script answers with an empty Reply, so a request beyond the script finds no
    // hints.
    Reply NextReply() {
        if (m_Replies.empty()) {
            return {};
        }
        Reply reply = m_Replies.front();
        m_Replies.pop_front();
        return reply;
    }

    FakePlayerProvider m_Player;
    ViewSwapTips* m_Tips = nullptr;
    std::deque<Reply> m_Replies;
    std::vector<std::string> m_Trace;
    std::vector<std::string> m_FrameEvents;
    std::vector<Handle<RecycleList<int2>>> m_Lists;
    bool m_PendingProp = false;
    bool m_PendingSwap = false;
    int m_Frame = 0;
};

// An idle period from Resume (frame 1) over `frames` frames, then a Pause.
struct TraceCase {
    const char* name;
    int32_t playerLevel;
    std::vector<Reply> replies; // the engine's answers, in the order of the requests
    // Leaves out the closing Pause, which the trace shows as frame frames + 1.
    int frames;
    std::vector<std::string> trace;
};

TEST_F(SwapTipsTraceTest, IdlePeriods) {
    // Three hints from one answer show the cycle: they are framed in f7, f11 and f15, and f19
    // frames the first again without a second request. A round takes 4 frames: two of Show, one of
    // Interval, one of WillShow.
    const Hint a{{1, 1}, {2, 1}, {}};
    const Hint b{{3, 3}, {3, 4}, {}};
    const Hint c{{6, 6}, {7, 6}, {}};
    // The levels 20 and 25 start with a request that offers the refresh count alone, while 5 and
    // 10 go straight to the delay. A dart keeps the row of its cells and takes the middle column,
    // so (2,3) and (5,3) give (4,3); a bowling keeps the column, so (6,1) gives (6,4).
    const TraceCase cases[] = {
        {"below level 20: delay, no booster, swap hints cycled",
         10,
         {Reply{}, Swaps({a, b, c})},
         19,
         {"f1 Delay", "f4 PreparePropTips, ask props 1 2 3 0", "f5 PrepareSwapTips, ask swaps", "f6 WillShow",
          "f7 Show, frame (1,1)(2,1)", "f9 Interval, unframe", "f10 WillShow", "f11 Show, frame (3,3)(3,4)",
          "f13 Interval, unframe", "f14 WillShow", "f15 Show, frame (6,6)(7,6)", "f17 Interval, unframe",
          "f18 WillShow", "f19 Show, frame (1,1)(2,1)", "f20 Pause, unframe"}},
        {"from level 20 the refresh check comes first; a forced refresh shows no board view",
         20,
         {Prop(EPropId::Refresh, {}, true)},
         6,
         {"f1 PrepareRefresh, ask props 0 0 0 4", "f2 ShowProp, ShowPropHint Refresh forced",
          "f7 Pause, HidePropHint Refresh forced"}},
        {"no refresh hint falls through to the delay; a dart marks its row's centre",
         25,
         {Reply{}, Prop(EPropId::Dart, {{2, 3}, {5, 3}})},
         8,
         {"f1 PrepareRefresh, ask props 0 0 0 4", "f2 Delay", "f4 PreparePropTips, ask props 1 2 3 0",
          "f5 ShowProp, ShowPropHint Dart, target (4,3)", "f9 Pause, HidePropHint Dart, untarget"}},
        {"a bowling marks its column's centre",
         5,
         {Prop(EPropId::Bowling, {{6, 1}})},
         6,
         {"f1 Delay", "f4 PreparePropTips, ask props 1 2 3 0", "f5 ShowProp, ShowPropHint Bowling, target (6,4)",
          "f7 Pause, HidePropHint Bowling, untarget"}},
        {"a hammer marks its cell",
         5,
         {Prop(EPropId::Hammer, {{2, 7}, {3, 7}})},
         6,
         {"f1 Delay", "f4 PreparePropTips, ask props 1 2 3 0", "f5 ShowProp, ShowPropHint Hammer, target (2,7)",
          "f7 Pause, HidePropHint Hammer, untarget"}},
        {"a cell list frames the first cell and the list without the second",
         5,
         {Reply{}, Swaps({Hint{{4, 4}, {4, 5}, {{4, 5}, {3, 5}, {5, 5}}}})},
         8,
         {"f1 Delay", "f4 PreparePropTips, ask props 1 2 3 0", "f5 PrepareSwapTips, ask swaps", "f6 WillShow",
          "f7 Show, frame (4,4)(3,5)(5,5)", "f9 Pause, unframe"}},
        {"an empty answer to the swap request waits for the next pause",
         5,
         {Reply{}, Reply{}},
         12,
         {"f1 Delay", "f4 PreparePropTips, ask props 1 2 3 0", "f5 PrepareSwapTips, ask swaps", "f13 Pause"}},
    };
    for (const TraceCase& test : cases) {
        SCOPED_TRACE(test.name);
        m_Player.PlayerLevel = test.playerLevel;
        // Replaces the whole script, so replies a former case did not use cannot answer this one.
        m_Replies.assign(test.replies.begin(), test.replies.end());
        m_Trace.clear();
        m_Frame = 0;
        Send(ESwapTipsState::Resume);
        // Resume alone reaches Start; the first step leaves it, so f1 already names the state
        // after it.
        EXPECT_EQ(m_Tips->State(), State::Start);
        Run(test.frames);
        Pause();
        EXPECT_EQ(m_Trace, test.trace);
        // A pause must also drop the stored hints, or the next case would begin with those of this
        // one.
        EXPECT_TRUE(m_Tips->SwapTips().empty());
        EXPECT_EQ(m_Tips->PropTips().PropId, EPropId::None);
        // A request still open at the pause must not be answered in the next case, where it would
        // use up the first reply.
        m_PendingProp = m_PendingSwap = false;
    }
}

TEST_F(SwapTipsTraceTest, AnUpdateAddsItsHintsBehindTheKeptOnesAndKeepsItsOwnLists) {
    m_Player.PlayerLevel = 5;
    Send(ESwapTipsState::Resume);
    // No frame runs between the two updates, so the second has to append to what the first left.
    Send(ESwapTipsState::Update, Swaps({Hint{{0, 0}, {1, 0}, {}}}));
    Send(ESwapTipsState::Update, Swaps({Hint{{2, 2}, {2, 3}, {{2, 3}, {1, 3}}}}));
    ASSERT_EQ(m_Tips->SwapTips().size(), 2u);
    EXPECT_EQ(m_Tips->SwapTips()[1].Pos1, (int2{2, 2}));
    // The kept list is the view's own: the engine's goes back to its pool after the frame.
    ASSERT_TRUE(m_Tips->SwapTips()[1].Poses.IsVaild());
    // The first hint had no cell list, so the last list Send made belongs to the second hint.
    EXPECT_NE(m_Tips->SwapTips()[1].Poses.Item, m_Lists.back().Item);
    // The stored copy still holds the second cell (2,3); it is left out when the cells are framed,
    // not when the answer is stored.
    EXPECT_EQ(m_Tips->SwapTips()[1].Poses.Item->List, (PoolVector<int2>{{2, 3}, {1, 3}}));
    // A copy of the handle does not keep the list alive; after the pause it must report itself as
    // invalid.
    const Handle<RecycleList<int2>> kept = m_Tips->SwapTips()[1].Poses;
    Send(ESwapTipsState::Pause);
    EXPECT_FALSE(kept.IsVaild()) << "a pause gives the kept list back";
}

TEST_F(SwapTipsTraceTest, AnUnknownStateIsRefused) {
    SwapTipsParam param;
    param.State = static_cast<ESwapTipsState>(7);
    EXPECT_THROW(m_Tips->Execute(&param), std::logic_error);
    // A booster hint travels inside a MatchActionParam and has no action type of its own, so
    // asking for one throws.
    const MatchPropHintParam hint;
    EXPECT_THROW((void)hint.ActionType(), std::logic_error);
}

} // namespace
} // namespace orvel::match3::view::test
