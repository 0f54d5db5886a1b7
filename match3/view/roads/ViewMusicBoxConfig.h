#pragma once
// The music box at the end of a road: the men that reach it are kept inside it, under m_ManRoot, until
// the box itself goes back to its pool.
//
// Prefab form (beside the ViewAnimatorConfig fields): { "type": "ViewMusicBoxConfig", "m_ManRoot": "Men" }

#include "match3/view/views/ViewAnimatorConfig.h"

#include <string>
#include <vector>

namespace orvel::match3::view {

class ViewMusicBoxConfig : public ViewAnimatorConfig {
public:
    static void RegisterType();

    // Takes over the reference the man's view is held by.
    void AddViewMan(View* viewMan);
    void Recycle() override;

    const std::vector<View*>& ViewMans() const { return m_ViewMans; }

    std::string m_ManRootPath;

protected:
    void ResolveReferences() override;

private:
    platform::GameObject* m_ManRoot = nullptr;
    std::vector<View*> m_ViewMans;
};

} // namespace orvel::match3::view
