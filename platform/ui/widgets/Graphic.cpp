#include "platform/ui/widgets/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"

namespace orvel::platform::ui {

void Graphic::SetMaterial(Material material) {
    m_material = std::move(material);
    m_effect = {};
    if (m_material.name.empty()) {
        return;
    }
    const std::optional<render::BlendEffect> effect = render::BlendEffect::Named(m_material.name);
    if (!effect) {
        log::Warning("[UI] material \"{}\" is not a built-in effect: drawn without it", m_material.name);
        return;
    }
    m_effect = *effect;
    for (const auto& [name, value] : m_material.floats) {
        if (name == "_Hue") {
            m_effect.hue = value;
        } else if (name == "_Saturation") {
            m_effect.saturation = value;
        } else if (name == "_Contrast") {
            m_effect.contrast = value;
        }
    }
}

bool Graphic::IsRaycastLocationValid(Vector2 localPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->GetRect().Contains(localPoint);
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(GetGameObject());
}

void Graphic::CrossFadeTint(Color target, float duration, bool ignoreTimeScale) {
    // Tint fades are keyed by the tint itself, so they do not kill the graphic's other tweens.
    Tweens::Kill(static_cast<const void*>(&m_tint));
    if (duration <= 0.0f) {
        m_tint = target;
        return;
    }
    ObjectRef<Graphic> self(this);
    Tweens::To<Color>([self] { return self ? self->m_tint : Color::White(); },
                      [self](Color c) {
                          if (Graphic* g = self.Get()) {
                              g->m_tint = c;
                          }
                      },
                      target, duration)
        .SetTarget(static_cast<const void*>(&m_tint))
        .SetLink(this)
        .SetEase(Ease::Linear)
        .SetUpdate(ignoreTimeScale);
}

} // namespace orvel::platform::ui
