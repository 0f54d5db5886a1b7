/*
 * Opens the background selector on a tap, unless the level the player stands at has a fixed
 * background. The level type and its config row are read anew on each tap, so the answer follows
 * the player's progress.
 */
#include "ui/level/selector/UIMatch3BGSelectorIcon.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"

namespace orvel::ui::level {

using match3::ELevelType;

void UIMatch3BGSelectorIcon::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3BGSelectorIcon>("UIMatch3BGSelectorIcon", "UIWidget");
}

void UIMatch3BGSelectorIcon::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("Btn", [this] { OnClick(); });
}

// Gold levels answer true without a config lookup, and other types except Main answer false. For a
// main level the config row decides: mode 1 or 2 gives true, mode 0 gives false. A missing player,
// config manager or row also counts as not special, so the selector opens.
bool UIMatch3BGSelectorIcon::IsSpecialLevel() {
    const player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return false;
    }
    const ELevelType type = player->GetLevelType();
    if (type == ELevelType::Gold) {
        return true;
    }
    if (type != ELevelType::Main) {
        return false;
    }
    shell::ConfigManager* configs = UIServices::Configs();
    const auto info = configs != nullptr ? configs->GetLevelInfo(ELevelType::Main, player->Level()) : nullptr;
    return info != nullptr && (info->mode() == 1 || info->mode() == 2);
}

void UIMatch3BGSelectorIcon::OnClick() {
    UIManager* manager = LevelServices::Panels();
    if (manager == nullptr) {
        return;
    }
    if (IsSpecialLevel()) {
        platform::log::Info("[UIMatch3BGSelector] the next level's background is fixed");
        manager->ShowTip(Match3Text("Error_SpecialLevelBgNoChange"));
        return;
    }
    if (manager->IsLoaded<UIMatch3StartPanel>()) {
        manager->Open(kSelectorName);
    } else {
        manager->Push(kSelectorName);
    }
}

} // namespace orvel::ui::level
