#pragma once
// Pop-up priorities: the order of the requesting features inside each pop-up queue (lower opens first).

#include "PBKxPopView.pb.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The rows by `id` (a ViewSourceType value). A table that repeats an id keeps the first row of that id and
// logs the repeat: the queue still works for every feature. The view points into the table, which must outlive
// it (config tables live for the process).
class PopViewPriorities {
public:
    explicit PopViewPriorities(const cfg::PBPopViews& table);
    explicit PopViewPriorities(const cfg::PBPopViews&& table) = delete;

    const cfg::PopViews* Find(int32_t sourceId) const;
    // The priority of a feature, or nothing when the table has no row for it (its pop-up is then not queued).
    std::optional<int32_t> Priority(int32_t sourceId) const;
    size_t size() const { return m_rows.size(); }

private:
    std::unordered_map<int32_t, const cfg::PopViews*> m_rows;
};

} // namespace orvel::schema::config
