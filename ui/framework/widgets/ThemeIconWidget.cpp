/*
 * Turns a suit id or a list of theme ids into a row of icons. Both Load overloads record the suit,
 * hide the slots through ResetImage and hand the ids to Show, which pairs id i with slot i. Show
 * never hides anything, so without the reset the icons of a longer earlier list would stay
 * visible.
 */
#include "ui/framework/widgets/ThemeIconWidget.h"

#include "PBKxLive.pb.h"
#include "PBKxTask.pb.h"
#include "platform/core/GameObject.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include <algorithm>

namespace orvel::ui {

namespace cfg = ::Orvel::Match3::Config;

const std::vector<platform::ObjectRef<SpriteLoader>>& ThemeIconWidget::Slots() {
    // The list is filled on first use and then kept, so loaders added below the widget later are
    // not picked up.
    if (themesImage.empty()) {
        for (SpriteLoader* loader : GetGameObject()->GetComponentsInChildren<SpriteLoader>(true)) {
            themesImage.emplace_back(loader);
        }
    }
    return themesImage;
}

void ThemeIconWidget::ResetImage() {
    for (const auto& slot : Slots()) {
        if (SpriteLoader* loader = slot.Get()) {
            loader->GetGameObject()->SetActive(false);
        }
    }
}

void ThemeIconWidget::Load(int32_t suit) {
    suitId = suit;
    ResetImage();
    shell::ConfigManager* configs = UIServices::Configs();
    const cfg::PBKxMakeUpSuits* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    // The slots are already hidden here, so a missing table leaves the widget blank instead of
    // showing the previous suit.
    if (suits == nullptr) {
        return;
    }
    const auto found = std::find_if(suits->suits().begin(), suits->suits().end(),
                                    [suit](const cfg::PBKxMakeUpSuit& row) { return row.id() == suit; });
    if (found != suits->suits().end()) {
        Show({found->theme().data(), static_cast<size_t>(found->theme().size())});
    }
}

void ThemeIconWidget::Load(std::span<const int32_t> themeIds) {
    suitId = -1;
    ResetImage();
    Show(themeIds);
}

void ThemeIconWidget::Show(std::span<const int32_t> themeIds) {
    const auto& slots = Slots();
    const size_t shown = std::min(themeIds.size(), slots.size());
    for (size_t i = 0; i < shown; ++i) {
        const cfg::SuitThemeItem* theme = UIServices::LiveRoomThemes().FindTheme(themeIds[i]);
        SpriteLoader* slot = slots[i].Get();
        // A skipped id still uses up its slot: for {3, 8} with 3 unknown, slot 0 stays hidden and
        // 8 appears in slot 1.
        if (theme == nullptr || slot == nullptr) {
            continue;
        }
        slot->GetGameObject()->SetActive(true);
        slot->Load("Live/" + theme->pve_icon());
    }
}

} // namespace orvel::ui
