/*
 * Builds a tree of GameObjects from a JSON prefab document. InstantiateDocument checks the input
 * and hands it to a Build, which walks the nodes recursively, sets plain and custom properties as
 * it meets them and queues references until the document's tree is complete. A nested prefab goes
 * through BuildDocument again with a Document of its own, so its reference paths start at its own
 * root. Most errors are logged and collected while the rest is still built; too deep a tree or an
 * uncaught JSON exception gives no root at all. The top root receives its active flag last.
 */
#include "platform/ui/prefab/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"

#include <fmt/format.h>

namespace orvel::platform::ui {
namespace {

// Compared with the number of open documents, the top one included: with 16 allowed, at most 15
// prefabs can be nested inside one another below the top document.
constexpr int kMaxNesting = 16;
// Objects on one branch, nested prefabs included: content is a few levels deep, and a hostile document
// must not exhaust the stack (each level is a call) nor the scene's recursive walks.
constexpr int kMaxDepth = 64;

// Members of the expected type, or the default (a wrong type is reported where it matters).
std::string StringMember(const Json& object, const char* key, std::string fallback = {}) {
    // On a JSON value that is not an object, find gives end(), so the fallback is returned there
    // too.
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool BoolMember(const Json& object, const char* key, bool fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A reference property waiting for its document's tree to be complete. The value and nodePath are
// copies, because Document::path keeps changing while the build goes on. The property pointer
// leads into the type's properties vector, so no property may be added to that type during a
// build.
struct PendingReference {
    ObjectRef<Component> component;
    const PropertyInfo* property = nullptr;
    const ComponentTypeInfo* type = nullptr;
    Json value;
    std::string nodePath;
};

// State of one prefab document, alive for one BuildDocument call. Every nested prefab gets its
// own, which keeps paths, root and pending references apart from those of the document around it.
struct Document {
    std::string address;
    GameObject* root = nullptr;
    std::vector<PendingReference> references;
    // The path of the node being built, from the document's root ("" for the root): one buffer, grown and
    // cut back as the build goes down and up the tree.
    std::string path;
};

class Build;

// Ties a custom property's reader to the node and property being read, so that its messages say
// where they belong. It holds references to the Build and the Document and is meant to live only
// for the one read.
class Context : public PropertyContext {
public:
    Context(Build& build, const Document& document, std::string nodePath, std::string property)
        : m_build(build), m_document(document), m_nodePath(std::move(nodePath)), m_property(std::move(property)) {}
    std::optional<std::string> LoadAsset(std::string_view address) override;
    void Error(std::string_view message) override;

private:
    Build& m_build;
    const Document& m_document;
    std::string m_nodePath;
    std::string m_property;
};

class Build {
public:
    Build(const PrefabAssetLoader& loader, Scene& scene) : m_loader(loader), m_scene(scene) {}

    std::vector<std::string> errors;

    // Logs the message and keeps it for the result; it does not stop the build, so the caller
    // decides what to leave out. The document's root, whose path is empty, is shown as '.'.
    void Error(const Document& document, std::string_view nodePath, std::string_view message) {
        std::string line = fmt::format("[UI] prefab '{}': node '{}': {}", document.address,
                                       nodePath.empty() ? "." : nodePath, message);
        log::Error("{}", line);
        errors.push_back(std::move(line));
    }

    // Reports its own failures, so a caller that gets nullopt has no need to add another error.
    std::optional<std::string> Load(const Document& document, std::string_view nodePath, std::string_view address) {
        if (!m_loader) {
            Error(document, nodePath, fmt::format("'{}' cannot be loaded here (no asset loader)", address));
            return std::nullopt;
        }
        std::string error;
        std::optional<std::string> bytes = m_loader(address, error);
        if (!bytes) {
            Error(document, nodePath, fmt::format("'{}' could not be loaded: {}", address, error));
        }
        return bytes;
    }

    // The tree went deeper than kMaxDepth: the build is refused as a whole.
    bool TooDeep() const { return m_tooDeep; }

    // Builds a whole document under `parent`; its references are resolved before it returns.
    GameObject* BuildDocument(std::string address, const Json& json, GameObject* parent, bool asleep) {
        Document document;
        document.address = std::move(address);
        if (!json.is_object()) {
            Error(document, "", "a prefab must be a JSON object");
            return nullptr;
        }
        // The address stays on the stack while the document is being built; BuildNested uses it to
        // find cycles and to limit nesting.
        m_stack.push_back(document.address);
        GameObject* root = BuildNode(json, parent, document, true, asleep);
        // Null when the root node could not be built; ResolveReferences then skips whatever was
        // queued.
        document.root = root;
        // Only now does every node exist that a path may name, including ones that come after the
        // referring node in the document.
        ResolveReferences(document);
        m_stack.pop_back();
        return root;
    }

private:
    // Builds the node at document.path.
    GameObject* BuildNode(const Json& node, GameObject* parent, Document& document, bool isRoot, bool asleep) {
        const std::string& path = document.path;
        if (!node.is_object()) {
            Error(document, path, "a node must be a JSON object");
            return nullptr;
        }
        // Once the limit has been hit, remaining nodes return at once, so the error is reported
        // once and no more objects are made.
        if (m_tooDeep) {
            return nullptr;
        }
        // m_depth is 0 for the top root, so a branch may hold 64 nodes and the 65th is refused. A
        // nested prefab takes two levels, one for the node that names it and one for its own root
        // node.
        if (m_depth >= kMaxDepth) {
            Error(document, path,
                  fmt::format("objects nested deeper than {} levels: the prefab is refused", kMaxDepth));
            m_tooDeep = true;
            return nullptr;
        }
        ++m_depth;
        GameObject* object = BuildObject(node, parent, document, isRoot, asleep);
        --m_depth;
        return object;
    }

    GameObject* BuildObject(const Json& node, GameObject* parent, Document& document, bool isRoot, bool asleep) {
        // An alias of the buffer, not a copy: it changes while children are built, and is back at
        // this node's path once they are done.
        const std::string& path = document.path;
        GameObject* object = nullptr;
        // The nested prefab's root becomes this node's object. Name, layer, components, children
        // and overrides given here are then applied on top of it.
        if (node.contains("prefab")) {
            object = BuildNested(node, parent, document, path);
            if (object == nullptr) {
                return nullptr;
            }
        } else {
            std::string name = StringMember(node, "name");
            if (name.empty()) {
                // A root without a name takes the last part of its address: "ui/shop/Panel" gives
                // "Panel".
                name = isRoot ? LastPart(document.address) : "GameObject";
            }
            object = m_scene.CreateObject(name, parent);
            // Put to sleep before it gets components, so they do not wake with half their
            // properties. topRoot lets InstantiateDocument destroy the tree if an exception cuts
            // the build short.
            if (isRoot && asleep) {
                object->SetActive(false);
                topRoot = object;
            }
        }
        if (isRoot) {
            document.root = object;
        }
        // Matters for a nested prefab, whose root already carries a name; a plain object just gets
        // the same name again.
        if (node.contains("name") && node["name"].is_string() && !node["name"].get<std::string>().empty()) {
            object->SetName(node["name"].get<std::string>());
        }
        const std::string& nodePath = path;
        if (node.contains("layer")) {
            if (node["layer"].is_number_integer()) {
                object->SetLayer(node["layer"].get<int>());
            } else {
                Error(document, nodePath, "\"layer\" must be an integer");
            }
        }
        // When a node has both, "rect" wins and "transform" is ignored.
        if (node.contains("rect")) {
            ApplyTransform(*object, "RectTransform", node["rect"], document, nodePath);
        } else if (node.contains("transform")) {
            ApplyTransform(*object, "Transform", node["transform"], document, nodePath);
        }
        if (node.contains("components")) {
            if (!node["components"].is_array()) {
                Error(document, nodePath, "\"components\" must be an array");
            } else {
                for (const Json& component : node["components"]) {
                    AddComponent(*object, component, document, nodePath);
                }
            }
        }
        if (node.contains("children")) {
            if (!node["children"].is_array()) {
                Error(document, nodePath, "\"children\" must be an array");
            } else {
                for (const Json& child : node["children"]) {
                    if (m_tooDeep) {
                        break;
                    }
                    // The child's name is appended and cut off again afterwards. At "Panel/List"
                    // the mark is 10; child "Item" makes it "Panel/List/Item", and resize(10)
                    // restores it. At the root the mark is 0 and no slash is added, so paths never
                    // start with one. The path serves messages only; references and overrides look
                    // up real objects.
                    const size_t mark = document.path.size();
                    if (mark > 0) {
                        document.path += '/';
                    }
                    const auto name = child.find("name"); // end() for a node that is no object
                    // Both branches become a string_view, so the name is not copied. A nested
                    // prefab without a "name" here shows up as "GameObject" in messages, though
                    // its object keeps the nested root's name.
                    document.path += name != child.end() && name->is_string() ? name->get_ref<const std::string&>()
                                                                              : std::string_view("GameObject");
                    BuildNode(child, object, document, false, asleep);
                    document.path.resize(mark);
                }
            }
        }
        // After the children, so an override can reach those added by this node as well as those
        // of the nested prefab.
        if (node.contains("overrides")) {
            ApplyOverrides(*object, node["overrides"], document, nodePath);
        }
        // A nested prefab keeps its own root's flag unless this node sets one.
        if (node.contains("active") && !node["active"].is_boolean()) {
            Error(document, nodePath, "\"active\" must be true or false");
        }
        const bool nested = node.contains("prefab");
        // A value of the wrong type has been reported above and counts as true.
        const bool active = BoolMember(node, "active", true);
        if (isRoot && asleep) {
            // The wanted flag is only remembered here; InstantiateDocument applies it when the
            // whole build is done. For a root that is a nested prefab saved inactive, with no
            // "active" in this node, the remembered value is false.
            m_rootActive = nested && !node.contains("active") ? object->IsActiveSelf() : active;
            object->SetActive(false);
        } else if (!nested || node.contains("active")) {
            object->SetActive(active);
        }
        return object;
    }

    GameObject* BuildNested(const Json& node, GameObject* parent, Document& document, const std::string& path) {
        if (!node["prefab"].is_string()) {
            Error(document, path, "\"prefab\" must be an address");
            return nullptr;
        }
        const std::string address = node["prefab"].get<std::string>();
        // Only documents still being built are on the stack. The same prefab may therefore appear
        // twice side by side, while A holding B holding A is refused.
        if (std::find(m_stack.begin(), m_stack.end(), address) != m_stack.end()) {
            Error(document, path, fmt::format("nested prefab '{}' contains itself", address));
            return nullptr;
        }
        if (static_cast<int>(m_stack.size()) >= kMaxNesting) {
            Error(document, path, fmt::format("nested prefab '{}' is more than {} prefabs deep", address, kMaxNesting));
            return nullptr;
        }
        std::optional<std::string> bytes = Load(document, path, address);
        if (!bytes) {
            return nullptr;
        }
        // With exceptions turned off, malformed text gives a discarded value, which is tested
        // next.
        Json json = Json::parse(*bytes, nullptr, false);
        if (json.is_discarded()) {
            Error(document, path, fmt::format("nested prefab '{}' is not valid JSON", address));
            return nullptr;
        }
        // Built straight under this node's parent, with no extra object in between. Its references
        // are already resolved on return, so this node's overrides come later and win.
        return BuildDocument(address, json, parent, false);
    }

    void ApplyTransform(GameObject& object, std::string_view typeName, const Json& values, Document& document,
                        const std::string& path) {
        const ComponentTypeInfo* type = ComponentRegistry::Find(typeName);
        Component* component = nullptr;
        // A class derived from the named type matches too. Reusing the component found keeps the
        // object from getting a second transform.
        for (size_t i = 0; i < object.GetComponentCount(); ++i) {
            if (type->isInstance(*object.GetComponentAt(i))) {
                component = object.GetComponentAt(i);
                break;
            }
        }
        if (component == nullptr) {
            component = type->create(object);
        }
        ApplyProperties(*component, *type, values, document, path, {});
    }

    void AddComponent(GameObject& object, const Json& json, Document& document, const std::string& path) {
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            Error(document, path, "a component needs a \"type\"");
            return;
        }
        const std::string typeName = json["type"].get<std::string>();
        const ComponentTypeInfo* type = ComponentRegistry::Find(typeName);
        if (type == nullptr) {
            Error(document, path, fmt::format("unknown component type '{}'", typeName));
            return;
        }
        Component* component = nullptr;
        // An entry for a transform edits the one the object already has, perhaps set up by "rect"
        // just before. For other types each entry creates a component of its own.
        if (typeName == "RectTransform" || typeName == "Transform") {
            for (size_t i = 0; i < object.GetComponentCount() && component == nullptr; ++i) {
                if (type->isInstance(*object.GetComponentAt(i))) {
                    component = object.GetComponentAt(i);
                }
            }
        }
        if (component == nullptr) {
            // Abstract types are registered without a create function; they can serve as bases but
            // not be built.
            if (!type->create) {
                Error(document, path, fmt::format("component type '{}' cannot be created (abstract)", typeName));
                return;
            }
            component = type->create(object);
        }
        // These two keys belong to the entry itself; unless skipped, they would be looked up as
        // properties of the component.
        ApplyProperties(*component, *type, json, document, path, {"type", "enabled"});
        if (json.contains("enabled")) {
            if (json["enabled"].is_boolean()) {
                component->SetEnabled(json["enabled"].get<bool>());
            } else {
                Error(document, path, fmt::format("{}.enabled must be true or false", typeName));
            }
        }
    }

    void ApplyProperties(Component& component, const ComponentTypeInfo& type, const Json& values, Document& document,
                         const std::string& path, std::initializer_list<std::string_view> skip) {
        if (!values.is_object()) {
            Error(document, path, fmt::format("{}: properties must be a JSON object", type.name));
            return;
        }
        // nlohmann::json keeps object members sorted by key, so properties are set in that order
        // and not as written in the document. A setter must not count on another property having
        // been set first because it stands earlier in the text. An error drops only the property
        // concerned.
        for (const auto& [key, value] : values.items()) {
            if (std::find(skip.begin(), skip.end(), key) != skip.end()) {
                continue;
            }
            const PropertyInfo* property = type.FindProperty(key);
            if (property == nullptr) {
                Error(document, path, fmt::format("{} has no property '{}'", type.name, key));
                continue;
            }
            switch (property->kind) {
            case PropertyKind::ObjectRef:
            case PropertyKind::UIRefs:
            case PropertyKind::ObjectRefs:
                // The target may not be built yet. Overrides queue into the document that contains
                // them, so their reference paths start at that document's root, not at the nested
                // prefab's.
                document.references.push_back({ObjectRef<Component>(&component), property, &type, value, path});
                break;
            case PropertyKind::Custom: {
                Context context(*this, document, path, type.name + "." + key);
                // Caught here, a bad value costs only this property. Further up, in
                // InstantiateDocument, the same exception would end the whole build.
                try {
                    property->readJson(component, value, context);
                } catch (const Json::exception& e) {
                    // A value of the wrong JSON type deep inside (a clip's key, a controller's field).
                    Error(document, path, fmt::format("{}.{}: {}", type.name, key, e.what()));
                }
                break;
            }
            default: {
                PropertyValue v;
                std::string error;
                // A value that cannot be converted leaves the property as it was.
                if (!PropertyValueFromJson(*property, value, v, error)) {
                    Error(document, path, fmt::format("{}.{}: {}", type.name, key, error));
                    break;
                }
                // Properties registered without a setter are read-only.
                if (!property->set) {
                    Error(document, path, fmt::format("{}.{} cannot be set", type.name, key));
                    break;
                }
                property->set(component, v);
                break;
            }
            }
        }
    }

    void ApplyOverrides(GameObject& object, const Json& overrides, Document& document, const std::string& path) {
        if (!overrides.is_array()) {
            Error(document, path, "\"overrides\" must be an array");
            return;
        }
        for (const Json& o : overrides) {
            if (!o.is_object() || !o.contains("component") || !o["component"].is_string()) {
                Error(document, path, "an override needs \"component\"");
                continue;
            }
            const std::string targetPath = StringMember(o, "path");
            // The path is relative to the node that holds the overrides; empty or "." means that
            // node itself.
            GameObject* target = targetPath.empty() || targetPath == "." ? &object : object.Find(targetPath);
            // Names the overridden object in messages: an override of "Icon" at node "Shop/Cell"
            // reports at "Shop/Cell/Icon".
            const std::string where = path.empty() ? targetPath : path + "/" + targetPath;
            if (target == nullptr) {
                Error(document, path, fmt::format("override: no object at '{}'", targetPath));
                continue;
            }
            const std::string typeName = o["component"].get<std::string>();
            const ComponentTypeInfo* type = ComponentRegistry::Find(typeName);
            Component* component = nullptr;
            // Takes the first component that is of the type. With an unknown type the loop does
            // not run, so both cases end in the same error; overrides never add a component.
            for (size_t i = 0; type != nullptr && i < target->GetComponentCount() && component == nullptr; ++i) {
                if (type->isInstance(*target->GetComponentAt(i))) {
                    component = target->GetComponentAt(i);
                }
            }
            if (component == nullptr) {
                Error(document, where, fmt::format("override: no {} here", typeName));
                continue;
            }
            ApplyProperties(*component, *type, o.contains("properties") ? o["properties"] : Json::object(), document,
                            where, {});
        }
    }

    // The object a reference names: {"ref": path, "component": type}, a plain path, or null.
    void ResolveReferences(Document& document) {
        // Goes in queue order, so when a property was queued twice, as by a component entry and
        // then an override, the later one stays.
        for (PendingReference& pending : document.references) {
            Component* component = pending.component.Get();
            // Nothing to set on a component that is gone, and no paths to follow without a root.
            if (component == nullptr || document.root == nullptr) {
                continue;
            }
            const std::string what = fmt::format("{}.{}", pending.type->name, pending.property->name);
            if (pending.property->kind == PropertyKind::UIRefs) {
                if (!pending.value.is_array()) {
                    Error(document, pending.nodePath, fmt::format("{}: expected a list of named references", what));
                    continue;
                }
                UIRefList refs;
                for (const Json& entry : pending.value) {
                    UIRef ref;
                    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
                        Error(document, pending.nodePath, fmt::format("{}: a reference needs a \"name\"", what));
                        // An entry without a name is dropped, whereas a named one whose target is
                        // not found stays in the list with a null object.
                        continue;
                    }
                    ref.Name = entry["name"].get<std::string>();
                    ref.Object = Resolve(document, pending, entry, fmt::format("{} '{}'", what, ref.Name));
                    refs.push_back(std::move(ref));
                }
                pending.property->set(*component, PropertyValue{std::move(refs)});
                continue;
            }
            if (pending.property->kind == PropertyKind::ObjectRefs) {
                if (!pending.value.is_array()) {
                    Error(document, pending.nodePath, fmt::format("{}: expected a list of references", what));
                    continue;
                }
                ObjectRefList list;
                list.reserve(pending.value.size());
                for (size_t i = 0; i < pending.value.size(); ++i) {
                    const Json& entry = pending.value[i];
                    // A failed entry becomes null instead of being dropped, so positions hold: if
                    // the second of three cannot be found, the third is still at index 2.
                    list.emplace_back(
                        entry.is_null() ? nullptr : Resolve(document, pending, entry, fmt::format("{}[{}]", what, i)));
                }
                pending.property->set(*component, PropertyValue{std::move(list)});
                continue;
            }
            // Both an explicit null and a failed lookup set null, so a bad path clears the
            // reference and does not leave the earlier value in place.
            platform::Object* target =
                pending.value.is_null() ? nullptr : Resolve(document, pending, pending.value, what);
            pending.property->set(*component, PropertyValue{target});
        }
        document.references.clear();
    }

    platform::Object* Resolve(const Document& document, const PendingReference& pending, const Json& value,
                              const std::string& what) {
        std::string path;
        std::string componentName;
        // A plain string is the short form without a component name; the property's pick then
        // chooses by the expected type.
        if (value.is_string()) {
            path = value.get<std::string>();
        } else if (value.is_object() && value.contains("ref") && value["ref"].is_string()) {
            path = value["ref"].get<std::string>();
            componentName = StringMember(value, "component");
        } else {
            Error(document, pending.nodePath,
                  fmt::format("{}: expected {{\"ref\": \"<path>\", \"component\": ...}}", what));
            return nullptr;
        }
        // Paths start at the document's root, whichever node holds the reference.
        // ResolveReferences has made sure that the root is not null.
        GameObject* target = path.empty() || path == "." ? document.root : document.root->Find(path);
        if (target == nullptr) {
            Error(document, pending.nodePath, fmt::format("{}: no object at '{}'", what, path));
            return nullptr;
        }
        std::string error;
        // With no component named, a property typed as a component gets that component of the
        // target, while entries of UIRefs and ObjectRefs get the GameObject itself.
        platform::Object* picked = pending.property->pick(*target, componentName, error);
        if (picked == nullptr) {
            Error(document, pending.nodePath, fmt::format("{}: {}", what, error));
        }
        return picked;
    }

    static std::string LastPart(std::string_view address) {
        const size_t slash = address.find_last_of('/');
        return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
    }

public:
    // The flag the top root is to have once everything is built; BuildObject fills it in.
    bool m_rootActive = true;
    GameObject* topRoot = nullptr;

private:
    // Refers to the caller's loader, so a Build must not outlive the call that made it.
    const PrefabAssetLoader& m_loader;
    Scene& m_scene;
    std::vector<std::string> m_stack;
    // Runs on across nested documents, so the limit applies to the whole branch and not to each
    // prefab.
    int m_depth = 0;
    bool m_tooDeep = false;
};

std::optional<std::string> Context::LoadAsset(std::string_view address) {
    // A failure is reported by Load with the node but without the property's name.
    return m_build.Load(m_document, m_nodePath, address);
}

void Context::Error(std::string_view message) {
    m_build.Error(m_document, m_nodePath, fmt::format("{}: {}", m_property, message));
}

} // namespace

PrefabResult PrefabBuilder::Instantiate(std::string_view address, std::string_view bytes, GameObject* parent,
                                        const PrefabAssetLoader& loader) {
    // Malformed text becomes a discarded value, which InstantiateDocument turns into an error.
    return InstantiateDocument(address, Json::parse(bytes, nullptr, false), parent, loader);
}

PrefabResult PrefabBuilder::InstantiateDocument(std::string_view address, const Json& json, GameObject* parent,
                                                const PrefabAssetLoader& loader) {
    PrefabResult result;
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        result.errors.push_back(fmt::format("[UI] prefab '{}': no running engine", address));
        log::Error("{}", result.errors.back());
        return result;
    }
    if (json.is_discarded() || !json.is_object()) {
        result.errors.push_back(fmt::format("[UI] prefab '{}': not a prefab (expected a JSON object)", address));
        log::Error("{}", result.errors.back());
        return result;
    }
    Scene& scene = parent != nullptr ? parent->GetScene() : engine->GetScene();
    Build build(loader, scene);
    try {
        result.root = build.BuildDocument(std::string(address), json, parent, true);
    } catch (const Json::exception& e) {
        build.errors.push_back(fmt::format("[UI] prefab '{}': {}", address, e.what()));
        log::Error("{}", build.errors.back());
        // BuildDocument returned nothing in this case, so the partly built tree can be reached
        // only through topRoot.
        if (build.topRoot != nullptr) {
            Destroy(build.topRoot);
        }
        result.root = nullptr;
    }
    // The root can exist although the limit was hit further down, because the levels above still
    // return their objects.
    if (result.root != nullptr && build.TooDeep()) {
        // What was built of a refused prefab goes, still asleep.
        Destroy(result.root);
        result.root = nullptr;
    }
    if (result.root != nullptr) {
        // Only now, with properties set and references resolved, may the tree wake.
        result.root->SetActive(build.m_rootActive);
    }
    // Errors may come along with a root: it was then built without the parts they name.
    result.errors = std::move(build.errors);
    return result;
}

} // namespace orvel::platform::ui
