/*
 * Turns prefab settings into one live tween on the component's object. CreateTween picks the tween
 * function by animationType, applies the shared settings and keeps the handle in m_tween, which
 * the DO methods then drive. DOPlay, DOPlayForward and DORestart build a tween when none is
 * active; the backwards, rewind and complete calls work only on the one already held.
 */
#include "platform/ui/animation/TweenAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Image.h"

namespace orvel::platform::ui {

void TweenAnimation::Start() {
    // A tween made earlier, for instance by a DOPlay call before Start, is kept rather than
    // replaced.
    if (isActive && !m_tween.IsActive()) {
        CreateTween();
    }
}

void TweenAnimation::OnDestroy() {
    DOKill();
}

void TweenAnimation::CreateTween() {
    // The old tween goes first, so two never write the same property; the early returns below then
    // leave m_tween empty.
    DOKill();
    GameObject* object = GetGameObject();
    Transform* transform = Transform::Of(object);
    RectTransform* rect = RectTransform::Of(object);
    Graphic* graphic = object->GetComponent<Graphic>();
    Tween tween;
    switch (animationType) {
    case AnimationType::Move:
        tween = Tweens::DOMove(transform, endValueV3, duration);
        break;
    case AnimationType::LocalMove:
        tween = Tweens::DOLocalMove(transform, endValueV3, duration);
        break;
    case AnimationType::AnchorPos:
        tween = Tweens::DOAnchorPos(rect, endValueV3.XY(), duration);
        break;
    case AnimationType::LocalRotate:
        // A non-zero z wins over endValueFloat: z = 45 with endValueFloat = 90 turns to 45, z = 0
        // with 90 turns to 90.
        tween = Tweens::DOLocalRotate(transform, endValueV3.z != 0 ? endValueV3.z : endValueFloat, duration);
        break;
    case AnimationType::Scale:
        tween = Tweens::DOScale(transform, endValueV3, duration);
        break;
    case AnimationType::Color:
        tween = Tweens::DOColor(graphic, endValueColor, duration);
        break;
    case AnimationType::Fade:
        if (auto* group = object->GetComponent<CanvasGroup>()) {
            tween = Tweens::DOFade(group, endValueFloat, duration);
        } else {
            tween = Tweens::DOFade(graphic, endValueFloat, duration);
        }
        break;
    case AnimationType::PunchPosition:
        tween = Tweens::DOPunchPosition(transform, endValueV3, duration, optionalInt, optionalFloat);
        break;
    case AnimationType::PunchScale:
        tween = Tweens::DOPunchScale(transform, endValueV3, duration, optionalInt, optionalFloat);
        break;
    case AnimationType::ShakePosition:
        tween = Tweens::DOShakePosition(transform, duration, endValueV3, optionalInt);
        break;
    case AnimationType::ShakeScale:
        tween = Tweens::DOShakeScale(transform, duration, endValueV3, optionalInt);
        break;
    case AnimationType::UIWidthHeight:
        tween = Tweens::DOSizeDelta(rect, endValueV3.XY(), duration);
        break;
    case AnimationType::FillAmount:
        tween = Tweens::DOFillAmount(object->GetComponent<Image>(), endValueFloat, duration);
        break;
    case AnimationType::None:
        return;
    }
    if (!tween.IsValid()) {
        log::Warning("[UI] tween animation on '{}': nothing to animate for its type", object->GetPath());
        return;
    }
    // Punches and shakes treat endValueV3 as a strength, not an end value, and PathCore reads only
    // a start value, so ease, relative and from are left out.
    const bool punchOrShake =
        animationType == AnimationType::PunchPosition || animationType == AnimationType::PunchScale ||
        animationType == AnimationType::ShakePosition || animationType == AnimationType::ShakeScale;
    if (!punchOrShake) {
        tween.SetEase(ease).SetRelative(isRelative);
        if (isFrom) {
            tween.From();
        }
    }
    tween.SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(autoKill).SetUpdate(ignoreTimeScale).SetLink(this);
    if (!id.empty()) {
        tween.SetId(id);
    }
    // A new tween starts out playing, so it has to be paused here, before a tween phase advances
    // it.
    if (!autoPlay) {
        tween.Pause();
    }
    m_tween = tween;
}

void TweenAnimation::DOPlay() {
    if (!m_tween.IsActive()) {
        CreateTween();
    }
    m_tween.Play();
}

void TweenAnimation::DOPlayForward() {
    if (!m_tween.IsActive()) {
        CreateTween();
    }
    m_tween.PlayForward();
}

// Makes no tween of its own. After the end there is something to play backwards only with autoKill
// off.
void TweenAnimation::DOPlayBackwards() {
    m_tween.PlayBackwards();
}

void TweenAnimation::DORestart() {
    if (!m_tween.IsActive()) {
        // The new tween reads its start value afresh: after a killed scale from 1 to 1.2, it
        // starts at 1.2.
        CreateTween();
    }
    m_tween.Restart();
}

void TweenAnimation::DORewind() {
    m_tween.Rewind();
}

void TweenAnimation::DOComplete() {
    m_tween.Complete();
}

void TweenAnimation::DOKill() {
    if (m_tween.IsActive()) {
        // Killed without completing, so the object is not moved to the end value.
        m_tween.Kill();
    }
    m_tween = {};
}

} // namespace orvel::platform::ui
