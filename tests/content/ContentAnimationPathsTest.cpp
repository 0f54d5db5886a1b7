// The animations behind the content: every curve of a clip that a prefab of content/ plays (an Animator's
// controller, named or inline, an Animation's clips, a TimelinePlayer's timeline) finds an object at its path
// from the object that plays it. A curve that finds none animates nothing and logs a warning at run time: the
// object it was meant to hide or move stays as it is, drawn over later screens.

#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace orvel::test::animation_paths {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path ContentFolder() {
    // Points into the source tree, so the test reads the documents as they are written, not the
    // built assets.
    return fs::path(ORVEL_SOURCE_DIR) / "content";
}

// Reads a content document by its address ("UI/itemObj", "Animations/UI_KxMain"); null when absent or bad.
using Reader = std::function<Json(const std::string& address)>;

Json ReadContent(const std::string& address) {
    const std::optional<std::string> text = platform::ReadWholeFile(ContentFolder() / (address + ".json"));
    // With exceptions off, bad JSON parses to a discarded value and a missing file gives null.
    // Both fail is_object(), which is the one check callers need.
    return text ? Json::parse(*text, nullptr, false) : Json();
}

// The children of a prefab node as instantiated: a nested prefab's own children come first, then the node's.
std::vector<const Json*> ChildrenOf(const Json& node, const Reader& read, std::map<std::string, Json>& cache) {
    // The pointers lead into `node` and into `cache`. Inserting into a std::map does not move its
    // elements, so they stay good while further addresses are loaded.
    std::vector<const Json*> out;
    if (const auto prefab = node.find("prefab"); prefab != node.end() && prefab->is_string()) {
        const std::string address = prefab->get<std::string>();
        // The entry is made before the read, so an address that cannot be read stays in the cache
        // as null and is not tried again.
        auto [it, added] = cache.try_emplace(address);
        if (added) {
            it->second = read(address);
        }
        if (it->second.is_object() && it->second.contains("children") && it->second["children"].is_array()) {
            for (const Json& child : it->second["children"]) {
                out.push_back(&child);
            }
        }
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const Json& child : *children) {
            out.push_back(&child);
        }
    }
    return out;
}

// Follows the path one name at a time, as in "Slot/Icon": first a child Slot of `from`, then a
// child Icon of that Slot. An empty path has no names and resolves to `from` itself.
bool PathResolves(const Json& from, const std::string& path, const Reader& read, std::map<std::string, Json>& cache) {
    const Json* current = &from;
    std::istringstream names(path);
    for (std::string name; std::getline(names, name, '/');) {
        const Json* next = nullptr;
        // The first child with the name wins and there is no going back: of two siblings called
        // Slot only the first is searched, and one from a nested prefab comes before the node's
        // own.
        for (const Json* child : ChildrenOf(*current, read, cache)) {
            // value() throws on anything but an object, so the type is checked first.
            if (child->is_object() && child->value("name", std::string()) == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return false;
        }
        current = next;
    }
    return true;
}

// The clips a component plays: an Animator's controller (inline or by address), an Animation's clips, a
// TimelinePlayer's timeline.
std::vector<const Json*> ClipsOf(const Json& component, const Reader& read, std::map<std::string, Json>& cache) {
    // The caller has to pass an object, or value() throws. The result points into `component` or
    // into `cache`, so both must outlive it.
    const std::string type = component.value("type", std::string());
    const Json* holder = nullptr;
    if (type == "Animation") {
        holder = &component;
    } else if (type == "TimelinePlayer") {
        const auto timeline = component.find("timeline");
        // A timeline holds its curves directly, so it stands as a single clip, where the other two
        // types hold a "clips" array.
        return timeline != component.end() && timeline->is_object() ? std::vector<const Json*>{&*timeline}
                                                                    : std::vector<const Json*>{};
    } else if (type == "Animator") {
        const auto controller = component.find("controller");
        if (controller != component.end() && controller->is_string()) {
            const std::string address = controller->get<std::string>();
            // Controllers share the cache with nested prefabs, keyed by address; a controller that
            // several objects name is read once.
            auto [it, added] = cache.try_emplace(address);
            if (added) {
                it->second = read(address);
            }
            holder = &it->second;
        } else if (controller != component.end() && controller->is_object()) {
            holder = &*controller;
        }
    }
    std::vector<const Json*> clips;
    // The holder is const, and operator[] on a const object needs the key to be there, so
    // contains() has to come first. A null holder, or a controller that could not be read, gives
    // an empty list.
    if (holder != nullptr && holder->is_object() && holder->contains("clips") && (*holder)["clips"].is_array()) {
        for (const Json& clip : (*holder)["clips"]) {
            clips.push_back(&clip);
        }
    }
    return clips;
}

// "<object path> <clip>: <curve path>" for each curve of the prefab's animations that finds no object.
std::vector<std::string> CurvesWithoutObject(const Json& prefab, const Reader& read) {
    // The cache lives for one call, so documents are read again for the next prefab; the clip
    // pointers used in the walk depend on it.
    std::map<std::string, Json> cache;
    std::vector<std::string> missing;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& node, const std::string& path) {
        if (!node.is_object()) {
            return;
        }
        // Serves the message only: the root P gives "/P" and its child Bottom "/P/Bottom". Curves
        // are resolved from `node`, not from this path.
        const std::string here = path + "/" + node.value("name", std::string());
        if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
            for (const Json& component : *components) {
                if (!component.is_object()) {
                    continue;
                }
                for (const Json* clip : ClipsOf(component, read, cache)) {
                    if (!clip->is_object() || !clip->contains("curves") || !(*clip)["curves"].is_array()) {
                        continue;
                    }
                    for (const Json& curve : (*clip)["curves"]) {
                        const std::string target = curve.is_object() ? curve.value("path", std::string()) : "";
                        // An empty path means the playing object itself, which is there by
                        // definition, so it is skipped.
                        if (!target.empty() && !PathResolves(node, target, read, cache)) {
                            missing.push_back(here + " " + clip->value("name", std::string()) + ": " + target);
                        }
                    }
                }
            }
        }
        // Walks only the children written in this document. What a nested prefab plays inside
        // itself is not looked at here; the content test meets it when it visits that prefab's own
        // file.
        if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
            for (const Json& child : *children) {
                walk(child, here);
            }
        }
    };
    walk(prefab, "");
    return missing;
}

TEST(ContentAnimationPaths, ACurveIsCheckedFromTheObjectThatPlaysIt) {
    const std::map<std::string, std::string> documents = {
        {"Animations/Pop",
         R"({"clips": [{"name": "pop", "curves": [{"path": "Root", "component": "RectTransform"},
                                                  {"component": "CanvasGroup"}]}]})"},
        {"UI/Item", R"({"name": "Item", "children": [{"name": "Icon"}]})"},
    };
    // Stands in for the disk and, like ReadContent, gives null for an unknown address.
    const Reader read = [&](const std::string& address) {
        const auto it = documents.find(address);
        return it != documents.end() ? Json::parse(it->second) : Json();
    };
    struct Case {
        const char* what;
        const char* prefab;
        std::vector<std::string> missing;
    };
    // In the third case both curves play on Left: "Task/Button" is found below it, while
    // "Bottom/Left/Task" would be found only from P and so is reported. In the last, Slot's
    // children are Icon from UI/Item and its own Badge, which leaves only Gone without an object.
    const Case cases[] = {
        {"a named controller whose path is there",
         R"({"name": "P", "components": [{"type": "Animator", "controller": "Animations/Pop"}],
             "children": [{"name": "Root"}]})",
         {}},
        {"a named controller whose path is not there",
         R"({"name": "P", "components": [{"type": "Animator", "controller": "Animations/Pop"}],
             "children": [{"name": "Panel"}]})",
         {"/P pop: Root"}},
        {"an inline controller deeper down, its path from its own object",
         R"({"name": "P", "children": [{"name": "Bottom", "children": [{"name": "Left", "components": [
             {"type": "Animator", "controller": {"clips": [{"name": "off", "curves": [
                 {"path": "Task/Button"}, {"path": "Bottom/Left/Task"}]}]}}],
             "children": [{"name": "Task", "children": [{"name": "Button"}]}]}]}]})",
         {"/P/Bottom/Left off: Bottom/Left/Task"}},
        {"an Animation's clips and a timeline",
         R"({"name": "P", "components": [{"type": "Animation", "clips": [{"name": "a", "curves": [{"path": "X"}]}]},
                                         {"type": "TimelinePlayer", "timeline": {"name": "t", "curves": [
                                             {"path": "Y"}]}}], "children": [{"name": "Y"}]})",
         {"/P a: X"}},
        {"into a nested prefab's children",
         R"({"name": "P", "components": [{"type": "Animation", "clips": [{"name": "a", "curves": [
             {"path": "Slot/Icon"}, {"path": "Slot/Badge"}, {"path": "Slot/Gone"}]}]}],
             "children": [{"name": "Slot", "prefab": "UI/Item", "children": [{"name": "Badge"}]}]})",
         {"/P a: Slot/Gone"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurvesWithoutObject(Json::parse(c.prefab), read), c.missing) << c.what;
    }
}

// Every prefab of the content: the UI panels, the rooms, the board views and the rest.
TEST(ContentAnimationPaths, EveryCurveOfTheContentsAnimationsFindsItsObject) {
    size_t animated = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ContentFolder())) {
        // The first part of the relative path picks out the Animations folder: those files hold
        // clips with no objects to check against, and are reached through the prefabs that name
        // them.
        const fs::path relative = fs::relative(entry.path(), ContentFolder());
        if (!entry.is_regular_file() || entry.path().extension() != ".json" ||
            *relative.begin() == fs::path("Animations")) {
            continue;
        }
        const std::optional<std::string> text = platform::ReadWholeFile(entry.path());
        const Json prefab = text ? Json::parse(*text, nullptr, false) : Json();
        // Prefabs are told by their shape, a name with children or components; other documents,
        // and files that do not parse, are passed over.
        if (!prefab.is_object() || !prefab.contains("name") ||
            !(prefab.contains("children") || prefab.contains("components"))) {
            continue;
        }
        // dump() writes no spaces, so the search for a controller's address matches however the
        // file itself is laid out.
        const std::string dump = prefab.dump();
        if (dump.find("\"curves\"") == std::string::npos &&
            dump.find("\"controller\":\"Animations/") == std::string::npos) {
            continue;
        }
        ++animated;
        // EXPECT rather than ASSERT, so one run lists the broken curves of all the prefabs, each
        // under its file name.
        EXPECT_EQ(CurvesWithoutObject(prefab, ReadContent), std::vector<std::string>{}) << relative.string();
    }
    // Without a floor the test would also pass if the filters above came to match nothing.
    EXPECT_GE(animated, 100u);
}

} // namespace
} // namespace orvel::test::animation_paths
