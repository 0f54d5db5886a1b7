/*
 * Picks an animation from the new grade alone; the previous grade is ignored.
 */
#include "match3/view/elements/ViewBowTieConfig.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

void RegisterViewBowTieConfigType() {
    // The quoted names are the keys that prefab text must use, letter for letter.
    platform::ui::ComponentRegistry::Register<ViewBowTieConfig>("ViewBowTieConfig", "ViewAnimatorConfig")
        .Field("m_OpenAnimaiton", &ViewBowTieConfig::m_OpenAnimaiton)
        .Field("m_CloseAnimaiton", &ViewBowTieConfig::m_CloseAnimaiton);
}

void ViewBowTieConfig::OnAddGrade(EColor, uint32_t, int32_t, int32_t currGrade) {
    // ViewAnimatorConfig's own OnAddGrade is not called for any grade.
    if (currGrade == 1) {
        PlayAnimation(m_CloseAnimaiton, false, 0.0f);
    } else if (currGrade == 0) {
        PlayAnimation(m_OpenAnimaiton, false, 0.0f);
    }
}

} // namespace orvel::match3::view
