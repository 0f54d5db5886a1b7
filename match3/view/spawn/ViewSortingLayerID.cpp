/*
 * Translates between sorting layer names and ids: the two getters look their id up at the first
 * call and keep it, while NameOf reads the list each time.
 */
#include "match3/view/spawn/ViewSortingLayerID.h"

#include "platform/ui/scene/SortingLayers.h"

namespace orvel::match3::view {

namespace {

const std::string kDefaultName = "Default";

} // namespace

int ViewSortingLayerID::MatchEffect() {
    static const int id = platform::ui::SortingLayers::ValueOf("MatchEffect");
    return id;
}

int ViewSortingLayerID::UI() {
    static const int id = platform::ui::SortingLayers::ValueOf("UI");
    return id;
}

const std::string& ViewSortingLayerID::NameOf(int sortingLayerID) {
    const auto& names = platform::ui::SortingLayers::Names();
    // With three layers, ids 1 and 2 index the list and 3 gives the default name.
    if (sortingLayerID == Default || sortingLayerID < 0 || static_cast<size_t>(sortingLayerID) >= names.size()) {
        return kDefaultName;
    }
    return names[static_cast<size_t>(sortingLayerID)];
}

} // namespace orvel::match3::view
