#pragma once
// Which HUD icons of the main screen stay shown while a panel is the topmost one: the JSON asset
// "UI/UIMainConfig" (content/UI/UIMainConfig.json).
//
//   {"Configs": [{"Name": "UI_Match3StartPanel", "Icons": ["Life", "Star"]},
//                {"Name": "UI_ShowTip", "Icons": ["Ignore"]},
//                {"Name": "UI_Reward", "Icons": 17}]}
//
// `Icons` is a number (the flags) or a list of flag names; "Ignore" marks a panel that never counts as the
// topmost one. A bad file or entry is one error line and is skipped (an unreadable asset gives no entries).

#include "ui/framework/counters/EUIMainIcon.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::meta::main_screen {

class UIMainConfig {
public:
    static constexpr std::string_view kAddress = "UI/UIMainConfig";

    struct UIConfig {
        std::string Name;
        ui::EUIMainIcon Icons = ui::EUIMainIcon::None;
    };

    std::vector<UIConfig> Configs;

    // From the JSON text; entries that cannot be read are logged and left out.
    static UIMainConfig Parse(std::string_view json, std::string_view source = kAddress);
    // Loads the asset (waiting for it); none without a catalog or with an unreadable asset (logged).
    static std::optional<UIMainConfig> Load(platform::assets::AssetCatalog* catalog,
                                            std::string_view address = kAddress);
    // A flag by its name ("Diamond", "Ignore", ...); none for an unknown name.
    static std::optional<ui::EUIMainIcon> IconByName(std::string_view name);
};

} // namespace orvel::meta::main_screen
