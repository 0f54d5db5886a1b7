#pragma once
// The colour profile of one make-up layer: it puts a "UI/Custom" material on the layer's raw image and
// writes the profile into the material's properties, which the presentation's colour adjustment reads.
//
//   auto* custom = layer->AddComponent<AvatarCustomization>();
//   custom->Profile = AvatarProfile::Load("skin_warm");
//   custom->Setup(image);          // the first call remembers the image; every call puts the material on it
//   custom->UpdateRender();        // the profile's values into the material
//
// Enabled again it puts the material back on the remembered image; disabled the image loses its material.
// The material is the component's own (a copy lives on the image); without a profile UpdateRender writes
// nothing and the image keeps the look's defaults. Main thread only.

#include "meta/makeup/looks/AvatarProfile.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/widgets/Graphic.h"

#include <optional>
#include <string_view>

namespace orvel::platform::ui {
class RawImage;
}

namespace orvel::meta::makeup::looks {

class AvatarCustomization : public platform::Component {
public:
    static constexpr std::string_view kShader = "UI/Custom";

    void Setup(platform::ui::RawImage* image);
    void UpdateRender();

    std::optional<AvatarProfile> Profile;
    // Null before the first Setup.
    const platform::ui::Material* RuntimeMaterial() const { return m_created ? &_runtimeMaterial : nullptr; }
    platform::ui::RawImage* Image() const { return _rawImage.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::ui::Material _runtimeMaterial;
    bool m_created = false;
    platform::ObjectRef<platform::ui::RawImage> _rawImage;
};

} // namespace orvel::meta::makeup::looks
