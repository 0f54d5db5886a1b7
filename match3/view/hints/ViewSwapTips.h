#pragma once
// The board's hints once it has been still for a while: a booster from the player's stock that would
// help (its button glows on the level screen, its target is marked on the board) or, failing that, the
// swaps that make a match, framed one after another. The view does not search the board: it raises the
// controller's request flags, which the engine reads on its next tick, and takes the answers as SwapTips
// messages. The controller builds the one instance, routes the SwapTips messages to it and calls OnUpdate
// every unpaused frame after the touches and delayed ticks.
//
//   Resume -> Start -> (player level 20 and up: refresh check) -> Delay (SwapTipsDelayTime)
//          -> booster check -> ShowProp (until the next Pause) or swap hints
//          -> Show (SwapTipsShowTime) -> Interval (SwapTipsIntervalTime) -> the next swap hint ...
//   Pause at any time: the views go, the kept hints are let go.

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/view/core/ViewActionBase.h"
#include "match3/view/hints/MatchPropHintParam.h"

#include <vector>

namespace orvel::match3::view {

class ViewSwapTips final : public ViewActionBase<SwapTipsParam> {
public:
    enum class EState : int32_t {
        Pause = 0,
        Start = 1,
        Delay = 2,
        PrepareSwapTips = 3,
        PrepareSwapTipsComplete = 4,
        PreparePropTips = 5,
        PrepareRefreshPropTips = 6,
        PreparePropTipsComplete = 7,
        WillShow = 8,
        Show = 9,
        ShowProp = 10,
        Interval = 11,
    };
    // Below this player level the refresh booster is never hinted at the start of an idle period.
    static constexpr int32_t kRefreshHintLevel = 20;
    // Hints kept and frames shown without growing the lists (a board offers a few dozen moves at most).
    static constexpr size_t kSwapTipCapacity = 48;

    explicit ViewSwapTips(view::ViewController& controller);
    ~ViewSwapTips() override;

    // Pause, Resume or Update; any other state throws.
    void Execute(SwapTipsParam* param) override;
    void OnUpdate();
    void OnPause();
    void OnResume();
    void OnUpdateData(const SwapTipsParam& param);
    void ShowViews();
    void HideViews();
    // Level end: the views and kept lists go back without a word to the level screen.
    void OnDestroy();
    // A frame of a swap-hint cell.
    Handle<ViewChip> SpawnView(int2 pos);
    // The target of a booster hint: a cell (hammer), its row (dart) or its column (bowling).
    Handle<ViewChip> SpawnView(EPropId propId, int2 pos);

    EState State() const { return m_State; }
    const std::vector<SwapTipPoses>& SwapTips() const { return m_SwapTipPoses; }
    const std::vector<Handle<ViewChip>>& SwapTipViews() const { return m_SwapTipViews; }
    const PropTipsPoses& PropTips() const { return m_PropTipsPoses; }
    const Handle<ViewChip>& PropTipView() const { return m_PropTipView; }

private:
    void RequestPropTips(const NeedPropTipsDataParam& param);
    void SendPropHint(EMatchActionType matchActionType);

    float m_Time = 0.0f;
    EState m_State = EState::Pause;
    int m_ShowTipPosIndex = 0;
    std::vector<SwapTipPoses> m_SwapTipPoses;
    std::vector<Handle<ViewChip>> m_SwapTipViews;
    PropTipsPoses m_PropTipsPoses;
    Handle<ViewChip> m_PropTipView;
    MatchPropHintParam m_PropHintParam;
};

} // namespace orvel::match3::view
