/*
 * Gathers the views of men under one node of the box and gives their references back when the box
 * is recycled. AddViewMan reparents a view and stores its raw pointer, which stays usable through
 * the reference handed over with it; Recycle releases each one and empties the list.
 */
#include "match3/view/roads/ViewMusicBoxConfig.h"

#include "match3/view/views/View.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

void ViewMusicBoxConfig::RegisterType() {
    platform::ui::ComponentRegistry::Register<ViewMusicBoxConfig>("ViewMusicBoxConfig", "ViewAnimatorConfig")
        .Field("m_ManRoot", &ViewMusicBoxConfig::m_ManRootPath);
}

void ViewMusicBoxConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    platform::GameObject* self = GetGameObject();
    m_ManRoot = m_ManRootPath.empty() ? self : self->Find(m_ManRootPath);
    // A path that finds no child falls back to the box's own object, so the men still have a
    // parent to go under.
    if (m_ManRoot == nullptr) {
        m_ManRoot = self;
    }
}

void ViewMusicBoxConfig::AddViewMan(View* viewMan) {
    if (viewMan == nullptr) {
        return;
    }
    if (auto* transform = viewMan->GetTransform()) {
        transform->SetParent(platform::ui::Transform::Of(m_ManRoot), true);
    }
    // A view without a transform is stored too, since its reference still has to be released.
    m_ViewMans.push_back(viewMan);
}

void ViewMusicBoxConfig::Recycle() {
    // The men go back beside the box first, so that their pool does not keep them inside it.
    platform::ui::Transform* boxTransform = platform::ui::Transform::Of(GetGameObject());
    platform::ui::Transform* parent = boxTransform != nullptr ? boxTransform->GetParent() : nullptr;
    for (View* man : m_ViewMans) {
        if (auto* transform = man->GetTransform()) {
            transform->SetParent(parent, true);
        }
        man->RemoveReference();
    }
    // Emptied so that a reused box does not release the same men a second time.
    m_ViewMans.clear();
    m_HasAddReference = false;
    ViewAnimatorConfig::Recycle();
}

} // namespace orvel::match3::view
