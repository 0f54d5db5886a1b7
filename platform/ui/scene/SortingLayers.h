#pragma once
// The project's sorting layers: named bands of drawing order, lowest first. World renderers and canvases
// sort first by their layer's position in this list, then by their order inside the layer.
//
//   SortingLayers::Define({"Background", "Default", "Board", "Effect", "UI"});
//   int value = SortingLayers::ValueOf("Board");   // 2
//
// "Default" always exists (it is added at the front when a definition leaves it out). An unknown name sorts
// as "Default" and is logged once. Process-wide, main thread only, like a project setting.

#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {

class SortingLayers {
public:
    static void Define(std::vector<std::string> namesLowestFirst);
    static const std::vector<std::string>& Names();
    // Position in the list; "Default"'s position for an unknown name.
    static int ValueOf(std::string_view name);
    static bool Exists(std::string_view name);
};

} // namespace orvel::platform::ui
