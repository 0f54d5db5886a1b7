#pragma once
// The program's pop-up queue, over the shared UI services: the "PBPopViews" rows of the installed config
// tables and the live player state's main level and `firstTimeMap`. The composition root holds the install
// for the life of the program; features reach the queue through Current().
//
//   const ui::ViewManagerInstall popViews;                   // in the composition root
//   if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
//       views->RegisterView(ViewSourceType::PersonRank, ViewType::ActivityOpen, open);
//   }
//
// The queue is made on first use (by then the config tables have loaded, so its priorities are read from
// them); it goes with the install. Without a player state the level reads 0 and nothing is marked; the
// tutorial and the limited make-up event read as not running until their subsystems feed them. Main thread
// only; one install at a time (a second one replaces the first until it goes).

#include "ui/framework/popups/ViewManager.h"

#include <functional>
#include <memory>

namespace orvel::ui {

class ViewManagerInstall {
public:
    ViewManagerInstall();
    ~ViewManagerInstall();
    ViewManagerInstall(const ViewManagerInstall&) = delete;
    ViewManagerInstall& operator=(const ViewManagerInstall&) = delete;

    // The installed queue; null when nothing is installed.
    static ViewManager* Current();
    // What the queue reads, through UIServices at each call.
    static ViewManagerServices SharedServices();
    // Whether a menu tutorial runs (no pop-up then); empty: none does. Read at each pop.
    static void SetTutorialCheck(std::function<bool()> isTutorialRunning);
    // Whether the limited make-up event's make-up screen plays (no pop-up then); empty: it does not.
    static void SetLimitMakeUpCheck(std::function<bool()> isLimitMakeUpRunning);

private:
    std::unique_ptr<ViewManager> m_views;
    ViewManagerInstall* m_previous = nullptr;
};

} // namespace orvel::ui
