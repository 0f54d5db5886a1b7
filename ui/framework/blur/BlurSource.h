#pragma once
// A blur source on a camera's object: it owns the blurred screen (a picture named "<object name> Blur Image
// Source", see RenderTextures) and the settings of the blur. The blur hook (BlurImageRenderFeature) asks
// the camera for its picture whenever the source is due, blurs it into the blurred screen and marks the
// source complete; BlurImage and BlurSpriteRenderer show the blurred screen.
//
//   // A camera that sees the whole screen as it stands (the canvases' backdrop):
//   auto* camera = object->AddComponent<platform::ui::Camera>();
//   camera->SetTargetTexture("UIBlurSource");                  // not drawn onto the screen itself
//   camera->SetCaptureMode(platform::ui::Camera::CaptureMode::Screen);
//   auto* source = object->AddComponent<BlurSource>();
//   source->SetDownsample(1);                                  // blurred screen at half size
//   source->isOnce = true;                                     // one snapshot, then the source switches off
//
//   source->SetEnabled(true);                                  // before a panel opens over it
//   source->SetIsComplete(false);
//   ... wait frame by frame until source->IsComplete() ...
//
// A source runs while enabled; `maxUpdateRate` caps its blurs per second (default: every frame). One with
// `onlyWhileShown` (and not once-only) blurs only while an active viewer (BlurImage, BlurSpriteRenderer) shows
// it: a hidden backdrop costs no picture. Enabling one makes it LastBlurSource, the source blur images use when
// they have none of their own. In a prefab:
// {"type": "BlurSource", "downsample": 1, "isOnce": true, "blurConfig": {"radius": 4, "iteration": 4}}.

#include "ui/framework/blur/ScalableBlur.h"
#include "ui/framework/blur/ScalableBlurConfig.h"

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <limits>
#include <memory>
#include <string>

namespace orvel::platform {
class Scene;
}
namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::platform::ui {
class Camera;
}

namespace orvel::ui {

class BlurSource;

// What shows a source's blurred screen; registered while it is active (AddViewer / RemoveViewer).
class BlurViewer {
public:
    virtual BlurSource* ViewedSource() const = 0;

protected:
    ~BlurViewer() = default;
};

class BlurSource : public platform::Component {
public:
    static void RegisterType();

    // --- settings (set in the asset) ---
    std::shared_ptr<ScalableBlurConfig> blurConfig = std::make_shared<ScalableBlurConfig>();
    BlurAlgorithmType _blurAlgorithmType = BlurAlgorithmType::ScalableBlur;
    float maxUpdateRate = std::numeric_limits<float>::infinity();
    bool isOnce = false;
    bool preview = false;
    bool onlyWhileShown = false;

    // --- the output ---
    const std::shared_ptr<platform::render::Texture2D>& BlurredScreen() const { return m_blurredScreen; }
    std::string BlurredScreenName() const;
    // The camera of the same object (looked up on first use).
    platform::ui::Camera* Camera();
    bool IsValid() { return Camera() != nullptr; }

    std::shared_ptr<ScalableBlurConfig> Config() const { return blurConfig; }
    // Setting it rebuilds the algorithm.
    void SetConfig(std::shared_ptr<ScalableBlurConfig> config);
    const IBlurAlgorithm* Algorithm() const { return m_algorithm.get(); }
    int Downsample() const { return m_downsample; }
    // Clamped to >= 0: the blurred screen is 2^downsample times smaller on each side.
    void SetDownsample(int downsample);
    bool IsComplete() const { return m_isComplete; }
    void SetIsComplete(bool complete) { m_isComplete = complete; }
    // 1 / maxUpdateRate when that is above 0, else infinity (never due).
    float MinUpdateCycle() const;

    // The part of the camera's view that is blurred, 0..1 of its viewport; default (0, 0, 1, 1).
    platform::ui::Rect BlurRegion() const { return m_blurRegion; }
    // Clamped to the camera's pixel grid: x within [0, 1 - 1/width], width within [1/width, 1 - x] (height
    // alike); kept as given while the source has no camera.
    void SetBlurRegion(platform::ui::Rect region);
    // The region in normalised screen space (through the camera's viewport); the setter does not clamp.
    platform::ui::Rect BlurRegionNSS();
    void SetBlurRegionNSS(platform::ui::Rect region);

    // --- the blur hook's steps ---
    // While enabled, when at least MinUpdateCycle unscaled seconds passed since the last due check: true,
    // and the check's time is remembered.
    bool ShouldUpdateBlur();
    // Remakes the blurred screen (and clears IsComplete) when it is missing or the downsample or the region
    // changed since it was made.
    void OnBeforeBlur();
    // Marks the blur complete; a once-only source switches itself off.
    void OnBlurComplete();
    float LastUpdate() const { return m_lastUpdate; }
    // Whether the blur hook runs it now: once-only or not `onlyWhileShown`, or shown by an active viewer. A
    // source that is passed over remembers it (HasMissedPicture) until its next blur completes.
    bool IsWanted();
    bool HasMissedPicture() const { return m_missedPicture; }

    // --- viewers ---
    static void AddViewer(BlurViewer& viewer);
    static void RemoveViewer(BlurViewer& viewer);
    // An active viewer shows this source.
    bool IsShown() const;

    // The most recently enabled source (null when it is gone).
    static BlurSource* LastBlurSource();
    // The first source on an active object of the scene, or null.
    static BlurSource* FindFirst(const platform::Scene& scene);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CreateNewBlurredScreen();
    void RebuildAlgorithm();

    int m_downsample = 0;
    platform::ui::Rect m_blurRegion{0, 0, 1, 1};
    std::shared_ptr<platform::render::Texture2D> m_blurredScreen;
    bool m_isComplete = false;
    bool m_missedPicture = false;
    float m_lastUpdate = 0.0f;
    int m_lastDownsample = 0;
    platform::ui::Rect m_lastBlurRegion{0, 0, 1, 1};
    platform::ObjectRef<platform::ui::Camera> m_camera;
    bool m_cameraLooked = false;
    std::unique_ptr<ScalableBlur> m_algorithm;
};

} // namespace orvel::ui
