#pragma once
// Data only: the further views and effects an element spawns at run time (a bubble pot's fire view). The
// effect spawner reads these lists from the prefab when the element's asset loads and preloads them.
//
//   { "type": "ViewResPreload", "m_Views": ["Match3Views/BubblePotFire"], "m_Effects": [] }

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
