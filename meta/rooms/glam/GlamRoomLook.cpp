/*
 * Keeps the look being edited as a map from slot key to item row, next to the last saved copy and
 * a list of whole earlier looks. Loading from ids goes through Entered, which filters them with
 * the item and look sources, while Wear and TakeOff change the map directly. The checks ask the
 * count source anew at each call, so their answers follow what the player holds at that moment.
 * Snapshot and Step touch the history alone, so a caller must apply a stepped look itself.
 */
#include "meta/rooms/glam/GlamRoomLook.h"

#include <algorithm>
#include <fmt/format.h>
#include <iterator>

namespace orvel::meta::rooms::glam {

namespace {

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

GlamRoomLook::GlamRoomLook(Sources sources) : m_sources(std::move(sources)) {}

// The enum prefix is cut from the type's name, so EItemType_MakeUp with sub type 5 gives
// "MakeUp_5". A number the enum does not know has an empty name, and the number itself then stands
// in, which keeps such types in separate slots.
std::string GlamRoomLook::SlotKey(const cfg::PBItem& item) {
    std::string_view type = cfg::EItemType_Name(item.type());
    constexpr std::string_view kPrefix = "EItemType_";
    if (type.substr(0, kPrefix.size()) == kPrefix) {
        type.remove_prefix(kPrefix.size());
    }
    if (type.empty()) {
        return fmt::format("{}_{}", static_cast<int>(item.type()), item.subtype());
    }
    return fmt::format("{}_{}", type, item.subtype());
}

std::string_view GlamRoomLook::TipOf(Validity validity) {
    switch (validity) {
    case Validity::Empty:
        return kEmptyTip;
    case Validity::NotOwned:
        return kNotOwnedTip;
    case Validity::Valid:
        break;
    }
    return {};
}

bool GlamRoomLook::Entered(int32_t id, cfg::PBItem& row) const {
    const cfg::PBItem* item = m_sources.item ? m_sources.item(id) : nullptr;
    if (item == nullptr || !m_sources.look || m_sources.look(*item) == nullptr) {
        return false;
    }
    row = *item;
    return true;
}

// Marking the result as saved straight away makes NeedsConfirmation false until the look is
// edited.
void GlamRoomLook::Load(std::span<const int32_t> ids) {
    (void)Replace(ids);
    MarkSaved();
}

std::vector<int32_t> GlamRoomLook::HeldOf(std::span<const int32_t> ids) const {
    std::vector<int32_t> held;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(held), [this](int32_t id) { return Held(id); });
    return held;
}

std::vector<int32_t> GlamRoomLook::Replace(std::span<const int32_t> ids) {
    m_edit.clear();
    std::vector<int32_t> entered;
    for (const int32_t id : ids) {
        cfg::PBItem row;
        if (Entered(id, row)) {
            // A later id of the same slot overwrites the row, yet both ids are returned, so the
            // result can be longer than the scheme.
            m_edit[SlotKey(row)] = row;
            entered.push_back(id);
        }
    }
    return entered;
}

std::optional<cfg::PBItem> GlamRoomLook::Wear(const cfg::PBItem& item) {
    // Indexing creates a missing slot with a default row, whose id is 0; the test below reads that
    // as an empty slot, so nothing counts as replaced.
    cfg::PBItem& slot = m_edit[SlotKey(item)];
    std::optional<cfg::PBItem> replaced;
    if (slot.id() != 0 && slot.id() != item.id()) {
        replaced = slot;
    }
    slot = item;
    return replaced;
}

void GlamRoomLook::TakeOff(const cfg::PBItem& item) {
    m_edit.erase(SlotKey(item));
}

std::vector<int32_t> GlamRoomLook::IdsOf(const Scheme& scheme) {
    std::vector<int32_t> ids;
    ids.reserve(scheme.size());
    for (const auto& [key, row] : scheme) {
        ids.push_back(row.id());
    }
    return ids;
}

bool GlamRoomLook::Holds(const Scheme& scheme, int32_t id) {
    return std::any_of(scheme.begin(), scheme.end(), [id](const auto& entry) { return entry.second.id() == id; });
}

bool GlamRoomLook::Held(int32_t id) const {
    return m_sources.count && m_sources.count(id) > 0;
}

GlamRoomLook::Validity GlamRoomLook::Check() const {
    if (m_edit.empty()) {
        return Validity::Empty;
    }
    for (const auto& [key, row] : m_edit) {
        if (!Held(row.id()) && !Contains(m_sources.initialAppearance, row.id())) {
            return Validity::NotOwned;
        }
    }
    return Validity::Valid;
}

bool GlamRoomLook::NeedsConfirmation() const {
    for (const auto& [key, row] : m_edit) {
        const auto saved = m_saved.find(key);
        const bool changed = saved == m_saved.end() || saved->second.id() != row.id();
        if (changed && (Held(row.id()) || Contains(m_sources.defaultAppearance, row.id()))) {
            return true;
        }
    }
    return false;
}

const cfg::PBItem* GlamRoomLook::FirstNotHeld() const {
    for (const auto& [key, row] : m_edit) {
        if (!Held(row.id())) {
            return &row;
        }
    }
    return nullptr;
}

void GlamRoomLook::Snapshot() {
    m_history.push_back(m_edit);
    if (m_history.size() > kHistoryLimit) {
        m_history.erase(m_history.begin());
    }
    // Set after the trim because erasing the front shifts the rest: an eleventh look leaves ten,
    // and the index becomes 9.
    m_index = static_cast<int>(m_history.size()) - 1;
}

const GlamRoomLook::Scheme* GlamRoomLook::Step(int delta) {
    if (m_history.empty()) {
        return nullptr;
    }
    m_index = std::clamp(m_index + delta, 0, static_cast<int>(m_history.size()) - 1);
    // The pointer leads into the history vector, so it must not be kept across a Snapshot.
    return &m_history[static_cast<size_t>(m_index)];
}

std::vector<int32_t> GlamRoomLook::RandomLook(const BySubType& source, schema::config::ITableRandom& random) {
    std::vector<int32_t> picked;
    for (const auto& [subType, ids] : source) {
        if (ids.empty()) {
            continue;
        }
        // Of the draws 0 to 9, the values 0, 3, 6 and 9 skip, so a sub type is left out 4 times in
        // 10.
        if (random.Range(0, 10) % 3 == 0) {
            continue;
        }
        picked.push_back(ids[static_cast<size_t>(random.Range(0, static_cast<int32_t>(ids.size())))]);
    }
    return picked;
}

} // namespace orvel::meta::rooms::glam
