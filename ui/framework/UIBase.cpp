/*
 * Runs a panel through its states. OnOpen, OnReopen and OnClose choose the next state by whether
 * the animator has a matching animation, and EnterState performs the change: touch blocking,
 * animator, events and hooks. With an animation the panel waits in Opening or Closing until
 * OnAnimationEnd moves it on. Init has to come before OnOpen, since it resets the state and
 * supplies the name and the close-end callback that later steps use.
 */
#include "ui/framework/UIBase.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/AnimatorHash.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/PrefabLoader.h"

#include <algorithm>

namespace orvel::ui {

using platform::ui::Animator;

void UIBase::RegisterType() {
    // "UIWidget" is the base entry, so a prefab panel has that type's fields besides these.
    platform::ui::ComponentRegistry::Register<UIBase>("UIBase", "UIWidget")
        .Field("m_OpenSound", &UIBase::m_OpenSound)
        .Field("m_OpenSound2", &UIBase::m_OpenSound2)
        .Field("m_CloseSound", &UIBase::m_CloseSound)
        .Field("m_CloseSound2", &UIBase::m_CloseSound2)
        .Field("m_Canvas", &UIBase::m_Canvas);
}

void UIBase::Awake() {
    UIWidget::Awake();
    if (auto* animator = GetComponent<Animator>()) {
        m_Animator = animator;
        // Every behaviour whose type is not Close counts as an open animation. A panel whose
        // animator has no such behaviours keeps both flags false and skips Opening and Closing.
        for (const UIStateMachineBehaviour* behaviour : animator->GetBehaviours<UIStateMachineBehaviour>()) {
            if (behaviour->GetStateType() == UIStateMachineBehaviour::EStateType::Close) {
                m_HasCloseAnimation = true;
            } else {
                m_HasOpenAnimation = true;
            }
        }
    }
    m_GraphicRaycaster = GetComponent<platform::ui::GraphicRaycaster>();
}

void UIBase::Init(CloseEnd onCloseEnd, std::string uiName, platform::assets::InstantiateHandle handle, std::any param,
                  std::any state) {
    // Assigned directly, not through EnterState, so no hook runs. The reset matters for an
    // instance used again: EnterState ignores a change to the state it is already in.
    m_UIState = EUIState::None;
    m_CloseEnd = std::move(onCloseEnd);
    m_UIName = std::move(uiName);
    m_Handle = std::move(handle);
    SetUiParam(std::move(param), std::move(state));
}

void UIBase::SetUiParam(std::any param, std::any state) {
    m_Param = std::move(param);
    m_State = std::move(state);
}

void UIBase::OnOpen() {
    EnterState(m_HasOpenAnimation ? EUIState::Opening : EUIState::Opened);
    PostOpenSounds();
}

// A panel already Opened that has no open animation stays in its state, so no open hook runs
// again; the sounds and the move to the front still happen.
void UIBase::OnReopen() {
    EnterState(m_HasOpenAnimation ? EUIState::Opening : EUIState::Opened);
    PostOpenSounds();
    GetGameObject()->SetAsLastSibling();
}

void UIBase::OnClose() {
    EnterState(m_HasCloseAnimation ? EUIState::Closing : EUIState::Closed);
    PostSound(m_CloseSound);
    if (!shell::SoundSystem::IsSoundMute()) {
        PostSound(m_CloseSound2);
    }
}

void UIBase::Close() {
    // Without a name or manager there is no bookkeeping to update, so the panel closes itself
    // directly.
    if (m_UIName.empty() || m_Manager == nullptr) {
        OnClose();
        return;
    }
    m_Manager->Close(m_UIName);
}

void UIBase::EnterState(EUIState state) {
    // Keeps events and hooks from running twice, for example when OnClose is called again during
    // Closing.
    if (state == m_UIState) {
        return;
    }
    m_UIState = state;
    // Touches only while fully open; set before the hooks so that they see the final state.
    if (auto* raycaster = m_GraphicRaycaster.Get()) {
        raycaster->SetEnabled(state == EUIState::Opened);
    }
    Animator* animator = m_Animator.Get();
    switch (state) {
    case EUIState::Opening:
        if (animator) {
            animator->SetEnabled(true);
            animator->SetTrigger(AnimatorHash::Open());
            // A step of zero seconds lets the animator take up the trigger now, without advancing
            // time.
            animator->Update(0.0f);
        }
        break;
    case EUIState::Opened:
        if (animator) {
            animator->SetEnabled(false);
        }
        m_OpenEndEvent.Invoke();
        OnOpenCompleted();
        break;
    case EUIState::Closing:
        if (animator) {
            animator->SetEnabled(true);
            animator->SetTrigger(AnimatorHash::Close());
        }
        break;
    case EUIState::Closed:
        if (animator) {
            animator->SetEnabled(false);
        }
        // The order is fixed: listeners first, then the manager's callback, which may release the
        // instance, and the panel's own hook last.
        m_CloseEndEvent.Invoke();
        if (m_CloseEnd) {
            m_CloseEnd(*this);
        }
        OnCloseCompleted();
        break;
    case EUIState::None:
        break;
    }
}

void UIBase::OnAnimationEnd(UIStateMachineBehaviour::EStateType stateType) {
    // An end report counts only in its matching state. If the panel is closed while Opening, it is
    // in Closing, and a late end of the open animation changes nothing.
    if (stateType == UIStateMachineBehaviour::EStateType::Close && m_UIState == EUIState::Closing) {
        EnterState(EUIState::Closed);
    } else if (stateType == UIStateMachineBehaviour::EStateType::Open && m_UIState == EUIState::Opening) {
        EnterState(EUIState::Opened);
    }
}

void UIBase::ScreenAdaptive(int index) {
    if (m_UIName == "UI_KxMain" || m_Manager == nullptr || m_Manager->Catalog() == nullptr) {
        return;
    }
    auto* canvas = GetGameObject()->GetComponentInParent<platform::ui::Canvas>();
    // The nearest canvas may be nested, so the size is taken from its root canvas.
    canvas = canvas ? canvas->GetRootCanvas() : nullptr;
    auto* rect = canvas ? canvas->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    const platform::ui::Vector2 size = rect->GetSize();
    const float shortSide = std::min(size.x, size.y);
    // The first test also prevents a division by zero. A 1920 by 1080 canvas gives 1.78 and gets
    // the overlay; 2400 by 1080 gives 2.22 and returns here. Orientation does not matter.
    if (shortSide <= 0.0f || std::max(size.x, size.y) / shortSide >= kAdaptiveAspect) {
        return;
    }
    auto handle = m_Manager->Catalog()->InstantiateAsync(kScreenAdaptiveAsset, GetGameObject());
    handle.OnCompleted([handle, index] {
        if (platform::GameObject* overlay = handle.Result().Get()) {
            // A negative index is raised to 0, the first child, before the conversion to an
            // unsigned type.
            overlay->SetSiblingIndex(static_cast<size_t>(std::max(index, 0)));
            PrefabLoader::PlaceAtOrigin(*overlay);
        }
    });
}

void UIBase::PostSound(const std::string& name) {
    if (!name.empty()) {
        shell::SoundSystem::Post(name, platform::ObjectRef<platform::GameObject>(GetGameObject()));
    }
}

void UIBase::PostOpenSounds() {
    PostSound(m_OpenSound);
    PostSound(m_OpenSound2);
}

} // namespace orvel::ui
