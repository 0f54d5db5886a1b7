/*
 * Connects a draggable bubble to the controller: Awake adds the confirmation listener and
 * registers the target, and OnDestroy takes the target back. The listener looks up the controller
 * at each confirmation, while the target is registered only in Awake, with the controller
 * installed at that time.
 */
#include "meta/story/tutorial/UITutorialDragBubble.h"

#include "meta/story/tutorial/TutorialTargets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::story::tutorial {

void UITutorialDragBubble::RegisterType() {
    platform::ui::ComponentRegistry::Register<UITutorialDragBubble>("UITutorialDragBubble")
        .Field("m_Key", &UITutorialDragBubble::m_Key)
        .Reference<platform::ui::RectTransform>(
            "interactRect", [](const UITutorialDragBubble& b) { return b.interactRect.Get(); },
            [](UITutorialDragBubble& b, platform::ui::RectTransform* rect) { b.interactRect = rect; });
}

void UITutorialDragBubble::Awake() {
    if (m_Key.empty()) {
        return;
    }
    if (auto* bubble = GetGameObject()->GetComponent<ITutorialConfirmSource>()) {
        // The cost that comes with the event is not used; the key alone selects the step. The
        // listener stays on the bubble, so it checks that this component still exists.
        bubble->OnConfirmEvent().AddListener([ref = platform::ObjectRef<UITutorialDragBubble>(this)](int32_t) {
            UITutorialDragBubble* self = ref.Get();
            tasks::UITutorialController* controller = TutorialTargets::Controller();
            if (self != nullptr && controller != nullptr) {
                controller->FinishDragBubbleTutorialStepIfNeed(self->m_Key);
            }
        });
    }
    if (tasks::UITutorialController* controller = TutorialTargets::Controller()) {
        // The area is chosen once, here: setting interactRect later does not move the highlight.
        controller->RegisterDragBubble(m_Key, TutorialTargets::Target(*this, interactRect.Get()));
    }
}

void UITutorialDragBubble::OnDestroy() {
    if (m_Key.empty()) {
        return;
    }
    if (tasks::UITutorialController* controller = TutorialTargets::Controller()) {
        controller->UnRegisterDragBubble(m_Key, this);
    }
}

} // namespace orvel::meta::story::tutorial
