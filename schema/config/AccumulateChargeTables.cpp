/*
 * Builds one event version out of three config tables and answers whether a score reaches a stage.
 * Selection gathers the rows of the version, gives up if a table has none, then sorts, trims the
 * stages and collects suit ids from the sorted showcase. The result holds pointers into the three
 * collections, so these must stay alive and unchanged while it is in use.
 */
#include "schema/config/AccumulateChargeTables.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace orvel::schema::config {

std::optional<AccumulateChargeVersion>
SelectAccumulateChargeVersion(const cfg::PBExhaustedChargeContentCollection& content,
                              const cfg::PBExhaustedChargeShowCollection& show,
                              const cfg::PBExhaustedChargeInfoCollection& info, int32_t version) {
    AccumulateChargeVersion selected;
    for (const auto& entry : content.configmap()) {
        if (entry.value().version() == version) {
            selected.stages.push_back(&entry.value());
        }
    }
    for (const auto& entry : show.configmap()) {
        if (entry.value().version() == version) {
            selected.showcase.push_back(&entry.value());
        }
    }
    for (const auto& entry : info.configmap()) {
        if (entry.value().version() == version) {
            // Stages and showcase collect every matching row, but here the first match wins and
            // later info rows of the version are ignored.
            selected.info = &entry.value();
            break;
        }
    }
    if (selected.stages.empty() || selected.showcase.empty() || selected.info == nullptr) {
        return std::nullopt;
    }
    // Equal points by id: the claimed bits name positions in this order, so it must not depend on the asset.
    std::stable_sort(selected.stages.begin(), selected.stages.end(), [](const auto* a, const auto* b) {
        return a->point() != b->point() ? a->point() < b->point() : a->id() < b->id();
    });
    std::stable_sort(selected.showcase.begin(), selected.showcase.end(),
                     [](const auto* a, const auto* b) { return a->order() < b->order(); });
    // Trimming has to follow the sort, so that the stages lost are those with the highest points:
    // of 34 stages, positions 0 to 31 stay and the last two go.
    if (selected.stages.size() > kAccumulateChargeMaxStages) {
        platform::log::Error("[AccumulateCharge] version {} has {} stages; only the first {} can be claimed", version,
                             selected.stages.size(), kAccumulateChargeMaxStages);
        selected.stages.resize(kAccumulateChargeMaxStages);
    }
    for (const cfg::PBExhaustedChargeShow* row : selected.showcase) {
        if (row->suitid() != 0) {
            selected.suitIds.push_back(row->suitid());
        }
    }
    return selected;
}

bool IsAccumulateStageReached(const cfg::PBExhaustedChargeContent& stage, int32_t score) {
    return score >= stage.point();
}

} // namespace orvel::schema::config
