#pragma once
// Make-up content: looks of items, rarity, the random-outfit pool, wardrobe sections, episode stages,
// the suit index and suit rules, outfit slots and the make-up battle's milestones.

#include "schema/config/ItemTables.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// ===== looks =====

// The look that draws an item: the event under the item's makeUpId, or null (the item is skipped).
const cfg::PBKxMakeUpEvent* LookOfItem(const cfg::PBKxMakeUpEvents& events, const cfg::PBItem& item);
// The rarity of a make-up item: `rare` of the event under the item's own id, or nothing.
std::optional<int32_t> ItemRarity(const cfg::PBKxMakeUpEvents& events, int32_t itemId);
// Index into a rarity sprite list of `count` sprites: rare - 1, or 0 when outside the list.
int RaritySpriteIndex(int32_t rare, int count);
// The random-outfit pool: for every event key (entry order) that is the id of a make-up item, that item
// under its sub-type.
std::map<int32_t, std::vector<int32_t>> RandomOutfitPool(const cfg::PBKxMakeUpEvents& events, const ItemCatalog& items);
// The scene key of a look: eventkey, or eventkey + "_" + eventsubkey when the sub-key is set.
std::string SceneKey(const cfg::PBKxMakeUpEvent& look);

// ===== wardrobe sections and stages =====

inline constexpr int32_t kSuitSectionId = 9;

// The wardrobe tabs: sections sorted by `sort` (ties keep entry order), those whose phase is "suit" left
// out.
std::vector<const cfg::PBKxMakeUpPhase*> WardrobeTabs(const cfg::PBKxMakeUpPhases& phases);
enum class StageState { Ahead, Running, Finished };
// The chain items of a task: one per associationPhase id that has an episode row, in order.
std::vector<const cfg::PBKxMakeUpPhase*> ChainStages(const cfg::PBKxTask& task, const cfg::PBKxMakeUpEpisode& episodes);
StageState StageStateOf(const cfg::PBKxMakeUpPhase& stage, int32_t taskPhase);

// ===== suits =====

// Suit id -> suit and piece id -> suit, built in list order (pointers into the table, which must outlive
// the set). A repeated suit id fails the build; a piece
// in two suits stays with the first and "{0} 散件重复了  ！！！" is logged with the piece id.
class MakeupDataSet {
public:
    static std::optional<MakeupDataSet> Build(const cfg::PBKxMakeUpSuits& suits, std::string* error = nullptr);
    static std::optional<MakeupDataSet> Build(const cfg::PBKxMakeUpSuits&& suits,
                                              std::string* error = nullptr) = delete;
    const cfg::PBKxMakeUpSuit* GetSuitData(int32_t itemId) const;
    const cfg::PBKxMakeUpSuit* GetPieceSuitData(int32_t itemId) const;

private:
    std::unordered_map<int32_t, const cfg::PBKxMakeUpSuit*> m_suits;
    std::unordered_map<int32_t, const cfg::PBKxMakeUpSuit*> m_pieces;
};

const cfg::PBKxMakeUpSuit* FindSuit(const cfg::PBKxMakeUpSuits& suits, int32_t suitId);
// Every piece held (count above 0); a suit without pieces counts as held; no suit of that id: false.
bool IsSuitHave(const cfg::PBKxMakeUpSuits& suits, int32_t suitId, const std::function<int64_t(int32_t)>& count);
// The first suit in list order whose id is the item or whose pieces hold it.
const cfg::PBKxMakeUpSuit* SuitOfItem(const cfg::PBKxMakeUpSuits& suits, int32_t itemId);
// The first suit in list order all of whose pieces are among the avatar's items.
const cfg::PBKxMakeUpSuit* SuitWorn(const cfg::PBKxMakeUpSuits& suits, const std::vector<int32_t>& avatarItems);
// Extra battle moves of a worn suit's grade from the suit bonus row (C 1, B 2, A 3, S 4); 0 otherwise.
int32_t SuitGradeMoves(int32_t rare, int32_t cMove, int32_t bMove, int32_t aMove, int32_t sMove);
bool SuitFitsTheme(const cfg::PBKxMakeUpSuit& suit, int32_t theme);

// Custom outfit slot i can be used when row i exists and the level (1 when below 1) reaches its level.
bool IsCustomSuitUnlock(const cfg::PBKxMakeUpSuitUnlock& table, int index, int32_t level);
// The settings row, or null.
const cfg::PBKxMakeupSettingData* MakeupSetting(const cfg::PBKxMakeupSetting& table);
// The number of custom outfits a save keeps after loading: custom_suit_count when it held none (they are
// created), the first custom_suit_count when it held more, else what it held.
int CustomOutfitsAfterLoad(int held, int customSuitCount);

// ===== make-up battle milestones =====

enum class MilestoneState { Locked, Claimable, Claimed };
MilestoneState MilestoneStateOf(const cfg::PvePhaseReward& milestone, int64_t points, bool claimed);
// Points still missing, never below 0.
int64_t MilestonePointsMissing(const cfg::PvePhaseReward& milestone, int64_t points);
// The claim: each reward item with its count, 1 where the count is 0 or missing; a length mismatch logs a
// configuration error.
std::vector<ItemCount> MilestoneRewards(const cfg::PvePhaseReward& milestone);
// The next goal on the result screen: the first row whose winNum is above the points, or null.
const cfg::PvePhaseReward* NextMilestone(const cfg::PvePhaseRewards& table, int64_t points);

} // namespace orvel::schema::config
