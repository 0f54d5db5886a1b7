#pragma once
// Component types by name, with the properties a prefab may set and an animation clip may animate.
//
// Every platform component (Image, Text, Button, Animator, ...) is registered under its class name; game
// classes register themselves the same way, usually from a static function of the class so that member
// pointers to its protected fields are allowed:
//
//   void UIFlyAnimation::RegisterType() {
//       ComponentRegistry::Register<UIFlyAnimation>("UIFlyAnimation")
//           .Field("m_Percent", &UIFlyAnimation::m_Percent)
//           .Field("m_TargetPosition", &UIFlyAnimation::m_TargetPosition)
//           .Reference<Transform>("m_EndTransfrom", [](const UIFlyAnimation& a) { return a.m_EndTransfrom.Get(); },
//                                 [](UIFlyAnimation& a, Transform* t) { a.m_EndTransfrom = t; });
//   }
//   ComponentRegistry::Register<UIKxLogin>("UIKxLogin", "UIBase");   // properties of "UIBase" apply too
//
// Property kinds follow the C++ type: bool, integers and enums (Int; enums may also take names), float and
// double (Float), std::string, Vector2, Vector3, Color, Rect, SpritePtr, ObjectRef<T> or T* references (an
// object of the prefab's own tree, checked to be a T), UIRefList (named references), ObjectRefList
// (references by position), and Custom properties that read their own JSON. Properties with a getter and a
// setter are copied by Instantiate and can be animated: numbers directly, vectors and colours per channel
// ("m_Color.a", "localScale.x").
// Main thread only; registration is meant to happen at start-up.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/prefab/UIRef.h"
#include "platform/ui/widgets/Sprite.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace orvel::platform::ui {

using Json = nlohmann::json;

enum class PropertyKind : uint8_t {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Color,
    Rect,
    Sprite,
    ObjectRef,
    UIRefs,
    ObjectRefs,
    Custom,
};

// A property's value in transit (prefab reading, cloning, animation). References travel as raw pointers,
// valid for the current call only.
using PropertyValue = std::variant<std::monostate, bool, int64_t, double, std::string, Vector2, Vector3, Color, Rect,
                                   SpritePtr, platform::Object*, UIRefList, ObjectRefList>;

// What reading a custom property from a prefab may use.
class PropertyContext {
public:
    virtual ~PropertyContext() = default;
    // The bytes of another asset (an animator controller, a clip, a skeleton); nullopt after an error.
    virtual std::optional<std::string> LoadAsset(std::string_view address) = 0;
    // Reports a problem with the property being read (the prefab and node are added to the message).
    virtual void Error(std::string_view message) = 0;
};

struct PropertyInfo {
    std::string name;
    PropertyKind kind = PropertyKind::Custom;
    // Int properties of enums: accepted names.
    std::vector<std::pair<std::string, int64_t>> enumNames;
    // ObjectRef / UIRefs: picks what a reference to `target` stores, given the component name the prefab asked
    // for ("" for none); null with `error` set when the object is not of the expected type.
    std::function<platform::Object*(GameObject& target, std::string_view component, std::string& error)> pick;
    std::function<PropertyValue(const Component&)> get;
    std::function<void(Component&, const PropertyValue&)> set;
    // Custom properties: their own JSON (write is used to copy them; it may be absent).
    std::function<bool(Component&, const Json&, PropertyContext&)> readJson;
    std::function<Json(const Component&)> writeJson;
    // Custom properties: a direct copy between components (preferred over write-and-read when present).
    std::function<void(const Component& from, Component& to)> copy;
};

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const ComponentTypeInfo* base = nullptr;
    std::function<Component*(GameObject&)> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<PropertyInfo> properties;

    // Its own properties, then those of its bases.
    const PropertyInfo* FindProperty(std::string_view property) const;
    // Bases' properties first, then its own.
    void ForEachProperty(const std::function<void(const PropertyInfo&)>& visit) const;
};

// The pick for references of type T: the GameObject itself, or its component T (or the named component,
// which must be a T).
template <class T> platform::Object* PickReference(GameObject& target, std::string_view component, std::string& error);

namespace detail {
template <class T> struct IsObjectRef : std::false_type {};
template <class T> struct IsObjectRef<ObjectRef<T>> : std::true_type { using Target = T; };

template <class V> struct PropertyTraits {
    static constexpr PropertyKind kind = std::is_same_v<V, bool>                         ? PropertyKind::Bool
                                         : std::is_enum_v<V> || std::is_integral_v<V>    ? PropertyKind::Int
                                         : std::is_floating_point_v<V>                   ? PropertyKind::Float
                                         : std::is_same_v<V, std::string>                ? PropertyKind::String
                                         : std::is_same_v<V, Vector2>                    ? PropertyKind::Vector2
                                         : std::is_same_v<V, Vector3>                    ? PropertyKind::Vector3
                                         : std::is_same_v<V, Color>                      ? PropertyKind::Color
                                         : std::is_same_v<V, Rect>                       ? PropertyKind::Rect
                                         : std::is_same_v<V, SpritePtr>                  ? PropertyKind::Sprite
                                         : std::is_same_v<V, UIRefList>                  ? PropertyKind::UIRefs
                                         : std::is_same_v<V, ObjectRefList>              ? PropertyKind::ObjectRefs
                                         : IsObjectRef<V>::value || std::is_pointer_v<V> ? PropertyKind::ObjectRef
                                                                                         : PropertyKind::Custom;
    static PropertyValue ToValue(const V& v) {
        if constexpr (std::is_same_v<V, bool>) {
            return v;
        } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
            return static_cast<int64_t>(v);
        } else if constexpr (std::is_floating_point_v<V>) {
            return static_cast<double>(v);
        } else if constexpr (IsObjectRef<V>::value) {
            return static_cast<platform::Object*>(v.Get());
        } else if constexpr (std::is_pointer_v<V>) {
            return static_cast<platform::Object*>(const_cast<std::remove_const_t<std::remove_pointer_t<V>>*>(v));
        } else {
            return v;
        }
    }
    static std::optional<V> FromValue(const PropertyValue& value) {
        if constexpr (std::is_same_v<V, bool>) {
            if (const bool* b = std::get_if<bool>(&value)) {
                return *b;
            }
            if (const double* d = std::get_if<double>(&value)) {
                return *d > 0.5;
            }
            if (const int64_t* i = std::get_if<int64_t>(&value)) {
                return *i != 0;
            }
        } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
            if (const int64_t* i = std::get_if<int64_t>(&value)) {
                return static_cast<V>(*i);
            }
            if (const double* d = std::get_if<double>(&value)) {
                return static_cast<V>(static_cast<int64_t>(std::llround(*d)));
            }
            if (const bool* b = std::get_if<bool>(&value)) {
                return static_cast<V>(*b ? 1 : 0);
            }
        } else if constexpr (std::is_floating_point_v<V>) {
            if (const double* d = std::get_if<double>(&value)) {
                return static_cast<V>(*d);
            }
            if (const int64_t* i = std::get_if<int64_t>(&value)) {
                return static_cast<V>(*i);
            }
        } else if constexpr (IsObjectRef<V>::value) {
            using T = typename IsObjectRef<V>::Target;
            if (platform::Object* const* o = std::get_if<platform::Object*>(&value)) {
                return V(dynamic_cast<T*>(*o));
            }
        } else if constexpr (std::is_pointer_v<V>) {
            using T = std::remove_pointer_t<V>;
            if (platform::Object* const* o = std::get_if<platform::Object*>(&value)) {
                return dynamic_cast<T*>(*o);
            }
        } else {
            if (const V* v = std::get_if<V>(&value)) {
                return *v;
            }
        }
        return std::nullopt;
    }
};

template <class V> struct ReferenceTarget { using Type = void; };
template <class T> struct ReferenceTarget<ObjectRef<T>> { using Type = T; };
template <class T> struct ReferenceTarget<T*> { using Type = T; };
} // namespace detail

template <class T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentTypeInfo& info) : m_info(info) {}

    // A member field read and written directly.
    template <class V> ComponentTypeBuilder& Field(std::string name, V T::*member) {
        return Property<V>(
            std::move(name), [member](const T& t) { return t.*member; }, [member](T& t, V v) { t.*member = v; });
    }

    // A value reached through accessors (a setter may be null: read-only, not copied or animated).
    template <class V>
    ComponentTypeBuilder& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
        using Traits = detail::PropertyTraits<V>;
        static_assert(Traits::kind != PropertyKind::Custom, "use Custom for this type");
        PropertyInfo p;
        p.name = std::move(name);
        p.kind = Traits::kind;
        if constexpr (Traits::kind == PropertyKind::ObjectRef) {
            using Target = typename detail::ReferenceTarget<V>::Type;
            p.pick = &PickReference<Target>;
        }
        if (get) {
            p.get = [get](const Component& c) { return Traits::ToValue(get(static_cast<const T&>(c))); };
        }
        if (set) {
            p.set = [set](Component& c, const PropertyValue& value) {
                if (std::optional<V> v = Traits::FromValue(value)) {
                    set(static_cast<T&>(c), *v);
                }
            };
        }
        m_info.properties.push_back(std::move(p));
        return *this;
    }

    // An enum (or int) that the prefab may also give by name.
    template <class V>
    ComponentTypeBuilder& Enum(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set,
                               std::vector<std::pair<std::string, int64_t>> names) {
        Property<V>(std::move(name), std::move(get), std::move(set));
        m_info.properties.back().enumNames = std::move(names);
        return *this;
    }
    template <class V>
    ComponentTypeBuilder& EnumField(std::string name, V T::*member,
                                    std::vector<std::pair<std::string, int64_t>> names) {
        Field(std::move(name), member);
        m_info.properties.back().enumNames = std::move(names);
        return *this;
    }

    // A reference to an object of the prefab's tree: R is GameObject or a component type.
    template <class R>
    ComponentTypeBuilder& Reference(std::string name, std::function<R*(const T&)> get,
                                    std::function<void(T&, R*)> set) {
        return Property<R*>(std::move(name), std::move(get), std::move(set));
    }

    // Named references (UIRefList).
    ComponentTypeBuilder& UIRefs(std::string name, UIRefList T::*member) {
        Field(std::move(name), member);
        m_info.properties.back().pick = &PickReference<platform::Object>;
        return *this;
    }

    // References by position (ObjectRefList): each entry a reference as for Reference, or null.
    ComponentTypeBuilder& ObjectRefs(std::string name, ObjectRefList T::*member) {
        Field(std::move(name), member);
        m_info.properties.back().pick = &PickReference<platform::Object>;
        return *this;
    }

    // A property with its own JSON form.
    ComponentTypeBuilder& Custom(std::string name, std::function<bool(T&, const Json&, PropertyContext&)> read,
                                 std::function<Json(const T&)> write = {}) {
        PropertyInfo p;
        p.name = std::move(name);
        p.kind = PropertyKind::Custom;
        p.readJson = [read](Component& c, const Json& j, PropertyContext& ctx) {
            return read(static_cast<T&>(c), j, ctx);
        };
        if (write) {
            p.writeJson = [write](const Component& c) { return write(static_cast<const T&>(c)); };
        }
        m_info.properties.push_back(std::move(p));
        return *this;
    }

    // How Instantiate copies the last Custom property (shared values that JSON would duplicate).
    ComponentTypeBuilder& Copy(std::function<void(const T& from, T& to)> copy) {
        m_info.properties.back().copy = [copy](const Component& from, Component& to) {
            copy(static_cast<const T&>(from), static_cast<T&>(to));
        };
        return *this;
    }

    const ComponentTypeInfo& Info() const { return m_info; }

private:
    ComponentTypeInfo& m_info;
};

class ComponentRegistry {
public:
    // Registers (or replaces) T under `name`; `baseName` names an already registered base whose properties
    // apply too. Returns the builder for its properties.
    template <class T> static ComponentTypeBuilder<T> Register(std::string name, std::string_view baseName = {}) {
        static_assert(std::is_base_of_v<Component, T>, "components only");
        ComponentTypeInfo& info = Add(std::move(name), typeid(T), baseName);
        if constexpr (std::is_abstract_v<T>) {
            info.create = nullptr;
        } else {
            info.create = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
        }
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return ComponentTypeBuilder<T>(info);
    }

    static const ComponentTypeInfo* Find(std::string_view name);
    // The registered type of exactly this component's class, or null.
    static const ComponentTypeInfo* FindFor(const Component& component);
    static std::vector<std::string> Names();

private:
    static ComponentTypeInfo& Add(std::string name, std::type_index type, std::string_view baseName);
};

// --- values ---

// Reads a JSON value for a property of a plain kind (not ObjectRef, UIRefs or Custom); false with `error`.
bool PropertyValueFromJson(const PropertyInfo& property, const Json& json, PropertyValue& out, std::string& error);
// The JSON form of a plain value.
Json PropertyValueToJson(const PropertyValue& value);
// Sets one channel of a property from an animated float: -1 the whole (number or bool) value, 0..3 the
// x/y/z/w or r/g/b/a channel. False when the property cannot take it.
bool ApplyAnimatedValue(Component& component, const PropertyInfo& property, int channel, float value);
// "x" 0, "y" 1, "z" 2, "w" 3, "r" 0, "g" 1, "b" 2, "a" 3; -1 for anything else.
int ChannelIndex(std::string_view channel);

template <class T> platform::Object* PickReference(GameObject& target, std::string_view component, std::string& error) {
    platform::Object* picked = nullptr;
    if (!component.empty() && component != "GameObject") {
        const ComponentTypeInfo* info = ComponentRegistry::Find(component);
        if (info == nullptr) {
            error = "unknown component type '" + std::string(component) + "'";
            return nullptr;
        }
        for (size_t i = 0; i < target.GetComponentCount(); ++i) {
            if (info->isInstance(*target.GetComponentAt(i))) {
                picked = target.GetComponentAt(i);
                break;
            }
        }
        if (picked == nullptr) {
            error = "'" + target.GetName() + "' has no " + std::string(component);
            return nullptr;
        }
    } else if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, platform::Object> || std::is_void_v<T>) {
        picked = &target;
    } else {
        picked = target.GetComponent<T>();
        if (picked == nullptr) {
            error = "'" + target.GetName() + "' has no component of the expected type";
            return nullptr;
        }
    }
    if constexpr (!std::is_void_v<T> && !std::is_same_v<T, platform::Object>) {
        if (dynamic_cast<T*>(picked) == nullptr) {
            error = "'" + target.GetName() +
                    "': " + (component.empty() ? std::string("the object") : std::string(component)) +
                    " is not of the expected type";
            return nullptr;
        }
    }
    return picked;
}

} // namespace orvel::platform::ui
