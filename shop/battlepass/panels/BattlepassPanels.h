#pragma once
// What the battle-pass panels share: their prefab types, the pass they show, the panel names of its season
// and the small helpers of their children.
//
//   RegisterBattlepassPanelTypes();                  // once, before a pass panel is opened
//   if (Battlepass* pass = BattlepassPanels::Pass()) { manager->Push(pass->ResConfig().mainprefab()); }
//
// Main thread only.

#include "platform/core/GameObject.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::ui {
class UIManager;
class UIWidget;
} // namespace orvel::ui

namespace orvel::shop::battlepass {

class Battlepass;

void RegisterBattlepassPanelTypes();

class BattlepassPanels {
public:
    static constexpr std::string_view kRulePanel = "UI_BattlePass_Rule";
    static constexpr std::string_view kLevelPref = "UIBattlePassLevel";
    static constexpr std::string_view kCoinProgressPref = "UIBattlePassCoinProgress";
    static constexpr std::string_view kUnlockHighLevelPref = "UIBattleUnlockHighLevel";

    // The panel manager the main screen's icon pushes on; null until installed.
    static ui::UIManager* Panels();
    static void SetPanels(ui::UIManager* panels);
    // The player's current pass (UIServices' player); null without one.
    static Battlepass* Pass();
    // The paid track is open for the running season.
    static bool OwnsPaidTrack();
    // The text of `name` under the widget's references; nothing when the name is not a text.
    static void SetText(ui::UIWidget& widget, std::string_view name, std::string text);
    static void SetShown(ui::UIWidget& widget, std::string_view name, bool shown);
    // Loads an item's icon into the sprite loader listed under `name`.
    static void LoadItemIcon(ui::UIWidget& widget, std::string_view name, int32_t itemId);
    static platform::GameObject* Object(ui::UIWidget& widget, std::string_view name);
    // Shakes a lock sideways (a locked thing was tapped); a shake under way starts again.
    static void ShakeLock(ui::UIWidget& widget, std::string_view name);
    // A panel over a loaded level screen hands the player back to the level's pending success action.
    static void RunLevelSuccessQuit(std::string_view trigger);
};

} // namespace orvel::shop::battlepass
