/*
 * Places a frame sprite and up to four arrows on a tutorial target. Awake turns the authored paths
 * into pointers and records the authored scale, so it has to run before the setters have anything
 * to act on. SetMask picks the sprite, the object's scale and the sprite size, and runs a zoom
 * only for the circle. Follow changes nothing but the object's position, so it can run each frame
 * alongside that zoom.
 */
#include "match3/view/tutorial/ViewTutorialUIHighlight.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

namespace orvel::match3::view {

void ViewTutorialUIHighlight::RegisterType() {
    using H = ViewTutorialUIHighlight;
    platform::ui::ComponentRegistry::Register<H>("ViewTutorialUIHighlight")
        .Field("zoomDuration", &H::zoomDuration)
        .Field("circleMask", &H::circleMask)
        .Field("rectMask", &H::rectMask)
        .Field("frontPropMask", &H::frontPropMask)
        .Field("circle20Mask", &H::circle20Mask)
        .Field("mask", &H::m_MaskPath)
        .Field("m_LeftArrow", &H::m_LeftPath)
        .Field("m_RightArrow", &H::m_RightPath)
        .Field("m_UpArrow", &H::m_UpPath)
        .Field("m_DownArrow", &H::m_DownPath);
}

// An empty path leaves its pointer null without a message, "." stands for this object itself, and
// a path that finds nothing is logged and also gives null. SetArrow and SetMask skip null
// pointers, so an asset may leave out arrows or the mask.
void ViewTutorialUIHighlight::Awake() {
    platform::GameObject* self = GetGameObject();
    const auto find = [self](const std::string& path) -> platform::GameObject* {
        if (path.empty()) {
            return nullptr;
        }
        platform::GameObject* found = path == "." ? self : self->Find(path);
        if (found == nullptr) {
            platform::log::Error("[Match3View] tutorial highlight {}: \"{}\" names no object", self->GetName(), path);
        }
        return found;
    };
    if (platform::GameObject* maskObject = find(m_MaskPath)) {
        mask = maskObject->GetComponent<platform::ui::SpriteRenderer>();
    }
    m_LeftArrow = find(m_LeftPath);
    m_RightArrow = find(m_RightPath);
    m_UpArrow = find(m_UpPath);
    m_DownArrow = find(m_DownPath);
    // Read here, before SetMask can overwrite the object's scale with 1.
    if (const auto* transform = platform::ui::Transform::Of(self)) {
        m_OriginScale = transform->GetLocalScale();
    }
}

// Only the arrow matching `direction` is left active; a value that matches none hides all four.
// With scale 2 and offset 1 the left arrow gets local scale 1 and stands at x = 2, the right one
// at x = -2.
void ViewTutorialUIHighlight::SetArrow(EArrowDirection direction, float scale, float offset) {
    struct Arrow {
        platform::GameObject* object;
        EArrowDirection direction;
        platform::ui::Vector3 position;
    };
    // An arrow named for a direction stands on the opposite side of the target and points at it.
    const Arrow arrows[] = {
        {m_LeftArrow, EArrowDirection::Left, {1.0f + offset, 0, 0}},
        {m_RightArrow, EArrowDirection::Right, {-1.0f - offset, 0, 0}},
        {m_UpArrow, EArrowDirection::Up, {0, -1.0f - offset, 0}},
        {m_DownArrow, EArrowDirection::Down, {0, 1.0f + offset, 0}},
    };
    for (const Arrow& arrow : arrows) {
        if (arrow.object == nullptr) {
            continue;
        }
        arrow.object->SetActive(arrow.direction == direction);
        if (auto* transform = platform::ui::Transform::Of(arrow.object)) {
            transform->SetLocalScale({0.5f * scale, 0.5f * scale, 0.5f * scale});
            transform->SetLocalPosition(arrow.position);
        }
    }
}

void ViewTutorialUIHighlight::SetMask(EHighlightMask type, platform::ui::Vector2 size, float initialSize, float) {
    if (mask == nullptr) {
        return;
    }
    switch (type) {
    case EHighlightMask::Rect:
        mask->SetSprite(rectMask);
        break;
    case EHighlightMask::FrontProp:
        mask->SetSprite(frontPropMask);
        break;
    case EHighlightMask::Circle20:
        mask->SetSprite(circle20Mask);
        break;
    default:
        mask->SetSprite(circleMask);
        break;
    }
    // Circle20 and FrontProp are shown at unit scale, so `size` applies as given. The other masks
    // are multiplied by the authored scale: at 0.5, a size of 2 shows as 1.
    if (auto* transform = platform::ui::Transform::Of(GetGameObject())) {
        const bool unitScale = type == EHighlightMask::Circle20 || type == EHighlightMask::FrontProp;
        transform->SetLocalScale(unitScale ? platform::ui::Vector3{1, 1, 1} : m_OriginScale);
    }
    mask->SetDrawMode(platform::ui::SpriteRenderer::DrawMode::Sliced);
    // An earlier circle's zoom may still be running and would keep writing its own sizes over the
    // one set below.
    platform::ui::Tweens::Kill(mask);
    if (type != EHighlightMask::Circle) {
        mask->SetSize(size);
        return;
    }
    // A circle closes in on its target from far out.
    const platform::ui::Vector2 from{initialSize, initialSize};
    mask->SetSize(from);
    platform::ui::SpriteRenderer* renderer = mask;
    // At t = 0.5 a zoom from 50 to 2 has reached 26. The target is the same pointer that Kill is
    // given above, which is how a later SetMask finds this tween.
    platform::ui::Tweens::Float(
        0.0f, 1.0f, zoomDuration,
        [renderer, from, size](float t) { renderer->SetSize(platform::ui::Vector2::Lerp(from, size, t)); })
        .SetTarget(mask)
        .SetLink(mask);
}

void ViewTutorialUIHighlight::OnAlphaChanged(float maskAlpha) {
    if (mask != nullptr) {
        platform::ui::Color color = mask->GetColor();
        color.a = maskAlpha;
        mask->SetColor(color);
    }
}

// Copies a world position, so the two objects need not share a parent. The highlight's own z is
// kept, which leaves its depth unchanged. With no target, it stays where it was last put.
void ViewTutorialUIHighlight::Follow() {
    platform::GameObject* target = SyncTransform.Get();
    auto* transform = platform::ui::Transform::Of(GetGameObject());
    const auto* followed = platform::ui::Transform::Of(target);
    if (transform == nullptr || followed == nullptr) {
        return;
    }
    const platform::ui::Vector3 p = followed->GetPosition();
    transform->SetPosition({p.x, p.y, transform->GetPosition().z});
}

} // namespace orvel::match3::view
