/*
 * Recycles rows of a list built in place: HideAllChild frees them by switching them off, and
 * ElemGenerator hands inactive ones out again before copying the template.
 */
#include "ui/framework/widgets/UIHelper.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/Instantiate.h"

namespace orvel::ui {

platform::GameObject* UIHelper::ElemGenerator(platform::GameObject& proto, bool setAsLastSibling) {
    platform::GameObject* parent = proto.GetParent();
    platform::GameObject* elem = nullptr;
    if (parent != nullptr) {
        for (size_t i = parent->GetChildCount(); i-- > 0;) {
            platform::GameObject* child = parent->GetChild(i);
            // The template must stay available for later copies, and an object waiting for
            // destruction would soon vanish from the list.
            if (child != &proto && !child->IsActiveSelf() && !child->IsDestroyPending()) {
                elem = child;
                break;
            }
        }
    }
    if (elem == nullptr) {
        elem = platform::ui::Instantiate(proto, parent);
        if (elem == nullptr) {
            return nullptr;
        }
    }
    // Activation also marks the row as taken, so the next call passes over it.
    elem->SetActive(true);
    if (setAsLastSibling) {
        elem->SetAsLastSibling();
    }
    return elem;
}

void UIHelper::HideAllChild(platform::GameObject& parent) {
    for (size_t i = 0; i < parent.GetChildCount(); ++i) {
        parent.GetChild(i)->SetActive(false);
    }
}

} // namespace orvel::ui
