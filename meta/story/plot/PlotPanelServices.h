#pragma once
// What the plot panels read and call outside themselves: the speaking characters, the plot table, the
// player's name, the room's animations and the scene plots. The composition root installs them; until
// then the tables come from the config service, the name from the player state, and the room and scene
// plot calls do nothing.
//
//   PlotPanelServices::Install({.clearScenePlot = [&](std::string_view name) { scenes.Clear(name); }});
//   PlotPanelServices::Current().Character(1);   // null: no such character
//
// Main thread only.

#include "PBKxPlot.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::meta::story::plot {

struct PlotPanelServices {
    std::function<const ::Orvel::Match3::Config::PBKxCharacter*(int32_t id)> character{};
    // The steps of a plot id, in table order.
    std::function<std::vector<const ::Orvel::Match3::Config::PBKxPlot*>(int32_t plotId)> steps{};
    // The player's name; an empty one reads as the shown name of the player state.
    std::function<std::string()> playerName{};
    std::function<void(std::string_view animation)> playRoomAnimation{};
    // Stops and undoes the scene plot registered under the name (the comic panel's skip).
    std::function<void(std::string_view name)> clearScenePlot{};

    const ::Orvel::Match3::Config::PBKxCharacter* Character(int32_t id) const;
    std::vector<const ::Orvel::Match3::Config::PBKxPlot*> Steps(int32_t plotId) const;
    // The first step of a plot id, or null.
    const ::Orvel::Match3::Config::PBKxPlot* FindStep(int32_t plotId) const;
    // Never empty: the name the player card shows.
    std::string PlayerName() const;
    void PlayRoomAnimation(std::string_view animation) const;
    void ClearScenePlot(std::string_view name) const;

    static void Install(PlotPanelServices services);
    static const PlotPanelServices& Current();
};

} // namespace orvel::meta::story::plot
