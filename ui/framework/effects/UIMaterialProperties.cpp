/*
 * Pushes serialized or animated field values into a UI graphic's material. UIMaterialProperties
 * prepares everything in Awake: it takes the graphic and material and records which properties the
 * material has. The animation callback then writes only those, through the graphic, so nothing is
 * written before the first callback. UIMaterialProperties_Universal keeps no such record and sends
 * its named values on every Update.
 */
#include "ui/framework/effects/UIMaterialProperties.h"

#include "platform/ui/prefab/ComponentRegistry.h"

#include <map>

namespace orvel::ui {

namespace {

constexpr const char* kMainTex = "_Main_tex";
constexpr const char* kMaskTex = "_Mask_tex";
constexpr const char* kMainColor = "_Main_color";

} // namespace

// Hands out ids in the order names are first asked for: the first new name gets 1, the next 2, and
// a repeated name its earlier id. Entries are never erased, so size + 1 is always unused, and 0
// stays free to mean "not on this material". Ids depend on call order, so they must not be saved
// or compared between runs. The map is shared and has no lock, so calls must not overlap across
// threads.
int UIMaterialProperties::PropertyToID(std::string_view name) {
    // std::less<> lets find take the string_view directly, so a std::string is built only for a
    // new name.
    static std::map<std::string, int, std::less<>> ids;
    const auto it = ids.find(name);
    if (it != ids.end()) {
        return it->second;
    }
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

void UIMaterialProperties::RegisterType() {
    // These strings are the keys prefab data uses, so renaming one means changing the prefabs too.
    // This one call registers both components.
    platform::ui::ComponentRegistry::Register<UIMaterialProperties>("UIMaterialProperties")
        .Field("m_MainTexScale", &UIMaterialProperties::m_MainTexScale)
        .Field("m_MainTexOffset", &UIMaterialProperties::m_MainTexOffset)
        .Field("m_MaskTexScale", &UIMaterialProperties::m_MaskTexScale)
        .Field("m_MaskTexOffset", &UIMaterialProperties::m_MaskTexOffset)
        .Field("m_MainColor", &UIMaterialProperties::m_MainColor);
    platform::ui::ComponentRegistry::Register<UIMaterialProperties_Universal>("UIMaterialProperties_Universal")
        .Field("xx", &UIMaterialProperties_Universal::xx)
        .Field("PropertiesName1", &UIMaterialProperties_Universal::PropertiesName1)
        .Field("PropertiesSet1", &UIMaterialProperties_Universal::PropertiesSet1)
        .Field("PropertiesName2", &UIMaterialProperties_Universal::PropertiesName2)
        .Field("PropertiesSet2", &UIMaterialProperties_Universal::PropertiesSet2)
        .Field("PropertiesName3", &UIMaterialProperties_Universal::PropertiesName3)
        .Field("PropertiesSet3", &UIMaterialProperties_Universal::PropertiesSet3)
        .Field("PropertiesName4", &UIMaterialProperties_Universal::PropertiesName4)
        .Field("PropertiesSet4", &UIMaterialProperties_Universal::PropertiesSet4);
}

void UIMaterialProperties::Awake() {
    m_Graphic = GetComponent<platform::ui::Graphic>();
    platform::ui::Graphic* graphic = m_Graphic.Get();
    if (graphic == nullptr) {
        return;
    }
    // The graphic's own copy: what this component changes reaches no other graphic.
    m_Material = graphic->GetMaterial();
    graphic->SetMaterial(m_Material);
    // Looked up only here: a material given to the graphic later is not examined again. The
    // callback uses these ids just as present/absent flags and passes names to the graphic.
    m_MainTexID = m_Material.HasTexture(kMainTex) ? PropertyToID(kMainTex) : 0;
    m_MaskTexID = m_Material.HasTexture(kMaskTex) ? PropertyToID(kMaskTex) : 0;
    m_MainColorID = m_Material.HasColor(kMainColor) ? PropertyToID(kMainColor) : 0;
}

void UIMaterialProperties::OnDidApplyAnimationProperties() {
    platform::ui::Graphic* graphic = m_Graphic.Get();
    if (graphic == nullptr) {
        return;
    }
    if (m_MainTexID > 0) {
        graphic->SetMaterialTextureScale(kMainTex, m_MainTexScale);
        graphic->SetMaterialTextureOffset(kMainTex, m_MainTexOffset);
    }
    if (m_MaskTexID > 0) {
        graphic->SetMaterialTextureScale(kMaskTex, m_MaskTexScale);
        graphic->SetMaterialTextureOffset(kMaskTex, m_MaskTexOffset);
    }
    if (m_MainColorID > 0) {
        graphic->SetMaterialColor(kMainColor, m_MainColor);
    }
    // Reads the material back after the writes, so that Material() reports the values just
    // applied.
    m_Material = graphic->GetMaterial();
}

void UIMaterialProperties_Universal::Update() {
    platform::ui::Graphic* graphic = xx.Get();
    if (graphic == nullptr) {
        return;
    }
    // Pairs point at the member strings to avoid copying them each frame. They are applied in
    // order, so if two pairs share a name, the later value is the one left.
    const std::pair<const std::string*, float> floats[] = {
        {&PropertiesName1, PropertiesSet1}, {&PropertiesName2, PropertiesSet2}, {&PropertiesName3, PropertiesSet3}};
    for (const auto& [name, value] : floats) {
        if (!name->empty()) {
            graphic->SetMaterialFloat(*name, value);
        }
    }
    if (!PropertiesName4.empty()) {
        graphic->SetMaterialColor(PropertiesName4, PropertiesSet4);
    }
}

} // namespace orvel::ui
