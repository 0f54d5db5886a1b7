/*
 * Sets up the lock overlays from config and feature data, and later plays their unlock effects.
 * InitUnlockWidget relies on the position of each widget in the list; PlayUnlockSystem ignores
 * positions and goes by each widget's PlayUnlock flag. Neither keeps any state of its own.
 */
#include "meta/main_screen/entries/MainScreenUnlocks.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/anim/UnlockViewWidget.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxActivity.pb.h"

#include <optional>

namespace orvel::meta::main_screen {

namespace {

void InitFromEntry(ui::UnlockViewWidget* widget, const ::Orvel::Match3::Config::PBEventOverallConfig& table,
                   int32_t entry) {
    if (widget == nullptr) {
        return;
    }
    const auto found = table.configs().find(entry);
    // An entry missing from the table leaves its widget as it was.
    if (found == table.configs().end()) {
        return;
    }
    widget->Init(found->second.activityid(), found->second.level(), found->second.task(), true);
}

} // namespace

void MainScreenUnlocks::InitUnlockWidget(const Widgets& widgets) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBEventOverallConfig>() : nullptr;
    if (widgets.empty() || table == nullptr) {
        return;
    }
    const MainScreenFeatures& features = MainScreenFeatures::Current();
    // A list that is too short gives null, like an empty reference, so that overlay is skipped and
    // the others are still set.
    auto at = [&](size_t index) { return index < widgets.size() ? widgets[index].Get() : nullptr; };
    InitFromEntry(at(0), *table, kGlamRoomEntry);
    if (ui::UnlockViewWidget* live = at(1)) {
        // Without a gate the live room's widget is not initialised at all.
        if (const std::optional<EntryGate> gate = MainScreenEntryProviders::Get(main_entries::kLiveRoom).Gate()) {
            live->Init(0, gate->level, gate->task, false);
        }
    }
    if (ui::UnlockViewWidget* contest = at(2)) {
        int32_t id = 0;
        int32_t taskId = 0;
        if (features.suitGames != nullptr && features.suitGames->ContestConfig(id, taskId)) {
            contest->Init(id, 0, taskId, true);
        } else {
            contest->Init(0, kNeverLevel, 0, true);
        }
    }
    InitFromEntry(at(3), *table, kRankPvpEntry);
}

// The list and the callback are taken by value because the routine resumes after the caller's own
// arguments may be gone.
platform::Routine MainScreenUnlocks::PlayUnlockSystem(float delaySeconds, Widgets widgets,
                                                      std::function<bool()> isOnlyMain) {
    co_await platform::Seconds{delaySeconds};
    // An empty callback counts as "not the main screen", so nothing plays.
    if (!isOnlyMain || !isOnlyMain()) {
        co_return;
    }
    for (const auto& ref : widgets) {
        ui::UnlockViewWidget* widget = ref.Get();
        if (widget != nullptr && widget->PlayUnlock) {
            widget->PlayUnlockEffect();
        }
    }
}

} // namespace orvel::meta::main_screen
