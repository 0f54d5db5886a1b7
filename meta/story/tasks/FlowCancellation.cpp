#include "meta/story/tasks/FlowCancellation.h"

namespace orvel::meta::story::tasks {

FlowCancellation::FlowCancellation() : m_state(std::make_shared<State>()) {}

void FlowCancellation::Cancel() {
    m_state->canceled = true;
    // A cancel handler may resume nothing inline (continuations run on a later frame), so the list is stable.
    std::vector<std::function<void()>> cancels = std::move(m_state->cancels);
    m_state->cancels.clear();
    for (auto& cancel : cancels) {
        cancel();
    }
}

void FlowCancellation::Reset() {
    Cancel();
    m_state = std::make_shared<State>();
}

} // namespace orvel::meta::story::tasks
