/*
 * Holds the texture that a camera's blurred picture is written to and decides when it is due
 * again. Enabling a source makes it the latest one and registers it with the render feature. The
 * feature asks IsWanted and then ShouldUpdateBlur, calls OnBeforeBlur to fit the texture to the
 * settings, and ends with OnBlurComplete. Viewers sign into one list shared by all sources, and a
 * source counts as shown while a viewer in it names that source.
 */
#include "ui/framework/blur/BlurSource.h"

#include "ui/framework/blur/BlurExtensions.h"
#include "ui/framework/blur/BlurImageRenderFeature.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/RenderTextures.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvel::ui {

using platform::ui::Rect;

namespace {

platform::ObjectRef<BlurSource> g_lastBlurSource;
// Bare pointers that own nothing: a viewer must be removed before it is destroyed, as BlurImage
// does in OnDisable.
std::vector<BlurViewer*> g_viewers;

// Halves to even, as the blurred screen's size is rounded.
int RoundSizeHalfEven(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

// Searches depth first, an object before its children. An inactive object rules out its whole
// branch, but the component's own enabled state is not tested.
BlurSource* FindIn(platform::GameObject& object) {
    if (!object.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (auto* source = object.GetComponent<BlurSource>()) {
        return source;
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        if (BlurSource* found = FindIn(*object.GetChild(i))) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void BlurSource::RegisterType() {
    using R = platform::ui::ComponentRegistry;
    R::Register<BlurSource>("BlurSource")
        .Property<int>("downsample", &BlurSource::Downsample, &BlurSource::SetDownsample)
        .Property<Rect>("blurRegion", &BlurSource::BlurRegion, &BlurSource::SetBlurRegion)
        .Field("maxUpdateRate", &BlurSource::maxUpdateRate)
        .Field("isOnce", &BlurSource::isOnce)
        .Field("preview", &BlurSource::preview)
        .Field("onlyWhileShown", &BlurSource::onlyWhileShown)
        .Custom(
            "blurConfig",
            [](BlurSource& source, const platform::ui::Json& json, platform::ui::PropertyContext& ctx) {
                // Read into a new object, so JSON that fails half-way leaves the present
                // configuration untouched.
                auto config = std::make_shared<ScalableBlurConfig>();
                std::string error;
                if (!config->ReadJson(json, error)) {
                    ctx.Error(error);
                    return false;
                }
                source.SetConfig(std::move(config));
                return true;
            },
            [](const BlurSource& source) { return source.blurConfig->ToJson(); })
        .Copy([](const BlurSource& from, BlurSource& to) {
            // Copies the configuration itself; sharing the pointer would let a change to one
            // source alter the other.
            to.SetConfig(std::make_shared<ScalableBlurConfig>(*from.blurConfig));
        });
}

std::string BlurSource::BlurredScreenName() const {
    // The texture is acquired and released under this name, so the object must keep its name while
    // the texture is held.
    return GetGameObject()->GetName() + " Blur Image Source";
}

platform::ui::Camera* BlurSource::Camera() {
    if (!m_cameraLooked || m_camera.Get() == nullptr) {
        m_cameraLooked = true;
        m_camera = GetComponent<platform::ui::Camera>();
    }
    return m_camera.Get();
}

void BlurSource::SetConfig(std::shared_ptr<ScalableBlurConfig> config) {
    // Null becomes a default configuration, since the JSON writer and the copier in RegisterType
    // dereference the pointer without a test.
    blurConfig = config != nullptr ? std::move(config) : std::make_shared<ScalableBlurConfig>();
    RebuildAlgorithm();
}

void BlurSource::RebuildAlgorithm() {
    m_algorithm = std::make_unique<ScalableBlur>();
    m_algorithm->Init(blurConfig, BlitMode::Procedural);
}

void BlurSource::SetDownsample(int downsample) {
    // This is a shift count and not a divisor: 2 makes the screen a quarter as wide and high. A
    // negative shift would be undefined, hence the floor of 0.
    m_downsample = std::max(0, downsample);
}

float BlurSource::MinUpdateCycle() const {
    // A rate of 50 gives 0.02 seconds. Zero or less gives an endless cycle, which no finite time
    // since the last update can reach.
    return maxUpdateRate > 0.0f ? 1.0f / maxUpdateRate : std::numeric_limits<float>::infinity();
}

void BlurSource::SetBlurRegion(Rect region) {
    platform::ui::Camera* camera = Camera();
    if (camera == nullptr) {
        // Without a camera there is no pixel size to set the limits by, so the region is stored as
        // given.
        m_blurRegion = region;
        return;
    }
    const float minWidth = 1.0f / static_cast<float>(std::max(1, camera->GetPixelWidth()));
    const float minHeight = 1.0f / static_cast<float>(std::max(1, camera->GetPixelHeight()));
    // The position is clamped first because the size's upper limit depends on it: x 0.75 with
    // width 0.5 ends as width 0.25. Stopping one pixel short of 1 leaves room for a region one
    // pixel wide.
    region.x = std::clamp(region.x, 0.0f, 1.0f - minWidth);
    region.y = std::clamp(region.y, 0.0f, 1.0f - minHeight);
    region.width = std::clamp(region.width, minWidth, 1.0f - region.x);
    region.height = std::clamp(region.height, minHeight, 1.0f - region.y);
    m_blurRegion = region;
}

Rect BlurSource::BlurRegionNSS() {
    platform::ui::Camera* camera = Camera();
    const Rect view = camera != nullptr ? camera->GetViewport() : Rect{0, 0, 1, 1};
    // For a viewport with x 0.5 and width 0.5, a region with x 0.5 and width 0.5 becomes x 0.75
    // and width 0.25.
    return {view.x + m_blurRegion.x * view.width, view.y + m_blurRegion.y * view.height,
            m_blurRegion.width * view.width, m_blurRegion.height * view.height};
}

void BlurSource::SetBlurRegionNSS(Rect region) {
    platform::ui::Camera* camera = Camera();
    const Rect view = camera != nullptr ? camera->GetViewport() : Rect{0, 0, 1, 1};
    // Undoes BlurRegionNSS, so x 0.75 in that viewport gives 0.5 again. A viewport side of zero
    // counts as 1 to avoid dividing by zero.
    const float w = view.width != 0.0f ? view.width : 1.0f;
    const float h = view.height != 0.0f ? view.height : 1.0f;
    m_blurRegion = {(region.x - view.x) / w, (region.y - view.y) / h, region.width / w, region.height / h};
}

bool BlurSource::ShouldUpdateBlur() {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    const float now = static_cast<float>(GetTime().RealtimeSinceStartup());
    if (now - m_lastUpdate < MinUpdateCycle()) {
        return false;
    }
    // A yes uses up the turn, so this is no plain query: a second call in the same cycle answers
    // no.
    m_lastUpdate = now;
    return true;
}

void BlurSource::OnBeforeBlur() {
    if (m_blurredScreen == nullptr || m_downsample != m_lastDownsample ||
        !Extensions::Approximately(m_blurRegion, m_lastBlurRegion)) {
        // The new texture holds no blur yet; while this is false, images with a local cache do not
        // copy it.
        m_isComplete = false;
        CreateNewBlurredScreen();
        m_lastDownsample = m_downsample;
        m_lastBlurRegion = m_blurRegion;
    }
}

bool BlurSource::IsWanted() {
    // A once-only source gets its picture even when no viewer shows it.
    if (isOnce || !onlyWhileShown || IsShown()) {
        return true;
    }
    m_missedPicture = true;
    return false;
}

void BlurSource::AddViewer(BlurViewer& viewer) {
    if (std::find(g_viewers.begin(), g_viewers.end(), &viewer) == g_viewers.end()) {
        g_viewers.push_back(&viewer);
    }
}

void BlurSource::RemoveViewer(BlurViewer& viewer) {
    std::erase(g_viewers, &viewer);
}

bool BlurSource::IsShown() const {
    // Viewers are asked afresh, so an image that changes or drops its source counts differently at
    // once.
    return std::any_of(g_viewers.begin(), g_viewers.end(),
                       [this](const BlurViewer* viewer) { return viewer->ViewedSource() == this; });
}

void BlurSource::OnBlurComplete() {
    m_isComplete = true;
    m_missedPicture = false;
    if (isOnce) {
        // The blurred screen is kept after switching off, so viewers can go on showing it.
        SetEnabled(false);
    }
}

void BlurSource::CreateNewBlurredScreen() {
    const std::string name = BlurredScreenName();
    // The old texture is let go first because the new one takes the same name.
    platform::render::RenderTextures::Release(name);
    m_blurredScreen.reset();
    platform::ui::Camera* camera = Camera();
    const int pixelWidth = camera != nullptr ? camera->GetPixelWidth() : 1;
    const int pixelHeight = camera != nullptr ? camera->GetPixelHeight() : 1;
    // Half of a 1920 pixel wide camera is 960, and a downsample of 2 makes it 240. A 3 pixel
    // region would shift down to 0, which the floor of 1 below prevents.
    const int width = RoundSizeHalfEven(m_blurRegion.width * static_cast<float>(pixelWidth)) >> m_downsample;
    const int height = RoundSizeHalfEven(m_blurRegion.height * static_cast<float>(pixelHeight)) >> m_downsample;
    m_blurredScreen = platform::render::RenderTextures::Acquire(name, std::max(1, width), std::max(1, height));
}

void BlurSource::OnEnable() {
    g_lastBlurSource = this;
    // Without a UI system there is no feature to register with; GetBlurSource can still find the
    // source later on its camera's object.
    if (BlurImageRenderFeature* feature = BlurImageRenderFeature::Ensure()) {
        feature->RegisterSource(*this);
    }
}

void BlurSource::Start() {
    RebuildAlgorithm();
    CreateNewBlurredScreen();
    // Remembering what the screen was built from keeps the first OnBeforeBlur from building it
    // again.
    m_lastDownsample = m_downsample;
    m_lastBlurRegion = m_blurRegion;
}

void BlurSource::OnDestroy() {
    if (m_blurredScreen != nullptr) {
        platform::render::RenderTextures::Release(BlurredScreenName());
        m_blurredScreen.reset();
    }
}

BlurSource* BlurSource::LastBlurSource() {
    return g_lastBlurSource.Get();
}

BlurSource* BlurSource::FindFirst(const platform::Scene& scene) {
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        if (BlurSource* found = FindIn(*scene.GetRoot(i))) {
            return found;
        }
    }
    return nullptr;
}

} // namespace orvel::ui
