#pragma once
// The look the glam room edits: one item row per slot (the edit scheme), the look last saved, the history of
// looks with previous and next, and the rules that decide whether a look may be saved and whether leaving
// must ask first. It holds copies of catalogue rows, never the save record: saving is the panel's.
//
//   GlamRoomLook look({.item = ..., .look = ..., .count = ..., .initialAppearance = {3001}, .defaultAppearance =
//   {3041}}); look.Load(player.playermakeupitems());      // the saved look becomes a copy of what was loaded
//   look.Wear(*configs.GetItem(3011));           // replaces the slot's item
//   look.Snapshot();                             // history, at most 10 looks
//   if (look.Check() == GlamRoomLook::Validity::Valid && look.NeedsConfirmation()) { ... ask ... }
//
// A slot key is the item's type name and its sub type ("MakeUp_5"). Ids without a catalogue row or without a
// make-up event never enter a look loaded from a list. Main thread only.

#include "schema/config/TableRandom.h"

#include "PBItem.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::meta::rooms::glam {

namespace cfg = ::Orvel::Match3::Config;

class GlamRoomLook {
public:
    // Slot key -> item row.
    using Scheme = std::map<std::string, cfg::PBItem>;
    // Sub type -> item ids (the random look's source).
    using BySubType = std::map<int32_t, std::vector<int32_t>>;

    static constexpr size_t kHistoryLimit = 10;
    static constexpr std::string_view kEmptyTip = "UI_Glamroom_DisableSaveTips";
    static constexpr std::string_view kNotOwnedTip = "MakeupRoom_CantSave";

    struct Sources {
        // Catalogue row of an id; null: unknown.
        std::function<const cfg::PBItem*(int32_t id)> item{};
        // The make-up event an item draws (its makeUpId's event); null: none.
        std::function<const cfg::PBKxMakeUpEvent*(const cfg::PBItem& item)> look{};
        // How many the player holds.
        std::function<int64_t(int32_t id)> count{};
        // Items that may be saved without being held (`PlayerInitialAppearance`).
        std::vector<int32_t> initialAppearance{};
        // Items whose change asks before leaving even when not held (`default_appearance`).
        std::vector<int32_t> defaultAppearance{};
    };

    enum class Validity { Valid = 0, Empty = 1, NotOwned = 2 };

    explicit GlamRoomLook(Sources sources);

    static std::string SlotKey(const cfg::PBItem& item);
    // The toast of an invalid look; empty for a valid one.
    static std::string_view TipOf(Validity validity);

    // --- the look ---
    // The edit scheme from an id list (a later id of a slot wins); the saved look becomes a copy of it.
    void Load(std::span<const int32_t> ids);
    // The ids of the list the player holds, in order (a look she can enter as it is).
    std::vector<int32_t> HeldOf(std::span<const int32_t> ids) const;
    // The edit scheme from an id list, the saved look untouched; the ids that entered it, in order.
    std::vector<int32_t> Replace(std::span<const int32_t> ids);
    // The item's slot takes it; the item it replaced (another id), if any.
    std::optional<cfg::PBItem> Wear(const cfg::PBItem& item);
    // Empties the item's slot, whatever item it holds.
    void TakeOff(const cfg::PBItem& item);
    void Clear() { m_edit.clear(); }
    const Scheme& EditScheme() const { return m_edit; }
    const Scheme& SavedLook() const { return m_saved; }
    // The saved look becomes a copy of the edit scheme.
    void MarkSaved() { m_saved = m_edit; }
    // Item ids of the edit scheme (in slot order) and of the saved look.
    std::vector<int32_t> EditIds() const { return IdsOf(m_edit); }
    std::vector<int32_t> SavedIds() const { return IdsOf(m_saved); }
    bool IsWorn(int32_t id) const { return Holds(m_edit, id); }
    bool IsSaved(int32_t id) const { return Holds(m_saved, id); }

    // --- rules ---
    Validity Check() const;
    // A slot holds another item than the saved look's (or one the saved look lacks) and that item is held or
    // in the default appearance. Emptied slots do not count.
    bool NeedsConfirmation() const;
    // The first worn item the player does not hold; null when every one is held.
    const cfg::PBItem* FirstNotHeld() const;

    // --- history ---
    // A copy of the edit scheme at the end (the oldest dropped past the limit); the index moves to it.
    void Snapshot();
    // Moves the index by `delta`, clamped; the look at the new index, or null with an empty history.
    const Scheme* Step(int delta);
    bool CanStepBack() const { return !m_history.empty() && m_index > 0; }
    bool CanStepForward() const { return !m_history.empty() && m_index + 1 < static_cast<int>(m_history.size()); }
    const std::vector<Scheme>& History() const { return m_history; }
    int HistoryIndex() const { return m_index; }

    // A random pick: each non-empty sub type in map order draws r in [0, 10); r divisible by 3 skips it,
    // otherwise one id at a uniform index is taken.
    static std::vector<int32_t> RandomLook(const BySubType& source, schema::config::ITableRandom& random);

private:
    static std::vector<int32_t> IdsOf(const Scheme& scheme);
    static bool Holds(const Scheme& scheme, int32_t id);
    bool Held(int32_t id) const;
    bool Entered(int32_t id, cfg::PBItem& row) const;

    Sources m_sources;
    Scheme m_edit;
    Scheme m_saved;
    std::vector<Scheme> m_history;
    int m_index = 0;
};

} // namespace orvel::meta::rooms::glam
