/*
 * Indexes the pop-up rows by id once, at construction, so that later lookups need no scan of the
 * table.
 */
#include "schema/config/PopViewTable.h"

#include "platform/core/Log.h"

namespace orvel::schema::config {

PopViewPriorities::PopViewPriorities(const cfg::PBPopViews& table) {
    m_rows.reserve(static_cast<size_t>(table.popviews_size()));
    for (const cfg::PopViews& row : table.popviews()) {
        // emplace leaves an existing entry alone and reports false, which is how a repeat is
        // noticed: ids 5, 7, 5 log once and leave size() at 2.
        if (!m_rows.emplace(row.id(), &row).second) {
            platform::log::Warning("[Config] PBPopViews: id {} repeats, its first row is used", row.id());
        }
    }
}

const cfg::PopViews* PopViewPriorities::Find(int32_t sourceId) const {
    const auto it = m_rows.find(sourceId);
    return it == m_rows.end() ? nullptr : it->second;
}

std::optional<int32_t> PopViewPriorities::Priority(int32_t sourceId) const {
    const cfg::PopViews* row = Find(sourceId);
    if (row == nullptr) {
        return std::nullopt;
    }
    return row->priority();
}

} // namespace orvel::schema::config
