#pragma once
// One entry of the panel manager's push stack: a covered (or top) panel's name, the parameter it was
// pushed with and the view state saved when it was covered.

#include <any>
#include <string>

namespace orvel::ui {

struct UIStackEntry {
    std::string name;
    std::any param;
    std::any state;
};

} // namespace orvel::ui
