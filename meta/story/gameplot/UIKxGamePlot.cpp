/*
 * Loads, checks and runs the step list of a plot panel, and decides when the closed panel may be
 * disposed of. OnOpen picks the address and starts LoadAndRun, which parses the asset, checks its
 * targets, binds the buttons and walks the steps through RunSteps. Buttons and drag items reach a
 * waiting step through m_AwaitedEvents and m_FiredEvent. OnClose stops the routine and
 * OnCloseCompleted finishes the task that the plot awaits.
 */
#include "meta/story/gameplot/UIKxGamePlot.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "ui/framework/seams/UIServices.h"

#include <algorithm>

namespace orvel::meta::story::gameplot {

namespace log = platform::log;

void UIKxGamePlot::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxGamePlot>("UIKxGamePlot", "UIBase")
        .Field("m_Graph", &UIKxGamePlot::m_Graph);
}

void UIKxGamePlot::Init(CloseEnd onCloseEnd, std::string uiName, platform::assets::InstantiateHandle handle,
                        std::any param, std::any state) {
    // The manager's close end is held back here and the base gets OnCloseEnd in its place, so that
    // a step panel can outlast its closing.
    m_CloseEnd = std::move(onCloseEnd);
    m_ReleaseAsked = false;
    // The panel owns the wrapper, so it never outlives the panel.
    UIBase::Init([this](UIBase& panel) { OnCloseEnd(panel); }, std::move(uiName), std::move(handle), std::move(param),
                 std::move(state));
}

void UIKxGamePlot::OnCloseEnd(UIBase& panel) {
    // A step panel stays for the plot manager, which releases it when it clears the step panels.
    if (m_PlotData != nullptr && m_PlotData->id() != 0 && !m_ReleaseAsked) {
        return;
    }
    // Emptied before the call, so the close end runs at most once per Init. Nothing touches the
    // panel after the call, since it may be what disposes of it.
    if (CloseEnd end = std::exchange(m_CloseEnd, {})) {
        end(panel);
    }
}

void UIKxGamePlot::Release() {
    // Set before anything else, because OnCloseEnd reads it: without it a step panel would return
    // early there and stay alive.
    m_ReleaseAsked = true;
    switch (GetUIState()) {
    case EUIState::Closed:
        OnCloseEnd(*this);
        break;
    case EUIState::Closing:
        break; // the close end disposes of it
    default:
        Close();
        break;
    }
}

void UIKxGamePlot::OnOpen() {
    // Made before anything else happens in the open, so Task() does not hand out the finished task
    // of an earlier open.
    m_Source = platform::TaskCompletionSource<void>();
    UIBase::OnOpen();
    m_Result = true;
    m_IsNeedSkip = false;
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing;
    // the three fields then keep their values.
    if (const auto* param = std::any_cast<OpenParam>(&Param())) {
        m_PlotData = param->PlotData;
        m_Replay = param->Replay;
        m_PlotIndex = param->PlotIndex;
    }
    std::string address;
    // The step's own list wins over the prefab's. A backgroundpic of "choice.json" gives
    // "PlotGraph/choice.json", while m_Graph is used as the full address, with no folder added.
    if (m_PlotData != nullptr && !m_PlotData->backgroundpic().empty()) {
        address = std::string(kGraphFolder) + m_PlotData->backgroundpic();
    } else {
        address = m_Graph;
    }
    if (address.empty()) {
        OnNoGraph();
        return;
    }
    m_Run = StartRoutine(LoadAndRun(std::move(address)));
}

void UIKxGamePlot::OnNoGraph() {
    log::Warning("[Plot] {}: no step list to run: closed", UIName());
    Close();
}

void UIKxGamePlot::OnClose() {
    // The routine may be stopped in the middle of a load and then never reaches its own
    // ReleaseGraph, so the handle is given back here. With no awaited names left, TriggerEvent
    // drops late clicks and drops.
    StopRoutine(m_Run);
    m_AwaitedEvents.clear();
    ReleaseGraph();
    UIBase::OnClose();
}

void UIKxGamePlot::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    m_Source.TrySetResult();
}

void UIKxGamePlot::OnDestroy() {
    ReleaseGraph();
    UIBase::OnDestroy();
}

// Called after parsing, on close and on destroy. Clearing both members makes a repeated call do
// nothing, so a handle goes back once, to the catalog it came from.
void UIKxGamePlot::ReleaseGraph() {
    if (m_GraphCatalog != nullptr && m_GraphHandle.IsValid()) {
        m_GraphCatalog->Release(m_GraphHandle);
    }
    m_GraphHandle = {};
    m_GraphCatalog = nullptr;
}

void UIKxGamePlot::TriggerEvent(std::string_view name) {
    // The first awaited event wins until the waiting step picks it up: if pick_warm and pick_cool
    // both arrive before that, the second is dropped. An empty m_FiredEvent stands for no event,
    // which works because Parse refuses empty names.
    if (m_FiredEvent.empty() &&
        std::find(m_AwaitedEvents.begin(), m_AwaitedEvents.end(), name) != m_AwaitedEvents.end()) {
        m_FiredEvent = name;
    }
}

void UIKxGamePlot::Refuse(const std::string& address, const std::string& reason) {
    log::Error("[Plot] {}: step list {} refused ({}): the panel closes and the plot goes on", UIName(), address,
               reason);
    m_Result = true;
    Close();
}

// Has to pass before the buttons are bound: LoadAndRun then uses Find and GetComponent on each
// button path without testing for null.
std::string UIKxGamePlot::CheckTargets(const PlotGraph& graph) const {
    const platform::GameObject* root = GetGameObject();
    for (const auto& [path, event] : graph.buttons) {
        const platform::GameObject* button = root->Find(path);
        if (button == nullptr || button->GetComponent<platform::ui::Button>() == nullptr) {
            return "no button " + path;
        }
    }
    std::string problem;
    graph.ForEachStep([&](const PlotGraphStep& step) {
        // ForEachStep cannot be stopped early, so once a problem is found the remaining visits
        // return at once and the first one is reported. Steps without a target, such as wait, are
        // passed over too.
        if (!problem.empty() || step.target.empty()) {
            return;
        }
        const platform::GameObject* target = root->Find(step.target);
        if (target == nullptr) {
            problem = "no object " + step.target;
            return;
        }
        // Mirrors the choice RunSteps makes: a clip of that name, else an Animator. For an
        // Animator only its presence is checked, not whether it knows the trigger.
        if (step.action == PlotGraphAction::Play) {
            const auto* animation = target->GetComponent<platform::ui::Animation>();
            if ((animation == nullptr || animation->GetClip(step.animation) == nullptr) &&
                target->GetComponent<platform::ui::Animator>() == nullptr) {
                problem = "no animation " + step.animation + " on " + step.target;
            }
        }
    });
    return problem;
}

platform::Routine UIKxGamePlot::LoadAndRun(std::string address) {
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    // Looked up, never joined to a path: a step naming anything outside the catalog runs nothing.
    if (catalog == nullptr || catalog->Find(address) == nullptr) {
        Refuse(address, "not in the catalog");
        co_return;
    }
    m_GraphCatalog = catalog;
    // Kept in a member rather than a local, so that OnClose and OnDestroy can return the asset
    // while this routine is suspended in the await.
    m_GraphHandle = catalog->LoadAssetAsync(address);
    co_await m_GraphHandle;
    if (m_GraphHandle.Status() != platform::assets::AsyncStatus::Succeeded || m_GraphHandle.Result() == nullptr) {
        Refuse(address, "it did not load");
        co_return;
    }
    std::string error;
    std::optional<PlotGraph> graph = PlotGraph::Parse(m_GraphHandle.Result()->bytes, error);
    // The panel runs its own copy: the asset goes back at once.
    ReleaseGraph();
    if (!graph) {
        Refuse(address, error);
        co_return;
    }
    if (std::string problem = CheckTargets(*graph); !problem.empty()) {
        Refuse(address, problem);
        co_return;
    }
    m_RunningGraph = std::make_shared<const PlotGraph>(std::move(*graph));
    for (const auto& [path, event] : m_RunningGraph->buttons) {
        GetGameObject()->Find(path)->GetComponent<platform::ui::Button>()->OnClick().AddListener(
            [ref = platform::ObjectRef<UIKxGamePlot>(this), event = event] {
                if (UIKxGamePlot* self = ref.Get()) {
                    self->TriggerEvent(event);
                }
            });
    }
    // Kept alive by the member while the nested routines run.
    const std::shared_ptr<const PlotGraph> running = m_RunningGraph;
    co_await RunSteps(&running->steps);
    // The list may have closed the panel itself; only a panel that is still opening or open is
    // closed here.
    if (GetUIState() == EUIState::Opening || GetUIState() == EUIState::Opened) {
        Close();
    }
}

// The caller owns the steps and must keep them alive across each await. LoadAndRun does so with
// `running`, even if the member is replaced meanwhile; a branch is part of the same graph.
platform::Routine UIKxGamePlot::RunSteps(const std::vector<PlotGraphStep>* steps) {
    for (const PlotGraphStep& step : *steps) {
        // A close step inside a branch ends only the nested RunSteps. The enclosing list resumes
        // after its await, and this check keeps it from running its next step on a closing panel.
        if (GetUIState() == EUIState::Closing || GetUIState() == EUIState::Closed) {
            co_return;
        }
        // Looked up again for each step, since an object that passed CheckTargets may have gone
        // during a wait; the step then does nothing.
        platform::GameObject* target = step.target.empty() ? nullptr : GetGameObject()->Find(step.target);
        switch (step.action) {
        case PlotGraphAction::Show:
        case PlotGraphAction::Hide:
            if (target != nullptr) {
                target->SetActive(step.action == PlotGraphAction::Show);
            }
            break;
        case PlotGraphAction::Play:
            if (target != nullptr) {
                auto* animation = target->GetComponent<platform::ui::Animation>();
                if (animation != nullptr && animation->GetClip(step.animation) != nullptr) {
                    animation->Play(step.animation);
                } else if (auto* animator = target->GetComponent<platform::ui::Animator>()) {
                    animator->SetEnabled(true);
                    animator->SetTrigger(step.animation);
                }
            }
            break;
        case PlotGraphAction::Wait:
            co_await platform::Seconds{step.seconds};
            break;
        case PlotGraphAction::WaitEvent: {
            // Cleared before the names are set, so an event left over from an earlier run cannot
            // end this wait at once.
            m_FiredEvent.clear();
            m_AwaitedEvents.clear();
            for (const auto& branch : step.branches) {
                m_AwaitedEvents.push_back(branch.first);
            }
            co_await platform::Until{[this] { return !m_FiredEvent.empty(); }};
            // Taken into a local because the branch may contain a waitEvent of its own, which
            // reuses both members while this loop still compares names.
            const std::string fired = std::exchange(m_FiredEvent, {});
            m_AwaitedEvents.clear();
            for (const auto& branch : step.branches) {
                if (branch.first == fired && !branch.second.empty()) {
                    co_await RunSteps(&branch.second);
                }
            }
            break;
        }
        case PlotGraphAction::SetResult:
            m_Result = step.value;
            break;
        case PlotGraphAction::SetSkip:
            m_IsNeedSkip = step.value;
            break;
        case PlotGraphAction::Close:
            Close();
            co_return;
        }
    }
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

} // namespace orvel::meta::story::gameplot
