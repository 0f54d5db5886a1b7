#pragma once
// The bow tie: closes when its grade goes up to 1 and opens when it goes back to 0; there is no grade pose
// on gaining, and other grades play nothing.
//   { "type": "ViewBowTieConfig", "m_OpenAnimaiton": "open", "m_CloseAnimaiton": "close", ... }

#include "match3/view/views/ViewAnimatorConfig.h"

#include <string>

namespace orvel::match3::view {

class ViewBowTieConfig : public ViewAnimatorConfig {
public:
    void OnAddGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;

    std::string m_OpenAnimaiton;
    std::string m_CloseAnimaiton;
};

} // namespace orvel::match3::view
