#pragma once
// Two ways to drive a graphic's material from animated fields.
//
// UIMaterialProperties sits beside a UI graphic: when created it gives the graphic a private copy of its
// material, and each time an animation has written its fields it sets the copy's "_Main_tex" and
// "_Mask_tex" scale and offset and its "_Main_color" (only those the material has):
//
//   {"type": "UIMaterialProperties", "m_MainTexOffset": [0.5, 0]}      // animated by a clip
//
// UIMaterialProperties_Universal sets, every frame, up to three floats and one colour by name on the
// material of the graphic it names (`xx`); an empty name skips its pair:
//
//   {"type": "UIMaterialProperties_Universal", "xx": "Glow", "PropertiesName1": "_Hue", "PropertiesSet1": 90}

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/animation/AnimationClip.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Graphic.h"

#include <string>
#include <string_view>

namespace orvel::ui {

class UIMaterialProperties : public platform::Component, public platform::ui::IAnimatedPropertiesReceiver {
public:
    static void RegisterType();
    // A material property's id (the same name gives the same id, above 0).
    static int PropertyToID(std::string_view name);

    platform::ui::Vector2 m_MainTexScale{1, 1};
    platform::ui::Vector2 m_MainTexOffset{0, 0};
    platform::ui::Vector2 m_MaskTexScale{1, 1};
    platform::ui::Vector2 m_MaskTexOffset{0, 0};
    platform::ui::Color m_MainColor = platform::ui::Color::White();

    platform::ui::Graphic* Graphic() const { return m_Graphic.Get(); }
    const platform::ui::Material& Material() const { return m_Material; }
    int MainTexID() const { return m_MainTexID; }
    int MaskTexID() const { return m_MaskTexID; }
    int MainColorID() const { return m_MainColorID; }

    void OnDidApplyAnimationProperties() override;

protected:
    void Awake() override;

private:
    platform::ObjectRef<platform::ui::Graphic> m_Graphic;
    platform::ui::Material m_Material;
    int m_MainTexID = 0;
    int m_MaskTexID = 0;
    int m_MainColorID = 0;
};

class UIMaterialProperties_Universal : public platform::Component {
public:
    static void RegisterType();

    platform::ObjectRef<platform::ui::Graphic> xx;
    std::string PropertiesName1;
    float PropertiesSet1 = 0.0f;
    std::string PropertiesName2;
    float PropertiesSet2 = 0.0f;
    std::string PropertiesName3;
    float PropertiesSet3 = 0.0f;
    std::string PropertiesName4;
    platform::ui::Color PropertiesSet4 = platform::ui::Color::White();

protected:
    void Update() override;
};

} // namespace orvel::ui
