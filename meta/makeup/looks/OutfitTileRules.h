#pragma once
// What every outfit tile reads the same way, over the installed player state and config tables
// (ui::UIServices): the rarity frame of an item, the count held, the pieces of a suit held, and whether a
// saved look is a suit's exact piece list. The glam room's tiles and the battle tiles both draw with these.
//
//   const int frame = OutfitRarityIndex(item.id(), static_cast<int>(sprites.size()));
//   const SuitPieces pieces = HeldSuitPieces(suit);      // pieces.held / pieces.total, pieces.Complete()
//
// Without a player state nothing is held; without tables every item takes the first frame. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"

#include "PBItem.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <span>
#include <type_traits>

namespace orvel::meta::makeup::looks {

// Index into `spriteCount` rarity frames: `rare` - 1 of the make-up event keyed by the item id; 0 without
// such an event or when that index falls outside the frames.
int OutfitRarityIndex(int32_t itemId, int spriteCount);
// The player's count of an item (0 without a player state).
int64_t HeldCount(int32_t itemId);

struct SuitPieces {
    int held = 0;
    int total = 0;
    bool Complete() const { return held == total; }
};
// The suit's pieces the player holds (count above 0).
SuitPieces HeldSuitPieces(const ::Orvel::Match3::Config::PBKxMakeUpSuit& suit);

// The same ids in the same order (a look worn exactly as the suit lists its pieces).
bool IsSameLook(std::span<const int32_t> look, std::span<const int32_t> pieces);

// Where the item can be obtained (its access row), or null.
const ::Orvel::Match3::Config::PBAccessData* AccessDataOf(const ::Orvel::Match3::Config::PBItem& item);

// Shows or hides a tile's part (an object, or a component's object); an unset part is skipped.
template <class T> void SetShown(const platform::ObjectRef<T>& part, bool shown) {
    if (T* target = part.Get()) {
        if constexpr (std::is_same_v<T, platform::GameObject>) {
            target->SetActive(shown);
        } else {
            target->GetGameObject()->SetActive(shown);
        }
    }
}

} // namespace orvel::meta::makeup::looks
