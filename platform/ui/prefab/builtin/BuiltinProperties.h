// What the built-in component families share: the property readers and writers several of them use, and the
// registration of each family (RegisterBuiltinComponents calls them in order: a base type before its derived ones).

#pragma once

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/MeshGraphic.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvel::platform::ui::builtin {

using Names = std::vector<std::pair<std::string, int64_t>>;

extern const Names kTextAnchor;

bool ReadMaterial(Material& out, const Json& j, PropertyContext& ctx);
Json MaterialToJson(const Material& m);
bool ReadMesh(MeshData& mesh, const Json& json, PropertyContext& ctx);
Json MeshToJson(const MeshData& mesh);
// A JSON document from an asset address (parse errors reported through the context).
std::optional<Json> LoadJson(PropertyContext& ctx, std::string_view address, std::string& bytes);

// The "material" property (read, written and copied) of a component that keeps a Material.
template <class T>
void RegisterMaterial(ComponentTypeBuilder<T> builder, const Material& (T::*get)() const, void (T::*set)(Material)) {
    builder
        .Custom(
            "material",
            [set](T& t, const Json& j, PropertyContext& ctx) {
                Material material;
                if (!ReadMaterial(material, j, ctx)) {
                    return false;
                }
                (t.*set)(std::move(material));
                return true;
            },
            [get](const T& t) { return MaterialToJson((t.*get)()); })
        .Copy([get, set](const T& from, T& to) { (to.*set)((from.*get)()); });
}

template <class T> void RegisterSorting(ComponentTypeBuilder<T> builder) {
    builder.template Property<std::string>("sortingLayerName", &T::GetSortingLayerName, &T::SetSortingLayerName)
        .template Property<int>("sortingOrder", &T::GetSortingOrder, &T::SetSortingOrder);
    if constexpr (std::is_base_of_v<WorldRenderer, T>) {
        builder.template Enum<SpriteMaskInteraction>(
            "maskInteraction", &T::GetMaskInteraction, &T::SetMaskInteraction,
            {{"None", 0}, {"VisibleInsideMask", 1}, {"VisibleOutsideMask", 2}});
    }
}

void RegisterSceneComponents();
void RegisterWidgetComponents();
void RegisterLayoutComponents();
void RegisterRendererComponents();
void RegisterAnimationComponents();

} // namespace orvel::platform::ui::builtin
