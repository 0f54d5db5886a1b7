#pragma once
// An element drawn as two skeletons, a box and the chicken in it; every call goes to the box first, then
// to the chicken. A grade pose shows the box at the first frame of that grade's start (or destroy)
// animation.
//
// Prefab form (both parts are child paths to objects with a ViewSpineConfig):
//   { "type": "ViewChickenConfig", "m_Box": "Box", "m_Chicken": "Chicken" }

#include "match3/view/views/ViewConfig.h"

#include <string>

namespace orvel::match3::view {

class ViewSpineConfig;

class ViewChickenConfig : public ViewConfig {
public:
    void OnInit(View* viewOwner) override;
    void SetGrade(EColor color, uint32_t patternId, int32_t grade) override;
    void OnClick(EColor color, int32_t grade) override;
    void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;

    ViewSpineConfig* m_Box = nullptr;
    ViewSpineConfig* m_Chicken = nullptr;

    // Authored paths.
    std::string m_BoxPath;
    std::string m_ChickenPath;

protected:
    void ResolveReferences() override;
};

} // namespace orvel::match3::view
