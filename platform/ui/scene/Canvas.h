#pragma once
// A canvas: the root of a UI tree that is drawn and hit as one unit.
//
// A root canvas (no enabled canvas above it) in a screen-space mode drives its own RectTransform from the
// screen: its size is the screen (or its camera's pixel rectangle) divided by the scale factor, so children
// lay out in reference units (CanvasScaler), and its origin sits at the screen's centre.
// - ScreenSpaceOverlay: drawn after every camera, on top; world space = screen pixels.
// - ScreenSpaceCamera: drawn by its camera, sorted with that camera's world renderers by sorting layer and
//   order; placed `planeDistance` in front of the camera. Without a camera it behaves as an overlay.
// - WorldSpace: an ordinary object in the world, drawn by the cameras that see its layer.
//
// A nested canvas draws with its parent unless `overrideSorting` is set: then it is its own sorting unit
// with its own sorting layer and order. Graphics belong to their nearest enabled canvas, and only that
// canvas's GraphicRaycaster hits them.
//
//   auto* canvas = root->AddComponent<Canvas>();
//   canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
//   canvas->SetWorldCamera(uiCamera);
//   canvas->SetSortingOrder(10);

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/scene/Camera.h"

#include <string>

namespace orvel::platform::ui {

class Camera;

class Canvas : public Component {
public:
    enum class RenderMode : uint8_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    // The nearest enabled canvas on `object` or above it.
    static Canvas* Of(const GameObject* object);

    // --- mode ---
    RenderMode GetRenderMode() const;
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    Camera* GetWorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { m_worldCamera = camera; }
    float GetPlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance) { m_planeDistance = distance; }
    // The camera that turns screen points into this canvas's space: null for overlays.
    Camera* GetEventCamera() const;

    // --- sorting ---
    int GetSortingOrder() const;
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool GetOverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }
    // The layer of the canvas that sorts this one (itself when root or overriding).
    const std::string& GetSortingLayerName() const;
    void SetSortingLayerName(std::string name) { m_sortingLayer = std::move(name); }
    int GetSortingLayerValue() const;

    // --- tree ---
    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    // The canvas whose sorting settings this one draws with: itself when root or overriding.
    Canvas* GetSortingCanvas();
    Canvas* GetParentCanvas() const;

    // --- vertex channels ---
    // Extra vertex data its meshes keep (bits); TexCoord1: the second texture channel (a blur image's blend).
    enum ShaderChannel : uint32_t { None = 0, TexCoord1 = 1 };
    uint32_t GetAdditionalShaderChannels() const { return m_shaderChannels; }
    void SetAdditionalShaderChannels(uint32_t channels) { m_shaderChannels = channels; }
    // Whether the canvas that `object` draws in (its root canvas) keeps the second texture channel.
    static bool KeepsTexCoord1(const GameObject* object);

    // --- scale ---
    // Reference units to pixels; set by the CanvasScaler on a root canvas, the root's for nested ones.
    float GetScaleFactor() const;
    void SetScaleFactor(float factor) { m_scaleFactor = factor; }

    // Drives a root screen-space canvas's RectTransform from the screen and the camera. The UI system calls it
    // at the start of input and before drawing; call it after changing the mode or camera to convert at once.
    void UpdateRootTransform();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    ObjectRef<Camera> m_worldCamera;
    float m_planeDistance = 100.0f;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    std::string m_sortingLayer = "Default";
    float m_scaleFactor = 1.0f;
    uint32_t m_shaderChannels = ShaderChannel::None;
};

} // namespace orvel::platform::ui
