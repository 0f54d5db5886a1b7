/*
 * Runs the idle-player hints as a state machine that OnUpdate advances and the engine's answers in
 * OnUpdateData push on. After OnResume it may ask for a refresh hint, then waits, asks for a
 * booster hint, and asks for swap hints only if no booster came back. Swap hints alternate between
 * Show and Interval, moving to the next hint each round, while a booster hint stays until OnPause.
 * The Prepare states wait for an answer to a request placed in the controller's inputs. OnPause
 * drops all views, lists and booster data, so each resume starts from nothing.
 */
#include "match3/view/hints/ViewSwapTips.h"

#include "match3/engine/core/interface/Match3.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/ui/effects/ParticleSystem.h"

#include <stdexcept>

namespace orvel::match3::view {

ViewSwapTips::ViewSwapTips(view::ViewController& controller) : ViewActionBase(controller) {
    m_SwapTipPoses.reserve(kSwapTipCapacity);
    m_SwapTipViews.reserve(kSwapTipCapacity);
    m_PropTipsPoses.Poses.reserve(kSwapTipCapacity);
}

ViewSwapTips::~ViewSwapTips() = default;

void ViewSwapTips::Execute(SwapTipsParam* param) {
    if (param == nullptr) {
        return;
    }
    switch (param->State) {
    case ESwapTipsState::Pause:
        OnPause();
        break;
    case ESwapTipsState::Resume:
        OnResume();
        break;
    case ESwapTipsState::Update:
        OnUpdateData(*param);
        break;
    default:
        throw std::logic_error("ViewSwapTips: hint state is not implemented");
    }
}

void ViewSwapTips::OnResume() {
    m_Time = 0.0f;
    m_State = EState::Start;
}

void ViewSwapTips::OnPause() {
    m_State = EState::Pause;
    // The views go first, because HideViews needs the booster id that is cleared below to send
    // HidePropHint. The list references dropped next are the ones OnUpdateData took for its
    // copies.
    HideViews();
    for (const SwapTipPoses& tip : m_SwapTipPoses) {
        if (tip.Poses.IsVaild()) {
            tip.Poses.RemoveReference();
        }
    }
    m_SwapTipPoses.clear();
    m_ShowTipPosIndex = 0;
    m_PropTipsPoses.Poses.clear();
    m_PropTipsPoses.PropId = EPropId::None;
    m_PropTipsPoses.IsForceRefresh = false;
}

void ViewSwapTips::OnDestroy() {
    // With the booster id cleared beforehand, the HideViews call inside OnPause sends no
    // HidePropHint during teardown.
    m_PropTipsPoses.PropId = EPropId::None;
    OnPause();
}

void ViewSwapTips::OnUpdateData(const SwapTipsParam& param) {
    if (!param.SwapTipPosesList.empty()) {
        // The engine recycles its message and lists after the frame: the kept hints get lists of our own.
        for (const SwapTipPoses& tip : param.SwapTipPosesList) {
            SwapTipPoses copy{tip.Pos1, tip.Pos2, {}};
            if (tip.Poses.IsVaild()) {
                ListHandle<int2> poses = Pool.GetList<int2>();
                poses.List().assign(tip.Poses.Item->List.begin(), tip.Poses.Item->List.end());
                copy.Poses = poses.GetHandle();
            }
            m_SwapTipPoses.push_back(copy);
        }
        if (m_State == EState::PrepareSwapTips) {
            m_State = EState::PrepareSwapTipsComplete;
        }
    } else if (param.PropTips.PropId != EPropId::None) {
        m_PropTipsPoses.Poses.insert(m_PropTipsPoses.Poses.end(), param.PropTips.Poses.begin(),
                                     param.PropTips.Poses.end());
        m_PropTipsPoses.PropId = param.PropTips.PropId;
        m_PropTipsPoses.IsForceRefresh = param.PropTips.IsForceRefresh;
        // The state moves on only if it was waiting for this answer, so a late message cannot
        // restart a paused hint.
        if (m_State == EState::PreparePropTips || m_State == EState::PrepareRefreshPropTips) {
            m_State = EState::WillShow;
        }
    } else if (m_State == EState::PreparePropTips) {
        m_State = EState::PreparePropTipsComplete;
    } else if (m_State == EState::PrepareRefreshPropTips) {
        m_State = EState::Delay;
    }
}

// Only places the request in this frame's inputs. The answer comes back later through Execute with
// the Update state.
void ViewSwapTips::RequestPropTips(const NeedPropTipsDataParam& param) {
    BoardViewInputs& inputs = ViewController.Inputs();
    inputs.NeedPropTipsDataThisFrame = true;
    inputs.NeedPropTipsDataParam = param;
}

void ViewSwapTips::OnUpdate() {
    IPlayerProvider* player = Match3::PlayerProvider;
    const auto count = [player](EPropId propId) { return player != nullptr ? player->GetPropCount(propId) : 0; };
    switch (m_State) {
    case EState::Start:
        // Without a player or below the refresh level, the refresh request is skipped and the
        // delay starts directly.
        if (player == nullptr || player->GetLevel() < kRefreshHintLevel) {
            m_State = EState::Delay;
        } else {
            NeedPropTipsDataParam param;
            param.RefreshCount = count(EPropId::Refresh);
            RequestPropTips(param);
            m_State = EState::PrepareRefreshPropTips;
        }
        break;
    case EState::Delay:
        m_Time += ViewController.DeltaTime();
        if (m_Time > Config.SwapTipsDelayTime) {
            NeedPropTipsDataParam param;
            param.HammerCount = count(EPropId::Hammer);
            param.DartCount = count(EPropId::Dart);
            param.BowlingCount = count(EPropId::Bowling);
            RequestPropTips(param);
            m_Time = 0.0f;
            m_State = EState::PreparePropTips;
        }
        break;
    case EState::PrepareSwapTipsComplete:
        m_State = EState::WillShow;
        break;
    case EState::PreparePropTipsComplete:
        if (m_PropTipsPoses.PropId != EPropId::None) {
            m_State = EState::WillShow;
        } else {
            ViewController.Inputs().NeedSwapTipsDataThisFrame = true;
            m_State = EState::PrepareSwapTips;
        }
        break;
    // Shows the hint and picks the state that follows. ShowProp has no timer, while Show and
    // Interval lead back here, where ShowViews takes the next swap hint.
    case EState::WillShow:
        ShowViews();
        m_Time = 0.0f;
        m_State = m_PropTipsPoses.PropId != EPropId::None ? EState::ShowProp : EState::Show;
        break;
    case EState::Show:
        m_Time += ViewController.DeltaTime();
        if (m_Time > Config.SwapTipsShowTime) {
            m_Time = 0.0f;
            HideViews();
            m_State = EState::Interval;
        }
        break;
    case EState::Interval:
        m_Time += ViewController.DeltaTime();
        if (m_Time > Config.SwapTipsIntervalTime) {
            m_Time = 0.0f;
            m_State = EState::WillShow;
        }
        break;
    case EState::Pause:
    case EState::PrepareSwapTips:
    case EState::PreparePropTips:
    case EState::PrepareRefreshPropTips:
    case EState::ShowProp:
        break;
    }
}

// The one member parameter is refilled before each send, so showing and hiding carry the same
// booster data.
void ViewSwapTips::SendPropHint(EMatchActionType matchActionType) {
    m_PropHintParam.PropId = m_PropTipsPoses.PropId;
    m_PropHintParam.IsForceRefresh = m_PropTipsPoses.IsForceRefresh;
    ViewController.ExecuteMatchAction(matchActionType, &m_PropHintParam);
}

// Swap hints take precedence over a booster hint. The booster action is sent even when no view was
// spawned, so a booster without a board frame is still announced.
void ViewSwapTips::ShowViews() {
    if (m_SwapTipPoses.empty()) {
        if (m_PropTipsPoses.PropId != EPropId::None && !m_PropTipsPoses.Poses.empty()) {
            m_PropTipView = SpawnView(m_PropTipsPoses.PropId, m_PropTipsPoses.Poses.front());
        }
        if (m_PropTipsPoses.PropId != EPropId::None) {
            SendPropHint(EMatchActionType::ShowPropHint);
        }
        return;
    }
    // Wraps around after the last hint: with three hints the index runs 0, 1, 2 and then starts
    // again at 0.
    if (m_ShowTipPosIndex >= static_cast<int>(m_SwapTipPoses.size())) {
        m_ShowTipPosIndex = 0;
    }
    const SwapTipPoses& tip = m_SwapTipPoses[static_cast<size_t>(m_ShowTipPosIndex)];
    const auto frame = [this](int2 pos) {
        Handle<ViewChip> view = SpawnView(pos);
        if (view.IsVaild()) {
            m_SwapTipViews.push_back(view);
        }
    };
    frame(tip.Pos1);
    // With a cell list, Pos2 is left out: for Pos2 (2,4) and the list (1,4), (2,4), (3,4), the
    // frames stand on Pos1, (1,4) and (3,4). Without a list, Pos1 and Pos2 are framed.
    if (tip.Poses.IsVaild()) {
        for (const int2& pos : tip.Poses.Item->List) {
            if (pos != tip.Pos2) {
                frame(pos);
            }
        }
    } else {
        frame(tip.Pos2);
    }
    ++m_ShowTipPosIndex;
}

void ViewSwapTips::HideViews() {
    // Only valid handles were stored by ShowViews, so each one can give its reference back without
    // a check.
    for (const Handle<ViewChip>& view : m_SwapTipViews) {
        view.RemoveReference();
    }
    m_SwapTipViews.clear();
    if (m_PropTipView.IsVaild()) {
        m_PropTipView.RemoveReference();
    }
    m_PropTipView = {};
    if (m_PropTipsPoses.PropId != EPropId::None) {
        SendPropHint(EMatchActionType::HidePropHint);
    }
}

Handle<ViewChip> ViewSwapTips::SpawnView(int2 pos) {
    Handle<ViewChip> view = ViewSpawner->SpawnViewByReference<ViewChip>(Config.ChoseView);
    if (view.IsVaild()) {
        view.Item->SetPosition(GetPos(pos));
        view.Item->SetGrade(0);
    }
    return view;
}

// A Hammer frame sits on its cell, a Dart frame in the middle of its row and a Bowling frame in
// the middle of its column. A width of 8 gives the middle 3.5, and a width of 9 gives 4. Other
// boosters get an empty handle.
Handle<ViewChip> ViewSwapTips::SpawnView(EPropId propId, int2 pos) {
    const std::string* asset = nullptr;
    platform::ui::Vector3 position;
    switch (propId) {
    case EPropId::Hammer:
        asset = &Config.MatchHintSingleView;
        position = GetPos(pos);
        break;
    case EPropId::Dart:
        asset = &Config.MatchHintHorizontalView;
        position = GetPos((static_cast<float>(ViewController.Width()) - 1.0f) / 2.0f, static_cast<float>(pos.y));
        break;
    case EPropId::Bowling:
        asset = &Config.MatchHintVerticalView;
        position = GetPos(static_cast<float>(pos.x), (static_cast<float>(ViewController.Height()) - 1.0f) / 2.0f);
        break;
    default:
        return {};
    }
    Handle<ViewChip> view = ViewSpawner->SpawnViewByReference<ViewChip>(*asset);
    if (!view.IsVaild()) {
        return view;
    }
    view.Item->SetPosition(position);
    // The particles are cleared after the move, so that none left from before it stay visible at
    // the old place.
    if (ViewConfig* viewConfig = view.Item->GetViewConfig()) {
        for (platform::ui::WorldRenderer* renderer : viewConfig->m_ParticleSystemRenderers) {
            if (auto* particles = dynamic_cast<platform::ui::ParticleSystem*>(renderer)) {
                particles->Clear(false);
            }
        }
    }
    return view;
}

ORVEL_VIEW_ACTION(EActionType::SwapTips, ViewSwapTips)

} // namespace orvel::match3::view
