/*
 * Draws the fire of a bubble pot and ends its own view when the animation is over. Resolving
 * collects the piece configs, Awake makes this object the one each piece asks for its place and
 * its neighbours, and Init stores the shape, has the pieces redraw and starts the state. The
 * redraw works by callback: the pieces query HasChip and GetPos here, and both answer from m_Shape
 * and the order of m_BubbleConfigs.
 */
#include "match3/view/spanning/ViewBubblePotEffectConfig.h"

#include "match3/view/views/View.h"
#include "match3/view/views/ViewJson.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"

#include <nlohmann/json.hpp>

namespace orvel::match3::view {

using platform::ui::Json;
using platform::ui::PropertyContext;

void RegisterViewBubblePotEffectConfigType() {
    using C = ViewBubblePotEffectConfig;
    platform::ui::ComponentRegistry::Register<C>("ViewBubblePotEffectConfig", "ViewAnimatorConfig")
        .Custom("m_BubbleConfigs",
                [](C& c, const Json& j, PropertyContext& ctx) { return ReadTextList(j, c.m_BubbleConfigPaths, ctx); })
        .Copy([](const C& from, C& to) { to.m_BubbleConfigPaths = from.m_BubbleConfigPaths; })
        .Field("m_FireAnimation", &C::m_FireAnimation);
}

bool ViewBubblePotEffectConfig::IsBurning(int32_t shape, int2 pos) {
    if (pos.x < -1 || pos.x > 1 || pos.y < -1 || pos.y > 1) {
        return false;
    }
    // Rows count downwards from the top, so (-1, 1) is bit 0 and (1, -1) is bit 2 + 3 * 2 = 8.
    // PiecePos is the inverse: index 8 gives 8 % 3 - 1 = 1 and 1 - 8 / 3 = -1. The range check
    // above keeps the shift within 0 to 8.
    return (shape & (1 << ((pos.x + 1) + 3 * (1 - pos.y)))) != 0;
}

int2 ViewBubblePotEffectConfig::PiecePos(int index) {
    if (index < 0 || index >= 9) {
        return {0, 0};
    }
    return {index % 3 - 1, 1 - index / 3};
}

void ViewBubblePotEffectConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    // Emptied first so that resolving again doesn't list a piece twice. The order of the paths
    // matters, because GetPos derives a piece's cell from its index.
    m_BubbleConfigs.clear();
    for (const std::string& path : m_BubbleConfigPaths) {
        if (auto* piece = Resolve<View9GridConfig>(path, "m_BubbleConfigs")) {
            m_BubbleConfigs.push_back(piece);
        }
    }
}

void ViewBubblePotEffectConfig::Awake() {
    ViewAnimatorConfig::Awake();
    for (View9GridConfig* piece : m_BubbleConfigs) {
        piece->View9GridPosProvider = this;
        piece->View9GridContainer = this;
    }
}

void ViewBubblePotEffectConfig::Init(int32_t shape) {
    // The shape must be stored before the redraw, as HasChip reads it.
    m_Shape = shape;
    FireChanged();
    const auto* controller = m_Animator != nullptr ? m_Animator->GetController().get() : nullptr;
    if (m_FireAnimation.empty() || controller == nullptr || controller->FindState(m_FireAnimation) < 0) {
        if (ViewOwner != nullptr) {
            ViewOwner->RemoveReference();
        }
        return;
    }
    Play(m_FireAnimation);
}

void ViewBubblePotEffectConfig::FireChanged() {
    for (View9GridConfig* piece : m_BubbleConfigs) {
        piece->OnChanged();
    }
}

void ViewBubblePotEffectConfig::OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) {
    ViewAnimatorConfig::OnStateExit(stateInfo, layerIndex);
    // Other states may end without effect; only the exit of the fire state gives the reference
    // back.
    if (IsState(stateInfo, m_FireAnimation) && ViewOwner != nullptr) {
        ViewOwner->RemoveReference(); // recycles the fire view
    }
}

void ViewBubblePotEffectConfig::AddListener(uint32_t, IView9GridListener*) {
    platform::log::Error("ViewBubblePotEffectConfig: AddListener is not supported");
}

void ViewBubblePotEffectConfig::RemoveListener(uint32_t, IView9GridListener*) {
    platform::log::Error("ViewBubblePotEffectConfig: RemoveListener is not supported");
}

bool ViewBubblePotEffectConfig::TryGetChipInfo(uint32_t, int2, ChipInfo& chipInfo) const {
    platform::log::Error("ViewBubblePotEffectConfig: TryGetChipInfo is not supported");
    chipInfo = ChipInfo();
    return false;
}

bool ViewBubblePotEffectConfig::HasChip(uint32_t, int2 pos) const {
    return IsBurning(m_Shape, pos);
}

int2 ViewBubblePotEffectConfig::GetPos(const View9GridConfig& view9GridConfig) const {
    for (size_t i = 0; i < m_BubbleConfigs.size(); ++i) {
        // Pieces are matched by address. An unknown piece gets (0, 0), the same answer as the
        // centre piece, index 4.
        if (m_BubbleConfigs[i] == &view9GridConfig) {
            return PiecePos(static_cast<int>(i));
        }
    }
    return {0, 0};
}

} // namespace orvel::match3::view
