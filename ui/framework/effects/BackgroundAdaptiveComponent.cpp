/*
 * Resizes a picture so that it covers its canvas without distortion, comparing the two
 * width-to-height ratios to pick the side that must fit exactly. RegisterType exposes the
 * picture's size and the alignment to prefabs, and Scaler reads both, so they must be set before
 * it runs at start. It changes nothing if the rectangle, the canvas or a positive size is lacking.
 */
#include "ui/framework/effects/BackgroundAdaptiveComponent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"

#include <cmath>

namespace orvel::ui {

void BackgroundAdaptiveComponent::RegisterType() {
    platform::ui::ComponentRegistry::Register<BackgroundAdaptiveComponent>("BackgroundAdaptiveComponent")
        .Field("textureOriginSize", &BackgroundAdaptiveComponent::textureOriginSize)
        .EnumField("adaptiveType", &BackgroundAdaptiveComponent::adaptiveType,
                   {{"None", 0}, {"Right", 1}, {"Left", 2}});
}

void BackgroundAdaptiveComponent::Scaler() {
    auto* rect = GetComponent<platform::ui::RectTransform>();
    // The canvas is searched for from the parent, so an object without a parent counts as having
    // none.
    const platform::GameObject* parent = GetGameObject()->GetParent();
    platform::ui::Canvas* canvas = parent != nullptr ? platform::ui::Canvas::Of(parent) : nullptr;
    const platform::ui::RectTransform* canvasRect =
        canvas != nullptr ? platform::ui::RectTransform::Of(canvas->GetGameObject()) : nullptr;
    const float tw = textureOriginSize.x;
    const float th = textureOriginSize.y;
    if (rect == nullptr || canvasRect == nullptr || tw <= 0 || th <= 0) {
        platform::log::Warning("[UI] background {} has no canvas above it or no picture size: left as it is",
                               GetGameObject()->GetName());
        return;
    }
    const platform::ui::Vector2 canvasSize = canvasRect->GetSize();
    const float W = canvasSize.x;
    const float H = canvasSize.y;
    if (H <= 0 || W <= 0) {
        return;
    }
    using Axis = platform::ui::RectTransform::Axis;
    if (tw / th > W / H) {
        // Rounding up avoids a thin uncovered strip at the edge. On a 1000 x 1000 canvas a 2048 x
        // 1024 picture becomes 2000 x 1000.
        const float height = std::ceil(H);
        const float width = std::ceil(tw * height / th);
        rect->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
        rect->SetSizeWithCurrentAnchors(Axis::Vertical, height);
        // Half the surplus is what a centred picture sticks out on each side, 500 in that example;
        // moving left by it brings the right edges together.
        const float overflow = (width - W) / 2.0f;
        const float d = adaptiveType == AdaptiveType::Right  ? -overflow
                        : adaptiveType == AdaptiveType::Left ? overflow
                                                             : 0.0f;
        rect->SetLocalPosition({d, 0, 0});
        return;
    }
    // The surplus is vertical here, so adaptiveType has no effect and the position is kept: 1024 x
    // 2048 on 1080 x 1920 becomes 1080 x 2160.
    const float width = std::ceil(W);
    const float height = std::ceil(th * width / tw);
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(Axis::Vertical, height);
}

} // namespace orvel::ui
