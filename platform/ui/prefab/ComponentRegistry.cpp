/*
 * Keeps one process-wide table of component types, found by name or by C++ type, and converts
 * property values between JSON and their typed form. The platform's own types are registered on
 * the first Add, Find, FindFor or Names call, so callers need no start-up step. A type's
 * properties are searched along its chain of base types. With a PropertyInfo in hand,
 * PropertyValueFromJson checks and converts JSON by the property's kind, and ApplyAnimatedValue
 * writes one float into one channel through the property's getter and setter. A failed conversion
 * returns false and leaves the output value as it was.
 */
#include "platform/ui/prefab/ComponentRegistry.h"

#include "platform/ui/scene/UISystem.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <map>
#include <unordered_map>

namespace orvel::platform::ui {

// Defined in BuiltinComponents.cpp; EnsureBuiltins is its one caller here.
void RegisterBuiltinComponents();

namespace {

// byName owns the type infos and byType only points at them, so an info may leave byName only if
// something else keeps it alive. Each info sits in its own heap block, so its address holds while
// the maps grow.
struct Registry {
    // std::less<> lets a string_view be looked up without building a std::string; the ordering
    // also sorts the result of Names.
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentTypeInfo*> byType;
};

// A function-local static is built on first use, so a registration made while another source
// file's globals are being initialised still finds a ready table.
Registry& Instance() {
    static Registry registry;
    return registry;
}

// The flag is set before the call because Add itself comes back through here: set afterwards, the
// first built-in Add would start the registration again and recurse without end.
void EnsureBuiltins() {
    static bool done = false;
    if (!done) {
        done = true;
        RegisterBuiltinComponents();
    }
}

// Reads count floats from an array of exactly that length, or from an object with one-letter keys,
// where keys[i] names out[i]; keys needs at least count characters. An object may leave keys out:
// the caller's preset values then stay, so {"y": 5} over {0, 0, 0} gives 0, 5, 0, and an empty
// object succeeds. On failure out may be partly written, which is why callers read into a local
// array first.
bool ReadFloats(const Json& json, float* out, size_t count, std::string_view keys) {
    if (json.is_array()) {
        if (json.size() != count) {
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            if (!json[i].is_number()) {
                return false;
            }
            out[i] = json[i].get<float>();
        }
        return true;
    }
    if (json.is_object()) {
        for (size_t i = 0; i < count; ++i) {
            const std::string key(1, keys[i]);
            if (const auto it = json.find(key); it != json.end()) {
                if (!it->is_number()) {
                    return false;
                }
                out[i] = it->get<float>();
            }
        }
        return true;
    }
    return false;
}

} // namespace

// Starts at the type itself and walks towards its bases, so a property declared again in a derived
// type hides the base's one of the same name. Null when the chain has none.
const PropertyInfo* ComponentTypeInfo::FindProperty(std::string_view property) const {
    for (const ComponentTypeInfo* t = this; t != nullptr; t = t->base) {
        for (const PropertyInfo& p : t->properties) {
            if (p.name == property) {
                return &p;
            }
        }
    }
    return nullptr;
}

// Base properties come first, then the type's own. Unlike FindProperty this hides nothing: a name
// declared in both base and derived type is visited twice.
void ComponentTypeInfo::ForEachProperty(const std::function<void(const PropertyInfo&)>& visit) const {
    if (base != nullptr) {
        base->ForEachProperty(visit);
    }
    for (const PropertyInfo& p : properties) {
        visit(p);
    }
}

// Registers a type and returns its info for the caller to fill in. The base has to be registered
// earlier, since it is resolved to a pointer here and not looked up again. An unknown base is
// logged, and the type is still added, without inherited properties.
ComponentTypeInfo& ComponentRegistry::Add(std::string name, std::type_index type, std::string_view baseName) {
    EnsureBuiltins();
    Registry& r = Instance();
    const ComponentTypeInfo* base = nullptr;
    if (!baseName.empty()) {
        const auto it = r.byName.find(baseName);
        if (it == r.byName.end()) {
            log::Error("[UI] component type '{}': base type '{}' is not registered", name, baseName);
        } else {
            base = it->second.get();
        }
    }
    auto info = std::make_unique<ComponentTypeInfo>();
    info->name = name;
    info->type = type;
    info->base = base;
    // Taken before the move below empties info; byType and the return value both need it.
    ComponentTypeInfo* raw = info.get();
    if (auto old = r.byName.find(name); old != r.byName.end()) {
        // Re-registration replaces; types derived from the old entry keep pointing at it, so keep it alive.
        static std::vector<std::unique_ptr<ComponentTypeInfo>> retired;
        retired.push_back(std::move(old->second));
        old->second = std::move(info);
    } else {
        r.byName.emplace(name, std::move(info));
    }
    // A repeated type points to the newest info, even when it was registered under a different
    // name.
    r.byType[type] = raw;
    return *raw;
}

// Null for an unknown name. The pointer stays valid after a later Add of the same name, but then
// shows the replaced info.
const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
    EnsureBuiltins();
    const Registry& r = Instance();
    const auto it = r.byName.find(name);
    return it != r.byName.end() ? it->second.get() : nullptr;
}

// Matches the object's exact runtime type: an instance of an unregistered subclass gives null, not
// the info of its registered base.
const ComponentTypeInfo* ComponentRegistry::FindFor(const Component& component) {
    EnsureBuiltins();
    const Registry& r = Instance();
    const auto it = r.byType.find(std::type_index(typeid(component)));
    return it != r.byType.end() ? it->second : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    EnsureBuiltins();
    std::vector<std::string> names;
    for (const auto& [name, info] : Instance().byName) {
        names.push_back(name);
    }
    return names;
}

// --- values ---

namespace {

// An integer, or for an enum one of its names.
bool IntValueFromJson(const PropertyInfo& property, const Json& json, PropertyValue& out, std::string& error) {
    // Only whole JSON numbers pass, so 2.0 is refused. For an enum the number is not checked
    // against the listed values.
    if (json.is_number_integer()) {
        out = json.get<int64_t>();
        return true;
    }
    if (json.is_string() && !property.enumNames.empty()) {
        const std::string name = json.get<std::string>();
        for (const auto& [n, v] : property.enumNames) {
            if (n == name) {
                out = v;
                return true;
            }
        }
        std::string names;
        for (const auto& [n, v] : property.enumNames) {
            names += (names.empty() ? "" : ", ") + n;
        }
        error = fmt::format("unknown value '{}' (one of: {})", name, names);
        return false;
    }
    error = property.enumNames.empty() ? "expected an integer" : "expected an integer or a name";
    return false;
}

// [x, y, z], [x, y] (z 0) or one number for all axes.
bool Vector3ValueFromJson(const Json& json, PropertyValue& out, std::string& error) {
    float v[3] = {0, 0, 0};
    if (json.is_number()) {
        // A single number scales all axes alike ("localScale": 1.2).
        const float s = json.get<float>();
        out = Vector3{s, s, s};
        return true;
    }
    // Handled apart because ReadFloats insists on the exact array length and would refuse two
    // entries for three.
    if (json.is_array() && json.size() == 2) {
        if (!ReadFloats(json, v, 2, "xy")) {
            error = "expected [x, y, z]";
            return false;
        }
        out = Vector3{v[0], v[1], 0.0f};
        return true;
    }
    if (!ReadFloats(json, v, 3, "xyz")) {
        error = "expected [x, y, z]";
        return false;
    }
    out = Vector3{v[0], v[1], v[2]};
    return true;
}

// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a].
bool ColorValueFromJson(const Json& json, PropertyValue& out, std::string& error) {
    if (json.is_string()) {
        Color c;
        if (!Color::TryParseHex(json.get<std::string>(), c)) {
            error = "expected \"#RRGGBB\" or \"#RRGGBBAA\"";
            return false;
        }
        out = c;
        return true;
    }
    // Starts at opaque white, so [r, g, b] gets alpha 1 and {"r": 0} yields 0, 1, 1, 1. Numbers
    // are not clamped to 0..1.
    float v[4] = {1, 1, 1, 1};
    if (json.is_array() && json.size() == 3) {
        if (!ReadFloats(json, v, 3, "rgb")) {
            error = "expected [r, g, b, a]";
            return false;
        }
    } else if (!ReadFloats(json, v, 4, "rgba")) {
        error = "expected [r, g, b, a] (0..1) or \"#RRGGBBAA\"";
        return false;
    }
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
}

// [x, y, width, height] or {"x", "y", "width", "height"}.
bool RectValueFromJson(const Json& json, PropertyValue& out, std::string& error) {
    float v[4] = {0, 0, 0, 0};
    // Objects are read here because their keys are the full words "width" and "height", while
    // ReadFloats knows only one-letter keys. A missing key counts as 0.
    if (json.is_object()) {
        v[0] = json.value("x", 0.0f);
        v[1] = json.value("y", 0.0f);
        v[2] = json.value("width", 0.0f);
        v[3] = json.value("height", 0.0f);
    } else if (!ReadFloats(json, v, 4, "xywh")) {
        error = "expected [x, y, width, height]";
        return false;
    }
    out = Rect{v[0], v[1], v[2], v[3]};
    return true;
}

// An image address, or an inline sprite over a texture.
bool SpriteValueFromJson(const Json& json, PropertyValue& out, std::string& error) {
    // No sprite: null, or an empty address (never looked up, so it is never a missing-art placeholder).
    if (json.is_null() || (json.is_string() && json.get_ref<const std::string&>().empty())) {
        out = SpritePtr{};
        return true;
    }
    if (json.is_string()) {
        const UISystem* ui = UISystem::Current();
        // Without a current UISystem there is nobody to resolve the key, so the sprite is made
        // straight from the address.
        out = ui != nullptr ? ui->ResolveSprite(json.get<std::string>()) : Sprite::Create(json.get<std::string>());
        return true;
    }
    if (!json.is_object() || !json.contains("texture") || !json["texture"].is_string()) {
        error = "expected an image address or {\"texture\": ..., \"rect\": [x, y, w, h], ...}";
        return false;
    }
    // Works on a copy, so the fields set below belong to this property's sprite alone and not to
    // the object Create returned.
    auto sprite = std::make_shared<Sprite>(*Sprite::Create(json["texture"].get<std::string>()));
    // Without a "rect" four zeros are stored, replacing whatever Create had set.
    float v[4] = {0, 0, 0, 0};
    if (json.contains("rect") && !ReadFloats(json["rect"], v, 4, "xywh")) {
        error = "sprite rect: expected [x, y, width, height]";
        return false;
    }
    sprite->rect = {v[0], v[1], v[2], v[3]};
    // The pivot defaults to the centre; {"x": 0} moves only x and gives 0, 0.5.
    float p[2] = {0.5f, 0.5f};
    if (json.contains("pivot") && !ReadFloats(json["pivot"], p, 2, "xy")) {
        error = "sprite pivot: expected [x, y]";
        return false;
    }
    sprite->pivot = {p[0], p[1]};
    // The order is left, bottom, right, top, kept in x, y, z, w; PropertyValueToJson writes the
    // same order back.
    float b[4] = {0, 0, 0, 0};
    if (json.contains("border") && !ReadFloats(json["border"], b, 4, "lbrt")) {
        error = "sprite border: expected [left, bottom, right, top]";
        return false;
    }
    sprite->border = {b[0], b[1], b[2], b[3]};
    sprite->pixelsPerUnit = json.value("pixelsPerUnit", 100.0f);
    if (json.contains("name") && json["name"].is_string()) {
        sprite->name = json["name"].get<std::string>();
    }
    out = SpritePtr(std::move(sprite));
    return true;
}

} // namespace

// The kind decides which JSON forms are accepted, and error says what was expected. Reference,
// list and custom kinds are refused here, so a caller has to handle them itself.
bool PropertyValueFromJson(const PropertyInfo& property, const Json& json, PropertyValue& out, std::string& error) {
    switch (property.kind) {
    case PropertyKind::Bool:
        if (json.is_boolean()) {
            out = json.get<bool>();
            return true;
        }
        // Whole numbers also serve as flags: 0 is false, anything else true.
        if (json.is_number_integer()) {
            out = json.get<int64_t>() != 0;
            return true;
        }
        error = "expected true or false";
        return false;
    case PropertyKind::Int:
        return IntValueFromJson(property, json, out, error);
    case PropertyKind::Float:
        if (json.is_number()) {
            out = json.get<double>();
            return true;
        }
        error = "expected a number";
        return false;
    case PropertyKind::String:
        if (json.is_string()) {
            out = json.get<std::string>();
            return true;
        }
        error = "expected a string";
        return false;
    case PropertyKind::Vector2: {
        float v[2] = {0, 0};
        if (!ReadFloats(json, v, 2, "xy")) {
            error = "expected [x, y]";
            return false;
        }
        out = Vector2{v[0], v[1]};
        return true;
    }
    case PropertyKind::Vector3:
        return Vector3ValueFromJson(json, out, error);
    case PropertyKind::Color:
        return ColorValueFromJson(json, out, error);
    case PropertyKind::Rect:
        return RectValueFromJson(json, out, error);
    case PropertyKind::Sprite:
        return SpriteValueFromJson(json, out, error);
    case PropertyKind::ObjectRef:
    case PropertyKind::UIRefs:
    case PropertyKind::ObjectRefs:
    case PropertyKind::Custom:
        error = "not a plain value";
        return false;
    }
    return false;
}

// Writes forms that PropertyValueFromJson accepts again for the plain kinds: vectors, colours and
// rects as arrays, a sprite as an inline texture object. Empty values, object references and
// reference lists become null, so they do not survive a round trip.
Json PropertyValueToJson(const PropertyValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, platform::Object*> ||
                          std::is_same_v<V, UIRefList> || std::is_same_v<V, ObjectRefList>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, Vector2>) {
                return Json::array({v.x, v.y});
            } else if constexpr (std::is_same_v<V, Vector3>) {
                return Json::array({v.x, v.y, v.z});
            } else if constexpr (std::is_same_v<V, Color>) {
                return Json::array({v.r, v.g, v.b, v.a});
            } else if constexpr (std::is_same_v<V, Rect>) {
                return Json::array({v.x, v.y, v.width, v.height});
            } else if constexpr (std::is_same_v<V, SpritePtr>) {
                if (!v) {
                    return nullptr;
                }
                return Json{{"texture", v->texture},
                            {"name", v->name},
                            {"rect", Json::array({v->rect.x, v->rect.y, v->rect.width, v->rect.height})},
                            {"pivot", Json::array({v->pivot.x, v->pivot.y})},
                            {"border", Json::array({v->border.x, v->border.y, v->border.z, v->border.w})},
                            {"pixelsPerUnit", v->pixelsPerUnit}};
            } else {
                // What remains are plain values such as bool, integer, double and string, which
                // Json takes directly; an enum is therefore written as its number, not its name.
                return v;
            }
        },
        value);
}

// Position and colour letters share the indices, so "y" and "g" are both 1. On a Rect, "z" reaches
// the width and "w" the height, following the order of its parts. Unknown names give -1, which
// ApplyAnimatedValue refuses for kinds that have channels.
int ChannelIndex(std::string_view channel) {
    if (channel == "x" || channel == "r") {
        return 0;
    }
    if (channel == "y" || channel == "g") {
        return 1;
    }
    if (channel == "z" || channel == "b") {
        return 2;
    }
    if (channel == "w" || channel == "a") {
        return 3;
    }
    return -1;
}

// Returns false when the property cannot be driven by a number or has no such channel, and then
// sets nothing. Bool, Int and Float ignore channel; the others need one from ChannelIndex, 0 to 3.
bool ApplyAnimatedValue(Component& component, const PropertyInfo& property, int channel, float value) {
    if (!property.set) {
        return false;
    }
    switch (property.kind) {
    case PropertyKind::Bool:
        // Exactly 0.5 is still false.
        property.set(component, PropertyValue{value > 0.5f});
        return true;
    case PropertyKind::Int:
        // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5
        // becomes -3.
        property.set(component, PropertyValue{static_cast<int64_t>(std::llround(value))});
        return true;
    case PropertyKind::Float:
        property.set(component, PropertyValue{static_cast<double>(value)});
        return true;
    case PropertyKind::Vector2:
    case PropertyKind::Vector3:
    case PropertyKind::Color:
    case PropertyKind::Rect: {
        // One channel is changed inside the whole value, so the current value must be readable;
        // scalar kinds get by with a setter alone.
        if (!property.get || channel < 0) {
            return false;
        }
        PropertyValue current = property.get(component);
        // The type held by the value decides, together with the channel: channel 2 on a Vector2
        // matches no branch and ends in the false below.
        if (auto* v2 = std::get_if<Vector2>(&current); v2 && channel < 2) {
            (*v2)[channel] = value;
        } else if (auto* v3 = std::get_if<Vector3>(&current); v3 && channel < 3) {
            (*v3)[channel] = value;
        } else if (auto* c = std::get_if<Color>(&current)) {
            float* channels[4] = {&c->r, &c->g, &c->b, &c->a};
            *channels[channel] = value;
        } else if (auto* r = std::get_if<Rect>(&current)) {
            float* parts[4] = {&r->x, &r->y, &r->width, &r->height};
            *parts[channel] = value;
        } else {
            return false;
        }
        // The setter receives the full value, with the other channels as the getter just returned
        // them, so curves on x and y can be applied one after the other without undoing each
        // other.
        property.set(component, current);
        return true;
    }
    case PropertyKind::String:
    case PropertyKind::Sprite:
    case PropertyKind::ObjectRef:
    case PropertyKind::UIRefs:
    case PropertyKind::ObjectRefs:
    case PropertyKind::Custom:
        return false;
    }
    return false;
}

} // namespace orvel::platform::ui
