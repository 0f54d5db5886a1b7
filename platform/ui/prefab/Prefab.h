#pragma once
// Prefabs: UI (and world) object trees as JSON documents, turned into scene objects.
//
// Format (content/UI/<Name>.json; the document is the root node):
//   {
//     "name": "UI_Login",                 // default: the last part of the address
//     "active": true,                     // default true
//     "layer": 5,                         // object layer (camera culling masks), default 0
//     "rect": {                           // a RectTransform (UI objects); every field optional
//       "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//       "sizeDelta": [0, 0], "anchoredPosition": [0, 0], "z": 0,
//       "localScale": [1, 1, 1], "localRotation": 0
//     },
//     "transform": { "localPosition": [0, 0, 0], "localScale": [1, 1, 1], "localRotation": 0 },  // world objects
//     "components": [
//       { "type": "Image", "color": "#FFFFFFFF", "sprite": "UI/Common/Panel_Bg", "raycastTarget": true },
//       { "type": "Button", "targetGraphic": {"ref": "."}, "enabled": true },
//       { "type": "UIKxLogin",            // any registered type, game panels included
//         "m_UIRefs": [ { "name": "closeBtn", "ref": "Root/BtnClose", "component": "Button" },
//                       { "name": "title", "ref": "Root/Title", "component": "Text" } ] }
//     ],
//     "children": [
//       { "name": "Root", "rect": { ... }, "children": [ ... ] },
//       { "prefab": "UI/UI_ItemCell",     // a nested prefab: its whole tree, as its own document builds it
//         "name": "Cell1", "active": true, "rect": { ... },          // overrides of its root
//         "components": [ ... ], "children": [ ... ],                // added to its root
//         "overrides": [ { "path": "Icon", "component": "Image", "properties": { "color": [1, 0, 0, 1] } } ] }
//     ]
//   }
// Property values by kind (see ComponentRegistry.h): numbers, true/false, strings, [x, y] / [x, y, z]
// vectors, colours as "#RRGGBB[AA]" or [r, g, b, a] (0..1), rectangles [x, y, w, h], enums by name or
// number, sprites as an image address or {"texture", "rect", "pivot", "border", "pixelsPerUnit"}, and
// references {"ref": "<path from this document's root>", "component": "<Type>"} ("." is the root; a plain
// string is a path; null clears); lists of references by position are arrays of those (a null or
// unresolved entry keeps its place, empty). Animators take "controller" as an asset address or an inline controller;
// skeletons take "skeletonDataAsset" likewise; those assets are loaded through the same loader as nested
// prefabs.
//
// Building: the whole tree is built asleep (its root inactive), every value and reference is set, then the
// root takes its active flag and the components wake (Awake, OnEnable) in tree order. Problems never stop
// the build: an unknown component type or property, a bad value, a missing nested prefab, or a reference
// whose path names no object or whose object is not of the expected type is one error line naming the
// prefab, the node and the reference (the reference stays empty). Only a document that is not a prefab at
// all (not JSON, not an object) gives no object.

#include "platform/core/GameObject.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {

// Bytes of another asset named by a prefab (nested prefabs, controllers, clips, skeletons); nullopt with
// `error` set when it cannot be had.
using PrefabAssetLoader = std::function<std::optional<std::string>(std::string_view address, std::string& error)>;

struct PrefabResult {
    GameObject* root = nullptr;
    // One line each, the same lines that were logged.
    std::vector<std::string> errors;
};

class PrefabBuilder {
public:
    // Builds the prefab as the last child of `parent` (null: a new root of the running engine's scene).
    static PrefabResult Instantiate(std::string_view address, std::string_view bytes, GameObject* parent,
                                    const PrefabAssetLoader& loader = {});
    // The same from a document already read (one reading serves every instance of a prefab).
    static PrefabResult InstantiateDocument(std::string_view address, const nlohmann::json& document,
                                            GameObject* parent, const PrefabAssetLoader& loader = {});
};

} // namespace orvel::platform::ui
