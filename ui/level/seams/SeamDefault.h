#pragma once
// The installed object of a seam, or the seam's do-nothing default, which says once that it answers.
//
//   ILevelAds& ads = OrDefault(s_ads, "LevelPanels", "rewarded-video service");
//
// One default per seam type, made on first use. Main thread only.

#include "platform/core/Log.h"

#include <string_view>

namespace orvel::ui::level {

template <class T> T& OrDefault(T* installed, std::string_view tag, std::string_view what) {
    static T fallback;
    static bool logged = false;
    if (installed != nullptr) {
        return *installed;
    }
    if (!logged) {
        logged = true;
        platform::log::Info("[{}] no {} installed: the default answers", tag, what);
    }
    return fallback;
}

} // namespace orvel::ui::level
