/*
 * Moves a chain's corner renderers between the "chain" and "chain_under" render groups, depending
 * on whether neighbouring chains meet at that corner. The container reports a change, OnChanged
 * works out the four links from the neighbours' grades, and corners whose group no longer fits are
 * moved. A move only edits the group lists, so the owner's sorting order is applied again
 * afterwards.
 */
#include "match3/view/elements/ViewChainConfig.h"

#include "match3/view/views/View.h"
#include "match3/view/views/ViewChip.h"
#include "match3/view/views/ViewJson.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvel::match3::view {

using platform::ui::Json;
using platform::ui::PropertyContext;
using platform::ui::WorldRenderer;

void RegisterViewChainConfigType() {
    auto type = platform::ui::ComponentRegistry::Register<ViewChainConfig>("ViewChainConfig", "ViewAnimatorConfig");
    const char* const corners[] = {"m_LTRenders", "m_RTRenders", "m_LBRenders", "m_RBRenders"};
    for (size_t i = 0; i < 4; ++i) {
        type.Custom(corners[i], [i](ViewChainConfig& c, const Json& j,
                                    PropertyContext& ctx) { return ReadTextList(j, c.m_CornerRenderPaths[i], ctx); })
            .Copy([i](const ViewChainConfig& from, ViewChainConfig& to) {
                to.m_CornerRenderPaths[i] = from.m_CornerRenderPaths[i];
            });
    }
}

// Tells whether the neighbour at the offset covers the given corner of its own cell. Grade 1
// covers all four, grade 0 only LT and RB, and any other grade or a missing chip none.
bool ViewChainConfig::HasCorner(const IView9GridContainer& container, uint32_t chipId, int2 pos, int offsetX,
                                int offsetY, ECorner corner) {
    ChipInfo info;
    if (!container.TryGetChipInfo(chipId, {pos.x + offsetX, pos.y + offsetY}, info)) {
        return false;
    }
    if (info.Grade == 1) {
        return true;
    }
    return info.Grade == 0 && (corner == LT || corner == RB);
}

// A corner links when both side neighbours cover the shared point, or the diagonal one does. For
// LT and RB the side pair needs grade 1 twice while a diagonal of grade 0 is enough; for RT and LB
// it is the other way round. So a lone grade 0 chain at (-1, 1) links LT, but one at (1, 1) does
// not link RT.
std::array<bool, 4> ViewChainConfig::Links(const IView9GridContainer& container, uint32_t chipId, int2 pos) {
    const auto has = [&](int dx, int dy, ECorner corner) { return HasCorner(container, chipId, pos, dx, dy, corner); };
    return {
        (has(-1, 0, RT) && has(0, 1, LB)) || has(-1, 1, RB),
        (has(1, 0, LT) && has(0, 1, RB)) || has(1, 1, LB),
        (has(-1, 0, RB) && has(0, -1, LT)) || has(-1, -1, RT),
        (has(1, 0, LB) && has(0, -1, RT)) || has(1, -1, LT),
    };
}

void ViewChainConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    for (size_t i = 0; i < 4; ++i) {
        m_CornerRenders[i].clear();
        for (const std::string& path : m_CornerRenderPaths[i]) {
            // A path that resolves to nothing is left out, so the lists hold no null renderers.
            if (auto* renderer = Resolve<WorldRenderer>(path, "corner renders")) {
                m_CornerRenders[i].push_back(renderer);
            }
        }
    }
}

void ViewChainConfig::OnInitChipInfo() {
    const auto* chip = dynamic_cast<const ViewChip*>(ViewOwner);
    m_ChipId = chip != nullptr ? chip->ChipId : 0;
    // The flag stops a repeated call from adding the listener twice, and lets Recycle remove it
    // only if it was added.
    if (View9GridContainer != nullptr && !m_Registered) {
        View9GridContainer->AddListener(m_ChipId, this);
        m_Registered = true;
    }
}

void ViewChainConfig::Recycle() {
    if (View9GridContainer != nullptr && m_Registered) {
        View9GridContainer->RemoveListener(m_ChipId, this);
    }
    m_Registered = false;
    ViewAnimatorConfig::Recycle();
}

bool ViewChainConfig::IsInChainViewRender(const std::vector<WorldRenderer*>& renderers) const {
    if (renderers.empty()) {
        return false;
    }
    for (const ViewRender& group : m_Renders) {
        if (group.Name == "chain") {
            // The first renderer stands for the whole corner, which relies on ChangeViewRenders
            // moving a corner's renderers together.
            return std::find(group.Renders.begin(), group.Renders.end(), renderers.front()) != group.Renders.end();
        }
    }
    return false;
}

// Leaves each renderer in the named group once and takes it out of every other group. A group of
// that name has to exist in m_Renders, otherwise the renderers end up in none.
void ViewChainConfig::ChangeViewRenders(const std::vector<WorldRenderer*>& renderers, std::string_view newRenderName) {
    for (ViewRender& group : m_Renders) {
        for (WorldRenderer* renderer : renderers) {
            const auto found = std::find(group.Renders.begin(), group.Renders.end(), renderer);
            if (group.Name == newRenderName) {
                if (found == group.Renders.end()) {
                    group.Renders.push_back(renderer);
                }
            } else if (found != group.Renders.end()) {
                group.Renders.erase(found);
            }
        }
    }
}

void ViewChainConfig::OnChanged() {
    const auto* chip = dynamic_cast<const ViewChip*>(ViewOwner);
    if (chip == nullptr || View9GridContainer == nullptr) {
        return;
    }
    const std::array<bool, 4> links = Links(*View9GridContainer, m_ChipId, chip->Pos);
    bool moved = false;
    for (size_t i = 0; i < 4; ++i) {
        // Only a corner whose state differs is moved, so a notice that alters no link normally
        // ends without sorting again.
        if (links[i] != IsInChainViewRender(m_CornerRenders[i])) {
            ChangeViewRenders(m_CornerRenders[i], links[i] ? "chain" : "chain_under");
            moved = true;
        }
    }
    if (!moved) {
        return;
    }
    // Sorting again gives the moved renderers the base order of their new group.
    const int order = LastSortingOrder == NullIntValue ? 0 : LastSortingOrder;
    // The order was copied first because this line empties the stored one; the same value then
    // goes back through the owner, or 0 if none had been set.
    LastSortingOrder = NullIntValue;
    ViewOwner->SetSortingOrder(order);
}

} // namespace orvel::match3::view
