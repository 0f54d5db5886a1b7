#pragma once
// The pouch leaves one chip of its birth pattern in its cell when destroyed (drawn by weight; a linked pouch
// pattern gives the same entry every time). The new chip ignores hits that are not forced for
// PouchSpawnDestroyProtectFrame frames, so the blast that opened the pouch cannot take it at once.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipPouch final : public Chip {
public:
    void OnDestroyed(DestroyParam& destroyParam) override;
};

} // namespace orvel::match3
