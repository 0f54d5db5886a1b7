#include "match3/engine/core/runtime/TickSchedule.h"

#include <algorithm>

namespace orvel::match3 {

void TickItem::OnTick() {
    if (IsDone) {
        return;
    }
    if (Delay >= 1) {
        --Delay;
        return;
    }
    Tick->OnTick();
    if (Delay == 0) {
        IsDone = true;
    }
}

void TickItem::OnRecycle() {
    RecycleItem::OnRecycle();
    if (Tick != nullptr) {
        IRecycleTick* tick = Tick;
        Tick = nullptr;
        tick->RemoveReference();
    }
    Delay = 0;
    IsDone = false;
}

TickSchedule::TickSchedule(Pool& pool) : m_Pool(pool) {}

TickSchedule::~TickSchedule() {
    for (const Handle<TickItem>& item : m_Items) {
        item.RemoveReference();
    }
}

Handle<TickItem> TickSchedule::GetTickItem(IRecycleTick* tick, int32_t delay) {
    Handle<TickItem> item = m_Pool.Get<TickItem>();
    item.Item->Tick = tick;
    item.Item->Delay = delay;
    return item;
}

void TickSchedule::Reserve(size_t count) {
    m_Items.reserve(count);
    m_Pool.Reserve<TickItem>(count);
}

void TickSchedule::AddTick(IRecycleTick* tick, int32_t delay) {
    m_Items.push_back(GetTickItem(tick, std::max(delay, 0)));
}

void TickSchedule::AddTick(IRecycleTick* tick, TickHandle& handle) {
    Handle<TickItem> item = GetTickItem(tick, -1);
    m_Items.push_back(item);
    handle = TickHandle(item);
}

void TickSchedule::OnTick() {
    ++m_Frame;
    const size_t count = m_Items.size();
    // An entry is done only when it ran, when a call that ran removed it, or when it was removed between
    // ticks (then it is seen done here): without either, no entry needs releasing.
    bool mayBeDone = false;
    for (size_t i = 0; i < count; ++i) {
        TickItem& item = *m_Items[i].Item;
        if (item.IsDone) {
            mayBeDone = true;
        } else if (item.Delay >= 1) {
            --item.Delay; // TickItem::OnTick's waiting step, without the call
        } else {
            item.OnTick();
            mayBeDone = true;
        }
    }
    if (!mayBeDone) {
        return;
    }
    // Done entries are released last first (the order the pool hands them out again), their slots emptied
    // and closed up in one pass: erasing each one would move the rest of a long schedule every time.
    bool anyDone = false;
    for (size_t i = count; i-- > 0;) {
        if (m_Items[i].Item->IsDone) {
            const Handle<TickItem> done = m_Items[i];
            m_Items[i] = Handle<TickItem>();
            done.RemoveReference();
            anyDone = true;
        }
    }
    if (anyDone) {
        std::erase_if(m_Items, [](const Handle<TickItem>& item) { return item.Item == nullptr; });
    }
}

} // namespace orvel::match3
