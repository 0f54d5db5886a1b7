#pragma once
// The landing callback of a counted flight (a goal piece or a diamond flying to the level screen). The
// flight runs it when it lands; when the flight ends without landing (its view was recycled in the air),
// releasing the callback lands it all the same, so the in-air count comes back down and the item is still
// reported: otherwise the engine would wait for that flight for ever and never settle the level.
//
//   IRecycleTick* landed = FlyLandingTick::Get(pool, *this, chipId, index);   // for BezierMove::Callback

#include "match3/engine/core/runtime/Pool.h"
#include "match3/engine/core/runtime/RecycleTick.h"

#include <cstdint>

namespace orvel::match3::view {

class IFlyLanding {
public:
    virtual void OnLand(uint32_t chipId, int32_t index) = 0;

protected:
    ~IFlyLanding() = default;
};

class FlyLandingTick final : public RecycleItem, public IRecycleTick {
public:
    static IRecycleTick* Get(Pool& pool, IFlyLanding& target, uint32_t chipId, int32_t index) {
        FlyLandingTick* tick = nullptr;
        pool.Get(tick);
        tick->m_Target = &target;
        tick->m_ChipId = chipId;
        tick->m_Index = index;
        tick->m_Landed = false;
        return tick;
    }

    void OnTick() override { Land(); }
    void RemoveReference() override { RecycleItem::RemoveReference(); }
    void OnRecycle() override {
        Land();
        m_Target = nullptr;
        RecycleItem::OnRecycle();
    }

private:
    void Land() {
        if (m_Landed || m_Target == nullptr) {
            return;
        }
        m_Landed = true;
        m_Target->OnLand(m_ChipId, m_Index);
    }

    IFlyLanding* m_Target = nullptr;
    uint32_t m_ChipId = 0;
    int32_t m_Index = 0;
    bool m_Landed = false;
};

} // namespace orvel::match3::view
