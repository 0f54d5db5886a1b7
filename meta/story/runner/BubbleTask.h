#pragma once
// One task bubble's play, the runner's side: the bubble view is made from its asset under the play screen's
// root, set up with the layout, the price and the text; the play waits until the player confirms the bubble
// or the bubble is skipped, then (unless skipped) plays the task's result and raises OnComplete.
//
//   BubbleTask bubble(script.tasks[0], {.views = &views, .updateFurniture = furniture});
//   bubble.OnConfirm = [&](int32_t price) { ... };
//   co_await bubble.Play(root, task.cost(), 0, target, 0, task.bubblename());
//   bubble.SkipBubble();                    // the screen closes: the wait ends without a result
//
// The wait is a completion source the view's confirm (or SkipBubble) completes on the main thread; nothing
// polls. The result is the exit button turned off and the task's furniture, awaited: the task's plots are
// the task road's, so each plays once. A bubble whose view cannot be made is one log line and counts as
// skipped. Main thread only.

#include "meta/story/runner/ReactTask.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}

namespace orvel::meta::story::runner {

// The sound events of one bubble; empty names post nothing.
struct BubbleSounds {
    std::string click{};
    std::string confirm{};
    std::string dragStart;
    std::string dragEnd;
    std::string complete;
};

// The bubble view (the bubble screen's UIBubble) as the bubble task drives it.
class IBubbleView {
public:
    virtual ~IBubbleView() = default;
    // The layout, the price in the currency `itemId` (0: stars) and the text; a make-up kind other than 0
    // opens the bubble for dragging at once.
    virtual void Init(const BubbleTaskData& data, int32_t cost, int32_t itemId, std::string_view desc,
                      int32_t makeUpKind) = 0;
    // Told once when the player confirms, with the price.
    virtual void SetConfirmHandler(std::function<void(int32_t price)> onConfirm) = 0;
    virtual void SetVisible(bool visible) = 0;
    // Set before Init: what a tap on the marker and the confirm post, the drag sounds of make-up bubbles,
    // and who is told each time the marker opens. A view without them ignores them.
    virtual void SetSounds(const BubbleSounds& sounds) {}
    virtual void SetStartPlayHandler(std::function<void()> onStartPlay) {}
};

// Makes bubble views from their asset under a root; null (logged by the maker) when it cannot.
class IBubbleViews {
public:
    virtual ~IBubbleViews() = default;
    virtual platform::Task<std::shared_ptr<IBubbleView>> Create(std::string_view address,
                                                                platform::GameObject* root) = 0;
};

struct BubbleTaskServices {
    IBubbleViews* views = nullptr;
    // The play screen's exit button (off while the result plays).
    std::function<void(bool enabled)> enableExitButton{};
    // The task's furniture change, awaited; empty: the installed one (SetFurnitureUpdate), if any.
    std::function<platform::Task<void>(int32_t taskId)> updateFurniture{};
};

class BubbleTask {
public:
    static constexpr std::string_view kDefaultBubble = "UI/UIBubble";

    BubbleTask(BubbleTaskData data, BubbleTaskServices services);
    // A play under way ends with the task: nothing more of it runs.
    ~BubbleTask();
    BubbleTask(const BubbleTask&) = delete;
    BubbleTask& operator=(const BubbleTask&) = delete;

    // New layout; the complete and skipped marks clear.
    void Reset(BubbleTaskData data);
    // Ends at once when complete or skipped. `bubbleName` empty: the default bubble.
    platform::Task<void> Play(platform::GameObject* root, int32_t cost, int32_t itemId, std::string desc,
                              int32_t makeUpKind, std::string bubbleName);
    // Ends the wait without a result.
    void SkipBubble();
    // Shows the bubble only while its task is not complete.
    void UpdateView(bool taskComplete);

    // The room's furniture change of every bubble whose services name none (the composition root's room
    // manager); empty: none.
    static void SetFurnitureUpdate(std::function<platform::Task<void>(int32_t taskId)> update);
    // A bubble with these services changes its task's furniture when confirmed.
    static bool ChangesFurniture(const BubbleTaskServices& services);

    bool IsComplete() const { return m_complete; }
    bool IsSkip() const { return m_skipped; }
    const BubbleTaskData& Data() const { return m_data; }
    IBubbleView* Bubble() const { return m_view.get(); }

    std::function<void(int32_t price)> OnConfirm;
    std::function<void()> OnComplete;
    // The marker opened (its view).
    std::function<void(IBubbleView& view)> OnStartPlay;
    // Handed to the view before it is set up.
    BubbleSounds Sounds;

private:
    struct Wait {
        platform::TaskCompletionSource<bool> confirmed; // true: confirmed, false: skipped
    };
    platform::Task<void> Run(platform::GameObject* root, int32_t cost, int32_t itemId, std::string desc,
                             int32_t makeUpKind, std::string address, std::shared_ptr<Wait> wait);

    BubbleTaskData m_data;
    BubbleTaskServices m_services;
    std::shared_ptr<IBubbleView> m_view;
    std::shared_ptr<Wait> m_wait;
    platform::LifetimeToken m_lifetime;
    bool m_complete = false;
    bool m_skipped = false;
};

} // namespace orvel::meta::story::runner
