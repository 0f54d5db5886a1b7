/*
 * A booster id is turned into an address, the base class loads it, and OnLoadCompleted hands the
 * data to the skeleton graphic and initializes it. m_InitAnimation and m_InitLoop carry an
 * animation wish across the time in which a load is still running. Play and Stop therefore choose
 * by IsLoadCompleted: they act on the graphic's animation state afterwards, and on those two
 * fields before.
 */
#include "ui/framework/loaders/SpineLoader.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"

#include <array>
#include <utility>

namespace orvel::ui {

namespace {
constexpr std::array<std::pair<int32_t, std::string_view>, 6> kPropSpines{{
    {1, "PropSpines/row_SkeletonData"},
    {2, "PropSpines/collumn_SkeletonData"},
    {3, "PropSpines/bomb_SkeletonData"},
    {4, "PropSpines/claws_SkeletonData"},
    {5, "PropSpines/hammer_SkeletonData"},
    {6, "PropSpines/refresh_SkeletonData"},
}};
} // namespace

void SpineLoader::RegisterType() {
    platform::ui::ComponentRegistry::Register<SpineLoader>("SpineLoader")
        .Field<bool>("m_WaitForCompletion", &SpineLoader::m_WaitForCompletion)
        .Field("m_InitAnimation", &SpineLoader::m_InitAnimation)
        .Field("m_InitLoop", &SpineLoader::m_InitLoop);
}

// The returned view points into string literals, so it stays valid after the call.
std::optional<std::string_view> SpineLoader::AddressOf(int32_t propId) {
    for (const auto& [id, address] : kPropSpines) {
        if (id == propId) {
            return address;
        }
    }
    return std::nullopt;
}

void SpineLoader::Awake() {
    Graphic();
}

// Looked up again whenever the reference is empty, so it also works before Awake has run or after
// the graphic was replaced.
platform::ui::SkeletonGraphic* SpineLoader::Graphic() {
    if (m_SkeletonGraphic.Get() == nullptr) {
        m_SkeletonGraphic = GetComponent<platform::ui::SkeletonGraphic>();
    }
    return m_SkeletonGraphic.Get();
}

void SpineLoader::Load(int32_t propId) {
    if (const std::optional<std::string_view> address = AddressOf(propId)) {
        Load(*address);
    }
}

void SpineLoader::OnLoadCompleted(const Handle& handle) {
    platform::ui::SkeletonGraphic* graphic = Graphic();
    if (graphic == nullptr) {
        return;
    }
    const bool loaded = handle.Status() == platform::assets::AsyncStatus::Succeeded;
    // After a failed load the graphic is given null, so the previous booster's skeleton does not
    // stay on it.
    graphic->SetSkeletonData(loaded ? handle.Result() : nullptr);
    if (!loaded) {
        return;
    }
    if (!m_InitAnimation.empty()) {
        // Set ahead of Initialize, so that the starting values are in place when the graphic sets
        // itself up.
        graphic->SetStartingAnimation(m_InitAnimation);
        graphic->SetStartingLoop(m_InitLoop);
    }
    graphic->Initialize(true);
}

// Once loaded, the animation replaces what runs on track 0. While a load is running the last wish
// wins: Play("idle", true) followed by Play("win", false) starts "win" unlooped when the data
// arrives.
void SpineLoader::Play(std::string_view animation, bool loop) {
    if (IsLoadCompleted()) {
        if (platform::ui::SkeletonGraphic* graphic = Graphic()) {
            graphic->GetAnimationState().SetAnimation(0, animation, loop);
        }
        return;
    }
    m_InitAnimation = animation;
    m_InitLoop = loop;
}

void SpineLoader::Stop() {
    if (IsLoadCompleted()) {
        if (platform::ui::SkeletonGraphic* graphic = Graphic()) {
            graphic->GetAnimationState().ClearTracks();
        }
        return;
    }
    // m_InitLoop can stay as it is, since OnLoadCompleted reads it only together with a non-empty
    // name.
    m_InitAnimation.clear();
}

void SpineLoader::Unload() {
    m_InitAnimation.clear();
    ResLoaderBase::Unload();
}

} // namespace orvel::ui
