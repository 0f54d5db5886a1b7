/*
 * Draws a joined border by giving each cell four corner sprites picked from its neighbours. Prefab
 * text supplies paths and keys, ResolveReferences turns them into renderers and sprites, and
 * OnInitChipInfo starts listening on the container. Each OnChanged then asks the container afresh,
 * computes four patterns and sets the sprites. Recycle or the loss of the last grade ends the
 * listening, with m_Registered keeping adding and removing in pairs.
 */
#include "match3/view/elements/View9GridConfig.h"

#include "match3/view/views/ViewChip.h"
#include "match3/view/views/ViewJson.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <nlohmann/json.hpp>

namespace orvel::match3::view {

using platform::ui::Json;
using platform::ui::PropertyContext;

namespace {

template <class T> void RegisterNineGrid(const char* name) {
    auto type = platform::ui::ComponentRegistry::Register<T>(name, "ViewAnimatorConfig");
    // The order must match ECorner, because the index also selects the entry in m_CornerPaths,
    // m_Corners and the pattern arrays.
    const char* const corners[] = {"m_LTRenderer", "m_RTRenderer", "m_LBRenderer", "m_RBRenderer"};
    for (size_t i = 0; i < 4; ++i) {
        type.template Property<std::string>(
            corners[i], [i](const T& c) { return c.m_CornerPaths[i]; },
            [i](T& c, std::string path) { c.m_CornerPaths[i] = std::move(path); });
    }
    type.Custom("m_Sprites",
                [](T& c, const Json& j, PropertyContext& ctx) { return ReadTextList(j, c.m_SpriteKeys, ctx); })
        .Copy([](const T& from, T& to) { to.m_SpriteKeys = from.m_SpriteKeys; });
}

} // namespace

void RegisterView9GridConfigTypes() {
    RegisterNineGrid<View9GridConfig>("View9GridConfig");
    // Its registered base is ViewAnimatorConfig, so the bow gets the corner and sprite fields from
    // this call and not from the line above.
    RegisterNineGrid<ViewBowConfig>("ViewBowConfig");
}

int View9GridConfig::BlockPattern(const IView9GridContainer& container, uint32_t chipId, int2 pos) {
    const auto hasChip = [&](int2 p) { return container.HasChip(chipId, p); };
    return (hasChip(pos) ? 1 : 0) + (hasChip({pos.x + 1, pos.y}) ? 2 : 0) + (hasChip({pos.x + 1, pos.y - 1}) ? 4 : 0) +
           (hasChip({pos.x, pos.y - 1}) ? 8 : 0);
}

// Seen from pos, the four blocks start at (x-1, y+1), (x, y+1), (x-1, y) and (x, y), with y
// growing upwards. For chips at (0, 0) and (1, 0) only, the left cell gets {4, 0, 2, 3} and the
// right one {12, 8, 0, 1}: the shared upper point falls to the right cell, the shared lower point
// to the left.
std::array<int, 4> View9GridConfig::CornerPatterns(const IView9GridContainer& container, uint32_t chipId, int2 pos) {
    const auto hasChip = [&](int2 p) { return container.HasChip(chipId, p); };
    const int x = pos.x;
    const int y = pos.y;
    std::array<int, 4> patterns{};
    // A corner point is drawn by the block's top-left cell when it holds the chip, else the top-right one,
    // else the bottom-right one, else the bottom-left one.
    if (!hasChip({x - 1, y + 1}) && !hasChip({x, y + 1})) {
        patterns[LT] = BlockPattern(container, chipId, {x - 1, y + 1});
    }
    if (!hasChip({x, y + 1}) && !hasChip({x + 1, y + 1}) && !hasChip({x + 1, y})) {
        patterns[RT] = BlockPattern(container, chipId, {x, y + 1});
    }
    if (!hasChip({x - 1, y})) {
        patterns[LB] = BlockPattern(container, chipId, {x - 1, y});
    }
    // Here pos is itself the block's top-left cell, which comes first in the order above, so no
    // neighbour has to be asked.
    patterns[RB] = BlockPattern(container, chipId, {x, y});
    return patterns;
}

void View9GridConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    for (size_t i = 0; i < 4; ++i) {
        m_Corners[i] =
            m_CornerPaths[i].empty() ? nullptr : Resolve<platform::ui::SpriteRenderer>(m_CornerPaths[i], "corner");
    }
    m_Sprites.clear();
    for (const std::string& key : m_SpriteKeys) {
        // One entry is added per key, which keeps pattern n at entry n - 1.
        m_Sprites.push_back(ResolveSpriteKey(key));
    }
}

IView9GridContainer* View9GridConfig::Container() const {
    return View9GridContainer;
}

platform::ui::SpritePtr View9GridConfig::PatternSprite(int pattern) const {
    return pattern >= 1 && pattern <= static_cast<int>(m_Sprites.size()) ? m_Sprites[static_cast<size_t>(pattern - 1)]
                                                                         : nullptr;
}

void View9GridConfig::SetCorners(const std::array<int, 4>& patterns) {
    for (size_t i = 0; i < 4; ++i) {
        if (m_Corners[i] != nullptr) {
            m_Corners[i]->SetSprite(PatternSprite(patterns[i]));
        }
    }
}

void View9GridConfig::OnInitChipInfo() {
    const auto* chip = dynamic_cast<const ViewChip*>(ViewOwner);
    // Stored because the listener has to be removed under the same id it was added with.
    m_ChipId = chip != nullptr ? chip->ChipId : 0;
    if (IView9GridContainer* container = Container(); container != nullptr && !m_Registered) {
        container->AddListener(m_ChipId, this);
        m_Registered = true;
    }
}

void View9GridConfig::Recycle() {
    if (IView9GridContainer* container = Container(); container != nullptr && m_Registered) {
        container->RemoveListener(m_ChipId, this);
    }
    // Cleared in every case, so the next OnInitChipInfo can register the view again.
    m_Registered = false;
    ViewAnimatorConfig::Recycle();
}

void View9GridConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) {
    ViewAnimatorConfig::OnMinusGrade(color, patternId, prevGrade, currGrade);
    if (currGrade >= 0) {
        return;
    }
    // Gone: the destroy animation shows this cell's whole outline while the neighbours redraw without it.
    if (IView9GridContainer* container = Container(); container != nullptr && m_Registered) {
        container->RemoveListener(m_ChipId, this);
        m_Registered = false;
    }
    // These are the patterns of a cell with no neighbours: it is the bottom-right cell of its LT
    // block (4), bottom-left of RT (8), top-right of LB (2) and top-left of RB (1).
    SetCorners({4, 8, 2, 1});
}

void View9GridConfig::OnChanged() {
    int2 pos;
    uint32_t chipId = 0;
    // A position provider takes precedence over the chip, and the container is then asked with
    // chip id 0.
    if (View9GridPosProvider != nullptr) {
        pos = View9GridPosProvider->GetPos(*this);
    } else if (const auto* chip = dynamic_cast<const ViewChip*>(ViewOwner)) {
        pos = chip->Pos;
        chipId = chip->ChipId;
    }
    IView9GridContainer* container = Container();
    if (container == nullptr) {
        return;
    }
    SetCorners(CornerPatterns(*container, chipId, pos));
}

} // namespace orvel::match3::view
