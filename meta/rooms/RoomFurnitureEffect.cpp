/*
 * Fits a furniture effect's emitters to a sprite and releases the effect's instance after a delay.
 * RoomFurniture::RunFx calls SetShape, if the piece has a picture, and then DelayRelease.
 */
#include "meta/rooms/RoomFurnitureEffect.h"

#include "meta/rooms/RoomServices.h"
#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::rooms {

void RoomFurnitureEffect::RegisterType() {
    platform::ui::ComponentRegistry::Register<RoomFurnitureEffect>("RoomFurnitureEffect")
        .ObjectRefs("m_ParticleSystems", &RoomFurnitureEffect::m_ParticleSystems)
        .Field("m_Duration", &RoomFurnitureEffect::m_Duration);
}

void RoomFurnitureEffect::SetShape(const platform::ui::SpritePtr& sprite) {
    for (const auto& entry : m_ParticleSystems) {
        if (auto* system = dynamic_cast<platform::ui::ParticleSystem*>(entry.Get())) {
            system->SetShapeSprite(sprite);
            // Emitters that already burst on waking start again over the new shape.
            if (system->IsPlaying()) {
                system->Stop(false, true);
                system->Play(false);
            }
        }
    }
}

void RoomFurnitureEffect::DelayRelease(platform::assets::InstantiateHandle handle) {
    // The routine takes the handle by value, because this call returns at once and its own
    // parameter is gone long before the wait ends. The wait runs as a routine of the effect
    // itself.
    StartRoutine(ReleaseAfter(std::move(handle), m_Duration));
}

platform::Routine RoomFurnitureEffect::ReleaseAfter(platform::assets::InstantiateHandle handle, float seconds) {
    co_await platform::Seconds{seconds};
    RoomServices::ReleaseInstance(handle);
}

} // namespace orvel::meta::rooms
