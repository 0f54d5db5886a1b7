#pragma once
// A page with no rows: the place of a console tab whose tools are not there yet.

#include "debug/content/UICheatBaseContent.h"

namespace orvel::debug {

class UICheatEmptyContent : public UICheatBaseContent {
protected:
    void OnInit() override {}
};

} // namespace orvel::debug
