/*
 * Runs one bubble from view creation to its result as a coroutine. Play creates a shared Wait and
 * hands it to Run, which suspends on it; the view's confirm completes it with true, SkipBubble and
 * the destructor with false, and the first completion wins. Since the task may be destroyed while
 * Run is suspended, Run watches m_lifetime and checks it before touching members again.
 */
#include "meta/story/runner/BubbleTask.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"

namespace orvel::meta::story::runner {

namespace log = platform::log;

namespace {

// The context slot is looked up by type, so this wrapper gives the function a slot of its own.
struct BubbleTaskInstalledFurnitureUpdateSeam {
    std::function<platform::Task<void>(int32_t)> value;
};
std::function<platform::Task<void>(int32_t)>& InstalledFurnitureUpdate() {
    return platform::ContextSlot<BubbleTaskInstalledFurnitureUpdateSeam>().value;
}

} // namespace

void BubbleTask::SetFurnitureUpdate(std::function<platform::Task<void>(int32_t taskId)> update) {
    InstalledFurnitureUpdate() = std::move(update);
}

bool BubbleTask::ChangesFurniture(const BubbleTaskServices& services) {
    return static_cast<bool>(services.updateFurniture) || static_cast<bool>(InstalledFurnitureUpdate());
}

BubbleTask::BubbleTask(BubbleTaskData data, BubbleTaskServices services)
    : m_data(std::move(data)), m_services(std::move(services)) {}

BubbleTask::~BubbleTask() {
    // The token must be reset before the wait is completed: if that resumes Run at once, Run
    // already sees the task as gone and returns without using its members.
    m_lifetime.Reset();
    if (m_wait) {
        m_wait->confirmed.TrySetResult(false);
    }
}

// Only the layout and the marks change; the current view and a wait under way stay as they are.
void BubbleTask::Reset(BubbleTaskData data) {
    m_data = std::move(data);
    m_complete = false;
    m_skipped = false;
}

platform::Task<void> BubbleTask::Play(platform::GameObject* root, int32_t cost, int32_t itemId, std::string desc,
                                      int32_t makeUpKind, std::string bubbleName) {
    if (m_complete || m_skipped) {
        return platform::Task<void>::CompletedTask();
    }
    std::string address = bubbleName.empty() ? std::string(kDefaultBubble) : std::move(bubbleName);
    // Made before Run starts, so SkipBubble also works while the view is still being created; Run
    // then finds the wait already completed with false.
    m_wait = std::make_shared<Wait>();
    return Run(root, cost, itemId, std::move(desc), makeUpKind, std::move(address), m_wait);
}

platform::Task<void> BubbleTask::Run(platform::GameObject* root, int32_t cost, int32_t itemId, std::string desc,
                                     int32_t makeUpKind, std::string address, std::shared_ptr<Wait> wait) {
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    std::shared_ptr<IBubbleView> view;
    if (m_services.views != nullptr) {
        view = co_await m_services.views->Create(address, root);
    }
    if (alive.expired()) {
        co_return;
    }
    if (view == nullptr) {
        log::Warning("[Story] no bubble {} for task {}: its bubble is passed over", address, m_data.taskID);
        m_skipped = true;
        co_return;
    }
    m_view = view;
    view->SetSounds(Sounds);
    // The view stores this handler, so it holds the view weakly; a shared pointer would form a
    // cycle and keep the view alive.
    view->SetStartPlayHandler([this, alive, weak = std::weak_ptr<IBubbleView>(view)] {
        const std::shared_ptr<IBubbleView> opened = weak.lock();
        if (!alive.expired() && opened && OnStartPlay) {
            OnStartPlay(*opened);
        }
    });
    view->Init(m_data, cost, itemId, desc, makeUpKind);
    // Bound to this play's own wait, so a second confirm is ignored. OnConfirm runs before the
    // wait completes, and a SkipBubble called from inside it still prevents the result.
    view->SetConfirmHandler([this, alive, wait](int32_t price) {
        if (alive.expired() || wait->confirmed.GetTask().IsCompleted()) {
            return;
        }
        if (OnConfirm) {
            OnConfirm(price);
        }
        wait->confirmed.TrySetResult(true);
    });
    const bool confirmed = co_await wait->confirmed.GetTask();
    if (alive.expired() || !confirmed) {
        co_return;
    }
    if (m_services.enableExitButton) {
        m_services.enableExitButton(false);
    }
    if (m_services.updateFurniture) {
        co_await m_services.updateFurniture(m_data.taskID);
    } else if (const auto& update = InstalledFurnitureUpdate()) {
        co_await update(m_data.taskID);
    }
    if (alive.expired()) {
        co_return;
    }
    // Set before the callback, so OnComplete already sees IsComplete() as true.
    m_complete = true;
    if (OnComplete) {
        OnComplete();
    }
}

void BubbleTask::SkipBubble() {
    // The mark also makes later Play calls end at once until Reset. After a confirm the wait is
    // already completed, so the result still plays on.
    m_skipped = true;
    if (m_wait) {
        m_wait->confirmed.TrySetResult(false);
    }
}

void BubbleTask::UpdateView(bool taskComplete) {
    // Before the view exists the call has no effect and is not remembered.
    if (m_view) {
        m_view->SetVisible(!taskComplete);
    }
}

} // namespace orvel::meta::story::runner
