/*
 * Folds the entry list into a hash map on first use and answers from it afterwards; nothing
 * changes the map once built, so pointers returned by Find stay valid until the program's statics
 * are destroyed.
 */
#include "ui/framework/PanelNameTable.h"

#include "ui/framework/NameMap.h"

namespace orvel::ui {

namespace {

using PanelNameMap = NameMap<PanelNames>;

const PanelNameMap& Map() {
    static const PanelNameMap map = [] {
        PanelNameMap built;
        for (const PanelNameEntry& entry : PanelNameTable::Entries()) {
            // The record is created at a class's first entry, and later entries of either kind add
            // to the same one.
            PanelNames& names = built[std::string(entry.className)];
            if (entry.kind == PanelNameEntry::Kind::Assign) {
                names.Name = entry.uiName;
            } else {
                names.Names.emplace_back(entry.uiName);
            }
        }
        return built;
    }();
    return map;
}

} // namespace

const PanelNames* PanelNameTable::Find(std::string_view className) {
    const PanelNameMap& map = Map();
    auto it = map.find(className);
    return it == map.end() ? nullptr : &it->second;
}

size_t PanelNameTable::ClassCount() {
    return Map().size();
}

} // namespace orvel::ui
