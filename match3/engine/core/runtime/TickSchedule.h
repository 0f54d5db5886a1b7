#pragma once
// The level's clock: everything that happens later or repeatedly is an entry on the tick schedule, which
// counts frames. One tick is one frame; delays are whole frames.
//
//   schedule.AddTick(pool.GetTick(DelayDestroy::Instance, cell, param), 3);  // runs on the 4th tick from now
//   TickHandle every;
//   schedule.AddTick(pool.GetTick(Sweep::Instance, data), every);           // runs on every tick ...
//   every.Remove();                                                         // ... until removed
//
// Entries added while a tick runs are not run in that tick. A done entry is dropped at the end of the tick
// in which it became done (or of the next one when it became done after that tick's removal pass).

#include "match3/engine/core/runtime/Handle.h"
#include "match3/engine/core/runtime/RecycleTick.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

// One scheduled entry: waiting (Delay > 0), due (0: runs once, then done), repeating (-1) or done.
class TickItem final : public RecycleItem {
public:
    void OnTick();
    // Releases the delayed call it holds and resets itself.
    void OnRecycle() override;

    IRecycleTick* Tick = nullptr;
    int32_t Delay = 0;
    bool IsDone = false;
};

class TickHandle {
public:
    TickHandle() = default;
    explicit TickHandle(Handle<TickItem> handle) : m_Handle(handle) {}

    bool IsVaild() const { return m_Handle.IsVaild(); }
    // Marks the entry done while the handle is still valid; nothing once its entry was recycled.
    void Remove() const {
        if (m_Handle.CheckState()) {
            m_Handle.Item->IsDone = true;
        }
    }
    const Handle<TickItem>& GetHandle() const { return m_Handle; }

private:
    Handle<TickItem> m_Handle;
};

class TickSchedule {
public:
    explicit TickSchedule(Pool& pool);
    TickSchedule(const TickSchedule&) = delete;
    TickSchedule& operator=(const TickSchedule&) = delete;
    // Entries still scheduled give their delayed calls back to the pool.
    ~TickSchedule();

    // Runs `tick` once after skipping `delay` ticks; a negative delay counts as 0. Takes over the call's
    // reference.
    void AddTick(IRecycleTick* tick, int32_t delay);
    // Runs `tick` on every tick from the next one on, until `handle.Remove()`.
    void AddTick(IRecycleTick* tick, TickHandle& handle);

    // The number of ticks run so far.
    int32_t Frame() const { return m_Frame; }
    size_t Count() const { return m_Items.size(); }
    // Room for this many entries at once, and their items in the pool.
    void Reserve(size_t count);

    void OnTick();

private:
    Handle<TickItem> GetTickItem(IRecycleTick* tick, int32_t delay);

    Pool& m_Pool;
    std::vector<Handle<TickItem>> m_Items; // in insertion order
    int32_t m_Frame = 0;
};

} // namespace orvel::match3
