#pragma once
// The component on each furniture effect asset ("Room/vfx_furniture..."): its emitters take the outline of
// the piece they play over, and the effect gives itself back to the catalog after its duration.
//
//   effect->SetShape(piece->m_Image->GetSprite());
//   effect->DelayRelease(handle);    // released m_Duration seconds later, unless the piece did it first

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/prefab/UIRef.h"
#include "platform/ui/widgets/Sprite.h"

namespace orvel::meta::rooms {

class RoomFurnitureEffect : public platform::Component {
public:
    static void RegisterType();

    // The emitters whose shape follows the piece's sprite (entries that are no particle system are skipped).
    platform::ui::ObjectRefList m_ParticleSystems;
    // Seconds the effect object lives.
    float m_Duration = 2.0f;

    void SetShape(const platform::ui::SpritePtr& sprite);
    void DelayRelease(platform::assets::InstantiateHandle handle);

private:
    platform::Routine ReleaseAfter(platform::assets::InstantiateHandle handle, float seconds);
};

} // namespace orvel::meta::rooms
