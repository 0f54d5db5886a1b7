#pragma once
// Registers the start-up road's panels with the prefab reader, once, before any of them opens:
//
//   RegisterStartupPanels(settings.storeLink);   // "UI_VersionUpdatePanel", "UI_DataSelect"
//
// The store link is the one the update notice opens.

#include <string_view>

namespace orvel::app {

void RegisterStartupPanels(std::string_view storeLink);

} // namespace orvel::app
