#pragma once
// What the photo step needs of the rest of the game: the player's stars and photo marks, the task table
// (the star need of a plot), and the two screens its buttons go to. The composition root installs them;
// what is not installed answers by default: no stars, no marks, no tasks; the level start opens through
// UIMatch3StartPanel::Enter and the task map through the story seam (StoryServices).
//
//   PlotPhotoServices::Install({.stars = [&] { return player.Star(); }, ...});
//   PlotPhotoServices::Get().photoTakenAt(2001);     // 0: none
//   PlotPhotoServices::Install({});                  // before the installed objects go
//
// Main thread only.

#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>

namespace orvel::meta::story::gameplot {

struct PlotPhotoServices {
    // `PlayerData.Star`.
    std::function<int32_t()> stars;
    // `take_photos` of the save: the step index at which the step id's photo was taken; 0: none.
    std::function<int32_t(int32_t stepId)> photoTakenAt;
    // Sets the `take_photos` entry of the step id (saved with the next save).
    std::function<void(int32_t stepId, int32_t stepIndex)> markPhotoTaken;
    // The task table, in table order; null: none.
    std::function<const ::Orvel::Match3::Config::PBKxTasks*()> tasks;
    // `UIMatch3StartPanel.Enter`.
    std::function<void()> openLevelStart{};
    // `UITaskMap.Enter(false)`.
    std::function<void()> openTaskMap{};

    static void Install(PlotPhotoServices services);
    static const PlotPhotoServices& Get();
};

} // namespace orvel::meta::story::gameplot
