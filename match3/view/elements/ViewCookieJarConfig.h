#pragma once
// The cookie jar: stays on the board while its goal counts; each collection sends a cookie (a view of its
// own) flying to the goal and plays the jar's collect state. Only its last grade lost shows (and sounds).
//
//   { "type": "ViewCookieJarConfig", "m_CookieAsset": "Match3Views/Cookie", "m_CollectAnimation": "collect",
//     "m_DestroySound": "", ... ViewAnimatorConfig fields }

#include "match3/view/views/ViewAnimatorConfig.h"

#include <string>

namespace orvel::match3::view {

class ViewCookieJarConfig : public ViewAnimatorConfig {
public:
    void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;
    void OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                   IFlyGoalAction* flyAction) override;

    std::string m_CookieAsset;
    std::string m_CollectAnimation;
    std::string m_DestroySound;
};

} // namespace orvel::match3::view
