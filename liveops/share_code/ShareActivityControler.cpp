/*
 * Connects a scene component to share data it does not own. SetSource installs two callbacks in a
 * context slot, and every instance reads them from there, so they can be swapped or cleared while
 * components exist. A timer drives the polls and an event drives the red dot.
 */
#include "liveops/share_code/ShareActivityControler.h"

#include "platform/core/Context.h"
#include "platform/core/Time.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::liveops::share_code {

namespace {

struct Source {
    std::function<ShareCodeState*()> state;
    std::function<bool()> showRed;
};

struct ShareActivityControlerInstalledSeam {
    Source value;
};
// The wrapper struct gives these callbacks a slot type of their own.
Source& Installed() {
    return platform::ContextSlot<ShareActivityControlerInstalledSeam>().value;
}

} // namespace

void ShareActivityControler::RegisterType() {
    platform::ui::ComponentRegistry::Register<ShareActivityControler>(kClassName)
        .Field("red", &ShareActivityControler::red);
}

void ShareActivityControler::SetSource(std::function<ShareCodeState*()> state, std::function<bool()> showRed) {
    Installed() = {std::move(state), std::move(showRed)};
}

ShareCodeState* ShareActivityControler::Source() {
    // Both an uninstalled callback and one that returns null end as null here, so callers need one
    // check.
    return Installed().state ? Installed().state() : nullptr;
}

void ShareActivityControler::Awake() {
    m_listener = OnUpdateShareFriendActivityAction.Subscribe([this] { UpdateActivityRed(); });
    // The event reports only later changes, so the dot is set once by hand.
    UpdateActivityRed();
}

void ShareActivityControler::OnDestroy() {
    m_listener.Reset();
}

void ShareActivityControler::Update() {
    if (timer.Tick(GetTime().DeltaTime())) {
        UpdateActivityData();
    }
}

void ShareActivityControler::UpdateActivityData() {
    if (ShareCodeState* state = Source()) {
        state->UpdateActivityData();
    }
}

void ShareActivityControler::UpdateActivityRed() {
    if (platform::GameObject* dot = red.Get()) {
        // With no callback installed the dot is switched off.
        dot->SetActive(Installed().showRed && Installed().showRed());
    }
}

} // namespace orvel::liveops::share_code
