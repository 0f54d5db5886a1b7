#pragma once
// The common properties every event record writes first. No fields: each property is read from the
// sources at the moment of the fill (EventDataHelper::FillCommonEventData...).

namespace orvel::analytics {

struct CommonEventData {
    // The player state exists and has its save record loaded.
    static bool HasPlayerData();
};

} // namespace orvel::analytics
