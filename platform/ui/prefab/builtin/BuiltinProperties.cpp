// The property readers and writers several component families share.

#include "platform/ui/prefab/builtin/BuiltinProperties.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::platform::ui::builtin {

// Converts materials, meshes and JSON assets between their JSON form and typed values, for the
// component registrations to share. ReadMaterial and ReadMesh build a local value, report the
// first problem they reject through the PropertyContext and return false, and move the result out
// only at the end, so a rejected read leaves the caller's object as it was. MaterialToJson and
// MeshToJson write the object shapes those readers take. The anchor table runs row by row, so a
// value is row * 3 + column: MiddleRight is 1 * 3 + 2 = 5.
const Names kTextAnchor = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                           {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                           {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};

// A material: {"name": "HueSaturationContrast", "floats": {"_Hue": 90}}, or only the name; a property bag may
// add "vectors": {"_ShaHiLimits": [0, 0.3, 0.66, 1]}, "colors": {"_Main_color": "#FFFFFF"} and "textures":
// {"_Main_tex": {"texture": "UI/Mask", "scale": [1, 1], "offset": [0, 0]}}.
bool ReadMaterial(Material& out, const Json& j, PropertyContext& ctx) {
    Material material;
    // The short form sets only the name. The output is still replaced whole, so floats, colors or
    // textures it held before do not survive.
    if (j.is_string()) {
        material.name = j.get<std::string>();
        out = std::move(material);
        return true;
    }
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        ctx.Error("material: expected a name or {\"name\": ..., \"floats\": {...}}");
        return false;
    }
    material.name = j["name"].get<std::string>();
    // Checked before any group is read, because items() also walks arrays, using the index as the
    // name: "floats": [90] would become a float called "0". Null is not an object either, so
    // "colors": null is an error, while leaving the key out is fine.
    for (const char* group : {"floats", "vectors", "colors", "textures"}) {
        if (j.contains(group) && !j[group].is_object()) {
            ctx.Error(fmt::format("material: \"{}\" must be an object", group));
            return false;
        }
    }
    if (j.contains("floats")) {
        for (const auto& [name, value] : j["floats"].items()) {
            // An entry that is not a number is skipped without an error, whereas a malformed
            // vector, color or texture entry rejects the whole material.
            if (value.is_number()) {
                material.floats.emplace_back(name, value.get<float>());
            }
        }
    }
    if (j.contains("vectors")) {
        for (const auto& [name, value] : j["vectors"].items()) {
            // The array test is needed because size() also counts the members of an object. [0,
            // 0.3, 0.66, 1] passes, as whole numbers and fractions both count; [0, 1] and [0, 1,
            // 2, "3"] fail.
            const bool four = value.is_array() && value.size() == 4 &&
                              std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
            if (!four) {
                ctx.Error(fmt::format("material: vector {} must be four numbers", name));
                return false;
            }
            material.vectors.emplace_back(name, Vector4{value[0].get<float>(), value[1].get<float>(),
                                                        value[2].get<float>(), value[3].get<float>()});
        }
    }
    // Only the kind is filled in, which is what selects the conversion in PropertyValueFromJson.
    // The std::get calls below rely on the converter storing the alternative that matches the
    // kind; any other alternative would make them throw.
    PropertyInfo colorProperty;
    colorProperty.kind = PropertyKind::Color;
    PropertyInfo vectorProperty;
    vectorProperty.kind = PropertyKind::Vector2;
    // Puts the entry's name in front of the converter's message, so the error tells which color or
    // texture was wrong.
    const auto read = [&](const PropertyInfo& kind, const Json& value, std::string_view what, PropertyValue& out) {
        std::string error;
        if (!PropertyValueFromJson(kind, value, out, error)) {
            ctx.Error(fmt::format("material: {}: {}", what, error));
            return false;
        }
        return true;
    };
    if (j.contains("colors")) {
        for (const auto& [name, value] : j["colors"].items()) {
            PropertyValue v;
            if (!read(colorProperty, value, name, v)) {
                return false;
            }
            material.colors.emplace_back(name, std::get<Color>(v));
        }
    }
    if (j.contains("textures")) {
        for (const auto& [name, value] : j["textures"].items()) {
            if (!value.is_object()) {
                ctx.Error(fmt::format("material: texture {} must be an object", name));
                return false;
            }
            MaterialTexture texture;
            texture.texture = value.value("texture", std::string());
            // One value serves both keys, so the scale has to be taken out before the offset is
            // read into it. An absent key keeps the default that MaterialTexture starts with.
            PropertyValue v;
            if (value.contains("scale")) {
                if (!read(vectorProperty, value["scale"], name, v)) {
                    return false;
                }
                texture.scale = std::get<Vector2>(v);
            }
            if (value.contains("offset")) {
                if (!read(vectorProperty, value["offset"], name, v)) {
                    return false;
                }
                texture.offset = std::get<Vector2>(v);
            }
            material.textures.emplace_back(name, std::move(texture));
        }
    }
    out = std::move(material);
    return true;
}

// All four groups are written even when they are empty, and a name that occurs twice in a list
// keeps its last value. Colors leave as [r, g, b, a], also when they were read from a string such
// as "#FFFFFF".
Json MaterialToJson(const Material& m) {

    Json floats = Json::object();
    for (const auto& [name, value] : m.floats) {
        floats[name] = value;
    }
    Json vectors = Json::object();
    for (const auto& [name, v] : m.vectors) {
        vectors[name] = Json::array({v.x, v.y, v.z, v.w});
    }
    Json colors = Json::object();
    for (const auto& [name, c] : m.colors) {
        colors[name] = Json::array({c.r, c.g, c.b, c.a});
    }
    Json textures = Json::object();
    for (const auto& [name, t] : m.textures) {
        textures[name] = Json{{"texture", t.texture},
                              {"scale", Json::array({t.scale.x, t.scale.y})},
                              {"offset", Json::array({t.offset.x, t.offset.y})}};
    }
    return Json{{"name", m.name}, {"floats", floats}, {"vectors", vectors}, {"colors", colors}, {"textures", textures}};
}

// Every key is optional to the parser; whether the lists fit together is left to Validate, once
// all of them are filled.
bool ReadMesh(MeshData& mesh, const Json& json, PropertyContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("mesh: expected {\"vertices\": [[x, y], ...], \"indices\": [...], ...}");
        return false;
    }
    MeshData m;
    const auto readPoints = [&](const char* key, std::vector<Vector2>& out) {
        if (!json.contains(key)) {
            return true;
        }
        // Null iterates as empty, so "uvs": null gives no points. A bare number iterates once as
        // itself and then fails the pair test.
        for (const Json& p : json[key]) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                ctx.Error(fmt::format("mesh {}: expected [x, y] pairs", key));
                return false;
            }
            out.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        return true;
    };
    if (!readPoints("vertices", m.vertices) || !readPoints("uvs", m.uvs)) {
        return false;
    }
    if (json.contains("colors")) {
        PropertyInfo colorProperty;
        colorProperty.kind = PropertyKind::Color;
        for (const Json& c : json["colors"]) {
            PropertyValue v;
            std::string error;
            if (!PropertyValueFromJson(colorProperty, c, v, error)) {
                ctx.Error("mesh colors: " + error);
                return false;
            }
            m.colors.push_back(std::get<Color>(v));
        }
    }
    if (json.contains("indices")) {
        for (const Json& i : json["indices"]) {
            // Tests how the number was written, not its value: 2 is accepted, 2.0 is a
            // floating-point number in JSON and is rejected.
            if (!i.is_number_integer()) {
                ctx.Error("mesh indices: expected integers");
                return false;
            }
            m.indices.push_back(i.get<int>());
        }
    }
    m.texture = json.value("texture", std::string());
    std::string error;
    // Must stay after the last list is read and before the move, so that the caller never receives
    // a mesh that failed validation.
    if (!m.Validate(error)) {
        ctx.Error("mesh: " + error);
        return false;
    }
    mesh = std::move(m);
    return true;
}

// Writes all five keys, with empty arrays for lists the mesh does not have. Each point becomes an
// [x, y] pair, the form readPoints expects.
Json MeshToJson(const MeshData& mesh) {
    Json vertices = Json::array(), uvs = Json::array(), colors = Json::array(), indices = Json::array();
    for (const auto& v : mesh.vertices) {
        vertices.push_back({v.x, v.y});
    }
    for (const auto& v : mesh.uvs) {
        uvs.push_back({v.x, v.y});
    }
    for (const auto& c : mesh.colors) {
        colors.push_back({c.r, c.g, c.b, c.a});
    }
    for (int i : mesh.indices) {
        indices.push_back(i);
    }
    return {{"vertices", vertices}, {"uvs", uvs}, {"colors", colors}, {"indices", indices}, {"texture", mesh.texture}};
}

// A failed load returns nullopt without adding an error here. The caller's string receives the raw
// text before parsing, so it is also filled when the text turns out not to be valid JSON.
std::optional<Json> LoadJson(PropertyContext& ctx, std::string_view address, std::string& bytes) {
    std::optional<std::string> loaded = ctx.LoadAsset(address);
    if (!loaded) {
        return std::nullopt;
    }
    bytes = std::move(*loaded);
    // The last argument turns exceptions off; a syntax error then comes back as a discarded value,
    // which has to be tested before use.
    Json json = Json::parse(bytes, nullptr, false);
    if (json.is_discarded()) {
        ctx.Error(fmt::format("asset '{}' is not valid JSON", address));
        return std::nullopt;
    }
    return json;
}

} // namespace orvel::platform::ui::builtin
