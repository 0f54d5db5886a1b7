#pragma once
// Whether the pop-up queue runs one of its actions now: the panels opened meanwhile are the queue's pop-ups,
// which the panel manager logs once each has opened ("[Popup] <panel> shown, close at <x> <y>", its close
// button's window position), for the scripts that close pop-ups by the log. Main thread only.

namespace orvel::ui {

bool PopUpActionRuns();

} // namespace orvel::ui
