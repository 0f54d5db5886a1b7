/*
 * Holds the layer names and turns a name into its index, which is the value drawing sorts by. The
 * list and the set of names already warned about are function-local statics, created on first use.
 */
#include "platform/ui/scene/SortingLayers.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <set>

namespace orvel::platform::ui {
namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

} // namespace

void SortingLayers::Define(std::vector<std::string> namesLowestFirst) {
    if (std::find(namesLowestFirst.begin(), namesLowestFirst.end(), "Default") == namesLowestFirst.end()) {
        // Shifts the given names up by one: {"Board", "UI"} becomes Default 0, Board 1, UI 2.
        namesLowestFirst.insert(namesLowestFirst.begin(), "Default");
    }
    Layers() = std::move(namesLowestFirst);
    // A name that is still unknown under the new list gets warned about again.
    Reported().clear();
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

int SortingLayers::ValueOf(std::string_view name) {
    const auto& layers = Layers();
    if (name.empty()) {
        name = "Default";
    }
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) {
        if (Reported().insert(std::string(name)).second) {
            log::Warning("[UI] unknown sorting layer '{}', drawn as Default", name);
        }
        // Cannot miss, because Define keeps "Default" in the list.
        it = std::find(layers.begin(), layers.end(), "Default");
    }
    return static_cast<int>(it - layers.begin());
}

} // namespace orvel::platform::ui
