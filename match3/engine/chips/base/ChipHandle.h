#pragma once
// How cells, lists and delayed calls hold a chip: the chip and the version it had when the handle was made.
// A handle stays valid until the chip is recycled; reads through an invalid handle answer defaults and
// reference changes do nothing, so a stale holder never touches the chip's next life.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipHandle {
public:
    ChipHandle() = default;
    explicit ChipHandle(Chip& chip) : m_Handle(chip), m_Chip(&chip) {}
    explicit ChipHandle(Handle<Chip> handle) : m_Handle(handle), m_Chip(handle.Item) {}

    bool IsVaild() const { return m_Handle.IsVaild(); }
    void AddReference() const { m_Handle.AddReference(); }
    void RemoveReference() const { m_Handle.RemoveReference(); }
    const Handle<Chip>& GetHandle() const { return m_Handle; }

    // The chip, or null once it was recycled.
    Chip* GetChip() const { return IsVaild() ? m_Chip : nullptr; }
    Chip& operator*() const { return *m_Chip; }
    Chip* operator->() const { return m_Chip; }

    int32_t Key() const { return IsVaild() ? m_Chip->Key : 0; }
    uint32_t ChipId() const { return IsVaild() ? m_Chip->ChipId() : 0; }
    EChipType ChipType() const { return IsVaild() ? m_Chip->ChipType() : config::EChipType_None; }
    EBonusType BonusType() const { return IsVaild() ? m_Chip->BonusType() : config::EBonusType_None; }
    EColor Color() const { return IsVaild() ? m_Chip->Color() : config::EColor_None; }
    int32_t Grade() const { return IsVaild() ? m_Chip->Grade : 0; }
    int32_t GroupIndex() const { return IsVaild() ? m_Chip->GroupIndex() : 0; }
    bool CouldMatchable() const { return IsVaild() && m_Chip->CouldMatchable(); }
    bool CouldDestroyable() const { return IsVaild() && m_Chip->CouldDestroyable; }
    bool CouldDestroyByMatch() const { return IsVaild() && m_Chip->CouldDestroyByMatch; }
    bool CouldDestroyByCascade() const { return IsVaild() && m_Chip->CouldDestroyByCascade(); }
    bool CouldFalling() const { return IsVaild() && m_Chip->CouldFalling(); }
    bool CouldSwapable() const { return IsVaild() && m_Chip->CouldSwapable(); }
    bool BlockFalling() const { return IsVaild() && m_Chip->BlockFalling(); }
    bool BlockSwapable() const { return IsVaild() && m_Chip->BlockSwapable(); }
    bool BlockMatchable() const { return IsVaild() && m_Chip->BlockMatchable(); }
    bool BlockReshuffle() const { return IsVaild() && m_Chip->BlockReshuffle(); }
    bool BlockDestroyable() const { return IsVaild() && m_Chip->BlockDestroyable(); }

    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) const {
        return IsVaild() && m_Chip->Destroy(destroyParam, directions, forceDestroy);
    }
    void OnDestroyed(DestroyParam& destroyParam) const {
        if (IsVaild()) {
            m_Chip->OnDestroyed(destroyParam);
        }
    }

    friend bool operator==(const ChipHandle& a, const ChipHandle& b) {
        return a.m_Handle == b.m_Handle && a.m_Chip == b.m_Chip;
    }

private:
    Handle<Chip> m_Handle;
    Chip* m_Chip = nullptr;
};

} // namespace orvel::match3
