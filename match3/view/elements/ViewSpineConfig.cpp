/*
 * Turns an element's grade changes, clicks, spawns, appearing and collection into skeleton
 * animations, and remembers what has to happen when they end. These events start their animations
 * through SetAnimation, which tries a bake before the live skeleton. Both kinds of playback report
 * to OnComplete, where the postponed work goes on: show the next grade, release a destroyed view,
 * start the collect flight or return to the idle. While a grade change waits for its animation,
 * m_ShowGrade and m_NexShowGrade differ. OnDestroying and OnDestroyed must stay paired, because
 * the first takes a reference on the owner view that the second gives back.
 */
#include "match3/view/elements/ViewSpineConfig.h"

#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/views/View.h"
#include "match3/view/views/ViewJson.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace orvel::match3::view {

using platform::ui::Json;
using platform::ui::PropertyContext;
using platform::ui::TrackEntryPtr;

namespace {

// Missing keys fall back to empty strings, grade 0 and EColor_None, so an entry may list only the
// animations it has.
bool ReadSpineGrades(const Json& json, std::vector<ViewSpineGrade>& grades, PropertyContext& context) {
    return ReadGradeList(json, grades, context, [](const Json& item) {
        ViewSpineGrade grade;
        grade.Skin = item.value("Skin", std::string());
        grade.Grade = item.value("Grade", 0);
        if (const auto color = item.find("Color"); color != item.end()) {
            grade.Color = ReadColor(*color);
        }
        grade.DestroyAnimation = item.value("DestroyAnimation", std::string());
        // Assigns only the GradeEffects base part, so the fields already read into the derived
        // entry stay as they are.
        static_cast<GradeEffects&>(grade) = ReadGradeEffects(item);
        grade.ClickAnimation = item.value("ClickAnimation", std::string());
        grade.IdleAnimation = item.value("IdleAnimation", std::string());
        grade.StartAnimation = item.value("StartAnimation", std::string());
        return grade;
    });
}

constexpr int Track(ViewSpineConfig::ETrackIndex track) {
    return static_cast<int>(track);
}

} // namespace

void RegisterViewSpineConfigType() {
    platform::ui::ComponentRegistry::Register<ViewSpineConfig>("ViewSpineConfig", "ViewConfig")
        .Field("m_Skeleton", &ViewSpineConfig::m_SkeletonPath)
        .Custom("m_Grades", [](ViewSpineConfig& c, const Json& j,
                               PropertyContext& ctx) { return ReadSpineGrades(j, c.m_Grades, ctx); })
        .Copy([](const ViewSpineConfig& from, ViewSpineConfig& to) { to.m_Grades = from.m_Grades; })
        .Field("m_CollectAnimation", &ViewSpineConfig::m_CollectAnimation)
        .Field("m_CollectFlyAnimation", &ViewSpineConfig::m_CollectFlyAnimation)
        .Field("m_FlyTrailEffect", &ViewSpineConfig::m_FlyTrailEffect)
        .Field("m_CollectEffect", &ViewSpineConfig::m_CollectEffect)
        .Field("m_SpawnAnimation", &ViewSpineConfig::m_SpawnAnimation)
        .Field("m_ClickAppearAnimation", &ViewSpineConfig::m_ClickAppearAnimation)
        .Field("m_ClickDisappearAnimation", &ViewSpineConfig::m_ClickDisappearAnimation)
        .Field("m_NeedRandomDelayIdleAnimation", &ViewSpineConfig::m_NeedRandomDelayIdleAnimation)
        .Field("m_NeedPlayBeforeReset", &ViewSpineConfig::m_NeedPlayBeforeReset);
}

ViewSpineConfig::DelayCollectTick ViewSpineConfig::DelayCollectTick::Instance;

// config is a raw pointer that proves nothing about its lifetime, so the owner handle is checked
// before config is touched.
void ViewSpineConfig::DelayCollectTick::OnTick(Handle<View> owner, ViewSpineConfig* config, EColor color) {
    if (owner.IsVaild()) {
        config->OnCollectFlyStart(color);
    }
}

// --- set-up ---

void ViewSpineConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    if (!m_SkeletonPath.empty()) {
        m_Skeleton = Resolve<platform::ui::SkeletonAnimation>(m_SkeletonPath, "m_Skeleton");
    }
}

// Runs the same-object lookup only for a skeleton that ResolveReferences did not set from an
// authored path. The listener ids are kept because both lambdas capture this and OnDestroy has to
// remove them.
void ViewSpineConfig::Awake() {
    ViewConfig::Awake();
    if (m_Skeleton == nullptr) {
        m_Skeleton = GetGameObject()->GetComponent<platform::ui::SkeletonAnimation>();
    }
    if (m_BakeAnimation == nullptr) {
        m_BakeAnimation = GetGameObject()->GetComponent<ViewSpineBakeAnimation>();
    }
    if (m_Skeleton != nullptr) {
        m_CompleteListener =
            m_Skeleton->GetAnimationState().OnComplete().AddListener([this](platform::ui::TrackEntry& entry) {
                OnComplete(entry.GetTrackIndex(), entry.GetAnimationName(), entry.GetLoop());
            });
        // Pushes m_Color to the skeleton before each pose is applied, which is why SetColor needs
        // only to store the value.
        m_BeforeApplyListener = m_Skeleton->OnBeforeApply().AddListener([this](platform::ui::SkeletonPlayer&) {
            if (m_Skeleton != nullptr) {
                m_Skeleton->SetColor(m_Color);
            }
        });
    }
    if (m_BakeAnimation != nullptr) {
        m_BakeAnimation->Event = this;
    }
}

void ViewSpineConfig::OnDestroy() {
    if (m_Skeleton != nullptr) {
        m_Skeleton->GetAnimationState().OnComplete().RemoveListener(m_CompleteListener);
        m_Skeleton->OnBeforeApply().RemoveListener(m_BeforeApplyListener);
    }
}

float ViewSpineConfig::Random01() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_Random);
}

// The effect starts at the object's current position plus the offset, or at the offset alone when
// the object has no transform. An empty asset name means no effect.
void ViewSpineConfig::SpawnEffect(const std::string& asset, platform::ui::Vector3 offset, float delay, EColor color) {
    if (asset.empty() || m_EffectSpawner == nullptr) {
        return;
    }
    const platform::ui::Transform* transform = platform::ui::Transform::Of(GetGameObject());
    const platform::ui::Vector3 at = transform != nullptr ? transform->GetPosition() : platform::ui::Vector3();
    m_EffectSpawner->DelaySpawn(asset, {at.x + offset.x, at.y + offset.y, at.z + offset.z}, delay, color, -1);
}

// --- animations ---

void ViewSpineConfig::SetAnimation(ETrackIndex trackIndex, std::string_view animName) {
    const bool loop = trackIndex == ETrackIndex::Idle;
    if (m_BakeAnimation != nullptr) {
        const std::string& skin = m_Skeleton != nullptr ? m_Skeleton->GetSkinName() : std::string();
        if (m_BakeAnimation->Play(Track(trackIndex), skin, animName, loop)) {
            if (m_Skeleton != nullptr) {
                m_Skeleton->SetEnabled(false);
            }
            if (loop && m_NeedRandomDelayIdleAnimation) {
                m_BakeAnimation->SetRandomDelayAnimation(Random01());
            }
            return;
        }
    }
    if (m_Skeleton == nullptr) {
        return;
    }
    if (m_BakeAnimation != nullptr && !m_Skeleton->IsEnabled()) {
        // The last baked mesh would draw under the live skeleton.
        m_BakeAnimation->Hide();
    }
    m_Skeleton->SetEnabled(true);
    platform::ui::SkeletonAnimationState& state = m_Skeleton->GetAnimationState();
    // A Grade animation clears every track, so nothing else mixes into it. Another one-shot clears
    // only the idle, which OnComplete can start again later, and the idle itself clears nothing.
    if (trackIndex == ETrackIndex::Grade) {
        state.ClearTracks();
    } else if (!loop) {
        state.ClearTrack(Track(ETrackIndex::Idle));
    }
    if (m_NeedPlayBeforeReset) {
        m_Skeleton->SetToSetupPose();
    }
    const TrackEntryPtr entry = state.SetAnimation(Track(trackIndex), animName, loop);
    if (entry != nullptr && loop) {
        m_Skeleton->Update(0.0f);
        if (m_NeedRandomDelayIdleAnimation) {
            // Sets the track time between minus one full length and zero, so equal elements do not
            // have to idle in step. A draw of 0.25 on an animation of length 2 gives -0.5.
            entry->SetTrackTime(-Random01() * entry->GetAnimationDuration());
        }
    }
}

// Grade and color must both match exactly, and the first such entry wins. The pointer leads into
// m_Grades, so it must not be kept across a change of that list.
const ViewSpineGrade* ViewSpineConfig::TryGetGradeConfig(int32_t grade, EColor color) const {
    for (const ViewSpineGrade& entry : m_Grades) {
        if (entry.Grade == grade && entry.Color == color) {
            return &entry;
        }
    }
    return nullptr;
}

// Stops baked and live playback but leaves the destroying and collecting flags alone.
// StopAnimation is the one that also finishes a pending destroy.
void ViewSpineConfig::StopAnimations() {
    if (m_BakeAnimation != nullptr) {
        m_BakeAnimation->Stop();
    }
    if (m_Skeleton != nullptr) {
        m_Skeleton->GetAnimationState().ClearTracks();
    }
}

// Shows the first frame of the start animation, or of the destroy animation when there is no start
// animation, without leaving anything playing.
void ViewSpineConfig::Sample(int32_t grade, EColor color) {
    const ViewSpineGrade* entry = TryGetGradeConfig(grade, color);
    if (entry == nullptr) {
        return;
    }
    const std::string& animation = !entry->StartAnimation.empty() ? entry->StartAnimation : entry->DestroyAnimation;
    if (animation.empty()) {
        return;
    }
    if (m_BakeAnimation != nullptr) {
        m_BakeAnimation->Sample(entry->Skin, animation);
    }
    if (m_Skeleton != nullptr && m_Skeleton->GetSkeletonData() != nullptr &&
        m_Skeleton->GetSkeletonData()->FindAnimation(animation) != nullptr) {
        platform::ui::SkeletonAnimationState& state = m_Skeleton->GetAnimationState();
        state.SetAnimation(Track(ETrackIndex::Default), animation, false);
        // The zero-length update and ApplyPose put the first frame on the skeleton. The track is
        // cleared only afterwards, so the pose stays while the animation does not run on.
        m_Skeleton->Update(0.0f);
        m_Skeleton->ApplyPose();
        state.ClearTrack(Track(ETrackIndex::Default));
    }
}

// Plays on the Default track of the live skeleton directly, without looking for a bake or clearing
// the idle as SetAnimation does.
void ViewSpineConfig::PlayAnimation(std::string_view animName, bool loop, float length) {
    if (animName.empty() || m_Skeleton == nullptr) {
        return;
    }
    const TrackEntryPtr entry =
        m_Skeleton->GetAnimationState().SetAnimation(Track(ETrackIndex::Default), animName, loop);
    // A NaN, zero or negative length keeps the authored speed. Otherwise the animation is
    // stretched to fit: a duration of 1 with a length of 0.5 gives a time scale of 2.
    if (entry != nullptr && !std::isnan(length) && length > 0.0f) {
        entry->SetTimeScale(entry->GetAnimationDuration() / length);
    }
}

void ViewSpineConfig::StopAnimation() {
    // A destroy in progress is finished here, because clearing the tracks takes away the animation
    // whose end would have released the owner's reference.
    if (m_IsDestroying) {
        OnDestroyed();
    }
    if (m_Skeleton != nullptr) {
        m_Skeleton->GetAnimationState().ClearTracks();
    }
}

// --- grades ---

void ViewSpineConfig::SetColor(platform::ui::Color color) {
    m_Color = color;
    ViewConfig::SetColor(color);
}

// Shows a grade at once and makes it the next grade too, which cancels any postponed one. Calls
// during a collection are ignored, so they cannot disturb the collect animations.
void ViewSpineConfig::SetGrade(EColor color, uint32_t patternId, int32_t grade) {
    if (m_IsCollecting) {
        return;
    }
    m_ShowColor = color;
    m_ShowPatternId = patternId;
    m_ShowGrade = grade;
    m_NexShowGrade = grade;
    const ViewSpineGrade* entry = TryGetGradeConfig(grade, color);
    if (entry == nullptr) {
        return;
    }
    // An entry without a skin has its look taken from an animation instead: the pose is reset and
    // the first frame from Sample is laid over it.
    if (entry->Skin.empty()) {
        if (m_Skeleton != nullptr) {
            m_Skeleton->SetToSetupPose();
        }
        Sample(grade, m_ShowColor);
    } else if (m_Skeleton != nullptr && m_Skeleton->GetSkinName() != entry->Skin) {
        m_Skeleton->SetSkin(entry->Skin);
        m_Skeleton->SetToSetupPose();
    }
    if (!GetIdleAnimation(*entry).empty()) {
        SetAnimation(ETrackIndex::Idle, GetIdleAnimation(*entry));
    }
}

// The extra reference keeps the view alive while the destroy animation plays, and the high sorting
// order lasts until OnDestroyed sets it back to 0.
void ViewSpineConfig::OnDestroying() {
    m_IsDestroying = true;
    if (ViewOwner != nullptr) {
        ViewOwner->SetSortingOrder(10001);
        ViewOwner->AddReference();
    }
}

void ViewSpineConfig::OnDestroyed() {
    // The flag is cleared before the reference is released, since the release may recycle this
    // object. Nothing may touch members after RemoveReference, and the owner is held in a local
    // for the same reason.
    m_IsDestroying = false;
    if (ViewOwner != nullptr) {
        View* owner = ViewOwner;
        owner->SetSortingOrder(0);
        owner->RemoveReference(); // may recycle the view (and this configuration) at once
    }
}

// Plays the animation that leads away from prevGrade and leaves the new grade waiting in
// m_NexShowGrade until OnComplete shows it. Further calls are ignored once the element is being
// destroyed.
void ViewSpineConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) {
    if (m_IsDestroying) {
        return;
    }
    // Going from 0 to -1 destroys the element, while going from 2 to 1 only changes its grade.
    const bool destroyed = prevGrade <= 0 && currGrade < 0;
    if (destroyed) {
        OnDestroying();
    }
    // If 3 to 2 is still playing when 2 to 1 arrives, grade 2 is shown now, and 1 then becomes the
    // waiting grade.
    if (m_NexShowGrade != m_ShowGrade) {
        // An earlier destroy animation has not finished: its grade shows at once.
        SetGrade(color, patternId, m_NexShowGrade);
        if (m_Skeleton != nullptr) {
            m_Skeleton->SetToSetupPose();
        }
    }
    m_ShowColor = color;
    m_ShowPatternId = patternId;
    m_NexShowGrade = currGrade;
    const ViewSpineGrade* entry = TryGetGradeConfig(prevGrade, color);
    // Without an entry there is no animation whose end could release the view, so a destroyed
    // element gives its reference back right here.
    if (entry == nullptr) {
        if (destroyed) {
            OnDestroyed();
        }
        return;
    }
    const ViewSpineGrade grade = *entry; // the destroy may recycle this configuration
    if (!grade.DestroyAnimation.empty()) {
        SetAnimation(ETrackIndex::Grade, grade.DestroyAnimation);
    } else if (destroyed) {
        OnDestroyed();
    } else {
        // With no destroy animation nothing will complete, so the lower grade is shown directly:
        // from 2 this shows 1.
        SetGrade(color, patternId, prevGrade - 1);
    }
    SpawnEffect(grade.DestroyEffect, {grade.DestroyEffectOffset.x, grade.DestroyEffectOffset.y, 0.0f},
                grade.DestroyEffectDelay, color);
}

// Receives completions from the live skeleton and from bakes alike. The Grade track is handled
// first and always returns, so a grade animation never falls through to the collect or idle steps.
void ViewSpineConfig::OnComplete(int trackIndex, std::string_view animationName, bool loop) {
    if (trackIndex == Track(ETrackIndex::Grade)) {
        if (m_IsDestroying) {
            OnDestroyed();
        } else if (m_NexShowGrade != m_ShowGrade) {
            SetGrade(m_ShowColor, m_ShowPatternId, m_NexShowGrade);
        }
        return;
    }
    // The collect animation is recognised by its name, and its end is what starts the flight that
    // OnCollectFlyStart held back.
    if (!m_CollectAnimation.empty() && animationName == m_CollectAnimation) {
        OnCollectFly();
        return;
    }
    if (trackIndex == Track(ETrackIndex::LoopClick) || loop) {
        return;
    }
    // SetAnimation cleared the idle for the one-shot that has just ended, so the idle of the shown
    // grade is started again.
    if (const ViewSpineGrade* entry = TryGetGradeConfig(m_ShowGrade, m_ShowColor);
        entry != nullptr && !GetIdleAnimation(*entry).empty()) {
        SetAnimation(ETrackIndex::Idle, GetIdleAnimation(*entry));
    }
}

// --- clicks, spawns, appearing ---

void ViewSpineConfig::OnClick(EColor, int32_t grade) {
    const ViewSpineGrade* entry = TryGetGradeConfig(grade, m_ShowColor);
    if (entry == nullptr) {
        return;
    }
    if (!entry->ClickAnimation.empty()) {
        SetAnimation(ETrackIndex::Default, entry->ClickAnimation);
    }
    SpawnEffect(entry->ClickEffect, {}, 0.0f, config::EColor_None);
}

// Press and release share the LoopClick track, so the release animation replaces the press one.
// Both play once, since SetAnimation loops only the idle.
void ViewSpineConfig::OnClickStart() {
    if (!m_ClickAppearAnimation.empty()) {
        SetAnimation(ETrackIndex::LoopClick, m_ClickAppearAnimation);
    }
}

void ViewSpineConfig::OnClickEnd() {
    if (!m_ClickDisappearAnimation.empty()) {
        SetAnimation(ETrackIndex::LoopClick, m_ClickDisappearAnimation);
    }
}

void ViewSpineConfig::OnSpawn(EColor, uint32_t, int32_t) {
    if (!m_SpawnAnimation.empty()) {
        SetAnimation(ETrackIndex::Default, m_SpawnAnimation);
    }
}

// Returns false with useTime at 0 when there is nothing to play. The animation must exist in the
// live skeleton's data even if a bake will draw it, because its duration is read from there.
bool ViewSpineConfig::OnAppear(int2, EColor color, uint32_t, int32_t grade, float& useTime) {
    useTime = 0.0f;
    const ViewSpineGrade* entry = TryGetGradeConfig(grade, color);
    const platform::ui::SkeletonAnimationInfo* info =
        entry != nullptr && !entry->StartAnimation.empty() && m_Skeleton != nullptr &&
                m_Skeleton->GetSkeletonData() != nullptr
            ? m_Skeleton->GetSkeletonData()->FindAnimation(entry->StartAnimation)
            : nullptr;
    if (info == nullptr) {
        return false;
    }
    SetAnimation(ETrackIndex::Grade, entry->StartAnimation);
    useTime = info->duration;
    return true;
}

// --- collection ---

void ViewSpineConfig::OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                                IFlyGoalAction* flyAction) {
    StopAnimations();
    if (flyAction != nullptr && ViewOwner != nullptr) {
        flyAction->Init(*ViewOwner, flyParam);
    }
    // From here SetGrade does nothing until Recycle clears the flag.
    m_IsCollecting = true;
    ViewConfig::OnCollect(color, prevGrade, currGrade, flyParam, flyAction);
    ViewController* controller = GetViewController();
    const Match3ViewConfig* tuning = Config();
    // The first element of a match leaves at once and the later ones follow at even steps: an
    // interval of 0.1 and index 3 give a delay of 0.3.
    if (flyParam.MatchDestroyIndex < 1 || controller == nullptr || ViewOwner == nullptr) {
        OnCollectFlyStart(color);
        return;
    }
    const float delay =
        (tuning != nullptr ? tuning->CollectInterval : 0.0f) * static_cast<float>(flyParam.MatchDestroyIndex);
    controller->RegisterDelayTick(
        delay, controller->GetPool().GetTick(DelayCollectTick::Instance, Handle<View>(*ViewOwner), this, color));
}

// Flies immediately when the start animation is to be skipped or does not exist. Otherwise the
// flight waits for OnComplete to see m_CollectAnimation end.
void ViewSpineConfig::OnCollectFlyStart(EColor color) {
    if (m_CollectFlyParam.IgnoreStartAnimation || m_CollectAnimation.empty()) {
        OnCollectFly();
    } else {
        SetAnimation(ETrackIndex::Default, m_CollectAnimation);
    }
    if (!m_CollectFlyParam.IsSpawnBonus) {
        SpawnEffect(m_CollectEffect, {}, 0.0f, color);
    }
}

void ViewSpineConfig::OnCollectFly() {
    if (m_CollectFlyAction == nullptr || ViewOwner == nullptr) {
        return;
    }
    const Match3ViewConfig* tuning = Config();
    float duration = tuning != nullptr ? tuning->CollectDuration : 0.0f;
    const platform::ui::SkeletonAnimationInfo* info =
        !m_CollectFlyAnimation.empty() && m_Skeleton != nullptr && m_Skeleton->GetSkeletonData() != nullptr
            ? m_Skeleton->GetSkeletonData()->FindAnimation(m_CollectFlyAnimation)
            : nullptr;
    // A fly animation found in the skeleton data overrides the configured duration, so the flight
    // lasts exactly as long as the animation.
    if (info != nullptr) {
        duration = info->duration;
        SetAnimation(ETrackIndex::Default, m_CollectFlyAnimation);
    }
    if (!m_FlyTrailEffect.empty()) {
        ViewOwner->AttachEffect(m_FlyTrailEffect);
    }
    m_CollectFlyAction->Fly(*ViewOwner, duration, m_CollectFlyParam);
}

// Returns the element to its unused state for the next owner. Both grades go back to 0 together,
// otherwise the next OnMinusGrade would take the leftover for an unfinished change and show it.
void ViewSpineConfig::Recycle() {
    if (m_Skeleton != nullptr) {
        m_Skeleton->GetAnimationState().ClearTracks();
        m_Skeleton->SetToSetupPose();
    }
    if (m_BakeAnimation != nullptr) {
        m_BakeAnimation->Stop();
    }
    m_IsDestroying = false;
    m_IsCollecting = false;
    m_ShowGrade = 0;
    m_ShowPatternId = 0;
    m_ShowColor = config::EColor_None;
    m_NexShowGrade = 0;
    ViewConfig::Recycle();
}

} // namespace orvel::match3::view
