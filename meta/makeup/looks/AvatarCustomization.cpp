/*
 * Keeps one material per component, fills it from the colour profile and hands it to the image
 * again after each change, because the image holds a copy.
 */
#include "meta/makeup/looks/AvatarCustomization.h"

#include "platform/ui/widgets/Image.h"

namespace orvel::meta::makeup::looks {

void AvatarCustomization::Setup(platform::ui::RawImage* image) {
    // The image of the first call stays for good; a later call's argument is ignored.
    if (!m_created) {
        _rawImage = image;
        _runtimeMaterial = platform::ui::Material{.name = std::string(kShader)};
        m_created = true;
    }
    if (platform::ui::RawImage* target = _rawImage.Get()) {
        target->SetMaterial(_runtimeMaterial);
    }
}

void AvatarCustomization::UpdateRender() {
    if (!m_created || !Profile) {
        return;
    }
    const AvatarProfile& p = *Profile;
    _runtimeMaterial.SetFloat("_Hue", p.hue);
    _runtimeMaterial.SetFloat("_Brightness", p.brightness);
    _runtimeMaterial.SetFloat("_Contrast", p.contrast);
    _runtimeMaterial.SetFloat("_Saturation", p.saturation);
    // Two ranges share one vector, shadows first: the default profile gives (0, 0.3, 0.66, 1).
    _runtimeMaterial.SetVector("_ShaHiLimits",
                               {p.shadowRange.x, p.shadowRange.y, p.highlightRange.x, p.highlightRange.y});
    _runtimeMaterial.SetColor("_Shadows", p.shadowColor);
    _runtimeMaterial.SetColor("_Midtones", p.midtoneColor);
    _runtimeMaterial.SetColor("_Highlights", p.highlightColor);
    if (platform::ui::RawImage* target = _rawImage.Get()) {
        target->SetMaterial(_runtimeMaterial);
    }
}

void AvatarCustomization::OnEnable() {
    // Enabling before the first Setup does nothing, as there is no image or material yet.
    if (m_created) {
        Setup(_rawImage.Get());
    }
}

void AvatarCustomization::OnDisable() {
    if (platform::ui::RawImage* target = _rawImage.Get()) {
        target->SetMaterial({});
    }
}

} // namespace orvel::meta::makeup::looks
