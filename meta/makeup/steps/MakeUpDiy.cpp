/*
 * Plays a make-up step that the player paints by dragging a brush over an area of the face. Init
 * wires the touch boards and the hover check once; PlayBrush shows the tools, waits kOpenDelayMs
 * and then opens the input through beginMakeUp. Each drag event inside the area advances `t`, the
 * curve turns it into a reveal value for the material, and passing makeupValue runs FinishStep,
 * whose Complete releases the awaited play. The pointer handlers, Update and the play share
 * beginMakeUp, _isComplete and draging, so a change to one of these flags affects all of them.
 */
#include "meta/makeup/steps/MakeUpDiy.h"

#include "meta/makeup/steps/MakeUpTouchBoard.h"
#include "meta/makeup/steps/StepsServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "ui/framework/widgets/SmallWidgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvel::meta::makeup::steps {

namespace {

constexpr const char* kBrushAnimation = "UI_KxMetaMakeUpPlayPanel_brush";
constexpr const char* kDefaultHintAnimation = "painting";
constexpr const char* kCancelSound = "SE_UI_Cancel_Button";
constexpr const char* kStopStorySound = "Stop_Story_SE";
// In degrees; LeanAngle uses it while no pivot is set.
constexpr float kDefaultLean = 30.0f;

platform::ui::Vector2 ScreenSize() {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    // Without a UI system a 1080 x 1920 screen is assumed, so the callers never divide or clamp by
    // an empty size.
    return ui != nullptr ? ui->GetScreenSize() : platform::ui::Vector2{1080.0f, 1920.0f};
}

platform::ui::Transform* TransformOf(platform::GameObject* object) {
    return object != nullptr ? object->GetComponent<platform::ui::Transform>() : nullptr;
}

} // namespace

void MakeUpDiy::RegisterType() {
    platform::ui::ComponentRegistry::Register<MakeUpDiy>("MakeUpDiy", "MakeUpBase")
        .Field("areaIcon", &MakeUpDiy::areaIcon)
        .Field("touchNode", &MakeUpDiy::touchNode)
        .Field("touchBoard", &MakeUpDiy::touchBoard)
        .Field("tipIcon", &MakeUpDiy::tipIcon)
        .Field("bubble", &MakeUpDiy::bubble)
        .Field("handlePoint", &MakeUpDiy::handlePoint)
        .Field("anim", &MakeUpDiy::anim)
        .ObjectRefs("finishFxs", &MakeUpDiy::finishFxs)
        .Field("Process", &MakeUpDiy::Process)
        .Field("fxAniName", &MakeUpDiy::fxAniName)
        .Field("cancleImg", &MakeUpDiy::cancleImg)
        .Field("tokenImg", &MakeUpDiy::tokenImg)
        .Field("notMakeSelf", &MakeUpDiy::notMakeSelf)
        .Custom("curve", [](MakeUpDiy& step, const platform::ui::Json& json, platform::ui::PropertyContext& ctx) {
            // Linear keys [[brush time, reveal], ...].
            std::vector<platform::ui::Keyframe> keys;
            for (const platform::ui::Json& key : json.is_array() ? json : platform::ui::Json::array()) {
                if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
                    // Reading stops at the first bad key, which leaves fewer keys than entries and
                    // fails the check below. Of three entries with a bad second one, one key is
                    // read, 1 differs from 3, and the whole curve is refused.
                    break;
                }
                keys.push_back({.time = key[0].get<float>(), .value = key[1].get<float>()});
            }
            if (keys.empty() || keys.size() != json.size()) {
                ctx.Error("keys must be [time, value] pairs");
                return false;
            }
            step.curve =
                platform::ui::AnimationCurve(std::move(keys), platform::ui::AnimationCurve::Interpolation::Linear);
            return true;
        });
}

// Scales each axis on its own from the reference size to the real screen: an x of half
// kReferenceWidth lands at half the screen's width, whatever its aspect ratio.
platform::ui::Vector2 MakeUpDiy::FromReference(float x, float y) {
    const platform::ui::Vector2 screen = ScreenSize();
    return {x * screen.x / kReferenceWidth, y * screen.y / kReferenceHeight};
}

// Runs once per step, guarded by isInit at both callers. It reads `task` for the finishing limit,
// so InitMakeUp stores the task before calling it.
void MakeUpDiy::Init() {
    _isComplete = false;
    if (platform::GameObject* icon = tipIcon.Get()) {
        m_released = icon->GetComponent<platform::ui::Image>();
        if (icon->GetChildCount() > 0) {
            // The released picture is on the icon itself and the pressed one on its first child;
            // SetPressed depends on this nesting.
            m_pressed = icon->GetChild(0)->GetComponent<platform::ui::Image>();
        }
        // The icon sits under the finger: it must not take the hits meant for the area below it.
        for (platform::ui::Image* image : {m_released.Get(), m_pressed.Get()}) {
            if (image != nullptr) {
                image->SetRaycastTarget(false);
            }
        }
    }
    if (task && task->makeuppercent() > 0) {
        // A makeuppercent of 60 gives a limit of 0.6. The cap of 0.95 keeps 100 reachable: the
        // reveal never exceeds 1 and has to be greater than the limit to finish.
        makeupValue = std::clamp(static_cast<float>(task->makeuppercent()) / 100.0f, 0.0f, 0.95f);
    }
    if (!touchNode) {
        // Without a node of its own the visible area also serves as the one checked for the
        // finger.
        touchNode = areaIcon;
    }
    if (platform::GameObject* node = touchNode.Get()) {
        auto* hover = node->GetComponent<ui::UIHoverCheckTool>();
        if (hover == nullptr) {
            hover = node->AddComponent<ui::UIHoverCheckTool>();
        }
        hoverTool = hover;
        // The hover callbacks stay with the node, which may outlive the step, so they hold a
        // reference that turns null instead of `this`.
        platform::ObjectRef<MakeUpDiy> self(this);
        hover->RegisterMoveHandle(
            [self] {
                if (MakeUpDiy* step = self.Get()) {
                    step->enterArea = true;
                }
            },
            [self] {
                if (MakeUpDiy* step = self.Get()) {
                    step->enterArea = false;
                }
            });
    }
    isInit = true;

    graphic = GetGameObject()->GetComponent<platform::ui::Graphic>();
    // The step's own graphic takes no hits, since input comes from the boards registered below.
    SetOwnRaycast(false);

    platform::ObjectRef<MakeUpDiy> self(this);
    auto registerOn = [&](MakeUpTouchBoard* board) {
        if (board == nullptr) {
            return;
        }
        platform::ObjectRef<MakeUpTouchBoard> source(board);
        auto withPointer = [self, source](void (MakeUpDiy::*handler)()) {
            return [self, source, handler] {
                MakeUpDiy* step = self.Get();
                if (step == nullptr) {
                    return;
                }
                if (const MakeUpTouchBoard* from = source.Get()) {
                    // The position is copied before the handler runs, because PaintEvent places
                    // the brush from `pointer`.
                    step->pointer = from->PointerPosition();
                }
                (step->*handler)();
            };
        };
        board->RegisterHandler(withPointer(&MakeUpDiy::OnBeginDrag), withPointer(&MakeUpDiy::OnDrag),
                               withPointer(&MakeUpDiy::OnEndDrag), withPointer(&MakeUpDiy::OnClickDown),
                               withPointer(&MakeUpDiy::OnClickUp));
    };
    if (platform::GameObject* area = areaIcon.Get()) {
        registerOn(area->GetComponent<MakeUpTouchBoard>());
    }
    if (MakeUpTouchBoard* board = touchBoard.Get(); board != nullptr) {
        const platform::GameObject* area = areaIcon.Get();
        // The same board may be both the area's and touchBoard. Registering it twice would run
        // each handler twice and advance the painting at double speed.
        if (area == nullptr || area->GetComponent<MakeUpTouchBoard>() != board) {
            registerOn(board);
        }
    }
}

void MakeUpDiy::SetOwnRaycast(bool on) {
    if (platform::ui::Graphic* own = graphic.Get()) {
        own->SetRaycastTarget(on);
    }
}

// Stores the task, token and pivot before Init, which reads the task, and then sets the reveal to
// all or nothing: 1 for a done step, 0 for an open one.
void MakeUpDiy::InitMakeUp(bool status, const cfg::PBKxTask* stepTask, int32_t stepToken) {
    InitMakeUpShow(status, stepTask, stepToken);
    if (stepTask != nullptr) {
        task = *stepTask;
    } else {
        task.reset();
    }
    token = stepToken;
    if (task && task->makeuppivot_size() > 0) {
        if (task->makeuppivot_size() >= 2) {
            const platform::ui::Vector2 p = FromReference(task->makeuppivot(0), task->makeuppivot(1));
            pivotPos = {p.x, p.y, 0.0f};
        } else {
            // With a single value the pivot keeps what it had, and the step still goes on.
            platform::log::Error("task {} makeuppivot needs two values", task->id());
        }
    }
    if (!isInit) {
        Init();
    }
    diyValue = status ? 1.0f : 0.0f;
    SetReveal(diyValue);
}

void MakeUpDiy::SetReveal(float value) {
    if (notMakeSelf) {
        return;
    }
    if (platform::ui::Graphic* own = graphic.Get()) {
        own->SetMaterialFloat(kRevealProperty, std::clamp(value, 0.0f, 1.0f));
    }
    if (platform::ui::Graphic* cover = cancleImg.Get()) {
        cover->SetMaterialFloat(kRevealProperty, std::clamp(1.0f - value, 0.0f, 1.0f));
    }
}

platform::Task<void> MakeUpDiy::MakeUp(IMakeUpStepOwner* stepOwner) {
    return PlayBrush(this, stepOwner);
}

platform::Task<void> MakeUpDiy::PlayBrush(platform::ObjectRef<MakeUpDiy> step, IMakeUpStepOwner* stepOwner) {
    MakeUpDiy* self = step.Get();
    if (self == nullptr) {
        throw platform::TaskCanceled();
    }
    self->owner = stepOwner;
    if (!self->isInit) {
        self->Init();
    }
    self->OnPlayStart();
    if (platform::ui::Transform* point = TransformOf(self->handlePoint.Get())) {
        if (platform::ui::Transform* hint = TransformOf(self->bubble.Get())) {
            hint->SetPosition(point->GetPosition());
        }
    }
    if (platform::ui::Animation* player = self->anim.Get()) {
        player->Play(kBrushAnimation);
    }
    SetShown(self->areaIcon.Get(), true);
    SetShown(self->tipIcon.Get(), true);
    SetShown(self->bubble.Get(), true);
    if (platform::ui::Transform* hint = TransformOf(self->fx.Get())) {
        // An authored position needs exactly two values; otherwise the hint goes to the area. The
        // authored one keeps the hint's own depth and changes only x and y.
        if (self->task && self->task->tipfxpos_size() == 2) {
            const platform::ui::Vector2 p = FromReference(self->task->tipfxpos(0), self->task->tipfxpos(1));
            const platform::ui::Vector3 world =
                platform::ui::RectTransformUtility::ScreenToWorldPoint(self->UiCamera(), p);
            hint->SetPosition({world.x, world.y, hint->GetPosition().z});
        } else if (platform::ui::Transform* area = TransformOf(self->areaIcon.Get())) {
            hint->SetPosition(area->GetPosition());
        }
    }
    self->ShowHintFx(false);
    self->timer = 0.0f;
    if (!self->m_completion) {
        self->m_completion = std::make_unique<platform::TaskCompletionSource<void>>();
    }
    // For a step that is already complete the source is resolved at once, so the play ends after
    // the opening delay instead of waiting for a drag.
    if (self->_isComplete) {
        self->m_completion->TrySetResult();
    }
    // Guarded before the delay starts, so a Cancel during the delay reaches this wait as well.
    platform::Task<void> done = self->Guard(self->m_completion->GetTask());
    self->BeginMakeUp(stepOwner);

    co_await self->Guard(platform::Delay(kOpenDelayMs));
    self = step.Get();
    if (self == nullptr) {
        throw platform::TaskCanceled();
    }
    // The step may have been completed during the delay; opening the input then would leave
    // beginMakeUp set on a finished step.
    if (!self->_isComplete) {
        self->beginMakeUp = true;
    }
    co_await done;
}

void MakeUpDiy::Complete() {
    // The flag is set even with no play waiting, and a later PlayBrush reads it.
    _isComplete = true;
    if (m_completion) {
        m_completion->TrySetResult();
    }
}

void MakeUpDiy::Cancel() {
    // Input closes before the waits are canceled, so drags and the idle hint have stopped by the
    // time a waiter resumes.
    beginMakeUp = false;
    MakeUpBase::Cancel();
}

void MakeUpDiy::OnDestroy() {
    Cancel();
}

platform::ui::Camera* MakeUpDiy::UiCamera() const {
    const platform::ui::Canvas* canvas = platform::ui::Canvas::Of(GetGameObject());
    return canvas != nullptr ? canvas->GetEventCamera() : nullptr;
}

// Holding exactly the cost is enough: 5 held for a cost of 5 passes. A step without a task costs
// nothing.
bool MakeUpDiy::costEnough() const {
    if (!task) {
        return true;
    }
    return StepsServices::Held(token) >= task->cost();
}

float MakeUpDiy::LeanAngle(platform::ui::Vector2 finger) const {
    if (pivotPos.x == 0.0f && pivotPos.y == 0.0f && pivotPos.z == 0.0f) {
        return kDefaultLean;
    }
    // For a pivot at (100, 500) and a finger at (300, 300), dx is -200 and dy 200, so the brush
    // leans 45 degrees. A finger right on the pivot has no direction and gives 0.
    const float dx = pivotPos.x - finger.x;
    const float dy = pivotPos.y - finger.y;
    if (dx == 0.0f && dy == 0.0f) {
        return 0.0f;
    }
    // From up (0, 1) to (dx, dy), counter-clockwise positive: a pivot on the left gives a positive angle.
    return std::atan2(-dx, dy) * 180.0f / std::numbers::pi_v<float>;
}

void MakeUpDiy::PlaceBrush(platform::ui::Vector2 finger, bool keepOnScreen) {
    platform::GameObject* icon = tipIcon.Get();
    platform::ui::Transform* transform = TransformOf(icon);
    if (transform == nullptr) {
        return;
    }
    // In this mode a hidden brush is not moved at all.
    if (keepOnScreen && !icon->IsActiveInHierarchy()) {
        return;
    }
    const platform::ui::Camera* camera = UiCamera();
    platform::ui::Vector2 point = finger;
    if (keepOnScreen) {
        const platform::ui::Vector2 screen = ScreenSize();
        const platform::ui::Vector2 current =
            platform::ui::RectTransformUtility::WorldToScreenPoint(camera, transform->GetPosition());
        // Each axis is judged alone: on a screen 1080 wide, a finger at x 1200 and y 900 leaves
        // the brush's x where it is and moves its y to 900.
        point.x = finger.x >= 0.0f && finger.x <= screen.x ? finger.x : current.x;
        point.y = finger.y >= 0.0f && finger.y <= screen.y ? finger.y : current.y;
    }
    const platform::ui::Vector3 world = platform::ui::RectTransformUtility::ScreenToWorldPoint(camera, point);
    transform->SetPosition({world.x, world.y, transform->GetPosition().z});
    platform::ui::Vector3 local = transform->GetLocalPosition();
    // The world depth was kept above; the local one is now zeroed, so the brush lies in its
    // parent's plane.
    local.z = 0.0f;
    transform->SetLocalPosition(local);
    // The lean follows the real finger position, even where the brush itself was held back at the
    // edge.
    transform->SetRotation(LeanAngle(finger));
}

void MakeUpDiy::SetPressed(bool pressed) {
    if (platform::ui::Image* image = m_pressed.Get()) {
        image->GetGameObject()->SetActive(pressed);
        image->SetEnabled(pressed);
    }
    if (platform::ui::Image* image = m_released.Get()) {
        // Only the image is switched, not its object: the pressed picture is a child of it and
        // would vanish too.
        image->SetEnabled(!pressed);
    }
}

// A press counts as the start of a drag and its first move, so a touch inside the area paints one
// step before the finger moves.
void MakeUpDiy::OnClickDown() {
    SetPressed(true);
    SyncMakeUpItem();
    OnBeginDrag();
    OnDrag();
}

void MakeUpDiy::OnClickUp() {
    SetPressed(false);
}

// Starts a paid stroke or turns it down. With enough tokens the main screen's play button is
// blocked; with too few the shortage is shown, the cancel sound plays and the button is released
// again.
void MakeUpDiy::OnBeginDrag() {
    if (!beginMakeUp) {
        return;
    }
    if (costEnough()) {
        if (owner != nullptr) {
            owner->RefreshMainUi(false);
        }
        StepsServices::PostSound(OnDragStartSfx);
        OnBeginDragAction();
        return;
    }
    StepsServices::ShowLackOfStar(token, tokenImg, task ? task->cost() : 0);
    StepsServices::PostSound(kCancelSound);
    if (owner != nullptr) {
        owner->RefreshMainUi(true);
    }
}

void MakeUpDiy::ShowHintFx(bool shown) {
    SetShown(fx.Get(), shown);
}

void MakeUpDiy::ShowStepObjects(bool shown) {
    SetShown(areaIcon.Get(), shown);
    SetShown(tipIcon.Get(), shown);
    SetShown(bubble.Get(), shown);
}

// Marks the drag as running, restarts the idle time and moves the brush. The result tells whether
// a drag was already under way, which lets OnDrag play its sound at the start only.
bool MakeUpDiy::PaintEvent(bool keepOnScreen) {
    SetShown(Process.Get(), true);
    ShowHintFx(false);
    const bool wasDragging = draging;
    draging = true;
    timer = 0.0f;
    PlaceBrush(pointer, keepOnScreen);
    return wasDragging;
}

void MakeUpDiy::FinishStep() {
    SetOwnRaycast(false);
    ShowStepObjects(false);
    beginMakeUp = false;
    enterArea = false;
    ShowAll(finishFxs, true, "finish");
    StepsServices::PostSound(OnCompleteSfx);
    StepsServices::PostSound(kStopStorySound);
    // Last on purpose: completing may resume the waiting play, which should find the tools hidden
    // and the input closed.
    Complete();
}

void MakeUpDiy::OnDrag() {
    if (!beginMakeUp || _isComplete || !costEnough()) {
        return;
    }
    const bool wasDragging = PaintEvent(false);
    // Outside the area the brush follows the finger but the painting doesn't advance.
    if (!enterArea) {
        return;
    }
    if (!wasDragging) {
        StepsServices::PostSound(OnDragSfx);
    }
    // Progress counts drag events, not distance or time, and is kept between strokes, so lifting
    // the finger loses nothing.
    t += kBrushStep;
    diyValue = std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
    // With a limit of 0.6, a reveal of 0.6 goes on, while 0.61 finishes the step and jumps to 1,
    // sparing the player the last spots.
    if (diyValue > makeupValue) {
        diyValue = 1.0f;
        FinishStep();
    }
    SetReveal(diyValue);
}

void MakeUpDiy::OnEndDrag() {
    // A release after the finishing stroke makes no end sound, since the complete sound has
    // already been posted.
    if (draging && !_isComplete) {
        StepsServices::PostSound(OnDragEndSfx);
    }
    draging = false;
    SetShown(Process.Get(), false);
    OnEndDragction();
}

void MakeUpDiy::IdleHint(float deltaSeconds) {
    timer += deltaSeconds;
    // A step without a task gets no hint, however long the player waits.
    if (timer <= kIdleHintSeconds || !task) {
        return;
    }
    if (costEnough()) {
        ShowHintFx(true);
        if (platform::GameObject* hint = fx.Get()) {
            if (auto* skeleton = hint->GetComponent<platform::ui::SkeletonAnimation>()) {
                skeleton->GetAnimationState().SetAnimation(0, fxAniName.empty() ? kDefaultHintAnimation : fxAniName,
                                                           true);
            }
        }
    }
    // Restarted even when the tokens were short, so the check comes round again after another
    // kIdleHintSeconds.
    timer = 0.0f;
}

void MakeUpDiy::Update() {
    if (!beginMakeUp || _isComplete || draging) {
        return;
    }
    const platform::Engine* engine = platform::Engine::Current();
    // Unscaled time keeps the hint on schedule when the game's time scale changes. Without an
    // engine the delta is 0 and the hint never comes due.
    IdleHint(engine != nullptr ? static_cast<float>(engine->GetTime().UnscaledDeltaTime()) : 0.0f);
}

} // namespace orvel::meta::makeup::steps
