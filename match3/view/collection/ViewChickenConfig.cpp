/*
 * Passes each view event on to two skeleton parts that share this object's owner and spawners.
 * ResolveReferences turns the authored paths into part pointers and must run before OnInit, which
 * binds the parts; the grade and click calls then rely on that binding. Either part may be absent,
 * so each loop tests for null.
 */
#include "match3/view/collection/ViewChickenConfig.h"

#include "match3/view/elements/ViewSpineConfig.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

void RegisterViewChickenConfigType() {
    platform::ui::ComponentRegistry::Register<ViewChickenConfig>("ViewChickenConfig", "ViewConfig")
        .Field("m_Box", &ViewChickenConfig::m_BoxPath)
        .Field("m_Chicken", &ViewChickenConfig::m_ChickenPath);
}

void ViewChickenConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    // An empty path means the part is left out; only a path that was given is looked up.
    m_Box = m_BoxPath.empty() ? nullptr : Resolve<ViewSpineConfig>(m_BoxPath, "m_Box");
    m_Chicken = m_ChickenPath.empty() ? nullptr : Resolve<ViewSpineConfig>(m_ChickenPath, "m_Chicken");
}

void ViewChickenConfig::OnInit(View* viewOwner) {
    ViewOwner = viewOwner;
    for (ViewSpineConfig* part : {m_Box, m_Chicken}) {
        if (part != nullptr) {
            // Both spawners are set before the part's OnInit, so they are in place if it needs
            // them. They are copied once: a spawner replaced here later does not reach the parts.
            part->m_ViewSpawner = m_ViewSpawner;
            part->m_EffectSpawner = m_EffectSpawner;
            part->OnInit(viewOwner);
        }
    }
}

void ViewChickenConfig::SetGrade(EColor color, uint32_t patternId, int32_t grade) {
    for (ViewSpineConfig* part : {m_Box, m_Chicken}) {
        if (part != nullptr) {
            part->SetGrade(color, patternId, grade);
        }
    }
    // Comes after the loop so that the box's own SetGrade cannot replace this pose. Sample takes
    // the grade before the color, the reverse of the other calls.
    if (m_Box != nullptr) {
        m_Box->Sample(grade, color);
    }
}

void ViewChickenConfig::OnClick(EColor color, int32_t grade) {
    for (ViewSpineConfig* part : {m_Box, m_Chicken}) {
        if (part != nullptr) {
            part->OnClick(color, grade);
        }
    }
}

void ViewChickenConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) {
    for (ViewSpineConfig* part : {m_Box, m_Chicken}) {
        if (part != nullptr) {
            part->OnMinusGrade(color, patternId, prevGrade, currGrade);
        }
    }
}

} // namespace orvel::match3::view
