/*
 * A make-up step where the player scratches a mask until enough of it is erased or restored.
 * InitMakeUp puts the mask in its starting or finished state, Update scratches it at most once per
 * frame while painting is open, and the drag events measure the progress and decide when to
 * finish. The step can finish by passing the threshold, by reaching the checkpoints, or by
 * dragging with hardly any progress. A card marked `standard` ignores drags and can be set up and
 * opened by the card that names it as `standardScratchCard`.
 */
#include "meta/makeup/steps/ScratchCard.h"

#include "meta/makeup/steps/StepsServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/effects/ScratchSurface.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace orvel::meta::makeup::steps {

void ScratchCard::RegisterType() {
    platform::ui::ComponentRegistry::Register<ScratchCard>("ScratchCard", "MakeUpDiy")
        .EnumField("_mode", &ScratchCard::_mode, {{"Erase", 0}, {"Restore", 1}})
        .Field("surface", &ScratchCard::surface)
        .ObjectRefs("FoundationPoints", &ScratchCard::FoundationPoints)
        .Field("validPoint", &ScratchCard::validPoint)
        .Field("Haptic", &ScratchCard::Haptic)
        .Field("standard", &ScratchCard::standard)
        .Field("standardScratchCard", &ScratchCard::standardScratchCard)
        .Field("boundScale", &ScratchCard::boundScale);
}

platform::ui::ScratchSurface* ScratchCard::Surface() const {
    if (platform::ui::ScratchSurface* own = surface.Get()) {
        return own;
    }
    return GetGameObject()->GetComponent<platform::ui::ScratchSurface>();
}

float ScratchCard::currentProgress() const {
    const platform::ui::ScratchSurface* card = Surface();
    return card != nullptr ? card->Progress() : 0.0f;
}

void ScratchCard::Init() {
    touchNode = GetGameObject();
    MakeUpDiy::Init();
    if (task && task->makeuppercent() >= 1) {
        const float percent = static_cast<float>(task->makeuppercent());
        // A task percent of 80 gives 0.8 when erasing, where progress must rise above it, and 0.2
        // when restoring, where it must fall below it. The clamp turns 100 percent into 0.95 or
        // 0.05, so the last bit of mask is not required.
        const float value = _mode == ScratchMode::Erase ? percent / 100.0f : (100.0f - percent) / 100.0f;
        makeupValue = std::clamp(value, 0.05f, 0.95f);
    }
    if (platform::ui::ScratchSurface* card = Surface()) {
        card->Mode = _mode;
        card->Init();
        card->UpdateScratchBounds(boundScale);
    }
}

void ScratchCard::UpdateScratchBounds() {
    if (platform::ui::ScratchSurface* card = Surface()) {
        card->UpdateScratchBounds(boundScale);
    }
}

void ScratchCard::SetMaskScratched(bool scratched) {
    if (platform::ui::ScratchSurface* card = Surface()) {
        if (scratched) {
            card->FillInstantly();
        } else {
            card->ClearInstantly();
        }
    }
}

void ScratchCard::ShowCheckpoints(bool shown) {
    for (const auto& ref : FoundationPoints) {
        SetShown(ObjectOf(ref), shown);
    }
}

void ScratchCard::InitMakeUp(bool status, const cfg::PBKxTask* stepTask, int32_t stepToken) {
    if (stepTask != nullptr) {
        // Stored before Init, which reads the task's percent for the threshold; as a copy, it does
        // not depend on the caller's task staying alive.
        task = *stepTask;
    } else {
        task.reset();
    }
    token = stepToken;
    if (task && task->makeuppivot_size() >= 2 && !standard) {
        const platform::ui::Vector2 p = FromReference(task->makeuppivot(0), task->makeuppivot(1));
        pivotPos = {p.x, p.y, 0.0f};
    }
    if (!isInit) {
        Init();
    }
    const bool erase = _mode == ScratchMode::Erase;
    if (status) {
        ApplyNewLook();
        // A finished card has a filled mask when erasing and a cleared one when restoring; an
        // unplayed card starts from the opposite.
        SetMaskScratched(erase);
        ShowCheckpoints(true);
    } else {
        ShowAll(newMakeUp, true, "new");
        SetMaskScratched(!erase);
        ShowCheckpoints(false);
    }
    if (ScratchCard* follower = standardScratchCard.Get()) {
        // The follower passes the call on to its own follower, so the links must not form a ring.
        follower->InitMakeUp(status, stepTask, stepToken);
    }
}

void ScratchCard::BeginMakeUp(IMakeUpStepOwner*) {
    if (ScratchCard* follower = standardScratchCard.Get()) {
        follower->beginMakeUp = true;
    }
}

float ScratchCard::FrameSeconds() const {
    const platform::Engine* engine = platform::Engine::Current();
    return engine != nullptr ? static_cast<float>(engine->GetTime().DeltaTime()) : 0.0f;
}

void ScratchCard::Update() {
    if (!beginMakeUp || _isComplete) {
        return;
    }
    // A standard card skips the idle hint and the cost check, and scratches as soon as painting is
    // opened on it.
    if (!standard) {
        if (!draging) {
            const platform::Engine* engine = platform::Engine::Current();
            IdleHint(engine != nullptr ? static_cast<float>(engine->GetTime().UnscaledDeltaTime()) : 0.0f);
        }
        if (!costEnough()) {
            return;
        }
    }
    const platform::Engine* engine = platform::Engine::Current();
    // Without an engine the number still grows, so the guard below lets the call through; with
    // one, a second call in the same frame does nothing.
    const int64_t frame = engine != nullptr ? engine->GetTime().FrameCount() : lastFrameId + 1;
    if (frame == lastFrameId) {
        return;
    }
    platform::ui::ScratchSurface* card = Surface();
    if (card != nullptr) {
        const bool touching = card->UpdateInput();
        if (isFirstFrame) {
            // Sets the starting mask again on the first painted frame; done before ScratchAt, or
            // it would wipe the first scratch.
            SetMaskScratched(_mode == ScratchMode::Restore);
            isFirstFrame = false;
        }
        if (touching) {
            card->ScratchAt(card->InputPosition());
        } else {
            card->EndScratch();
        }
    }
    lastFrameId = frame;
}

void ScratchCard::OnBeginDragAction() {
    if (standard) {
        return;
    }
    hardProcess = currentProgress();
    if (!beginMakeUp || _isComplete || !costEnough()) {
        return;
    }
    PaintEvent(true);
}

// Detects a drag that no longer gets anywhere, on cards without checkpoints and with progress
// below kStuckShare. Drag time adds up in hardTimer over the calls; once it exceeds kStuckSeconds,
// a change smaller than kStuckMove since the last sample counts as stuck, otherwise the present
// progress becomes the new sample. True makes OnDrag finish the step.
bool ScratchCard::DragHard(float p, float deltaSeconds) {
    if (p >= kStuckShare || !FoundationPoints.empty()) {
        return false;
    }
    if (hardTimer > kStuckSeconds) {
        hardTimer = 0.0f;
        if (std::fabs(p - hardProcess) < kStuckMove) {
            return true;
        }
        hardProcess = p;
    }
    hardTimer += deltaSeconds;
    return false;
}

bool ScratchCard::Reached(platform::GameObject* checkpoint) const {
    const auto* rect = checkpoint != nullptr ? checkpoint->GetComponent<platform::ui::RectTransform>() : nullptr;
    const platform::GameObject* tip = validPoint.Get();
    const auto* tipTransform = tip != nullptr ? tip->GetComponent<platform::ui::Transform>() : nullptr;
    if (rect == nullptr || tipTransform == nullptr) {
        return false;
    }
    // The tip is tested in the checkpoint's own space, in a box around its origin with the edge
    // included: a size of 100 x 60 accepts x from -50 to 50 and y from -30 to 30.
    const platform::ui::Vector2 local = rect->GetWorldToLocalMatrix().MultiplyPoint(tipTransform->GetPosition().XY());
    const platform::ui::Vector2 half = rect->GetSize() * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
}

void ScratchCard::CheckCheckpoints() {
    if (FoundationPoints.empty() || !validPoint) {
        return;
    }
    for (const auto& ref : FoundationPoints) {
        platform::GameObject* checkpoint = ObjectOf(ref);
        if (checkpoint == nullptr) {
            continue;
        }
        const bool already = std::any_of(finishFoundations.begin(), finishFoundations.end(),
                                         [&](const auto& done) { return done.Get() == checkpoint; });
        if (already || !Reached(checkpoint)) {
            continue;
        }
        // Painting stays closed during the checkpoint's pause; PlayerPointAnima then reopens it or
        // finishes. The entry in finishFoundations keeps the same checkpoint from starting twice.
        beginMakeUp = false;
        finishFoundations.emplace_back(checkpoint);
        StartRoutine(PlayerPointAnima(this, checkpoint));
    }
}

platform::Routine ScratchCard::PlayerPointAnima(platform::ObjectRef<ScratchCard> card,
                                                platform::ObjectRef<platform::GameObject> checkpoint) {
    if (ScratchCard* self = card.Get()) {
        platform::GameObject* point = checkpoint.Get();
        platform::GameObject* icon = self->tipIcon.Get();
        if (point != nullptr && icon != nullptr) {
            auto* from = point->GetComponent<platform::ui::Transform>();
            auto* to = icon->GetComponent<platform::ui::Transform>();
            if (from != nullptr && to != nullptr) {
                to->SetPosition(from->GetPosition());
            }
        }
        if (point != nullptr) {
            point->SetActive(true);
            if (auto* animation = point->GetComponent<platform::ui::Animation>()) {
                animation->Play();
            }
        }
        if (icon != nullptr) {
            if (auto* animation = icon->GetComponent<platform::ui::Animation>()) {
                animation->Play();
            }
        }
    }
    co_await platform::Seconds{kCheckpointPause};
    // The card may have been destroyed or completed during the pause, so it is looked up again.
    ScratchCard* self = card.Get();
    if (self == nullptr || self->_isComplete) {
        co_return;
    }
    size_t reached = 0;
    for (const auto& ref : self->FoundationPoints) {
        const platform::GameObject* point = ObjectOf(ref);
        reached += std::any_of(self->finishFoundations.begin(), self->finishFoundations.end(),
                               [&](const auto& done) { return point != nullptr && done.Get() == point; });
    }
    // With three checkpoints reached one by one, the second reopens painting and the third
    // finishes the step, whatever the mask's progress is.
    if (reached >= self->FoundationPoints.size()) {
        self->FinishMakeup();
    } else {
        self->beginMakeUp = true;
    }
}

void ScratchCard::OnDrag() {
    if (standard || !beginMakeUp || _isComplete || !costEnough()) {
        return;
    }
    // PaintEvent returns false when no drag was running, so the sound is not repeated on each
    // move.
    if (!PaintEvent(true)) {
        StepsServices::PostSound(OnDragSfx);
    }
    const float p = currentProgress();
    if (p != lastProcess) {
        if (Haptic) {
            StepsServices::Haptic(kHaptic);
        }
        lastProcess = p;
    }
    CheckCheckpoints();
    // The comparison is strict and follows the mode: a threshold of 0.8 when erasing passes at
    // 0.81, one of 0.2 when restoring passes at 0.19.
    const bool passed = _mode == ScratchMode::Erase ? p > makeupValue : p < makeupValue;
    if (passed || DragHard(p, FrameSeconds())) {
        FinishMakeup();
    }
}

// Called from both the drag events and the checkpoint routine, so a second call must do nothing.
// The mask jumps to its finished state, which spares the player the remainder.
void ScratchCard::FinishMakeup() {
    if (_isComplete) {
        return;
    }
    ApplyNewLook();
    SetMaskScratched(_mode != ScratchMode::Restore);
    FinishStep();
}

void ScratchCard::OnBeginDrag(platform::ui::PointerEventData& data) {
    if (standard) {
        return;
    }
    // Stored before the base handler runs, since the handlers read `pointer` and do not get the
    // event.
    pointer = data.position;
    MakeUpDiy::OnBeginDrag();
}

void ScratchCard::OnDrag(platform::ui::PointerEventData& data) {
    if (standard) {
        return;
    }
    pointer = data.position;
    OnDrag();
}

void ScratchCard::OnEndDrag(platform::ui::PointerEventData& data) {
    if (standard) {
        return;
    }
    pointer = data.position;
    MakeUpDiy::OnEndDrag();
}

void ScratchCard::OnPointerDown(platform::ui::PointerEventData& data) {
    pointer = data.position;
    OnClickDown();
}

void ScratchCard::OnPointerUp(platform::ui::PointerEventData& data) {
    pointer = data.position;
    if (_isComplete) {
        return;
    }
    StepsServices::PostSound(OnDragEndSfx);
    OnClickUp();
}

} // namespace orvel::meta::makeup::steps
