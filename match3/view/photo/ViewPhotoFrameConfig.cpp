/*
 * Builds a grid of photo cells from a birth pattern and uncovers them one by one as cameras fly
 * in. Control runs from SetGrade to InitPhotos, which clones the cells once, and then from
 * OnAction through OnCollectChip to FlyCameraAction, whose OnTick shows the cell and counts it.
 * The count reaching width times height starts PlayCompleteAnimation. A cell's active flag is the
 * shared state: inactive means free to be drawn, active means taken by a camera. References on the
 * owning view are held across flights and the completion, because both outlast the call that
 * starts them.
 */
#include "match3/view/photo/ViewPhotoFrameConfig.h"

#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Pool.h"
#include "match3/view/actions/FlyLandingTick.h"
#include "match3/view/animation/BezierMove.h"
#include "match3/view/animation/ViewScale.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/photo/ViewPhotoCameraConfig.h"
#include "match3/view/photo/ViewPhotoConfig.h"
#include "match3/view/photo/ViewPhotoGrainMesh.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "match3/view/views/View.h"
#include "match3/view/views/ViewChip.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/SpriteMask.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <algorithm>

namespace orvel::match3::view {

namespace {

using platform::ui::Transform;
using platform::ui::Vector2;
using platform::ui::Vector3;

constexpr float kCell = ViewController::CellSize;
constexpr float kHalfCell = ViewController::CellSize * 0.5f;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Leaves an object without a Transform alone, so callers need no check of their own.
void SetLocalPosition(platform::GameObject* object, Vector3 position) {
    if (Transform* transform = Transform::Of(object)) {
        transform->SetLocalPosition(position);
    }
}

} // namespace

void ViewPhotoFrameConfig::RegisterType() {
    using C = ViewPhotoFrameConfig;
    // The keys are the names the prefab uses, while most members bound to them hold paths.
    // ResolveReferences turns those paths into the pointers of the same names, so renaming a key
    // here breaks prefabs that use it.
    auto type = platform::ui::ComponentRegistry::Register<C>("ViewPhotoFrameConfig", "ViewAnimatorConfig");
    type.Field("m_Root", &C::m_RootPath)
        .Field("m_BoardRenderer", &C::m_BoardPath)
        .Field("m_GrainRenderer", &C::m_GrainPath)
        .Field("m_MaskBackRenderer", &C::m_MaskBackPath)
        .Field("m_MaskFrontRenderer", &C::m_MaskFrontPath)
        .Field("m_LeftScrollRenderer", &C::m_LeftPath)
        .Field("m_RightScrollRenderer", &C::m_RightPath)
        .Field("m_PhotoConfig", &C::m_PhotoPath);
    type.Field("m_SpawnPhotoEffect", &C::m_SpawnPhotoEffect)
        .Field("m_CompleteEffect", &C::m_CompleteEffect)
        .Field("m_BoardDestroyEffect", &C::m_BoardDestroyEffect)
        .Field("m_ScrollPosX", &C::m_ScrollPosX)
        .Field("m_ScrollSizeY", &C::m_ScrollSizeY);
}

void ViewPhotoFrameConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    platform::GameObject* self = GetGameObject();
    // An empty path makes the view's own object the root.
    m_Root = m_RootPath.empty() ? self : self->Find(m_RootPath);
    // An empty path yields null without asking Resolve, so a prefab may leave a part out and later
    // code has to check each pointer. The unused pointer argument only lets the compiler deduce T,
    // since a lambda's template parameter is awkward to name at the call.
    const auto optional = [this]<class T>(const std::string& path, const char* field, T*) -> T* {
        return path.empty() ? nullptr : Resolve<T>(path, field);
    };
    m_BoardRenderer = optional(m_BoardPath, "m_BoardRenderer", static_cast<platform::ui::SpriteRenderer*>(nullptr));
    m_GrainRenderer = optional(m_GrainPath, "m_GrainRenderer", static_cast<ViewPhotoGrainMesh*>(nullptr));
    m_MaskBackRenderer =
        optional(m_MaskBackPath, "m_MaskBackRenderer", static_cast<platform::ui::SpriteMask*>(nullptr));
    m_MaskFrontRenderer =
        optional(m_MaskFrontPath, "m_MaskFrontRenderer", static_cast<platform::ui::SpriteMask*>(nullptr));
    m_LeftScrollRenderer =
        optional(m_LeftPath, "m_LeftScrollRenderer", static_cast<platform::ui::SpriteRenderer*>(nullptr));
    m_RightScrollRenderer =
        optional(m_RightPath, "m_RightScrollRenderer", static_cast<platform::ui::SpriteRenderer*>(nullptr));
    m_PhotoConfig = optional(m_PhotoPath, "m_PhotoConfig", static_cast<ViewPhotoConfig*>(nullptr));
}

void ViewPhotoFrameConfig::Awake() {
    ViewAnimatorConfig::Awake();
    const Vector2 board = m_BoardRenderer != nullptr ? m_BoardRenderer->GetSize() : Vector2{4.64f, 4.64f};
    // Keeps how far the prefab's board exceeds 4.64, which is four cells of 1.16. A board of 5.0
    // gives 0.36, and InitPhotos then makes a frame three cells wide 3 * 1.16 + 0.36 = 3.84. This
    // has to be measured before InitPhotos resizes the board; without a board the margin is 0.
    m_DiffSize = {board.x - 4.64f, board.y - 4.64f};
    // The photo object is only a template for the copies made in InitPhotos, so it must not show
    // itself.
    for (platform::Component* hidden :
         {static_cast<platform::Component*>(m_PhotoConfig), static_cast<platform::Component*>(m_LeftScrollRenderer),
          static_cast<platform::Component*>(m_RightScrollRenderer)}) {
        if (hidden != nullptr) {
            hidden->GetGameObject()->SetActive(false);
        }
    }
}

// Only the pattern id matters here; colour and grade are ignored. Repeated calls change nothing,
// because InitPhotos builds the cells once.
void ViewPhotoFrameConfig::SetGrade(EColor, uint32_t patternId, int32_t) {
    InitPhotos(patternId);
}

// Calls ViewConfig directly and so passes over ViewAnimatorConfig's version. PlayCompleteAnimation
// calls that one later, after the last camera has landed.
void ViewPhotoFrameConfig::OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                                     IFlyGoalAction* flyAction) {
    ViewConfig::OnCollect(color, prevGrade, currGrade, flyParam, flyAction);
}

void ViewPhotoFrameConfig::InitPhotos(uint32_t patternId) {
    // Grades can be set more than once, and a second pass would clone a second set of cells and
    // break the match between cell count and frame size. The flag is set before the pattern
    // lookup, so the first call counts even when no pattern is found.
    if (m_HasPhotos) {
        return;
    }
    m_HasPhotos = true;
    const IPatternProvider* patterns = PatternProvider();
    const PBBirthPattern* pattern =
        patterns != nullptr ? patterns->Get(config::EChipType_PhotoFrame, patternId) : nullptr;
    if (pattern == nullptr) {
        return;
    }
    m_Width = static_cast<int>(pattern->width());
    m_Height = static_cast<int>(pattern->height());
    // Moves the root from the centre of the first cell to the centre of the whole frame. For a
    // width of 4 that is 3 * 0.58 = 1.74 to the right.
    SetLocalPosition(m_Root,
                     {static_cast<float>(m_Width - 1) * kHalfCell, static_cast<float>(m_Height - 1) * kHalfCell, 0.0f});
    if (m_BoardRenderer != nullptr) {
        m_BoardRenderer->SetSize(
            {m_DiffSize.x + static_cast<float>(m_Width) * kCell, m_DiffSize.y + static_cast<float>(m_Height) * kCell});
    }
    // ApplyScroll returns early when the scroll values match those last applied. The size has just
    // changed, so the remembered value is spoiled to make it run again.
    m_AppliedScrollPosX = -1.0f;
    ApplyScroll();
    // The link is a cell number counted along the atlas rows. With 11 columns, link 25 starts at
    // row 2, column 3.
    const int startRow = pattern->link() / ViewPhotoConfig::kAtlasColumns;
    const int startCol = pattern->link() % ViewPhotoConfig::kAtlasColumns;
    if (m_GrainRenderer != nullptr) {
        m_GrainRenderer->Init(startRow, startCol, m_Width, m_Height);
    }
    if (m_PhotoConfig == nullptr) {
        return;
    }
    platform::GameObject* original = m_PhotoConfig->GetGameObject();
    platform::GameObject* parent = original->GetParent();
    const std::vector<platform::ui::SpriteRenderer*>& templateRenderers = m_PhotoConfig->m_SpriteRenderers;
    for (int i = 0; i < m_Height; ++i) {
        for (int j = 0; j < m_Width; ++j) {
            platform::GameObject* copy = platform::ui::Instantiate(*original, parent);
            // A copy that fails or lacks the component is passed over, so m_PhotoConfigs holds no
            // null entries and its users can dereference them freely.
            auto* photo = copy != nullptr ? copy->GetComponent<ViewPhotoConfig>() : nullptr;
            if (photo == nullptr) {
                continue;
            }
            // Switched on once so that the copy sets itself up (a hidden template's copy starts hidden).
            copy->SetActive(true);
            copy->SetActive(false);
            // Centres the grid on the parent's origin. With a width of 3 the columns stand at
            // -1.16, 0 and 1.16.
            SetLocalPosition(copy,
                             {(static_cast<float>(j) + 0.5f - static_cast<float>(m_Width) * 0.5f) * kCell,
                              (static_cast<float>(i) + 0.5f - static_cast<float>(m_Height) * 0.5f) * kCell, 0.0f});
            photo->Init(startRow, startCol, i, j, m_Width, m_Height);
            // The spawners are handed over before OnInit, so they are already in place during the
            // photo's own setup.
            photo->m_ViewSpawner = m_ViewSpawner;
            photo->m_EffectSpawner = m_EffectSpawner;
            photo->OnInit(ViewOwner);
            for (size_t r = 0; r < photo->m_SpriteRenderers.size(); ++r) {
                platform::ui::SpriteRenderer* renderer = photo->m_SpriteRenderers[r];
                // The renderers join the frame's own lists so that they are handled with the rest
                // of the view. Each takes its order within the view from the template's renderer
                // at the same index, or from itself when the template has fewer.
                if (!m_Renders.empty()) {
                    m_Renders.front().Renders.push_back(renderer);
                }
                m_SpriteRenderers.push_back(renderer);
                m_SubSortingOrders[renderer] = r < templateRenderers.size() ? templateRenderers[r]->GetSortingOrder()
                                                                            : renderer->GetSortingOrder();
            }
            m_PhotoConfigs.push_back(photo);
        }
    }
    if (ViewOwner != nullptr) {
        // The new renderers take the order the view stands at.
        const int order = LastSortingOrder == NullIntValue ? 0 : LastSortingOrder;
        // Clearing the remembered order first makes the order set next differ from it, even when
        // the number is the same as before.
        LastSortingOrder = NullIntValue;
        ViewOwner->SetSortingOrder(order);
    }
}

void ViewPhotoFrameConfig::ApplyScroll() {
    // Update calls this each time, so unchanged values stop here. The comparison is exact, because
    // the remembered values are plain copies.
    if (m_AppliedScrollPosX == m_ScrollPosX && m_AppliedScrollSizeY == m_ScrollSizeY) {
        return;
    }
    m_AppliedScrollPosX = m_ScrollPosX;
    m_AppliedScrollSizeY = m_ScrollSizeY;
    const float a = static_cast<float>(m_Width) * kCell;
    const float b = static_cast<float>(m_Height) * kCell;
    // The opening is 0 wide when closed, starts at 1 as soon as the value is above 0, and grows to
    // the full width at 1. For a frame of 4.64, a value of 0.5 gives 0.5 * 3.64 + 1 = 2.82.
    const float maskWidth = m_ScrollPosX > 0.0f ? m_ScrollPosX * (a - 1.0f) + 1.0f : 0.0f;
    for (platform::ui::SpriteMask* mask : {m_MaskBackRenderer, m_MaskFrontRenderer}) {
        if (mask != nullptr) {
            mask->SetSize({maskWidth, b});
        }
    }
    const float sizeY = Clamp01(m_ScrollSizeY);
    // Each roller stands 0.18 from the centre when closed and 0.3 inside the frame's edge when
    // open. For a width of 4.64 the open position is 2.32 - 0.3 = 2.02, mirrored by the sign for
    // the left one.
    const float rollerX = (a * 0.5f - 0.3f - 0.18f) * Clamp01(m_ScrollPosX) + 0.18f;
    for (auto [roller, sign] : {std::pair{m_LeftScrollRenderer, -1.0f}, std::pair{m_RightScrollRenderer, 1.0f}}) {
        if (roller != nullptr) {
            // The height runs from 1.74 at 0 to the full frame height at 1; the roller's own width
            // is kept.
            roller->SetSize({roller->GetSize().x, (b - 1.74f) * sizeY + 1.74f});
            SetLocalPosition(roller->GetGameObject(), {sign * rollerX, 0.0f, 0.0f});
        }
    }
    // The root slides with the height value: at 0 it sits on the view's origin, at 1 in the middle
    // of the frame, where InitPhotos puts it.
    SetLocalPosition(m_Root, {static_cast<float>(m_Width - 1) * kHalfCell * sizeY,
                              static_cast<float>(m_Height - 1) * kHalfCell * sizeY, 0.0f});
    if (m_GrainRenderer != nullptr && m_BoardRenderer != nullptr) {
        m_GrainRenderer->SetColor(m_BoardRenderer->GetColor());
    }
}

void ViewPhotoFrameConfig::Update() {
    ViewAnimatorConfig::Update();
    // Before InitPhotos the width and height are 0, so there is nothing to lay out yet.
    if (m_HasPhotos) {
        ApplyScroll();
    }
}

// Counts the inactive cells, draws a number below that count, then walks the list to the inactive
// cell with that rank. This gives every free cell the same chance with the default generator.
int ViewPhotoFrameConfig::GetRandomPhoto() {
    int hidden = 0;
    for (const ViewPhotoConfig* photo : m_PhotoConfigs) {
        hidden += photo->GetGameObject()->IsActiveSelf() ? 0 : 1;
    }
    // The distribution below needs a range that is not empty, so this case has to leave first.
    if (hidden == 0) {
        return -1;
    }
    int r = RandomIndex ? RandomIndex(hidden) : std::uniform_int_distribution<int>(0, hidden - 1)(m_Random);
    // RandomIndex can be replaced from outside, so its answer is forced into range.
    r = std::clamp(r, 0, hidden - 1);
    for (size_t i = 0; i < m_PhotoConfigs.size(); ++i) {
        // The decrement runs only for inactive cells, because && stops at an active one. With
        // cells 1 and 3 inactive and r = 1, cell 1 lowers r to 0 and cell 3 is returned.
        if (!m_PhotoConfigs[i]->GetGameObject()->IsActiveSelf() && r-- == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ViewPhotoFrameConfig::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    if (chipActionType != EChipActionType::Curtain_CollectChip) {
        return;
    }
    if (const auto* param = dynamic_cast<const CollectChipParam*>(chipActionParam)) {
        OnCollectChip(*param);
    }
}

void ViewPhotoFrameConfig::OnCollectChip(const CollectChipParam& param) {
    const int index = GetRandomPhoto();
    if (index < 0) {
        return;
    }
    ViewPhotoConfig* photo = m_PhotoConfigs[static_cast<size_t>(index)];
    // Activating the cell now reserves it, so another camera sent during this flight cannot draw
    // the same one. The zero scale keeps it out of sight until OnTick restores it on landing.
    photo->GetGameObject()->SetActive(true);
    if (Transform* transform = Transform::Of(photo->GetGameObject())) {
        transform->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    ViewController* controller = GetViewController();
    if (controller == nullptr) {
        return;
    }
    ViewChipHandle camera;
    // Uses the chip's view on the board if there is one, otherwise spawns a view at the chip's
    // position. The handle is copied before RemoveChip, since the map entry does not outlast the
    // removal.
    if (const auto it = controller->Chips().find(param.Info.Key);
        it != controller->Chips().end() && it->second.IsVaild()) {
        camera = it->second;
        controller->RemoveChip(param.Info.Key);
    } else if (m_ViewSpawner != nullptr) {
        camera = m_ViewSpawner->SpawnChip(param.Info, nullptr);
        camera.SetPosition(controller->GetPos(static_cast<float>(param.Info.Pos.x),
                                              static_cast<float>(param.Info.Pos.y), param.Info.ChipId));
    }
    if (!camera.IsVaild()) {
        return;
    }
    // One action serves all flights of this frame and lives as long as the frame, because landings
    // call back into it later.
    if (m_FlyCameraAction == nullptr) {
        m_FlyCameraAction = std::make_unique<FlyCameraAction>(controller, *this);
    }
    FlyGoalParam request;
    // Index carries the photo cell and FlyIndex the flight's length in frames; Fly reads both
    // back.
    request.Index = index;
    request.FlyIndex = param.FlyFrame;
    camera.ViewChip()->OnCollect(0, -1, request, m_FlyCameraAction.get());
}

void ViewPhotoFrameConfig::FlyCameraAction::Init(View& view, const FlyGoalParam&) {
    view.SetSortingOrder(10001);
}

void ViewPhotoFrameConfig::FlyCameraAction::Fly(View& view, float, const FlyGoalParam& flyParam) {
    auto* camera = dynamic_cast<ViewChip*>(&view);
    const std::vector<ViewPhotoConfig*>& photos = Frame.m_PhotoConfigs;
    // Leaves before a reference is taken or a slot filled, so nothing has to be undone.
    if (Controller == nullptr || camera == nullptr || flyParam.Index < 0 ||
        flyParam.Index >= static_cast<int>(photos.size())) {
        return;
    }
    const ViewPhotoConfig& photo = *photos[static_cast<size_t>(flyParam.Index)];
    const Vector3 fromPosition = view.GetTransform() != nullptr ? view.GetTransform()->GetPosition() : Vector3{};
    const Transform* photoTransform = Transform::Of(photo.GetGameObject());
    const Vector3 photoPosition = photoTransform != nullptr ? photoTransform->GetPosition() : Vector3{};
    const float2 from{fromPosition.x, fromPosition.y};
    const float2 to{photoPosition.x + photo.CameraFlyOffset.x, photoPosition.y + photo.CameraFlyOffset.y};
    const float duration = ViewController::GetTime(static_cast<float>(flyParam.FlyIndex));
    const int region = ConfigCollectParams::GetBezierControlIndex(to, from);
    BezierMove move(from, to, duration);
    const Match3ViewConfig& tuning = Controller->Config();
    tuning.GetCurtainBezierControlPoint(move.Ctrl, move.Ctrl2, region);
    move.Curve = &tuning.CurtainFlyCameraCurve;
    if (Frame.ViewOwner != nullptr) {
        // Keeps the frame's view alive during the flight; the end of OnTick gives this reference
        // back.
        Frame.ViewOwner->AddReference();
    }
    if (m_Cameras.size() < photos.size()) {
        m_Cameras.resize(photos.size(), nullptr);
    }
    // The slot is filled before the animation starts, because OnLand looks the camera up by this
    // index, even if the flight ends early.
    m_Cameras[static_cast<size_t>(flyParam.Index)] = camera;
    move.Callback = FlyLandingTick::Get(Controller->GetPool(), *this, 0, flyParam.Index);
    Controller->PlayAnimation(&view, move);
    // Runs for the same duration as the move, so the camera reaches the cell's scale as it
    // arrives.
    ViewScale scale;
    scale.From = {1.0f, 1.0f, 1.0f};
    scale.To = {photo.CameraFlyScale.x, photo.CameraFlyScale.y, 1.0f};
    scale.Duration = duration;
    Controller->PlayAnimation(&view, scale);
}

void ViewPhotoFrameConfig::FlyCameraAction::OnLand(uint32_t, int32_t index) {
    ViewChip* camera = nullptr;
    if (index >= 0 && index < static_cast<int>(m_Cameras.size())) {
        // Taking the pointer out leaves null behind, so a repeated landing cannot release the same
        // camera twice.
        std::swap(camera, m_Cameras[static_cast<size_t>(index)]);
    }
    OnTick(camera, index);
}

void ViewPhotoFrameConfig::FlyCameraAction::OnTick(ViewChip* viewCamera, int index) {
    if (viewCamera != nullptr) {
        if (auto* camera = dynamic_cast<ViewPhotoCameraConfig*>(viewCamera->GetViewConfig())) {
            camera->PlayCollectCompleteAnimation();
        }
        // The release may free the camera, so its animation is started first and it is not touched
        // afterwards.
        viewCamera->RemoveReference();
    }
    const std::vector<ViewPhotoConfig*>& photos = Frame.m_PhotoConfigs;
    if (index >= 0 && index < static_cast<int>(photos.size())) {
        ViewPhotoConfig& photo = *photos[static_cast<size_t>(index)];
        if (Transform* transform = Transform::Of(photo.GetGameObject())) {
            transform->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        // Testing for equality starts the completion once, at the last cell: the sixth landing in
        // a 3 x 2 frame.
        if (++Frame.m_CompleteCount == Frame.m_Width * Frame.m_Height) {
            Frame.StartRoutine(Frame.PlayCompleteAnimation());
        }
        if (!Frame.m_SpawnPhotoEffect.empty() && Frame.m_EffectSpawner != nullptr) {
            if (const Transform* transform = Transform::Of(photo.GetGameObject())) {
                Frame.m_EffectSpawner->Spawn(Frame.m_SpawnPhotoEffect, transform->GetPosition(), config::EColor_None,
                                             -1);
            }
        }
    }
    // This comes last because the release may destroy the frame, and this action with it.
    if (Frame.ViewOwner != nullptr) {
        Frame.ViewOwner->RemoveReference();
    }
}

void ViewPhotoFrameConfig::SpawnAtEveryPhoto(const std::string& effect) {
    if (effect.empty() || m_EffectSpawner == nullptr) {
        return;
    }
    // Covers every cell, whether it is showing or not.
    for (const ViewPhotoConfig* photo : m_PhotoConfigs) {
        if (const Transform* transform = Transform::Of(photo->GetGameObject())) {
            m_EffectSpawner->Spawn(effect, transform->GetPosition(), config::EColor_None, -1);
        }
    }
}

platform::Routine ViewPhotoFrameConfig::PlayCompleteAnimation() {
    // The view is kept in a local so that the reference taken here is given back to the same view
    // after the waits, whatever ViewOwner holds by then.
    View* owner = ViewOwner;
    if (owner != nullptr) {
        owner->AddReference();
    }
    co_await platform::Seconds{0.3};
    // The extra half second belongs to the effect, so the end comes after 0.8 seconds with one and
    // after 0.3 without.
    if (!m_CompleteEffect.empty()) {
        SpawnAtEveryPhoto(m_CompleteEffect);
        co_await platform::Seconds{0.5};
    }
    // Both calls name the base class on purpose: this class's OnMinusGrade does nothing, and its
    // OnCollect skips the ViewAnimatorConfig version needed here.
    if (m_CollectFlyAction != nullptr) {
        ViewAnimatorConfig::OnCollect(config::EColor_None, 0, -1, m_CollectFlyParam, m_CollectFlyAction);
    } else {
        ViewAnimatorConfig::OnMinusGrade(config::EColor_None, 0, 0, -1);
    }
    if (owner != nullptr) {
        owner->RemoveReference();
    }
}

void ViewPhotoFrameConfig::OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) {
    ViewAnimatorConfig::OnStateExit(stateInfo, layerIndex);
    // The effect belongs to leaving the collect state only; with no state name set, no state
    // counts as that one.
    if (!m_BoardDestroyEffect.empty() && !m_CollectState.empty() && IsState(stateInfo, m_CollectState)) {
        SpawnAtEveryPhoto(m_BoardDestroyEffect);
    }
    if (ViewController* controller = GetViewController();
        controller != nullptr && controller->SoundSystem() != nullptr) {
        controller->SoundSystem()->PlaySound("SE_Obstacle_Woodbreak");
    }
}

} // namespace orvel::match3::view
