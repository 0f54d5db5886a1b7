// The built-in components of the scene: transforms, cameras, canvases and raycasters.

#include "platform/ui/prefab/builtin/BuiltinProperties.h"

#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/CanvasGroup.h"

namespace orvel::platform::ui::builtin {

// Transforms, cameras, canvases and raycasters.
void RegisterSceneComponents() {
    using R = ComponentRegistry;

    // Registers the transforms, cameras, canvases and raycasters with the ComponentRegistry,
    // giving each property a name, a type and a way to read and write it. Most entries point
    // straight at accessors; small lambdas step in where the stored type differs from the one in
    // the data, or where one component of a vector is exposed alone. Bit masks travel as int64_t
    // for that reason. The order inside a list matters, above all for RectTransform. Here
    // "localRotation", a single float, follows the Vector3 "localEulerAngles".
    R::Register<Transform>("Transform")
        .Property<Vector3>("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Property<Vector3>("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .Property<Vector3>("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property<float>("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation);

    // Its own list (not Transform's): the local position is derived, and anchors must come before positions.
    R::Register<RectTransform>("RectTransform")
        .Property<Vector2>("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property<Vector2>("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property<Vector2>("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property<Vector2>("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Property<Vector2>("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property<float>(
            "z", [](const RectTransform& r) { return r.GetAnchoredPosition3D().z; },
            [](RectTransform& r, float z) {
                // Only z is to change, so the whole position is read, altered and written back.
                // With a position of (10, 20, 0) and z = 5 the result is (10, 20, 5); building a
                // new vector from z alone would reset x and y. This is also why "z" comes after
                // "anchoredPosition" in the list: it then works on the x and y already set.
                Vector3 p = r.GetAnchoredPosition3D();
                p.z = z;
                r.SetAnchoredPosition3D(p);
            })
        .Property<Vector3>("localScale", &RectTransform::GetLocalScale, &RectTransform::SetLocalScale)
        .Property<Vector3>("localEulerAngles", &RectTransform::GetLocalEulerAngles, &RectTransform::SetLocalEulerAngles)
        .Property<float>("localRotation", &RectTransform::GetLocalRotation, &RectTransform::SetLocalRotation);

    // The culling mask is carried as int64_t because a full 32-bit mask, 4294967295, does not fit
    // a signed 32-bit int. On the way back only the low 32 bits are kept: -1 sets every bit, and
    // 4294967296 becomes 0. The names for clear flags, capture mode and render type must keep the
    // numbers of their Camera enums.
    R::Register<Camera>("Camera")
        .Property<float>("orthographicSize", &Camera::GetOrthographicSize, &Camera::SetOrthographicSize)
        .Property<float>("fieldOfView", &Camera::GetFieldOfView, &Camera::SetFieldOfView)
        .Property<float>("depth", &Camera::GetDepth, &Camera::SetDepth)
        .Enum<Camera::ClearFlags>("clearFlags", &Camera::GetClearFlags, &Camera::SetClearFlags,
                                  {{"SolidColor", 0}, {"DepthOnly", 1}, {"Nothing", 2}})
        .Property<Color>("backgroundColor", &Camera::GetBackgroundColor, &Camera::SetBackgroundColor)
        .Property<int64_t>(
            "cullingMask", [](const Camera& c) { return static_cast<int64_t>(c.GetCullingMask()); },
            [](Camera& c, int64_t m) { c.SetCullingMask(static_cast<uint32_t>(m)); })
        .Property<Rect>("viewport", &Camera::GetViewport, &Camera::SetViewport)
        .Property<std::string>("targetTexture", &Camera::GetTargetTexture, &Camera::SetTargetTexture)
        .Property<bool>("isMain", &Camera::IsMain, &Camera::SetMain)
        .Enum<Camera::CaptureMode>("captureMode", &Camera::GetCaptureMode, &Camera::SetCaptureMode,
                                   {{"OwnView", 0}, {"Screen", 1}})
        .Enum<Camera::RenderType>("renderType", &Camera::GetRenderType, &Camera::SetRenderType,
                                  {{"Base", 0}, {"Overlay", 1}});

    // "worldCamera" is registered as a reference to another component, not as a value, so it names
    // a Camera that exists elsewhere. The shader channels are a bit mask and are widened and
    // narrowed like the camera's culling mask. Render mode, sorting order and layer name are read
    // through lambdas but written through the setters directly. The sorting keys are listed by
    // hand here instead of through RegisterSorting, together with "overrideSorting".
    R::Register<Canvas>("Canvas")
        .Property<int64_t>(
            "additionalShaderChannels",
            [](const Canvas& c) { return static_cast<int64_t>(c.GetAdditionalShaderChannels()); },
            [](Canvas& c, int64_t channels) { c.SetAdditionalShaderChannels(static_cast<uint32_t>(channels)); })
        .Enum<Canvas::RenderMode>("renderMode", [](const Canvas& c) { return c.GetRenderMode(); },
                                  &Canvas::SetRenderMode,
                                  {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}})
        .Reference<Camera>("worldCamera", &Canvas::GetWorldCamera, &Canvas::SetWorldCamera)
        .Property<float>("planeDistance", &Canvas::GetPlaneDistance, &Canvas::SetPlaneDistance)
        .Property<int>(
            "sortingOrder", [](const Canvas& c) { return c.GetSortingOrder(); }, &Canvas::SetSortingOrder)
        .Property<bool>("overrideSorting", &Canvas::GetOverrideSorting, &Canvas::SetOverrideSorting)
        .Property<std::string>(
            "sortingLayerName", [](const Canvas& c) { return c.GetSortingLayerName(); }, &Canvas::SetSortingLayerName);

    // "scaleFactor" is tied to the constant scale factor accessors, so the data holds the
    // configured constant. "matchWidthOrHeight" is a float property, while "MatchWidthOrHeight"
    // with a capital is one of the names "screenMatchMode" accepts; the two are easily confused
    // when editing.
    R::Register<CanvasScaler>("CanvasScaler")
        .Enum<CanvasScaler::ScaleMode>("uiScaleMode", &CanvasScaler::GetScaleMode, &CanvasScaler::SetScaleMode,
                                       {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}})
        .Property<Vector2>("referenceResolution", &CanvasScaler::GetReferenceResolution,
                           &CanvasScaler::SetReferenceResolution)
        .Enum<CanvasScaler::ScreenMatchMode>("screenMatchMode", &CanvasScaler::GetScreenMatchMode,
                                             &CanvasScaler::SetScreenMatchMode,
                                             {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}})
        .Property<float>("matchWidthOrHeight", &CanvasScaler::GetMatchWidthOrHeight,
                         &CanvasScaler::SetMatchWidthOrHeight)
        .Property<float>("scaleFactor", &CanvasScaler::GetConstantScaleFactor, &CanvasScaler::SetConstantScaleFactor);

    // The four settings are independent properties: a group given alpha 0 in the data keeps its
    // "interactable" and "blocksRaycasts" values unless the data sets them too.
    R::Register<CanvasGroup>("CanvasGroup")
        .Property<float>("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
        .Property<bool>("interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Property<bool>("blocksRaycasts", &CanvasGroup::GetBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property<bool>("ignoreParentGroups", &CanvasGroup::GetIgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);

    // Has no properties to set, but still needs its name registered so that prefab data can refer
    // to it.
    R::Register<GraphicRaycaster>("GraphicRaycaster");
    // The event mask follows the same rule as the other masks: int64_t in the data, the low 32
    // bits in the component. A mask with only bit 31 set is thus written as 2147483648 and not as
    // a negative number.
    R::Register<Physics2DRaycaster>("Physics2DRaycaster")
        .Property<int64_t>(
            "eventMask", [](const Physics2DRaycaster& r) { return static_cast<int64_t>(r.GetEventMask()); },
            [](Physics2DRaycaster& r, int64_t m) { r.SetEventMask(static_cast<uint32_t>(m)); });
}

} // namespace orvel::platform::ui::builtin
