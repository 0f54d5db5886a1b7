#pragma once
// The listed social features' makers (ORVEL_SOCIAL_FEATURES in social/CMakeLists.txt), in list order; the
// table is generated from that list, so a feature is listed in one place.

#include "social/modules/SocialModuleList.h"

#include <span>

namespace orvel::social {

std::span<const modules::SocialModuleEntry> ListedFeatures();

} // namespace orvel::social
