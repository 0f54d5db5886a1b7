#pragma once
// Endless gift: the runs with their time windows and the chain of gift items of each run.

#include "PBKxActivityEndlessGift.pb.h"
#include "schema/config/ActivityCommon.h"

#include <cstdint>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// A run's window in Unix seconds (the texts read as UTC). An empty or unreadable text (logged) is the
// earliest time, so an empty end never opens and an empty start opens from the beginning of time.
struct EndlessRunWindow {
    int64_t startUnix = 0;
    int64_t endUnix = 0;
};
EndlessRunWindow EndlessGiftRunWindow(const cfg::PBEndlessGiftDetail& run);
// The first run, in table order, whose window holds now (both ends included); null when none does.
const cfg::PBEndlessGiftDetail* CurrentEndlessGiftRun(const cfg::PBendlessGiftsOverall& table, int64_t nowUnix);
// The level gate: open once main level `level` is passed.
bool IsEndlessGiftLevelOpen(const cfg::PBEndlessGiftDetail& run, int32_t saveLevel);

// The chain of one run: its items L in table order and the repeating items C among them.
class EndlessGiftChain {
public:
    EndlessGiftChain(const cfg::PBendlessGiftsNode& table, int32_t runId);

    bool Opens() const { return !m_items.empty(); }
    // L[n] within the list, C[(n - |L|) mod |C|] beyond it. Past the list of a run without repeating items
    // there is no item: null (logged once per chain).
    const cfg::EndlessGiftItem* ItemAt(int32_t position) const;
    // The six positions the panel previews: the current one and the five after it (null where none).
    std::vector<const cfg::EndlessGiftItem*> Preview(int32_t current) const;

    const std::vector<const cfg::EndlessGiftItem*>& Items() const { return m_items; }
    const std::vector<const cfg::EndlessGiftItem*>& Repeating() const { return m_repeating; }

private:
    std::vector<const cfg::EndlessGiftItem*> m_items;
    std::vector<const cfg::EndlessGiftItem*> m_repeating;
    mutable bool m_loggedEnd = false;
};

// An item whose reward lists differ in length is not drawn.
bool IsEndlessGiftItemShown(const cfg::EndlessGiftItem& item);
bool IsEndlessGiftFree(const cfg::EndlessGiftItem& item);
// Whether buying `payId` takes the current item: its own product, and one of the endless-gift products
// 14001 to 14004 (only those move the chain on).
bool EndlessGiftPurchaseTakes(const cfg::EndlessGiftItem& item, int32_t payId);
// What a free item grants: its rewards with a count of 1 or more.
std::vector<ItemCount> EndlessGiftFreeGrants(const cfg::EndlessGiftItem& item);

} // namespace orvel::schema::config
