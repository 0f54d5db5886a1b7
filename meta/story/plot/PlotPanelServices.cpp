/*
 * Gives the plot panels one place to ask for data and trigger outside effects, each through an
 * optional installed function. Install stores the set in a context slot and Current returns that
 * same stored set. The data lookups have a fallback in the config tables or player state, while
 * the two effect calls are skipped when their function is empty.
 */
#include "meta/story/plot/PlotPanelServices.h"

#include "platform/core/Context.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::meta::story::plot {

namespace cfg = ::Orvel::Match3::Config;

namespace {

constexpr std::string_view kShownNameWithoutPlayer = "Player";

struct PlotPanelServicesInstalledSeam {
    PlotPanelServices value;
};
PlotPanelServices& Installed() {
    return platform::ContextSlot<PlotPanelServicesInstalledSeam>().value;
}

// Null without a config service, which the callers treat like a missing table.
template <class T> T* Table() {
    shell::ConfigManager* configs = ui::LoaderServices::Configs();
    return configs != nullptr ? configs->Get<T>() : nullptr;
}

} // namespace

void PlotPanelServices::Install(PlotPanelServices services) {
    // Replaces the whole set, so a function left empty in the new set goes back to its fallback
    // even if it was installed before.
    Installed() = std::move(services);
}

const PlotPanelServices& PlotPanelServices::Current() {
    return Installed();
}

const cfg::PBKxCharacter* PlotPanelServices::Character(int32_t id) const {
    // An installed function has the last word: if it returns null, the table is not searched.
    if (character) {
        return character(id);
    }
    const cfg::PBKxCharacters* table = Table<cfg::PBKxCharacters>();
    if (table == nullptr) {
        return nullptr;
    }
    const auto it = table->characters().find(id);
    // The pointer leads into the table's own message and must not be kept longer than the table.
    return it == table->characters().end() ? nullptr : &it->second;
}

std::vector<const cfg::PBKxPlot*> PlotPanelServices::Steps(int32_t plotId) const {
    if (steps) {
        return steps(plotId);
    }
    std::vector<const cfg::PBKxPlot*> found;
    if (const cfg::PBKxPlots* table = Table<cfg::PBKxPlots>()) {
        for (const cfg::PBKxPlot& step : table->plots()) {
            // Several rows may share one plot id, so the search goes through the whole table and
            // does not stop at the first match.
            if (step.id() == plotId) {
                found.push_back(&step);
            }
        }
    }
    return found;
}

const cfg::PBKxPlot* PlotPanelServices::FindStep(int32_t plotId) const {
    const std::vector<const cfg::PBKxPlot*> found = Steps(plotId);
    return found.empty() ? nullptr : found.front();
}

std::string PlotPanelServices::PlayerName() const {
    if (playerName) {
        // Unlike the other lookups, an empty answer here falls through to the player state.
        if (std::string name = playerName(); !name.empty()) {
            return name;
        }
    }
    // The name the player card shows ("Player" until one is chosen).
    const player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? player->UserName() : std::string(kShownNameWithoutPlayer);
}

void PlotPanelServices::PlayRoomAnimation(std::string_view animation) const {
    if (playRoomAnimation) {
        playRoomAnimation(animation);
    }
}

void PlotPanelServices::ClearScenePlot(std::string_view name) const {
    if (clearScenePlot) {
        clearScenePlot(name);
    }
}

} // namespace orvel::meta::story::plot
