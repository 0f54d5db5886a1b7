#pragma once
// The further views and effects an element spawns while it plays (the receipt of a printer, the bottle of a
// coloured case): data only. The effect spawner reads these lists from the prefab when the element's view
// asset has loaded and preloads them, so nothing the element spawns waits for a load.
//
//   { "type": "ViewResPreload", "m_Views": ["Match3Views/Receipt"], "m_Effects": ["Match3Effects/HitBlue"] }

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace orvel::match3::view {

class ViewResPreload : public platform::Component {
public:
    std::vector<std::string> m_Views;
    std::vector<std::string> m_Effects;
};

} // namespace orvel::match3::view
