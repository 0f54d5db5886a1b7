/*
 * Answers questions about make-up content straight from the configuration tables, with small
 * functions that keep no state. MakeupDataSet is the exception: it indexes suits by id and by
 * piece once, while FindSuit, SuitOfItem and SuitWorn scan the suit list on every call. Results
 * that are rows are pointers into the tables passed in, so they last only as long as those tables
 * stay unchanged. Where several rows could match a scan, list order decides, which makes the order
 * of the configuration part of the behaviour.
 */
#include "schema/config/MakeUpTables.h"

#include "platform/core/Log.h"
#include "schema/OrderedMap.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::schema::config {

const cfg::PBKxMakeUpEvent* LookOfItem(const cfg::PBKxMakeUpEvents& events, const cfg::PBItem& item) {
    // The key is the item's makeupid, whereas ItemRarity searches the same table by the item's own
    // id; the two can lead to different events.
    return OrderedMapView(events.makeupevents()).Find(item.makeupid());
}

std::optional<int32_t> ItemRarity(const cfg::PBKxMakeUpEvents& events, int32_t itemId) {
    const cfg::PBKxMakeUpEvent* look = OrderedMapView(events.makeupevents()).Find(itemId);
    if (look == nullptr) {
        return std::nullopt;
    }
    return look->rare();
}

int RaritySpriteIndex(int32_t rare, int count) {
    const int index = rare - 1;
    // With 4 sprites, rare 4 gives index 3, while rare 0 and rare 5 both fall back to index 0. An
    // empty list also gives 0, so the caller must check the count before using the index.
    return index < 0 || index >= count ? 0 : index;
}

std::map<int32_t, std::vector<int32_t>> RandomOutfitPool(const cfg::PBKxMakeUpEvents& events,
                                                         const ItemCatalog& items) {
    std::map<int32_t, std::vector<int32_t>> pool;
    for (const auto& entry : events.makeupevents()) {
        const cfg::PBItem* item = items.GetItem(entry.key());
        // Event keys without an item, or with an item of another type, are passed over, so a
        // sub-type appears in the pool only when it has at least one item.
        if (item != nullptr && item->type() == cfg::EItemType_MakeUp) {
            pool[item->subtype()].push_back(item->id());
        }
    }
    return pool;
}

std::string SceneKey(const cfg::PBKxMakeUpEvent& look) {
    return look.eventsubkey().empty() ? look.eventkey() : look.eventkey() + "_" + look.eventsubkey();
}

std::vector<const cfg::PBKxMakeUpPhase*> WardrobeTabs(const cfg::PBKxMakeUpPhases& phases) {
    std::vector<const cfg::PBKxMakeUpPhase*> sorted;
    for (const auto& entry : phases.makeupphases()) {
        sorted.push_back(&entry.value());
    }
    // Pointers are sorted, not rows, so the table keeps its order; the stable sort is what
    // preserves entry order between equal sort values.
    std::stable_sort(sorted.begin(), sorted.end(), [](const cfg::PBKxMakeUpPhase* a, const cfg::PBKxMakeUpPhase* b) {
        return a->sort() < b->sort();
    });
    std::vector<const cfg::PBKxMakeUpPhase*> tabs;
    for (const cfg::PBKxMakeUpPhase* phase : sorted) {
        if (phase->phase() != "suit") {
            tabs.push_back(phase);
        }
    }
    return tabs;
}

std::vector<const cfg::PBKxMakeUpPhase*> ChainStages(const cfg::PBKxTask& task,
                                                     const cfg::PBKxMakeUpEpisode& episodes) {
    std::vector<const cfg::PBKxMakeUpPhase*> stages;
    for (int32_t id : task.associationphase()) {
        const auto it = episodes.makeupepisode().find(id);
        // An id without an episode row is dropped, so the result can be shorter than the task's
        // list and a position in one need not match the position in the other.
        if (it != episodes.makeupepisode().end()) {
            stages.push_back(&it->second);
        }
    }
    return stages;
}

StageState StageStateOf(const cfg::PBKxMakeUpPhase& stage, int32_t taskPhase) {
    // Progress is judged by comparing ids, so the ids must rise along a chain. With the task at
    // phase 12, stage 11 is Finished, 12 is Running and 13 is Ahead.
    if (stage.id() > taskPhase) {
        return StageState::Ahead;
    }
    return stage.id() == taskPhase ? StageState::Running : StageState::Finished;
}

std::optional<MakeupDataSet> MakeupDataSet::Build(const cfg::PBKxMakeUpSuits& suits, std::string* error) {
    MakeupDataSet set;
    for (const auto& suit : suits.suits()) {
        // emplace does not overwrite, so a false second value means the id was already there.
        if (!set.m_suits.emplace(suit.id(), &suit).second) {
            if (error) {
                *error = fmt::format("duplicate suit id {}", suit.id());
            }
            return std::nullopt;
        }
        for (int32_t piece : suit.items()) {
            // The first suit keeps the piece and the build goes on. A piece listed twice within
            // one suit is logged as well.
            if (!set.m_pieces.emplace(piece, &suit).second) {
                platform::log::Error("{} 散件重复了  ！！！", piece);
            }
        }
    }
    return set;
}

const cfg::PBKxMakeUpSuit* MakeupDataSet::GetSuitData(int32_t itemId) const {
    const auto it = m_suits.find(itemId);
    return it == m_suits.end() ? nullptr : it->second;
}

const cfg::PBKxMakeUpSuit* MakeupDataSet::GetPieceSuitData(int32_t itemId) const {
    const auto it = m_pieces.find(itemId);
    return it == m_pieces.end() ? nullptr : it->second;
}

const cfg::PBKxMakeUpSuit* FindSuit(const cfg::PBKxMakeUpSuits& suits, int32_t suitId) {
    for (const auto& suit : suits.suits()) {
        if (suit.id() == suitId) {
            return &suit;
        }
    }
    return nullptr;
}

bool IsSuitHave(const cfg::PBKxMakeUpSuits& suits, int32_t suitId, const std::function<int64_t(int32_t)>& count) {
    const cfg::PBKxMakeUpSuit* suit = FindSuit(suits, suitId);
    if (suit == nullptr) {
        return false;
    }
    // all_of stops at the first piece not held and is true for an empty list, which is why a suit
    // without pieces counts as held.
    return std::all_of(suit->items().begin(), suit->items().end(), [&](int32_t piece) { return count(piece) > 0; });
}

const cfg::PBKxMakeUpSuit* SuitOfItem(const cfg::PBKxMakeUpSuits& suits, int32_t itemId) {
    for (const auto& suit : suits.suits()) {
        // Suit id and pieces are tested together for each suit, so an earlier suit holding the
        // item as a piece wins over a later suit with that id.
        if (suit.id() == itemId || std::find(suit.items().begin(), suit.items().end(), itemId) != suit.items().end()) {
            return &suit;
        }
    }
    return nullptr;
}

const cfg::PBKxMakeUpSuit* SuitWorn(const cfg::PBKxMakeUpSuits& suits, const std::vector<int32_t>& avatarItems) {
    for (const auto& suit : suits.suits()) {
        const bool worn = std::all_of(suit.items().begin(), suit.items().end(), [&](int32_t piece) {
            // Other items on the avatar do not matter; only the suit's own pieces have to be
            // present.
            return std::find(avatarItems.begin(), avatarItems.end(), piece) != avatarItems.end();
        });
        if (worn) {
            return &suit;
        }
    }
    return nullptr;
}

int32_t SuitGradeMoves(int32_t rare, int32_t cMove, int32_t bMove, int32_t aMove, int32_t sMove) {
    switch (rare) {
    case 1:
        return cMove;
    case 2:
        return bMove;
    case 3:
        return aMove;
    case 4:
        return sMove;
    default:
        return 0;
    }
}

bool SuitFitsTheme(const cfg::PBKxMakeUpSuit& suit, int32_t theme) {
    return std::find(suit.theme().begin(), suit.theme().end(), theme) != suit.theme().end();
}

bool IsCustomSuitUnlock(const cfg::PBKxMakeUpSuitUnlock& table, int index, int32_t level) {
    if (index < 0 || index >= table.unlock_data_size()) {
        return false;
    }
    // The level is raised to at least 1, so a save at level 0 can already use a slot whose row
    // asks for level 1.
    return std::max(level, 1) >= table.unlock_data(index).level();
}

const cfg::PBKxMakeupSettingData* MakeupSetting(const cfg::PBKxMakeupSetting& table) {
    return table.setting_data().empty() ? nullptr : &table.setting_data(0);
}

int CustomOutfitsAfterLoad(int held, int customSuitCount) {
    if (held == 0) {
        return customSuitCount;
    }
    // With a count of 3, holding 5 keeps 3 and holding 2 keeps 2; only a save that holds none is
    // filled up to the count.
    return std::min(held, customSuitCount);
}

MilestoneState MilestoneStateOf(const cfg::PvePhaseReward& milestone, int64_t points, bool claimed) {
    // Points are tested before the claimed flag, so a milestone not yet reached is Locked even if
    // it is marked as claimed.
    if (points < milestone.winnum()) {
        return MilestoneState::Locked;
    }
    return claimed ? MilestoneState::Claimed : MilestoneState::Claimable;
}

int64_t MilestonePointsMissing(const cfg::PvePhaseReward& milestone, int64_t points) {
    return std::max<int64_t>(0, milestone.winnum() - points);
}

std::vector<ItemCount> MilestoneRewards(const cfg::PvePhaseReward& milestone) {
    // A mismatch is only logged. The reward list sets the length of the result, and surplus counts
    // are ignored.
    if (milestone.reward_size() != milestone.nums_size()) {
        platform::log::Error("PvePhaseReward {}: {} rewards but {} counts", milestone.id(), milestone.reward_size(),
                             milestone.nums_size());
    }
    std::vector<ItemCount> rewards;
    for (int i = 0; i < milestone.reward_size(); ++i) {
        const int32_t n = i < milestone.nums_size() ? milestone.nums(i) : 0;
        // Rewards 7, 8, 9 with counts 2, 0 become 2 of item 7, 1 of item 8 and 1 of item 9.
        rewards.push_back({milestone.reward(i), n == 0 ? 1 : n});
    }
    return rewards;
}

const cfg::PvePhaseReward* NextMilestone(const cfg::PvePhaseRewards& table, int64_t points) {
    for (const auto& row : table.rewards()) {
        // A goal met exactly is already behind the player: at 100 points, rows of 50, 100 and 200
        // give 200. The nearest goal comes out only if the rows rise by winnum.
        if (row.winnum() > points) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace orvel::schema::config
