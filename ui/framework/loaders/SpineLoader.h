#pragma once
// Loads the skeleton data of a booster into the skeleton graphic on its object, and plays an animation on
// it, asked for before or after the data arrived.
//
//   auto* spine = object->AddComponent<SpineLoader>();   // beside a SkeletonGraphic
//   spine->Play("idle", true);                           // kept until the data is set
//   spine->Load(3);                                      // the bomb: "PropSpines/bomb_SkeletonData"
//
// Booster ids (the engine's EPropId): 1 row rocket, 2 column rocket, 3 bomb, 4 rainbow, 5 hammer, 6 refresh;
// any other id loads nothing and keeps what is held. A failed load gives the graphic no data and keeps the
// pending animation. Stop clears the tracks, or forgets the pending animation. Main thread only.

#include "ui/framework/loaders/ResLoaderBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class SkeletonData;
class SkeletonGraphic;
} // namespace orvel::platform::ui

namespace orvel::ui {

class SpineLoader : public ResLoaderBase<platform::ui::SkeletonData> {
public:
    using ResLoaderBase::Load;
    // The address of a booster's skeleton data; nothing for an id without one.
    static std::optional<std::string_view> AddressOf(int32_t propId);

    void Load(int32_t propId);
    void Play(std::string_view animation, bool loop);
    void Stop();
    void Unload() override;

    static void RegisterType();

    std::string m_InitAnimation;
    bool m_InitLoop = false;

protected:
    void Awake() override;
    void OnLoadCompleted(const Handle& handle) override;

private:
    platform::ui::SkeletonGraphic* Graphic();

    platform::ObjectRef<platform::ui::SkeletonGraphic> m_SkeletonGraphic;
};

} // namespace orvel::ui
