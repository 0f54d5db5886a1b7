/*
 * Finds the endless-gift run open at a given time and lays out its chain of items. A run's id
 * selects its items from the node table; ItemAt then maps an ever-growing position to an item, and
 * Preview and the purchase checks work on what it returns. The chain keeps pointers into the
 * table, which must outlive it and stay unchanged.
 */
#include "schema/config/EndlessGiftTables.h"

#include "platform/core/Log.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/ShopTables.h"
#include "schema/config/TableDates.h"

namespace orvel::schema::config {
namespace {

// Empty or unreadable: the earliest representable time, the first day of year 1.
int64_t RunTime(const std::string& text) {
    return ParseConfigTimeLogged(text).value_or(kYearOneUnixSeconds);
}

} // namespace

EndlessRunWindow EndlessGiftRunWindow(const cfg::PBEndlessGiftDetail& run) {
    return {RunTime(run.starttime()), RunTime(run.endtime())};
}

const cfg::PBEndlessGiftDetail* CurrentEndlessGiftRun(const cfg::PBendlessGiftsOverall& table, int64_t nowUnix) {
    for (const cfg::PBEndlessGiftDetail& run : table.details()) {
        const EndlessRunWindow window = EndlessGiftRunWindow(run);
        if (window.startUnix <= nowUnix && nowUnix <= window.endUnix) {
            return &run;
        }
    }
    return nullptr;
}

bool IsEndlessGiftLevelOpen(const cfg::PBEndlessGiftDetail& run, int32_t saveLevel) {
    // Strictly greater: a run with `level` 20 stays closed on level 20 and opens on 21.
    return LevelAtLeastOne(saveLevel) > run.level();
}

EndlessGiftChain::EndlessGiftChain(const cfg::PBendlessGiftsNode& table, int32_t runId) {
    for (const cfg::EndlessGiftItem& item : table.gifts()) {
        if (item.id() != runId) {
            continue;
        }
        m_items.push_back(&item);
        // A repeating item is in both lists, so it is met once in the first pass and again in each
        // round after it.
        if (item.iscircle() != 0) {
            m_repeating.push_back(&item);
        }
    }
}

const cfg::EndlessGiftItem* EndlessGiftChain::ItemAt(int32_t position) const {
    if (position < 0) {
        return nullptr;
    }
    const size_t n = static_cast<size_t>(position);
    if (n < m_items.size()) {
        return m_items[n];
    }
    if (m_repeating.empty()) {
        if (!m_loggedEnd && !m_items.empty()) {
            platform::log::Error("[EndlessGift] run {} has no repeating item; nothing follows position {}",
                                 m_items.front()->id(), m_items.size() - 1);
            m_loggedEnd = true;
        }
        return nullptr;
    }
    // With 5 items of which 2 repeat, position 5 gives (5 - 5) % 2 = 0, the first repeating item,
    // and position 8 gives 3 % 2 = 1, the second.
    return m_repeating[(n - m_items.size()) % m_repeating.size()];
}

std::vector<const cfg::EndlessGiftItem*> EndlessGiftChain::Preview(int32_t current) const {
    std::vector<const cfg::EndlessGiftItem*> preview;
    for (int32_t i = 0; i < 6; ++i) {
        // Pushes nulls too, so the result has six entries and the index stays the offset from
        // `current`.
        preview.push_back(ItemAt(current + i));
    }
    return preview;
}

bool IsEndlessGiftItemShown(const cfg::EndlessGiftItem& item) {
    return item.itemtype_size() == item.itemnum_size();
}

bool IsEndlessGiftFree(const cfg::EndlessGiftItem& item) {
    return item.pay_id() == 0;
}

bool EndlessGiftPurchaseTakes(const cfg::EndlessGiftItem& item, int32_t payId) {
    return IsEndlessGiftPay(payId) && item.pay_id() == payId;
}

std::vector<ItemCount> EndlessGiftFreeGrants(const cfg::EndlessGiftItem& item) {
    std::vector<ItemCount> grants;
    // Stops at the shorter list, so a row with uneven lists grants its complete pairs only.
    for (int i = 0; i < item.itemtype_size() && i < item.itemnum_size(); ++i) {
        if (item.itemnum(i) >= 1) {
            grants.push_back({item.itemtype(i), item.itemnum(i)});
        }
    }
    return grants;
}

} // namespace orvel::schema::config
