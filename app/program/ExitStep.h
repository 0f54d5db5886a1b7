#pragma once
// One step of the program's way out, run by its destructor: the removal half of something an object made
// earlier installed, placed in Run where its removal has to happen. Objects go in reverse order of making,
// so a step made after an object runs before that object goes, and before every step made ahead of it.
//
//   meta.Start(uiSystem, panelRoot);
//   const ExitStep storyStops([&meta] { meta.Stop(); });      // runs after everything made below it
//   const ExitStep soundStops([&screen] { screen.StopSound(); });
//
// Not copyable, not movable: a step runs once, where it was made, and must not throw (it runs in a
// destructor). Main thread only.

#include <utility>

namespace orvel::app {

template <typename Step> class ExitStep {
public:
    explicit ExitStep(Step step) : m_step(std::move(step)) {}
    ~ExitStep() { m_step(); }
    ExitStep(const ExitStep&) = delete;
    ExitStep& operator=(const ExitStep&) = delete;

private:
    Step m_step;
};

} // namespace orvel::app
