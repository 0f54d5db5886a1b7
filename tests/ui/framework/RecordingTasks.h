#pragma once
// A task manager fake for the lock overlays and the main screen: tasks marked done, and the ended-task
// listeners, which End runs in subscription order.

#include "ui/framework/seams/UIServices.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace orvel::test {

class RecordingTasks : public ui::ITaskProgress {
public:
    bool IsTaskComplete(int32_t taskId) const override { return done.contains(taskId); }
    uint64_t SubscribeEndTask(std::function<void(int32_t)> listener) override {
        listeners.push_back(std::move(listener));
        return listeners.size();
    }
    void UnsubscribeEndTask(uint64_t subscription) override {
        if (subscription > 0 && subscription <= listeners.size()) {
            listeners[subscription - 1] = {};
        }
    }
    // Marks the task done and tells every listener.
    void End(int32_t taskId) {
        done.insert(taskId);
        for (const auto& listener : listeners) {
            if (listener) {
                listener(taskId);
            }
        }
    }
    // Listeners still subscribed.
    size_t Live() const {
        return static_cast<size_t>(std::count_if(listeners.begin(), listeners.end(), [](auto& l) { return !!l; }));
    }

    std::set<int32_t> done;
    std::vector<std::function<void(int32_t)>> listeners;
};

} // namespace orvel::test
