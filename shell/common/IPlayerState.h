#pragma once
// What the shell's shared helpers read of the live player state. The player state implements it; the shell
// sits below it.

#include <cstdint>

namespace orvel::shell {

class IPlayerState {
public:
    virtual ~IPlayerState() = default;

    // The level of the save record as stored (the next level to play).
    virtual int32_t StoredLevel() const = 0;
    // Every piece of the suit held.
    virtual bool IsSuitHave(int32_t suitId) const = 0;
    // The count held of an item.
    virtual int64_t GetProp(int32_t itemId) const = 0;
};

} // namespace orvel::shell
