#pragma once
// A chain over a cell: each of its four corner parts passes over the chip (renderer group "chain") where
// neighbouring chains reach that corner point and under it ("chain_under") where none do, so linked chains
// look woven together. A neighbour of grade 1 reaches every corner, one of grade 0 only its left-top and
// right-bottom corners, any other grade none. It listens on its container (the view controller) and
// re-sorts when chains of its id come or go.
//
// Prefab form (beside the ViewAnimatorConfig fields; renderer lists are child paths, and m_Renders holds
// the groups "chain" and "chain_under" whose sorting keys put them above and below the chip):
//   { "type": "ViewChainConfig", "m_LTRenders": ["LT"], "m_RTRenders": ["RT"], "m_LBRenders": ["LB"],
//     "m_RBRenders": ["RB"] }

#include "match3/view/views/View9Grid.h"
#include "match3/view/views/ViewAnimatorConfig.h"

#include <array>
#include <string>
#include <vector>

namespace orvel::match3::view {

class ViewChainConfig : public ViewAnimatorConfig, public IView9GridListener {
public:
    enum ECorner : int { LT = 0, RT = 1, LB = 2, RB = 3 };

    // Whether a chain of chipId at pos + offset reaches its corner `corner`.
    static bool HasCorner(const IView9GridContainer& container, uint32_t chipId, int2 pos, int offsetX, int offsetY,
                          ECorner corner);
    // Which corners of the chain at pos neighbouring chains reach (LT, RT, LB, RB).
    static std::array<bool, 4> Links(const IView9GridContainer& container, uint32_t chipId, int2 pos);

    void Recycle() override;
    void OnInitChipInfo() override;
    void OnChanged() override;

    // Whether the group "chain" holds the list's first renderer (false for an empty list or no such group).
    bool IsInChainViewRender(const std::vector<platform::ui::WorldRenderer*>& renderers) const;
    // The group named newRenderName takes the renderers it lacks; every other group loses them.
    void ChangeViewRenders(const std::vector<platform::ui::WorldRenderer*>& renderers, std::string_view newRenderName);

    uint32_t m_ChipId = 0;
    std::array<std::vector<platform::ui::WorldRenderer*>, 4> m_CornerRenders; // LT, RT, LB, RB

    // Authored.
    std::array<std::vector<std::string>, 4> m_CornerRenderPaths;

protected:
    void ResolveReferences() override;

private:
    bool m_Registered = false;
};

} // namespace orvel::match3::view
