#pragma once
// Pooled delayed calls: a recycled object holding a callback and its arguments, run by its holder (the tick
// schedule, the view's delay list, an animation state) instead of a closure.
//
//   struct UnlockTick final : ITick<Cell*, ELockSource> {          // stateless: one shared instance
//       static UnlockTick Instance;
//       void OnTick(Cell* cell, ELockSource source) override { cell->Unlock(source); }
//   };
//   schedule.AddTick(pool.GetTick(UnlockTick::Instance, cell, source), delay);
//
// Arguments are copied into the call. A handle argument keeps its version and adds no reference, so the
// callback tests it before use. The holder runs `OnTick` zero or more times and then calls
// `RemoveReference` exactly once, which recycles the call.

#include "match3/engine/core/runtime/Pool.h"

#include <tuple>
#include <utility>

namespace orvel::match3 {

// A callback with the given argument list. `ITick<>` takes none.
template <class... Ts> class ITick {
public:
    virtual void OnTick(Ts... params) = 0;

protected:
    ~ITick() = default;
};

// What holders store: runnable without arguments, released once.
class IRecycleTick : public ITick<> {
public:
    virtual void RemoveReference() = 0;

protected:
    ~IRecycleTick() = default;
};

template <class... Ts> class RecycleTick final : public RecycleItem, public IRecycleTick {
public:
    void OnTick() override {
        std::apply([this](const Ts&... params) { Tick->OnTick(params...); }, Params);
    }
    void RemoveReference() override { RecycleItem::RemoveReference(); }

    void OnRecycle() override {
        Tick = nullptr;
        Params = {};
        RecycleItem::OnRecycle();
    }

    ITick<Ts...>* Tick = nullptr;
    std::tuple<Ts...> Params;
};

template <class... Ts> IRecycleTick* Pool::GetTick(ITick<Ts...>& tick, std::type_identity_t<Ts>... params) {
    RecycleTick<Ts...>* call = nullptr;
    Get(call);
    call->Tick = &tick;
    call->Params = std::tuple<Ts...>(std::move(params)...);
    return call;
}

} // namespace orvel::match3
