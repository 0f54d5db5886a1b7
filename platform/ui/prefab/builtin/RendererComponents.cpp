// The built-in world renderers and effects: sprites, meshes, particles, trails, world text.

#include "platform/ui/prefab/builtin/BuiltinProperties.h"

#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/effects/ScratchSurface.h"
#include "platform/ui/effects/SortingGroup.h"
#include "platform/ui/effects/TrailRenderer.h"
#include "platform/ui/effects/WorldText.h"
#include "platform/ui/scene/SpriteMask.h"

namespace orvel::platform::ui::builtin {

// Sprites, meshes, masks, particles, trails, world text and colliders.
void RegisterRendererComponents() {
    using R = ComponentRegistry;

    // Registers the world renderers, effects and the box collider with the ComponentRegistry, so
    // that prefab data can name them and set their properties. Most properties pair a name with a
    // getter and a setter; the mesh and the sprite material go through the shared JSON readers and
    // writers. Types that also need a shared helper keep their builder in a variable, add their
    // own properties first and then pass it to RegisterSorting or RegisterMaterial.
    auto sprite = R::Register<SpriteRenderer>("SpriteRenderer");
    // The sprite getter is wrapped in a lambda, which returns the sprite by value. The draw mode
    // is stored by name in the data and mapped to the numbers listed here, so these must stay
    // equal to the values of SpriteRenderer::DrawMode.
    sprite
        .Property<SpritePtr>(
            "sprite", [](const SpriteRenderer& s) { return s.GetSprite(); }, &SpriteRenderer::SetSprite)
        .Property<Color>("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
        .Property<bool>("flipX", &SpriteRenderer::GetFlipX, &SpriteRenderer::SetFlipX)
        .Property<bool>("flipY", &SpriteRenderer::GetFlipY, &SpriteRenderer::SetFlipY)
        .Enum<SpriteRenderer::DrawMode>("drawMode", &SpriteRenderer::GetDrawMode, &SpriteRenderer::SetDrawMode,
                                        {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}})
        .Property<Vector2>("size", &SpriteRenderer::GetSize, &SpriteRenderer::SetSize);
    // Besides the "material" property this adds a copy step, so copying the component hands the
    // material over directly rather than through JSON. Both use the shared-material accessors.
    RegisterMaterial(sprite, &SpriteRenderer::GetSharedMaterial, &SpriteRenderer::SetSharedMaterial);
    // Adds the sorting layer and order, and also "maskInteraction" if the type derives from
    // WorldRenderer. That is decided at compile time, so the same call compiles for types without
    // mask accessors.
    RegisterSorting(sprite);
    auto meshRenderer = R::Register<MeshRenderer>("MeshRenderer");
    meshRenderer
        .Custom(
            "mesh",
            [](MeshRenderer& r, const Json& j, PropertyContext& ctx) {
                // The mesh is parsed and validated in a local and set only on success. With bad
                // data the renderer keeps its current mesh, and ReadMesh has already reported why.
                MeshData mesh;
                if (!ReadMesh(mesh, j, ctx)) {
                    return false;
                }
                r.SetMesh(std::move(mesh));
                return true;
            },
            [](const MeshRenderer& r) { return MeshToJson(r.GetMesh()); })
        .Property<Color>("color", &MeshRenderer::GetColor, &MeshRenderer::SetColor);
    RegisterSorting(meshRenderer);
    // Has "frontSortingOrder" and "backSortingOrder" of its own, next to the "sortingOrder" that
    // RegisterSorting adds below. They are three separate properties with separate accessors.
    auto spriteMask = R::Register<SpriteMask>("SpriteMask");
    spriteMask
        .Property<SpritePtr>(
            "sprite", [](const SpriteMask& m) { return m.GetSprite(); }, &SpriteMask::SetSprite)
        .Property<float>("alphaCutoff", &SpriteMask::GetAlphaCutoff, &SpriteMask::SetAlphaCutoff)
        .Property<Vector2>("size", &SpriteMask::GetSize, &SpriteMask::SetSize)
        .Property<bool>("isCustomRangeActive", &SpriteMask::GetCustomRangeActive, &SpriteMask::SetCustomRangeActive)
        .Property<int>("frontSortingOrder", &SpriteMask::GetFrontSortingOrder, &SpriteMask::SetFrontSortingOrder)
        .Property<int>("backSortingOrder", &SpriteMask::GetBackSortingOrder, &SpriteMask::SetBackSortingOrder);
    RegisterSorting(spriteMask);
    auto particles = R::Register<ParticleSystem>("ParticleSystem");
    // Three entries differ from plain accessors. The seed is unsigned in the component but an int
    // in the data, so -1 in a prefab sets 4294967295 and reads back as -1. "sprite" stands for
    // slot 0 of the sheet only; further slots are not reachable through it. "material" is a plain
    // string here, so it does not go through ReadMaterial and has none of the floats, colors or
    // textures a SpriteRenderer material can carry.
    particles.Property<float>("duration", &ParticleSystem::GetDuration, &ParticleSystem::SetDuration)
        .Property<bool>("loop", &ParticleSystem::GetLoop, &ParticleSystem::SetLoop)
        .Property<float>("startLifetime", &ParticleSystem::GetStartLifetime, &ParticleSystem::SetStartLifetime)
        .Property<float>("startSpeed", &ParticleSystem::GetStartSpeed, &ParticleSystem::SetStartSpeed)
        .Property<float>("startSize", &ParticleSystem::GetStartSize, &ParticleSystem::SetStartSize)
        .Property<Color>("startColor", &ParticleSystem::GetStartColor, &ParticleSystem::SetStartColor)
        .Property<Color>("startColor2", &ParticleSystem::GetStartColor2, &ParticleSystem::SetStartColor2)
        .Property<float>("gravity", &ParticleSystem::GetGravity, &ParticleSystem::SetGravity)
        .Property<float>("sizeOverLifetime", &ParticleSystem::GetSizeOverLifetime, &ParticleSystem::SetSizeOverLifetime)
        .Property<int>("maxParticles", &ParticleSystem::GetMaxParticles, &ParticleSystem::SetMaxParticles)
        .Property<bool>("playOnAwake", &ParticleSystem::GetPlayOnAwake, &ParticleSystem::SetPlayOnAwake)
        .Property<int>("burstCount", &ParticleSystem::GetBurstCount, &ParticleSystem::SetBurstCount)
        .Property<float>("rateOverTime", &ParticleSystem::GetRateOverTime, &ParticleSystem::SetRateOverTime)
        .Property<float>("shapeRadius", &ParticleSystem::GetShapeRadius, &ParticleSystem::SetShapeRadius)
        .Property<SpritePtr>(
            "shapeSprite", [](const ParticleSystem& p) { return p.GetShapeSprite(); },
            [](ParticleSystem& p, SpritePtr sprite) { p.SetShapeSprite(std::move(sprite)); })
        .Property<bool>("useAutoRandomSeed", &ParticleSystem::GetUseAutoRandomSeed,
                        &ParticleSystem::SetUseAutoRandomSeed)
        .Property<int>(
            "randomSeed", [](const ParticleSystem& p) { return static_cast<int>(p.GetRandomSeed()); },
            [](ParticleSystem& p, int seed) { p.SetRandomSeed(static_cast<uint32_t>(seed)); })
        .Property<std::string>("material", &ParticleSystem::GetMaterial, &ParticleSystem::SetMaterial)
        .Property<SpritePtr>(
            "sprite", [](const ParticleSystem& p) { return p.GetSheetSprite(0); },
            [](ParticleSystem& p, SpritePtr sprite) { p.SetSheetSprite(0, std::move(sprite)); });
    RegisterSorting(particles);
    // Uses Field and EnumField, which take one pointer per property instead of a getter and a
    // setter. No setter is named here that could check or react to a value. The keys are
    // capitalized like the members, unlike those of the other components.
    R::Register<ScratchSurface>("ScratchSurface")
        .Field("BrushRadius", &ScratchSurface::BrushRadius)
        .Field("BrushScale", &ScratchSurface::BrushScale)
        .Field("InputEnabled", &ScratchSurface::InputEnabled)
        .EnumField("RenderTextureQuality", &ScratchSurface::RenderTextureQuality,
                   {{"Low", 0}, {"Medium", 1}, {"High", 2}})
        .EnumField("Mode", &ScratchSurface::Mode, {{"Erase", 0}, {"Restore", 1}});
    auto trail = R::Register<TrailRenderer>("TrailRenderer");
    // Width and color are each given as a start and an end value under separate keys, so data may
    // set one and leave the other alone.
    trail.Property<float>("time", &TrailRenderer::GetTime, &TrailRenderer::SetTime)
        .Property<float>("startWidth", &TrailRenderer::GetStartWidth, &TrailRenderer::SetStartWidth)
        .Property<float>("endWidth", &TrailRenderer::GetEndWidth, &TrailRenderer::SetEndWidth)
        .Property<Color>("startColor", &TrailRenderer::GetStartColor, &TrailRenderer::SetStartColor)
        .Property<Color>("endColor", &TrailRenderer::GetEndColor, &TrailRenderer::SetEndColor)
        .Property<float>("minVertexDistance", &TrailRenderer::GetMinVertexDistance,
                         &TrailRenderer::SetMinVertexDistance)
        .Property<bool>("emitting", &TrailRenderer::GetEmitting, &TrailRenderer::SetEmitting);
    RegisterSorting(trail);
    // Nothing but the sorting properties is needed, so the new builder goes straight into the
    // helper without a variable.
    RegisterSorting(R::Register<SortingGroup>("SortingGroup"));
    auto worldText = R::Register<WorldText>("WorldText");
    // "size" is a Vector2 and separate from "fontSize", a single float; setting one through the
    // data does not call the setter of the other.
    worldText.Property<std::string>("text", &WorldText::GetText, &WorldText::SetText)
        .Property<float>("fontSize", &WorldText::GetFontSize, &WorldText::SetFontSize)
        .Property<Color>("color", &WorldText::GetColor, &WorldText::SetColor)
        .Property<Vector2>("size", &WorldText::GetSize, &WorldText::SetSize)
        .Property<bool>("bold", &WorldText::GetBold, &WorldText::SetBold)
        .Property<bool>("wrap", &WorldText::GetWrap, &WorldText::SetWrap);
    RegisterSorting(worldText);
    // The only type in this function that gets no sorting properties. Its size and offset are both
    // Vector2 values.
    R::Register<BoxCollider2D>("BoxCollider2D")
        .Property<Vector2>("size", &BoxCollider2D::GetSize, &BoxCollider2D::SetSize)
        .Property<Vector2>("offset", &BoxCollider2D::GetOffset, &BoxCollider2D::SetOffset);
}

} // namespace orvel::platform::ui::builtin
